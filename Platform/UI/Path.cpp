/*
 * Builds a path as a flat list of elements while tracking where the pen stands and where the
 * current subpath began. The shape builders draw through the same primitives as callers do, so the
 * pen state stays in step with the list. Arcs are stored by centre, radius and sweep until a
 * transform other than a translation rewrites them as cubics. The bounding box is computed from
 * the stored elements on request, and filling or stroking hands the whole path to the current
 * graphics context.
 */
#include "Platform/UI/Path.h"

#include <algorithm>
#include <cmath>

#include "Platform/UI/Context.h"

namespace ui {
namespace {

constexpr cg::Float kTwoPi = 2 * cg::kPi;
// Control-point distance of a quarter circle drawn as one cubic curve.
constexpr cg::Float kKappa = 0.5522847498307936;

// Since y grows downwards, π/2 is the lowest point on screen: centre (10, 10) with radius 5 gives
// about (10, 15).
cg::Point onCircle(cg::Point center, cg::Float radius, cg::Float angle) {
    return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
}

}  // namespace

cg::Float arcSweep(cg::Float startAngle, cg::Float endAngle, bool clockwise) {
    cg::Float delta = endAngle - startAngle;
    // A NaN or infinite difference gives an empty sweep; without this test an infinite one would
    // pass as a full turn below.
    if (!std::isfinite(delta)) {
        return 0;
    }
    if (clockwise) {
        // Tested before fmod, which would reduce an exact full turn to 0. A difference of -2π is
        // no full turn in this direction and does end up as 0.
        if (delta >= kTwoPi) {
            return kTwoPi;
        }
        delta = std::fmod(delta, kTwoPi);
        // From 3π/2 to π/2 the difference is -π, so the clockwise sweep becomes π.
        if (delta < 0) {
            delta += kTwoPi;
        }
        return delta;
    }
    if (delta <= -kTwoPi) {
        return -kTwoPi;
    }
    delta = std::fmod(delta, kTwoPi);
    // From 0 to π/2 the difference is π/2, so going back the long way gives -3π/2.
    if (delta > 0) {
        delta -= kTwoPi;
    }
    return delta;
}

BezierPath BezierPath::rect(const cg::Rect &r) {
    BezierPath path;
    // Standardized first, so that a negative width or height changes neither the starting corner
    // nor the direction.
    const cg::Rect s = cg::standardized(r);
    path.moveTo(s.origin);
    path.addLineTo({cg::maxX(s), cg::minY(s)});
    path.addLineTo({cg::maxX(s), cg::maxY(s)});
    path.addLineTo({cg::minX(s), cg::maxY(s)});
    path.closePath();
    return path;
}

BezierPath BezierPath::ovalIn(const cg::Rect &r) {
    BezierPath path;
    const cg::Rect s = cg::standardized(r);
    const cg::Float rx = s.size.width / 2, ry = s.size.height / 2;
    const cg::Float cx = cg::midX(s), cy = cg::midY(s);
    const cg::Float kx = rx * kKappa, ky = ry * kKappa;
    path.moveTo({cx + rx, cy});
    path.addCurveTo({cx, cy + ry}, {cx + rx, cy + ky}, {cx + kx, cy + ry});
    path.addCurveTo({cx - rx, cy}, {cx - kx, cy + ry}, {cx - rx, cy + ky});
    path.addCurveTo({cx, cy - ry}, {cx - rx, cy - ky}, {cx - kx, cy - ry});
    path.addCurveTo({cx + rx, cy}, {cx + kx, cy - ry}, {cx + rx, cy - ky});
    path.closePath();
    return path;
}

BezierPath BezierPath::arc(cg::Point center, cg::Float radius, cg::Float startAngle, cg::Float endAngle,
                           bool clockwise) {
    BezierPath path;
    path.addArc(center, radius, startAngle, endAngle, clockwise);
    return path;
}

void BezierPath::moveTo(cg::Point point) {
    cg::PathElement e;
    e.type = cg::PathElementType::MoveTo;
    e.point = point;
    elements_.push_back(e);
    current_ = point;
    subpathStart_ = point;
}

void BezierPath::addLineTo(cg::Point point) {
    if (!current_) {
        moveTo(point);
        return;
    }
    cg::PathElement e;
    e.type = cg::PathElementType::LineTo;
    e.point = point;
    elements_.push_back(e);
    current_ = point;
}

void BezierPath::addCurveTo(cg::Point end, cg::Point control1, cg::Point control2) {
    // With no pen position the control points are dropped and just the end point is kept.
    if (!current_) {
        moveTo(end);
        return;
    }
    cg::PathElement e;
    e.type = cg::PathElementType::CurveTo;
    e.point = end;
    e.control1 = control1;
    e.control2 = control2;
    elements_.push_back(e);
    current_ = end;
}

void BezierPath::addArc(cg::Point center, cg::Float radius, cg::Float startAngle, cg::Float endAngle,
                        bool clockwise) {
    const cg::Point first = onCircle(center, radius, startAngle);
    // The line is added even when the pen already stands on the arc's first point, so it may have
    // zero length.
    if (current_) {
        addLineTo(first);
    } else {
        moveTo(first);
    }
    cg::PathElement e;
    e.type = cg::PathElementType::Arc;
    e.center = center;
    e.radius = radius;
    e.startAngle = startAngle;
    e.sweep = arcSweep(startAngle, endAngle, clockwise);
    // Taken from the sweep, not from endAngle: clockwise from 0 to 5π is cut to one full turn and
    // ends at angle 0, not π.
    e.point = onCircle(center, radius, startAngle + e.sweep);
    elements_.push_back(e);
    current_ = e.point;
}

void BezierPath::closePath() {
    if (!current_) {
        return;
    }
    cg::PathElement e;
    e.type = cg::PathElementType::Close;
    e.point = subpathStart_.value_or(*current_);
    elements_.push_back(e);
    // The pen returns to the subpath's start, so a line added next begins there without a new
    // move.
    current_ = subpathStart_;
}

void BezierPath::append(const BezierPath &other) {
    // Copied first because a path may be appended to itself, and inserting a vector's own range
    // into it is undefined.
    const std::vector<cg::PathElement> copy = other.elements_;
    elements_.insert(elements_.end(), copy.begin(), copy.end());
    // An empty path has no pen position to pass on, so this path keeps its own.
    if (other.current_) {
        current_ = other.current_;
        subpathStart_ = other.subpathStart_;
    }
}

void BezierPath::flattenArcs() {
    std::vector<cg::PathElement> out;
    out.reserve(elements_.size());
    for (const cg::PathElement &e : elements_) {
        if (e.type != cg::PathElementType::Arc) {
            out.push_back(e);
            continue;
        }
        // One cubic per quarter turn or part of one. The small subtraction keeps rounding from
        // splitting an exact quarter in two, and max gives a zero sweep one piece.
        const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(e.sweep) / (cg::kPi / 2) - 1e-9)));
        const cg::Float step = e.sweep / pieces;
        // For a quarter turn this is 4/3 · tan(π/8), about 0.5523, the same as kKappa. A negative
        // step makes k negative, which turns the control points to the other side for
        // counter-clockwise arcs.
        const cg::Float k = 4.0 / 3.0 * std::tan(step / 4);
        cg::Float a = e.startAngle;
        for (int i = 0; i < pieces; ++i) {
            const cg::Float b = a + step;
            const cg::Point p0 = onCircle(e.center, e.radius, a);
            const cg::Point p1 = onCircle(e.center, e.radius, b);
            cg::PathElement c;
            c.type = cg::PathElementType::CurveTo;
            c.point = p1;
            // Each control point lies on the tangent at its end of the piece, k radii away, so
            // neighbouring pieces join smoothly.
            c.control1 = {p0.x - k * e.radius * std::sin(a), p0.y + k * e.radius * std::cos(a)};
            c.control2 = {p1.x + k * e.radius * std::sin(b), p1.y - k * e.radius * std::cos(b)};
            out.push_back(c);
            a = b;
        }
    }
    elements_ = std::move(out);
}

