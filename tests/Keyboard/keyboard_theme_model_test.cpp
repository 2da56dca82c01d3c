/*
 * Checks that a theme hands back its strings and its dark flag unchanged, and pins how such
 * strings turn into colours. The first test fills a theme through the constructor and then through
 * the setters, reading every value back each time. The second passes strings through a theme into
 * ui::Color::fromHexString, because the model accepts malformed text and leaves its meaning to
 * that parser.
 */
#include "Keyboard/KeyboardThemeModel.h"

#include <gtest/gtest.h>

#include <string>

#include "Platform/Graphics/Color.h"

namespace nuvaro {
namespace {

TEST(KeyboardThemeModelTest, StoresEachValueUnderItsOwnName) {
    // Distinct values, malformed ones among them: the model checks and converts nothing.
    KeyboardThemeModel theme("#000001", "#000002", "#000003", "#000004", "", "not a colour", " #1e90ff\n",
                             "#1E90FF00", true);
    EXPECT_EQ(theme.keyboardBackgroundColor(), "#000001");
    EXPECT_EQ(theme.keyColor(), "#000002");
    EXPECT_EQ(theme.suggestionBarColor(), "#000003");
    EXPECT_EQ(theme.suggestionDividerColor(), "#000004");
    EXPECT_EQ(theme.suggestionTextColor(), "");
    EXPECT_EQ(theme.keyTextcolor(), "not a colour");
    EXPECT_EQ(theme.keyBorderColor(), " #1e90ff\n");
    EXPECT_EQ(theme.keyUnderLinecolor(), "#1E90FF00");
    EXPECT_TRUE(theme.isThemeDarkType());

    // Each setter gets its own letter, none of them a constructor value, so a setter that writes
    // to another field or does nothing shows up below.
    theme.setKeyboardBackgroundColor("a");
    theme.setKeyColor("b");
    theme.setSuggestionBarColor("c");
    theme.setSuggestionDividerColor("d");
    theme.setSuggestionTextColor("e");
    theme.setKeyTextcolor("f");
    theme.setKeyBorderColor("g");
    theme.setKeyUnderLinecolor("h");
    theme.setIsThemeDarkType(false);
    const std::string got[] = {theme.keyboardBackgroundColor(), theme.keyColor(),
                               theme.suggestionBarColor(),      theme.suggestionDividerColor(),
                               theme.suggestionTextColor(),     theme.keyTextcolor(),
                               theme.keyBorderColor(),          theme.keyUnderLinecolor()};
    // The order must match that of the getters above, since the two arrays are compared index by
    // index.
    const std::string expected[] = {"a", "b", "c", "d", "e", "f", "g", "h"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(got[i], expected[i]) << i;
    EXPECT_FALSE(theme.isThemeDarkType());
}

// What the key views and controllers make of a theme's strings, through the platform's one reader.
TEST(KeyboardThemeModelTest, ColourStringsReadThroughTheSharedParser) {
    const ui::Color red = ui::Color::rgba(1, 0, 0, 1);
    const ui::Color gray = ui::Color::grayColor();
    const ui::Color black = ui::Color::rgba(0, 0, 0, 1);
    const ui::Color dodgerBlue = ui::Color::rgba(0x1E / 255.0, 0x90 / 255.0, 0xFF / 255.0, 1);
    struct Case {
        const char *text;
        ui::Color color;
    };
    // Surrounding white space and one leading "#" are dropped before the length is checked, so
    // "##1E90FF" still has seven characters and turns gray. The digits read form one number whose
    // low byte is blue: "12ZZZZ" yields 0x12, hence blue 0x12 with red and green 0.
    const Case cases[] = {
            {"#FF0000", red},
            {"ff0000", red},
            {" #ff0000 ", red},
            {"\n#1e90ff\t", dodgerBlue},
            {"1E90FF", dodgerBlue},
            // Wrong length after the "#": gray.
            {"", gray},
            {"#", gray},
            {"#1E90FF00", gray},
            {"1E90F", gray},
            {"##1E90FF", gray},
            // Six characters without a leading hexadecimal digit: black.
            {"ZZZZZZ", black},
            // "0X" then the digits that follow.
            {"0x12ab", ui::Color::rgba(0, 0x12 / 255.0, 0xAB / 255.0, 1)},
            // The scan stops at the first character that is not a hexadecimal digit.
            {"12ZZZZ", ui::Color::rgba(0, 0, 0x12 / 255.0, 1)},
    };
    for (const Case &c : cases) {
        // The quotes keep empty strings and surrounding spaces visible in a failure message.
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        KeyboardThemeModel theme(c.text, c.text, c.text, c.text, c.text, c.text, c.text, c.text, false);
        const ui::Color color = ui::Color::fromHexString(theme.keyColor());
        // The channels are quotients by 255, so they are compared with a tolerance of a few
        // rounding units rather than exactly.
        EXPECT_DOUBLE_EQ(color.red, c.color.red);
        EXPECT_DOUBLE_EQ(color.green, c.color.green);
        EXPECT_DOUBLE_EQ(color.blue, c.color.blue);
        EXPECT_DOUBLE_EQ(color.alpha, c.color.alpha);
    }
}

}  // namespace
}  // namespace nuvaro
