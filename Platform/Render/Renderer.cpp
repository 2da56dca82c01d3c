/*
 * Walks a view tree and paints it through one Cairo handle, parents before children. The walk
 * carries an origin, the canvas position of the current view's or layer's point (0, 0), and adds
 * it to coordinates by hand; the Cairo matrix is moved just for shape paths and pictures, inside a
 * save and restore. Views and bare layers take separate recursive paths that share the painting of
 * shadow, background and shape. Opacity groups and clips are opened and closed in strict nesting,
 * so an early return has to come before the group is opened. The snapshot functions build a canvas
 * and run the same walk on it.
 */
#include "Platform/Render/Renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

#include "Platform/Render/CairoContext.h"
#include "Platform/Render/Shadow.h"
#include "Platform/Render/Text.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"

namespace render {
namespace {

// A highlighted button's picture is this much darker (the share of black laid over it).
constexpr double kHighlightDimming = 1.0 / 3;
// The switch's own colours: the on track and the light grey of the off track's and the thumb's edges.
const ui::Color kSwitchOnTint = ui::Color::rgba(76.0 / 255, 217.0 / 255, 100.0 / 255);
const ui::Color kSwitchOutline = ui::Color::white(0.88);

using render::usable;
// The using declaration above is needed because these overloads would otherwise hide the one for
// plain numbers.
bool usable(cg::Point p) {
    return usable(p.x) && usable(p.y);
}
// Sizes may be negative here; `roundedRect` and `drawLayer` standardize their rectangles
// themselves.
bool usable(const cg::Rect &r) {
    return usable(r.origin) && usable(r.size.width) && usable(r.size.height);
}

// Replaces the current path and leaves the new one for the caller to fill, stroke or clip with.
void roundedRect(cairo_t *cr, const cg::Rect &area, cg::Float cornerRadius) {
    const cg::Rect r = cg::standardized(area);
    // The radius is held to half the shorter side so that opposite corners cannot overlap: 15 on a
    // 40 by 20 rectangle becomes 10. A negative or non-finite radius gives square corners.
    const double radius = std::isfinite(cornerRadius)
                                  ? std::clamp(cornerRadius, 0.0, std::min(r.size.width, r.size.height) / 2)
                                  : 0;
    cairo_new_path(cr);
    if (radius <= 0) {
        cairo_rectangle(cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
        return;
    }
    const double x0 = cg::minX(r), y0 = cg::minY(r), x1 = cg::maxX(r), y1 = cg::maxY(r);
    cairo_new_sub_path(cr);
    // The arcs run clockwise on screen from the top right corner. Cairo joins each to the end of
    // the one before with a straight line, which forms the right, bottom and left sides; closing
    // the path adds the top.
    cairo_arc(cr, x1 - radius, y0 + radius, radius, -cg::kPi / 2, 0);
    cairo_arc(cr, x1 - radius, y1 - radius, radius, 0, cg::kPi / 2);
    cairo_arc(cr, x0 + radius, y1 - radius, radius, cg::kPi / 2, cg::kPi);
    cairo_arc(cr, x0 + radius, y0 + radius, radius, cg::kPi, 3 * cg::kPi / 2);
    cairo_close_path(cr);
}

// A z-position that sorts: one that is not a number counts as 0.
double orderKey(double z) {
    // A NaN compares false with everything, which would break the ordering `std::stable_sort`
    // requires.
    return std::isnan(z) ? 0 : z;
}

double unitOpacity(double opacity) {
    // Infinity also reads as 0 here, not as 1, so a non-finite opacity makes its owner invisible.
    return std::isfinite(opacity) ? std::clamp(opacity, 0.0, 1.0) : 0.0;
}

cairo_line_cap_t cairoCap(cg::LineCap cap) {
    return cap == cg::LineCap::Round    ? CAIRO_LINE_CAP_ROUND
           : cap == cg::LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                        : CAIRO_LINE_CAP_BUTT;
}

cairo_line_join_t cairoJoin(cg::LineJoin join) {
    return join == cg::LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
           : join == cg::LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                         : CAIRO_LINE_JOIN_MITER;
}

// Where a picture of `size` goes in `bounds` under a content mode.
cg::Rect placeImage(cg::Size size, const cg::Rect &bounds, ui::ContentMode mode) {
    const double bw = bounds.size.width, bh = bounds.size.height;
    double w = size.width, h = size.height;
    double ax = 0.5, ay = 0.5;  // where the picture is anchored: 0 left or top, 1 right or bottom
    switch (mode) {
        case ui::ContentMode::ScaleToFill:
        case ui::ContentMode::Redraw:
            return bounds;
        case ui::ContentMode::ScaleAspectFit:
        case ui::ContentMode::ScaleAspectFill: {
            // A 100 by 50 picture in 50 by 50 bounds has ratios 0.5 and 1: fit takes 0.5 and gives
            // 50 by 25, fill takes 1 and keeps 100 by 50. The division needs a size above 0, which
            // `drawImage` ensures.
            const double sx = bw / w, sy = bh / h;
            const double s = mode == ui::ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
            w *= s;
            h *= s;
            break;
        }
        case ui::ContentMode::Center:
            break;
        case ui::ContentMode::Top:
            ay = 0;
            break;
        case ui::ContentMode::Bottom:
            ay = 1;
            break;
        case ui::ContentMode::Left:
            ax = 0;
            break;
        case ui::ContentMode::Right:
            ax = 1;
            break;
        case ui::ContentMode::TopLeft:
            ax = 0, ay = 0;
            break;
        case ui::ContentMode::TopRight:
            ax = 1, ay = 0;
            break;
        case ui::ContentMode::BottomLeft:
            ax = 0, ay = 1;
            break;
        case ui::ContentMode::BottomRight:
            ax = 1, ay = 1;
            break;
    }
    // The anchor shares out the spare room: a picture 40 wide in bounds 100 wide starts 0, 30 or
    // 60 points in. A picture larger than the bounds makes the room negative, so it overhangs,
    // equally on both sides when centred.
    return cg::makeRect(bounds.origin.x + (bw - w) * ax, bounds.origin.y + (bh - h) * ay, w, h);
}

// The nearest view with a tint wins, starting with the view itself.
ui::Color tintFor(const ui::View &view) {
    for (const ui::View *v = &view; v != nullptr; v = v->superview()) {
        if (v->tintColor) {
            return *v->tintColor;
        }
    }
    return defaultTintColor();
}

// `cr_` and `context_` drive the same Cairo handle, so state set through one is seen by the other
// and saves must nest across both. The canvas must be valid, since the handle is used without a
// null check; `drawViewTree` sees to that.
class TreeDrawer {
  public:
    explicit TreeDrawer(Canvas &canvas) : cr_(canvas.cairo()), context_(canvas) {}

    // `origin` is where the view's point (0, 0) lands, which is not its top left corner once the
    // bounds are scrolled.
    void drawView(ui::View &view, cg::Point origin) {
        if (view.isHidden()) {
            return;
        }
        ca::Layer &layer = view.layer();
        const cg::Rect bounds = cg::offsetBy(view.bounds(), origin.x, origin.y);
        if (!usable(bounds) || layer.hidden) {
            return;
        }
        // The view's alpha and the layer's opacity are not multiplied: 0.5 and 0.8 give 0.5.
        const double opacity = unitOpacity(std::min(view.alpha(), layer.opacity));
        if (opacity <= 0) {
            return;
        }
        // No return may be added between here and `endGroup`, or a pushed group would stay open
        // and swallow later drawing.
        beginGroup(opacity);
        drawLayerBody(layer, bounds, origin);
        drawViewContent(view, bounds, origin);

        // Added layers and subviews, together by z-position.
        // Shared pointers, so that a view whose drawing changes the tree cannot pull an entry away.
        using Item = std::variant<std::shared_ptr<ca::Layer>, std::shared_ptr<ui::View>>;
        struct Entry {
            double z;
            Item item;
        };
        std::vector<Entry> entries;
        // Layers go in before subviews, and the stable sort keeps that order among equal
        // z-positions.
        for (const auto &sub : layer.sublayers()) {
            entries.push_back({orderKey(sub->zPosition), sub});
        }
        for (const auto &sub : view.subviews()) {
            entries.push_back({orderKey(sub->layer().zPosition), sub});
        }
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry &a, const Entry &b) { return a.z < b.z; });
        // Confines the clip to the children; it has to be undone before the group is composited.
        cairo_save(cr_);
        if (view.clipsToBounds || layer.masksToBounds) {
            roundedRect(cr_, bounds, layer.cornerRadius);
            cairo_clip(cr_);
        }
        for (const Entry &entry : entries) {
            if (const auto *sub = std::get_if<std::shared_ptr<ca::Layer>>(&entry.item)) {
                // Sublayers are placed from the view's point (0, 0), so they move with its
                // scrolled content.
                drawLayer(**sub, origin);
            } else {
                const std::shared_ptr<ui::View> &subview = std::get<std::shared_ptr<ui::View>>(entry.item);
                const cg::Rect frame = subview->frame(), subBounds = subview->bounds();
                // Subtracting the bounds origin applies the scroll offset. A subview with its
                // frame at (10, 20) and bounds starting at (0, 100) gets the origin (10, -80),
                // which puts its visible bounds back at (10, 20).
                drawView(*subview, {origin.x + frame.origin.x - subBounds.origin.x,
                                    origin.y + frame.origin.y - subBounds.origin.y});
            }
        }
        cairo_restore(cr_);
        endGroup(opacity);
    }

