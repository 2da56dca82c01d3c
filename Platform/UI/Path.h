#pragma once

// Paths (the platform's bezier path object) as a list of elements.
//
// Angles are in radians from the positive x axis towards the positive y axis; since y grows downwards on
// screen, an increasing angle turns clockwise on screen. An arc drawn "clockwise" runs with increasing
// angle: its sweep is (end - start) brought into [0, 2π), or a full turn when end - start is 2π or more. An
// arc drawn counter-clockwise mirrors this: (end - start) brought into (-2π, 0], or a full turn back when
// end - start is -2π or less. An arc added to a path with a current point begins with a line from that
// point to the arc's first point; without a current point it begins with a move there.
//
// Arcs stay arc elements (centre, radius, start angle, sweep) so that tests can read them; a transform
// that is not a pure translation turns them into cubic curves first. Ovals are a move and four cubic
// curves, clockwise on screen from the rightmost point, then a close; rectangles a move, three lines and a
// close, clockwise from the origin corner.
//
// Calls the platform refuses (a line or curve with no current point) are not errors here: they begin a
// new subpath at their end point.

#include <optional>
#include <vector>

#include "Platform/UI/Geometry.h"

namespace cg {

enum class PathElementType { MoveTo, LineTo, CurveTo, Arc, Close };
enum class LineCap { Butt = 0, Round = 1, Square = 2 };
enum class LineJoin { Miter = 0, Round = 1, Bevel = 2 };

struct PathElement {
    PathElementType type = PathElementType::MoveTo;
    // MoveTo, LineTo, CurveTo, Arc: where the element ends.
    Point point;
    // CurveTo: the two control points.
    Point control1;
    Point control2;
    // Arc.
    Point center;
    Float radius = 0;
    Float startAngle = 0;
    Float sweep = 0;
    friend bool operator==(const PathElement &, const PathElement &) = default;
};

}  // namespace cg

namespace ui {

class BezierPath {
  public:
    BezierPath() = default;
    static BezierPath rect(const cg::Rect &rect);
    static BezierPath ovalIn(const cg::Rect &rect);
    static BezierPath arc(cg::Point center, cg::Float radius, cg::Float startAngle, cg::Float endAngle,
                          bool clockwise);

    void moveTo(cg::Point point);
    void addLineTo(cg::Point point);
    void addCurveTo(cg::Point end, cg::Point control1, cg::Point control2);
    void addArc(cg::Point center, cg::Float radius, cg::Float startAngle, cg::Float endAngle, bool clockwise);
    void closePath();
    void append(const BezierPath &other);
    void applyTransform(const cg::AffineTransform &transform);
    void removeAllPoints();

    const std::vector<cg::PathElement> &elements() const { return elements_; }
    bool isEmpty() const { return elements_.empty(); }
    std::optional<cg::Point> currentPoint() const { return current_; }
    // The box of every point of the path, control points included; zero for an empty path.
    cg::Rect bounds() const;

    cg::Float lineWidth = 1;
    cg::LineCap lineCapStyle = cg::LineCap::Butt;
    cg::LineJoin lineJoinStyle = cg::LineJoin::Miter;
    cg::Float miterLimit = 10;
    bool usesEvenOddFillRule = false;

    // Fill and stroke into the current drawing context with its fill or stroke colour (and this path's line
    // settings); nothing happens outside a drawing pass.
    void fill() const;
    void stroke() const;

    friend bool operator==(const BezierPath &, const BezierPath &) = default;

  private:
    void flattenArcs();
    std::vector<cg::PathElement> elements_;
    std::optional<cg::Point> current_;
    std::optional<cg::Point> subpathStart_;
};

// The sweep of an arc by the rule above.
cg::Float arcSweep(cg::Float startAngle, cg::Float endAngle, bool clockwise);

}  // namespace ui
