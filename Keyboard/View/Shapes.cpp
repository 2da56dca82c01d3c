/*
 * Draws three key glyphs as vector paths given in fixed design coordinates. Each drawing function
 * opens a `GlyphFrame`, which picks one scale for both axes and shifts the current context so the
 * scaled box is centred in the bounds; the points are then multiplied by that scale while the path
 * is built. The shift lasts until the frame goes out of scope, so all filling and stroking must
 * happen while it is alive.
 */
#include "Keyboard/View/Shapes.h"

#include <algorithm>

#include "Platform/UI/Context.h"
#include "Platform/UI/Path.h"

namespace nuvaro {

namespace {

// Gives half scale as long as half the design length fits, and otherwise the scale that just fills
// the area. For a design of 44, an area of 30 gives 0.5 (22 points drawn), while an area of 11
// gives (11 / 22) / 2 = 0.25, which draws exactly 11 points.
cg::Float axisFactor(cg::Float design, cg::Float area) {
    const cg::Float half = design / 2;
    return half <= area ? 0.5 : (area / half) / 2;
}

// Builds a path from design coordinates, each point multiplied by the factor.
class ScaledPath {
  public:
    explicit ScaledPath(cg::Float s) : s_(s) {}
    ScaledPath &move(cg::Float x, cg::Float y) {
        path_.moveTo(p(x, y));
        return *this;
    }
    ScaledPath &line(cg::Float x, cg::Float y) {
        path_.addLineTo(p(x, y));
        return *this;
    }
    // The end point comes first, then the two control points; the curve starts at the path's
    // current point.
    ScaledPath &curve(cg::Float x, cg::Float y, cg::Float c1x, cg::Float c1y, cg::Float c2x, cg::Float c2y) {
        path_.addCurveTo(p(x, y), p(c1x, c1y), p(c2x, c2y));
        return *this;
    }
    ScaledPath &close() {
        path_.closePath();
        return *this;
    }
    ui::BezierPath &path() { return path_; }

  private:
    cg::Point p(cg::Float x, cg::Float y) const { return {x * s_, y * s_}; }
    cg::Float s_;
    ui::BezierPath path_;
};

// Scales and centres a design box for the length of one glyph's drawing.
class GlyphFrame {
  public:
    // Saves the graphics state through `centerShape`, and the destructor restores it. Copying is
    // deleted because a second destructor would restore once too often.
    GlyphFrame(cg::Size design, const cg::Rect &bounds) : factors_(getFactors(design, bounds)) {
        const cg::Float s = factors_.xScalingFactor;
        centerShape({design.width * s, design.height * s}, bounds);
    }
    ~GlyphFrame() { endCenter(); }
    GlyphFrame(const GlyphFrame &) = delete;
    GlyphFrame &operator=(const GlyphFrame &) = delete;

    cg::Float scale() const { return factors_.xScalingFactor; }
    cg::Float lineWidth(cg::Float design) const { return design * factors_.lineWidthScalingFactor; }

