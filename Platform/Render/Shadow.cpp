/*
 * Draws a path's shadow by way of an alpha mask. drawShadow moves the path, works out how far the
 * blur can reach, rasterizes the part of the shape near the clip, blurs that mask in place and
 * paints the colour through it. boxRadii turns the standard deviation into three radii; for each
 * of them boxPass runs once along the rows and once along the columns. Blurring happens in device
 * pixels, while positions stay in user units.
 */
#include "Platform/Render/Shadow.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/Render/CairoContext.h"

namespace render {
namespace {

// A Gaussian blur is approximated by three box blurs in a row (each pass costs the same whatever the
// radius); these are the box widths whose combination has standard deviation `sigma`.
std::vector<int> boxRadii(double sigma) {
    // Chooses odd widths, then returns radii. For sigma 2, `ideal` is 4.12, so `lower` is 3 and
    // `upper` 5; `m` is 1.5, rounds to 2 and gives the radii 1, 1 and 2.
    constexpr int passes = 3;
    const double ideal = std::sqrt(12 * sigma * sigma / passes + 1);
    int lower = static_cast<int>(std::floor(ideal));
    // Only an odd width has a middle pixel; an even one would shift the shape.
    if (lower % 2 == 0) {
        --lower;
    }
    const int upper = lower + 2;
    const double m = (12 * sigma * sigma - passes * lower * lower - 4.0 * passes * lower - 3.0 * passes) /
                     (-4.0 * lower - 4);
    const int lowerCount = static_cast<int>(std::lround(m));
    std::vector<int> radii;
    for (int i = 0; i < passes; ++i) {
        radii.push_back(((i < lowerCount ? lower : upper) - 1) / 2);
    }
    return radii;
}

// One box blur of radius `radius` along every line of an 8-bit mask; outside the mask counts as empty.
void boxPass(unsigned char *data, int lines, int length, std::ptrdiff_t lineStep, std::ptrdiff_t step,
             int radius, std::vector<int> &scratch) {
    if (radius <= 0) {
        return;
    }
    const int window = 2 * radius + 1;
    scratch.assign(static_cast<std::size_t>(length), 0);
    for (int line = 0; line < lines; ++line) {
        unsigned char *base = data + line * lineStep;
        // Results overwrite the input, so the line is copied first: the running sum must later
        // subtract the original values.
        for (int i = 0; i < length; ++i) {
            scratch[static_cast<std::size_t>(i)] = base[i * step];
        }
        int sum = 0;
        for (int j = 0; j <= std::min(radius, length - 1); ++j) {
            sum += scratch[static_cast<std::size_t>(j)];
        }
        for (int i = 0; i < length; ++i) {
            base[i * step] = static_cast<unsigned char>((sum + window / 2) / window);
            const int enter = i + radius + 1, leave = i - radius;
            if (enter < length) {
                sum += scratch[static_cast<std::size_t>(enter)];
            }
            if (leave >= 0) {
                sum -= scratch[static_cast<std::size_t>(leave)];
            }
        }
    }
}

}  // namespace

void drawShadow(cairo_t *cr, const ui::BezierPath &path, cg::Size offset, double sigma,
                const ui::Color &color) {
    if (!cr || path.isEmpty() || !std::isfinite(sigma) || sigma < 0 || !std::isfinite(offset.width) ||
        !std::isfinite(offset.height)) {
        return;
    }
    ui::BezierPath moved = path;
    moved.applyTransform(cg::AffineTransform::translation(offset.width, offset.height));
    cairo_save(cr);
    if (!appendPath(cr, moved.elements())) {
        cairo_restore(cr);
        return;
    }
    double ux = 1, uy = 0;
    cairo_user_to_device_distance(cr, &ux, &uy);
    const double scale = std::hypot(ux, uy);
    const double sigmaPixels = std::min(sigma * scale, kMaxShadowSigmaPixels);
    // Three standard deviations in whole pixels plus one spare pixel, in user units: scale 2 and
    // sigma 2 give 12 / 2 + 1 / 2 = 6.5.
    const double reach = std::ceil(3 * sigmaPixels) / scale + 1 / scale;

    // The region worth computing: the shape grown by the blur's reach, within the clip grown the same way.
    double x0, y0, x1, y1, cx0, cy0, cx1, cy1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
    x0 = std::max(x0 - reach, cx0 - reach);
    y0 = std::max(y0 - reach, cy0 - reach);
    x1 = std::min(x1 + reach, cx1 + reach);
    y1 = std::min(y1 + reach, cy1 + reach);
    // Whole device pixels, so that the mask's pixels sit on the canvas's.
    x0 = std::floor(x0 * scale) / scale;
    y0 = std::floor(y0 * scale) / scale;
    const int width = static_cast<int>(std::ceil((x1 - x0) * scale));
    const int height = static_cast<int>(std::ceil((y1 - y0) * scale));
    // The negated comparisons also stop NaN. The path is cleared by hand because cairo_restore
    // does not bring back an earlier path.
    if (!(x1 > x0) || !(y1 > y0) || width <= 0 || height <= 0 || width > 32767 || height > 32767) {
        cairo_new_path(cr);
        cairo_restore(cr);
        return;
    }

    cairo_surface_t *mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    // With the canvas's scale the mask accepts the path in user units, and the translation puts
    // (x0, y0) at its corner.
    cairo_surface_set_device_scale(mask, scale, scale);
    cairo_t *mc = cairo_create(mask);
    cairo_translate(mc, -x0, -y0);
    appendPath(mc, moved.elements());
    cairo_set_fill_rule(mc, path.usesEvenOddFillRule ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_set_source_rgba(mc, 0, 0, 0, 1);
    cairo_fill(mc);
    cairo_destroy(mc);

    // Direct pixel access needs a flush before it and a mark_dirty after it, or Cairo may work
    // from outdated contents.
    cairo_surface_flush(mask);
    unsigned char *data = cairo_image_surface_get_data(mask);
    if (data && sigmaPixels >= 0.5) {
        const std::ptrdiff_t stride = cairo_image_surface_get_stride(mask);
        std::vector<int> scratch;
        for (int radius : boxRadii(sigmaPixels)) {
            boxPass(data, height, width, stride, 1, radius, scratch);
            boxPass(data, width, height, 1, stride, radius, scratch);
        }
        cairo_surface_mark_dirty(mask);
    }

    cairo_new_path(cr);
    setSourceColor(cr, color);
    cairo_mask_surface(cr, mask, x0, y0);
    cairo_surface_destroy(mask);
    cairo_restore(cr);
}

}  // namespace render
