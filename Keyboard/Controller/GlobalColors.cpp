/*
 * Defines the built-in colours and the three choosers that pick among them by look and
 * solid-colour setting. The choosers call the colour members virtually, so a derived palette's
 * overrides reach them, while members that share a colour call each other with a class qualifier
 * and bypass overrides. To change a shared colour everywhere, a derived palette must therefore
 * override each member that returns it.
 */
#include "Keyboard/Controller/GlobalColors.h"

#include "Platform/UI/ColorHSB.h"

namespace nuvaro {

namespace {

// Components are on a scale of 0 to 255, fractions allowed, but alpha runs from 0 to 1: (131, 144,
// 161, 0.5) becomes about 0.514, 0.565 and 0.631 at half opacity.
ui::Color rgb(double red, double green, double blue, double alpha = 1.0) {
    return ui::Color::rgba(red / 255.0, green / 255.0, blue / 255.0, alpha);
}

// Components held in single precision, as the platform's colour initialiser gets them there.
ui::Color rgbSingle(float red, float green, float blue) {
    // The division happens in float and its rounded result is then widened; dividing in double
    // would give slightly different components.
    return ui::Color::rgba(static_cast<double>(red / 255.0f), static_cast<double>(green / 255.0f),
                           static_cast<double>(blue / 255.0f), 1.0);
}

}  // namespace

ui::Color GlobalColors::lightModeRegularKey() const {
    return ui::Color::whiteColor().withAlphaComponent(1.0);
}
ui::Color GlobalColors::darkModeRegularKey() const {
    return ui::Color::whiteColor().withAlphaComponent(0.3);
}
ui::Color GlobalColors::darkModeSolidColorRegularKey() const {
    // Without the qualifier this would be a virtual call and follow an override of
    // darkModeRegularKey().
    return GlobalColors::darkModeRegularKey();
}
ui::Color GlobalColors::lightModeSpecialKey() const {
    return GlobalColors::lightModeSolidColorSpecialKey();
}
ui::Color GlobalColors::lightModeSolidColorSpecialKey() const {
    return rgb(131, 144, 161, 0.5);
}
ui::Color GlobalColors::darkModeSpecialKey() const {
    return GlobalColors::darkModeSolidColorSpecialKey();
}
ui::Color GlobalColors::darkModeSolidColorSpecialKey() const {
    return ui::Color::whiteColor().withAlphaComponent(0.13);
}
ui::Color GlobalColors::darkModeShiftKeyDown() const {
    return rgb(214, 220, 208);
}
ui::Color GlobalColors::lightModePopup() const {
    return GlobalColors::lightModeRegularKey();
}
ui::Color GlobalColors::darkModePopup() const {
    return rgbSingle(94, 88, 82);
}
ui::Color GlobalColors::darkModeSolidColorPopup() const {
    return GlobalColors::darkModePopup();
}
ui::Color GlobalColors::returnKeySolidBlueColor() const {
    return rgbSingle(21, 126, 251);
}
ui::Color GlobalColors::lightModeUnderColor() const {
    // Hue is given as a fraction of the full circle, so 220 degrees is passed as about 0.611.
    return ui::colorWithHue(220.0 / 360.0, 0.04, 0.56, 1.0);
}
ui::Color GlobalColors::darkModeUnderColor() const {
    return rgb(38.6, 18, 39.3, 0.4);
}
ui::Color GlobalColors::lightModeTextColor() const {
    return ui::Color::blackColor();
}
ui::Color GlobalColors::darkModeTextColor() const {
    return ui::Color::whiteColor();
}
ui::Color GlobalColors::lightModeBorderColor() const {
    return ui::colorWithHue(214.0 / 360.0, 0.04, 0.65, 1.0);
}
ui::Color GlobalColors::darkModeBorderColor() const {
    return ui::Color::clearColor();
}

ui::Color GlobalColors::regularKey(bool darkMode, bool solidColorMode) const {
    if (!darkMode) {
        return lightModeRegularKey();
    }
    return solidColorMode ? darkModeSolidColorRegularKey() : darkModeRegularKey();
}

ui::Color GlobalColors::popup(bool darkMode, bool solidColorMode) const {
    if (!darkMode) {
        return lightModePopup();
    }
    return solidColorMode ? darkModeSolidColorPopup() : darkModePopup();
}

// Here the solid-colour flag selects a member in the light look too. The built-in pairs return
// equal colours, so the flag shows only once a derived palette overrides one of a pair.
ui::Color GlobalColors::specialKey(bool darkMode, bool solidColorMode) const {
    if (darkMode) {
        return solidColorMode ? darkModeSolidColorSpecialKey() : darkModeSpecialKey();
    }
    return solidColorMode ? lightModeSolidColorSpecialKey() : lightModeSpecialKey();
}

}  // namespace nuvaro
