// What one language puts on the page layout that the English and Arabic keyboards share.
//
// Both keyboards arrange their pages alike: the same sign rows on the e-mail and web-address pages, the same
// bottom rows, the same rows that differ on some blocks and in the wide form. A language gives its letters,
// digits and the sign rows of its own, the caps of its space and return keys, and any rows in which
// it departs from the shared layout; `definition()` lays them out (KeyboardDefinition.h says how the
// result becomes a keyboard). The shared rows, and the places where they vary, are in KeyboardLanguage.cpp.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "Keyboard/Model/KeyboardDefinition.h"

namespace nuvaro {

struct KeyboardLanguage {
    // Texts separated by single spaces, as `keyrecipes::letters` takes them.
    std::array<std::string_view, 3> letterRows;
    // Whether row 2 of every letters page begins with Shift. Without it, `rowOverrides` may add Shift where
    // the language has one.
    bool shiftOnLettersPages = true;
    std::string_view digits;
    // Row 1 of the default-field numbers and symbols pages.
    std::string_view numbersSigns;
    std::string_view symbolsSigns;
    std::string_view spaceCap;
    // The cap of each block's return key (empty: none). The kinds are those of the shared layout: Return on
    // blocks 0 and 1, then Return_II, Return_Search, Return_Done and Return_Send.
    std::array<std::string_view, PageAddress::returnBlockCount> returnCaps;
    // Rows in which the language departs from the shared layout; none may replace a row that the shared
    // layout already varies.
    std::vector<KeyboardDefinition::RowOverride> rowOverrides;

    KeyboardDefinition definition() const;
};

}  // namespace nuvaro
