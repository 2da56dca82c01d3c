/*
 * Lays out text with Pango and draws it through Cairo. Both drawing functions start alike:
 * usableSize rejects input that cannot be drawn and caps the font size, cleanText prepares the
 * bytes, and prepare fills a Layout with text and font. The single-line path then measures,
 * shrinks if asked, ellipsizes if the line is still too wide, and places the line box itself. The
 * wrapped path gives width and alignment to Pango, which places the lines. When usableSize gives
 * nothing, both return a default TextPlacement with `drawn` false.
 */
#include "Platform/Render/Text.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "Platform/Render/CairoContext.h"

namespace render {
namespace {

// Shrinking stops here whatever the label allows: smaller text is unreadable and Pango's sizes are integers
// of 1/1024 point.
constexpr double kMinFontSize = 1;

// The platform's weight values and the Pango weights that look like them.
constexpr std::array<std::pair<double, PangoWeight>, 9> kWeights = {{
        {ui::FontWeight::UltraLight, PANGO_WEIGHT_ULTRALIGHT},
        {ui::FontWeight::Thin, PANGO_WEIGHT_THIN},
        {ui::FontWeight::Light, PANGO_WEIGHT_LIGHT},
        {ui::FontWeight::Regular, PANGO_WEIGHT_NORMAL},
        {ui::FontWeight::Medium, PANGO_WEIGHT_MEDIUM},
        {ui::FontWeight::Semibold, PANGO_WEIGHT_SEMIBOLD},
        {ui::FontWeight::Bold, PANGO_WEIGHT_BOLD},
        {ui::FontWeight::Heavy, PANGO_WEIGHT_ULTRABOLD},
        {ui::FontWeight::Black, PANGO_WEIGHT_HEAVY},
}};

// Picks the table entry at the smallest distance. The comparison is strict, so of two equally near
// entries the earlier one in kWeights wins.
PangoWeight pangoWeight(double weight) {
    if (!std::isfinite(weight)) {
        return PANGO_WEIGHT_NORMAL;
    }
    PangoWeight best = PANGO_WEIGHT_NORMAL;
    double distance = INFINITY;
    for (const auto &[platform, pango] : kWeights) {
        if (std::abs(platform - weight) < distance) {
            distance = std::abs(platform - weight);
            best = pango;
        }
    }
    return best;
}

// Valid UTF-8 without NUL bytes (Pango stops at the first one and warns about invalid sequences).
std::string cleanText(std::string_view text) {
    std::string noNul;
    noNul.reserve(text.size());
    for (char c : text) {
        if (c != '\0') {
            noNul.push_back(c);
        }
    }
    // GLib returns a newly allocated string, which is copied before it is freed here.
    gchar *valid = g_utf8_make_valid(noNul.data(), static_cast<gssize>(noNul.size()));
    std::string out = valid ? valid : "";
    g_free(valid);
    return out;
}

// PANGO_ELLIPSIZE_NONE tells drawSingleLineText to leave a long line whole and let the clip cut
// it.
PangoEllipsizeMode ellipsizeMode(ui::LineBreakMode mode) {
    switch (mode) {
        case ui::LineBreakMode::ByTruncatingHead:
            return PANGO_ELLIPSIZE_START;
        case ui::LineBreakMode::ByTruncatingMiddle:
            return PANGO_ELLIPSIZE_MIDDLE;
        case ui::LineBreakMode::ByTruncatingTail:
            return PANGO_ELLIPSIZE_END;
        case ui::LineBreakMode::ByWordWrapping:
        case ui::LineBreakMode::ByCharWrapping:
        case ui::LineBreakMode::ByClipping:
            break;
    }
    return PANGO_ELLIPSIZE_NONE;
}

// Owns the layout and the font description that prepare stores in it, and releases both on every
// return path. Pass it by reference: a copy would release the same pointers a second time.
struct Layout {
    PangoLayout *layout = nullptr;
    PangoFontDescription *font = nullptr;
    ~Layout() {
        if (font) {
            pango_font_description_free(font);
        }
        if (layout) {
            g_object_unref(layout);
        }
    }
    // An absolute size is not converted by the font map's resolution, so 17 user units become 17 *
    // 1024 Pango units. The layout keeps its own copy of the description, so each change of size
    // has to be handed over again; the next measurement then lays the text out afresh.
    void setSize(double size) {
        pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
        pango_layout_set_font_description(layout, font);
    }
    // The logical (or ink) box of the (single) line, in user units, where the layout puts it.
    cg::Rect logical(bool inkInstead = false) const {
        PangoRectangle r, ink;
        // A new iterator stands on the first line, and its extents are relative to the layout's
        // origin. Callers must therefore have the whole text on one line.
        PangoLayoutIter *iter = pango_layout_get_iter(layout);
        pango_layout_iter_get_line_extents(iter, &ink, &r);
        if (inkInstead) {
            r = ink;
        }
        pango_layout_iter_free(iter);
        return cg::makeRect(double(r.x) / PANGO_SCALE, double(r.y) / PANGO_SCALE,
                            double(r.width) / PANGO_SCALE, double(r.height) / PANGO_SCALE);
    }
};

// Reads the direction Pango resolved for the first line, so the text must be set before this is
// called.
bool rightToLeft(PangoLayout *layout) {
    PangoLayoutLine *first = pango_layout_get_line_readonly(layout, 0);
    return first && first->resolved_dir == PANGO_DIRECTION_RTL;
}

bool finiteRect(const cg::Rect &r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height);
}

// The font size to use for `style` in `cr`'s user space (capped, see Text.h); none when nothing can be drawn.
std::optional<double> usableSize(cairo_t *cr, const TextStyle &style, const cg::Rect &bounds,
                                 std::string_view text) {
    const double size = style.font.pointSize;
    // Written as negated comparisons so that a NaN size of the bounds fails as well as zero or
    // less.
    if (!cr || cairo_status(cr) != CAIRO_STATUS_SUCCESS || !finiteRect(bounds) || !std::isfinite(size) ||
        size <= 0 || text.empty() || !(bounds.size.width > 0) || !(bounds.size.height > 0)) {
        return std::nullopt;
    }
    double unitX = 1, unitY = 0;
    cairo_user_to_device_distance(cr, &unitX, &unitY);
    const double pixelsPerUnit = std::hypot(unitX, unitY);
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) {
        return std::nullopt;
    }
    // The cap is in device pixels and is converted to user units: at 2 pixels per unit it is 1024,
    // so a size of 1500 becomes 1024 and a size of 17 stays.
    return std::min(size, kMaxFontPixels / pixelsPerUnit);
}

