#pragma once

// The keyboard's palette: the fill of regular keys, special keys, pop-ups and the coloured return key, and
// the colours of under-strips, key texts and borders, for the light look, the dark look and their
// solid-colour variants (used while the platform's reduce-transparency setting is on).
//
// The input controller chooses the palette class and hands one shared object of it to the page layout;
// every colour is read through that object, so a derived palette that overrides members changes the whole
// keyboard. Each read builds the colour afresh. The five members that repeat another member's colour read
// that member of this class itself, not an override (a derived palette that overrides
// `darkModeRegularKey` still gets white at alpha 0.3 from `darkModeSolidColorRegularKey`).
//
// No state; read on the main thread.

#include "Platform/Graphics/Color.h"

namespace nuvaro {

class GlobalColors {
  public:
    GlobalColors() = default;
    virtual ~GlobalColors() = default;

    virtual ui::Color lightModeRegularKey() const;
    virtual ui::Color darkModeRegularKey() const;
    virtual ui::Color darkModeSolidColorRegularKey() const;
    virtual ui::Color lightModeSpecialKey() const;
    virtual ui::Color lightModeSolidColorSpecialKey() const;
    virtual ui::Color darkModeSpecialKey() const;
    virtual ui::Color darkModeSolidColorSpecialKey() const;
    virtual ui::Color darkModeShiftKeyDown() const;
    virtual ui::Color lightModePopup() const;
    virtual ui::Color darkModePopup() const;
    virtual ui::Color darkModeSolidColorPopup() const;
    virtual ui::Color returnKeySolidBlueColor() const;
    virtual ui::Color lightModeUnderColor() const;
    virtual ui::Color darkModeUnderColor() const;
    virtual ui::Color lightModeTextColor() const;
    virtual ui::Color darkModeTextColor() const;
    virtual ui::Color lightModeBorderColor() const;
    virtual ui::Color darkModeBorderColor() const;

    // The colour of a look; the solid-colour setting matters only in the dark look for regular keys and
    // pop-ups.
    virtual ui::Color regularKey(bool darkMode, bool solidColorMode) const;
    virtual ui::Color popup(bool darkMode, bool solidColorMode) const;
    virtual ui::Color specialKey(bool darkMode, bool solidColorMode) const;
};

}  // namespace nuvaro
