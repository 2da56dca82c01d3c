/*
 * Runs the touch point helpers on small hand-made inputs and checks the exact values they give
 * back. The first test feeds typed points through a small wrapper that owns the five output lists,
 * then compares those lists entry by entry. The second uses five sampled points as a fixed
 * history, asks whether a new input continues them, and then trims copies of them. The last builds
 * a keyboard with one known sweet spot and checks the distance to it, both normalized and raw.
 * Points are matched by position across the parallel lists, so a change to one expected list
 * usually needs a change to the others.
 */
#include "libDict/suggest/core/layout/proximity_info_state_utils.h"

#include <gtest/gtest.h>

#include <vector>

#include "libDict/suggest/core/layout/proximity_info.h"
#include "tests/libDict/suggest/core/layout/layout_test_support.h"

namespace vocabrix {
namespace {

// Owns the five parallel output lists that one sampling run fills; entry i of each list belongs to
// the same sampled point.
struct Sampled {
    std::vector<int> xs, ys, times, lengths, indices;

    // The parameter times hides the member of the same name, which is why the output list is
    // passed as this->times. A null times or pointerIds is handed on as it is.
    int update(const ProximityInfo *info, const int *proximities, const std::vector<int> &x,
               const std::vector<int> &y, const int *times, const int *pointerIds, const int pointerId,
               const int start = 0) {
        // Only the size of x is passed as the input size, so y must have at least as many entries,
        // and so must times and pointerIds when they are given.
        return ProximityInfoStateUtils::updateTouchPoints(
                info, 1, proximities, x.data(), y.data(), times, pointerIds, static_cast<int>(x.size()),
                false, pointerId, start, &xs, &ys, &this->times, &lengths, &indices);
    }
};

// Proximity lists whose entry 0 is the typed code point.
std::vector<int> listsOf(const std::vector<int> &codes) {
    // The table has one row of PROXIMITY_CODE_POINT_LIMIT entries per typed position, and -1 marks
    // an unused entry. There are WORD_CODE_POINT_LIMIT rows, so codes must not be longer than
    // that.
    std::vector<int> lists(WORD_CODE_POINT_LIMIT * PROXIMITY_CODE_POINT_LIMIT, -1);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // Row i starts at i * PROXIMITY_CODE_POINT_LIMIT, so the typed code point lands in the
        // first entry of its row.
        lists[i * PROXIMITY_CODE_POINT_LIMIT] = codes[i];
    }
    return lists;
}

TEST(ProximityInfoStateUtilsTest, SamplesEveryTypedPointOfThePointer) {
    const auto info = layout_test::letterKeyboard().build();
    const std::vector<int> lists = listsOf({'q', 'w', 'e', 'r'});
    struct Case {
        const char *name;
        std::vector<int> xs, ys;
        // An empty times or pointerIds list is turned into a null pointer by the loop below.
        // Without times the sampled times are expected to be -1, and without pointer ids no point
        // is skipped.
        std::vector<int> times;
        std::vector<int> pointerIds;
        int pointerId;
        // lengths holds the running path length up to each sampled point, and indices holds the
        // position of that point in the unfiltered input.
        std::vector<int> sampledXs, sampledYs, sampledTimes, lengths, indices;
    };
    // In the first case the step (10, 10) to (13, 14) is 5 long and the next is 6, giving lengths
    // 0, 5, 11. A diagonal step of 1 by 1 is 1.41 long and counts as 1. Where pointer 1 is
    // skipped, the length runs straight from x 10 to x 30, giving 20, and the indices stay 0 and
    // 2.
    const Case cases[] = {
            {"three points, no times",
             {10, 13, 13},
             {10, 14, 20},
             {},
             {},
             0,
             {10, 13, 13},
             {10, 14, 20},
             {-1, -1, -1},
             {0, 5, 11},
             {0, 1, 2}},
            {"truncated distances add up",
             {0, 1, 2},
             {0, 1, 2},
             {5, 6, 7},
             {},
             0,
             {0, 1, 2},
             {0, 1, 2},
             {5, 6, 7},
             {0, 1, 2},
             {0, 1, 2}},
            {"other pointers are skipped",
             {10, 20, 30, 40},
             {10, 10, 10, 10},
             {},
             {0, 1, 0, 1},
             0,
             {10, 30},
             {10, 10},
             {-1, -1},
             {0, 20},
             {0, 2}},
            {"the second pointer",
             {10, 20, 30, 40},
             {10, 10, 10, 10},
             {},
             {0, 1, 0, 1},
             1,
             {20, 40},
             {10, 10},
             {-1, -1},
             {0, 20},
             {1, 3}},
            // The first point without a position puts every point on its typed key.
            {"first x negative",
             {-5, 700, 300},
             {50, 50, 50},
             {},
             {},
             0,
             {50, 150, 250},
             {50, 50, 50},
             {-1, -1, -1},
             {0, 100, 200},
             {0, 1, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new Sampled per case starts with empty lists, so points of an earlier case cannot show
        // up in the sizes or lengths.
        Sampled sampled;
        const int size = sampled.update(info.get(), lists.data(), c.xs, c.ys,
                                        c.times.empty() ? nullptr : c.times.data(),
                                        c.pointerIds.empty() ? nullptr : c.pointerIds.data(), c.pointerId);
        EXPECT_EQ(size, static_cast<int>(c.sampledXs.size()));
        EXPECT_EQ(sampled.xs, c.sampledXs);
        EXPECT_EQ(sampled.ys, c.sampledYs);
        EXPECT_EQ(sampled.times, c.sampledTimes);
        EXPECT_EQ(sampled.lengths, c.lengths);
        EXPECT_EQ(sampled.indices, c.indices);
    }
    // No input at all adds nothing and reads nothing.
    Sampled empty;
    EXPECT_EQ(empty.update(info.get(), lists.data(), {}, {}, nullptr, nullptr, 0), 0);
}

// Covers the two steps that let sampling resume: checking that the new input still begins with the
// points already sampled, and dropping the last two so that they can be sampled again.
TEST(ProximityInfoStateUtilsTest, ContinuationTestAndTrim) {
    // Five sampled points taken from input indices 0..4.
    const std::vector<int> sampledXs = {1, 2, 3, 4, 5};
    const std::vector<int> sampledYs = {6, 7, 8, 9, 10};
    const std::vector<int> sampledTimes = {0, 10, 20, 30, 40};
    const std::vector<int> sampledIndices = {0, 1, 2, 3, 4};
    struct Case {
        const char *name;
        std::vector<int> xs, ys, times;
        // Chooses between passing the times and passing null. With null the times are left out of
        // the comparison, so the sampled times 0 to 40 do not matter.
        bool withTimes;
        bool expected;
    };
    // A match needs the five sampled points to reappear unchanged, and extra input after them is
    // allowed. Time 21 in place of 20, or y 0 in place of 10, is enough to refuse, and so is an
    // input of four points.
    const Case cases[] = {
            {"same five and one more",
             {1, 2, 3, 4, 5, 6},
             {6, 7, 8, 9, 10, 11},
             {0, 10, 20, 30, 40, 50},
             true,
             true},
            {"one differing time",
             {1, 2, 3, 4, 5, 6},
             {6, 7, 8, 9, 10, 11},
             {0, 10, 21, 30, 40, 50},
             true,
             false},
            {"times not given", {1, 2, 3, 4, 5, 6}, {6, 7, 8, 9, 10, 11}, {}, false, true},
            {"one differing y", {1, 2, 3, 4, 5}, {6, 7, 8, 9, 0}, {0, 10, 20, 30, 40}, true, false},
            {"shorter input", {1, 2, 3, 4}, {6, 7, 8, 9}, {0, 10, 20, 30}, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProximityInfoStateUtils::checkAndReturnIsContinuousSuggestionPossible(
                          static_cast<int>(c.xs.size()), c.xs.data(), c.ys.data(),
                          c.withTimes ? c.times.data() : nullptr, 5, &sampledXs, &sampledYs, &sampledTimes,
                          &sampledIndices),
                  c.expected);
    }
    // Nothing sampled yet continues anything; sampled points cannot be checked without coordinates.
    EXPECT_TRUE(ProximityInfoStateUtils::checkAndReturnIsContinuousSuggestionPossible(
            0, nullptr, nullptr, nullptr, 0, &sampledXs, &sampledYs, &sampledTimes, &sampledIndices));
    EXPECT_FALSE(ProximityInfoStateUtils::checkAndReturnIsContinuousSuggestionPossible(
            5, nullptr, nullptr, nullptr, 5, &sampledXs, &sampledYs, &sampledTimes, &sampledIndices));

    // Trimming changes its lists in place, so it works on copies of the constant samples.
    std::vector<int> xs = sampledXs, ys = sampledYs, times = sampledTimes, lengths = {0, 1, 2, 3, 4},
                     indices = sampledIndices;
    // The return value is the number of points left, 5 - 2 = 3, and the lists must shrink together
    // to stay parallel.
    EXPECT_EQ(ProximityInfoStateUtils::trimLastTwoTouchPoints(&xs, &ys, &times, &lengths, &indices), 3);
    EXPECT_EQ(xs, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(lengths, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2}));
    // Too few points to trim: nothing to restart from, nothing removed past empty.
    std::vector<int> one = {7};
    // The same one-element vector stands in for all five lists, so once its element is gone the
    // remaining removals meet an empty vector.
    EXPECT_EQ(ProximityInfoStateUtils::trimLastTwoTouchPoints(&one, &one, &one, &one, &one), 0);
    EXPECT_TRUE(one.empty());
}

TEST(ProximityInfoStateUtilsTest, SweetSpotDistances) {
    layout_test::TestKeyboard keyboard = layout_test::rowKeyboard("");
    keyboard.withSweetSpots = true;
    keyboard.keys[0].sweetSpotX = 40.0f;
    keyboard.keys[0].sweetSpotY = 60.0f;
    keyboard.keys[0].sweetSpotRadius = 20.0f;
    const auto info = keyboard.build();
    // Point 0 lies 12 right of and 16 below the sweet spot at (40, 60). Point 1 has x -1, which
    // counts as having no coordinate.
    const std::vector<int> xs = {52, -1};
    const std::vector<int> ys = {76, 50};
    struct Case {
        int key;
        int point;
        float expected;
    };
    const Case cases[] = {
            {0, 0, 1.0f},    // (12² + 16²) / 20²
            {1, 0, -1.0f},   // radius 0: no sweet spot
            {-1, 0, -1.0f},  // no key
            {0, 1, -1.0f},   // no coordinate
            {0, 2, -1.0f},   // no such point
    };
    for (const Case &c : cases) {
        EXPECT_FLOAT_EQ(ProximityInfoStateUtils::calculateNormalizedSquaredDistance(info.get(), &xs, &ys,
                                                                                    c.key, c.point),
                        c.expected)
                << c.key << " " << c.point;
    }
    // This is the raw value 12² + 16² = 400, not yet divided by the squared radius. The radius of
    // 20 also gives 400, hence the 1.0 in the first case above.
    EXPECT_FLOAT_EQ(
            ProximityInfoStateUtils::calculateSquaredDistanceFromSweetSpotCenter(info.get(), &xs, &ys, 0, 0),
            400.0f);
}

}  // namespace
}  // namespace vocabrix
