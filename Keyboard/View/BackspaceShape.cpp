/*
 * Paints the backspace glyph in the colour passed in, using the bounds current at each draw.
 */
#include "Keyboard/View/BackspaceShape.h"

#include "Keyboard/View/Shapes.h"

namespace nuvaro {

const ShapeClass &BackspaceShape::shapeClass() {
    return ShapeClass::of<BackspaceShape>("BackspaceShape");
}

void BackspaceShape::drawCall(const ui::Color &color) {
    drawBackspace(bounds(), color);
}

}  // namespace nuvaro
