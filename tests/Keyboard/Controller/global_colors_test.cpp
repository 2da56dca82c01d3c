/*
 * Pins the values GlobalColors gives and the way its members depend on each other. The first test
 * compares the named colours one by one. The second checks that regularKey, specialKey and popup
 * pick the right colour from a dark flag and a solid flag. The third overrides three members in a
 * derived class to see which reads follow an override. Each test builds its own constant palette,
 * so no state passes between them.
 */
#include "Keyboard/Controller/GlobalColors.h"

#include <gtest/gtest.h>

namespace {

using nuvaro::GlobalColors;
using ui::Color;

void expectColor(const Color &actual, const Color &expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.red, expected.red, tolerance);
    EXPECT_NEAR(actual.green, expected.green, tolerance);
    EXPECT_NEAR(actual.blue, expected.blue, tolerance);
    EXPECT_NEAR(actual.alpha, expected.alpha, tolerance);
}

// Divides in single precision before widening. 94 / 255 done this way can miss the double quotient
// by about 1.5e-8, which the default tolerance of 1e-12 does not forgive, so the popup and blue
// return colours are built here and not with 255.0.
Color single(float r, float g, float b) {
    return Color::rgba(double(r / 255.0f), double(g / 255.0f), double(b / 255.0f), 1);
}

TEST(Palette, EveryColourExactly) {
    const GlobalColors p;
    const Color white = Color::whiteColor();
    struct Case {
        const char *name;
        Color actual, expected;
    };
    const Case cases[] = {
            {"lightModeRegularKey", p.lightModeRegularKey(), white},
            {"darkModeRegularKey", p.darkModeRegularKey(), white.withAlphaComponent(0.3)},
            {"darkModeSolidColorRegularKey", p.darkModeSolidColorRegularKey(), white.withAlphaComponent(0.3)},
            {"lightModeSpecialKey", p.lightModeSpecialKey(),
             Color::rgba(131 / 255.0, 144 / 255.0, 161 / 255.0, 0.5)},
            {"lightModeSolidColorSpecialKey", p.lightModeSolidColorSpecialKey(),
             Color::rgba(131 / 255.0, 144 / 255.0, 161 / 255.0, 0.5)},
            {"darkModeSpecialKey", p.darkModeSpecialKey(), white.withAlphaComponent(0.13)},
            {"darkModeSolidColorSpecialKey", p.darkModeSolidColorSpecialKey(),
             white.withAlphaComponent(0.13)},
            {"darkModeShiftKeyDown", p.darkModeShiftKeyDown(),
             Color::rgba(214 / 255.0, 220 / 255.0, 208 / 255.0)},
            {"lightModePopup", p.lightModePopup(), white},
            {"darkModePopup", p.darkModePopup(), single(94, 88, 82)},
            {"darkModeSolidColorPopup", p.darkModeSolidColorPopup(), single(94, 88, 82)},
            {"returnKeySolidBlueColor", p.returnKeySolidBlueColor(), single(21, 126, 251)},
            {"darkModeUnderColor", p.darkModeUnderColor(),
             Color::rgba(38.6 / 255, 18 / 255.0, 39.3 / 255, 0.4)},
            {"lightModeTextColor", p.lightModeTextColor(), Color::blackColor()},
            {"darkModeTextColor", p.darkModeTextColor(), white},
            {"darkModeBorderColor", p.darkModeBorderColor(), Color::clearColor()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectColor(c.actual, c.expected);
    }
    // The single-precision components differ from the double ones.
    EXPECT_NE(p.darkModePopup().red, 94 / 255.0);
    // Hue, saturation and brightness converted.
    expectColor(p.lightModeUnderColor(), Color::rgba(0.5376, 0.545067, 0.56), 1e-4);
    // Brightness is the largest component, 0.65, and 0.624 / 0.65 = 0.96 means a saturation of
    // 0.04. The middle component is rounded to six decimals, hence the wider tolerance.
    expectColor(p.lightModeBorderColor(), Color::rgba(0.624, 0.635267, 0.65), 1e-4);
}

TEST(Palette, LooksAsTables) {
    const GlobalColors p;
    // Both solid values must give the same colours here, because the plain and solid variants of
    // the base palette are equal; it takes a derived palette to tell which variant was read.
    for (const bool solid : {false, true}) {
        expectColor(p.regularKey(false, solid), p.lightModeRegularKey());
        expectColor(p.popup(false, solid), p.lightModePopup());
        expectColor(p.specialKey(false, solid), Color::rgba(131 / 255.0, 144 / 255.0, 161 / 255.0, 0.5));
        expectColor(p.regularKey(true, solid), Color::whiteColor().withAlphaComponent(0.3));
        expectColor(p.specialKey(true, solid), Color::whiteColor().withAlphaComponent(0.13));
        expectColor(p.popup(true, solid), single(94, 88, 82));
    }
}

// The selectors read through the object; the repeating members read this class's own values.
class Tinted : public GlobalColors {
  public:
    Color lightModeRegularKey() const override { return Color::rgba(1, 0, 0); }
    Color darkModeRegularKey() const override { return Color::rgba(0, 1, 0); }
    Color darkModeSolidColorSpecialKey() const override { return Color::rgba(0, 0, 1); }
};

TEST(Palette, DerivedPaletteChangesWhatReadsThroughTheObject) {
    const Tinted p;
    expectColor(p.regularKey(false, false), Color::rgba(1, 0, 0));
    // lightModeRegularKey is red in this class, yet the popup stays white: it repeats the base
    // value instead of calling the overridable member.
    expectColor(p.lightModePopup(), Color::whiteColor());
    expectColor(p.regularKey(true, false), Color::rgba(0, 1, 0));
    // The solid flag reads darkModeSolidColorRegularKey, which keeps white at 0.3 although
    // darkModeRegularKey is now green.
    expectColor(p.regularKey(true, true), Color::whiteColor().withAlphaComponent(0.3));
    expectColor(p.specialKey(true, true), Color::rgba(0, 0, 1));
    expectColor(p.specialKey(true, false), Color::whiteColor().withAlphaComponent(0.13));
}

}  // namespace
