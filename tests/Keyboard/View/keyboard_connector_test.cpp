#include "Keyboard/View/KeyboardConnector.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/Keyboard/View/KeyViewTestSupport.h"

namespace {

using cg::PathElementType;
using cg::Point;
using nuvaro::Direction;
using nuvaro::KeyboardConnector;
using nuvaro_test::expectPoint;
using nuvaro_test::expectRect;

// An outline stand-in that reports fixed attachment points and remembers which sides it was asked for.
class FixedPartner : public ui::View, public nuvaro::Connectable {
  public:
    FixedPartner(Point first, Point second) : points{first, second} {}
    std::pair<Point, Point> attachmentPoints(Direction direction) const override {
        asked.push_back(direction);
        return points;
    }
    std::optional<Direction> attachmentDirection() const override { return std::nullopt; }
    void attach(std::optional<Direction>) override {}

    std::pair<Point, Point> points;
    mutable std::vector<Direction> asked;
};

struct Scene {
    std::shared_ptr<ui::View> root = ui::make<ui::View>(cg::makeRect(0, 0, 200, 200));
    std::shared_ptr<FixedPartner> key;
    std::shared_ptr<FixedPartner> bubble;
    std::shared_ptr<KeyboardConnector> connector;

    // Key below (its top open), pop-up above (its bottom open), both at the root's origin so that their
    // points are the root's: A = (40, 6), B = (0, 6), C = (-10, -10), D = (50, -10).
    Scene(Direction startDir = Direction::Up, Direction endDir = Direction::Down, cg::Float underOffset = 1)
        : key(ui::make<FixedPartner>(Point{40, 6}, Point{0, 6})),
          bubble(ui::make<FixedPartner>(Point{-10, -10}, Point{50, -10})) {
        root->addSubview(key);
        root->addSubview(bubble);
        connector = ui::make<KeyboardConnector>(4, underOffset, key.get(), bubble.get(), key.get(),
                                                bubble.get(), startDir, endDir);
    }
};

TEST(PopupConnector, DocumentedExampleFramePointsAndFlanks) {
    Scene scene;
    scene.root->addSubview(scene.connector);
    EXPECT_TRUE(scene.connector->needsLayout());
    scene.root->layoutIfNeeded();
    KeyboardConnector &c = *scene.connector;

    expectRect(c.frame(), cg::makeRect(-26, -26, 92, 48));
    expectPoint(c.offset, {16, 16});
    ASSERT_TRUE(c.convertedStartPoints && c.convertedEndPoints);
    expectPoint(c.convertedStartPoints->first, {40, 6});
    expectPoint(c.convertedEndPoints->second, {50, -10});
    EXPECT_EQ(scene.key->asked.back(), Direction::Up);
    EXPECT_EQ(scene.bubble->asked.back(), Direction::Down);

    // In the connector's coordinates A = (66, 32), B = (26, 32), C = (16, 16), D = (76, 16); mid line y = 24;
    // every path then moves up by the under offset 1.
    ASSERT_TRUE(c.fillPath);
    const auto &fill = c.fillPath->elements();
    ASSERT_EQ(fill.size(), 7u);
    const PathElementType types[] = {PathElementType::MoveTo, PathElementType::CurveTo,
                                     PathElementType::LineTo, PathElementType::CurveTo,
                                     PathElementType::LineTo, PathElementType::LineTo,
                                     PathElementType::Close};
    const Point ends[] = {{66, 31}, {76, 15}, {16, 15}, {26, 31}, {66, 31}, {66, 31}, {66, 31}};
    for (std::size_t i = 0; i < fill.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fill[i].type, types[i]);
        expectPoint(fill[i].point, ends[i]);
    }
    expectPoint(fill[1].control1, {66, 23});
    expectPoint(fill[1].control2, {76, 23});
    expectPoint(fill[3].control1, {16, 23});
    expectPoint(fill[3].control2, {26, 23});

    ASSERT_EQ(c.edgePaths.size(), 2u);
    const auto &first = c.edgePaths[0]->elements();
    const auto &second = c.edgePaths[1]->elements();
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    expectPoint(first[0].point, {66, 31});
    expectPoint(first[1].point, {76, 15});
    expectPoint(second[0].point, {16, 15});
    expectPoint(second[1].point, {26, 31});
    expectPoint(second[1].control1, {16, 23});
    EXPECT_FALSE(c.underPath);
}