// A layout of `clean` in the style's font at `size`, laid out alike at every device scale.
void prepare(Layout &l, cairo_t *cr, const std::string &clean, const TextStyle &style, double size) {
    l.layout = pango_cairo_create_layout(cr);
    // Glyph positions independent of the device scale, so that a text fits at every scale alike.
    cairo_font_options_t *options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(pango_layout_get_context(l.layout), options);
    cairo_font_options_destroy(options);
    // The options were changed on the context behind the layout's back; without this call the
    // layout could keep results computed with the old ones.
    pango_layout_context_changed(l.layout);
    pango_layout_set_text(l.layout, clean.data(), static_cast<int>(clean.size()));
    l.font = pango_font_description_new();
    pango_font_description_set_family(l.font,
                                      style.font.name == "System" ? "DejaVu Sans" : style.font.name.c_str());
    pango_font_description_set_weight(l.font, pangoWeight(style.font.weight));
    // Comes last because it hands the description to the layout, which copies it: a family or
    // weight set later would not reach the text.
    l.setSize(size);
}

}  // namespace

TextPlacement drawSingleLineText(cairo_t *cr, std::string_view text, const TextStyle &style,
                                 const cg::Rect &area) {
    TextPlacement placement;
    const cg::Rect bounds = cg::standardized(area);
    const std::optional<double> startSize = usableSize(cr, style, bounds, text);
    if (!startSize) {
        return placement;
    }
    double size = *startSize;
    Layout l;
    prepare(l, cr, cleanText(text), style, size);
    // Keeps line breaks from starting new lines, so the first line holds the whole text, as
    // `logical` and the placement below assume.
    pango_layout_set_single_paragraph_mode(l.layout, TRUE);

    const double width = bounds.size.width;
    // No width is set on the layout yet, so this is the natural width of the text.
    cg::Rect line = l.logical();
    if (style.adjustsFontSizeToFitWidth && line.size.width > width) {
        const double factor = style.minimumScaleFactor;
        // The lower bound for shrinking. At size 17 a factor of 0.5 gives 8.5, 0 gives 1, and 2
        // counts as 1 and gives 17, which means no shrinking. The outer minimum keeps a size
        // already below 1 from being enlarged.
        const double smallest = std::min(
                size, std::max(kMinFontSize,
                               std::isfinite(factor) && factor > 0 ? size * std::min(factor, 1.0) : 0));
        // Text width grows nearly in proportion to the size; a few rounds absorb the rest.
        for (int round = 0; round < 4 && line.size.width > width && size > smallest; ++round) {
            // With size 20, width 100 and a line of 130, the first round tries 15.38. If that line
            // still measures 101, the next round aims 2% lower than proportion asks, at 14.93.
            const double next =
                    line.size.width > 0 ? size * width / line.size.width * (round == 0 ? 1 : 0.98) : size;
            // Each round takes off at least 0.1%, so the size keeps falling until the line fits,
            // `smallest` is reached or the rounds run out.
            size = std::max(smallest, std::min(next, size * 0.999));
            l.setSize(size);
            line = l.logical();
        }
    }
    const PangoEllipsizeMode ellipsize = ellipsizeMode(style.lineBreakMode);
    if (line.size.width > width && ellipsize != PANGO_ELLIPSIZE_NONE) {
        // The width is set only now because Pango ellipsizes against it; set earlier, it would
        // have spoiled the measurements above.
        pango_layout_set_width(l.layout, static_cast<int>(std::max(0.0, width) * PANGO_SCALE));
        pango_layout_set_ellipsize(l.layout, ellipsize);
        placement.truncated = pango_layout_is_ellipsized(l.layout);
        // Pango gives the shortened line the layout's full width, however much of it the glyphs take; the
        // ink's horizontal extent is what gets placed.
        const cg::Rect ink = l.logical(true);
        // Only the horizontal extent is replaced. The height stays logical, so the vertical
        // position does not depend on which glyphs are left.
        line.origin.x = ink.origin.x;
        line.size.width = ink.size.width;
    }

    placement.rightToLeft = rightToLeft(l.layout);
    double left = bounds.origin.x;
    // For a line that is too wide the difference is negative: at width 100 and a line of 120,
    // centring starts 10 units left of the bounds and loses 10 on each side, while right alignment
    // loses 20 on the left.
    switch (style.alignment) {
        case ui::TextAlignment::Center:
            left += (width - line.size.width) / 2;
            break;
        case ui::TextAlignment::Right:
            left += width - line.size.width;
            break;
        case ui::TextAlignment::Left:
            break;
        case ui::TextAlignment::Natural:
        case ui::TextAlignment::Justified:
            if (placement.rightToLeft) {
                left += width - line.size.width;
            }
            break;
    }
    const double top = bounds.origin.y + (bounds.size.height - line.size.height) / 2;

    // Cut at the bounds' sides (even an ellipsis alone may not fit); above and below, a line taller than the
    // bounds keeps its glyphs whole.
    cairo_save(cr);
    // For bounds 20 high at y 0 and a line of 24, `top` is -2 and the clip runs from -2 to 22.
    const double clipTop = std::min(bounds.origin.y, top),
                 clipBottom = std::max(cg::maxY(bounds), top + line.size.height);
    cairo_rectangle(cr, bounds.origin.x, clipTop, bounds.size.width, clipBottom - clipTop);
    cairo_clip(cr);
    setSourceColor(cr, style.color);
    // Pango draws from the layout's origin, not from the line box, so the box's own offset is
    // taken off to bring its corner to (left, top).
    cairo_move_to(cr, left - line.origin.x, top - line.origin.y);
    pango_cairo_show_layout(cr, l.layout);
    cairo_restore(cr);

    placement.drawn = true;
    placement.fontSize = size;
    placement.lineCount = 1;
    placement.line = cg::makeRect(left, top, line.size.width, line.size.height);
    return placement;
}

