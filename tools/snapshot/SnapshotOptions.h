#pragma once

// The snapshot command's options, parsed from one table. Each row names an option, the value it takes
// (none for a flag), its help line, the scenes it applies to and how it is applied; a scene option picks
// the scene. Adding an option is adding a row (and, where it needs one, a field below).
//
// Rules: one output path; at most one scene option (none draws the renderer's test scene), except that a
// scene option that lists another scene also serves that scene when both are given (--settings with
// --keyboard opens the keyboard's own settings panel); an option that belongs to other scenes than the chosen
// one is refused, so a mistyped command never draws something else than what was asked for.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Keyboard/Model/KeyboardModel.h"
#include "Platform/UI/KeyboardHost.h"

namespace nuvaro_snapshot {

struct SnapshotOptions {
    std::string output;
    // Pixels per point.
    double scale = 2;
    // The scene to draw: "test" (the renderer's test scene), "keys", "page", "emoji", "keyboard", "bar" or
    // "settings".
    std::string scene = "test";

    // The page scene; the bar and settings scenes take the width, the look and (the bar) the language.
    int page = 0;
    std::string lang = "en";
    std::optional<double> width;
    bool dark = false;
    nuvaro::ShiftState shift = nuvaro::ShiftState::Disabled;
    // The cap of the key shown pressed (with its pop-up on a phone).
    std::optional<std::string> press;

    // The keyboard scene: the host's screen, a text typed key by key before the picture is taken, the file of
    // a host theme, and the settings panel open (also the settings scene's option).
    ui::HostScreen screen = ui::HostScreen::Phone375;
    std::optional<std::string> type;
    std::optional<std::string> theme;
    bool settings = false;
};

struct OptionSpec {
    std::string_view name;
    // Empty for a flag.
    std::string_view value;
    std::string_view help;
    // The scene this option chooses, or empty.
    std::string_view choosesScene;
    // The scenes it applies to, separated by blanks; empty for every scene. A scene option applies to its own
    // scene and serves the ones listed here.
    std::string_view scenes;
    // Stores the value; gives an error message, or an empty text when the value is usable.
    std::string (*apply)(SnapshotOptions &options, const std::string &value);
};

const std::vector<OptionSpec> &optionTable();

// Parses the arguments after the program name; gives the first problem, or none.
std::optional<std::string> parseOptions(const std::vector<std::string> &arguments, SnapshotOptions &options);

// The usage text, built from the table.
std::string usageText();

}  // namespace nuvaro_snapshot