  private:
    ScalingFactors factors_;
};

}  // namespace

ScalingFactors getFactors(cg::Size fromSize, const cg::Rect &toRect) {
    const cg::Float sx = axisFactor(fromSize.width, toRect.size.width);
    const cg::Float sy = axisFactor(fromSize.height, toRect.size.height);
    // The smaller axis factor serves both axes, so the glyph keeps its proportions and fits the
    // tighter side.
    const cg::Float s = std::min(sx, sy);
    return {s, s, s};
}

// `fromSize` is the size after scaling. Every call needs a matching `endCenter` while the same
// context is current, since the state saved here is restored there.
void centerShape(cg::Size fromSize, const cg::Rect &toRect) {
    cg::Context *context = ui::graphicsGetCurrentContext();
    if (!context) {
        return;
    }
    context->saveGState();
    context->translateCTM((toRect.size.width - fromSize.width) / 2,
                          (toRect.size.height - fromSize.height) / 2);
}

void endCenter() {
    if (cg::Context *context = ui::graphicsGetCurrentContext()) {
        context->restoreGState();
    }
}

void drawBackspace(const cg::Rect &bounds, const ui::Color &color) {
    const GlyphFrame frame({44, 32}, bounds);
    const cg::Float s = frame.scale();

    ScaledPath body(s);
    body.move(16, 32)
            .line(38, 32)
            .curve(44, 26, 38, 32, 44, 32)
            .curve(44, 6, 44, 22, 44, 6)
            .curve(36, 0, 44, 6, 44, 0)
            .curve(16, 0, 32, 0, 16, 0)
            .line(0, 18)
            .line(16, 32)
            .close();
    ui::setFill(color);
    body.path().fill();

    // The two diagonals of the cross, each drawn out and back. They are stroked in grey after the
    // body is filled, so they show on top of it; at scale 0.5 the line is 1.25 points wide.
    ScaledPath first(s), second(s);
    first.move(20, 10).line(34, 22).line(20, 10).close();
    second.move(20, 22).line(34, 10).line(20, 22).close();
    for (ScaledPath *stroke : {&first, &second}) {
        ui::setStroke(ui::Color::grayColor());
        stroke->path().lineWidth = frame.lineWidth(2.5);
        stroke->path().stroke();
    }
}

void drawShift(const cg::Rect &bounds, const ui::Color &color, bool withRect) {
    // The bar makes the design box 38 high instead of 32, which can shrink the arrow too: in
    // bounds 16 high and wide enough, the scale is 0.5 without the bar and 16 / 38, about 0.42,
    // with it.
    const GlyphFrame frame({38, withRect ? 38.0 : 32.0}, bounds);
    const cg::Float s = frame.scale();

    ScaledPath arrow(s);
    arrow.move(28, 18)
            .line(38, 18)
            .line(19, 0)
            .line(0, 18)
            .line(10, 18)
            .line(10, 28)
            .curve(14, 32, 10, 28, 10, 32)
            .curve(24, 32, 16, 32, 24, 32)
            .curve(28, 28, 24, 32, 28, 32)
            .curve(28, 18, 28, 26, 28, 18)
            .close();
    ui::setFill(color);
    arrow.path().fill();

    if (withRect) {
        // Spans 10 to 28 across, the width of the arrow's stem, and starts 2 design units below
        // it.
        ui::BezierPath bar = ui::BezierPath::rect(cg::makeRect(10 * s, 34 * s, 18 * s, 4 * s));
        ui::setFill(color);
        bar.fill();
    }
}

void drawGlobe(const cg::Rect &bounds, const ui::Color &color) {
    const GlyphFrame frame({41, 40}, bounds);
    const cg::Float s = frame.scale();

    ui::BezierPath outline = ui::BezierPath::ovalIn(cg::makeRect(0, 0, 40 * s, 40 * s));
    ScaledPath axis(s), equator(s), rightMeridian(s), leftMeridian(s), upperParallel(s), lowerParallel(s);
    axis.move(20, 0).line(20, 40).line(20, 0).close();
    equator.move(0.5, 19.5).line(39.5, 19.5).line(0.5, 19.5).close();
    rightMeridian.move(21.63, 0.42).curve(21.63, 39.6, 21.63, 0.42, 41, 19);
    leftMeridian.move(17.76, 0.74).curve(18.72, 39.6, 17.76, 0.74, -2.5, 19.04);
    upperParallel.move(6, 7).curve(34, 7, 6, 7, 19, 21);
    lowerParallel.move(6, 33).curve(34, 33, 6, 33, 19, 22);

    ui::BezierPath *paths[] = {&outline,
                               &axis.path(),
                               &equator.path(),
                               &rightMeridian.path(),
                               &leftMeridian.path(),
                               &upperParallel.path(),
                               &lowerParallel.path()};
    for (std::size_t i = 0; i < std::size(paths); ++i) {
        ui::BezierPath &path = *paths[i];
        // The order of the array matters: the first three paths are closed, and the four from
        // index 3 on are open curves whose ends get round caps.
        if (i >= 3) {
            path.lineCapStyle = cg::LineCap::Round;
        }
        ui::setStroke(color);
        path.lineWidth = frame.lineWidth(1);
        path.stroke();
    }
}

}  // namespace nuvaro