  private:
    // `origin` is where the superlayer's point (0, 0) lands on the canvas.
    void drawLayer(ca::Layer &layer, cg::Point origin) {
        if (layer.hidden) {
            return;
        }
        // Flips negative sizes, so that a frame at x 10 with width -5 becomes one at x 5 with
        // width 5, and the sublayers are placed from that corner.
        const cg::Rect frame = cg::standardized(layer.frame);
        const cg::Point own{origin.x + frame.origin.x, origin.y + frame.origin.y};
        const cg::Rect bounds{own, frame.size};
        if (!usable(bounds)) {
            return;
        }
        const double opacity = unitOpacity(layer.opacity);
        if (opacity <= 0) {
            return;
        }
        // Paired with `endGroup` below, as in `drawView`; the skips above come before it.
        beginGroup(opacity);
        drawLayerBody(layer, bounds, own);
        cairo_save(cr_);
        if (layer.masksToBounds) {
            roundedRect(cr_, bounds, layer.cornerRadius);
            cairo_clip(cr_);
        }
        // Sorted here rather than by the layer so that a z-position that is not a number keeps the order
        // sound.
        std::vector<std::shared_ptr<ca::Layer>> sublayers = layer.sublayers();
        // Sorts a copy of the shared pointers, which leaves the layer's own order alone.
        std::stable_sort(sublayers.begin(), sublayers.end(), [](const auto &a, const auto &b) {
            return orderKey(a->zPosition) < orderKey(b->zPosition);
        });
        for (const auto &sub : sublayers) {
            drawLayer(*sub, own);
        }
        cairo_restore(cr_);
        endGroup(opacity);
    }

