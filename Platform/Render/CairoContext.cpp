/*
 * Carries out drawing operations on a Cairo context. Cairo keeps its source colour, fill rule and
 * line settings between calls, so perform sets the ones a fill or stroke uses just before painting
 * and does not depend on what an earlier operation left. Geometry is checked whole before any of
 * it reaches Cairo, so a shape with one unusable number is skipped, not drawn in part. Colours and
 * the miter limit are corrected instead, and the shape is still drawn.
 */
#include "Platform/Render/CairoContext.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace render {
namespace {

// NaN and both infinities become 0, not the nearer end of the range, so an infinite alpha paints
// nothing; a finite 1.5 becomes 1.
double unit(double value) {
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}

bool finite(cg::Point p) {
    return usable(p.x) && usable(p.y);
}

// A type outside the enumeration falls through to false, which makes appendPath refuse the whole
// path. Angles need only be finite, while lengths and coordinates must pass usable.
bool finiteElement(const cg::PathElement &e) {
    switch (e.type) {
        case cg::PathElementType::MoveTo:
        case cg::PathElementType::LineTo:
        case cg::PathElementType::Close:
            return finite(e.point);
        case cg::PathElementType::CurveTo:
            return finite(e.point) && finite(e.control1) && finite(e.control2);
        case cg::PathElementType::Arc:
            return finite(e.point) && finite(e.center) && usable(e.radius) && std::isfinite(e.startAngle) &&
                   std::isfinite(e.sweep);
    }
    return false;
}

// Butt leaves the switch for the last return, which also serves any unlisted value; the join
// version does the same with Miter.
cairo_line_cap_t toCairo(cg::LineCap cap) {
    switch (cap) {
        case cg::LineCap::Round:
            return CAIRO_LINE_CAP_ROUND;
        case cg::LineCap::Square:
            return CAIRO_LINE_CAP_SQUARE;
        case cg::LineCap::Butt:
            break;
    }
    return CAIRO_LINE_CAP_BUTT;
}

cairo_line_join_t toCairo(cg::LineJoin join) {
    switch (join) {
        case cg::LineJoin::Round:
            return CAIRO_LINE_JOIN_ROUND;
        case cg::LineJoin::Bevel:
            return CAIRO_LINE_JOIN_BEVEL;
        case cg::LineJoin::Miter:
            break;
    }
    return CAIRO_LINE_JOIN_MITER;
}

}  // namespace

void setSourceColor(cairo_t *cr, const ui::Color &color) {
    cairo_set_source_rgba(cr, unit(color.red), unit(color.green), unit(color.blue), unit(color.alpha));
}

// Replaces the context's current path. On false the path is left empty, because the old one is
// cleared first and every element is checked before the first is added.
bool appendPath(cairo_t *cr, const std::vector<cg::PathElement> &elements) {
    cairo_new_path(cr);
    if (!std::all_of(elements.begin(), elements.end(), finiteElement)) {
        return false;
    }
    for (const cg::PathElement &e : elements) {
        switch (e.type) {
            case cg::PathElementType::MoveTo:
                cairo_move_to(cr, e.point.x, e.point.y);
                break;
            case cg::PathElementType::LineTo:
                cairo_line_to(cr, e.point.x, e.point.y);
                break;
            case cg::PathElementType::CurveTo:
                cairo_curve_to(cr, e.control1.x, e.control1.y, e.control2.x, e.control2.y, e.point.x,
                               e.point.y);
                break;
            case cg::PathElementType::Arc:
                // The element's own start point was already reached by the move or line before it.
                if (e.radius <= 0 || e.sweep == 0) {
                    // An arc with no extent still has to move the current point to its end, since
                    // the next element continues from there.
                    cairo_line_to(cr, e.point.x, e.point.y);
                } else if (e.sweep > 0) {
                    cairo_arc(cr, e.center.x, e.center.y, e.radius, e.startAngle, e.startAngle + e.sweep);
                } else {
                    // cairo_arc raises an end angle that lies below the start by full turns, so a
                    // sweep of -90 degrees from 0 would be drawn as 270 degrees the other way.
                    cairo_arc_negative(cr, e.center.x, e.center.y, e.radius, e.startAngle,
                                       e.startAngle + e.sweep);
                }
                break;
            case cg::PathElementType::Close:
                cairo_close_path(cr);
                break;
        }
    }
    return true;
}

void CairoContext::perform(const cg::DrawOperation &op) {
    if (!cairo_) {
        return;
    }
    switch (op.type) {
        case cg::DrawOperationType::Save:
            cairo_save(cairo_);
            break;
        case cg::DrawOperationType::Restore:
            // Needs an earlier matching Save: an unmatched cairo_restore puts the context into a
            // lasting error state.
            cairo_restore(cairo_);
            break;
        case cg::DrawOperationType::Translate:
            break;
        case cg::DrawOperationType::FillPath:
            if (appendPath(cairo_, op.elements)) {
                cairo_set_fill_rule(cairo_, op.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
                setSourceColor(cairo_, op.state.fillColor);
                cairo_fill(cairo_);
            }
            break;
        case cg::DrawOperationType::StrokePath: {
            const double width = op.state.lineWidth;
            if (!usable(width) || width <= 0 || !appendPath(cairo_, op.elements)) {
                // A bad width ends the test before appendPath runs, so an older path could still
                // be in the context; clear it here.
                cairo_new_path(cairo_);
                break;
            }
            cairo_set_line_width(cairo_, width);
            cairo_set_line_cap(cairo_, toCairo(op.state.lineCap));
            cairo_set_line_join(cairo_, toCairo(op.state.lineJoin));
            const double limit = op.state.miterLimit;
            // A miter's length is at least the line width, so 1 is the lowest limit with a
            // meaning, and it turns corners into bevels. NaN, infinity and smaller values all end
            // up there.
            cairo_set_miter_limit(cairo_, std::isfinite(limit) && limit >= 1 ? limit : 1);
            setSourceColor(cairo_, op.state.strokeColor);
            cairo_stroke(cairo_);
            break;
        }
        case cg::DrawOperationType::FillRect: {
            const cg::Rect &r = op.rect;
            if (!finite(r.origin) || !usable(r.size.width) || !usable(r.size.height)) {
                break;
            }
            cairo_new_path(cairo_);
            cairo_rectangle(cairo_, r.origin.x, r.origin.y, r.size.width, r.size.height);
            // An earlier FillPath may have left the even-odd rule set.
            cairo_set_fill_rule(cairo_, CAIRO_FILL_RULE_WINDING);
            setSourceColor(cairo_, op.state.fillColor);
            cairo_fill(cairo_);
            break;
        }
    }
}

}  // namespace render
