#include "Platform/Graphics/Color.h"

#include <gtest/gtest.h>

#include <string>

namespace {

ui::Color rgb(int red, int green, int blue) {
    return ui::Color::rgba(red / 255.0, green / 255.0, blue / 255.0, 1);
}

// Every case the keyboard's colour readers are described with, plus the corners of the shared rule.
TEST(HexColor, TheSharedRule) {
    const ui::Color gray = ui::Color::grayColor();
    const ui::Color black = rgb(0, 0, 0);
    struct Case {
        std::string hex;
        ui::Color expected;
    };
    const Case cases[] = {
            // theme model
            {"#FF0000", rgb(255, 0, 0)},
            {"ff0000", rgb(255, 0, 0)},
            {" #ff0000 ", rgb(255, 0, 0)},
            {"#1E90FF", rgb(0x1E, 0x90, 0xFF)},
            {"1e90ff", rgb(0x1E, 0x90, 0xFF)},
            {"1E90F", gray},
            {"#1E90FF00", gray},
            {"", gray},
            {"#", gray},
            {"ZZZZZZ", black},
            {"0x12ab", rgb(0, 0x12, 0xAB)},
            // input controller
            {" #ff8000 ", rgb(255, 128, 0)},
            {"FF8000", rgb(255, 128, 0)},
            {"#FFF", gray},
            {"##FF8000", gray},
            {"FF80001", gray},
            {"12345G", rgb(0x01, 0x23, 0x45)},
            {"GGGGGG", black},
            {"0XFF00", rgb(0, 255, 0)},
            // emoji keyboard
            {" #ff8000\n", rgb(255, 128, 0)},
            {"#FF8000", rgb(255, 128, 0)},
            {"FFF", gray},
            {"#12345", gray},
            {"#12G456", rgb(0, 0, 0x12)},
            // corners
            {"\t\xC2\xA0#00ff00\xE2\x80\xA8", rgb(0, 255, 0)},  // Unicode spaces and line separators trimmed
            {"#0X0000FF", gray},                                // eight characters after the "#"
            {"#0x00FF", rgb(0, 0, 255)},
            {"0X", gray},
            {"0XZZZZ", black},
            {"12345\xCC\x81", gray},  // six code points, five characters
            {"\xC3\x9F"
             "ABCD",
             black},                   // upper-cases to SSABCD first
            {"00 0FF", rgb(0, 0, 0)},  // the scan stops at the blank
            {"\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93\xEF\xBC\x94\xEF\xBC\x95\xEF\xBC\x96",
             black},                              // full-width digits
            {"\xFF\xFF\xFF\xFF\xFF\xFF", black},  // ill-formed bytes are no digits
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ui::Color::fromHexString(c.hex), c.expected) << "'" << c.hex << "'";
    }
}

TEST(Color, NamedColours) {
    EXPECT_EQ(ui::Color::grayColor(), ui::Color::rgba(0.5, 0.5, 0.5, 1));
    EXPECT_EQ(ui::Color::blackColor(), ui::Color::rgba(0, 0, 0, 1));
    EXPECT_EQ(ui::Color::whiteColor(), ui::Color::rgba(1, 1, 1, 1));
    EXPECT_EQ(ui::Color::clearColor().alpha, 0);
    EXPECT_EQ(ui::Color::blueColor(), ui::Color::rgba(0, 0, 1, 1));
    EXPECT_EQ(ui::Color::blackColor().withAlphaComponent(0.64), ui::Color::rgba(0, 0, 0, 0.64));
    EXPECT_EQ(ui::Color::white(0.5, 1), ui::Color::grayColor());
}

TEST(Color, ContrastBetweenColours) {
    struct Case {
        ui::Color a, b;
        double ratio;
    };
    const Case cases[] = {
            {ui::Color::blackColor(), ui::Color::whiteColor(), 21.0},
            {ui::Color::whiteColor(), ui::Color::blackColor(), 21.0},  // either order
            {ui::Color::grayColor(), ui::Color::grayColor(), 1.0},
            // Black ink on a theme's dark key (#2E4057) hardly reads; its light text (#E8EEF4) does.
            {ui::Color::fromHexString("2E4057"), ui::Color::white(38.0 / 255), 1.43},
            {ui::Color::fromHexString("2E4057"), ui::Color::fromHexString("E8EEF4"), 9.04},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(ui::Color::contrastRatio(c.a, c.b), c.ratio, 0.01);
    }
    // Alpha is not read: the colour's own channels count.
    EXPECT_EQ(ui::Color::whiteColor().withAlphaComponent(0).relativeLuminance(), 1.0);
}

TEST(Color, AColourLaidOverAnother) {
    struct Case {
        ui::Color top, bottom, seen;
    };
    const Case cases[] = {
            {ui::Color::white(1, 0.2), ui::Color::blackColor(), ui::Color::white(0.2)},
            {ui::Color::rgba(1, 0, 0, 0.5), ui::Color::rgba(0, 0, 1), ui::Color::rgba(0.5, 0, 0.5)},
            {ui::Color::rgba(0.1, 0.2, 0.3), ui::Color::whiteColor(), ui::Color::rgba(0.1, 0.2, 0.3)},
            {ui::Color::clearColor(), ui::Color::rgba(0.4, 0.5, 0.6), ui::Color::rgba(0.4, 0.5, 0.6)},
            // The bottom's alpha is not read: what lies below it is not known here.
            {ui::Color::clearColor(), ui::Color::white(1, 0.5), ui::Color::whiteColor()},
    };
    for (const Case &c : cases) {
        const ui::Color seen = c.top.over(c.bottom);
        EXPECT_NEAR(seen.red, c.seen.red, 1e-9);
        EXPECT_NEAR(seen.green, c.seen.green, 1e-9);
        EXPECT_NEAR(seen.blue, c.seen.blue, 1e-9);
        EXPECT_EQ(seen.alpha, 1);
    }
}

}  // namespace
