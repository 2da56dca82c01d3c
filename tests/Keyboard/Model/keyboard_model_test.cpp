/*
 * Pins down how keys, pages, keyboards and the shift state behave, mostly by running tables of
 * cases through one loop each. The key tests cover the fall-back between the two cases of a text,
 * the filling of all four texts from one letter, the grouping of kinds and the running identity
 * number. The keyboard tests add keys by row and page and compare the resulting layout, reduced by
 * shapeOf to nested key counts, with the expected one. The identity test relies on the order in
 * which it creates its keys, because it expects their numbers to follow one another.
 */
#include "Keyboard/Model/KeyboardModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nuvaro {
namespace {

using KeyType = Key::KeyType;
using OptString = std::optional<std::string>;

// The four optional texts are copied into the key as they stand; the remaining fields are what the
// key must then answer.
struct CaseTexts {
    const char *name;
    OptString uppercaseKeyCap;
    OptString lowercaseKeyCap;
    OptString uppercaseOutput;
    OptString lowercaseOutput;
    std::string upperOutput;  // expected outputForCase(true)
    std::string lowerOutput;  // expected outputForCase(false)
    std::string upperCap;     // expected keyCapForCase(true)
    std::string lowerCap;     // expected keyCapForCase(false)
    // True as soon as either output is present, even an empty one; caps do not count towards it.
    bool hasOutput;
};

TEST(KeyTest, OutputsAndCapsFallBackOnlyWhenAbsent) {
    // Caps and outputs fall back separately: with only the lower output "x" set, both output
    // lookups give "x" while both cap lookups stay empty. When neither case is present the lookup
    // yields an empty string.
    const CaseTexts cases[] = {
            {"nothing set", {}, {}, {}, {}, "", "", "", "", false},
            {"only upper cap", "123", {}, {}, {}, "", "", "123", "123", false},
            {"only lower cap", {}, "abc", {}, {}, "", "", "abc", "abc", false},
            {"only lower output", {}, {}, {}, "x", "x", "x", "", "", true},
            {"only upper output", {}, {}, "X", {}, "X", "X", "", "", true},
            {"both cases", "Q", "q", "Q", "q", "Q", "q", "Q", "q", true},
            // Present but empty is a value of its own: no fall-back to the other case.
            {"empty upper output", {}, {}, "", "a", "", "a", "", "", true},
            {"empty lower cap", "A", "", {}, {}, "", "", "A", "", false},
            {"only empty output", {}, {}, {}, "", "", "", "", "", true},
    };
    for (const CaseTexts &c : cases) {
        SCOPED_TRACE(c.name);
        Key key(KeyType::Character);
        // The fields are set one by one because setLetter fills all four, which would leave no
        // absent value to fall back from.
        key.uppercaseKeyCap = c.uppercaseKeyCap;
        key.lowercaseKeyCap = c.lowercaseKeyCap;
        key.uppercaseOutput = c.uppercaseOutput;
        key.lowercaseOutput = c.lowercaseOutput;
        EXPECT_EQ(key.outputForCase(true), c.upperOutput);
        EXPECT_EQ(key.outputForCase(false), c.lowerOutput);
        EXPECT_EQ(key.keyCapForCase(true), c.upperCap);
        EXPECT_EQ(key.keyCapForCase(false), c.lowerCap);
        EXPECT_EQ(key.hasOutput(), c.hasOutput);
    }
}

TEST(KeyTest, HasOutputIgnoresTheKind) {
    Key shift(KeyType::Shift);
    EXPECT_FALSE(shift.hasOutput());
    // Assigning an empty string makes the optional present, and that alone turns the answer from
    // false to true on a Shift key. A Space key gets no output from its kind either.
    shift.uppercaseOutput = "";
    EXPECT_TRUE(shift.hasOutput());
    Key space(KeyType::Space);
    EXPECT_FALSE(space.hasOutput());
}

TEST(KeyTest, SetLetterUsesFullCaseConversionAndKeepsDotComLower) {
    struct Case {
        const char *letter;
        const char *lower;
        const char *upper;
    };
    // Both cases are derived from the letter whatever its own case: "q" and "Q" each give lower
    // "q" and upper "Q".
    const Case cases[] = {
            {"q", "q", "Q"},
            {"Q", "q", "Q"},
            {".com", ".com", ".com"},
            // Only the exact text is exempt.
            {".COM", ".com", ".COM"},
            {".co", ".co", ".CO"},
            // Keys with only one case.
            {"1", "1", "1"},
            {"?", "?", "?"},
            {"\u0628", "\u0628", "\u0628"},  // Arabic beh
            {"", "", ""},
            // Full conversion, not one code point for one: the length may change.
            {"\u00DF", "\u00DF", "SS"},       // sharp s
            {"\u0130", "i\u0307", "\u0130"},  // capital I with dot, no Turkish rule
            {"\u01C5", "\u01C6", "\u01C4"},   // title-case digraph
            {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"},  // a whole word
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.letter);
        Key key(KeyType::Character);
        // An arbitrary target, set beforehand so that the last check can show that setLetter
        // leaves it alone.
        key.toMode = 7;
        key.setLetter(c.letter);
        // An absent field would not equal OptString(""), so the row with the empty letter also
        // proves that all four fields become present.
        EXPECT_EQ(key.lowercaseOutput, OptString(c.lower));
        EXPECT_EQ(key.uppercaseOutput, OptString(c.upper));
        EXPECT_EQ(key.lowercaseKeyCap, OptString(c.lower));
        EXPECT_EQ(key.uppercaseKeyCap, OptString(c.upper));
        EXPECT_EQ(key.type, KeyType::Character);
        EXPECT_EQ(key.toMode, std::optional<std::intptr_t>(7));
    }
}

TEST(KeyTest, SetLetterSurvivesIllFormedText) {
    Key key(KeyType::Character);
    // The explicit length makes a string of exactly these two bytes. 0xFF never occurs in UTF-8
    // and 0xC3 opens a two-byte sequence that is not finished here. The test asks only that values
    // are present, not which text replaces the bytes.
    key.setLetter(std::string("\xFF\xC3", 2));
    EXPECT_TRUE(key.hasOutput());
    EXPECT_TRUE(key.lowercaseKeyCap.has_value());
}

TEST(KeyTest, TypePredicatesPartitionTheKinds) {
    enum Group { Character, Space, Special, Landscape };
    struct Case {
        KeyType type;
        // The number behind the enumerator, so inserting or reordering kinds fails the test even
        // if the grouping stays right.
        int position;
        Group group;
    };
    const Case cases[] = {
            {KeyType::Character, 0, Character},
            {KeyType::SpecialCharacter, 1, Character},
            {KeyType::Shift, 2, Special},
            {KeyType::Backspace, 3, Special},
            {KeyType::ModeChange, 4, Special},
            {KeyType::KeyboardChange, 5, Special},
            {KeyType::LaunchEmoji, 6, Special},
            {KeyType::Period, 7, Character},
            {KeyType::Space, 8, Space},
            {KeyType::Return, 9, Special},
            {KeyType::Settings, 10, Special},
            {KeyType::Return_II, 11, Special},
            {KeyType::Return_Send, 12, Special},
            {KeyType::Return_Search, 13, Special},
            {KeyType::Return_Done, 14, Special},
            {KeyType::adjust_Left, 15, Landscape},
            {KeyType::adjust_Right, 16, Landscape},
            {KeyType::dismiss_Self, 17, Landscape},
            {KeyType::Other, 18, Landscape},
    };
    // A new kind without a row in the table is caught here, since the loop below can only test the
    // kinds that are listed.
    ASSERT_EQ(std::size(cases), Key::keyTypeCount);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(static_cast<int>(c.type), c.position);
        const Key key(c.type);
        // Exactly one of these four expectations is true for each row, so a kind that matches two
        // predicates, or none, fails.
        EXPECT_EQ(key.isCharacter(), c.group == Character);
        EXPECT_EQ(key.isSpace(), c.group == Space);
        EXPECT_EQ(key.isSpecial(), c.group == Special);
        EXPECT_EQ(key.isLandscapeSpecific(), c.group == Landscape);
    }
}

