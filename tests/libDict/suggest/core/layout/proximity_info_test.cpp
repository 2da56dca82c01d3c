/*
 * Builds keyboard models, some through the raw constructor and some through the layout test
 * helpers, and checks what their queries answer. The first tests cover construction: derived
 * sizes, refused arguments, and tables that are too short or too long. The later ones cover
 * queries on a finished model: code point lookup, key centres, distances between keys, cells under
 * a coordinate and the stored locale. Several tests build the same keyboard with and without sweet
 * spots, since centres and distances depend on them. Unanswerable queries are expected to give a
 * fixed "none" value such as -1, null or NO_KEY_DISTANCE.
 */
#include "libDict/suggest/core/layout/proximity_info.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/libDict/suggest/core/layout/layout_test_support.h"

namespace vocabrix {
namespace {

using layout_test::TestKey;
using layout_test::TestKeyboard;

// Uses models without keys, so that the checked values come from the keyboard, grid and common key
// sizes alone.
TEST(ProximityInfoTest, DerivesCellSizesAndHypotenuses) {
    struct Case {
        int keyboardWidth, keyboardHeight, gridWidth, gridHeight, keyWidth, keyHeight;
        int cellWidth, cellHeight;
        float hypotenuseFactor, keyboardHypotenuse;
    };
    // Cell sizes are rounded up so that the grid covers the whole keyboard: 301 / 4 = 75.25 gives
    // 76. The hypotenuse factor is 1 + (key height / key width)², so a key of 80 by 60 gives 1 +
    // 0.5625. The last case shows that a key height of 0 is accepted and gives a factor of 1.
    const Case cases[] = {
            {1000, 400, 32, 16, 100, 150, 32, 25, 3.25f, 1077.0330f},  // 31.25 rounds up
            {1000, 300, 10, 3, 100, 100, 100, 100, 2.0f, 1044.0307f},
            {999, 301, 10, 4, 80, 60, 100, 76, 1.5625f, 1043.3609f},
            {1, 1, 1, 1, 1, 0, 1, 1, 1.0f, 1.4142135f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.keyboardWidth << "x" << c.keyboardHeight);
        const ProximityInfo info("", c.keyboardWidth, c.keyboardHeight, c.gridWidth, c.gridHeight, c.keyWidth,
                                 c.keyHeight, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_TRUE(info.isValid());
        EXPECT_EQ(info.getCellWidth(), c.cellWidth);
        EXPECT_EQ(info.getCellHeight(), c.cellHeight);
        EXPECT_FLOAT_EQ(info.getNormalizedSquaredMostCommonKeyHypotenuse(), c.hypotenuseFactor);
        EXPECT_FLOAT_EQ(info.getKeyboardHypotenuse(), c.keyboardHypotenuse);
        EXPECT_EQ(info.getMostCommonKeyWidthSquare(), c.keyWidth * c.keyWidth);
        // No keys: no correction data and no code point for any index.
        EXPECT_FALSE(info.hasTouchPositionCorrectionData());
        EXPECT_EQ(info.getKeyCount(), 0);
        EXPECT_EQ(info.getCodePointOf(0), -1);
        EXPECT_EQ(info.getKeyIndexOf('a'), -1);
    }
}

// Arguments that cannot describe a keyboard give a model without keys or grid, whose queries
// answer "none" instead of dividing by zero or indexing past the grid.
TEST(ProximityInfoTest, RefusesUnusableArguments) {
    // One-element arrays describe a single key, enough for the key count of 1 passed below. The
    // array one serves as both x and y positions, and size as both widths and heights.
    const int one[] = {0};
    const int code[] = {'a'};
    const int size[] = {10};
    const int proximity[16] = {'a'};
    struct Case {
        const char *name;
        int keyboardWidth, keyboardHeight, gridWidth, gridHeight, keyWidth;
        const int *keyXs;
    };
    // Each case spoils one aspect of an otherwise usable keyboard. A grid of 50000 by 50000 has
    // 2,500,000,000 cells, more than an int can count. A key width of 46341 squares to
    // 2,147,488,281, just above the int maximum of 2,147,483,647, while 46340 would still fit.
    const Case cases[] = {
            {"grid width 0", 100, 100, 0, 1, 10, one},
            {"grid height 0", 100, 100, 1, 0, 10, one},
            {"negative grid", 100, 100, -4, 1, 10, one},
            {"key width 0", 100, 100, 1, 1, 0, one},
            {"keyboard width 0", 0, 100, 1, 1, 10, one},
            {"keyboard height negative", 100, -5, 1, 1, 10, one},
            {"grid beyond int indexing", 100, 100, 50000, 50000, 10, one},
            {"key width square overflows", 100, 100, 1, 1, 46341, one},
            {"key array missing", 100, 100, 1, 1, 10, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ProximityInfo info("en", c.keyboardWidth, c.keyboardHeight, c.gridWidth, c.gridHeight,
                                 c.keyWidth, 10, proximity, 16, 1, c.keyXs, one, size, size, code, nullptr,
                                 nullptr, nullptr);
        EXPECT_FALSE(info.isValid());
        // One key was passed in, so a count of 0 shows that a refused model drops its keys instead
        // of keeping part of them.
        EXPECT_EQ(info.getKeyCount(), 0);
        EXPECT_EQ(info.getKeyIndexOf('a'), -1);
        EXPECT_EQ(info.getCodePointOf(0), -1);
        EXPECT_FALSE(info.hasSpaceProximity(5, 5));
        EXPECT_EQ(info.getProximityCodePointsOfCell(5, 5), nullptr);
        EXPECT_EQ(info.getKeyKeyDistanceG(0, 0), ProximityInfo::NO_KEY_DISTANCE);
    }
}

TEST(ProximityInfoTest, CopiesWhatFitsOfTheProximityTable) {
    // Two cells of 16 entries.
    std::vector<int> given(40, ' ');
    struct Case {
        const char *name;
        const int *array;
        int count;
        int listedInFirstCell;
        int listedInSecondCell;
    };
    // Entries are filled cell after cell. A count of 20 therefore gives the first cell its full 16
    // and the second the remaining 4, while a negative count or a missing array gives none.
    const Case cases[] = {
            {"complete table", given.data(), 32, 16, 16},
            {"count beyond the table", given.data(), 40, 16, 16},
            {"short table leaves the rest empty", given.data(), 20, 16, 4},
            {"negative count", given.data(), -3, 0, 0},
            {"no array", nullptr, 32, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ProximityInfo info("", 200, 100, 2, 1, 100, 100, c.array, c.count, 0, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr);
        // A short or missing proximity table does not make the model invalid, unlike the arguments
        // refused in the test above.
        ASSERT_TRUE(info.isValid());
        const int *const first = info.getProximityCodePointsOfCell(0, 0);
        // The keyboard is 200 wide with two columns, so a cell is 100 wide and x 150 falls into
        // the second one.
        const int *const second = info.getProximityCodePointsOfCell(150, 0);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        for (int i = 0; i < PROXIMITY_CODE_POINT_LIMIT; ++i) {
            // Positions the input did not reach must read -1, so that an unfilled entry is not
            // taken for a code point.
            EXPECT_EQ(first[i], i < c.listedInFirstCell ? ' ' : -1) << i;
            EXPECT_EQ(second[i], i < c.listedInSecondCell ? ' ' : -1) << i;
        }
        // Space proximity is read from the list of the cell under the point, so it holds as soon
        // as that list contains a space.
        EXPECT_EQ(info.hasSpaceProximity(10, 10), c.listedInFirstCell > 0);
    }
}

TEST(ProximityInfoTest, KeepsAtMostTheKeyLimitAndDerivesCorrectionData) {
    // The same array supplies x, y, width and height, so the 70 keys lie on top of each other and
    // differ only in their code points.
    std::vector<int> values(70, 10);
    std::vector<int> codes(70);
    for (int i = 0; i < 70; ++i) {
        // Code points without case forms keep the lower-case mapping from merging two keys or
        // changing the value that is compared.
        codes[i] = 0x4E00 + i;  // no case forms
    }
    std::vector<float> spots(70, 5.0f);
    struct Case {
        const char *name;
        int keyCount;
        bool withSweetSpots;
        int keptKeys;
        bool correction;
    };
    // Correction data needs both sweet spot arrays and at least one kept key. With 70 keys the
    // indices 0 to 63 survive, and a negative count is treated as 0.
    const Case cases[] = {
            {"70 keys keep 64", 70, true, 64, true},
            {"without sweet spots", 3, false, 3, false},
            {"no keys", 0, true, 0, false},
            {"negative count", -2, true, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const float *const spot = c.withSweetSpots ? spots.data() : nullptr;
        const ProximityInfo info("", 100, 100, 1, 1, 10, 10, nullptr, 0, c.keyCount, values.data(),
                                 values.data(), values.data(), values.data(), codes.data(), spot, spot, spot);
        ASSERT_TRUE(info.isValid());
        EXPECT_EQ(info.getKeyCount(), c.keptKeys);
        EXPECT_EQ(info.hasTouchPositionCorrectionData(), c.correction);
        // Checks the last kept key and, on the next line, the first index past it. With no keys
        // the first query becomes index -1, which must also answer -1.
        EXPECT_EQ(info.getOriginalCodePointOf(c.keptKeys - 1), c.keptKeys > 0 ? 0x4E00 + c.keptKeys - 1 : -1);
        EXPECT_EQ(info.getOriginalCodePointOf(c.keptKeys), -1);
        // 0x4E00 + 64 belongs to the first key beyond the limit, so finding it would mean that a
        // dropped key had still entered the lookup.
        EXPECT_EQ(info.getKeyIndexOf(0x4E00 + 64), -1);
        EXPECT_EQ(info.hasSweetSpotData(0), c.keptKeys > 0 && c.withSweetSpots);
    }
}

TEST(ProximityInfoTest, MapsLowerCaseCodePointsToKeys) {
    TestKeyboard keyboard = layout_test::rowKeyboard("");
    // Holds two pairs that differ only in case, in both orders, plus 0xC9, whose lower case 0xE9
    // lies outside ASCII.
    keyboard.keys = {{'A', 0, 0, 10, 10},
                     {0xC9, 10, 0, 10, 10},
                     {'a', 20, 0, 10, 10},
                     {'b', 30, 0, 10, 10},
                     {'B', 40, 0, 10, 10}};
    const auto info = keyboard.build();
    struct Case {
        int key;
        int lower;
        int original;
    };
    // The index to code point direction keeps one entry per key, so keys 0 and 2 both answer 'a'
    // and lose nothing to each other. The original code point keeps its case, and indices 5 and -1
    // lie just outside the five keys.
    const Case cases[] = {{0, 'a', 'A'}, {1, 0xE9, 0xC9}, {2, 'a', 'a'}, {3, 'b', 'b'},
                          {4, 'b', 'B'}, {5, -1, -1},     {-1, -1, -1}};
    for (const Case &c : cases) {
        EXPECT_EQ(info->getCodePointOf(c.key), c.lower) << c.key;
        EXPECT_EQ(info->getOriginalCodePointOf(c.key), c.original) << c.key;
    }
    // The later of two keys with the same lower-case code point is the one found.
    EXPECT_EQ(info->getKeyIndexOf('a'), 2);
    // The code point asked for is lowered too, so 'A' finds the same key as 'a', and 0xC9 the same
    // key as 0xE9.
    EXPECT_EQ(info->getKeyIndexOf('A'), 2);
    EXPECT_EQ(info->getKeyIndexOf('b'), 4);
    EXPECT_EQ(info->getKeyIndexOf(0xC9), 1);
    EXPECT_EQ(info->getKeyIndexOf(0xE9), 1);
    EXPECT_EQ(info->getKeyIndexOf('z'), -1);
    // -1 is the "no code point" answer of the other queries, so looking it up must not find a key.
    EXPECT_EQ(info->getKeyIndexOf(-1), -1);
}

TEST(ProximityInfoTest, KeyCentres) {
    TestKeyboard keyboard = layout_test::rowKeyboard("");
    // The height matters for 'z': it spans y 350 to 450 and so crosses the bottom edge at 400,
    // which is what lets a reference y move its centre.
    keyboard.height = 400;
    keyboard.keys = {
            {'a', 10, 0, 25, 100},                         // geometric centre x 10 + 12
            {'w', 410, 200, 180, 100},                     // wide key, centre x 500
            {'z', 0, 350, 100, 100},                       // reaches past the bottom: centre y 400
            {'s', 0, 50, 100, 100, 60.0f, 111.0f, 10.0f},  // centre y 100, sweet spot y 111
    };
    // Built before sweet spots are switched on, so the coordinates already given for 's' have no
    // effect in this model.
    const auto plain = keyboard.build();
    keyboard.withSweetSpots = true;
    // Key 0 gets no sweet spot y here, which is why its corrected centre y is expected to be 0 and
    // not 50.
    keyboard.keys[0].sweetSpotX = 22.9f;
    keyboard.keys[1].sweetSpotX = 500.0f;
    keyboard.keys[1].sweetSpotY = 250.0f;
    keyboard.keys[2].sweetSpotX = 50.0f;
    keyboard.keys[2].sweetSpotY = 400.0f;
    const auto corrected = keyboard.build();

    struct Case {
        const char *name;
        const ProximityInfo *info;
        int key;
        // A reference of -1 means that there is none, so the fixed centre is returned.
        int reference;
        // Asks for the geometric centre. With correction data this takes the y halfway between key
        // centre and sweet spot; without it the flag makes no difference to the centre of 's'.
        bool geometric;
        int expectedX;
        int expectedY;
    };
    // The wide key is 80 wider than the common 100, so its centre may slide 40 to either side of
    // 500: reference 530 is taken as it is, 560 stops at 540 and 420 stops at 460. For 's' the
    // geometric y is halfway between 100 and 111, and 105.5 is truncated to 105. Unknown keys give
    // 0 for both coordinates.
    const Case cases[] = {
            {"geometric centre x", plain.get(), 0, -1, false, 22, 50},
            {"sweet spot x is truncated", corrected.get(), 0, -1, false, 22, 0},
            {"geometric sweet spot y moves halfway", corrected.get(), 3, -1, true, 60, 105},
            {"given sweet spot y", corrected.get(), 3, -1, false, 60, 111},
            {"without correction the key centre", plain.get(), 3, -1, true, 50, 100},
            {"wide key, reference within the extra width", plain.get(), 1, 530, false, 530, 250},
            {"wide key, reference beyond the right", plain.get(), 1, 560, false, 540, 250},
            {"wide key, reference beyond the left", plain.get(), 1, 420, false, 460, 250},
            {"wide key with correction data", corrected.get(), 1, 560, true, 540, 250},
            {"negative key", plain.get(), -1, 530, false, 0, 0},
            {"key beyond the count", plain.get(), 4, 530, false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.info->getKeyCenterXOfKeyIdG(c.key, c.reference, c.geometric), c.expectedX);
        // Without a reference the wide key falls back to its centre of 500, while the other cases
        // must give the same x as before.
        EXPECT_EQ(c.info->getKeyCenterXOfKeyIdG(c.key, -1, c.geometric), c.key == 1 ? 500 : c.expectedX);
        EXPECT_EQ(c.info->getKeyCenterYOfKeyIdG(c.key, -1, c.geometric), c.expectedY);
    }

    // A bottom key takes a reference below its centre as its centre, not one above.
    struct YCase {
        int reference;
        int expected;
    };
    // The centre of 'z' is y 400: 420 lies below it and is used, 380 lies above it and is ignored,
    // and -1 stands for no reference.
    const YCase yCases[] = {{420, 420}, {380, 400}, {-1, 400}};
    for (const YCase &c : yCases) {
        EXPECT_EQ(plain->getKeyCenterYOfKeyIdG(2, c.reference, false), c.expected) << c.reference;
        EXPECT_EQ(corrected->getKeyCenterYOfKeyIdG(2, c.reference, false), c.expected) << c.reference;
    }
    // A key inside the keyboard ignores the reference.
    EXPECT_EQ(plain->getKeyCenterYOfKeyIdG(0, 90, false), 50);

    // Normalized squared distance from a reference point: (22, 50) to (72, 50) over 100².
    EXPECT_FLOAT_EQ(plain->getNormalizedSquaredDistanceFromCenterFloatG(0, 72, 50, false), 0.25f);
    // Within a wide key's extra width the distance is vertical only.
    EXPECT_FLOAT_EQ(plain->getNormalizedSquaredDistanceFromCenterFloatG(1, 530, 270, false), 0.04f);
}

// Distances are measured between geometric centres and stored as whole numbers, so sweet spots
// shift them by half of their offset.
TEST(ProximityInfoTest, KeyKeyDistances) {
    TestKeyboard keyboard = layout_test::rowKeyboard("");
    // The lowest keys end at y 500, so with this height no key reaches past the bottom edge.
    keyboard.height = 1000;
    // The sweet spot x of each key equals its centre x, so the two models can differ only through
    // y: 'a' moves from 50 to 55 and 'b' from 450 to 460.
    keyboard.keys = {{'a', 0, 0, 100, 100, 50.0f, 60.0f, 1.0f},
                     {'b', 300, 400, 100, 100, 350.0f, 470.0f, 1.0f},
                     {'c', 0, 400, 100, 100, 50.0f, 450.0f, 1.0f},
                     {'d', 600, 0, 100, 100, 650.0f, 50.0f, 1.0f}};
    const auto plain = keyboard.build();
    keyboard.withSweetSpots = true;
    const auto corrected = keyboard.build();
    for (const ProximityInfo *info : {plain.get(), corrected.get()}) {
        for (int i = 0; i < 4; ++i) {
            // The rules that hold with or without sweet spots: a key is at distance 0 from itself,
            // and the order of the two keys does not matter.
            EXPECT_EQ(info->getKeyKeyDistanceG(i, i), 0);
            for (int j = 0; j < 4; ++j) {
                EXPECT_EQ(info->getKeyKeyDistanceG(i, j), info->getKeyKeyDistanceG(j, i));
            }
        }
        // An index outside 0 to 3 on either side gives the marker value. It must stay distinct
        // from 0, which is the real distance of a key to itself.
        EXPECT_EQ(info->getKeyKeyDistanceG(-1, 3), ProximityInfo::NO_KEY_DISTANCE);
        EXPECT_EQ(info->getKeyKeyDistanceG(3, 4), ProximityInfo::NO_KEY_DISTANCE);
    }
    // Key centres (50, 50) and (350, 450): 300-400-500.
    EXPECT_EQ(plain->getKeyKeyDistanceG(0, 1), 500);
    // Geometric sweet-spot centres: y 55 and 460 with x 50 and 350: hypot(300, 405) = 504.00...
    EXPECT_EQ(corrected->getKeyKeyDistanceG(0, 1), 504);
    // hypot(600, 5) = 600.02 truncates to 600.
    EXPECT_EQ(corrected->getKeyKeyDistanceG(0, 3), 600);
}

TEST(ProximityInfoTest, SpaceProximityAndCellsAtTheEdges) {
    const auto info = layout_test::letterKeyboard().build();
    struct Case {
        const char *name;
        int x;
        int y;
        bool hasCell;
        bool space;
    };
    // Integer division rounds toward zero, so a coordinate of -1 still lands in the first column
    // or row, while -40 does not. The right and bottom edges already count as outside. The point
    // at y 280 has space in its list without lying on the bar, since a cell also lists nearby
    // keys. The INT_MAX and INT_MIN cases check that extreme input gives no cell.
    const Case cases[] = {
            {"on the space bar", 500, 350, true, true},
            {"just above the space bar", 500, 280, true, true},
            {"top row", 500, 10, true, false},
            {"x of -1", -1, 350, true, false},
            {"y of -1", 500, -1, true, false},
            {"more than a cell left of the keyboard", -40, 350, false, false},
            {"right edge", 1000, 350, false, false},
            {"bottom edge", 500, 400, false, false},
            {"far beyond", INT_MAX, INT_MAX, false, false},
            {"far before", INT_MIN, INT_MIN, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(info->getProximityCodePointsOfCell(c.x, c.y) != nullptr, c.hasCell);
        // A point without a cell has no list to search, so it must answer false here as well.
        EXPECT_EQ(info->hasSpaceProximity(c.x, c.y), c.space);
    }
}

TEST(ProximityInfoTest, KeepsTheLocaleUpToTenBytes) {
    struct Case {
        const char *given;
        const char *kept;
    };
    // Longer names are cut and not refused: the 13 characters of the last case keep their first
    // 10. A null locale is stored as an empty string.
    const Case cases[] = {
            {"en_US", "en_US"}, {"e", "e"}, {"", ""}, {nullptr, ""}, {"en_US_POSIX_X", "en_US_POSI"}};
    for (const Case &c : cases) {
        // A short locale sits at the end of its own allocation, so that a read past it is seen.
        std::unique_ptr<char[]> given;
        if (c.given) {
            // The extra byte holds the terminator. For a null locale nothing is allocated, and the
            // constructor receives a null pointer.
            given = std::make_unique<char[]>(std::strlen(c.given) + 1);
            std::strcpy(given.get(), c.given);
        }
        const ProximityInfo info(given.get(), 10, 10, 1, 1, 1, 1, nullptr, 0, 0, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr);
        EXPECT_STREQ(info.getLocaleStr(), c.kept);
    }
}

}  // namespace
}  // namespace vocabrix
