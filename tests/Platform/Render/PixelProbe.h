#pragma once

// Shared helpers for the renderer's pixel tests: colour probes at known points and a PNG of every canvas
// in the test's temporary directory for a look by eye.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Render/Canvas.h"

namespace render {
inline std::ostream &operator<<(std::ostream &out, const Pixel &p) {
    return out << "rgba(" << int(p.red) << ", " << int(p.green) << ", " << int(p.blue) << ", " << int(p.alpha)
               << ")";
}
}  // namespace render

namespace nuvaro_test {

// The colours the pixel tests draw with and look for.
inline const ui::Color kWhite = ui::Color::whiteColor();
inline const ui::Color kRed = ui::Color::rgba(1, 0, 0);
inline const ui::Color kGreen = ui::Color::rgba(0, 1, 0);
inline const ui::Color kBlue = ui::Color::rgba(0, 0, 1);
inline const render::Pixel kWhitePixel{255, 255, 255, 255};

// `top` laid over an opaque `bottom` by its own alpha, as the renderer composes them.
inline ui::Color over(const ui::Color &top, const ui::Color &bottom) {
    return top.over(bottom);
}

// The colour expected at a point (in points), each channel within `tolerance` of 0...255.
struct Probe {
    cg::Point at;
    ui::Color expected;
    int tolerance = 24;
};

inline bool near(const render::Pixel &p, const ui::Color &c, int tolerance) {
    auto close = [tolerance](int actual, double wanted) {
        return std::abs(actual - int(wanted * 255 + 0.5)) <= tolerance;
    };
    return close(p.red, c.red) && close(p.green, c.green) && close(p.blue, c.blue) && close(p.alpha, c.alpha);
}

inline void expectProbes(const render::Canvas &canvas, const std::vector<Probe> &probes) {
    for (const Probe &probe : probes) {
        const render::Pixel p = canvas.pixelAt(probe.at);
        EXPECT_TRUE(near(p, probe.expected, probe.tolerance))
                << "at (" << probe.at.x << ", " << probe.at.y << ") found " << p << ", wanted rgba("
                << probe.expected.red * 255 << ", " << probe.expected.green * 255 << ", "
                << probe.expected.blue * 255 << ", " << probe.expected.alpha * 255 << ")";
    }
}

// Luminance-style darkness of a pixel over an opaque background: 0 for white, 255 for black.
inline int darkness(const render::Pixel &p) {
    return 255 - (p.red * 30 + p.green * 59 + p.blue * 11) / 100;
}

// How far apart two opaque pixels are for the eye (`ui::Color::contrastRatio`).
inline double contrastRatio(const render::Pixel &a, const render::Pixel &b) {
    const auto colour = [](const render::Pixel &p) {
        return ui::Color::rgba(p.red / 255.0, p.green / 255.0, p.blue / 255.0);
    };
    return ui::Color::contrastRatio(colour(a), colour(b));
}

// Pixels inside a rectangle (in points) that differ from `background` by more than a faint edge.
struct Ink {
    int count = 0;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;  // in points, valid when count > 0
    int coloured = 0;                               // pixels whose channels differ clearly from each other
};

// Calls `visit(x, y, pixel)` for every pixel of the canvas inside `rect` (in points), x and y in pixels.
template <typename Visit>
void forEachPixelIn(const render::Canvas &canvas, const cg::Rect &rect, Visit visit) {
    const double s = canvas.scale();
    const int x0 = std::max(0, int(rect.origin.x * s)), y0 = std::max(0, int(rect.origin.y * s));
    const int x1 = std::min(canvas.pixelWidth(), int((rect.origin.x + rect.size.width) * s));
    const int y1 = std::min(canvas.pixelHeight(), int((rect.origin.y + rect.size.height) * s));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            visit(x, y, canvas.pixel(x, y));
        }
    }
}

inline Ink inkIn(const render::Canvas &canvas, const cg::Rect &rect, const render::Pixel &background) {
    Ink ink;
    const double s = canvas.scale();
    forEachPixelIn(canvas, rect, [&](int x, int y, const render::Pixel &p) {
        const int diff = std::max({std::abs(p.red - background.red), std::abs(p.green - background.green),
                                   std::abs(p.blue - background.blue), std::abs(p.alpha - background.alpha)});
        if (diff <= 64) {
            return;
        }
        const double px = x / s, py = y / s;
        if (ink.count == 0) {
            ink.minX = ink.maxX = px;
            ink.minY = ink.maxY = py;
        }
        ink.minX = std::min(ink.minX, px);
        ink.maxX = std::max(ink.maxX, px + 1 / s);
        ink.minY = std::min(ink.minY, py);
        ink.maxY = std::max(ink.maxY, py + 1 / s);
        ++ink.count;
        const int spread = std::max({p.red, p.green, p.blue}) - std::min({p.red, p.green, p.blue});
        if (spread > 80) {
            ++ink.coloured;
        }
    });
    return ink;
}

// The pixel inside a rectangle (in points) that differs most from `ground`: where a picture or glyph covers
// whole pixels, its colour. `ground` itself when nothing differs.
inline render::Pixel strongestInk(const render::Canvas &canvas, const cg::Rect &rect,
                                  const render::Pixel &ground) {
    render::Pixel strongest = ground;
    int most = 0;
    forEachPixelIn(canvas, rect, [&](int, int, const render::Pixel &p) {
        const int diff = std::abs(p.red - ground.red) + std::abs(p.green - ground.green) +
                         std::abs(p.blue - ground.blue);
        if (diff > most) {
            most = diff;
            strongest = p;
        }
    });
    return strongest;
}

// A file name for a case name ("filled rect" -> "filled_rect.png").
inline std::string pngName(std::string name) {
    for (char &c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name + ".png";
}

}  // namespace nuvaro_test
