/*
 * Tables of inputs and expected values pin down the static geometry helpers for touch points and
 * keys. The first test feeds each point to both the on-key check and the squared distance to the
 * key's edge, so the two answers can be compared. The second covers angles, whole-number distances
 * and float-to-int conversion. Several rows sit at the ends of the int range, where plain int
 * arithmetic would overflow.
 */
#include "libDict/suggest/core/layout/proximity_info_utils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "libDict/suggest/core/layout/geometry_utils.h"

namespace vocabrix {
namespace {

// Key 0: left 100, top 50, 40 wide, 20 high. Key 1: no width or height. Key 2: far corner.
const int KEY_XS[] = {100, 10, INT_MAX - 5};
const int KEY_YS[] = {50, 10, INT_MAX - 5};
const int KEY_WIDTHS[] = {40, 0, 100};
const int KEY_HEIGHTS[] = {20, 0, 100};

TEST(ProximityInfoUtilsTest, KeyRectangleTests) {
    struct Case {
        const char *name;
        int key;
        int x;
        int y;
        bool onKey;
        int squaredLength;
    };
    // Key 0 spans x 100 to 140 with both ends included, but y 50 to 70 with 70 left out. The
    // distance runs to the nearest point of the rectangle: (143, 46) is 3 right and 4 above,
    // giving 25. A distance of 0 does not prove a hit, as (120, 70) shows.
    const Case cases[] = {
            {"inside", 0, 120, 60, true, 0},
            {"top-left corner", 0, 100, 50, true, 0},
            {"right edge is on the key", 0, 140, 60, true, 0},
            {"one past the right edge", 0, 141, 60, false, 1},
            {"bottom edge is off the key but at distance 0", 0, 120, 70, false, 0},
            {"left of the key", 0, 97, 60, false, 9},
            {"above and right", 0, 143, 46, false, 9 + 16},
            {"below and left", 0, 90, 80, false, 100 + 100},
            {"a key without height holds no point", 1, 10, 10, false, 0},
            {"no key counts as on it", -1, 5, 5, true, 10000000},
            {"far point saturates", 0, INT_MIN, INT_MIN, false, INT_MAX},
            {"key at the end of the int range", 2, INT_MAX - 1, INT_MAX - 1, true, 0},
            {"key at the end of the int range, far point", 2, INT_MIN, 0, false, INT_MAX},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProximityInfoUtils::isOnKey(KEY_XS, KEY_YS, KEY_WIDTHS, KEY_HEIGHTS, c.key, c.x, c.y),
                  c.onKey);
        EXPECT_EQ(ProximityInfoUtils::squaredLengthToEdge(KEY_XS, KEY_YS, KEY_WIDTHS, KEY_HEIGHTS, c.key, c.x,
                                                          c.y),
                  c.squaredLength);
    }
    EXPECT_FLOAT_EQ(ProximityInfoUtils::getSquaredDistanceFloat(1.0f, 2.0f, 4.0f, 6.0f), 25.0f);
}

TEST(GeometryUtilsTest, AnglesAndDistances) {
    const float pi = GeometryUtils::PI_FLOAT;
    struct AngleCase {
        float a;
        float b;
        float diff;
    };
    const AngleCase angleCases[] = {
            {pi, 0.0f, 3.1415f},                             // opposite directions, cut to four decimals
            {0.5f, 0.25f, 0.25f}, {-3.0f, 3.0f, 0.2831f},    // 6.0 folds to 2π − 6.0 = 0.28318...
            {1.0f, 1.0f, 0.0f},   {0.0f, 0.0005f, 0.0005f},  // too small to cut
    };
    for (const AngleCase &c : angleCases) {
        EXPECT_FLOAT_EQ(GeometryUtils::getAngleDiff(c.a, c.b), c.diff) << c.a << " " << c.b;
    }
    EXPECT_EQ(GeometryUtils::getAngle(5, 5, 5, 5), 0.0f);
    // The angle looks back from the second point to the first.
    EXPECT_FLOAT_EQ(GeometryUtils::getAngle(0, 0, 10, 0), pi);
    // Looking back from (0, 0) to (0, 10) points along positive y, a quarter turn.
    EXPECT_FLOAT_EQ(GeometryUtils::getAngle(0, 10, 0, 0), pi / 2);
    EXPECT_EQ(GeometryUtils::getDistanceInt(0, 0, 3, 4), 5);
    EXPECT_EQ(GeometryUtils::getDistanceInt(0, 0, 1, 1), 1);
    // The true distance is about 6.07e9, so the result stops at INT_MAX.
    EXPECT_EQ(GeometryUtils::getDistanceInt(INT_MIN, INT_MIN, INT_MAX, INT_MAX), INT_MAX);

    struct TruncateCase {
        float value;
        int expected;
    };
    // The fraction is dropped towards zero, so -2.7 gives -2 and not -3. Out-of-range values stop
    // at the nearer end of int and NaN gives 0, where a plain cast would be undefined.
    const TruncateCase truncateCases[] = {{105.9f, 105},    {-2.7f, -2},         {3e9f, INT_MAX},
                                          {-3e9f, INT_MIN}, {INFINITY, INT_MAX}, {NAN, 0}};
    for (const TruncateCase &c : truncateCases) {
        EXPECT_EQ(GeometryUtils::truncateToInt(c.value), c.expected) << c.value;
    }
}

}  // namespace
}  // namespace vocabrix
