/*
 * A view and its larger canvas subview work together here: layout sizes the canvas from the view's
 * bounds, and the canvas's drawing pass calls back into the view's `drawCall` with the origin
 * shifted. A subclass therefore only overrides `drawCall`, and the saved graphics state keeps the
 * shift from leaking.
 */
#include "Keyboard/View/Shape.h"

#include "Keyboard/View/LastBounds.h"
#include "Platform/UI/Context.h"

namespace nuvaro {

Shape::OverflowCanvas::OverflowCanvas(Shape *owner) : ui::View(cg::zeroRect()), shape(owner) {
    isOpaque = false;
}

void Shape::OverflowCanvas::draw(const cg::Rect &) {
    cg::Context *context = ui::graphicsGetCurrentContext();
    Shape *owner = shape.get();
    if (!context || !owner) {
        return;
    }
    context->saveGState();
    const cg::Rect canvas = bounds();
    const cg::Rect glyph = owner->bounds();
    // Undoes the canvas's overhang: with a 40-point shape the canvas is 50 wide, so the origin
    // moves 5 points in.
    context->translateCTM((canvas.size.width - glyph.size.width) / 2,
                          (canvas.size.height - glyph.size.height) / 2);
    owner->drawCall(owner->color().value_or(ui::Color::blackColor()));
    context->restoreGState();
}

Shape::Shape(cg::Rect frame) : ui::View(frame) {
    isOpaque = false;
    clipsToBounds = false;
    overflowCanvas = ui::make<OverflowCanvas>(this);
    addSubview(overflowCanvas);
}

void Shape::setColor(std::optional<ui::Color> color) {
    color_ = color;
    if (color_) {
        overflowCanvas->setNeedsDisplay();
    }
}

void Shape::drawCall(const ui::Color &) {}

void Shape::layoutSubviews() {
    const cg::Rect b = bounds();
    if (!takeNewBounds(oldBounds, b)) {
        return;
    }
    ui::View::layoutSubviews();
    const cg::Float w = b.size.width * 1.25;
    const cg::Float h = b.size.height * 1.25;
    // The negative origin centres the larger canvas: for 40 by 40 bounds the frame is (-5, -5, 50,
    // 50).
    overflowCanvas->setFrame(cg::makeRect((b.size.width - w) / 2, (b.size.height - h) / 2, w, h));
    overflowCanvas->setNeedsDisplay();
}

}  // namespace nuvaro
