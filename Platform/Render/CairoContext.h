#pragma once

// The drawing context over a canvas: every operation of `cg::Context` drawn with Cairo.
//
// Paths are filled with the non-zero winding rule unless the path asks for even-odd; strokes take the
// line width, caps, joins and miter limit the operation carries. Arcs are drawn as true arcs in the
// direction of their sweep, curves as cubic curves. The context's transform is a translation, which the
// base class has already applied to every path and rectangle it hands down, so nothing here moves the
// Cairo matrix; saving and restoring the state also saves and restores Cairo's (and with it any clip a
// caller set in between). A path, rectangle or line width with a length that is not finite or lies beyond a
// million points is not drawn, and colour components are clamped to 0...1.
//
// The canvas must outlive the context.

#include <cmath>

#include "Platform/Render/Canvas.h"
#include "Platform/UI/Context.h"

namespace render {

class CairoContext : public cg::Context {
  public:
    explicit CairoContext(Canvas &canvas) : cairo_(canvas.cairo()) {}

  protected:
    void perform(const cg::DrawOperation &operation) override;

  private:
    cairo_t *cairo_;
};

// Cairo keeps coordinates in 24.8 fixed point and approximates round shapes by a number of segments that
// grows with their size: a length beyond this many points (far outside any canvas) would wrap or stall.
inline constexpr double kMaxLength = 1e6;

// Whether a coordinate or length can be handed to Cairo: finite and within kMaxLength.
inline bool usable(double v) {
    return std::isfinite(v) && std::abs(v) <= kMaxLength;
}

// Sets `color` as Cairo's source, components clamped to 0...1 and anything not finite read as 0.
void setSourceColor(cairo_t *cr, const ui::Color &color);
// Replaces Cairo's current path with `elements`; false (and an empty path) when a length is not usable
// (see above).
bool appendPath(cairo_t *cr, const std::vector<cg::PathElement> &elements);

}  // namespace render
