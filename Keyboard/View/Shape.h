#pragma once

// The base of the drawn key glyphs (backspace, shift, globe). A shape draws nothing itself: its canvas
// subview, 1.25 times its size and centred on it, runs the drawing pass and moves the context's origin onto
// the shape's top-left corner, so a glyph draws in the shape's own coordinates and may reach one eighth of
// the shape's width and height beyond each edge without being cut off. Neither view clips.
//
// Redraws. The canvas is marked as needing display when a colour (not none) is written, when a layout pass
// meets non-empty bounds that differ from those of the last canvas layout (`oldBounds`, origin included),
// and when a glyph's own state changes (the shift glyph's lock). The platform draws once for all marks. A
// none colour draws black.
//
// Ownership: the shape owns its canvas; the canvas's reference back is non-owning and is never followed
// once the shape has gone. The page layout shares one shape per glyph class among the keys that show it
// (a shape keeps its colour and state while it moves between them).
//
// Main thread only.

#include <memory>
#include <optional>
#include <string_view>

#include "Platform/Graphics/Color.h"
#include "Platform/UI/View.h"

namespace nuvaro {

class Shape : public ui::View {
  public:
    class OverflowCanvas;

    // Not opaque, not clipping; the canvas is made at once and keeps the zero frame until the first layout
    // pass with a non-zero size.
    explicit Shape(cg::Rect frame = cg::zeroRect());

    const std::optional<ui::Color> &color() const { return color_; }
    virtual void setColor(std::optional<ui::Color> color);

    std::shared_ptr<OverflowCanvas> overflowCanvas;
    std::optional<cg::Rect> oldBounds;

    // Draws the glyph in `color` into the current context, in the shape's coordinates with its bounds as the
    // area. The base draws nothing.
    virtual void drawCall(const ui::Color &color);

    void layoutSubviews() override;

  private:
    std::optional<ui::Color> color_;
};

class Shape::OverflowCanvas : public ui::View {
  public:
    // The zero frame; not opaque.
    explicit OverflowCanvas(Shape *shape);

    ui::Weak<Shape> shape;

    // Draws the whole glyph whatever the rectangle.
    void draw(const cg::Rect &rect) override;
};

// A glyph class as a value: its name and its frame initialiser (the page layout's glyph pool files shapes
// by the name and makes a missing one from the class alone).
struct ShapeClass {
    std::string_view name;
    std::shared_ptr<Shape> (*make)(const cg::Rect &frame);

    // The class value of the glyph class `T`, made once.
    template <typename T>
    static const ShapeClass &of(std::string_view name) {
        static const ShapeClass value{
                name, [](const cg::Rect &frame) -> std::shared_ptr<Shape> { return ui::make<T>(frame); }};
        return value;
    }
};

}  // namespace nuvaro