TEST(KeyTest, IdentityIsTheNumberAloneAndNeverReused) {
    // Held by a shared pointer so that the key can be destroyed in the middle of the test.
    auto first = std::make_shared<Key>(KeyType::Character);
    first->setLetter("a");
    first->toMode = 3;
    const std::intptr_t firstNumber = first->hashValue();
    const Key second(KeyType::Space);
    // Numbers come from one running count: if the first key has 10, this one has 11, the copy 12
    // and the last key 13. Creating or copying another key anywhere in between would shift the
    // later expectations.
    EXPECT_EQ(second.hashValue(), firstNumber + 1);

    // A copy takes the next number and the whole content, absent values included.
    first->uppercaseKeyCap.reset();
    const Key copy(*first);
    EXPECT_EQ(copy.hashValue(), firstNumber + 2);
    // Equality looks at the number and not at the content, so a copy is unequal to its source.
    EXPECT_FALSE(copy == *first);
    EXPECT_EQ(copy.type, first->type);
    EXPECT_EQ(copy.uppercaseKeyCap, std::nullopt);
    EXPECT_EQ(copy.lowercaseKeyCap, first->lowercaseKeyCap);
    EXPECT_EQ(copy.uppercaseOutput, first->uppercaseOutput);
    EXPECT_EQ(copy.lowercaseOutput, first->lowercaseOutput);
    EXPECT_EQ(copy.toMode, first->toMode);

    // Same content, different keys; a key equals itself and hashes as its number.
    EXPECT_TRUE(*first == *first);
    EXPECT_EQ(std::hash<Key>()(*first), std::hash<std::intptr_t>()(firstNumber));
    EXPECT_NE(std::hash<Key>()(copy), std::hash<Key>()(*first));

    // This pointer is the only owner, so the first key is destroyed here. Its number must not come
    // back: the next key continues the count at plus three.
    first.reset();
    const Key later(KeyType::Character);
    EXPECT_EQ(later.hashValue(), firstNumber + 3);
}

