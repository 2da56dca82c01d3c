#pragma once

// Font descriptors and the text metrics the views lay out with.
//
// Text is measured as the renderer (Platform/Render/Text.h) draws it, from a table of the system font's
// advances (FontMetricsTable.h) rather than a font library, so that every machine gives the same numbers:
// - A user-perceived character advances by the width of its first code point in the face the weight is
//   drawn with (light, regular or bold, see `face()`), plus what the face adds before the next character
//   when it sets the pair further apart (as "o-"), rounded to whole points as the renderer places glyphs;
//   a text is as wide as the sum of its characters. Pairs the face sets closer together (as "To") measure
//   a little wider than drawn, never narrower.
// - Characters outside the table take the width of their class: an emoji that of the colour emoji face; an
//   Arabic letter one width for every joined form, enough for nearly every word (a wide letter alone, such
//   as س, is drawn wider); anything else the widest of a sample of Latin, Greek and Cyrillic letters.
// - A line is as high as the font's ascent and descent, about 1.16 times the point size.
// A named font measures as the system font. A size that is not finite and positive measures as nothing,
// as the renderer draws nothing.

#include <string>
#include <string_view>

#include "Platform/Graphics/Geometry.h"

namespace ui {

// The platform's weight values (UIFontWeight...).
namespace FontWeight {
inline constexpr double UltraLight = -0.8;
inline constexpr double Thin = -0.6;
inline constexpr double Light = -0.4;
inline constexpr double Regular = 0;
inline constexpr double Medium = 0.23;
inline constexpr double Semibold = 0.3;
inline constexpr double Bold = 0.4;
inline constexpr double Heavy = 0.56;
inline constexpr double Black = 0.62;
}  // namespace FontWeight

enum class FontFace { Light, Regular, Bold };

struct Font {
    std::string name = "System";
    cg::Float pointSize = 17;
    double weight = FontWeight::Regular;
    friend bool operator==(const Font &, const Font &) = default;

    static Font systemFont(cg::Float size, double weight = FontWeight::Regular) {
        return Font{"System", size, weight};
    }
    static Font boldSystemFont(cg::Float size) { return Font{"System", size, FontWeight::Bold}; }
    // A named font; the name is kept, the metrics are those of the system font.
    static Font named(std::string name, cg::Float size) {
        return Font{std::move(name), size, FontWeight::Regular};
    }
    Font withSize(cg::Float size) const { return Font{name, size, weight}; }

    // The face the renderer draws with: the one of the platform's weight nearest to `weight` (the first of
    // two as near), light for the three lightest, bold from semibold on; a weight that is not finite is
    // regular.
    FontFace face() const;
    bool isBold() const { return face() == FontFace::Bold; }
    cg::Float lineHeight() const;
};

// The single-line size of a text (line breaks are not honoured).
cg::Size measureSingleLine(std::string_view text, const Font &font);
// The height of a text wrapped at `width`: a line takes whole characters while they fit (at least one),
// explicit line breaks start new lines, and a width that is not finite wraps nothing; `maxLines` 0 means
// no limit. An empty text is one line high.
cg::Float measureWrappedHeight(std::string_view text, const Font &font, cg::Float width, int maxLines = 0);

}  // namespace ui
