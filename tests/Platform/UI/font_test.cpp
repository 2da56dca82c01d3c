// Text measurement: the face each weight is drawn with, the width of characters of every kind (table,
// emoji, Arabic, others, damaged bytes), rounding to whole points, wrapping by whole characters, sizes that
// cannot be drawn, and the table's own order. The render tests compare the same numbers with Pango.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "Platform/UI/Font.h"
#include "Platform/UI/FontMetricsTable.h"
#include "Platform/UI/Label.h"

namespace {

using ui::Font;
using ui::FontFace;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(FontMetricsTable, IsSortedAndItsRangesDoNotOverlap) {
    const ui::FontMetricsTable &table = ui::fontMetricsTable();
    ASSERT_FALSE(table.advances.empty());
    // is_sorted fails when a later item compares as before an earlier one. With <= this also holds
    // for equal neighbours, so a repeated code point fails the check as well.
    EXPECT_TRUE(std::is_sorted(
            table.advances.begin(), table.advances.end(),
            [](const ui::GlyphAdvance &a, const ui::GlyphAdvance &b) { return a.codePoint <= b.codePoint; }))
            << "advances out of order or repeated";
    for (const auto *ranges : {&table.emoji, &table.emojiWithSelector, &table.arabic}) {
        ASSERT_FALSE(ranges->empty());
        for (std::size_t i = 0; i < ranges->size(); ++i) {
            EXPECT_LE((*ranges)[i].first, (*ranges)[i].last);
            if (i > 0) {
                // The comparison is strict: 1 to 5 followed by 5 to 9 would fail, 1 to 5 followed
                // by 6 to 9 passes.
                EXPECT_GT((*ranges)[i].first, (*ranges)[i - 1].last);
            }
        }
    }
    // Every printable ASCII character has a width of its own in every face.
    for (char32_t c = 0x21; c < 0x7F; ++c) {
        const auto found = std::find_if(table.advances.begin(), table.advances.end(),
                                        [c](const ui::GlyphAdvance &a) { return a.codePoint == c; });
        ASSERT_NE(found, table.advances.end()) << unsigned(c);
        EXPECT_GT(found->light, 0);
        EXPECT_GT(found->regular, 0);
        EXPECT_GE(found->bold, found->regular);
    }
    EXPECT_GT(table.lineHeight, ui::FontMetricsTable::kUnitsPerEm);
}

TEST(Font, EachWeightIsDrawnWithTheFaceOfTheNearestPlatformWeight) {
    struct Case {
        double weight;
        FontFace face;
    };
    // The face changes just above -0.2 and between 0.26 and 0.27. Finite weights outside the scale
    // take the face at its nearest end, so 5 is Bold, but infinity is treated like NaN and gives
    // Regular.
    const Case cases[] = {
            {ui::FontWeight::UltraLight, FontFace::Light},
            {ui::FontWeight::Thin, FontFace::Light},
            {ui::FontWeight::Light, FontFace::Light},
            {-0.2, FontFace::Light},  // as near to light as to regular: the first of the two
            {-0.19, FontFace::Regular},
            {ui::FontWeight::Regular, FontFace::Regular},
            {ui::FontWeight::Medium, FontFace::Regular},
            {0.26, FontFace::Regular},
            {0.27, FontFace::Bold},
            {ui::FontWeight::Semibold, FontFace::Bold},
            {ui::FontWeight::Bold, FontFace::Bold},
            {ui::FontWeight::Heavy, FontFace::Bold},
            {ui::FontWeight::Black, FontFace::Bold},
            {-5, FontFace::Light},
            {5, FontFace::Bold},
            {kNaN, FontFace::Regular},
            {kInfinity, FontFace::Regular},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.weight);
        const Font font = Font::systemFont(17, c.weight);
        EXPECT_EQ(font.face(), c.face);
        // isBold follows the face that is drawn, not the weight asked for, so a semibold font
        // counts as bold.
        EXPECT_EQ(font.isBold(), c.face == FontFace::Bold);
    }
}

