#pragma once

// What the renderer's fonts measure, as data: the advance of every character the keyboard shows in each
// face of the system font (DejaVu Sans: ExtraLight for the light weights, Book for regular and medium, Bold
// from semibold on, as the renderer picks them), the line height, and one width per character for each
// class of text outside the table, and the pairs of the table's characters that the face sets further
// apart than their advances (kerning that widens; the pairs it sets closer are left out, so that a text
// measures at most a little wider than drawn and never narrower). `FontMetricsTable.cpp` holds the values;
// it is written by `nuvaro_font_metrics` (tools/fontmetrics/) from the installed fonts, and the render tests
// check it against what Pango draws, so that a change of the font package shows up there.
//
// Every length is in units of 1/2048 of the point size, the design units of DejaVu Sans, so that its
// advances are exact integers.

#include <cmath>
#include <cstdint>
#include <span>

namespace ui {

struct GlyphAdvance {
    char32_t codePoint;
    std::uint16_t light;
    std::uint16_t regular;
    std::uint16_t bold;
};

struct CodePointRange {
    char32_t first;
    char32_t last;  // inclusive
};

struct FaceWidths {
    std::uint16_t light;
    std::uint16_t regular;
    std::uint16_t bold;
};

struct WiderPair {
    char32_t left;
    char32_t right;
    // What the face adds to the left character's advance before the right one, in each face (0 when that
    // face does not widen the pair).
    FaceWidths added;
};

struct FontMetricsTable {
    static constexpr int kUnitsPerEm = 2048;

    // The width the renderer gives a character of `units`, followed by a pair adjustment of `added`, at
    // `pointSize` (finite and positive): Pango sizes the font in 1/1024 points, scales the advance and the
    // adjustment to that unit each on its own, and places each glyph at a whole point.
    static double advanceInPoints(int units, int added, double pointSize) {
        constexpr double kPangoScale = 1024;
        const double sizeUnits = std::trunc(pointSize * kPangoScale);
        const auto scaled = [sizeUnits](int u) { return std::floor(u * sizeUnits / kUnitsPerEm + 0.5); };
        return std::floor((scaled(units) + scaled(added) + kPangoScale / 2) / kPangoScale);
    }

    // Sorted by code point, each once.
    std::span<const GlyphAdvance> advances;
    // Sorted by left, then right character, each pair once.
    std::span<const WiderPair> widerPairs;
    // The height of a line of text: the face's ascent and descent.
    int lineHeight;
    // Characters drawn from the colour emoji face on their own, and those drawn from it when the
    // emoji-style variation selector (U+FE0F) follows; sorted, not overlapping.
    std::span<const CodePointRange> emoji;
    std::span<const CodePointRange> emojiWithSelector;
    std::span<const CodePointRange> arabic;
    // The width of one emoji (every emoji of the colour face has the same advance).
    FaceWidths emojiWidth;
    // Arabic letters change shape with their neighbours, so no single width is right: this one is wide
    // enough for 99 in 100 words of the Arabic word list and for the keyboard's Arabic captions; a wide
    // letter on its own (س, ش, ص, ض) and the rarest words are wider.
    FaceWidths arabicWidth;
    // Any other character: the widest of a sample of Latin, Greek and Cyrillic letters beyond the table.
    FaceWidths otherWidth;
};

const FontMetricsTable &fontMetricsTable();

}  // namespace ui