    // Shadow, background and shape of a layer whose bounds lie at `bounds` and whose point (0, 0) lands at
    // `origin`.
    void drawLayerBody(ca::Layer &layer, const cg::Rect &bounds, cg::Point origin) {
        if (layer.shadowPath && layer.shadowColor && layer.shadowOpacity > 0 &&
            std::isfinite(layer.shadowRadius)) {
            ui::Color color = *layer.shadowColor;
            // Both factors are clamped before they are multiplied: alpha 0.5 at shadow opacity 0.5
            // gives 0.25.
            color.alpha = unitOpacity(color.alpha) * unitOpacity(layer.shadowOpacity);
            // A copy, because the transform changes the path in place and the layer's own path
            // must stay in layer coordinates.
            ui::BezierPath path = *layer.shadowPath;
            path.applyTransform(cg::AffineTransform::translation(origin.x, origin.y));
            drawShadow(cr_, path, layer.shadowOffset, std::max(0.0, layer.shadowRadius) / 2, color);
        }
        if (layer.backgroundColor) {
            roundedRect(cr_, bounds, layer.cornerRadius);
            setSourceColor(cr_, *layer.backgroundColor);
            cairo_fill(cr_);
        }
        auto *shape = dynamic_cast<ca::ShapeLayer *>(&layer);
        if (!shape || !shape->path) {
            return;
        }
        // Keeps the clip, the translation and the line settings below from reaching the next
        // drawing.
        cairo_save(cr_);
        if (layer.masksToBounds) {
            roundedRect(cr_, bounds, layer.cornerRadius);
            cairo_clip(cr_);
        }
        // The shape's path is in layer coordinates, so the matrix is moved for it. The clip is set
        // first because `bounds` is already in canvas coordinates.
        cairo_translate(cr_, origin.x, origin.y);
        // Filling uses up the current path, so the stroke below builds it again. An unusable path
        // makes `appendPath` return false and that step is skipped.
        if (shape->fillColor && appendPath(cr_, shape->path->elements())) {
            cairo_set_fill_rule(cr_, shape->path->usesEvenOddFillRule ? CAIRO_FILL_RULE_EVEN_ODD
                                                                      : CAIRO_FILL_RULE_WINDING);
            setSourceColor(cr_, *shape->fillColor);
            cairo_fill(cr_);
        }
        const double width = shape->lineWidth;
        if (shape->strokeColor && std::isfinite(width) && width > 0 && width <= kMaxLength &&
            appendPath(cr_, shape->path->elements())) {
            cairo_set_line_width(cr_, width);
            cairo_set_line_cap(cr_, cairoCap(shape->lineCap));
            cairo_set_line_join(cr_, cairoJoin(shape->lineJoin));
            // A miter limit is the ratio of miter length to line width, which cannot be below 1,
            // so smaller or non-finite values become 1.
            cairo_set_miter_limit(
                    cr_, std::isfinite(shape->miterLimit) && shape->miterLimit >= 1 ? shape->miterLimit : 1);
            setSourceColor(cr_, *shape->strokeColor);
            cairo_stroke(cr_);
        }
        // Cairo's save and restore do not cover the current path, so it is cleared by hand.
        cairo_new_path(cr_);
        cairo_restore(cr_);
    }

