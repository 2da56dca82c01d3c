/*
 * Checks the geometry that KeyboardKeyBackground computes for a key outline: corner and side
 * points, the fill, the band under the face and the stroke paths of the drawn sides. Apart from
 * the last test, each gets an outline from laidOutKey, which has already run a layout pass, and
 * reads the results from public fields. The expected numbers come from a 40 by 50 frame with
 * radius 5 and under offset 1. Points are first placed with y from 1 to 50, then the fill and the
 * edges move up by 1. The last two tests cover when paths are rebuilt and what holds before that.
 */
#include "Keyboard/View/KeyboardKeyBackground.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/Keyboard/View/KeyViewTestSupport.h"

namespace {

using cg::PathElementType;
using nuvaro::Direction;
using nuvaro::KeyboardKeyBackground;
using nuvaro_test::expectPoint;

constexpr double kPi = cg::kPi;

// Attachment and opposite flag are touched only when asked for, so a plain call tests the
// defaults. Both have to be set before the layout pass, because the paths are built there.
std::shared_ptr<KeyboardKeyBackground> laidOutKey(std::optional<Direction> attached = std::nullopt,
                                                  bool opposite = false) {
    auto outline = ui::make<KeyboardKeyBackground>(5, 1);
    outline->setFrame(cg::makeRect(0, 0, 40, 50));
    if (attached) {
        outline->attach(attached);
    }
    if (opposite) {
        outline->setHideDirectionIsOpposite(true);
    }
    outline->layoutIfNeeded();
    return outline;
}

TEST(KeyOutline, FortyByFiftyTablesFillAndAttachmentPoints) {
    auto outline = laidOutKey();
    using P = cg::Point;
    // Sides run clockwise from the left one. Each is cut short by the radius at both ends and
    // pushed down by the under offset, so the left side goes from y = 50 - 5 = 45 up to y = 1 + 5
    // = 6.
    const std::pair<P, P> segments[] = {
            {{0, 45}, {0, 6}}, {{5, 1}, {35, 1}}, {{40, 6}, {40, 45}}, {{35, 50}, {5, 50}}};
    const P centers[] = {{5, 45}, {5, 6}, {35, 6}, {35, 45}};
    // Plain corners of the face, 50 - 1 = 49 high, without the push down that the sides get.
    const P starts[] = {{0, 49}, {0, 0}, {40, 0}, {40, 49}};
    // With y growing downwards, pi / 2 points down. Arc i leads from the end of the previous side
    // to the start of side i: the first starts at (5, 45 + 5) = (5, 50), where the bottom side
    // ends, and a quarter turn later reaches (0, 45), where the left side begins.
    const double angles[] = {kPi / 2, kPi, -kPi / 2, 0};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        expectPoint(outline->segmentPoints[i].first, segments[i].first);
        expectPoint(outline->segmentPoints[i].second, segments[i].second);
        expectPoint(outline->arcCenters[i], centers[i]);
        expectPoint(outline->startingPoints[i], starts[i]);
        EXPECT_DOUBLE_EQ(outline->arcStartingAngles[i], angles[i]);
    }
    ASSERT_TRUE(outline->fillPath);
    // The fill has already moved up, so y from 1 to 50 became 0 to 49; the last point of height is
    // left to the under band.
    nuvaro_test::expectRect(outline->fillPath->bounds(), cg::makeRect(0, 0, 40, 49), 1e-9);

    // An open side is described by its neighbours: first is where the next side clockwise starts,
    // second is where the previous side ends. For Up these are the right side's start (40, 6) and
    // the left side's end (0, 6), both still without the shift up.
    const std::pair<Direction, std::pair<P, P>> attachments[] = {
            {Direction::Left, {{5, 1}, {5, 50}}},
            {Direction::Up, {{40, 6}, {0, 6}}},
            {Direction::Right, {{35, 50}, {35, 1}}},
            {Direction::Down, {{0, 45}, {40, 45}}},
    };
    for (const auto &[direction, points] : attachments) {
        SCOPED_TRACE(std::string(direction.description()));
        const auto got = outline->attachmentPoints(direction);
        expectPoint(got.first, points.first);
        expectPoint(got.second, points.second);
    }
}

