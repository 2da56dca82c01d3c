/*
 * Checks that a ShapeView hands its curve, colours and line width to the shape layer behind it,
 * and what it does when there is no such layer. With a shape layer, writes appear in the layer at
 * once and the view's own drawing stays empty. Without one, the tested changes mark the view for
 * display and drawCall paints the curve with the stored values.
 */
#include "Keyboard/View/ShapeView.h"

#include <gtest/gtest.h>

#include "Platform/UI/Context.h"

namespace {

using nuvaro::ShapeView;

TEST(ShapeView, ANewViewReadsNothingAndItsLayerKeepsTheShapeLayerDefaults) {
    ShapeView view;
    EXPECT_EQ(view.frame(), cg::zeroRect());
    EXPECT_EQ(view.curve(), nullptr);
    EXPECT_FALSE(view.fillColor());
    EXPECT_FALSE(view.strokeColor());
    EXPECT_FALSE(view.lineWidth());
    ASSERT_NE(view.shapeLayer(), nullptr);
    // The shape layer is the view's own layer, not a second one laid over it.
    EXPECT_EQ(view.shapeLayer(), &view.layer());
    EXPECT_FALSE(view.shapeLayer()->path);
    // The view reports no fill colour although the layer has one: its getters tell what was
    // written to the view, not the layer's defaults.
    EXPECT_EQ(view.shapeLayer()->fillColor, ui::Color::blackColor());
    EXPECT_EQ(view.shapeLayer()->lineWidth, 1);
}

TEST(ShapeView, EveryWriteGoesStraightToTheLayer) {
    ShapeView view(cg::makeRect(0, 0, 10, 10));
    ca::ShapeLayer &layer = *view.shapeLayer();
    auto path = std::make_shared<ui::BezierPath>(ui::BezierPath::rect(cg::makeRect(1, 2, 3, 4)));

    view.setCurve(path);
    ASSERT_TRUE(layer.path);
    // Compared by content, so the layer is free to hold its own copy of the path.
    EXPECT_EQ(*layer.path, *path);
    view.setCurve(nullptr);
    EXPECT_FALSE(layer.path);

    view.setFillColor(ui::Color::whiteColor());
    EXPECT_EQ(layer.fillColor, ui::Color::whiteColor());
    view.setFillColor(std::nullopt);
    EXPECT_FALSE(layer.fillColor);

    view.setStrokeColor(ui::Color::grayColor());
    EXPECT_EQ(layer.strokeColor, ui::Color::grayColor());
    view.setStrokeColor(std::nullopt);
    EXPECT_FALSE(layer.strokeColor);

    // A none line width leaves the layer's as it was.
    view.setLineWidth(2);
    EXPECT_EQ(layer.lineWidth, 2);
    view.setLineWidth(std::nullopt);
    EXPECT_EQ(layer.lineWidth, 2);
    EXPECT_FALSE(view.lineWidth());

    // The shape layer shows changes without a drawing pass; the view's own drawing does nothing.
    view.setCurve(path);
    view.setFillColor(ui::Color::blackColor());
    cg::RecordingContext context;
    {
        // A context is current and a curve and fill are set, so an empty record means that
        // drawCall itself chose to paint nothing.
        ui::GraphicsContextScope scope(context);
        view.drawCall(view.bounds());
    }
    EXPECT_TRUE(context.operations().empty());
}

// A subclass whose layer is not a shape layer falls back on marking itself and drawing its curve.
class PlainLayerShapeView : public ShapeView {
  protected:
    // Replacing the layer here is what makes shapeLayer() return null and switches the view to
    // drawing by hand.
    std::shared_ptr<ca::Layer> makeLayer() const override { return std::make_shared<ca::Layer>(); }
};

TEST(ShapeView, WithoutAShapeLayerChangesMarkTheViewAndTheCurveIsDrawnByHand) {
    PlainLayerShapeView view;
    EXPECT_EQ(view.shapeLayer(), nullptr);
    cg::RecordingContext context;
    view.displayIfNeeded(context);  // clears the new view's mark
    auto path = std::make_shared<ui::BezierPath>(ui::BezierPath::rect(cg::makeRect(0, 0, 4, 4)));
    view.setCurve(path);
    EXPECT_TRUE(view.needsDisplay());
    // Clears the mark left by setCurve, so the next check proves that the line width sets it by
    // itself.
    view.displayIfNeeded(context);
    view.setLineWidth(3);
    EXPECT_TRUE(view.needsDisplay());
    view.setFillColor(ui::Color::whiteColor());
    view.setStrokeColor(ui::Color::grayColor());

    // Drops what the earlier display recorded, leaving just the direct call below to be counted.
    context.clear();
    {
        ui::GraphicsContextScope scope(context);
        view.drawCall(view.bounds());
    }
    // The fill comes first, so the inner half of the 3-wide line lies on top of it instead of
    // being covered.
    ASSERT_EQ(context.operations().size(), 2u);
    EXPECT_EQ(context.operations()[0].type, cg::DrawOperationType::FillPath);
    EXPECT_EQ(context.operations()[0].state.fillColor, ui::Color::whiteColor());
    EXPECT_EQ(context.operations()[0].elements, path->elements());
    EXPECT_EQ(context.operations()[1].type, cg::DrawOperationType::StrokePath);
    EXPECT_EQ(context.operations()[1].state.strokeColor, ui::Color::grayColor());
    EXPECT_EQ(context.operations()[1].state.lineWidth, 3);
}

}  // namespace
