#pragma once

// A raster to draw into: an RGBA image of a size in points at a scale (pixels per point), with the pixel
// reads that tests use and a PNG writer.
//
// The canvas's drawing space is in points with the origin at the top left and y growing downwards; the
// scale is applied underneath, so code that draws never multiplies by it. A canvas that could not be made
// (a size or scale that is not a positive finite number, or more than `kMaxPixelSide` pixels on a side)
// is invalid: it reads as transparent everywhere, ignores drawing and refuses to write a file.
//
// Cairo stays behind this header: `cairo()` hands out the raw drawing handle to the renderer's own files,
// everyone else goes through `CairoContext` or `Renderer`.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace render {

// One pixel, not premultiplied.
struct Pixel {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 0;
    friend bool operator==(const Pixel &, const Pixel &) = default;
};

class Canvas {
  public:
    // Cairo's image surfaces stop at 32767 pixels a side; this keeps well inside that and keeps one
    // canvas under a gigabyte.
    static constexpr int kMaxPixelSide = 16384;

    // A canvas of `size` points at `scale`, cleared to `background` (transparent when none).
    Canvas(cg::Size size, double scale, std::optional<ui::Color> background = std::nullopt);
    ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    bool isValid() const { return cairo_ != nullptr; }
    cg::Size size() const { return size_; }
    double scale() const { return scale_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }

    // The pixel at integer pixel coordinates; transparent outside the image.
    Pixel pixel(int x, int y) const;
    // The pixel that covers a point given in points.
    Pixel pixelAt(cg::Point point) const;

    // Writes the image as a PNG. On failure returns false and, when `error` is given, says why.
    bool writePng(const std::filesystem::path &path, std::string *error = nullptr) const;
    // The same PNG in memory; none on failure, with the reason in `error` when given.
    std::optional<std::string> encodePng(std::string *error = nullptr) const;

    // The drawing handle, in points; null for an invalid canvas.
    cairo_t *cairo() const { return cairo_; }

  private:
    cg::Size size_;
    double scale_ = 1;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    cairo_surface_t *surface_ = nullptr;
    cairo_t *cairo_ = nullptr;
};

}  // namespace render
