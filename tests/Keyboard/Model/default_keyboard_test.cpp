/*
 * Spot-checks three keys of the default keyboard, found by page, row and position: a letter whose
 * output and cap follow the case, and two keys whose text is the same in both.
 */
#include "Keyboard/Model/DefaultKeyboard.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace nuvaro {
namespace {

TEST(DefaultKeyboardTest, LettersTypeTheirCaseAndSignsThemselves) {
    const auto keyboard = defaultKeyboard(0, 0);
    struct Letter {
        std::size_t page, row, position;
        const char *upper, *lower;
    };
    const Letter letters[] = {{0, 0, 0, "Q", "q"}, {1, 1, 7, "&", "&"}, {106, 3, 5, ".com", ".com"}};
    for (const Letter &l : letters) {
        // The reference stays valid because `keyboard` outlives the loop.
        const Key &key = *keyboard->pages.at(l.page)->rows.at(l.row).at(l.position);
        EXPECT_EQ(key.uppercaseOutput, l.upper);
        EXPECT_EQ(key.uppercaseKeyCap, l.upper);
        EXPECT_EQ(key.lowercaseOutput, l.lower);
        EXPECT_EQ(key.lowercaseKeyCap, l.lower);
    }
}

}  // namespace
}  // namespace nuvaro
