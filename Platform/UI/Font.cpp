#include "Platform/UI/Font.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Platform/Text/Text.h"
#include "Platform/UI/FontMetricsTable.h"

namespace ui {
namespace {

// The emoji-style variation selector, U+FE0F, in UTF-8.
constexpr std::string_view kEmojiSelector = "\xEF\xB8\x8F";

bool usableSize(cg::Float size) {
    return std::isfinite(size) && size > 0;
}

std::uint16_t FaceWidths::*column(FontFace face) {
    switch (face) {
        case FontFace::Light:
            return &FaceWidths::light;
        case FontFace::Bold:
            return &FaceWidths::bold;
        case FontFace::Regular:
            break;
    }
    return &FaceWidths::regular;
}

std::uint16_t advanceIn(const GlyphAdvance &advance, FontFace face) {
    const FaceWidths widths{advance.light, advance.regular, advance.bold};
    return widths.*column(face);
}

bool within(std::span<const CodePointRange> ranges, char32_t c) {
    const auto after =
            std::upper_bound(ranges.begin(), ranges.end(), c,
                             [](char32_t value, const CodePointRange &r) { return value < r.first; });
    return after != ranges.begin() && c <= std::prev(after)->last;
}

const GlyphAdvance *advanceOf(std::span<const GlyphAdvance> advances, char32_t c) {
    const auto found =
            std::lower_bound(advances.begin(), advances.end(), c,
                             [](const GlyphAdvance &a, char32_t value) { return a.codePoint < value; });
    return found != advances.end() && found->codePoint == c ? &*found : nullptr;
}

// The renderer draws bytes that are not UTF-8 as the replacement character.
char32_t firstCodePoint(std::string_view character) {
    const std::optional<std::u32string> decoded = ns::utf8ToUtf32(character);
    return decoded && !decoded->empty() ? decoded->front() : U'\uFFFD';
}

int unitsOf(std::string_view character, FontFace face) {
    const FontMetricsTable &table = fontMetricsTable();
    const char32_t first = firstCodePoint(character);
    if (character.find(kEmojiSelector) != std::string_view::npos && within(table.emojiWithSelector, first)) {
        return table.emojiWidth.*column(face);
    }
    if (const GlyphAdvance *advance = advanceOf(table.advances, first)) {
        return advanceIn(*advance, face);
    }
    if (within(table.emoji, first)) {
        return table.emojiWidth.*column(face);
    }
    if (within(table.arabic, first)) {
        return table.arabicWidth.*column(face);
    }
    return table.otherWidth.*column(face);
}

bool isLineBreak(std::string_view character) {
    return character == "\n" || character == "\r\n" || character == "\r";
}

}  // namespace

FontFace Font::face() const {
    if (!std::isfinite(weight)) {
        return FontFace::Regular;
    }
    // Half way between the faces' nearest weights; a weight half way goes to the lighter, as the renderer
    // takes the first of two weights as near.
    if (weight <= (FontWeight::Light + FontWeight::Regular) / 2) {
        return FontFace::Light;
    }
    if (weight > (FontWeight::Medium + FontWeight::Semibold) / 2) {
        return FontFace::Bold;
    }
    return FontFace::Regular;
}

cg::Float Font::lineHeight() const {
    return usableSize(pointSize) ? pointSize * fontMetricsTable().lineHeight / FontMetricsTable::kUnitsPerEm
                                 : 0;
}

cg::Float characterAdvance(std::string_view character, const Font &font) {
    if (!usableSize(font.pointSize) || character.empty()) {
        return 0;
    }
    return FontMetricsTable::advanceInPoints(unitsOf(character, font.face()), font.pointSize);
}

cg::Size measureSingleLine(std::string_view text, const Font &font) {
    cg::Float width = 0;
    for (std::string_view character : ns::graphemes(text)) {
        width += characterAdvance(character, font);
    }
    return cg::Size{width, font.lineHeight()};
}

cg::Float measureWrappedHeight(std::string_view text, const Font &font, cg::Float width, int maxLines) {
    const bool wraps = std::isfinite(width);
    std::size_t lines = 1;
    cg::Float lineWidth = 0;
    bool lineEmpty = true;
    for (std::string_view character : ns::graphemes(text)) {
        if (isLineBreak(character)) {
            ++lines;
            lineWidth = 0;
            lineEmpty = true;
            continue;
        }
        const cg::Float advance = characterAdvance(character, font);
        if (wraps && !lineEmpty && lineWidth + advance > width) {
            ++lines;
            lineWidth = 0;
        }
        lineWidth += advance;
        lineEmpty = false;
    }
    if (maxLines > 0) {
        lines = std::min<std::size_t>(lines, static_cast<std::size_t>(maxLines));
    }
    return static_cast<cg::Float>(lines) * font.lineHeight();
}

}  // namespace ui
