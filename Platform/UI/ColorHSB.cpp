/*
 * Converts between RGB and hue, saturation and brightness by splitting the hue circle into six
 * sectors. The two `with` functions take a colour apart with `hsba`, replace one component and
 * rebuild it with `colorWithHue`.
 */
#include "Platform/UI/ColorHSB.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

double clamp01(double v) {
    // NaN compares false with both bounds, so `std::clamp` would pass it on.
    if (std::isnan(v)) {
        return 0;
    }
    return std::clamp(v, 0.0, 1.0);
}

}  // namespace

Color colorWithHue(double hue, double saturation, double brightness, double alpha) {
    // Hue wraps instead of clamping: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    double h = std::isfinite(hue) ? hue - std::floor(hue) : 0;
    const double s = clamp01(saturation);
    const double v = clamp01(brightness);
    h *= 6;
    // A tiny negative hue can round up to exactly 1 and give 6 here; the remainder brings it back
    // to sector 0.
    const int sector = static_cast<int>(h) % 6;
    // Hue 0.25 at full saturation and brightness gives sector 1, f 0.5 and q 0.5: the colour (0.5,
    // 1, 0).
    const double f = h - std::floor(h);
    const double p = v * (1 - s);
    const double q = v * (1 - s * f);
    const double t = v * (1 - s * (1 - f));
    Color c{0, 0, 0, clamp01(alpha)};
    switch (sector) {
        case 0:
            c.red = v, c.green = t, c.blue = p;
            break;
        case 1:
            c.red = q, c.green = v, c.blue = p;
            break;
        case 2:
            c.red = p, c.green = v, c.blue = t;
            break;
        case 3:
            c.red = p, c.green = q, c.blue = v;
            break;
        case 4:
            c.red = t, c.green = p, c.blue = v;
            break;
        default:
            c.red = v, c.green = p, c.blue = q;
            break;
    }
    return c;
}

HSBA hsba(const Color &color) {
    const double r = clamp01(color.red), g = clamp01(color.green), b = clamp01(color.blue);
    const double maxC = std::max({r, g, b});
    const double minC = std::min({r, g, b});
    const double delta = maxC - minC;
    HSBA out;
    out.brightness = maxC;
    out.saturation = maxC == 0 ? 0 : delta / maxC;
    out.alpha = clamp01(color.alpha);
    if (delta == 0) {
        out.hue = 0;
    } else if (maxC == r) {
        out.hue = (g - b) / delta / 6;
    } else if (maxC == g) {
        out.hue = ((b - r) / delta + 2) / 6;
    } else {
        out.hue = ((r - g) / delta + 4) / 6;
    }
    // Only the red case goes negative, when blue exceeds green: (1, 0, 0.5) gives -0.083, stored
    // as 0.917.
    if (out.hue < 0) {
        out.hue += 1;
    }
    return out;
}

Color withBrightness(const Color &color, double brightness) {
    const HSBA h = hsba(color);
    return colorWithHue(h.hue, h.saturation, brightness, color.alpha);
}

// A grey has hue 0, so raising its saturation turns it red.
Color withSaturation(const Color &color, double saturation) {
    const HSBA h = hsba(color);
    return colorWithHue(h.hue, saturation, h.brightness, color.alpha);
}

}  // namespace ui
