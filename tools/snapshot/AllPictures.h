#pragma once

// Every picture of the keyboard at once, for a look over all of it: each page that holds keys, of the
// English and the Arabic keyboard (or of the one --lang names), in the light and the dark look, the narrow
// pages as an upright 375-point phone shows them and the wide ones as the same phone turned (667 points, the
// landscape height), where the keyboard uses them; then the emoji keyboard and the settings panel in both
// looks. Each picture is the one the single-scene options draw (--page N --lang L [--landscape] [--dark],
// --emoji, --settings), in one process with each keyboard built once.
//
// Files are named by what they show:
//   <lang>-page-<NNN>-<narrow|wide>-<return key>-<plain|email|url>-<letters|numbers|symbols>-<light|dark>.png
// (the return key one of return, next, go, search, done, send), emoji-<look>.png and settings-<look>.png.

#include <filesystem>
#include <optional>
#include <string>

#include "tools/snapshot/SnapshotOptions.h"

namespace nuvaro_snapshot {

// The file name of page `page` of language `lang` in a look; none for a number that holds no page.
std::optional<std::string> pageFileName(const std::string &lang, std::intptr_t page, bool dark);

// Writes the pictures into `directory`, which must exist; gives how many it wrote, or none, with `error`
// set, at the first one that cannot be drawn or written.
std::optional<int> writeAllPictures(const SnapshotOptions &options, const std::filesystem::path &directory,
                                    std::string &error);

}  // namespace nuvaro_snapshot
