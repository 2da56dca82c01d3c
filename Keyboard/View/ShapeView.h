#pragma once

// A view that shows one path with a fill colour, a stroke colour and a line width through its backing shape
// layer: every property change goes straight to the layer, so a new path or colour shows without a drawing
// pass of the view. The key view draws its face, under-strip and border with three of these.
//
// Reading a property gives the stored value, not the layer's: until a property is first assigned the layer
// keeps the shape layer's defaults (Layer.h) while the property reads none. The initialiser's own assignments
// apply nothing. Property changes open no display transaction of their own; callers that must not animate
// turn actions off around them.
//
// Ownership: the view holds its path and colours; the shape layer is the view's own layer.

#include <memory>
#include <optional>

#include "Platform/UI/Layer.h"
#include "Platform/UI/Path.h"
#include "Platform/UI/View.h"

namespace nuvaro {

class ShapeView : public ui::View {
  public:
    // The zero frame.
    ShapeView();
    explicit ShapeView(cg::Rect frame);

    // The backing layer when it is a shape layer; null only for a subclass whose layer is not one.
    ca::ShapeLayer *shapeLayer() { return dynamic_cast<ca::ShapeLayer *>(&layer()); }

    const std::shared_ptr<const ui::BezierPath> &curve() const { return curve_; }
    // The layer shows a copy of the path as it is now (none when null).
    virtual void setCurve(std::shared_ptr<const ui::BezierPath> curve);

    // None: the path is not filled.
    const std::optional<ui::Color> &fillColor() const { return fillColor_; }
    virtual void setFillColor(std::optional<ui::Color> color);

    // None: the path has no outline.
    const std::optional<ui::Color> &strokeColor() const { return strokeColor_; }
    virtual void setStrokeColor(std::optional<ui::Color> color);

    // None leaves the layer's line width as it is.
    const std::optional<cg::Float> &lineWidth() const { return lineWidth_; }
    virtual void setLineWidth(std::optional<cg::Float> width);

    // Draws the curve into the current context with the view's colours and line width; only a view without
    // a shape layer draws anything (the fallback such a subclass calls from its own drawing).
    virtual void drawCall(const cg::Rect &rect);

  protected:
    std::shared_ptr<ca::Layer> makeLayer() const override { return std::make_shared<ca::ShapeLayer>(); }

  private:
    // Runs `apply` on the shape layer, or marks the view for its own drawing when there is none.
    template <typename Apply>
    void applyToLayer(Apply &&apply) {
        if (ca::ShapeLayer *target = shapeLayer()) {
            apply(*target);
        } else {
            setNeedsDisplay();
        }
    }

    std::shared_ptr<const ui::BezierPath> curve_;
    std::optional<ui::Color> fillColor_;
    std::optional<ui::Color> strokeColor_;
    std::optional<cg::Float> lineWidth_;
};

}  // namespace nuvaro
