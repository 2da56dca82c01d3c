/*
 * Each setter stores its value first and then hands it to the shape layer, or asks for a redraw
 * when the view has none. In that second case `drawCall` paints the stored values itself.
 */
#include "Keyboard/View/ShapeView.h"

#include "Platform/UI/Context.h"

namespace nuvaro {

ShapeView::ShapeView() : ShapeView(cg::zeroRect()) {}

ShapeView::ShapeView(cg::Rect frame) : ui::View(frame) {}

void ShapeView::setCurve(std::shared_ptr<const ui::BezierPath> curve) {
    curve_ = std::move(curve);
    applyToLayer([&](ca::ShapeLayer &layer) {
        layer.path = curve_ ? std::optional<ui::BezierPath>(*curve_) : std::nullopt;
    });
}

void ShapeView::setFillColor(std::optional<ui::Color> color) {
    fillColor_ = color;
    applyToLayer([&](ca::ShapeLayer &layer) { layer.fillColor = fillColor_; });
}

void ShapeView::setStrokeColor(std::optional<ui::Color> color) {
    strokeColor_ = color;
    applyToLayer([&](ca::ShapeLayer &layer) { layer.strokeColor = strokeColor_; });
}

void ShapeView::setLineWidth(std::optional<cg::Float> width) {
    lineWidth_ = width;
    // With none, the layer's present width is written back, so a width set earlier stays in force.
    applyToLayer([&](ca::ShapeLayer &layer) { layer.lineWidth = lineWidth_.value_or(layer.lineWidth); });
}

void ShapeView::drawCall(const cg::Rect &) {
    if (shapeLayer() || !curve_) {
        return;
    }
    // A copy takes the line width, as the held path is const and may be shared.
    ui::BezierPath path = *curve_;
    if (lineWidth_) {
        path.lineWidth = *lineWidth_;
    }
    if (fillColor_) {
        ui::setFill(*fillColor_);
        path.fill();
    }
    // Stroked after the fill, so the inner half of the outline stays visible.
    if (strokeColor_) {
        ui::setStroke(*strokeColor_);
        path.stroke();
    }
}

}  // namespace nuvaro