TEST(Font, CharactersMeasureAsTheRendererDrawsThem) {
    struct Case {
        const char *name;
        // Measured by character, not by code point: a family of five code points is 21 wide, the
        // same as a single emoji. An ill-formed byte takes the 19 of a replacement character, so a
        // followed by \xFF is 10 + 19.
        std::string text;
        Font font;
        cg::Float width;
    };
    const Font regular = Font::systemFont(17);
    // Each character is rounded before the sum is taken, so ten i of 5 points give 50. A pair that
    // the face sets further apart keeps the extra space: o and - are 10 and 6 alone but 17
    // together. A pair set closer, such as To, gets nothing taken off.
    const Case cases[] = {
            {"a word", "English", regular, 63},
            {"the same word in bold", "English", Font::boldSystemFont(17), 70},
            {"the light face has widths of its own", "B", Font::systemFont(17, ui::FontWeight::Light), 11},
            {"the regular B", "B", regular, 12},
            {"a named font measures as the system font", "English", Font::named("Courier", 17), 63},
            {"each character is rounded to whole points", "iiiiiiiiii", regular, 50},
            {"a pair the face sets further apart", "o-", regular, 17},
            {"the same characters apart", "o", regular, 10},
            {"and the other", "-", regular, 6},
            {"a pair the face sets closer measures as its characters", "To", regular, 20},
            {"a letter with a combining accent is one character", "e\u0301", regular, 10},
            {"an emoji", "\U0001F600", regular, 21},
            {"an emoji with a skin tone", "\U0001F44D\U0001F3FD", regular, 21},
            {"a flag", "\U0001F1EB\U0001F1F7", regular, 21},
            {"a family joined by ZWJ", "\U0001F468\u200D\U0001F469\u200D\U0001F467", regular, 21},
            {"the selector makes a text symbol an emoji", "\u00A9\uFE0F", regular, 21},
            {"the same symbol as text", "\u00A9", regular, 17},
            {"a keycap", "1\uFE0F\u20E3", regular, 21},
            {"Arabic letters take the Arabic width", "\u0645\u0631\u062D\u0628\u0627", regular, 5 * 12},
            {"the Arabic width in bold", "\u0645", Font::boldSystemFont(17), 14},
            {"Arabic digits have widths of their own", "\u0661\u0662", regular, 2 * 9},
            {"a Cyrillic letter takes the width of other characters", "\u0416", regular, 19},
            {"bytes that are not UTF-8 are one replacement character each", "a\xFF", regular, 10 + 19},
            {"the keyboard's symbols", "\u20B9\u00A3\u20AC\u2022\u00F7\u276E\u276F\u21B2\u2794", regular,
             113},
            {"nothing", "", regular, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Compared without a tolerance, which widths in whole points allow.
        EXPECT_EQ(ui::measureSingleLine(c.text, c.font).width, c.width);
    }
}

TEST(Font, ALineIsTheFontsAscentAndDescentHighAndUnusableSizesMeasureNothing) {
    // About 19.79 points: unlike the width of a character, the line height is not rounded.
    EXPECT_EQ(Font::systemFont(17).lineHeight(), 17.0 * 2384 / 2048);
    // Empty text has no width but still the height of one line. With an unusable size, as below,
    // both are 0.
    EXPECT_EQ(ui::measureSingleLine("", Font::systemFont(17)),
              (cg::Size{0, Font::systemFont(17).lineHeight()}));
    // A NaN or infinite measure would spread through every sum made with it, so these sizes must
    // give plain zeros, even for text that is not empty.
    for (cg::Float size : {0.0, -4.0, kNaN, kInfinity, -kInfinity}) {
        SCOPED_TRACE(size);
        const Font font = Font::systemFont(size);
        EXPECT_EQ(font.lineHeight(), 0);
        EXPECT_EQ(ui::measureSingleLine("abc", font), (cg::Size{0, 0}));
        EXPECT_EQ(ui::measureWrappedHeight("abc", font, 10), 0);
    }
    // Far beyond any screen, still finite.
    EXPECT_TRUE(std::isfinite(ui::measureSingleLine("abc", Font::systemFont(1e12)).width));
}

TEST(Font, WrappingTakesWholeCharactersWhileTheyFit) {
    // 17-point "a" is 10 points wide, "m" 17.
    const Font font = Font::systemFont(17);
    // The line counts below are worked out from these two widths. If the font's numbers change,
    // the test stops here instead of failing row by row.
    ASSERT_EQ(ui::measureSingleLine("a", font).width, 10);
    ASSERT_EQ(ui::measureSingleLine("m", font).width, 17);
    struct Case {
        const char *name;
        std::string text;
        cg::Float width;
        // 0 means no limit.
        int maxLines;
        int lines;
    };
    // At 20 points two a fit exactly, while at 19.99 each takes its own line. At 30 points maaa
    // breaks after ma, since 17 + 10 = 27 fits and 37 does not. A line takes at least one
    // character even if it is too wide, so a width of zero or less gives one line per character
    // and wrapping still ends. CR LF is one break, so the row with four letters has four lines.
    const Case cases[] = {
            {"two to a line, exactly", "aaaa", 20, 0, 2},
            {"a hair too narrow for two", "aaaa", 19.99, 0, 4},
            {"narrow characters after a wide one", "maaa", 30, 0, 2},
            {"a character wider than the line still takes a line", "mm", 5, 0, 2},
            {"no width", "aaa", 0, 0, 3},
            {"a negative width", "aaa", -10, 0, 3},
            {"an infinite width wraps nothing", "aaaa", kInfinity, 0, 1},
            {"a width that is not a number wraps nothing", "aaaa", kNaN, 0, 1},
            {"line breaks start lines", "a\nb\r\nc\rd", 1000, 0, 4},
            {"a trailing line break adds an empty line", "a\n", 1000, 0, 2},
            {"a paragraph wraps on its own", "aaaa\naa", 20, 0, 3},
            {"at most the lines asked for", "aaaa", 10, 3, 3},
            {"an empty text is one line", "", 10, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The height is exactly the lines times the line height, so no extra space may be added
        // between lines.
        EXPECT_EQ(ui::measureWrappedHeight(c.text, font, c.width, c.maxLines), c.lines * font.lineHeight());
    }
}

TEST(Font, ALabelOfSeveralLinesSizedToItsTextKeepsItOnOneLine) {
    // The fractional sizes matter because rounding takes part in the widths. If the single-line
    // measure and the wrapping rounded differently, a label sized to its own text could push its
    // last character onto a second line.
    for (cg::Float size : {13.5, 14.0, 17.0, 21.3}) {
        SCOPED_TRACE(size);
        ui::Label label;
        // With 0 the number of lines is not limited, so only a sufficient width keeps the text on
        // one line.
        label.numberOfLines = 0;
        label.font = Font::systemFont(size);
        label.text = "Allow Lowercase Key Caps \u2022 \U0001F600 \u0645\u0631";
        const cg::Size measured = label.intrinsicContentSize();
        EXPECT_EQ(measured.width, ui::measureSingleLine(*label.text, label.font).width);
        // One line height means that nothing wrapped; a second line would double it.
        EXPECT_EQ(measured.height, label.font.lineHeight());
    }
}

}  // namespace
