#pragma once

// Operations on the plain geometry values of `Platform/Graphics/Geometry.h`, as the view layer uses them.
//
// Rectangles follow the platform's rules: a rectangle with a negative width or height is read through its
// standardised form (origin at the smallest corner); `contains` is half-open (the minimum edges belong to
// the rectangle, the maximum edges do not); equality stays exact, component by component. There is no
// "null rectangle": a rectangle of zero width and height is a point, and a union keeps it.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

#include "Platform/Graphics/Geometry.h"

namespace cg {

inline constexpr Float kPi = 3.14159265358979323846;

inline Point makePoint(Float x, Float y) {
    return Point{x, y};
}
inline Size makeSize(Float width, Float height) {
    return Size{width, height};
}
inline Rect makeRect(Float x, Float y, Float width, Float height) {
    return Rect{{x, y}, {width, height}};
}
inline constexpr Rect zeroRect() {
    return Rect{};
}

Rect standardized(const Rect &rect);
Float minX(const Rect &rect);
Float minY(const Rect &rect);
Float maxX(const Rect &rect);
Float maxY(const Rect &rect);
Float midX(const Rect &rect);
Float midY(const Rect &rect);
// True when the width or the height is 0.
bool isEmpty(const Rect &rect);
bool contains(const Rect &rect, Point point);
bool containsRect(const Rect &outer, const Rect &inner);
bool intersects(const Rect &a, const Rect &b);
// The smallest rectangle holding both (standardised).
Rect unionRect(const Rect &a, const Rect &b);
// Zero rectangle when they do not overlap.
Rect intersection(const Rect &a, const Rect &b);
// Moves the edges in by dx and dy on each side (negative values grow the rectangle).
Rect insetBy(const Rect &rect, Float dx, Float dy);
Rect offsetBy(const Rect &rect, Float dx, Float dy);

// An affine map (x', y') = (a x + c y + tx, b x + d y + ty), as the platform writes it.
struct AffineTransform {
    Float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    friend bool operator==(const AffineTransform &, const AffineTransform &) = default;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(Float x, Float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scale(Float x, Float y) { return {x, 0, 0, y, 0, 0}; }
    static AffineTransform rotation(Float angle);
    bool isTranslation() const { return a == 1 && b == 0 && c == 0 && d == 1; }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
};

// The bit pattern of a length for hashing: +0 and -0 both give 0, so that equal values hash equally, and
// every value that is not a number gives one pattern, so that a key whose equality counts such values as
// equal (the page layout's pool of key views by frame size) can hash them.
inline std::uint64_t hashBits(Float value) {
    if (value == 0) {
        return 0;
    }
    if (std::isnan(value)) {
        return 0x7ff8000000000000u;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace cg

namespace ui {

// Insets in the platform's order: top, left, bottom, right.
struct EdgeInsets {
    cg::Float top = 0;
    cg::Float left = 0;
    cg::Float bottom = 0;
    cg::Float right = 0;
    friend bool operator==(const EdgeInsets &, const EdgeInsets &) = default;
};

inline cg::Rect insetRect(const cg::Rect &rect, const EdgeInsets &insets) {
    return cg::Rect{
            {rect.origin.x + insets.left, rect.origin.y + insets.top},
            {rect.size.width - insets.left - insets.right, rect.size.height - insets.top - insets.bottom}};
}

}  // namespace ui

// Sizes key the layout's frame cache: hash = bits(width) XOR bits(height). Rectangles hash their four
// components the same way, XOR-ed in the order x, y, width, height.
template <>
struct std::hash<cg::Size> {
    std::size_t operator()(const cg::Size &size) const noexcept {
        return static_cast<std::size_t>(cg::hashBits(size.width) ^ cg::hashBits(size.height));
    }
};

template <>
struct std::hash<cg::Rect> {
    std::size_t operator()(const cg::Rect &rect) const noexcept {
        return static_cast<std::size_t>(cg::hashBits(rect.origin.x) ^ cg::hashBits(rect.origin.y) ^
                                        cg::hashBits(rect.size.width) ^ cg::hashBits(rect.size.height));
    }
};

template <>
struct std::hash<cg::Point> {
    std::size_t operator()(const cg::Point &point) const noexcept {
        return static_cast<std::size_t>(cg::hashBits(point.x) ^ (cg::hashBits(point.y) * 31));
    }
};