    // Runs the view's own `draw` first and then paints the built-in content of the known view
    // types on top, all inside one clip.
    void drawViewContent(ui::View &view, const cg::Rect &bounds, cg::Point origin) {
        cairo_save(cr_);
        // A plain rectangle: the corner radius does not shape the view's own content.
        cairo_rectangle(cr_, bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height);
        cairo_clip(cr_);

        // The view's own drawing, in its coordinates. A draw that saves more than it restores is evened
        // out here, so that its state cannot leak into the next view.
        const std::size_t depth = context_.saveDepth();
        context_.saveGState();
        // Lets the view draw in its own coordinates, with its point (0, 0) landing at `origin`.
        context_.translateCTM(origin.x, origin.y);
        {
            ui::GraphicsContextScope scope(context_);
            view.draw(view.bounds());
        }
        // Undoes the save above together with any the view left open: from a depth of 2, a draw
        // with two unmatched saves ends at 5, and three restores lead back to 2.
        while (context_.saveDepth() > depth) {
            context_.restoreGState();
        }

        if (auto *label = dynamic_cast<ui::Label *>(&view)) {
            if (label->text) {
                TextStyle style;
                style.font = label->font;
                style.color = label->textColor;
                style.alignment = label->textAlignment;
                style.lineBreakMode = label->lineBreakMode;
                style.adjustsFontSizeToFitWidth = label->adjustsFontSizeToFitWidth;
                style.minimumScaleFactor = label->minimumScaleFactor;
                drawSingleLineText(cr_, *label->text, style, bounds);
            }
        } else if (auto *imageView = dynamic_cast<ui::ImageView *>(&view)) {
            // A highlighted view without a highlighted image falls back to its normal one.
            const std::shared_ptr<ui::Image> &image = imageView->isHighlighted && imageView->highlightedImage
                                                              ? imageView->highlightedImage
                                                              : imageView->image;
            if (image) {
                // Dimming applies to the button's own image view; another image view added to the
                // same button keeps its brightness.
                const auto *button = dynamic_cast<const ui::Button *>(view.superview());
                const bool dimmed = button && button->imageView() == imageView && button->isHighlighted() &&
                                    button->adjustsImageWhenHighlighted;
                drawImage(*image, bounds, view.contentMode,
                          image->renderingMode() == ui::ImageRenderingMode::AlwaysTemplate
                                  ? std::optional<ui::Color>(tintFor(view))
                                  : std::nullopt,
                          dimmed);
            }
        } else if (auto *textView = dynamic_cast<ui::TextView *>(&view)) {
            drawTextView(*textView, bounds, origin);
        } else if (auto *toggle = dynamic_cast<ui::Switch *>(&view)) {
            drawSwitch(*toggle, bounds);
        }
        cairo_restore(cr_);
    }

