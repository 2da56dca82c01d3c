#pragma once

// Soft shadows: a path's filled shape as a mask, blurred (three box blurs in a row, close to a Gaussian)
// and painted in one colour.

#include "Platform/Graphics/Color.h"
#include "Platform/UI/Path.h"

typedef struct _cairo cairo_t;

namespace render {

// Blurs are capped at this standard deviation in device pixels; wider ones would cost time and look flat.
inline constexpr double kMaxShadowSigmaPixels = 128;

// Paints the shadow of `path` (in the current Cairo user space) moved by `offset`, blurred with the
// standard deviation `sigma` (in user units; 0 gives a hard edge), in `color`. Only the part that can
// reach the current clip is computed. Nothing is drawn for a path with unusable lengths (CairoContext.h),
// an empty path, or a sigma that is negative or not finite.
void drawShadow(cairo_t *cr, const ui::BezierPath &path, cg::Size offset, double sigma,
                const ui::Color &color);

}  // namespace render
