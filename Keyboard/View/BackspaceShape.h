#pragma once

// The backspace key's glyph: draws `drawBackspace` (Shapes.h) in the shape's bounds.

#include "Keyboard/View/Shape.h"

namespace nuvaro {

class BackspaceShape : public Shape {
  public:
    explicit BackspaceShape(cg::Rect frame = cg::zeroRect()) : Shape(frame) {}

    static const ShapeClass &shapeClass();

    void drawCall(const ui::Color &color) override;
};

}  // namespace nuvaro
