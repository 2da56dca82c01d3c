#pragma once

// The rounded outline of a key or a key pop-up. It draws nothing: from its bounds it builds a fill path, a
// list of edge paths (the border strokes, one per drawn side with the corner that follows it, or per lone
// corner) and an under path (the band of height `underOffset` under the key face), which the key view copies
// into its shape views.
//
// Geometry (W the width, u the under offset, r the corner radius, H the height less u; y grows downwards):
// sides and corners are numbered by `Direction` (Left 0, Up 1, Right 2, Down 3); side i runs clockwise and is
// followed by corner (i + 1) mod 4. The fill and the edge paths are the box (0, u)-(W, H + u) moved up by u,
// so the fill spans (0, 0)-(W, H); the under band lies between the fill's bottom and the full height H + u
// and is not moved.
//
// Attaching. An outline attached on side d leaves that side and its two corners open; the fill closes
// straight across, and `attachmentPoints(d)` gives the two ends of that closing line (before the move by
// -u, so every outline and connector joined together must share one under offset). With
// `hideDirectionIsOpposite` the meaning flips: only side d and its two corners are kept.
//
// Rebuilds. A layout pass rebuilds the paths when `dirty` is set (by every assignment of `attached` or
// `hideDirectionIsOpposite`, which also asks for layout) or the bounds differ from those of the last rebuild;
// a pass with zero width or height and nothing dirty keeps the previous paths. Each rebuild stores new path
// objects; between rebuilds the same objects stay in place, together with any change a user makes to them
// (the key view moves them into its own coordinates). Before the first rebuild the paths are null, the edge
// list is empty and every attachment point is (0, 0).
//
// Main thread only.

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Keyboard/View/Connectable.h"
#include "Platform/UI/Path.h"
#include "Platform/UI/View.h"

namespace nuvaro {

class KeyboardKeyBackground : public ui::View, public Connectable {
  public:
    using PathRef = std::shared_ptr<ui::BezierPath>;

    // A zero frame, user interaction off.
    KeyboardKeyBackground(cg::Float cornerRadius, cg::Float underOffset);

    PathRef fillPath;
    PathRef underPath;
    std::vector<PathRef> edgePaths;
    // A change of either takes effect at the next rebuild; it does not mark the outline dirty.
    cg::Float cornerRadius;
    cg::Float underOffset;

    // The tables of the last rebuild, indexed by side or corner number.
    std::array<cg::Point, 4> startingPoints{};
    std::array<std::pair<cg::Point, cg::Point>, 4> segmentPoints{};
    std::array<cg::Point, 4> arcCenters{};
    std::array<cg::Float, 4> arcStartingAngles{};

    // Forces the next layout pass to rebuild the paths.
    bool dirty = false;

    const std::optional<Direction> &attached() const { return attached_; }
    void setAttached(std::optional<Direction> direction);
    bool hideDirectionIsOpposite() const { return hideDirectionIsOpposite_; }
    void setHideDirectionIsOpposite(bool value);

    // The bounds of the last rebuild.
    std::optional<cg::Rect> oldBounds;

    static constexpr cg::Float floatPi = 3.141592653589793;
    static constexpr cg::Float floatPiDiv2 = 1.5707963267948966;
    static constexpr cg::Float floatPiDivNeg2 = -1.5707963267948966;

    // Rebuilds the tables and the three paths for the size of `bounds`.
    virtual void generatePointsForDrawing(const cg::Rect &bounds);

    std::pair<cg::Point, cg::Point> attachmentPoints(Direction direction) const override;
    std::optional<Direction> attachmentDirection() const override { return attached_; }
    void attach(std::optional<Direction> direction) override { setAttached(direction); }

    void layoutSubviews() override;

  private:
    void buildTables(const cg::Rect &bounds);
    void buildFillAndEdges();
    void buildUnderPath();

    std::optional<Direction> attached_;
    bool hideDirectionIsOpposite_ = false;
};

}  // namespace nuvaro
