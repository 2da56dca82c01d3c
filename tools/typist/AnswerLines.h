#pragma once

// How the type command writes what the keyboard shows, each on one line, and the picture of typing compares
// with the very same text: the host's text in double quotes, and the suggestion bar's three titles.

#include <string>

#include "Keyboard/Controller/KeyboardViewController.h"

namespace nuvaro_typist {

// A text in double quotes on one line: its line breaks, tabs, backslashes and double quotes escaped (\n, \t,
// \\, \").
std::string quoted(const std::string &text);

// The bar's three titles, left, centre and right, each in brackets, with only what would break the line
// escaped (the bar shows the typed word in quotes); "(idle)" while the bar shows its settings button, and
// "(none)" for a controller without the suggestion bar.
std::string barText(const nuvaro::KeyboardViewController &controller);

}  // namespace nuvaro_typist
