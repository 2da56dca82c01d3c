/*
 * Checks the four directions in three ways: against a table of expected values, by rules that link
 * the turns to each other, and with raw values that stand for no direction. The tests share only
 * the printer for failure messages.
 */
#include "Keyboard/Model/DirectionEnum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

namespace nuvaro {

// Has to stand in Direction's namespace and outside the unnamed one, because GoogleTest finds it
// by argument-dependent lookup.
void PrintTo(Direction direction, std::ostream *out) {
    *out << direction.description();
}

namespace {

TEST(DirectionTest, RawValuesNamesAndTurns) {
    struct Case {
        Direction direction;
        std::intptr_t rawValue;
        std::string_view description;
        bool horizontal;
        Direction clockwise;
        Direction counterclockwise;
        Direction opposite;
    };
    const Case cases[] = {
            {Direction::Left, 0, "Left", true, Direction::Up, Direction::Down, Direction::Right},
            {Direction::Up, 1, "Up", false, Direction::Right, Direction::Left, Direction::Down},
            {Direction::Right, 2, "Right", true, Direction::Down, Direction::Up, Direction::Left},
            {Direction::Down, 3, "Down", false, Direction::Left, Direction::Right, Direction::Up},
    };
    // Ties the table to the type: a direction added without a row here stops the test.
    ASSERT_EQ(std::size(cases), Direction::count);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(c.direction.rawValue(), c.rawValue);
        EXPECT_EQ(Direction::fromRawValue(c.rawValue), std::optional<Direction>(c.direction));
        EXPECT_EQ(c.direction.description(), c.description);
        EXPECT_EQ(c.direction.horizontal(), c.horizontal);
        EXPECT_EQ(c.direction.clockwise(), c.clockwise);
        EXPECT_EQ(c.direction.counterclockwise(), c.counterclockwise);
        EXPECT_EQ(c.direction.opposite(), c.opposite);
        // The key views step to the clockwise neighbour by index.
        EXPECT_EQ(c.direction.clockwise().rawValue(), (c.rawValue + 1) % 4);
        // Compares each of the 16 pairs, so equality must hold for the same direction and fail for
        // different ones.
        for (const Case &other : cases) {
            EXPECT_EQ(c.direction == other.direction, c.rawValue == other.rawValue);
        }
    }
}

TEST(DirectionTest, TurnsComposeAsOnASquare) {
    for (std::intptr_t raw = 0; raw < 4; ++raw) {
        // The dereference needs a value, which raw values 0 to 3 give.
        const Direction d = *Direction::fromRawValue(raw);
        SCOPED_TRACE(d.description());
        EXPECT_EQ(d.clockwise().clockwise().clockwise().clockwise(), d);
        EXPECT_EQ(d.clockwise().counterclockwise(), d);
        EXPECT_EQ(d.counterclockwise().clockwise(), d);
        EXPECT_EQ(d.opposite().opposite(), d);
        // For example, Left turns to Up and then to Right, its opposite; the single turn to Up
        // leaves the horizontal axis.
        EXPECT_EQ(d.opposite(), d.clockwise().clockwise());
        EXPECT_EQ(d.opposite().horizontal(), d.horizontal());
        EXPECT_NE(d.clockwise().horizontal(), d.horizontal());
    }
}

TEST(DirectionTest, FromRawValueRefusesEverythingElse) {
    // Takes the neighbours of the range 0 to 3 and the extremes. The low bits of INTPTR_MIN are
    // zero, so a conversion that cut it short would mistake it for 0, Left.
    for (const std::intptr_t raw :
         {std::intptr_t{-1}, std::intptr_t{4}, std::intptr_t{5}, INTPTR_MAX, INTPTR_MIN}) {
        EXPECT_EQ(Direction::fromRawValue(raw), std::nullopt) << raw;
    }
}

}  // namespace
}  // namespace nuvaro