TextPlacement drawWrappedText(cairo_t *cr, std::string_view text, const TextStyle &style,
                              const cg::Rect &area) {
    TextPlacement placement;
    const cg::Rect bounds = cg::standardized(area);
    const std::optional<double> size = usableSize(cr, style, bounds, text);
    if (!size) {
        return placement;
    }
    const std::string clean = cleanText(text);
    Layout l;
    prepare(l, cr, clean, style, *size);
    pango_layout_set_width(l.layout, static_cast<int>(bounds.size.width * PANGO_SCALE));
    pango_layout_set_wrap(l.layout, PANGO_WRAP_WORD_CHAR);
    // One side for the whole text, from its first strong character, so that "left" and "right" stay where
    // they are in every paragraph.
    placement.rightToLeft = rightToLeft(l.layout);
    // The direction had to be read while automatic direction was still on. Left on, it would make
    // Pango swap left and right in paragraphs whose direction differs from the context's. The base
    // direction set here now holds for all paragraphs, once the layout is told that its context
    // changed.
    pango_layout_set_auto_dir(l.layout, FALSE);
    pango_context_set_base_dir(pango_layout_get_context(l.layout),
                               placement.rightToLeft ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
    pango_layout_context_changed(l.layout);
    // Natural and justified keep this first choice; the other alignments replace it.
    PangoAlignment alignment = placement.rightToLeft ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT;
    if (style.alignment == ui::TextAlignment::Left) {
        alignment = PANGO_ALIGN_LEFT;
    } else if (style.alignment == ui::TextAlignment::Right) {
        alignment = PANGO_ALIGN_RIGHT;
    } else if (style.alignment == ui::TextAlignment::Center) {
        alignment = PANGO_ALIGN_CENTER;
    }
    pango_layout_set_alignment(l.layout, alignment);

    PangoRectangle logical;
    pango_layout_get_extents(l.layout, nullptr, &logical);
    cairo_save(cr);
    // Unlike the single-line clip, this one also holds above and below, so a line crossing the
    // bottom edge is cut through.
    cairo_rectangle(cr, bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height);
    cairo_clip(cr);
    setSourceColor(cr, style.color);
    cairo_move_to(cr, bounds.origin.x, bounds.origin.y);
    pango_cairo_show_layout(cr, l.layout);
    cairo_restore(cr);

    placement.drawn = true;
    placement.fontSize = *size;
    placement.lineCount = pango_layout_get_line_count(l.layout);
    // The box is relative to the layout, so the bounds' origin is added: a logical x of 51200 is
    // 50 units, and with bounds starting at 10 the box starts at 60.
    placement.line = cg::makeRect(bounds.origin.x + double(logical.x) / PANGO_SCALE,
                                  bounds.origin.y + double(logical.y) / PANGO_SCALE,
                                  double(logical.width) / PANGO_SCALE, double(logical.height) / PANGO_SCALE);
    return placement;
}

}  // namespace render
