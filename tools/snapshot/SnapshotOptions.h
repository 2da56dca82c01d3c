#pragma once

// The snapshot command's options, parsed from one table. Each row names an option, the value it takes
// (none for a flag), its help line, the scenes it applies to and how it is applied; a scene option picks
// the scene. Adding an option is adding a row (and, where it needs one, a field below).
//
// Rules: one output path (none with --all, which writes into its directory); at most one scene option, except
// that a scene option that lists another scene also serves that scene when both are given (--settings with
// --keyboard opens the keyboard's own settings panel). Without a scene option, an option that the whole
// keyboard takes (--type, --theme, --dark, ...) draws the whole keyboard, and nothing but --scale draws the
// renderer's test scene. An option that belongs to other scenes than the chosen one is refused, and so are
// options that contradict each other (a landscape keyboard narrower than a turned phone, a screen given
// twice, a pressed key under the settings panel), so a mistyped command never draws something else than what
// was asked for.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Keyboard/Model/KeyboardModel.h"
#include "Platform/UI/KeyboardHost.h"
#include "tools/typist/HostSetUp.h"

namespace nuvaro_snapshot {

struct SnapshotOptions {
    std::string output;
    // Pixels per point.
    double scale = 2;
    // The scene to draw: "test" (the renderer's test scene), "keys", "page", "emoji", "keyboard", "bar",
    // "settings", or "all" (every page and panel into a directory).
    std::string scene = "test";

    // The host set-up of the whole keyboard, as `./nuvaro type` takes it: the language (--lang), the host's
    // screen (from --screen, or from --width and --landscape), the look (--dark), auto-correction
    // (--autocorrect), the kind of field (--field) and its return key (--return). The other scenes read their
    // language and look from it too.
    nuvaro_typist::HostSetUp setUp;

    // The page scene; the bar, settings and emoji scenes take the width and the look, the bar and settings
    // scenes the language, and the whole keyboard all of them.
    int page = 0;
    // Whether --lang was given (--all draws both languages without it).
    bool langGiven = false;
    std::optional<double> width;
    // A phone turned: the keyboard at the turned screen's width (667 points unless --width says otherwise).
    bool landscape = false;
    // None leaves the shift key as the keyboard has it (off on a page of its own).
    std::optional<nuvaro::ShiftState> shift;
    // The cap of the key shown pressed (with its pop-up on a phone).
    std::optional<std::string> press;

    // The keyboard scene: whether --screen was given, a text typed key by key before the picture is taken,
    // the file of a host theme, and the settings panel open (also the settings scene's option).
    bool screenGiven = false;
    std::optional<std::string> type;
    std::optional<std::string> theme;
    bool settings = false;

    // The directory --all writes into.
    std::string allDirectory;
};

// The keyboard's width in points for the page, bar, settings and emoji scenes: the given one, else a turned
// or an upright 375-point phone's.
double keyboardWidth(const SnapshotOptions &options);

struct OptionInfo {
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

const std::vector<OptionInfo> &optionTable();

// Parses the arguments after the program name; gives the first problem, or none.
std::optional<std::string> parseOptions(const std::vector<std::string> &arguments, SnapshotOptions &options);

// The usage text, built from the table.
std::string usageText();

}  // namespace nuvaro_snapshot