TEST(KeyOutline, UnderBandIsOnePointHighUnderTheShiftedFaceWhateverTheAttachment) {
    // Elements are compared one by one, so the order of these calls matters. The path follows the
    // unshifted bottom curve from right to left, then returns along the same curve one point
    // higher with its arcs reversed.
    const std::vector<cg::PathElement> expected = [] {
        ui::BezierPath band;
        band.moveTo({40, 45});
        band.addArc({35, 45}, 5, 0, kPi / 2, true);
        band.addLineTo({5, 50});
        band.addArc({5, 45}, 5, kPi / 2, kPi, true);
        // Steps from the outer curve's end (0, 45) to the inner one; on the right, closePath makes
        // the same step from (40, 44) to (40, 45).
        band.addLineTo({0, 44});
        band.addArc({5, 44}, 5, kPi, kPi / 2, false);
        band.addLineTo({35, 49});
        band.addArc({35, 44}, 5, kPi / 2, 0, false);
        band.closePath();
        return band.elements();
    }();
    // Down is the telling state: the bottom side itself is open there, yet the band keeps its full
    // shape with both corners.
    const std::optional<Direction> states[] = {std::nullopt, Direction::Up, Direction::Down};
    for (const std::optional<Direction> &attached : states) {
        auto outline = laidOutKey(attached);
        ASSERT_TRUE(outline->underPath);
        const auto &got = outline->underPath->elements();
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i].type, expected[i].type);
            expectPoint(got[i].point, expected[i].point);
            expectPoint(got[i].center, expected[i].center);
            EXPECT_NEAR(got[i].sweep, expected[i].sweep, 1e-12);
        }
        // The height is radius plus offset, 5 + 1 = 6, because the ends of the band climb the
        // rounded corners up to y = 44.
        nuvaro_test::expectRect(outline->underPath->bounds(), cg::makeRect(0, 44, 40, 6));
    }
}

