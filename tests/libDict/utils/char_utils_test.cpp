/*
 * Checks the capital-to-small table, the base character table and the functions that read them.
 * The table tests come first and fix size, order and gaps; the function tests then compare lookups
 * with the table itself or with literal pairs. Lower-casing and base folding are tested apart and
 * then combined. Inputs on both sides of each table's range show that a code point with no entry
 * comes back unchanged.
 */
#include "libDict/utils/char_utils.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>

namespace vocabrix {
namespace {

TEST(SortedCharMapTest, HasExpectedSizeBoundsAndStrictOrder) {
    // This has to be fatal: the checks below read index 971, which would be out of bounds in a
    // shorter table. Adding or removing a pair means changing the size, and perhaps the end
    // entries, here too.
    ASSERT_EQ(std::size(SORTED_CHAR_MAP), 972u);
    EXPECT_EQ(SORTED_CHAR_MAP[0].capital, 0x00C0);
    EXPECT_EQ(SORTED_CHAR_MAP[0].small, 0x00E0);
    EXPECT_EQ(SORTED_CHAR_MAP[971].capital, 0xFF3A);
    EXPECT_EQ(SORTED_CHAR_MAP[971].small, 0xFF5A);
    // Strictly rising capitals rule out duplicates as well as disorder, so a capital has one small
    // form and the table can be searched by halving.
    for (std::size_t i = 1; i < std::size(SORTED_CHAR_MAP); ++i) {
        EXPECT_LT(SORTED_CHAR_MAP[i - 1].capital, SORTED_CHAR_MAP[i].capital) << "at index " << i;
    }
}

// Both ends of a range are inclusive, so a range such as 0x10C7 to 0x10C7 bars a single capital.
// Only capitals are checked; a small form may lie in a barred range.
TEST(SortedCharMapTest, LeavesOutAsciiAndLaterAdditions) {
    struct Range {
        int first;
        int last;
    };
    // ASCII, then characters (or lower-case mappings) that arrived after the table's repertoire.
    const Range absent[] = {
            {0x0000, 0x00BF}, {0x037F, 0x037F}, {0x0528, 0x052E}, {0x10C7, 0x10C7},
            {0x13A0, 0x13F5}, {0x1C90, 0x1CBF}, {0xA7AA, 0xA7FF},
    };
    for (const LatinCapitalSmallPair &pair : SORTED_CHAR_MAP) {
        for (const Range &range : absent) {
            EXPECT_FALSE(pair.capital >= range.first && pair.capital <= range.last)
                    << std::hex << "unexpected capital 0x" << pair.capital;
        }
    }
}

TEST(CharUtilsTest, LatinToLowerAgreesWithTheTableForEverySixteenBitValue) {
    std::map<unsigned short, unsigned short> model;
    for (const LatinCapitalSmallPair &pair : SORTED_CHAR_MAP) {
        model[pair.capital] = pair.small;
    }
    // The counter is an int because an unsigned short would wrap from 0xFFFF to 0 and the loop
    // would never end. A value missing from the model is expected back as it is, and the fatal
    // assertion stops at the first mismatch instead of reporting thousands.
    for (int c = 0; c <= 0xFFFF; ++c) {
        const auto it = model.find(static_cast<unsigned short>(c));
        const unsigned short expected = it == model.end() ? static_cast<unsigned short>(c) : it->second;
        ASSERT_EQ(CharUtils::latin_tolower(static_cast<unsigned short>(c)), expected) << std::hex << c;
    }
}

struct CodePointCase {
    int in;
    int out;
};

// 0x41 stays 0x41 here because the table holds no ASCII; toLowerCase, tested next, is the one that
// turns 'A' into 'a'.
TEST(CharUtilsTest, LatinToLower) {
    const CodePointCase cases[] = {
            {0xC9, 0xE9},   {0xE9, 0xE9},     {0x41, 0x41},     {0x130, 0x69},
            {0x410, 0x430}, {0xFF21, 0xFF41}, {0xFF3A, 0xFF5A}, {0xF600, 0xF600},
    };
    for (const CodePointCase &c : cases) {
        EXPECT_EQ(CharUtils::latin_tolower(static_cast<unsigned short>(c.in)), c.out) << std::hex << c.in;
    }
}

TEST(CharUtilsTest, ToLowerCase) {
    // The aliases are chosen so that cutting them to 16 bits would hit a real capital: 0x100C9 and
    // -0xFF37 both end in 0x00C9, which would wrongly come out as 0xE9.
    const CodePointCase cases[] = {
            {'A', 'a'},
            {'Z', 'z'},
            {'a', 'a'},
            {'@', '@'},
            {'[', '['},
            {0x7F, 0x7F},
            {0xC9, 0xE9},
            {0x130, 0x69},
            {0xFFFF, 0xFFFF},
            // Outside the 16-bit table: unchanged, never folded onto a low-16-bit alias.
            {0x1F600, 0x1F600},
            {0x100C9, 0x100C9},
            {0x10041, 0x10041},
            {0x110000, 0x110000},
            {-1, -1},
            {-0xFF37, -0xFF37},
    };
    for (const CodePointCase &c : cases) {
        EXPECT_EQ(CharUtils::toLowerCase(c.in), c.out) << std::hex << c.in;
    }
}

TEST(CharUtilsTest, BaseCharsFollowDecompositionsWithOverrides) {
    // 1280 is 0x500, so 0x4FF is the last valid index. The size must hold before the loop indexes
    // the table directly with the case values.
    ASSERT_EQ(std::size(CharUtils::BASE_CHARS), 1280u);
    const CodePointCase cases[] = {
            // Plain characters are their own base.
            {0x00, 0x00},
            {'a', 'a'},
            {'Z', 'Z'},
            {0x4FF, 0x4FF},
            // Decomposition followed to its end, canonical or compatibility.
            {0xC0, 0x41},
            {0xA0, 0x20},
            {0xB2, 0x32},
            {0x1C4, 0x44},
            {0xC9, 0x45},
            {0x1E9, 0x6B},
            // Overrides.
            {0xD8, 0x4F},
            {0xDF, 0x73},
            {0xF8, 0x6F},
            {0x131, 0x49},
            {0x141, 0x4C},
            {0x142, 0x6C},
            {0x1FE, 0x4F},
            {0x1FF, 0x6F},
            {0x385, 0xA8},
            {0x390, 0x3CA},
            {0x3B0, 0x3CB},
            {0x3D3, 0x3D2},
            {0x3D4, 0x3D2},
            {0x419, 0x419},
            {0x42A, 0x42C},
            {0x439, 0x439},
            {0x44A, 0x44C},
    };
    // The raw entry and the function are checked side by side, so a fault in the table can be told
    // from one in the lookup. Case is kept at this stage: 0xC9 gives 0x45, not 0x65.
    for (const CodePointCase &c : cases) {
        EXPECT_EQ(CharUtils::BASE_CHARS[c.in], c.out) << std::hex << c.in;
        EXPECT_EQ(CharUtils::toBaseCodePoint(c.in), c.out) << std::hex << c.in;
    }
}

TEST(CharUtilsTest, BaseFormOutsideTheTableIsTheCodePointItself) {
    // -1 and 1280 lie just outside the two ends of the table, where a wrong bounds check would
    // read past it.
    for (const int c : {-1, 1280, 0x1E00, 0xFFFF, 0x1F600, 0x110000}) {
        EXPECT_EQ(CharUtils::toBaseCodePoint(c), c) << std::hex << c;
    }
}

// The base form is taken before the lower case: 0x131 becomes 0x49 and then 0x69, while the
// reverse order would end at 0x49. 0x1E00 has no base entry but is still lower-cased.
TEST(CharUtilsTest, ToBaseLowerCase) {
    const CodePointCase cases[] = {
            {0xC9, 0x65}, {0xDF, 0x73}, {0x419, 0x439},   {0x42A, 0x44C},     {0x131, 0x69},
            {'E', 'e'},   {0xE9, 0x65}, {0x1E00, 0x1E01}, {0x1F600, 0x1F600}, {-1, -1},
    };
    for (const CodePointCase &c : cases) {
        EXPECT_EQ(CharUtils::toBaseLowerCase(c.in), c.out) << std::hex << c.in;
    }
}

TEST(CharUtilsTest, IsInUnicodeSpace) {
    struct Case {
        int codePoint;
        bool expected;
    };
    // Both limits belong to the space, so the nearest rejected values are -1 and 0x110000.
    const Case cases[] = {
            {-1, false},
            {0, true},
            {0xFFFF, true},
            {0x10FFFF, true},
            {0x110000, false},
            {CharUtils::MIN_UNICODE_CODE_POINT, true},
            {CharUtils::MAX_UNICODE_CODE_POINT, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CharUtils::isInUnicodeSpace(c.codePoint), c.expected) << std::hex << c.codePoint;
    }
}

}  // namespace
}  // namespace vocabrix
