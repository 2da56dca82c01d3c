// The views' text measurement (Platform/UI/Font.h) against what the renderer draws with Pango: every
// character of the table in each face and at the keyboard's sizes to the point, the keyboard's own strings
// within kerning's difference and never narrower than drawn, emoji and Arabic captions not cut, and the line
// height. A change of the installed fonts shows up here; nuvaro_font_metrics then rebuilds the table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Render/Canvas.h"
#include "Platform/Render/Text.h"
#include "Platform/Text/Text.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/FontMetricsTable.h"

namespace {

using ui::Font;

// What the renderer draws `text` in `font` as, on one line with room to spare, at `scale`.
render::TextPlacement drawn(const std::string &text, const Font &font, double scale = 2) {
    render::Canvas canvas({4, 4}, scale);
    render::TextStyle style;
    style.font = font;
    style.alignment = ui::TextAlignment::Left;
    return render::drawSingleLineText(canvas.cairo(), text, style, cg::makeRect(0, 0, 1e6, 100));
}

cg::Float drawnWidth(const std::string &text, const Font &font) {
    const render::TextPlacement placement = drawn(text, font);
    EXPECT_TRUE(placement.drawn);
    EXPECT_FALSE(placement.truncated);
    return placement.line.size.width;
}

cg::Float measuredWidth(const std::string &text, const Font &font) {
    return ui::measureSingleLine(text, font).width;
}

std::string utf8(char32_t c) {
    return ns::utf32ToUtf8(std::u32string(1, c)).value();
}

const double kWeights[] = {ui::FontWeight::Light, ui::FontWeight::Regular, ui::FontWeight::Bold};

TEST(TextMetrics, EveryCharacterOfTheTableMeasuresWhatIsDrawn) {
    const double sizes[] = {12, 14, 16, 17, 23, 25};
    int mismatches = 0;
    for (const ui::GlyphAdvance &advance : ui::fontMetricsTable().advances) {
        const std::string text = utf8(advance.codePoint);
        for (double weight : kWeights) {
            for (double size : sizes) {
                const Font font = Font::systemFont(size, weight);
                const cg::Float measured = measuredWidth(text, font), painted = drawnWidth(text, font);
                if (measured != painted && ++mismatches <= 10) {
                    ADD_FAILURE() << "U+" << std::hex << unsigned(advance.codePoint) << std::dec << " at "
                                  << size << " points, weight " << weight << ": measured " << measured
                                  << ", drawn " << painted;
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(TextMetrics, EveryWeightIsMeasuredInTheFaceItIsDrawnWith) {
    // Characters whose width differs between the faces.
    const std::string text = "Bg\u00DF\u00BF";
    const double weights[] = {ui::FontWeight::UltraLight,
                              ui::FontWeight::Thin,
                              ui::FontWeight::Light,
                              -0.2,
                              -0.19,
                              ui::FontWeight::Regular,
                              ui::FontWeight::Medium,
                              0.26,
                              0.27,
                              ui::FontWeight::Semibold,
                              ui::FontWeight::Bold,
                              ui::FontWeight::Heavy,
                              ui::FontWeight::Black};
    for (double weight : weights) {
        SCOPED_TRACE(weight);
        const Font font = Font::systemFont(40, weight);
        EXPECT_EQ(measuredWidth(text, font), drawnWidth(text, font));
    }
}

TEST(TextMetrics, TheKeyboardsStringsAreNeverNarrowerThanDrawnAndCloseToIt) {
    // Settings titles and headers, a footnote, key captions, suggestions and typed text.
    const std::vector<std::string> strings = {
            "Arabic",
            "English",
            "Word Suggestions",
            "Auto-Correction",
            "Auto-Capitalization",
            "Keyboard Clicks",
            "Allow Lowercase Key Caps",
            "   LANGUAGES",
            "   DICTIONARY SETTINGS",
            "   GENERAL SETTINGS",
            "Please note that keyboard clicks will work only if \u201CAllow Full Access\u201D is enabled.",
            "space",
            "return",
            "123",
            "#+=",
            "ABC",
            "Go",
            "\"teh\"",
            "the",
            "then",
            "\u20B9 \u00A3 \u20AC \u2022 \u00F7 \u00D7 \u03C0 \u221E",
            "\u276E \u276F \u21B2 \u2794",
            "hello, world! it's 10:45 \u2014 caf\u00E9?",
    };
    const double sizes[] = {13, 14, 16, 17, 23};
    for (const std::string &text : strings) {
        for (double weight : kWeights) {
            for (double size : sizes) {
                const Font font = Font::systemFont(size, weight);
                const cg::Float measured = measuredWidth(text, font), painted = drawnWidth(text, font);
                SCOPED_TRACE(text + " at " + std::to_string(size) + ", weight " + std::to_string(weight));
                EXPECT_GE(measured, painted);
                // Only pairs the face sets closer make a difference, each rounded to whole points.
                EXPECT_LE(measured - painted, 2 + 0.02 * painted);
            }
        }
    }
}

TEST(TextMetrics, EmojiAndArabicCaptionsAreNotCut) {
    struct Case {
        std::string text;
        // How much wider than drawn the measurement may be, as a share of the drawn width: Arabic takes one
        // width for every form of its letters, which may be twice what a word of narrow joined forms takes.
        double slack;
    };
    const Case cases[] = {
            {"\U0001F600", 0},
            {"\U0001F44D\U0001F3FD", 0},
            {"\U0001F1EB\U0001F1F7", 0},
            {"\U0001F468\u200D\U0001F469\u200D\U0001F467", 0},
            {"\u2764\uFE0F", 0},
            {"ok \U0001F600\U0001F600", 0.05},
            {"\u0625\u0631\u0633\u0627\u0644", 1.0},              // the send key
            {"\u0627\u0644\u0639\u0648\u062F\u0629", 1.0},        // the return key
            {"\u0627\u0644\u0641\u0636\u0627\u0621", 1.0},        // the space bar
            {"\u0645\u0631\u062D\u0628\u0627", 1.0},              // a typed word
            {"\u0627\u0644\u0639\u0631\u0628\u064A\u0629", 1.0},  // the language's own name
    };
    for (const Case &c : cases) {
        for (double weight : kWeights) {
            for (double size : {14.0, 17.0, 23.0}) {
                const Font font = Font::systemFont(size, weight);
                const cg::Float measured = measuredWidth(c.text, font), painted = drawnWidth(c.text, font);
                SCOPED_TRACE(c.text + " at " + std::to_string(size) + ", weight " + std::to_string(weight));
                EXPECT_GE(measured, painted);
                EXPECT_LE(measured, painted * (1 + c.slack));
            }
        }
    }
}

TEST(TextMetrics, ALineIsAsHighAsDrawn) {
    for (double weight : kWeights) {
        for (double size : {9.0, 14.0, 17.0, 25.0, 64.0}) {
            const Font font = Font::systemFont(size, weight);
            EXPECT_NEAR(drawn("Hg", font).line.size.height, font.lineHeight(), 0.01) << size << " " << weight;
        }
    }
}

}  // namespace
