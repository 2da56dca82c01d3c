#include "Keyboard/Model/DefaultKeyboard.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "Keyboard/Model/PageListing.h"
#include "tests/Keyboard/Model/keyboard_pages_checks.h"

namespace nuvaro {
namespace {

using nuvaro_test::describeGroup;
using KeyType = Key::KeyType;

const nuvaro_test::KeyboardTraits english = {
        "English",
        "space",
        {KeyType::Return, KeyType::Return, KeyType::Return_II, KeyType::Return_Search, KeyType::Return_Done,
         KeyType::Return_Send},
        {"return", "➔", "➔", std::nullopt, std::nullopt, "Send"},
        "↲",
};

TEST(DefaultKeyboardTest, MatchesTheReviewedListing) {
    nuvaro_test::expectMatchesGolden(keyboardListing(*defaultKeyboard(0, 0)),
                                     "tests/Keyboard/Model/golden/english_pages.txt");
}

TEST(DefaultKeyboardTest, PageEntriesAndRowLengths) {
    const auto keyboard = defaultKeyboard(0, 0);
    nuvaro_test::expectPageEntries(*keyboard);
    ASSERT_FALSE(HasFatalFailure());

    using Lengths = std::vector<std::size_t>;
    // Row lengths of most pages of a group, then the pages that differ.
    const std::map<std::string, Lengths> groups = {
            {"narrow default letters", {10, 9, 9, 6}},  {"narrow default numbers", {10, 10, 7, 6}},
            {"narrow default symbols", {10, 10, 7, 6}}, {"narrow e-mail letters", {10, 9, 9, 6}},
            {"narrow e-mail numbers", {10, 8, 6, 6}},   {"narrow e-mail symbols", {10, 8, 6, 6}},
            {"narrow web letters", {10, 9, 9, 6}},      {"narrow web numbers", {10, 8, 6, 6}},
            {"narrow web symbols", {10, 8, 6, 6}},      {"wide default letters", {12, 11, 11, 8}},
            {"wide default numbers", {12, 12, 9, 8}},   {"wide default symbols", {12, 12, 9, 8}},
            {"wide e-mail letters", {12, 11, 11, 8}},   {"wide e-mail numbers", {12, 10, 8, 8}},
            {"wide e-mail symbols", {12, 10, 8, 8}},    {"wide web letters", {12, 11, 11, 8}},
            {"wide web numbers", {12, 10, 8, 8}},       {"wide web symbols", {12, 10, 8, 8}},
    };
    // The pages without a period before the return key.
    const std::map<std::intptr_t, Lengths> pages = {
            {0, {10, 9, 9, 5}}, {1, {10, 10, 7, 5}}, {2, {10, 10, 7, 5}}, {50, {10, 9, 9, 5}}};
    // Key counts of each form and field kind, all six blocks.
    std::map<std::string, std::size_t> totals;
    for (const PageAddress &address : nuvaro_test::allPageAddresses()) {
        const std::intptr_t number = *pageNumber(address);
        SCOPED_TRACE("page " + std::to_string(number));
        const Page *page = nuvaro_test::pageAt(*keyboard, address);
        ASSERT_NE(page, nullptr);
        Lengths lengths;
        for (const auto &row : page->rows) lengths.push_back(row.size());
        const std::string group = describeGroup(address.form, address.field, address.kind);
        EXPECT_EQ(lengths, pages.contains(number) ? pages.at(number) : groups.at(group));
        totals[group.substr(0, group.rfind(' '))] += nuvaro_test::keyCount(*page);
    }
    const std::map<std::string, std::size_t> expectedTotals = {
            {"narrow default", 596}, {"narrow e-mail", 564}, {"narrow web", 564},
            {"wide default", 744},   {"wide e-mail", 708},   {"wide web", 708},
    };
    EXPECT_EQ(totals, expectedTotals);
    EXPECT_EQ(nuvaro_test::keyCount(*keyboard), 3884U);
}

TEST(DefaultKeyboardTest, EveryKeyHasTheFormOfItsKind) {
    nuvaro_test::expectKeyForms(*defaultKeyboard(0, 0), english);
}

TEST(DefaultKeyboardTest, ModeChangeKeysStayInsideTheirBlock) {
    nuvaro_test::expectModeChangeKeys(*defaultKeyboard(0, 0));
}

TEST(DefaultKeyboardTest, EachPageHasItsBlocksReturnKey) {
    nuvaro_test::expectReturnKeys(*defaultKeyboard(0, 0), english);
}

TEST(DefaultKeyboardTest, WideFrameOnWidePagesOnly) {
    nuvaro_test::expectWideFrame(*defaultKeyboard(0, 0));
}

TEST(DefaultKeyboardTest, BlocksDifferFromBlock0OnlyWhereListed) {
    // Apart from the return key and the targets, which follow the block.
    const nuvaro_test::RowDifferences expected = {
            // The period before the return key, which block 0 lacks and block 5 lacks on its letters page.
            {"narrow default letters row 3", "1 2 3 4"},
            {"narrow default numbers row 3", "1 2 3 4 5"},
            {"narrow default symbols row 3", "1 2 3 4 5"},
            // Page 12's "!" and "÷".
            {"narrow default symbols row 0", "1"},
    };
    EXPECT_EQ(nuvaro_test::rowsDifferingFromBlock0(*defaultKeyboard(0, 0)), expected);
}

TEST(DefaultKeyboardTest, WidePagesAreTheirNarrowTwinsFramedButForTheWideDefaultRows) {
    const nuvaro_test::RowDifferences expected = {
            // Every wide default page has the period the narrow pages 0, 1, 2 and 50 lack.
            {"wide default letters row 3", "0 5"},
            {"wide default numbers row 3", "0"},
            {"wide default symbols row 3", "0"},
            {"wide default numbers row 2", "0 1 2 3 4 5"},
            {"wide default symbols row 2", "0 1 2 3 4 5"},
            // "!" and "÷" on every wide symbols page, as on narrow page 12 alone.
            {"wide default symbols row 0", "0 2 3 4 5"},
    };
    EXPECT_EQ(nuvaro_test::wideRowsDifferingFromNarrow(*defaultKeyboard(0, 0)), expected);
}

TEST(DefaultKeyboardTest, EveryBuildMakesNewKeysWhateverTheField) {
    const auto first = defaultKeyboard(0, 0);
    const auto second = defaultKeyboard(5, 7);
    EXPECT_EQ(keyboardListing(*first), keyboardListing(*second));
    nuvaro_test::expectDistinctKeys(*first, *second);
    // A key changed on one page is seen nowhere else.
    first->pages[0]->rows[3][3]->uppercaseKeyCap = "changed";
    EXPECT_EQ(first->pages[10]->rows[3][3]->uppercaseKeyCap, "space");
    EXPECT_EQ(second->pages[0]->rows[3][3]->uppercaseKeyCap, "space");
}

TEST(DefaultKeyboardTest, WorkedExamples) {
    struct Case {
        std::size_t page;
        std::size_t row;
        const char *listing;
    };
    const Case cases[] = {
            {0, 2, "Shift; Character `Z` `X` `C` `V` `B` `N` `M`; Backspace"},
            {10, 3,
             "ModeChange \"123\" -> 11; KeyboardChange; LaunchEmoji; Space \"space\"; Character `.`; "
             "Return \"➔\""},
            {12, 0, "SpecialCharacter `[` `]` `{` `}` `!` `%` `^` `÷` `+` `=`"},
            {22, 0, "SpecialCharacter `[` `]` `{` `}` `#` `%` `^` `*` `+` `=`"},
            {22, 3,
             "ModeChange \"ABC\" -> 20; KeyboardChange; LaunchEmoji; Space \"space\"; Character `.`; "
             "Return_II \"➔\""},
            {50, 3,
             "ModeChange \"123\" -> 51; KeyboardChange; LaunchEmoji; Space \"space\"; Return_Send \"Send\""},
            {51, 3,
             "ModeChange \"ABC\" -> 50; KeyboardChange; LaunchEmoji; Space \"space\"; Character `.`; "
             "Return_Send \"Send\""},
            {3, 3,
             "ModeChange \"123\" -> 4; KeyboardChange; Space \"space\"; Character `@` `.`; Return \"↲\""},
            {5, 0, "SpecialCharacter `` ` `` `|` `{` `}` `?` `%` `^` `*` `/` `'`"},
            {58, 2, "ModeChange \"123\" -> 57; SpecialCharacter `~` `;` `(` `)`; Backspace"},
            {58, 3,
             "ModeChange \"ABC\" -> 56; KeyboardChange; SpecialCharacter `.` `/` `.com`; "
             "Return_Send \"Send\""},
            {101, 1, "Other `#`; SpecialCharacter `-` `/` `:` `;` `(` `)` `₹` `&` `@` `\"`; Other `?`"},
            {131, 2,
             "Other `@`; ModeChange \"#+=\" -> 132; SpecialCharacter `*` `#` `?` `,` `'`; Backspace; "
             "Other `!`"},
            {131, 3,
             "Other `*`; ModeChange \"ABC\" -> 130; KeyboardChange; LaunchEmoji; Space \"space\"; "
             "Character `.`; Return_Search; dismiss_Self"},
            {141, 3,
             "Other `*`; ModeChange \"ABC\" -> 140; KeyboardChange; LaunchEmoji; Space \"space\"; "
             "Character `.`; Return_Done; dismiss_Self"},
            {150, 3,
             "Other `*`; ModeChange \"123\" -> 151; KeyboardChange; LaunchEmoji; Space \"space\"; "
             "Character `.`; Return_Send \"Send\"; dismiss_Self"},
            {152, 0,
             "adjust_Left \"❮\"; SpecialCharacter `[` `]` `{` `}` `!` `%` `^` `÷` `+` `=`; "
             "adjust_Right \"❯\""},
            {152, 2,
             "Other `@`; ModeChange \"123\" -> 151; SpecialCharacter `*` `#` `?` `,` `'`; Backspace; "
             "Other `!`"},
            {103, 3,
             "Other `*`; ModeChange \"123\" -> 104; KeyboardChange; Space \"space\"; Character `@` `.`; "
             "Return \"return\"; dismiss_Self"},
            {158, 3,
             "Other `*`; ModeChange \"ABC\" -> 156; KeyboardChange; SpecialCharacter `.` `/` `.com`; "
             "Return_Send \"Send\"; dismiss_Self"},
    };
    const auto keyboard = defaultKeyboard(0, 0);
    for (const Case &c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + " row " + std::to_string(c.row));
        EXPECT_EQ(rowListing(keyboard->pages.at(c.page)->rows.at(c.row)), c.listing);
    }

    // Letters type their case; signs and ".com" type themselves in both.
    struct Letter {
        std::size_t page, row, position;
        const char *upper, *lower;
    };
    const Letter letters[] = {{0, 0, 0, "Q", "q"}, {1, 1, 7, "&", "&"}, {106, 3, 5, ".com", ".com"}};
    for (const Letter &l : letters) {
        const Key &key = *keyboard->pages.at(l.page)->rows.at(l.row).at(l.position);
        EXPECT_EQ(key.uppercaseOutput, l.upper);
        EXPECT_EQ(key.uppercaseKeyCap, l.upper);
        EXPECT_EQ(key.lowercaseOutput, l.lower);
        EXPECT_EQ(key.lowercaseKeyCap, l.lower);
    }
}

}  // namespace
}  // namespace nuvaro
