#pragma once

// The shift key's glyph: an upward arrow, with a bar under it while `withLock` is on (caps lock).

#include "Keyboard/View/Shape.h"

namespace nuvaro {

class ShiftShape : public Shape {
  public:
    explicit ShiftShape(cg::Rect frame = cg::zeroRect()) : Shape(frame) {}

    static const ShapeClass &shapeClass();

    bool withLock() const { return withLock_; }
    // Every write redraws, also of the current value.
    virtual void setWithLock(bool withLock);

    void drawCall(const ui::Color &color) override;

  private:
    bool withLock_ = false;
};

}  // namespace nuvaro
