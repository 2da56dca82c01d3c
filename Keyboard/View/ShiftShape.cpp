/*
 * Draws the shift glyph at the shape's current bounds; the stored lock flag is read at drawing
 * time, hence the redraw request.
 */
#include "Keyboard/View/ShiftShape.h"

#include "Keyboard/View/Shapes.h"

namespace nuvaro {

const ShapeClass &ShiftShape::shapeClass() {
    return ShapeClass::of<ShiftShape>("ShiftShape");
}

void ShiftShape::setWithLock(bool withLock) {
    withLock_ = withLock;
    overflowCanvas->setNeedsDisplay();
}

void ShiftShape::drawCall(const ui::Color &color) {
    drawShift(bounds(), color, withLock_);
}

}  // namespace nuvaro