// An open side loses its own stroke and the corners at both ends. A corner belongs to the path of
// the side before it, so opening the top cuts the left path from 5 elements to 2. With Down and
// the opposite flag only the bottom and its two corners stay; the right path then holds just its
// corner, a move, a line and an arc, which gives 3.
TEST(KeyOutline, EdgePathsPerAttachmentState) {
    struct Case {
        const char *name;
        std::optional<Direction> attached;
        bool opposite;
        std::vector<cg::Point> edgeStarts;  // after the shift up by the under offset
        std::vector<int> edgeElementCounts;
    };
    // W 40, H 49, r 5: a drawn side is a move and a line; the corner after it a move to the last point, the
    // arc's own line from there and the arc.
    const Case cases[] = {
            {"closed", std::nullopt, false, {{0, 44}, {5, 0}, {40, 5}, {35, 49}}, {5, 5, 5, 5}},
            {"attached up (a key under its pop-up)",
             Direction::Up,
             false,
             {{0, 44}, {40, 5}, {35, 49}},
             {2, 5, 5}},
            {"attached down (a pop-up)", Direction::Down, false, {{0, 44}, {5, 0}, {40, 5}}, {5, 5, 2}},
            {"down, opposite (a pop-up moved down)", Direction::Down, true, {{40, 44}, {35, 49}}, {3, 5}},
            {"opposite alone draws everything",
             std::nullopt,
             true,
             {{0, 44}, {5, 0}, {40, 5}, {35, 49}},
             {5, 5, 5, 5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto outline = laidOutKey(c.attached, c.opposite);
        // The loop indexes edgePaths by the expected count, so a mismatch has to stop the test
        // here.
        ASSERT_EQ(outline->edgePaths.size(), c.edgeStarts.size());
        for (std::size_t i = 0; i < c.edgeStarts.size(); ++i) {
            const auto &elements = outline->edgePaths[i]->elements();
            ASSERT_FALSE(elements.empty());
            EXPECT_EQ(elements.front().type, PathElementType::MoveTo);
            expectPoint(elements.front().point, c.edgeStarts[i]);
            EXPECT_EQ(static_cast<int>(elements.size()), c.edgeElementCounts[i]) << "edge " << i;
        }
    }
}

TEST(KeyOutline, FillClosesStraightAcrossAnOpenSide) {
    // Attached up: the top edge is one straight line at y = r (after the shift) from x = 0 to W.
    auto up = laidOutKey(Direction::Up);
    const auto &fill = up->fillPath->elements();
    ASSERT_GE(fill.size(), 2u);
    EXPECT_EQ(fill.back().type, PathElementType::Close);
    expectPoint(fill.back().point, {0, 44});  // closes back to the first point, bottom left
    bool topLine = false;
    for (std::size_t i = 1; i < fill.size(); ++i) {
        if (fill[i - 1].point == cg::Point{0, 5} && fill[i].type == PathElementType::LineTo &&
            fill[i].point == cg::Point{40, 5}) {
            topLine = true;
        }
    }
    EXPECT_TRUE(topLine);
    for (const auto &e : fill) {
        // After the shift the top corners are centred at y = 6 - 1 = 5 and the bottom ones at 45 -
        // 1 = 44, so the centre tells them apart.
        if (e.type == PathElementType::Arc) {
            EXPECT_GT(e.center.y, 5) << "a top corner survived";
        }
    }
    nuvaro_test::expectRect(up->fillPath->bounds(), cg::makeRect(0, 5, 40, 44), 1e-9);

    // Down with opposite: only the strip from H - r to H.
    auto strip = laidOutKey(Direction::Down, true);
    nuvaro_test::expectRect(strip->fillPath->bounds(), cg::makeRect(0, 44, 40, 5), 1e-9);
}

TEST(KeyOutline, RebuildsOnlyForNewBoundsOrWhenDirty) {
    auto outline = laidOutKey();
    const auto fill = outline->fillPath;
    const auto under = outline->underPath;
    const auto firstEdge = outline->edgePaths.front();

    // Same bounds, nothing dirty: the same objects, even after a user changed them.
    fill->applyTransform(cg::AffineTransform::translation(3, 3));
    // Without this request layoutIfNeeded could return early, and the bounds test would not be
    // exercised.
    outline->setNeedsLayout();
    outline->layoutIfNeeded();
    EXPECT_EQ(outline->fillPath, fill);
    EXPECT_EQ(outline->underPath, under);
    EXPECT_EQ(outline->edgePaths.front(), firstEdge);
    // The shift by 3 is still there, so the kept object was not refilled either; equal pointers
    // alone would not show that.
    EXPECT_NEAR(outline->fillPath->bounds().origin.x, 3, 1e-9);

    // Attaching the side it already has still rebuilds.
    outline->attach(std::nullopt);
    EXPECT_TRUE(outline->dirty);
    EXPECT_TRUE(outline->needsLayout());
    outline->layoutIfNeeded();
    EXPECT_FALSE(outline->dirty);
    EXPECT_NE(outline->fillPath, fill);

    // Zero size and nothing dirty: the previous paths stay.
    const auto kept = outline->fillPath;
    outline->setFrame(cg::makeRect(0, 0, 0, 50));
    outline->layoutIfNeeded();
    EXPECT_EQ(outline->fillPath, kept);
    // oldBounds records the size of the last rebuild, not of the last pass, so a skipped pass
    // leaves it alone.
    EXPECT_EQ(outline->oldBounds, cg::makeRect(0, 0, 40, 50));

    // Dirty skips the zero-size test: the paths are rebuilt for whatever bounds there are.
    outline->setHideDirectionIsOpposite(false);
    outline->layoutIfNeeded();
    EXPECT_NE(outline->fillPath, kept);
    EXPECT_EQ(outline->oldBounds, cg::makeRect(0, 0, 0, 50));

    // A change of the radius alone neither marks nor rebuilds.
    outline->setFrame(cg::makeRect(0, 0, 40, 50));
    // The recorded bounds are 0 by 50 by now, so 40 by 50 counts as new and the paths are rebuilt
    // before the next baseline is taken.
    outline->layoutIfNeeded();
    const auto beforeRadius = outline->fillPath;
    outline->cornerRadius = 9;
    EXPECT_FALSE(outline->dirty);
    outline->layoutIfNeeded();
    EXPECT_EQ(outline->fillPath, beforeRadius);
}

// Attachment points come from values that a rebuild fills in, so asking earlier yields (0, 0)
// instead of failing. The attached side is stored at once and can be read back without a layout
// pass.
TEST(KeyOutline, BeforeTheFirstRebuildThereAreNoPathsAndAllPointsAreZero) {
    KeyboardKeyBackground outline(5, 1);
    EXPECT_FALSE(outline.isUserInteractionEnabled);
    EXPECT_EQ(outline.frame(), cg::zeroRect());
    EXPECT_FALSE(outline.fillPath);
    EXPECT_FALSE(outline.underPath);
    EXPECT_TRUE(outline.edgePaths.empty());
    const auto points = outline.attachmentPoints(Direction::Up);
    EXPECT_EQ(points.first, cg::Point{});
    EXPECT_EQ(points.second, cg::Point{});
    EXPECT_FALSE(outline.attachmentDirection());
    outline.attach(Direction::Left);
    EXPECT_EQ(outline.attachmentDirection(), Direction::Left);
}

}  // namespace