// Rows per page, keys per row.
using Shape = std::vector<std::vector<std::size_t>>;

// Follows every page pointer without a test, so the keyboard must have no null page slot. A page
// without rows becomes an empty list, and a row without keys becomes 0.
Shape shapeOf(const Keyboard &keyboard) {
    Shape shape;
    for (const auto &page : keyboard.pages) {
        std::vector<std::size_t> rows;
        for (const auto &row : page->rows) rows.push_back(row.size());
        shape.push_back(rows);
    }
    return shape;
}

TEST(KeyboardTest, AddKeyFillsGapsWithEmptyPagesAndRows) {
    // Row comes first, as in the call to addKey, so {1, 2} means row 1 of page 2.
    struct Add {
        std::intptr_t row;
        std::intptr_t page;
    };
    struct Case {
        const char *name;
        std::vector<Add> adds;
        Shape shape;
    };
    // In the first case pages 0 and 1 are created without rows, then page 2 gets an empty row 0
    // and the key in row 1, giving {{}, {}, {0, 1}}. In the last case page 0 exists without rows
    // when {1, 0} arrives, and it grows without disturbing the key already on page 2.
    const Case cases[] = {
            {"page 2 row 1 on a new keyboard", {{1, 2}}, {{}, {}, {0, 1}}},
            {"appends to an existing row", {{0, 0}, {0, 0}, {0, 0}}, {{3}}},
            {"page equal to the page count adds one", {{0, 0}, {3, 1}}, {{1}, {0, 0, 0, 1}}},
            {"an earlier page is extended in place", {{0, 2}, {1, 0}, {0, 2}}, {{0, 1}, {}, {2}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Keyboard keyboard;
        for (const Add &add : c.adds) {
            EXPECT_TRUE(keyboard.addKey(std::make_shared<Key>(KeyType::Character), add.row, add.page));
        }
        EXPECT_EQ(shapeOf(keyboard), c.shape);
    }
}

TEST(KeyboardTest, AddKeyStoresTheReferenceInOrder) {
    Keyboard keyboard;
    auto a = std::make_shared<Key>(KeyType::Character);
    auto b = std::make_shared<Key>(KeyType::Space);
    keyboard.addKey(a, 0, 0);
    keyboard.addKey(b, 0, 0);
    keyboard.addKey(a, 1, 1);
    // Stops the test if the layout is wrong, because the next lines index into it. The extra
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    ASSERT_EQ(shapeOf(keyboard), (Shape{{2}, {0, 1}}));
    // Comparing shared pointers compares addresses, so this shows that the same object is stored
    // and not a copy.
    EXPECT_EQ(keyboard.pages[0]->rows[0][0], a);
    EXPECT_EQ(keyboard.pages[0]->rows[0][1], b);
    EXPECT_EQ(keyboard.pages[1]->rows[1][0], a);
    // A change made through one holder is seen everywhere.
    a->toMode = 4;
    EXPECT_EQ(keyboard.pages[1]->rows[1][0]->toMode, std::optional<std::intptr_t>(4));
}

TEST(KeyboardTest, AddKeyRefusesBadArgumentsAndChangesNothing) {
    struct Case {
        const char *name;
        bool nullKey;
        std::intptr_t row;
        std::intptr_t page;
    };
    // The bound plus one is the smallest index that must be refused. The last row pairs a bad row
    // with the usable page 3, so pages created before the row is checked would show up as extra
    // entries in the shape.
    const Case cases[] = {
            {"empty key", true, 0, 0},
            {"negative row", false, -1, 0},
            {"negative page", false, 0, -1},
            {"row past the bound", false, Page::maxRowIndex + 1, 0},
            {"page past the bound", false, 0, Keyboard::maxPageIndex + 1},
            {"huge page", false, 0, INTPTR_MAX},
            {"most negative row", false, INTPTR_MIN, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Keyboard keyboard;
        // Starting from one stored key lets the shape {{1}} reveal both an added and a lost key or
        // page.
        ASSERT_TRUE(keyboard.addKey(std::make_shared<Key>(KeyType::Character), 0, 0));
        auto key = c.nullKey ? nullptr : std::make_shared<Key>(KeyType::Character);
        EXPECT_FALSE(keyboard.addKey(key, c.row, c.page));
        EXPECT_EQ(shapeOf(keyboard), (Shape{{1}}));
    }
    // A page checks the row and the key itself, so calling it directly is refused as well and
    // leaves it without rows.
    for (const std::intptr_t row : {std::intptr_t{-1}, Page::maxRowIndex + 1, INTPTR_MAX}) {
        Page page;
        EXPECT_FALSE(page.addKey(std::make_shared<Key>(KeyType::Character), row)) << row;
        EXPECT_TRUE(page.rows.empty());
    }
    Page page;
    EXPECT_FALSE(page.addKey(nullptr, 0));
    EXPECT_TRUE(page.rows.empty());
    Keyboard keyboard;
    // Both bounds are inclusive: the highest row and page are accepted and leave one more page and
    // row than the highest index.
    EXPECT_TRUE(keyboard.addKey(std::make_shared<Key>(KeyType::Other), Page::maxRowIndex,
                                Keyboard::maxPageIndex));
    EXPECT_EQ(keyboard.pages.size(), static_cast<std::size_t>(Keyboard::maxPageIndex + 1));
    EXPECT_EQ(keyboard.pages.back()->rows.size(), static_cast<std::size_t>(Page::maxRowIndex + 1));
}

TEST(KeyboardTest, AddKeyReplacesAnEmptyPageSlot) {
    Keyboard keyboard;
    // Leaves two null slots. The list is already long enough for page 1, so growing it is not
    // enough and addKey has to create a page in the slot it finds.
    keyboard.pages.resize(2);
    EXPECT_TRUE(keyboard.addKey(std::make_shared<Key>(KeyType::Character), 0, 1));
    ASSERT_NE(keyboard.pages[1], nullptr);
    EXPECT_EQ(keyboard.pages[1]->rows.size(), 1u);
}

TEST(ShiftStateTest, OnlyDisabledIsLowerCase) {
    struct Case {
        ShiftState state;
        int value;
        bool uppercase;
    };
    const Case cases[] = {
            {ShiftState::Disabled, 0, false},
            {ShiftState::Enabled, 1, true},
            {ShiftState::Locked, 2, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(static_cast<int>(c.state), c.value);
        EXPECT_EQ(c.state.uppercase(), c.uppercase);
        // Compares each state with all three, itself included, so equality must hold exactly when
        // the numbers agree.
        for (const Case &other : cases) EXPECT_EQ(c.state == other.state, c.value == other.value);
    }
}

}  // namespace
}  // namespace nuvaro
