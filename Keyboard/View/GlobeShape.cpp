/*
 * Draws a globe sized to the shape's current bounds, read at each draw call.
 */
#include "Keyboard/View/GlobeShape.h"

#include "Keyboard/View/Shapes.h"

namespace nuvaro {

const ShapeClass &GlobeShape::shapeClass() {
    return ShapeClass::of<GlobeShape>("GlobeShape");
}

void GlobeShape::drawCall(const ui::Color &color) {
    drawGlobe(bounds(), color);
}

}  // namespace nuvaro