TEST(PopupConnector, SameSideJoinSwapsTheStartPointsSoTheFlanksDoNotCross) {
    // Both partners joined on their bottom side (the pop-up moved down onto the key).
    Scene scene(Direction::Down, Direction::Down, 0);
    scene.root->addSubview(scene.connector);
    scene.root->layoutIfNeeded();
    const auto &first = scene.connector->edgePaths[0]->elements();
    const auto &second = scene.connector->edgePaths[1]->elements();
    // A and B swapped: the first flank runs from B = (0, 6) to D, the second from C to A = (40, 6).
    expectPoint(first[0].point, {26, 32});
    expectPoint(first[1].point, {76, 16});
    expectPoint(second[0].point, {16, 16});
    expectPoint(second[1].point, {66, 32});
    EXPECT_EQ(scene.key->asked.back(), Direction::Down);
}

TEST(PopupConnector, HorizontalAndMixedJoinsUseAVerticalMidLine) {
    const std::pair<Direction, Direction> joins[] = {{Direction::Left, Direction::Right},
                                                     {Direction::Up, Direction::Right},
                                                     {Direction::Left, Direction::Down}};
    for (const auto &[startDir, endDir] : joins) {
        SCOPED_TRACE(std::string(startDir.description()) + "-" + std::string(endDir.description()));
        Scene scene(startDir, endDir, 0);
        scene.root->addSubview(scene.connector);
        scene.root->layoutIfNeeded();
        const auto &fill = scene.connector->fillPath->elements();
        // A = (66, 32), D = (76, 16): the mid line is x = 71, and the control points keep their y.
        expectPoint(fill[1].control1, {71, 32});
        expectPoint(fill[1].control2, {71, 16});
    }
}

TEST(PopupConnector, KeepsItsPathsWhileTheFrameSizeStaysAndRebuildsWhenItChanges) {
    Scene scene;
    scene.root->addSubview(scene.connector);
    scene.root->layoutIfNeeded();
    const auto fill = scene.connector->fillPath;

    // A new start side with the same frame size: the curves stay as they were.
    scene.connector->startDir = Direction::Down;
    scene.connector->setNeedsLayout();
    scene.root->layoutIfNeeded();
    EXPECT_EQ(scene.connector->fillPath, fill);

    // A partner that moves so that the frame grows: rebuilt, and the new side now counts.
    scene.bubble->points = {{-10, -20}, {50, -20}};
    scene.connector->setNeedsLayout();
    scene.root->layoutIfNeeded();
    EXPECT_NE(scene.connector->fillPath, fill);
    expectRect(scene.connector->frame(), cg::makeRect(-26, -36, 92, 58));
    EXPECT_EQ(scene.connector->edgePaths.size(), 2u);
}

TEST(PopupConnector, NeverComputesAFrameFromPointsItNeverConverted) {
    // No superview: nothing is converted, the frame stays.
    {
        Scene scene;
        scene.connector->setFrame(cg::makeRect(1, 2, 3, 4));
        scene.connector->resizeFrame();
        EXPECT_EQ(scene.connector->frame(), cg::makeRect(1, 2, 3, 4));
        EXPECT_FALSE(scene.connector->convertedStartPoints);
    }
    // A partner gone at every attempt: the same.
    {
        Scene scene;
        scene.root->addSubview(scene.connector);
        scene.connector->setFrame(cg::makeRect(1, 2, 3, 4));
        scene.bubble->removeFromSuperview();
        scene.bubble.reset();
        scene.root->layoutIfNeeded();
        EXPECT_EQ(scene.connector->frame(), cg::makeRect(1, 2, 3, 4));
        EXPECT_FALSE(scene.connector->fillPath);
    }
    // A partner gone after one success: the frame follows the last converted points; the paths stay.
    {
        Scene scene;
        scene.root->addSubview(scene.connector);
        scene.root->layoutIfNeeded();
        const auto fill = scene.connector->fillPath;
        scene.key->removeFromSuperview();
        scene.key.reset();
        EXPECT_FALSE(scene.connector->start);
        scene.connector->setNeedsLayout();
        scene.connector->dirty = true;
        scene.root->layoutIfNeeded();
        expectRect(scene.connector->frame(), cg::makeRect(-26, -26, 92, 48));
        EXPECT_EQ(scene.connector->fillPath, fill);
    }
}

}  // namespace
