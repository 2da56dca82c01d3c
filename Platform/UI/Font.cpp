/*
 * Measures text from the table of font advances. `forEachAdvance` splits a text into characters,
 * looks up each one's units and the widening before its neighbour, and passes the rounded width in
 * points to a callback. The single-line measure sums these widths, while the wrapped measure
 * breaks lines with them and multiplies the line count by the line height. The binary searches
 * rely on the table being sorted.
 */
#include "Platform/UI/Font.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "Platform/Text/Text.h"
#include "Platform/UI/FontMetricsTable.h"

namespace ui {
namespace {

// The emoji-style variation selector, U+FE0F, in UTF-8.
constexpr std::string_view kEmojiSelector = "\xEF\xB8\x8F";

// Refuses NaN, infinities, zero and negative sizes.
bool usableSize(cg::Float size) {
    return std::isfinite(size) && size > 0;
}

// Returns a pointer to member, so one choice of face reads any `FaceWidths`: the emoji, Arabic and
// other widths as well as the pair adjustments.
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
    // Finds the first range that starts after `c`; only the one before it can hold `c`. With
    // ranges 10-20 and 30-40, 25 leads back to 10-20 and fails on its end, while 30 leads to 30-40
    // and passes.
    const auto after =
            std::upper_bound(ranges.begin(), ranges.end(), c,
                             [](char32_t value, const CodePointRange &r) { return value < r.first; });
    return after != ranges.begin() && c <= std::prev(after)->last;
}

const GlyphAdvance *find(std::span<const GlyphAdvance> advances, char32_t c) {
    const auto found =
            std::lower_bound(advances.begin(), advances.end(), c,
                             [](const GlyphAdvance &a, char32_t value) { return a.codePoint < value; });
    // The search stops at the first code point not below `c`, which may be a larger one, so
    // equality must be tested.
    return found != advances.end() && found->codePoint == c ? &*found : nullptr;
}

// The renderer draws bytes that are not UTF-8 as the replacement character.
char32_t firstCodePoint(std::string_view character) {
    const std::optional<std::u32string> decoded = ns::utf8ToUtf32(character);
    return decoded && !decoded->empty() ? decoded->front() : U'\uFFFD';
}

// A character's advance, and the code point it takes it from when that is in the table.
struct Advance {
    int units = 0;
    // 0 means that the width came from a class, not from the table; `addedBetween` then adds
    // nothing.
    char32_t tableCodePoint = 0;
};

Advance advanceOf(std::string_view character, FontFace face) {
    const FontMetricsTable &table = fontMetricsTable();
    const char32_t first = firstCodePoint(character);
    // Comes before the table lookup, so that a code point with an advance of its own still gets
    // the emoji width when the selector is present.
    if (character.find(kEmojiSelector) != std::string_view::npos && within(table.emojiWithSelector, first)) {
        return {table.emojiWidth.*column(face)};
    }
    if (const GlyphAdvance *advance = find(table.advances, first)) {
        return {advanceIn(*advance, face), first};
    }
    if (within(table.emoji, first)) {
        return {table.emojiWidth.*column(face)};
    }
    if (within(table.arabic, first)) {
        return {table.arabicWidth.*column(face)};
    }
    return {table.otherWidth.*column(face)};
}

int addedBetween(char32_t left, char32_t right, FontFace face) {
    if (left == 0 || right == 0) {
        return 0;
    }
    const std::span<const WiderPair> pairs = fontMetricsTable().widerPairs;
    const auto found = std::lower_bound(pairs.begin(), pairs.end(), std::pair{left, right},
                                        [](const WiderPair &p, const std::pair<char32_t, char32_t> &value) {
                                            // Pairs compare by left and then by right character,
                                            // the order in which the table is sorted.
                                            return std::pair{p.left, p.right} < value;
                                        });
    return found != pairs.end() && found->left == left && found->right == right ? found->added.*column(face)
                                                                                : 0;
}

// Calls `f(character, width)` for each character of `text` in order: its advance, with what the face adds
// between it and the next character.
template <typename F>
void forEachAdvance(std::string_view text, const Font &font, F &&f) {
    const std::vector<std::string_view> characters = ns::graphemes(text);
    if (!usableSize(font.pointSize)) {
        // Characters are still reported, with no width, so a caller sees the same sequence at any
        // size.
        for (std::string_view character : characters) {
            f(character, cg::Float{0});
        }
        return;
    }
    const FontFace face = font.face();
    // Looks one character ahead and carries the result over, so each advance is looked up once.
    // After the last character an empty `Advance` stands in, which adds no widening.
    Advance next = characters.empty() ? Advance{} : advanceOf(characters.front(), face);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const Advance current = next;
        next = i + 1 < characters.size() ? advanceOf(characters[i + 1], face) : Advance{};
        const int added = addedBetween(current.tableCodePoint, next.tableCodePoint, face);
        // Rounded per character, not on the total: 1024 units at 17 points are 8.5 points and
        // count as 9, so two such characters measure 18, not 17.
        f(characters[i], FontMetricsTable::advanceInPoints(current.units, added, font.pointSize));
    }
}

bool isLineBreak(std::string_view character) {
    return character == "\n" || character == "\r\n" || character == "\r";
}

}  // namespace

FontFace Font::face() const {
    // Without this test, an infinite weight would fall through to light or bold by its sign.
    if (!std::isfinite(weight)) {
        return FontFace::Regular;
    }
    // Half way between the faces' nearest weights; a weight half way goes to the lighter, as the renderer
    // takes the first of two weights as near.
    if (weight <= (FontWeight::Light + FontWeight::Regular) / 2) {
        return FontFace::Light;
    }
    // The two limits work out at -0.2 and 0.265, so Medium (0.23) stays regular and Semibold (0.3)
    // is bold.
    if (weight > (FontWeight::Medium + FontWeight::Semibold) / 2) {
        return FontFace::Bold;
    }
    return FontFace::Regular;
}

cg::Float Font::lineHeight() const {
    // Not rounded to whole points, unlike the advances.
    return usableSize(pointSize) ? pointSize * fontMetricsTable().lineHeight / FontMetricsTable::kUnitsPerEm
                                 : 0;
}

cg::Size measureSingleLine(std::string_view text, const Font &font) {
    cg::Float width = 0;
    forEachAdvance(text, font, [&width](std::string_view, cg::Float advance) { width += advance; });
    return cg::Size{width, font.lineHeight()};
}

cg::Float measureWrappedHeight(std::string_view text, const Font &font, cg::Float width, int maxLines) {
    const bool wraps = std::isfinite(width);
    std::size_t lines = 1;
    cg::Float lineWidth = 0;
    bool lineEmpty = true;
    forEachAdvance(text, font, [&](std::string_view character, cg::Float advance) {
        // A break adds no width and opens a line even if nothing follows: "a\n" is two lines high.
        if (isLineBreak(character)) {
            ++lines;
            lineWidth = 0;
            lineEmpty = true;
            return;
        }
        // The `lineEmpty` test lets a character wider than `width` stand alone on its line instead
        // of leaving a blank one before it. With width 20 and advances of 9, two characters fit
        // (18) and the third (27) wraps, so five take three lines.
        if (wraps && !lineEmpty && lineWidth + advance > width) {
            ++lines;
            lineWidth = 0;
        }
        lineWidth += advance;
        lineEmpty = false;
    });
    // Only a positive limit caps the count; 0 and negative values leave it alone.
    if (maxLines > 0) {
        lines = std::min<std::size_t>(lines, static_cast<std::size_t>(maxLines));
    }
    return static_cast<cg::Float>(lines) * font.lineHeight();
}

}  // namespace ui
