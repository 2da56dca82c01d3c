#pragma once

// Hue, saturation and brightness for `ui::Color` (RGBA), as the platform offers them. All components run
// from 0 to 1; a hue of 1 is the same as 0. Values outside the range are clamped, and a hue that is not a
// number is taken as 0, so no input gives a colour outside the RGB cube.

#include "Platform/Graphics/Color.h"

namespace ui {

struct HSBA {
    double hue = 0;
    double saturation = 0;
    double brightness = 0;
    double alpha = 1;
};

Color colorWithHue(double hue, double saturation, double brightness, double alpha = 1);
HSBA hsba(const Color &color);
// The colour with its brightness (or saturation) replaced, hue and alpha kept.
Color withBrightness(const Color &color, double brightness);
Color withSaturation(const Color &color, double saturation);

}  // namespace ui
