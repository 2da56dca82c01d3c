#pragma once

// Plain geometry values in points (the platform's floating-point length is a double here). The view layer
// adds the operations it needs on top of these.

namespace cg {

using Float = double;

struct Point {
    Float x = 0;
    Float y = 0;
    friend bool operator==(const Point &, const Point &) = default;
};

struct Size {
    Float width = 0;
    Float height = 0;
    friend bool operator==(const Size &, const Size &) = default;
};

struct Rect {
    Point origin;
    Size size;
    friend bool operator==(const Rect &, const Rect &) = default;

    static Rect make(Float x, Float y, Float width, Float height) { return Rect{{x, y}, {width, height}}; }
    Float width() const { return size.width; }
    Float height() const { return size.height; }
};

}  // namespace cg
