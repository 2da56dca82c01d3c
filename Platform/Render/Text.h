#pragma once

// Text drawn with Pango, on one line (labels) or wrapped (text views): shaped (Arabic joins and runs right
// to left), with fallback fonts for scripts and colour emoji that the text's face lacks.
//
// One line follows the platform's single-line label: the line box is centred vertically in the bounds
// and placed horizontally by the alignment ("natural" and "justified" start on the text's own side, the
// right for text whose first strong character is right-to-left). When the line is wider than the bounds
// and the style allows it, the font shrinks to fit, but not below `minimumScaleFactor` of its size (a
// factor of 0 or less sets no bound) nor below 1 point; what still does not fit is truncated with an
// ellipsis where the line-break mode says (head, middle or tail), or cut at the bounds by the other modes.
// A truncated line is placed by the extent of its ink. Nothing is drawn outside the bounds' sides, and
// bounds without width or height draw nothing. Line breaks in the text are shown, not followed.
//
// Wrapped text (a text view's) fills the width of its bounds from their top: lines break between words,
// inside a word only when it is wider than a line, and at line breaks in the text. The whole text takes the
// side of its first strong character: "natural" and "justified" start there, while left, right and centre
// are what they say. Lines below the bounds are cut off. Nothing shrinks and nothing is truncated.
//
// The system font is DejaVu Sans; a named font is asked for by its name and falls back the same way.
// Weights map to the nearest Pango weight. Bytes that are not UTF-8 are drawn as replacement characters.
// Sizes that are not positive and finite draw nothing, and a size is capped at `kMaxFontPixels` device
// pixels so that no glyph image grows without bound.

#include <string_view>

#include "Platform/Graphics/Color.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/Label.h"

typedef struct _cairo cairo_t;

namespace render {

inline constexpr double kMaxFontPixels = 2048;

struct TextStyle {
    ui::Font font = ui::Font::systemFont(17);
    ui::Color color = ui::Color::blackColor();
    ui::TextAlignment alignment = ui::TextAlignment::Natural;
    ui::LineBreakMode lineBreakMode = ui::LineBreakMode::ByTruncatingTail;
    bool adjustsFontSizeToFitWidth = false;
    double minimumScaleFactor = 0;
};

// What was drawn: the font size used, whether an ellipsis replaced part of the text, the box of the line
// (of all the lines, for wrapped text, however many the bounds show) and how many lines there are.
struct TextPlacement {
    bool drawn = false;
    cg::Float fontSize = 0;
    bool truncated = false;
    bool rightToLeft = false;
    cg::Rect line;
    int lineCount = 0;
};

// Draws `text` in `bounds` (in the current Cairo user space) and says how.
TextPlacement drawSingleLineText(cairo_t *cr, std::string_view text, const TextStyle &style,
                                 const cg::Rect &bounds);
// Draws `text` wrapped to the width of `bounds`, from their top (see above); the style's line-break and
// shrinking settings do not apply.
TextPlacement drawWrappedText(cairo_t *cr, std::string_view text, const TextStyle &style,
                              const cg::Rect &bounds);

}  // namespace render
