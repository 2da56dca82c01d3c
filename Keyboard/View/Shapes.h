#pragma once

// The drawing of the key glyphs. Each glyph is given in design units inside a fixed design box (origin at
// the top-left corner, y growing downwards) and drawn in one colour, scaled by one factor s and centred in
// the drawing area: a design point (x, y) lands at (x s, y s) after centring and a design line width w at w
// s.
//
// s is 0.5 whenever the area holds half the design box, else the largest factor that fits both the area's
// width and height: a glyph never grows beyond half its design size.
//
// `centerShape` and `endCenter` work on the current drawing context and come in pairs within one drawing
// pass; the drawing functions leave the context's state as they found it. Outside a drawing pass (no
// current context) nothing is drawn.

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"

namespace nuvaro {

struct ScalingFactors {
    cg::Float xScalingFactor = 0;
    cg::Float yScalingFactor = 0;
    cg::Float lineWidthScalingFactor = 0;
};

// The three factors (always equal) for a design box of `fromSize` drawn in `toRect`.
ScalingFactors getFactors(cg::Size fromSize, const cg::Rect &toRect);
// Saves the current context's state and moves its origin so that a glyph of `fromSize` (already scaled)
// drawn from the origin is centred in `toRect`'s size (its origin is not used).
void centerShape(cg::Size fromSize, const cg::Rect &toRect);
// Restores the state the matching `centerShape` saved.
void endCenter();

// Design box 44 x 32: a filled body pointing left with a cross stroked in the platform's gray whatever the
// colour, so that the cross shows on a body of any colour.
void drawBackspace(const cg::Rect &bounds, const ui::Color &color);
// Design box 38 x 32 (38 x 38 with the lock bar under the arrow).
void drawShift(const cg::Rect &bounds, const ui::Color &color, bool withRect);
// Design box 41 x 40: seven stroked lines of design width 1.
void drawGlobe(const cg::Rect &bounds, const ui::Color &color);

}  // namespace nuvaro
