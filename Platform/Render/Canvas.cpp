/*
 * Makes the Cairo image surface and drawing handle behind a canvas, reads single pixels back and
 * turns the image into PNG data. The constructor settles whether a canvas is usable, and the other
 * methods rely on what it leaves: null handles and zero pixel sizes mean there is nothing to read.
 * A read by point is turned into pixel coordinates first and then shares the integer read. Writing
 * a file goes through the in-memory encoder, so an encoding failure is reported before the target
 * file is opened or truncated.
 */
#include "Platform/Render/Canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

namespace render {
namespace {

// The number of pixels covering `points` at `scale`, or -1 when that is not a usable side.
int pixelSide(cg::Float points, double scale) {
    if (!std::isfinite(points) || !std::isfinite(scale) || points <= 0 || scale <= 0) {
        return -1;
    }
    // The small subtraction absorbs rounding noise: 100 points at 1.1 multiply to slightly more
    // than 110, which would otherwise round up to 111 pixels.
    const double pixels = std::ceil(points * scale - 1e-9);
    // Two finite factors can still overflow to infinity, which the upper limit catches before the
    // cast to int.
    if (!(pixels >= 1) || pixels > Canvas::kMaxPixelSide) {
        return -1;
    }
    return static_cast<int>(pixels);
}

}  // namespace

Canvas::Canvas(cg::Size size, double scale, std::optional<ui::Color> background)
    : size_(size), scale_(scale) {
    const int width = pixelSide(size.width, scale);
    const int height = pixelSide(size.height, scale);
    if (width < 0 || height < 0) {
        return;
    }
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return;
    }
    cairo_t *cr = cairo_create(surface);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        return;
    }
    // The members are set once both Cairo objects exist, so an early return above leaves the
    // canvas invalid with nothing to release.
    surface_ = surface;
    cairo_ = cr;
    pixelWidth_ = width;
    pixelHeight_ = height;
    cairo_scale(cr, scale, scale);
    if (background) {
        cairo_save(cr);
        // SOURCE stores the colour with its alpha instead of blending it; the restore brings back
        // normal blending for later drawing.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, background->red, background->green, background->blue, background->alpha);
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

Canvas::~Canvas() {
    if (cairo_) {
        cairo_destroy(cairo_);
    }
    if (surface_) {
        cairo_surface_destroy(surface_);
    }
}

Pixel Canvas::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= pixelWidth_ || y >= pixelHeight_) {
        return {};
    }
    // Cairo may hold back drawing, so it must be flushed before the memory is read directly.
    cairo_surface_flush(surface_);
    const unsigned char *data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    if (!data) {
        return {};
    }
    // ARGB32 is one native-endian 32-bit word per pixel.
    std::uint32_t word = 0;
    std::memcpy(&word, data + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x) * 4,
                sizeof word);
    const unsigned a = word >> 24;
    // Also keeps the division below from dividing by zero.
    if (a == 0) {
        return {};
    }
    // Colours are stored premultiplied by alpha.
    auto unpremultiply = [a](unsigned c) {
        // Adding half of alpha rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64) /
        // 128 = 128.
        return static_cast<std::uint8_t>(std::min(255u, (c * 255 + a / 2) / a));
    };
    return Pixel{unpremultiply((word >> 16) & 0xff), unpremultiply((word >> 8) & 0xff),
                 unpremultiply(word & 0xff), static_cast<std::uint8_t>(a)};
}

Pixel Canvas::pixelAt(cg::Point point) const {
    const double x = std::floor(point.x * scale_);
    const double y = std::floor(point.y * scale_);
    // Checked as doubles, since casting an out-of-range value to int is undefined. Flooring sends
    // -0.2 to -1, outside the image, where a plain cast would give pixel 0.
    if (!std::isfinite(x) || !std::isfinite(y) || x < 0 || y < 0 || x >= pixelWidth_ || y >= pixelHeight_) {
        return {};
    }
    return pixel(static_cast<int>(x), static_cast<int>(y));
}

bool Canvas::writePng(const std::filesystem::path &path, std::string *error) const {
    const std::optional<std::string> png = encodePng(error);
    if (!png) {
        return false;
    }
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(png->data(), static_cast<std::streamsize>(png->size()));
    // Closing flushes the buffer, so a late write error shows in the check below, as does a failed
    // open.
    out.close();
    if (!out) {
        if (error) {
            *error = "cannot write " + path.string() +
                     (errno != 0 ? std::string(": ") + std::strerror(errno) : "");
        }
        return false;
    }
    return true;
}

std::optional<std::string> Canvas::encodePng(std::string *error) const {
    if (!surface_) {
        if (error) {
            *error = "the canvas has no pixels (its size or scale is not usable)";
        }
        return std::nullopt;
    }
    cairo_surface_flush(surface_);
    std::string png;
    const cairo_status_t status = cairo_surface_write_to_png_stream(
            surface_,
            [](void *closure, const unsigned char *data, unsigned int length) {
                // Cairo delivers the PNG in pieces; `closure` is the string they are collected in.
                static_cast<std::string *>(closure)->append(reinterpret_cast<const char *>(data), length);
                return CAIRO_STATUS_SUCCESS;
            },
            &png);
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error) {
            *error = std::string("cannot encode a PNG: ") + cairo_status_to_string(status);
        }
        return std::nullopt;
    }
    return png;
}

}  // namespace render
