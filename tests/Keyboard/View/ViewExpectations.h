/*
 * Compares view geometry and colours part by part within an absolute tolerance, so rounding in
 * layout arithmetic does not fail a test. A rectangle's origin goes through the point check, and
 * each mismatch is reported on its own.
 */
#pragma once

// Checks of view values shared by the view tests: points, rectangles and colours, each with a tolerance.

#include <gtest/gtest.h>

#include <optional>

#include "Platform/Graphics/Color.h"
#include "Platform/UI/Geometry.h"

namespace nuvaro_test {

inline void expectPoint(cg::Point actual, cg::Point expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x of (" << actual.x << ", " << actual.y << ")";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y of (" << actual.x << ", " << actual.y << ")";
}

inline void expectRect(const cg::Rect &actual, const cg::Rect &expected, double tolerance = 1e-9) {
    expectPoint(actual.origin, expected.origin, tolerance);
    EXPECT_NEAR(actual.size.width, expected.size.width, tolerance);
    EXPECT_NEAR(actual.size.height, expected.size.height, tolerance);
}

inline void expectColor(const std::optional<ui::Color> &actual, const std::optional<ui::Color> &expected,
                        double tolerance = 1e-9) {
    // The assertion leaves only this helper, not the calling test. Past it both optionals are
    // filled or both empty, so testing one of them is enough before dereferencing both.
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (!actual) {
        return;
    }
    EXPECT_NEAR(actual->red, expected->red, tolerance);
    EXPECT_NEAR(actual->green, expected->green, tolerance);
    EXPECT_NEAR(actual->blue, expected->blue, tolerance);
    EXPECT_NEAR(actual->alpha, expected->alpha, tolerance);
}

}  // namespace nuvaro_test
