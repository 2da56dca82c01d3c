/*
 * Computes the edges of rectangles and, from them, containment, overlap, union and intersection.
 * The edge functions go through standardized(), so a rectangle given with a negative width or
 * height gets the same answers there as the one covering the same area with positive sizes.
 * Arguments stay unchanged, and no state is kept between calls.
 */
#include "Platform/UI/Geometry.h"

#include <algorithm>

namespace cg {

Rect standardized(const Rect &rect) {
    Rect r = rect;
    // A negative width means the origin is the right edge: x 10 with width -4 becomes x 6 with
    // width 4, the same span.
    if (r.size.width < 0) {
        r.origin.x += r.size.width;
        r.size.width = -r.size.width;
    }
    if (r.size.height < 0) {
        r.origin.y += r.size.height;
        r.size.height = -r.size.height;
    }
    return r;
}

Float minX(const Rect &rect) {
    return standardized(rect).origin.x;
}
Float minY(const Rect &rect) {
    return standardized(rect).origin.y;
}
Float maxX(const Rect &rect) {
    const Rect r = standardized(rect);
    return r.origin.x + r.size.width;
}
Float maxY(const Rect &rect) {
    const Rect r = standardized(rect);
    return r.origin.y + r.size.height;
}
// Standardising is not needed here: x 10 with width -4 gives 8, which is also the middle of 6 to
// 10.
Float midX(const Rect &rect) {
    return rect.origin.x + rect.size.width / 2;
}
Float midY(const Rect &rect) {
    return rect.origin.y + rect.size.height / 2;
}

bool isEmpty(const Rect &rect) {
    return rect.size.width == 0 || rect.size.height == 0;
}

bool contains(const Rect &rect, Point point) {
    if (isEmpty(rect)) {
        return false;
    }
    return point.x >= minX(rect) && point.x < maxX(rect) && point.y >= minY(rect) && point.y < maxY(rect);
}

bool containsRect(const Rect &outer, const Rect &inner) {
    return minX(inner) >= minX(outer) && maxX(inner) <= maxX(outer) && minY(inner) >= minY(outer) &&
           maxY(inner) <= maxY(outer);
}

// The comparisons are strict, so rectangles that merely share an edge, such as 0 to 10 and 10 to
// 20, do not overlap.
bool intersects(const Rect &a, const Rect &b) {
    return minX(a) < maxX(b) && minX(b) < maxX(a) && minY(a) < maxY(b) && minY(b) < maxY(a);
}

Rect unionRect(const Rect &a, const Rect &b) {
    const Float x0 = std::min(minX(a), minX(b));
    const Float y0 = std::min(minY(a), minY(b));
    const Float x1 = std::max(maxX(a), maxX(b));
    const Float y1 = std::max(maxY(a), maxY(b));
    return Rect{{x0, y0}, {x1 - x0, y1 - y0}};
}

Rect intersection(const Rect &a, const Rect &b) {
    if (!intersects(a, b)) {
        return Rect{};
    }
    const Float x0 = std::max(minX(a), minX(b));
    const Float y0 = std::max(minY(a), minY(b));
    const Float x1 = std::min(maxX(a), maxX(b));
    const Float y1 = std::min(maxY(a), maxY(b));
    return Rect{{x0, y0}, {x1 - x0, y1 - y0}};
}

// The result is not clamped: x 0 and width 10 with dx 6 give x 6 and width -2, which the edge
// functions read as 4 to 6.
Rect insetBy(const Rect &rect, Float dx, Float dy) {
    Rect r = standardized(rect);
    r.origin.x += dx;
    r.origin.y += dy;
    r.size.width -= 2 * dx;
    r.size.height -= 2 * dy;
    return r;
}

Rect offsetBy(const Rect &rect, Float dx, Float dy) {
    return Rect{{rect.origin.x + dx, rect.origin.y + dy}, rect.size};
}

// With b the sine and c its negative, apply() takes (1, 0) at a quarter turn to about (0, 1).
AffineTransform AffineTransform::rotation(Float angle) {
    const Float cosine = std::cos(angle);
    const Float sine = std::sin(angle);
    return {cosine, sine, -sine, cosine, 0, 0};
}

}  // namespace cg
