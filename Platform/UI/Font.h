#pragma once

// Font descriptors and the fixed text metrics used in place of a text renderer.
//
// There are no glyph tables here: every user-perceived character advances half the point size (bold
// faces 0.55 of it) and a line is 1.2 times the point size high. Layouts that measure text therefore
// give the same numbers on every machine, which is what headless tests need; they do not match any
// real typeface.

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
    static Font named(std::string name, cg::Float size) { return Font{std::move(name), size, FontWeight::Regular}; }
    Font withSize(cg::Float size) const { return Font{name, size, weight}; }

    bool isBold() const { return weight >= FontWeight::Semibold; }
    cg::Float characterWidth() const { return pointSize * (isBold() ? 0.55 : 0.5); }
    cg::Float lineHeight() const { return pointSize * 1.2; }
};

// The single-line size of a text (line breaks are not honoured).
cg::Size measureSingleLine(std::string_view text, const Font &font);
// The height of a text wrapped at `width` (characters are wrapped, explicit line breaks start new lines);
// `maxLines` 0 means no limit. An empty text is one line high.
cg::Float measureWrappedHeight(std::string_view text, const Font &font, cg::Float width, int maxLines = 0);

}  // namespace ui
