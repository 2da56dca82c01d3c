/*
 * Checks the Arabic keyboard by the places and caps of its keys, addressed by page, row and
 * position from 0. One test searches the entire keyboard for shift keys, the other compares caps
 * with expected code points. Each builds its own keyboard, so they share no state and can run in
 * any order.
 */
#include "Keyboard/Model/ArabicKeyboard.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "Platform/Text/Text.h"

namespace nuvaro {
namespace {

using KeyType = Key::KeyType;

TEST(ArabicKeyboardTest, ShiftOnlyOnTheNarrowLettersPagesOfBlocks1To5) {
    // All pages are searched, not just the expected ones, so a shift key that turns up elsewhere
    // fails too.
    const auto keyboard = arabicKeyboard(0, 0);
    std::vector<std::string> places;
    for (std::size_t page = 0; page < keyboard->pages.size(); ++page) {
        const auto &rows = keyboard->pages[page]->rows;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            for (std::size_t position = 0; position < rows[row].size(); ++position) {
                if (rows[row][position]->type != KeyType::Shift) continue;
                places.push_back(std::to_string(page) + ":" + std::to_string(row) + ":" +
                                 std::to_string(position));
            }
        }
    }
    // "10:2:0" is page 10, third row, first key. The loops count upwards, so the places come out
    // in this order without sorting.
    EXPECT_EQ(places, (std::vector<std::string>{"10:2:0", "20:2:0", "30:2:0", "40:2:0", "50:2:0"}));
}

// The Arabic texts by code point, so that look-alike letters (ى and ي, ه and ة) cannot pass for each other.
TEST(ArabicKeyboardTest, TextsHaveTheirCodePoints) {
    struct Case {
        std::size_t page;
        std::size_t row;
        std::u32string letters;  // upper-case caps of the row's letter keys, in order
    };
    const Case cases[] = {
            {0, 0, U"\u0636\u0635\u062B\u0642\u0641\u063A\u0639\u0647\u062E\u062D\u062C"},
            {0, 1, U"\u0634\u0633\u064A\u0628\u0644\u0627\u062A\u0646\u0645\u0643\u0637"},
            {0, 2, U"\u0630\u0621\u0624\u0631\u0649\u0629\u0648\u0632\u0638\u062F"},
            {156, 2, U"\u0630\u0621\u0624\u0631\u0649\u0629\u0648\u0632\u0638\u062F"},
            {1, 0, U"\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669\u0660"},
            {58, 0, U"\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669\u0660"},
            {1, 1, U"@#$\u066A&-+)("},
            {11, 2, U"*\"':\u061B!\u061F"},
            {2, 1, U"_\\|~<>$\u00A3\u203B\u2022"},
            {112, 0, U"[]{}!%^\u00F7+="},
    };
    const auto keyboard = arabicKeyboard(0, 0);
    for (const Case &c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + " row " + std::to_string(c.row));
        std::string caps;
        for (const auto &key : keyboard->pages.at(c.page)->rows.at(c.row)) {
            // Other kinds of key in the row are passed over, so an index into `letters` need not
            // be the key's position in the row.
            if (key->type == KeyType::Character || key->type == KeyType::SpecialCharacter) {
                // A missing cap adds "?", which no expected row contains, so it shows up as a
                // mismatch.
                caps += key->uppercaseKeyCap.value_or("?");
            }
        }
        // Compared as code points, not bytes: the 11 letters of page 0, row 0 take 22 bytes in
        // UTF-8.
        EXPECT_EQ(ns::utf8ToUtf32(caps), c.letters);
    }
    // A place that does not exist makes at() throw; a key without a cap gives an empty text and
    // fails the comparison.
    const auto capOf = [&](std::size_t page, std::size_t row, std::size_t position) {
        return ns::utf8ToUtf32(
                keyboard->pages.at(page)->rows.at(row).at(position)->uppercaseKeyCap.value_or(""));
    };
    EXPECT_EQ(capOf(0, 3, 3), U"\u0627\u0644\u0641\u0636\u0627\u0621");  // Space
    EXPECT_EQ(capOf(0, 3, 4), U"\u0627\u0644\u0639\u0648\u062F\u0629");  // Return, block 0
    EXPECT_EQ(capOf(3, 3, 5), U"\u21B2");                                // Return, narrow e-mail block 0
    EXPECT_EQ(capOf(10, 3, 5), U"\u2794");                               // Return, block 1
    EXPECT_EQ(capOf(50, 3, 4), U"\u0625\u0631\u0633\u0627\u0644");       // Return_Send
}

}  // namespace
}  // namespace nuvaro
