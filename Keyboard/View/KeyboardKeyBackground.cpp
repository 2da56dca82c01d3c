/*
 * Turns a view's bounds into the outline of a key. The setters store a choice, mark the outline
 * dirty and ask for layout, so several changes before one pass cost a single rebuild. The layout
 * pass decides whether a rebuild is due; the rebuild first fills tables of corners, side ends and
 * arc centres, and the path builders then read those tables, so the tables must come first. The
 * tables stay a height of `underOffset` lower than the finished fill and edges, which are moved up
 * at the end.
 */
#include "Keyboard/View/KeyboardKeyBackground.h"

#include "Keyboard/View/LastBounds.h"

namespace nuvaro {

KeyboardKeyBackground::KeyboardKeyBackground(cg::Float cornerRadius, cg::Float underOffset)
    : ui::View(cg::zeroRect()), cornerRadius(cornerRadius), underOffset(underOffset) {
    // Touches pass through to the views behind, which hit testing reaches because this one is
    // skipped.
    isUserInteractionEnabled = false;
}

void KeyboardKeyBackground::setAttached(std::optional<Direction> direction) {
    attached_ = direction;
    dirty = true;
    setNeedsLayout();
}

void KeyboardKeyBackground::setHideDirectionIsOpposite(bool value) {
    hideDirectionIsOpposite_ = value;
    dirty = true;
    setNeedsLayout();
}

void KeyboardKeyBackground::layoutSubviews() {
    const cg::Rect b = bounds();
    // A dirty outline is rebuilt for whatever bounds it has, zero included.
    if (dirty) {
        // Taken here as well, so that the next pass with the same bounds and nothing dirty stops
        // early.
        oldBounds = b;
    } else if (!takeNewBounds(oldBounds, b)) {
        return;
    }
    ui::View::layoutSubviews();
    generatePointsForDrawing(b);
    dirty = false;
}

void KeyboardKeyBackground::generatePointsForDrawing(const cg::Rect &bounds) {
    buildTables(bounds);
    buildFillAndEdges();
    buildUnderPath();
}

void KeyboardKeyBackground::buildTables(const cg::Rect &bounds) {
    const cg::Float w = bounds.size.width;
    const cg::Float u = underOffset;
    const cg::Float h = bounds.size.height - u;
    const cg::Float r = cornerRadius;
    startingPoints = {cg::Point{0, h}, cg::Point{0, 0}, cg::Point{w, 0}, cg::Point{w, h}};
    arcStartingAngles[0] = floatPiDiv2;
    arcStartingAngles[2] = floatPiDivNeg2;
    arcStartingAngles[1] = floatPi;
    arcStartingAngles[3] = 0;
    // Each side starts and ends one radius short of its corners. With bounds 40 by 50, u = 2 and r
    // = 5, h is 48: side 0 runs up from (0, 45) to (0, 7), side 1 from (5, 2) to (35, 2), and
    // corner 0 has its centre at (5, 45).
    for (std::size_t i = 0; i < startingPoints.size(); ++i) {
        const cg::Point c = startingPoints[i];
        const cg::Point n = startingPoints[(i + 1) % 4];
        const cg::Float dx = i == 1 ? r : i == 3 ? -r : 0;
        const cg::Float dy = i == 0 ? -r : i == 2 ? r : 0;
        const cg::Point p0{c.x + dx, c.y + u + dy};
        const cg::Point p1{n.x - dx, n.y + u - dy};
        segmentPoints[i] = {p0, p1};
        arcCenters[i] = {p0.x - dy, p0.y + dx};
    }
}

void KeyboardKeyBackground::buildFillAndEdges() {
    const cg::Float r = cornerRadius;
    const auto shiftUp = cg::AffineTransform::translation(0, -underOffset);
    auto fill = std::make_shared<ui::BezierPath>();
    std::vector<PathRef> edges;
    // The point the outline has reached; empty until the first side or corner is drawn.
    std::optional<cg::Point> last;
    const bool isAttached = attached_.has_value();
    const std::size_t a = isAttached ? static_cast<std::size_t>(attached_->rawValue()) : 0;
    const bool opposite = hideDirectionIsOpposite_;

    for (std::size_t i = 0; i < 4; ++i) {
        const auto [p0, p1] = segmentPoints[i];
        PathRef edge;
        const bool sideSkipped = isAttached && (opposite ? a != i : a == i);
        if (!sideSkipped) {
            edge = std::make_shared<ui::BezierPath>();
            if (!last) {
                last = p0;
                fill->moveTo(p0);
            }
            fill->addLineTo(p0);
            fill->addLineTo(p1);
            edge->moveTo(p0);
            edge->addLineTo(p1);
            last = p1;
        } else if (!opposite) {
            // An open side takes the corner after it along.
            continue;
        }
        const std::size_t k = (i + 1) % 4;
        // Attached Up (a = 1) in the plain mode, i = 0 draws side 0 but not corner 1, i = 1 is
        // passed over with corner 2, and the fill goes straight from the end of side 0 to the
        // start of side 2.
        const bool cornerSkipped = isAttached && (opposite ? (a != i && a != k) : a == k);
        if (!cornerSkipped) {
            if (!edge) {
                edge = std::make_shared<ui::BezierPath>();
            }
            if (!last) {
                // A corner can come before any side: with only Up kept, i = 0 skips side 0 but
                // draws corner 1.
                last = p1;
                fill->moveTo(p1);
            }
            const cg::Float start = arcStartingAngles[k];
            fill->addLineTo(*last);
            fill->addArc(arcCenters[k], r, start, start + floatPiDiv2, true);
            edge->moveTo(*last);
            edge->addArc(arcCenters[k], r, start, start + floatPiDiv2, true);
            last = segmentPoints[k].first;
        }
        if (edge) {
            edge->applyTransform(shiftUp);
            edges.push_back(std::move(edge));
        }
    }
    fill->closePath();
    fill->applyTransform(shiftUp);
    fillPath = std::move(fill);
    edgePaths = std::move(edges);
}

void KeyboardKeyBackground::buildUnderPath() {
    const cg::Float r = cornerRadius;
    const cg::Float u = underOffset;
    const cg::Point bottomRight = arcCenters[3];
    const cg::Point bottomLeft = arcCenters[0];
    auto under = std::make_shared<ui::BezierPath>();
    // Clockwise along the bottom, then back counterclockwise u higher. For 40 by 50, u = 2 and r =
    // 5 it goes from (40, 45) round to (0, 45), up to (0, 43), and back along y = 48 to (40, 43).
    // The attached side plays no part.
    under->moveTo(segmentPoints[2].second);
    under->addArc(bottomRight, r, 0, floatPiDiv2, true);
    under->addLineTo(segmentPoints[3].second);
    under->addArc(bottomLeft, r, floatPiDiv2, floatPi, true);
    under->addLineTo({segmentPoints[0].first.x, segmentPoints[0].first.y - u});
    under->addArc({bottomLeft.x, bottomLeft.y - u}, r, floatPi, floatPiDiv2, false);
    under->addLineTo({bottomRight.x, bottomRight.y - u + r});
    under->addArc({bottomRight.x, bottomRight.y - u}, r, floatPiDiv2, 0, false);
    under->closePath();
    underPath = std::move(under);
}

std::pair<cg::Point, cg::Point> KeyboardKeyBackground::attachmentPoints(Direction direction) const {
    // For Up these are the start of side 2 and the end of side 0: (40, 7) and (0, 7) in a 40 by 50
    // outline with u = 2 and r = 5.
    return {segmentPoints[static_cast<std::size_t>(direction.clockwise().rawValue())].first,
            segmentPoints[static_cast<std::size_t>(direction.counterclockwise().rawValue())].second};
}

}  // namespace nuvaro