    // The text in the view's container: its insets and the line padding inside the bounds' width, from the
    // top of the content (so that it scrolls with the content offset) down to the bottom of what shows.
    void drawTextView(const ui::TextView &view, const cg::Rect &bounds, cg::Point origin) {
        if (view.text.empty()) {
            return;
        }
        const ui::EdgeInsets inset = view.textContainerInset;
        const double padding =
                std::isfinite(view.lineFragmentPadding) ? std::max(0.0, view.lineFragmentPadding) : 0;
        // `origin` already holds the scroll offset, so the text moves with the content while
        // `bounds` stays put.
        const double left = origin.x + inset.left + padding;
        const double top = origin.y + inset.top;
        // With bounds 200 wide, side insets of 8 and padding of 5, the text is 174 wide. The
        // height reaches from the scrolled top to the visible bottom: for a view 300 high at the
        // canvas top, scrolled by 100 with insets of 8, the top is -92 and the height 384.
        const cg::Rect area =
                cg::makeRect(left, top, bounds.size.width - inset.left - inset.right - 2 * padding,
                             cg::maxY(bounds) - inset.bottom - top);
        TextStyle style;
        style.font = view.font;
        style.color = view.textColor.value_or(ui::Color::blackColor());
        style.alignment = view.textAlignment;
        drawWrappedText(cr_, view.text, style, area);
    }

    // The platform's switch: a rounded track, filled with the on tint when on and outlined in light grey
    // when off, and a round white thumb at the end the value points to; dimmed to half while disabled.
    void drawSwitch(const ui::Switch &toggle, const cg::Rect &bounds) {
        // The switch keeps its intrinsic size at the top left of the bounds and does not stretch
        // with them.
        const cg::Size size = toggle.intrinsicContentSize();
        const cg::Rect track = cg::makeRect(bounds.origin.x, bounds.origin.y, size.width, size.height);
        const double radius = size.height / 2;
        // The group lets track and thumb fade as one picture; faded separately, the track would
        // show through the thumb. The same test below must match this one so that the push is
        // popped.
        if (!toggle.isEnabled()) {
            cairo_push_group(cr_);
        }
        // The inset is half the 1.5 point outline, which keeps the stroke's outer edge on the
        // track's edge. The radius shrinks by as much, so the ends stay round.
        roundedRect(cr_, cg::insetBy(track, 0.75, 0.75), radius - 0.75);
        if (toggle.isOn()) {
            setSourceColor(cr_, toggle.onTintColor.value_or(kSwitchOnTint));
            cairo_fill(cr_);
        } else {
            setSourceColor(cr_, ui::Color::whiteColor());
            // Keeps the path so that the outline can be stroked along it.
            cairo_fill_preserve(cr_);
            setSourceColor(cr_, kSwitchOutline);
            cairo_set_line_width(cr_, 1.5);
            cairo_stroke(cr_);
        }
        // Leaves 2 points around the thumb. On a track 51 by 31 it is 27 across and starts 2
        // points in when off and 22 when on.
        const double thumb = size.height - 4;
        const double thumbX = toggle.isOn() ? cg::maxX(track) - 2 - thumb : track.origin.x + 2;
        cairo_new_path(cr_);
        cairo_arc(cr_, thumbX + thumb / 2, track.origin.y + 2 + thumb / 2, thumb / 2, 0, 2 * cg::kPi);
        setSourceColor(cr_, toggle.thumbTintColor.value_or(ui::Color::whiteColor()));
        cairo_fill_preserve(cr_);
        setSourceColor(cr_, kSwitchOutline);
        cairo_set_line_width(cr_, 0.5);
        cairo_stroke(cr_);
        if (!toggle.isEnabled()) {
            cairo_pop_group_to_source(cr_);
            cairo_paint_with_alpha(cr_, 0.5);
        }
    }

