#pragma once

// The glyph of the key that switches to the next input mode: draws `drawGlobe` (Shapes.h) in the shape's
// bounds.

#include "Keyboard/View/Shape.h"

namespace nuvaro {

class GlobeShape : public Shape {
  public:
    explicit GlobeShape(cg::Rect frame = cg::zeroRect()) : Shape(frame) {}

    static const ShapeClass &shapeClass();

    void drawCall(const ui::Color &color) override;
};

}  // namespace nuvaro
