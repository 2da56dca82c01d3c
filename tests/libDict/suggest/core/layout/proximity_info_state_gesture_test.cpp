/*
 * Checks what a swipe is turned into: for each sampled point the costs of its keys and of skipping
 * it, the keys still ahead of it, and the most probable string for the whole trace. The first
 * tests send a Trace through ProximityInfoState and read the results back through its getters,
 * where a cost is the negative logarithm of a probability. The later tests call the static
 * functions of ProximityInfoStateUtils with small hand-made vectors, so that each step can be
 * worked out on paper. In the probability maps key -1 stands for skipping the point. Each test
 * builds its own inputs, so the tests do not depend on one another's order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "libDict/suggest/core/layout/geometry_utils.h"
#include "libDict/suggest/core/layout/normal_distribution_2d.h"
#include "libDict/suggest/core/layout/proximity_info.h"
#include "libDict/suggest/core/layout/proximity_info_state.h"
#include "libDict/suggest/core/layout/proximity_info_state_utils.h"
#include "tests/libDict/suggest/core/layout/layout_test_support.h"

namespace vocabrix {
namespace {

using Maps = std::vector<ProximityInfoStateUtils::CharProbabilityMap>;

// Raw points of one swipe as parallel vectors: entry i of each belongs to point i. The times may
// stay empty if the trace is swiped with withTimes false, because no pointer to them is passed
// then.
struct Trace {
    std::vector<int> xs, ys, times;

    // Sends the trace as a gesture: it has neither code points nor pointer ids, and the final true
    // marks the input as geometric. The number of points is taken from xs, so ys, and times when
    // used, must be at least as long.
    void swipeInto(ProximityInfoState *state, const ProximityInfo *info, const bool withTimes = true) const {
        state->initInputParams(0, 2.0f, info, nullptr, static_cast<int>(xs.size()), xs.data(), ys.data(),
                               withTimes ? times.data() : nullptr, nullptr, true);
    }
};

// Every cost the state holds is a number, whatever the timing of the trace.
void expectFiniteCosts(const ProximityInfoState &state, const ProximityInfo &info) {
    for (int i = 0; i < state.size(); ++i) {
        // Skipping a point has to stay possible, so its cost must be finite. Keys are held to
        // less: one without an entry yields NOT_A_PROBABILITY_COST, so the inner loop rules out
        // just NaN, which would spoil the sums and comparisons made with it.
        EXPECT_TRUE(std::isfinite(state.getProbability(i, -1))) << i;
        for (int k = 0; k < info.getKeyCount(); ++k) {
            EXPECT_FALSE(std::isnan(state.getProbability(i, k))) << i << " " << k;
        }
    }
    int string[ProximityInfoStateUtils::MOST_PROBABLE_STRING_SIZE];
    EXPECT_TRUE(std::isfinite(state.getMostProbableString(string)));
}

// A single point is both first and last: it is never skipped cheaply (the first point's skip
// factors), is taken along no direction, and spreads with the last point's deviations.
TEST(ProximityInfoStateGestureTest, OnePointTrace) {
    const auto info = layout_test::letterKeyboard().build();
    ProximityInfoState state;
    Trace{{500}, {150}, {0}}.swipeInto(&state, info.get());
    ASSERT_EQ(state.size(), 1);

    // The factors multiply to 0.00475, so the expected skip cost is -ln(0.00475), about 5.35.
    const float skip = 0.95f * 0.5f * 0.01f;  // nearest key at distance 0
    EXPECT_FLOAT_EQ(state.getProbability(0, -1), -logf(skip));
    // A key width of 100 gives a sigma of 37, which is stretched to 51.8 along x and narrowed to
    // 35.15 along y. The last argument of the distribution is 0 because a lone point has no
    // direction to turn it by.
    const float sigma = 0.37f * 100.0f;
    const NormalDistribution2D distribution(500.0f, sigma * 1.4f, 150.0f, sigma * 0.95f, 0.0f);
    // The density at one key means nothing alone; it becomes a probability when divided by the sum
    // over the keys of the keyboard, which is rebuilt here independently of the state.
    float sum = 0.0f;
    for (int k = 0; k < info->getKeyCount(); ++k) {
        sum += distribution.getProbabilityDensity(
                static_cast<float>(info->getKeyCenterXOfKeyIdG(k, -1, true)),
                static_cast<float>(info->getKeyCenterYOfKeyIdG(k, -1, true)));
    }
    const int g = info->getKeyIndexOf('g');
    // The keys share what skipping leaves over, 1 - 0.00475 = 0.99525, in proportion to their
    // densities. The point lies exactly on the centre of 'g', so the density is taken at (500,
    // 150).
    const float gProbability = (1.0f - skip) * distribution.getProbabilityDensity(500.0f, 150.0f) / sum;
    EXPECT_NEAR(state.getProbability(0, g), -logf(gProbability), 1e-5f);
    // A key far away falls below the minimum probability and has no entry.
    EXPECT_EQ(state.getProbability(0, info->getKeyIndexOf('p')), ProximityInfoState::NOT_A_PROBABILITY_COST);

    int string[ProximityInfoStateUtils::MOST_PROBABLE_STRING_SIZE];
    const float cost = state.getMostProbableString(string);
    EXPECT_EQ(string[0], 'g');
    EXPECT_EQ(string[1], 0);
    // The string's cost is that of its one key plus 0.3, an amount added for each key that is
    // chosen rather than skipped.
    EXPECT_NEAR(cost, -logf(gProbability) + 0.3f, 1e-5f);

    EXPECT_TRUE(state.isKeyInSerchKeysAfterIndex(0, g));
    EXPECT_FALSE(state.isKeyInSerchKeysAfterIndex(0, info->getKeyIndexOf('p')));
    // The keys ahead of a point are held as bits of a 64-bit number, so 64 and -1 name no bit.
    // They must answer false rather than reach the shift.
    EXPECT_FALSE(state.isKeyInSerchKeysAfterIndex(0, 64));
    EXPECT_FALSE(state.isKeyInSerchKeysAfterIndex(0, -1));
    // The trace has one sampled point, so index 1 is past the end, and both this query and the
    // proximity type below have to treat it as having no keys.
    EXPECT_FALSE(state.isKeyInSerchKeysAfterIndex(1, g));
    // The capital finds the key of 'g', and the result is a match because that key is among those
    // ahead of the point.
    EXPECT_EQ(state.getProximityTypeG(0, 'G'), ProximityInfoState::MATCH_CHAR);
    EXPECT_EQ(state.getProximityTypeG(0, 'p'), ProximityInfoState::UNRELATED_CHAR);
    EXPECT_EQ(state.getProximityTypeG(1, 'g'), ProximityInfoState::UNRELATED_CHAR);
    // A direction needs two points. With index 1 missing the answer is 0 instead of a read past
    // the sampled points.
    EXPECT_EQ(state.getDirection(0, 1), 0.0f);
}

// Traces whose timing gives no average speed still give numbers everywhere.
TEST(ProximityInfoStateGestureTest, TracesWithoutUsableTiming) {
    const auto info = layout_test::letterKeyboard().build();
    struct Case {
        const char *name;
        Trace trace;
        bool withTimes;
    };
    // Average speed is length over duration, and each trace upsets that quotient: a duration of 0,
    // no times whatever, a length of 0 that leaves an average of 0 to divide by, and a duration of
    // -900 ms. The state must still count as used, with usable costs.
    const Case cases[] = {
            {"all times equal", {{50, 250, 450, 650, 850}, {50, 60, 50, 60, 50}, {7, 7, 7, 7, 7}}, true},
            {"no times", {{50, 250, 450, 650, 850}, {50, 60, 50, 60, 50}, {}}, false},
            {"never moves", {{300, 300, 300, 300}, {150, 150, 150, 150}, {0, 100, 200, 900}}, true},
            {"time runs backwards", {{50, 450, 850, 450}, {50, 150, 50, 150}, {900, 600, 300, 0}}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProximityInfoState state;
        c.trace.swipeInto(&state, info.get(), c.withTimes);
        EXPECT_TRUE(state.isUsed());
        expectFiniteCosts(state, *info);
    }
}

// Far beyond every key the densities vanish; nothing is normalised by a sum of zero.
TEST(ProximityInfoStateGestureTest, PointFarFromEveryKey) {
    const auto info = layout_test::letterKeyboard().build();
    ProximityInfoState state;
    // Millions of units away, with deviations of some tens of units, the exponent is so far below
    // zero that the float density underflows to 0 for each key. Dividing by their sum would be 0 /
    // 0, which is NaN.
    Trace{{2000000}, {2000000}, {0}}.swipeInto(&state, info.get());
    ASSERT_EQ(state.size(), 1);
    for (int k = 0; k < info->getKeyCount(); ++k) {
        EXPECT_EQ(state.getProbability(0, k), ProximityInfoState::NOT_A_PROBABILITY_COST) << k;
    }
    EXPECT_TRUE(std::isfinite(state.getProbability(0, -1)));
    int string[ProximityInfoStateUtils::MOST_PROBABLE_STRING_SIZE];
    state.getMostProbableString(string);
    // No key has an entry, so skipping is the one choice at this point and the string comes out
    // empty, yet still terminated by a zero.
    EXPECT_EQ(string[0], 0);
}

TEST(ProximityInfoStateGestureTest, SwipeAlongTheTopRow) {
    const auto info = layout_test::letterKeyboard().build();
    Trace trace;
    // Nineteen points run from x = 50 to x = 950 in steps of half a key width, 20 ms apart. The
    // speed is thus a constant 2.5 units per ms, and no slow or fast stretch favours one key over
    // another.
    for (int i = 0; i <= 18; ++i) {
        trace.xs.push_back(50 + i * 50);
        trace.ys.push_back(50);
        trace.times.push_back(i * 20);
    }
    ProximityInfoState state;
    trace.swipeInto(&state, info.get());
    // Stops here if sampling kept fewer than two points, since the checks below take the first and
    // the last to be different ones.
    ASSERT_GE(state.size(), 2);
    // The sampled points keep the first raw point and the last.
    EXPECT_EQ(state.getInputIndexOfSampledPoint(0), 0);
    EXPECT_EQ(state.getInputIndexOfSampledPoint(state.size() - 1), 18);
    expectFiniteCosts(state, *info);
    int string[ProximityInfoStateUtils::MOST_PROBABLE_STRING_SIZE];
    state.getMostProbableString(string);
    EXPECT_EQ(string[0], 'q');
    int length = 0;
    // Relies on the string being closed by a zero within the buffer.
    while (string[length] != 0) {
        ++length;
    }
    // An empty string would make the next check read string[-1], so the test stops before that.
    ASSERT_GT(length, 1);
    EXPECT_EQ(string[length - 1], 'p');
    // Every key of the row is met ahead of the first point.
    for (const char c : std::string("qwertyuiop")) {
        EXPECT_TRUE(state.isKeyInSerchKeysAfterIndex(0, info->getKeyIndexOf(c))) << c;
    }
    // Key 0 is in the set: an index of 64 must not wrap around to it.
    ASSERT_EQ(info->getKeyIndexOf('q'), 0);
    EXPECT_FALSE(state.isKeyInSerchKeysAfterIndex(0, 64));
    EXPECT_FALSE(state.isKeyInSerchKeysAfterIndex(0, 128));
    EXPECT_EQ(state.getProximityTypeG(0, ' '), ProximityInfoState::UNRELATED_CHAR);
    // A gesture after it is a fresh request, not a continuation of typing.
    EXPECT_FALSE(state.isContinuousSuggestionPossible());
}

TEST(ProximityInfoStateUtilsGestureTest, SpeedRatesAndDirections) {
    struct Case {
        const char *name;
        std::vector<int> xs, ys, times;
        bool withTimes;
        // Expected results: the average is in units per ms, and each rate is the speed around a
        // point divided by that average, so 1 means as fast as the whole trace.
        float averageSpeed;
        std::vector<float> rates;
    };
    // The first trace covers 60 units in 30 ms, an average of 2. Its rates use the steps on either
    // side of a point: at point 2 that is 10 to 60 in 20 ms, or 2.5, giving 1.25; at the last
    // point just 20 to 60 in 10 ms, or 4, giving 2. The remaining traces have no positive average,
    // so their rates fall back to 1.
    const Case cases[] = {
            {"uneven speed",
             {0, 10, 20, 60},
             {0, 0, 0, 0},
             {0, 10, 20, 30},
             true,
             2.0f,
             {0.5f, 0.5f, 1.25f, 2.0f}},
            {"all times equal",
             {0, 10, 20, 60},
             {0, 0, 0, 0},
             {5, 5, 5, 5},
             true,
             0.0f,
             {1.0f, 1.0f, 1.0f, 1.0f}},
            {"no times", {0, 10, 20, 60}, {0, 0, 0, 0}, {}, false, 0.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
            {"equal points", {7, 7, 7}, {7, 7, 7}, {0, 10, 20}, true, 0.0f, {1.0f, 1.0f, 1.0f}},
            {"one point", {7}, {7}, {3}, true, 0.0f, {1.0f}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.xs.size());
        // Each raw point is also taken as a sampled point here, so the indices are simply 0 to n -
        // 1 and the coordinates serve as both the raw and the sampled ones.
        std::vector<int> indices, lengths, sampledTimes;
        for (int i = 0; i < n; ++i) {
            indices.push_back(i);
            // Lengths are cumulative along the path, not per step: the first trace gives 0, 10,
            // 20, 60.
            lengths.push_back(i == 0 ? 0
                                     : lengths.back() + GeometryUtils::getDistanceInt(
                                                                c.xs[i - 1], c.ys[i - 1], c.xs[i], c.ys[i]));
            // A sampled time of -1 marks a point whose time is not known.
            sampledTimes.push_back(c.withTimes ? c.times[i] : -1);
        }
        std::vector<float> rates, directions;
        const float average = ProximityInfoStateUtils::refreshSpeedRates(
                n, c.xs.data(), c.ys.data(), c.withTimes ? c.times.data() : nullptr, 0, n, &c.xs, &c.ys,
                &sampledTimes, &lengths, &indices, &rates, &directions);
        EXPECT_FLOAT_EQ(average, c.averageSpeed);
        ASSERT_EQ(rates.size(), c.rates.size());
        for (int i = 0; i < n; ++i) {
            EXPECT_FLOAT_EQ(rates[i], c.rates[i]) << i;
        }
        // A direction belongs to a pair of neighbouring points, so there is one fewer than there
        // are points, and none for a single point.
        ASSERT_EQ(static_cast<int>(directions.size()), n - 1);
        std::vector<int> percentiles;
        ProximityInfoStateUtils::refreshBeelineSpeedRates(100, average, n, c.xs.data(), c.ys.data(),
                                                          c.withTimes ? c.times.data() : nullptr, n, &c.xs,
                                                          &c.ys, &indices, &percentiles);
        ASSERT_EQ(static_cast<int>(percentiles.size()), n);
        // Without an average the beeline rate falls back to 1 as well, which as a percentile is
        // 100 for each point.
        if (average == 0.0f) {
            EXPECT_EQ(percentiles, std::vector<int>(n, 100));
        }
    }

    // Directions look back along the path; equal consecutive points have none.
    const std::vector<int> xs = {5, 5, 8, 8};
    // Points 0 and 1 coincide, as do 2 and 3; the one real step is (3, 4) from point 1 to point 2.
    // Looking back, it becomes dy = -4 and dx = -3, hence the atan2f(-4, -3) below.
    const std::vector<int> ys = {5, 5, 9, 9};
    EXPECT_EQ(ProximityInfoStateUtils::getDirection(&xs, &ys, 0, 1), 0.0f);
    EXPECT_FLOAT_EQ(ProximityInfoStateUtils::getDirection(&xs, &ys, 1, 2), atan2f(-4.0f, -3.0f));
    // Index 4 is past the end and -1 before the start; both give 0, the same value as two equal
    // points.
    EXPECT_EQ(ProximityInfoStateUtils::getDirection(&xs, &ys, 3, 4), 0.0f);
    EXPECT_EQ(ProximityInfoStateUtils::getDirection(&xs, &ys, -1, 0), 0.0f);
    // The angle at a point is the difference between the directions on its two sides: 0 from the
    // equal points 0 and 1, and that of the real step from 1 to 2.
    EXPECT_FLOAT_EQ(ProximityInfoStateUtils::getPointAngle(&xs, &ys, 1),
                    GeometryUtils::getAngleDiff(0.0f, atan2f(-4.0f, -3.0f)));
    // The first and the last point lack a neighbour on one side, so they have no angle and give 0.
    EXPECT_EQ(ProximityInfoStateUtils::getPointAngle(&xs, &ys, 0), 0.0f);
    EXPECT_EQ(ProximityInfoStateUtils::getPointAngle(&xs, &ys, 3), 0.0f);
    EXPECT_EQ(ProximityInfoStateUtils::getPointAngle(nullptr, &ys, 1), 0.0f);
    EXPECT_EQ(ProximityInfoStateUtils::getPointsAngle(&xs, &ys, 0, 1, 4), 0.0f);
}

TEST(ProximityInfoStateUtilsGestureTest, BeelineSpeedRate) {
    // NaN needs a case of its own: it compares false with any number, so a plain check for an
    // average that is too small would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char *name;
        std::vector<int> xs, ys, times;
        bool withTimes;
        int point;
        float averageSpeed;
        // Expected rate: beeline distance over time, divided by the average speed, plus 0.01. The
        // addition keeps a slow point apart from a true stop, which gives exactly 0. The second
        // case shows it: no movement in 400 - 150 = 250 ms gives 0.01.
        float rate;
    };
    // Five raw points in one place, so that the outcome depends on the times and the average
    // alone. The cases with an unusable average reuse the timing of the long stop: a result of 1
    // instead of 0 shows that the average is checked before the stop. With reversed times the span
    // is negative, which also gives 1.
    const std::vector<int> resting = {100, 100, 100, 100, 100};
    const Case cases[] = {
            // Resting within half a key width: 800 − 150 ms at the last raw point.
            {"a stop of 600 ms or more", resting, resting, {0, 200, 400, 600, 800}, true, 2, 1.0f, 0.0f},
            {"a shorter stop", resting, resting, {0, 100, 200, 300, 400}, true, 2, 1.0f, 0.01f},
            // 150 ms after the first raw point and before the last: 40 units in 100 ms.
            {"both ends offset",
             {0, 10, 20, 30, 40},
             {0, 0, 0, 0, 0},
             {0, 100, 200, 300, 400},
             true,
             0,
             1.0f,
             0.41f},
            // The raw points that leave the 50-unit radius are not used: 60 to 120 in 200 ms.
            {"neighbourhood within the radius",
             {0, 30, 60, 90, 120, 150, 180, 210},
             {0, 0, 0, 0, 0, 0, 0, 0},
             {0, 100, 200, 300, 400, 500, 600, 700},
             true,
             3,
             0.5f,
             0.01f + 60.0f / 200.0f / 0.5f},
            {"no times", resting, resting, {}, false, 2, 1.0f, 1.0f},
            {"average not a number", resting, resting, {0, 200, 400, 600, 800}, true, 2, nan, 1.0f},
            {"infinite average", resting, resting, {0, 200, 400, 600, 800}, true, 2, inf, 1.0f},
            {"tiny average", resting, resting, {0, 200, 400, 600, 800}, true, 2, 0.0005f, 1.0f},
            {"time runs backwards", resting, resting, {800, 600, 400, 200, 0}, true, 2, 1.0f, 1.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.xs.size());
        std::vector<int> indices;
        for (int i = 0; i < n; ++i) {
            indices.push_back(i);
        }
        EXPECT_FLOAT_EQ(ProximityInfoStateUtils::calculateBeelineSpeedRate(
                                100, c.averageSpeed, c.point, n, c.xs.data(), c.ys.data(),
                                c.withTimes ? c.times.data() : nullptr, n, &c.xs, &c.ys, &indices),
                        c.rate);
    }
    // The stop shows as percentile 0.
    std::vector<int> indices = {0, 1, 2, 3, 4};
    // The same timing as the long stop above, now run through the function that stores the rates
    // as percentages.
    const std::vector<int> times = {0, 200, 400, 600, 800};
    std::vector<int> percentiles;
    ProximityInfoStateUtils::refreshBeelineSpeedRates(100, 1.0f, 5, resting.data(), resting.data(),
                                                      times.data(), 5, &resting, &resting, &indices,
                                                      &percentiles);
    EXPECT_EQ(percentiles[2], 0);
}

TEST(ProximityInfoStateUtilsGestureTest, PointScores) {
    using Map = ProximityInfoStateUtils::NearKeysDistanceMap;
    struct Case {
        const char *name;
        // The points sampled so far; x and y below are the next raw point. The score judges the
        // last sampled point, whose turn is measured between the step leading to it and the step
        // on to the new point.
        std::vector<int> sampledXs, sampledYs;
        int x, y;
        float nearest;
        float sumAngle;
        // Distances to nearby keys, by key index, at the new point and at the two before it. The
        // previous point is a local minimum if its keys were closer there than at its neighbours.
        Map current, previous, beforePrevious;
        float score;
    };
    // The score starts at 0, loses 1 if the previous point is no local minimum, gains 1 if it is
    // one near a key (0.1 counts as near, 0.7 does not), and gains 1 for a corner. So a turn back
    // after 100 units gives -1 + 1 = 0. After 25 units neither the turn nor an angle sum of 0.8
    // counts, and -1 remains. Too few points or an empty previous map give 0 before anything is
    // weighed.
    const Case cases[] = {
            {"fewer than two points", {0}, {0}, 50, 0, 0.1f, 0.0f, {}, {{0, 0.5f}}, {}, 0.0f},
            {"empty previous map", {0, 10}, {0, 0}, 20, 0, 0.1f, 0.0f, {{0, 0.5f}}, {}, {{0, 0.5f}}, 0.0f},
            {"not a local minimum", {0, 10}, {0, 0}, 20, 0, 0.1f, 0.0f, {{0, 0.4f}}, {{0, 0.5f}}, {}, -1.0f},
            {"within the margin is no minimum",
             {0, 10},
             {0, 0},
             20,
             0,
             0.1f,
             0.0f,
             {{0, 0.505f}},
             {{0, 0.5f}},
             {},
             -1.0f},
            {"local minimum near a key",
             {0, 10},
             {0, 0},
             20,
             0,
             0.1f,
             0.0f,
             {{1, 0.1f}},
             {{0, 0.5f}},
             {{0, 0.9f}},
             1.0f},
            {"local minimum away from keys", {0, 10}, {0, 0}, 20, 0, 0.7f, 0.0f, {}, {{0, 0.5f}}, {}, 0.0f},
            {"a turn back after a long stretch",
             {0, 100},
             {0, 0},
             0,
             0,
             0.1f,
             0.0f,
             {{0, 0.4f}},
             {{0, 0.5f}},
             {},
             0.0f},
            {"a sharp sum of turns",
             {0, 100},
             {0, 0},
             200,
             0,
             0.1f,
             0.8f,
             {{0, 0.4f}},
             {{0, 0.5f}},
             {},
             0.0f},
            {"a turn after a short stretch",
             {0, 25},
             {0, 0},
             0,
             0,
             0.1f,
             0.8f,
             {{0, 0.4f}},
             {{0, 0.5f}},
             {},
             -1.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(ProximityInfoStateUtils::getPointScore(100, c.x, c.y, 0, false, c.nearest, c.sumAngle,
                                                               &c.current, &c.previous, &c.beforePrevious,
                                                               &c.sampledXs, &c.sampledYs),
                        c.score);
    }
}

TEST(ProximityInfoStateUtilsGestureTest, SuppressionAlongThePath) {
    struct Case {
        const char *name;
        // Distance along the path between the two points, in the same units as the key width of
        // 100. A length of 150 is still suppressed and 151 is not, so the limit itself is
        // included.
        int length;
        bool suppressed;
        Maps expected;
    };
    // These are probabilities, not costs, so larger means likelier. Key 0 is likelier at point 1
    // and is therefore suppressed at point 0; key 1 is already likelier at point 0 and keeps its
    // values in all the cases.
    const Maps given = {{{-1, 0.1f}, {0, 0.5f}, {1, 0.2f}}, {{-1, 0.3f}, {0, 0.8f}, {1, 0.1f}}};
    // What a key loses goes to the skip entry of its point, and what it gains is taken from the
    // skip entry, so the sum at each point is unchanged. At length 0 the rate is 0.1: key 0 drops
    // from 0.5 to 0.05, the skip entry rises by 0.45 to 0.55, and point 1 moves 0.045 from
    // skipping to key 0.
    const Case cases[] = {
            {"beyond 1.5 key widths", 151, false, given},
            // Rate 0.1 + 1.0 × 0.5: key 0 gives up 0.2 at point 0, and point 1 gains 0.02 of it.
            {"at 1.5 key widths",
             150,
             true,
             {{{-1, 0.3f}, {0, 0.3f}, {1, 0.2f}}, {{-1, 0.28f}, {0, 0.82f}, {1, 0.1f}}}},
            {"same place",
             0,
             true,
             {{{-1, 0.55f}, {0, 0.05f}, {1, 0.2f}}, {{-1, 0.255f}, {0, 0.845f}, {1, 0.1f}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The function changes the maps in place, so each case starts from a fresh copy.
        Maps maps = given;
        const std::vector<int> lengths = {0, c.length};
        EXPECT_EQ(ProximityInfoStateUtils::suppressCharProbabilities(100, 2, &lengths, 0, 1, &maps),
                  c.suppressed);
        for (int i = 0; i < 2; ++i) {
            // Equal sizes rule out extra entries, and at() in the loop below fails on a missing
            // one, so together they compare the whole map.
            ASSERT_EQ(maps[i].size(), c.expected[i].size());
            for (const auto &[key, value] : c.expected[i]) {
                EXPECT_NEAR(maps[i].at(key), value, 1e-6f) << i << " " << key;
            }
        }
    }
}

TEST(ProximityInfoStateUtilsGestureTest, SearchKeySetsAndMostProbableString) {
    const auto info = layout_test::rowKeyboard("").build();  // keys a, e, d; diagonal 412
    // Costs again, not probabilities: the smallest value wins.
    const Maps maps = {{{-1, 3.0f}, {0, 0.5f}}, {{-1, 0.1f}, {1, 0.5f}}, {{-1, 3.0f}, {2, 0.2f}, {1, 0.4f}}};
    // Cumulative lengths: point 1 lies 100 after point 0, within reach of it, while point 2 is
    // 1900 further on and out of reach of both.
    const std::vector<int> lengths = {0, 100, 2000};
    std::vector<std::uint64_t> sets;
    std::vector<std::vector<int>> codes;
    ProximityInfoStateUtils::updateSampledSearchKeySets(info.get(), 3, 0, &lengths, &maps, &sets, &codes);
    // Bit k stands for key k. Point 0 joins its own key 0 with key 1 of point 1. Point 1 does not
    // get key 0 back, because the sets look forward only. The code points follow the order of the
    // key indices, which is why 'e' comes before 'd' although the last map names key 2 first.
    EXPECT_EQ(sets, (std::vector<std::uint64_t>{0b011, 0b010, 0b110}));
    EXPECT_EQ(codes, (std::vector<std::vector<int>>{{'a', 'e'}, {'e'}, {'e', 'd'}}));

    struct Case {
        const char *name;
        Maps maps;
        std::vector<int> string;
        float cost;
    };
    // Each point takes the cheaper of its skip cost and its best key plus 0.3. In the first case
    // these are 0.5 + 0.3 for 'a', the skip at 0.1, and 0.2 + 0.3 for 'd'. In the tie 0.3 + 0.3
    // equals the skip cost of 0.6, and a key has to be strictly cheaper to be chosen.
    const Case cases[] = {
            {"cheapest key or skip per point", maps, {'a', 'd'}, 0.8f + 0.1f + 0.5f},
            {"always skipped", {{{-1, 0.5f}, {0, 0.3f}}, {{-1, 0.2f}, {1, 0.1f}}}, {}, 0.7f},
            {"a tie keeps the skip", {{{-1, 0.6f}, {0, 0.3f}}}, {}, 0.6f},
            {"no points", {}, {}, 0.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int string[ProximityInfoStateUtils::MOST_PROBABLE_STRING_SIZE];
        // Filled with a value that no case expects, so that any slot left unwritten shows up.
        std::fill(std::begin(string), std::end(string), 99);
        const float cost = ProximityInfoStateUtils::getMostProbableString(
                info.get(), static_cast<int>(c.maps.size()), &c.maps, string);
        EXPECT_FLOAT_EQ(cost, c.cost);
        std::vector<int> expected = c.string;
        // The rest of the buffer must be zero, not just the slot that ends the string.
        expected.resize(ProximityInfoStateUtils::MOST_PROBABLE_STRING_SIZE, 0);
        EXPECT_EQ(std::vector<int>(std::begin(string), std::end(string)), expected);
    }
}

}  // namespace
}  // namespace vocabrix