    void drawImage(const ui::Image &image, const cg::Rect &bounds, ui::ContentMode mode,
                   const std::optional<ui::Color> &tint, bool dimmed) {
        // The file is read again at each draw; nothing is cached here. On failure Cairo still
        // returns a surface object, carrying the error, so the status is tested instead of null
        // and the object is destroyed either way.
        cairo_surface_t *picture = cairo_image_surface_create_from_png(image.path().c_str());
        if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(picture);
            return;
        }
        const int pw = cairo_image_surface_get_width(picture), ph = cairo_image_surface_get_height(picture);
        cg::Size size = image.size();
        // Without a usable size of its own, the image is measured from its pixels: 120 by 80 at
        // scale 2 gives 60 by 40 points.
        if (!(size.width > 0) || !(size.height > 0) || !usable(size.width) || !usable(size.height)) {
            const double scale = image.scale() > 0 && std::isfinite(image.scale()) ? image.scale() : 1;
            size = {pw / scale, ph / scale};
        }
        const cg::Rect place = placeImage(size, bounds, mode);
        // The pixel counts are divisors below, and a place with no area would make the matrix
        // impossible to invert, which puts Cairo into an error state.
        if (pw > 0 && ph > 0 && usable(place) && place.size.width > 0 && place.size.height > 0) {
            cairo_save(cr_);
            // Clipped to the picture's place with its edge pixels repeated outward, so that scaling does not
            // fade the edges into transparency.
            cairo_rectangle(cr_, place.origin.x, place.origin.y, place.size.width, place.size.height);
            cairo_clip(cr_);
            cairo_translate(cr_, place.origin.x, place.origin.y);
            // From here one unit is one picture pixel: 120 pixels shown 60 points wide scale by
            // 0.5, on top of the canvas's own scale.
            cairo_scale(cr_, place.size.width / pw, place.size.height / ph);
            cairo_pattern_t *pattern = cairo_pattern_create_for_surface(picture);
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
            if (tint) {
                setSourceColor(cr_, *tint);
                // Masking uses just the picture's alpha, so the tint replaces its colours and
                // keeps its shape.
                cairo_mask(cr_, pattern);
            } else {
                cairo_set_source(cr_, pattern);
                cairo_paint(cr_);
            }
            if (dimmed) {
                // Darker where the picture is, nowhere else.
                setSourceColor(cr_, ui::Color::blackColor().withAlphaComponent(kHighlightDimming));
                cairo_mask(cr_, pattern);
            }
            // Drops this reference to the pattern; the picture has its own and is released after
            // the block, whether or not it was drawn.
            cairo_pattern_destroy(pattern);
            cairo_restore(cr_);
        }
        cairo_surface_destroy(picture);
    }

    // Redirects drawing to a temporary surface so that overlapping parts fade together. At full
    // opacity the result would be the same without it, so the extra surface is spared.
    void beginGroup(double opacity) {
        if (opacity < 1) {
            cairo_push_group(cr_);
        }
    }

    // Must get the same opacity as the matching `beginGroup`, or the pop would have no push to
    // answer. Popping also restores the Cairo state saved by the push.
    void endGroup(double opacity) {
        if (opacity < 1) {
            cairo_pop_group_to_source(cr_);
            cairo_paint_with_alpha(cr_, opacity);
        }
    }

    cairo_t *cr_;
    CairoContext context_;
};

}  // namespace

ui::Color defaultTintColor() {
    return ui::Color::rgba(0, 122.0 / 255, 1);
}

void drawViewTree(ui::View &root, Canvas &canvas) {
    if (!canvas.isValid()) {
        return;
    }
    // Keeps the tree alive while a view's drawing code runs, in case it changes the tree.
    const std::shared_ptr<ui::View> keep = root.weak_from_this().lock();
    // Negating the bounds origin brings the visible corner to the canvas's (0, 0): a root scrolled
    // to (0, 50) is drawn from (0, -50).
    const cg::Point origin = root.bounds().origin;
    TreeDrawer(canvas).drawView(root, {-origin.x, -origin.y});
}

// The result is not null even when the size is unusable; drawing is then skipped and the caller
// can ask `isValid()`.
std::unique_ptr<Canvas> snapshot(ui::View &root, double scale, std::optional<ui::Color> background) {
    auto canvas = std::make_unique<Canvas>(root.bounds().size, scale, background);
    drawViewTree(root, *canvas);
    return canvas;
}

bool writeSnapshot(ui::View &root, double scale, const std::filesystem::path &path, std::string *error,
                   std::optional<ui::Color> background) {
    // The temporary canvas lives until the end of this statement, so it outlasts the write. An
    // invalid one fails in `encodePng`, which fills in `error`.
    return snapshot(root, scale, background)->writePng(path, error);
}

}  // namespace render
