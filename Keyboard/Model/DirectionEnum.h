// The four sides of a rectangle: where a key's pop-up stands, which side of a key background a connector
// is attached to, and where a connector starts and ends.
//
// The raw values run clockwise (Left 0, Up 1, Right 2, Down 3) and are used as indexes of four-entry
// tables by the key views, which also step to the next side clockwise as (i + 1) % 4: keep the numbering.
// A value of this type is always one of the four sides; an integer from outside becomes a direction only
// through `fromRawValue`, which refuses anything but 0 to 3.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace nuvaro {

class Direction {
  public:
    enum Value : std::intptr_t { Left = 0, Up = 1, Right = 2, Down = 3 };

    // Number of sides, the size of a table indexed by `rawValue()`.
    static constexpr std::size_t count = 4;

    constexpr Direction(Value value) : value_(value) {}

    // The direction with that raw value; none for any integer outside 0 to 3.
    static constexpr std::optional<Direction> fromRawValue(std::intptr_t rawValue) {
        if (rawValue < Left || rawValue > Down) return std::nullopt;
        return Direction(static_cast<Value>(rawValue));
    }

    constexpr std::intptr_t rawValue() const { return value_; }
    // For switches and comparisons: two directions are equal when their raw values are.
    constexpr operator Value() const { return value_; }

    constexpr Direction clockwise() const { return turned(1); }
    constexpr Direction counterclockwise() const { return turned(3); }
    constexpr Direction opposite() const { return turned(2); }
    constexpr bool horizontal() const { return value_ % 2 == 0; }

    // The case's name: "Left", "Up", "Right" or "Down" (empty for a value forced out of range by a cast).
    constexpr std::string_view description() const {
        constexpr std::string_view names[count] = {"Left", "Up", "Right", "Down"};
        return value_ >= Left && value_ <= Down ? names[value_] : std::string_view();
    }

  private:
    constexpr Direction turned(std::intptr_t quarterTurnsClockwise) const {
        return Direction(static_cast<Value>((value_ + quarterTurnsClockwise) % 4));
    }

    Value value_;
};

}  // namespace nuvaro
