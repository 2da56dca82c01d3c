#pragma once

// The views above and over the keys as the keyboard shows them on a phone: the suggestion bar with three
// suggestions (the typed word quoted on the left) over the keyboard's first page (the wide letters page on a
// turned phone), and the open settings
// panel under the bar with its settings button selected, over the keys, placed as the input controller
// places it (44 points below the bar's top, down to the keyboard's bottom). Both take the keyboard's width
// and look from the options, and their language (the bar's keys, the panel's switch of the language on).
//
// Both scenes start the standard settings store afresh, in memory, with the defaults the keyboard registers
// and "Language" set to the options' language, so that they never read or write the user's settings. Both
// set the module-wide selection colour as the input controller does for the look, and put it back once
// they are made.

#include <memory>
#include <string>

#include "Platform/UI/View.h"
#include "tools/snapshot/SnapshotOptions.h"

namespace nuvaro_snapshot {

// The suggestion bar's height.
inline constexpr double kBarHeight = 45;

// The bar over page 0 of the options' keyboard; null, with `error` set, when the page cannot be drawn.
std::shared_ptr<ui::View> makeBarScene(const SnapshotOptions &options, std::string &error);
std::shared_ptr<ui::View> makeSettingsScene(const SnapshotOptions &options);

}  // namespace nuvaro_snapshot
