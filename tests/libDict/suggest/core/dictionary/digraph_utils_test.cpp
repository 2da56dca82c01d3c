/*
 * Tests the step from a composite letter to its two-letter digraph, as from 0xE4 to 'a' and 'e'.
 * The first test goes through a dictionary header, where the fake header's flag decides whether
 * digraphs exist at all. The other two use no header: they ask for the letters of a code point by
 * index, and then look at the digraph table itself by type and by entry.
 */
#include "libDict/suggest/core/dictionary/digraph_utils.h"

#include <gtest/gtest.h>

#include "libDict/defines.h"
#include "tests/libDict/suggest/core/dicnode/fake_dictionary_structure.h"

namespace vocabrix {
namespace {

using testing_support::FakeHeaderPolicy;

TEST(DigraphUtilsTest, OnlyDictionariesAskingForUmlautsHaveDigraphs) {
    const FakeHeaderPolicy umlauts(true);
    const FakeHeaderPolicy plain(false);
    struct Case {
        int codePoint;
        bool withUmlauts;
    };
    // Upper and lower case umlauts both count. The plain letters that make up a digraph have none
    // of their own, and neither does another accented letter such as 0xE9.
    const Case cases[] = {
            {0xE4, true}, {0xC4, true},           {0xF6, true},     {0xD6, true}, {0xFC, true},
            {0xDC, true}, {0xE9, false},          {'a', false},     {'o', false}, {'u', false},
            {'e', false}, {NO_CODE_POINT, false}, {0x100E4, false},  // shares its low 16 bits with a with
                                                                     // diaeresis, but is another character
    };
    for (const Case &c : cases) {
        // Names the code point in a failure message, since all cases share the same expectation
        // lines.
        SCOPED_TRACE(c.codePoint);
        EXPECT_EQ(DigraphUtils::hasDigraphForCodePoint(&umlauts, c.codePoint), c.withUmlauts);
        EXPECT_FALSE(DigraphUtils::hasDigraphForCodePoint(&plain, c.codePoint));
        // A null header is a permitted argument and means no digraphs.
        EXPECT_FALSE(DigraphUtils::hasDigraphForCodePoint(nullptr, c.codePoint));
    }
    EXPECT_EQ(DigraphUtils::getDigraphTypeForDictionary(&umlauts), DigraphUtils::DIGRAPH_TYPE_GERMAN_UMLAUT);
    EXPECT_EQ(DigraphUtils::getDigraphTypeForDictionary(&plain), DigraphUtils::DIGRAPH_TYPE_NONE);
}

TEST(DigraphUtilsTest, DigraphLetters) {
    struct Case {
        int codePoint;
        int first;
        int second;
    };
    // The upper case 0xDC yields the lower case letters 'u' and 'e', the same as 0xFC. A code
    // point without a digraph yields NO_CODE_POINT at both letter indexes.
    const Case cases[] = {
            {0xE4, 'a', 'e'},
            {0xF6, 'o', 'e'},
            {0xFC, 'u', 'e'},
            {0xDC, 'u', 'e'},
            {'x', NO_CODE_POINT, NO_CODE_POINT},
            {0xE9, NO_CODE_POINT, NO_CODE_POINT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.codePoint);
        // This index selects no letter, so even a real umlaut gives NO_CODE_POINT here.
        EXPECT_EQ(DigraphUtils::getDigraphCodePointForIndex(c.codePoint, DigraphUtils::NOT_A_DIGRAPH_INDEX),
                  NO_CODE_POINT);
        EXPECT_EQ(
                DigraphUtils::getDigraphCodePointForIndex(c.codePoint, DigraphUtils::FIRST_DIGRAPH_CODEPOINT),
                c.first);
        EXPECT_EQ(DigraphUtils::getDigraphCodePointForIndex(c.codePoint,
                                                            DigraphUtils::SECOND_DIGRAPH_CODEPOINT),
                  c.second);
    }
}

TEST(DigraphUtilsTest, Tables) {
    const DigraphUtils::digraph_t *digraphs = nullptr;
    EXPECT_EQ(DigraphUtils::getAllDigraphsForDigraphTypeAndReturnSize(
                      DigraphUtils::DIGRAPH_TYPE_GERMAN_UMLAUT, &digraphs),
              3);
    // Must be an ASSERT: the next line dereferences the pointer.
    ASSERT_NE(digraphs, nullptr);
    // Fixes the table order too, with 0xF6 as the second of the three entries.
    EXPECT_EQ(digraphs[1].compositeGlyph, 0xF6);
    const DigraphUtils::digraph_t *untouched = nullptr;
    EXPECT_EQ(DigraphUtils::getAllDigraphsForDigraphTypeAndReturnSize(DigraphUtils::DIGRAPH_TYPE_NONE,
                                                                      &untouched),
              0);
    EXPECT_EQ(untouched, nullptr);
    EXPECT_EQ(DigraphUtils::getDigraphForDigraphTypeAndCodePoint(DigraphUtils::DIGRAPH_TYPE_NONE, 0xE4),
              nullptr);
    // Compares addresses, so the lookup has to return the entry in the shared table and not a
    // copy. The upper case 0xC4 resolves to entry 0.
    EXPECT_EQ(DigraphUtils::getDigraphForCodePoint(0xC4), &DigraphUtils::GERMAN_UMLAUT_DIGRAPHS[0]);
}

}  // namespace
}  // namespace vocabrix
