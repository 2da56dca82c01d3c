/*
 * Runs render::drawSingleLineText on small white canvases and checks both the TextPlacement it
 * returns and the pixels it leaves. A table of ordinary strings drives one parameterised test,
 * which takes each case by index, draws it and compares the reported truncation, direction and
 * font size with the row, then the ink with the bounds. A second test feeds in unusable or extreme
 * input and checks whether anything is reported as drawn and that no ink falls outside the bounds.
 * Each case gets its own canvas, so no ink carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "Platform/Render/Text.h"
#include "tests/Platform/Render/PixelProbe.h"
#include "tests/support/temp_dir.h"

namespace {

using nuvaro_test::kWhitePixel;

// The rows of textCases() fill this by position, and the four flags at the end are all bools, so a
// swapped pair still compiles and only shows up as a wrong expectation.
struct TextCase {
    const char *name;
    std::string text;
    render::TextStyle style;
    cg::Rect bounds;
    bool truncated;
    bool rightToLeft;
    bool shrinks;         // the font size used is below the asked one
    bool colouredGlyphs;  // colour survives a black text colour (emoji)
};

// With fit left false the text keeps its size and can only be truncated; minimumScale is a share
// of the asked size, so 0.8 at 24 points allows shrinking to 19.2.
render::TextStyle style(cg::Float size, ui::TextAlignment alignment = ui::TextAlignment::Center,
                        bool fit = false, double minimumScale = 0) {
    render::TextStyle s;
    s.font = ui::Font::systemFont(size);
    s.alignment = alignment;
    s.adjustsFontSizeToFitWidth = fit;
    s.minimumScaleFactor = minimumScale;
    return s;
}

const std::vector<TextCase> &textCases() {
    // Built on the first call, so the table is ready both for the instantiation that asks its size
    // and for the test bodies that index it.
    static const std::vector<TextCase> cases = {
            {"short word centred", "Hello", style(24), cg::makeRect(20, 20, 200, 60), false, false, false,
             false},
            {"long line shrinks to fit", "The quick brown fox jumps",
             style(24, ui::TextAlignment::Center, true, 0.3), cg::makeRect(20, 20, 200, 60), false, false,
             true, false},
            {"long line truncated below the minimum scale", "The quick brown fox jumps over the lazy dog",
             style(24, ui::TextAlignment::Center, true, 0.8), cg::makeRect(20, 20, 200, 60), true, false,
             true, false},
            {"long line truncated without shrinking", "The quick brown fox jumps over the lazy dog",
             style(24), cg::makeRect(20, 20, 200, 60), true, false, false, false},
            {"arabic runs right to left", "مرحبا بالعالم", style(24, ui::TextAlignment::Center),
             cg::makeRect(20, 20, 200, 60), false, true, false, false},
            {"arabic natural alignment starts at the right", "سلام", style(24, ui::TextAlignment::Natural),
             cg::makeRect(20, 20, 200, 60), false, true, false, false},
            {"emoji in colour", "\xF0\x9F\x98\x80", style(32), cg::makeRect(20, 20, 200, 60), false, false,
             false, true},
    };
    return cases;
}

class SingleLineText : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SingleLineText, InkStaysInsideAndIsPlaced) {
    const TextCase &c = textCases()[GetParam()];
    SCOPED_TRACE(c.name);
    nuvaro_test::TempDir dir;
    // The cases' bounds run from 20 to 220 across and 20 to 80 down, which leaves a 20-point
    // margin on every side where stray ink would show.
    render::Canvas canvas({240, 100}, 2, ui::Color::whiteColor());
    const render::TextPlacement placed =
            render::drawSingleLineText(canvas.cairo(), c.text, c.style, c.bounds);
    ASSERT_TRUE(canvas.writePng(dir.path() / nuvaro_test::pngName(c.name)));

    ASSERT_TRUE(placed.drawn);
    EXPECT_EQ(placed.truncated, c.truncated);
    EXPECT_EQ(placed.rightToLeft, c.rightToLeft);
    // Checked in both directions: a row that does not expect shrinking also fails if the size
    // drops.
    EXPECT_EQ(placed.fontSize < c.style.font.pointSize, c.shrinks) << placed.fontSize;
    if (c.style.adjustsFontSizeToFitWidth) {
        EXPECT_GE(placed.fontSize, c.style.font.pointSize * c.style.minimumScaleFactor - 1e-9);
    }

    // Ink inside the bounds, none outside.
    const nuvaro_test::Ink inside = nuvaro_test::inkIn(canvas, c.bounds, kWhitePixel);
    // Counting the whole canvas as well as the bounds turns any spilled pixel into a difference
    // between the two counts.
    const nuvaro_test::Ink all = nuvaro_test::inkIn(canvas, cg::makeRect(0, 0, 240, 100), kWhitePixel);
    // Stops here if almost nothing was painted, since the positions below mean little without ink.
    ASSERT_GT(inside.count, 20);
    EXPECT_EQ(all.count, inside.count);
    EXPECT_GT(inside.maxX - inside.minX, 6);
    // Rows without coloured glyphs may still have up to 10 coloured pixels.
    EXPECT_EQ(inside.coloured > 10, c.colouredGlyphs) << inside.coloured;

    const double inkMidX = (inside.minX + inside.maxX) / 2;
    const double inkMidY = (inside.minY + inside.maxY) / 2;
    EXPECT_NEAR(inkMidY, cg::midY(c.bounds), 6);
    // Centred ink must have its middle between 116 and 124 for these bounds. A row that is neither
    // centred nor right to left gets no horizontal check.
    if (c.style.alignment == ui::TextAlignment::Center) {
        EXPECT_NEAR(inkMidX, cg::midX(c.bounds), 4);
    } else if (c.rightToLeft) {
        // All the ink lies in the right half and ends within 4 points of the right edge, here 220.
        EXPECT_GT(inside.minX, cg::midX(c.bounds));
        EXPECT_NEAR(inside.maxX, cg::maxX(c.bounds), 4);
    }
}

// The range excludes its end, so a row added to the table is run without a change here.
INSTANTIATE_TEST_SUITE_P(Cases, SingleLineText, ::testing::Range<std::size_t>(0, textCases().size()));

TEST(SingleLineText, UnusableInputDrawsNothingOrSomethingSafe) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Bad {
        const char *name;
        std::string text;
        cg::Float size;
        cg::Rect bounds;
        bool drawn;
    };
    // The string holding a NUL is given its length, 6 bytes, because construction from a plain
    // literal would stop at the NUL and lose the bytes after it.
    const Bad cases[] = {
            {"empty text", "", 17, cg::makeRect(0, 0, 100, 40), false},
            {"size not a number", "abc", nan, cg::makeRect(0, 0, 100, 40), false},
            {"negative size", "abc", -3, cg::makeRect(0, 0, 100, 40), false},
            {"bounds not a number", "abc", 17, cg::makeRect(nan, 0, 100, 40), false},
            {"invalid UTF-8 and a NUL", std::string("a\xff\xfe\0b\xc3", 6), 17, cg::makeRect(0, 0, 100, 40),
             true},
            {"huge size", "W", 1e12, cg::makeRect(0, 0, 100, 40), true},
            {"zero width", "abc", 17, cg::makeRect(0, 0, 0, 40), false},
            {"narrower than an ellipsis", "abc", 17, cg::makeRect(40, 0, 2, 40), true},
            {"tiny size", "abc", 1e-9, cg::makeRect(0, 0, 100, 40), true},
    };
    for (const Bad &bad : cases) {
        SCOPED_TRACE(bad.name);
        render::Canvas canvas({100, 40}, 1, ui::Color::whiteColor());
        // Fitting is on with a minimum scale of 0, so the style sets no lower limit on shrinking.
        render::TextStyle s = style(bad.size, ui::TextAlignment::Center, true, 0);
        EXPECT_EQ(render::drawSingleLineText(canvas.cairo(), bad.text, s, bad.bounds).drawn, bad.drawn);
        // Whatever was drawn stays within the bounds.
        const int all = nuvaro_test::inkIn(canvas, cg::makeRect(0, 0, 100, 40), kWhitePixel).count;
        // When nothing is drawn the canvas must stay entirely white, not just the part within the
        // bounds.
        EXPECT_EQ(all, bad.drawn ? nuvaro_test::inkIn(canvas, bad.bounds, kWhitePixel).count : 0);
    }
    EXPECT_FALSE(render::drawSingleLineText(nullptr, "abc", style(17), cg::makeRect(0, 0, 10, 10)).drawn);
}

}  // namespace
