#pragma once

// The neck between a key's outline and its pop-up's outline: two cubic flanks from the open side of the
// first partner to the open side of the second, published as `fillPath` and two `edgePaths` like an outline
// (the under path stays null; the corner radius, the attachment and the tables play no part).
//
// At every layout pass the connector asks both partners for their attachment points, converts them into its
// superview's coordinates and takes their bounding box grown by 16 points on every side as its frame; the
// curves are rebuilt in its own coordinates when that frame's size changes (the outline's rule), so a change
// of `startDir` alone shows only at a pass whose frame size differs. The attachment points mean something
// only after both partners have built their paths: the key view lays them out first.
//
// Lifetimes: the partners are not owned. A partner that has gone away stops the conversion and the rebuild,
// which then keep their previous results; the frame is never computed from points that were never
// converted (no superview yet, or a partner gone at every attempt): it stays as it is.
//
// Main thread only.

#include <memory>
#include <optional>
#include <utility>

#include "Keyboard/View/KeyboardKeyBackground.h"

namespace nuvaro {

class KeyboardConnector : public KeyboardKeyBackground {
  public:
    using PointPair = std::pair<cg::Point, cg::Point>;

    // `start` and `startConnectable` name the first partner, `end` and `endConnectable` the second.
    KeyboardConnector(cg::Float cornerRadius, cg::Float underOffset, ui::View *start, ui::View *end,
                      Connectable *startConnectable, Connectable *endConnectable, Direction startDirection,
                      Direction endDirection);

    ui::Weak<ui::View> start;
    ui::Weak<ui::View> end;
    Direction startDir;
    Direction endDir;
    ui::Weak<Connectable> startConnectable;
    ui::Weak<Connectable> endConnectable;
    // The partners' attachment points in the superview's coordinates; none until first computed.
    std::optional<PointPair> convertedStartPoints;
    std::optional<PointPair> convertedEndPoints;
    // The margin between the points' bounding box and the frame.
    cg::Point offset{0, 0};

    virtual void generateConvertedPoints();
    virtual void resizeFrame();
    // `bounds` is not used: the curves follow the partners' current points.
    void generatePointsForDrawing(const cg::Rect &bounds) override;

    void didMoveToSuperview() override;
    void layoutSubviews() override;

    static constexpr cg::Float kMargin = 16;
};

}  // namespace nuvaro
