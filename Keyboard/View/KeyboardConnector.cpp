/*
 * Builds the curved neck between two outlines in two stages that both ask the partners for their
 * attachment points. The layout pass converts the points into the superview's space and derives
 * the frame from them. The drawing step, called when the outline is rebuilt, converts them into
 * this view's own space and lays the curves. The frame has to come first, because the second
 * conversion depends on where this view lies. Each stage returns early when a partner is gone.
 */
#include "Keyboard/View/KeyboardConnector.h"

#include <algorithm>

namespace nuvaro {

KeyboardConnector::KeyboardConnector(cg::Float cornerRadius, cg::Float underOffset, ui::View *start,
                                     ui::View *end, Connectable *startConnectable,
                                     Connectable *endConnectable, Direction startDirection,
                                     Direction endDirection)
    : KeyboardKeyBackground(cornerRadius, underOffset),
      start(start),
      end(end),
      startDir(startDirection),
      endDir(endDirection),
      startConnectable(startConnectable),
      endConnectable(endConnectable) {}

void KeyboardConnector::didMoveToSuperview() {
    KeyboardKeyBackground::didMoveToSuperview();
    // The points can be converted only with a superview, so arriving in one asks for a new layout
    // pass.
    setNeedsLayout();
}

void KeyboardConnector::layoutSubviews() {
    // Comes before the base pass, which goes by the new frame's size to decide whether the curves
    // are rebuilt.
    resizeFrame();
    KeyboardKeyBackground::layoutSubviews();
}

void KeyboardConnector::generateConvertedPoints() {
    Connectable *first = startConnectable.get();
    Connectable *second = endConnectable.get();
    ui::View *firstView = start.get();
    ui::View *secondView = end.get();
    ui::View *parent = superview();
    if (!first || !second || !firstView || !secondView || !parent) {
        return;
    }
    const PointPair a = first->attachmentPoints(startDir);
    const PointPair b = second->attachmentPoints(endDir);
    convertedStartPoints = {parent->convertPointFrom(a.first, firstView),
                            parent->convertPointFrom(a.second, firstView)};
    convertedEndPoints = {parent->convertPointFrom(b.first, secondView),
                          parent->convertPointFrom(b.second, secondView)};
}

void KeyboardConnector::resizeFrame() {
    generateConvertedPoints();
    offset = {kMargin, kMargin};
    if (!convertedStartPoints || !convertedEndPoints) {
        return;
    }
    const cg::Point points[] = {convertedStartPoints->first, convertedStartPoints->second,
                                convertedEndPoints->first, convertedEndPoints->second};
    cg::Float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const cg::Point &p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // With the points (10, 0), (36, 0), (5, -20) and (41, -20) the box runs from 5 to 41 and from
    // -20 to 0, so the frame becomes (-11, -36, 68, 52).
    setFrame(cg::makeRect(minX - kMargin, minY - kMargin, (maxX - minX) + 2 * kMargin,
                          (maxY - minY) + 2 * kMargin));
}

void KeyboardConnector::generatePointsForDrawing(const cg::Rect &) {
    Connectable *first = startConnectable.get();
    Connectable *second = endConnectable.get();
    ui::View *firstView = start.get();
    ui::View *secondView = end.get();
    if (!first || !second || !firstView || !secondView) {
        return;
    }
    const PointPair startPoints = first->attachmentPoints(startDir);
    const PointPair endPoints = second->attachmentPoints(endDir);
    cg::Point a = convertPointFrom(startPoints.first, firstView);
    cg::Point b = convertPointFrom(startPoints.second, firstView);
    const cg::Point c = convertPointFrom(endPoints.first, secondView);
    const cg::Point d = convertPointFrom(endPoints.second, secondView);
    // Each outline lists its points clockwise around itself: on facing sides A and D share a flank, on the
    // same side A and C do, so the swap brings the second case back to the first.
    if (startDir == endDir) {
        std::swap(a, b);
    }
    const auto vertical = [](Direction dir) { return dir == Direction::Up || dir == Direction::Down; };
    const bool isVertical = vertical(startDir) && vertical(endDir);
    // Both control points sit halfway between the partners, so each flank leaves and arrives along
    // the joining axis: a.y = 40 and d.y = 20 give mid = 30 and the controls (a.x, 30) and (d.x,
    // 30). A vertical direction paired with a horizontal one is handled as horizontal.
    const cg::Float mid = isVertical ? a.y + (d.y - a.y) / 2 : a.x + (d.x - a.x) / 2;
    const auto control = [&](cg::Point p) { return isVertical ? cg::Point{p.x, mid} : cg::Point{mid, p.y}; };

    auto fill = std::make_shared<ui::BezierPath>();
    fill->moveTo(a);
    fill->addCurveTo(d, control(a), control(d));
    fill->addLineTo(c);
    fill->addCurveTo(b, control(c), control(b));
    fill->addLineTo(a);
    fill->addLineTo(a);
    fill->closePath();

    // The edges are separate open curves, so the border follows the two flanks and not the ends
    // where the neck meets its partners.
    auto firstEdge = std::make_shared<ui::BezierPath>();
    firstEdge->moveTo(a);
    firstEdge->addCurveTo(d, control(a), control(d));
    auto secondEdge = std::make_shared<ui::BezierPath>();
    secondEdge->moveTo(c);
    secondEdge->addCurveTo(b, control(c), control(b));

    // The partners report their points before their own move up by the under offset; so does this.
    const auto shiftUp = cg::AffineTransform::translation(0, -underOffset);
    firstEdge->applyTransform(shiftUp);
    secondEdge->applyTransform(shiftUp);
    fill->applyTransform(shiftUp);
    // Fresh path objects replace the old ones; the key view later moves the published paths in
    // place when it merges them.
    fillPath = std::move(fill);
    edgePaths = {std::move(firstEdge), std::move(secondEdge)};
}

}  // namespace nuvaro