void BezierPath::applyTransform(const cg::AffineTransform &t) {
    // An arc element has one radius and plain angles, which cannot express scaling, skewing or
    // rotation by moving its points alone; cubics can.
    if (!t.isTranslation()) {
        flattenArcs();
    }
    for (cg::PathElement &e : elements_) {
        e.point = t.apply(e.point);
        e.control1 = t.apply(e.control1);
        e.control2 = t.apply(e.control2);
        e.center = t.apply(e.center);
    }
    // The pen and the subpath start move too, or later lines and closes would use the old
    // coordinates.
    if (current_) {
        current_ = t.apply(*current_);
    }
    if (subpathStart_) {
        subpathStart_ = t.apply(*subpathStart_);
    }
}

// Line settings and the fill rule are kept.
void BezierPath::removeAllPoints() {
    elements_.clear();
    current_.reset();
    subpathStart_.reset();
}

cg::Rect BezierPath::bounds() const {
    bool any = false;
    cg::Float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    auto add = [&](cg::Point p) {
        if (!any) {
            x0 = x1 = p.x;
            y0 = y1 = p.y;
            any = true;
            return;
        }
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    };
    for (const cg::PathElement &e : elements_) {
        switch (e.type) {
            case cg::PathElementType::MoveTo:
            case cg::PathElementType::LineTo:
                add(e.point);
                break;
            case cg::PathElementType::CurveTo:
                // A cubic stays within the hull of its four points, so the box holds the curve but
                // may be larger than it.
                add(e.control1);
                add(e.control2);
                add(e.point);
                break;
            case cg::PathElementType::Arc: {
                // The end points and every axis extreme the sweep passes.
                add(e.point);
                const cg::Float lo = std::min(e.startAngle, e.startAngle + e.sweep);
                const cg::Float hi = std::max(e.startAngle, e.startAngle + e.sweep);
                // Starts at the first multiple of π/2 not below lo: an arc from π/4 to 3π/4 adds
                // the point at π/2, which lies beyond both ends.
                for (cg::Float q = std::ceil(lo / (cg::kPi / 2)) * (cg::kPi / 2); q <= hi; q += cg::kPi / 2) {
                    add(onCircle(e.center, e.radius, q));
                }
                add(onCircle(e.center, e.radius, e.startAngle));
                break;
            }
            case cg::PathElementType::Close:
                break;
        }
    }
    // A path of one point gives a box of zero size at that point, not at the origin.
    return any ? cg::Rect{{x0, y0}, {x1 - x0, y1 - y0}} : cg::Rect{};
}

void BezierPath::fill() const {
    if (cg::Context *context = graphicsGetCurrentContext()) {
        context->fillPath(*this);
    }
}

void BezierPath::stroke() const {
    if (cg::Context *context = graphicsGetCurrentContext()) {
        context->strokePath(*this);
    }
}

}  // namespace ui
