/*
 * Checks how the key glyphs are scaled, centred and drawn by running the drawing code against a
 * recording context and comparing the operations that come out. The free functions getFactors,
 * centerShape and endCenter are tried first, then the Shape view with its oversized canvas, and
 * last the backspace, shift and globe glyphs, both as plain functions and as views. The helpers
 * record a drawing, pick out operations of one type and measure the box around their points.
 * Expected coordinates are worked out by hand from a glyph's design box, mostly at half size.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Keyboard/View/BackspaceShape.h"
#include "Keyboard/View/GlobeShape.h"
#include "Keyboard/View/Shape.h"
#include "Keyboard/View/Shapes.h"
#include "Keyboard/View/ShiftShape.h"
#include "Platform/UI/Context.h"
#include "tests/Keyboard/View/KeyViewTestSupport.h"

namespace {

using cg::DrawOperation;
using cg::DrawOperationType;
using nuvaro::Shape;
using nuvaro_test::expectPoint;
using nuvaro_test::expectRect;

// A shape that records its drawing calls.
class CountingShape : public Shape {
  public:
    using Shape::Shape;
    // Notes the colour before looking for a context, so a call counts as a draw even when nothing
    // can be painted. The filled rectangle leaves a trace from which a test can read where the
    // canvas has put the shape's origin.
    void drawCall(const ui::Color &color) override {
        colors.push_back(color);
        if (auto *context = ui::graphicsGetCurrentContext()) {
            context->fillRect(bounds());
        }
    }
    // One entry per drawCall since the last clear: the size is the number of draws and the last
    // entry is the colour most recently used.
    std::vector<ui::Color> colors;
};

// The bounding box of every path a recorded drawing filled or stroked, in device space, with or without
// the curves' control points.
cg::Rect inkBox(const std::vector<DrawOperation> &operations, bool withControlPoints = true) {
    // The path is just a collector of points: a bare move per point is enough for bounds() to span
    // them all.
    ui::BezierPath all;
    for (const DrawOperation &op : operations) {
        if (op.type != DrawOperationType::FillPath && op.type != DrawOperationType::StrokePath) {
            continue;
        }
        for (const cg::PathElement &e : op.elements) {
            all.moveTo(e.point);
            // Control points may lie well outside the curve they bend, so including them can give
            // a box larger than the visible ink.
            if (withControlPoints && e.type == cg::PathElementType::CurveTo) {
                all.moveTo(e.control1);
                all.moveTo(e.control2);
            }
        }
    }
    return all.bounds();
}

// Runs draw with a fresh recording context as the current one and returns the recorded operations
// by value, so they outlive the context.
std::vector<DrawOperation> record(const std::function<void()> &draw) {
    cg::RecordingContext context;
    {
        // The inner block ends the scope before the operations are read, so the context is no
        // longer current by then.
        ui::GraphicsContextScope scope(context);
        draw();
    }
    return context.operations();
}

// Keeps the recorded order, so an index into the result means the nth operation of that type.
std::vector<DrawOperation> only(const std::vector<DrawOperation> &ops, DrawOperationType type) {
    std::vector<DrawOperation> out;
    for (const DrawOperation &op : ops) {
        if (op.type == type) {
            out.push_back(op);
        }
    }
    return out;
}

// The factor is the smallest of 0.5, area width / design width and area height / design height.
// For 44 x 32 in 21 x 40 these are 0.5, 0.477 and 1.25, so the width decides.
TEST(GlyphCanvas, ScaleFactorIsHalfWhenItFitsElseTheLargestThatFits) {
    struct Case {
        cg::Size design;
        cg::Size area;
        double factor;
    };
    const Case cases[] = {
            {{44, 32}, {22, 16}, 0.5},        // half the design box exactly fits
            {{44, 32}, {21, 40}, 21.0 / 44},  // too narrow
            {{44, 32}, {30, 34}, 0.5},        // the worked example
            {{44, 32}, {20, 34}, 20.0 / 44},  // the worked example, narrower
            {{44, 32}, {400, 400}, 0.5},      // never larger than half
            {{38, 38}, {30, 18}, 18.0 / 38},  // shift with its lock bar, too low
            {{38, 32}, {30, 18}, 0.5},        // without the bar the same area holds half
    };
    for (const Case &c : cases) {
        // The area's origin is deliberately not zero: the factor must depend on the size alone.
        const nuvaro::ScalingFactors f = nuvaro::getFactors(c.design, cg::Rect{{5, 7}, c.area});
        EXPECT_DOUBLE_EQ(f.xScalingFactor, c.factor) << c.area.width << " x " << c.area.height;
        // One factor serves both axes and the line width, so a glyph keeps its proportions and its
        // strokes thin out with it.
        EXPECT_EQ(f.xScalingFactor, f.yScalingFactor);
        EXPECT_EQ(f.xScalingFactor, f.lineWidthScalingFactor);
    }
}

// In the first case 30 x 34 less 22 x 16 leaves 8 x 18 free, and half of that is the shift of (4,
// 9).
TEST(GlyphCanvas, CentringTranslatesByHalfTheFreeSpaceAndEndRestores) {
    const auto ops = record([] {
        nuvaro::centerShape({22, 16}, cg::makeRect(100, 100, 30, 34));
        nuvaro::endCenter();
        // The glyph now fills the width of 20, so there is no sideways shift; its height is 32 *
        // 20 / 44 = 14.545, and (34 - 14.545) / 2 = 9.727.
        const double s = 20.0 / 44;
        nuvaro::centerShape({44 * s, 32 * s}, cg::makeRect(0, 0, 20, 34));
        nuvaro::endCenter();
    });
    // Two rounds of save, translate and restore. Both calls are needed as a pair, or the
    // translation would leak into whatever is drawn next.
    ASSERT_EQ(ops.size(), 6u);
    EXPECT_EQ(ops[0].type, DrawOperationType::Save);
    EXPECT_EQ(ops[1].type, DrawOperationType::Translate);
    EXPECT_DOUBLE_EQ(ops[1].dx, 4);  // the area's origin is not used
    EXPECT_DOUBLE_EQ(ops[1].dy, 9);
    EXPECT_EQ(ops[2].type, DrawOperationType::Restore);
    EXPECT_NEAR(ops[4].dx, 0, 1e-12);
    EXPECT_NEAR(ops[4].dy, 9.7272727272, 1e-9);
    EXPECT_EQ(ops[5].state, cg::GraphicsState{});
    // Outside a drawing pass nothing happens.
    nuvaro::centerShape({1, 1}, cg::makeRect(0, 0, 2, 2));
    // With no current context there is no saved state to restore, so this call too must cope with
    // that.
    nuvaro::endCenter();
}

TEST(GlyphCanvas, CanvasOverflowsByAnEighthOnEverySideAndRedrawsOnlyOnChange) {
    auto shape = ui::make<CountingShape>();
    EXPECT_FALSE(shape->isOpaque);
    EXPECT_FALSE(shape->clipsToBounds);
    ASSERT_TRUE(shape->overflowCanvas);
    EXPECT_EQ(shape->overflowCanvas->superview(), shape.get());
    EXPECT_EQ(shape->overflowCanvas->frame(), cg::zeroRect());

    cg::RecordingContext context;
    // The context is cleared on each call but the colours are not, so the result is the running
    // total of draws, and an unchanged total means no redraw.
    const auto display = [&] {
        context.clear();
        shape->displayIfNeeded(context);
        return shape->colors.size();
    };
    // Uses up the mark a new view starts with, so that the counts below begin at zero.
    display();
    shape->colors.clear();

    // Zero in either direction: nothing moves and nothing is marked.
    for (const cg::Rect &empty :
         {cg::makeRect(0, 0, 0, 0), cg::makeRect(0, 0, 30, 0), cg::makeRect(0, 0, 0, 34)}) {
        shape->setFrame(empty);
        shape->setNeedsLayout();
        shape->layoutIfNeeded();
        EXPECT_EQ(shape->overflowCanvas->frame(), cg::zeroRect());
        // An empty size is not remembered, so the first real size still counts as a change and
        // gets its layout and redraw.
        EXPECT_FALSE(shape->oldBounds);
        EXPECT_EQ(display(), 0u);
    }

    shape->setFrame(cg::makeRect(4, 4, 30, 34));
    shape->layoutIfNeeded();
    // An eighth of 30 is 3.75 and of 34 is 4.25; with that margin on both sides the canvas
    // measures 30 + 7.5 by 34 + 8.5.
    expectRect(shape->overflowCanvas->frame(), cg::makeRect(-3.75, -4.25, 37.5, 42.5));
    EXPECT_EQ(display(), 1u);
    // The canvas moves the origin onto the shape's corner and draws black without a colour.
    EXPECT_EQ(shape->colors.back(), ui::Color::blackColor());
    const auto fills = only(context.operations(), DrawOperationType::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    expectRect(fills[0].rect, cg::makeRect(0, 0, 30, 34));

    // The same bounds again: no layout work and no redraw.
    shape->setNeedsLayout();
    // The layout pass is forced here, so it is the unchanged bounds that keep the total at 1.
    shape->layoutIfNeeded();
    EXPECT_EQ(display(), 1u);

    // None does not redraw; the same colour again does.
    shape->setColor(std::nullopt);
    EXPECT_EQ(display(), 1u);
    shape->setColor(ui::Color::whiteColor());
    EXPECT_EQ(display(), 2u);
    shape->setColor(ui::Color::whiteColor());
    EXPECT_EQ(display(), 3u);
    EXPECT_EQ(shape->colors.back(), ui::Color::whiteColor());
}

// The canvas must not own its shape: the shape holds the canvas, and a strong link back would keep
// both alive for good. Here the test's pointer keeps the canvas beyond its shape, and drawing it
// must then do nothing.
TEST(GlyphCanvas, ACanvasWhoseShapeHasGoneDrawsNothing) {
    std::shared_ptr<Shape::OverflowCanvas> canvas;
    {
        auto shape = ui::make<CountingShape>(cg::makeRect(0, 0, 10, 10));
        canvas = shape->overflowCanvas;
    }
    EXPECT_FALSE(canvas->shape);
    const auto ops = record([&] { canvas->draw(canvas->bounds()); });
    EXPECT_TRUE(ops.empty());
}

TEST(KeyGlyphs, BackspaceBodyInTheColourAndCrossAlwaysGray) {
    // Two body colours are tried so that a cross taking its colour from the body would show up.
    for (const ui::Color body : {ui::Color::whiteColor(), ui::Color::blackColor()}) {
        // 30 x 34 holds half of 44 x 32: 22 x 16 centred at (4, 9).
        const auto ops = record([&] { nuvaro::drawBackspace(cg::makeRect(0, 0, 30, 34), body); });
        const auto fills = only(ops, DrawOperationType::FillPath);
        const auto strokes = only(ops, DrawOperationType::StrokePath);
        ASSERT_EQ(fills.size(), 1u);
        ASSERT_EQ(strokes.size(), 2u);
        EXPECT_EQ(fills[0].state.fillColor, body);
        expectRect(inkBox({fills[0]}), cg::makeRect(4, 9, 22, 16));
        expectPoint(fills[0].elements.front().point, {4 + 8, 9 + 16});  // (16, 32) halved
        for (const DrawOperation &stroke : strokes) {
            EXPECT_EQ(stroke.state.strokeColor, ui::Color::grayColor());
            // At factor 0.5 this is a width of 2.5 in design units.
            EXPECT_DOUBLE_EQ(stroke.state.lineWidth, 1.25);
            EXPECT_EQ(stroke.elements.back().type, cg::PathElementType::Close);
        }
        // The cross's top ends are (20, 10) and (34, 10) in design units, halved and moved by (4,
        // 9).
        expectPoint(strokes[0].elements[0].point, {4 + 10, 9 + 5});
        expectPoint(strokes[1].elements[1].point, {4 + 17, 9 + 5});
        // The context is as it was.
        EXPECT_EQ(ops.back().type, DrawOperationType::Restore);
        EXPECT_EQ(ops.back().state, cg::GraphicsState{});
    }
}

TEST(KeyGlyphs, ShiftArrowAndLockBar) {
    // Half size without the bar: 19 x 16.
    auto ops = record([] { nuvaro::drawShift(cg::makeRect(0, 0, 19, 16), ui::Color::whiteColor(), false); });
    // Without the lock bar the arrow is a single filled path and its design box is 38 x 32.
    auto fills = only(ops, DrawOperationType::FillPath);
    ASSERT_EQ(fills.size(), 1u);
    expectRect(inkBox(fills), cg::makeRect(0, 0, 19, 16));

    // With the bar at half size: 19 x 19 in all, the bar 9 x 2, the arrow 3 * s higher than without.
    ops = record([] { nuvaro::drawShift(cg::makeRect(0, 0, 19, 22), ui::Color::whiteColor(), true); });
    fills = only(ops, DrawOperationType::FillPath);
    ASSERT_EQ(fills.size(), 2u);
    // The bar makes the design box 38 x 38, so 19 x 19 at half size; the area is 22 high and (22 -
    // 19) / 2 = 1.5.
    expectRect(inkBox(fills), cg::makeRect(0, 1.5, 19, 19));
    // The arrow takes the first 16 of the 19 units of height, then a gap of 1, then the bar of 2,
    // centred by (19 - 9) / 2 = 5.
    expectRect(inkBox({fills[1]}), cg::makeRect(5, 1.5 + 17, 9, 2));
    const auto withoutBar =
            record([] { nuvaro::drawShift(cg::makeRect(0, 0, 19, 22), ui::Color::whiteColor(), false); });
    // Without the bar the arrow starts at (22 - 16) / 2 = 3, with it at 1.5.
    EXPECT_NEAR(inkBox(only(withoutBar, DrawOperationType::FillPath)).origin.y - inkBox({fills[0]}).origin.y,
                1.5, 1e-9);

    // With the bar in 30 x 18 the whole glyph shrinks to 18 / 38.
    ops = record([] { nuvaro::drawShift(cg::makeRect(0, 0, 30, 18), ui::Color::blackColor(), true); });
    // The height decides, as 18 / 38 is below both 0.5 and 30 / 38. The glyph is then 18 wide,
    // with 6 free on either side.
    const double s = 18.0 / 38;
    expectRect(inkBox(only(ops, DrawOperationType::FillPath)), cg::makeRect((30 - 38 * s) / 2, 0, 38 * s, 18),
               1e-9);
}

TEST(KeyGlyphs, GlobeIsSevenStrokesOfDesignWidthOne) {
    const auto ops = record([] { nuvaro::drawGlobe(cg::makeRect(0, 0, 20.5, 20), ui::Color::whiteColor()); });
    const auto strokes = only(ops, DrawOperationType::StrokePath);
    ASSERT_EQ(strokes.size(), 7u);
    EXPECT_TRUE(only(ops, DrawOperationType::FillPath).empty());
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(strokes[i].state.lineWidth, 0.5);
        EXPECT_EQ(strokes[i].state.strokeColor, ui::Color::whiteColor());
        // The first three strokes have butt ends and the remaining four round ones, so the order
        // of drawing matters to this check.
        EXPECT_EQ(strokes[i].state.lineCap, i >= 3 ? cg::LineCap::Round : cg::LineCap::Butt);
    }
    // The outline is the 40-unit circle at half size; the left meridian's control point reaches to -1.25.
    expectRect(inkBox({strokes[0]}), cg::makeRect(0, 0, 20, 20));
    // This point lies left of the outline's box, which is why a box meant to show visible ink has
    // to leave control points out.
    expectPoint(strokes[4].elements[1].control2, {-1.25, 9.52});
}

TEST(KeyGlyphs, ShapesDrawTheirGlyphInTheirBoundsAndShiftRedrawsOnEveryLockWrite) {
    struct Case {
        std::shared_ptr<Shape> shape;
        std::string_view name;
        // How many filled and stroked paths one drawing of the shape must produce.
        std::size_t fills, strokes;
    };
    const Case cases[] = {
            {nuvaro::BackspaceShape::shapeClass().make(cg::makeRect(0, 0, 22, 16)), "BackspaceShape", 1, 2},
            {nuvaro::ShiftShape::shapeClass().make(cg::makeRect(0, 0, 19, 16)), "ShiftShape", 1, 0},
            {nuvaro::GlobeShape::shapeClass().make(cg::makeRect(0, 0, 20.5, 20)), "GlobeShape", 0, 7},
    };
    EXPECT_EQ(nuvaro::BackspaceShape::shapeClass().name, "BackspaceShape");
    EXPECT_EQ(nuvaro::ShiftShape::shapeClass().name, "ShiftShape");
    EXPECT_EQ(nuvaro::GlobeShape::shapeClass().name, "GlobeShape");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name));
        // The canvas gets its frame from the shape's layout, so without this step it would still
        // be empty when displayed.
        c.shape->layoutIfNeeded();
        cg::RecordingContext context;
        c.shape->displayIfNeeded(context);
        EXPECT_EQ(only(context.operations(), DrawOperationType::FillPath).size(), c.fills);
        EXPECT_EQ(only(context.operations(), DrawOperationType::StrokePath).size(), c.strokes);
        // A shape without a colour draws black.
        for (const auto &op : only(context.operations(), DrawOperationType::FillPath)) {
            EXPECT_EQ(op.state.fillColor, ui::Color::blackColor());
        }
        // The glyph lands on the shape, which sits at the canvas's eighth.
        const cg::Rect box = inkBox(context.operations(), false);
        // Control points are left out of the box because the globe's reach below zero even when
        // its ink does not.
        EXPECT_GE(box.origin.x, -1e-9);
        EXPECT_GE(box.origin.y, -1e-9);
    }

    // The cast holds because the second case was made by ShiftShape's own class entry; reordering
    // the cases would break it.
    auto shift = std::static_pointer_cast<nuvaro::ShiftShape>(cases[1].shape);
    cg::RecordingContext context;
    shift->displayIfNeeded(context);
    EXPECT_FALSE(shift->overflowCanvas->needsDisplay());
    shift->setWithLock(false);  // the value it has: still redraws
    EXPECT_TRUE(shift->overflowCanvas->needsDisplay());
    shift->setWithLock(true);
    context.clear();
    shift->displayIfNeeded(context);
    // Arrow and bar, where the same shape without the lock gave one fill in the table above.
    EXPECT_EQ(only(context.operations(), DrawOperationType::FillPath).size(), 2u);
}

}  // namespace
