#pragma once

// Every text and colour the keyboard input controller shows, hands to the system or stores, and the fixed
// measures it decides by, in one table. The setting keys and their defaults belong to the keyboard model
// (NVKeyboardConstants.h), as do the named heights of the bars (`metric`); names that the key views and the
// bars read too are theirs, and stand here under the controller's own names.

#include <string_view>

#include "Keyboard/View/BarsTable.h"
#include "Keyboard/View/KeyboardKey.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"

namespace nuvaro::controller {

// --- User-defaults keys ------------------------------------------------------------------------------

// The keyboard's language, a string: "en" or "ar".
inline constexpr const char *kLanguage = bars::kLanguage;
inline constexpr const char *kEnglishCode = bars::kEnglishCode;
inline constexpr const char *kArabicCode = bars::kArabicCode;
// Bool: the language is to change when the settings panel closes.
inline constexpr const char *kNeedToReloadLanguage = bars::kNeedToReloadLanguage;
// String: the language chosen in the settings panel, applied when it closes.
inline constexpr const char *kChosenLanguage = bars::kChosenLanguage;
// Bool: typing goes to the in-keyboard text field instead of the host's field.
inline constexpr const char *kFakeTextFieldEnabled = "fakeTextFieldEnabled";
// Bool: a host theme is in force (set by the key views when they are told of one).
inline constexpr const char *kIsKeyboardTheme = KeyboardKey::kIsKeyboardTheme;

// The host theme's keys, spelled like the theme's properties, in the order they are written and removed.
inline constexpr const char *kKeyboardBackgroundColor = bars::kKeyboardBackgroundColor;
inline constexpr const char *kKeyColor = KeyboardKey::kKeyColor;
inline constexpr const char *kIsThemeDarkType = "isThemeDarkType";
inline constexpr const char *kSuggestionDividerColor = "suggestionDividerColor";
inline constexpr const char *kSuggestionTextColor = "suggestionTextColor";
inline constexpr const char *kKeyUnderLinecolor = KeyboardKey::kKeyUnderLinecolor;
inline constexpr const char *kKeyBorderColor = KeyboardKey::kKeyBorderColor;
inline constexpr const char *kSuggestionBarColor = "suggestionBarColor";
inline constexpr const char *kKeyTextcolor = KeyboardKey::kKeyTextcolor;

// --- Notifications -----------------------------------------------------------------------------------

// Posted with the host's theme (or none when it is taken away); every key view recolours itself.
inline constexpr const char *kThemeChangeNotification = KeyboardKey::kThemeChangeNotification;
// Posted when the word engine is to be made again.
inline constexpr const char *kDictionaryReloadNotification = "dictionaryReload";

// --- Action names ------------------------------------------------------------------------------------

// The names under which the key wiring binds the backspace key's press and the space key's marker, which
// the touch surface looks for to tell those keys.
inline constexpr const char *kBackspaceDownAction = "backspaceDownWithSender:";
inline constexpr const char *kSpaceMarkerAction = "spaceKeyIdentifierFunction";

// --- Primary languages told to the system ------------------------------------------------------------

// English as the keyboard is first made; a language switch reports plain "en".
inline constexpr const char *kPrimaryLanguageAtStart = "en-US";
inline constexpr const char *kPrimaryLanguageEnglish = "en";
inline constexpr const char *kPrimaryLanguageArabic = "ar";

// --- Sounds ------------------------------------------------------------------------------------------

// The system's key click.
inline constexpr unsigned kKeyClickSound = 1104;

// --- Colours -----------------------------------------------------------------------------------------

// The highlight colour once a dark host field has been seen.
inline ui::Color selectedColorDark() {
    return ui::Color::rgba(123 / 255.0, 127 / 255.0, 130 / 255.0, 1);
}
// What taking a theme away restores: the suggestion bar's light look with its white titles and dividers and
// its black menu picture, and the key area's grey.
inline ui::Color builtInBannerColor() {
    return bars::bannerColorLight();
}
inline ui::Color builtInKeyAreaColor() {
    return ui::Color::rgba(205 / 255.0, 208 / 255.0, 213 / 255.0, 1);
}
inline ui::Color builtInWordTitleColor() {
    return bars::wordTitleColor();
}
inline ui::Color builtInDividerColor() {
    return bars::dividerColor();
}
inline ui::Color builtInMenuPictureColor() {
    return bars::menuPictureColorLight();
}

// --- Measures ----------------------------------------------------------------------------------------

// The keys' height in points (the canonical height): phones upright, upright from a screen width of
// `kWidePhoneWidth` points on, turned; tablets upright and turned.
inline constexpr cg::Float kPhonePortraitHeight = 216;
inline constexpr cg::Float kWidePhonePortraitHeight = 226;
inline constexpr cg::Float kPhoneLandscapeHeight = 162;
inline constexpr cg::Float kTabletPortraitHeight = 264;
inline constexpr cg::Float kTabletLandscapeHeight = 352;
inline constexpr cg::Float kWidePhoneWidth = 400;
// A phone screen wider than this (in points, as held) gets the wide pages.
inline constexpr cg::Float kWidePagesScreenWidth = 440;

// Parts of the readable device-model name that the page choice and the rotation handling look for. Names
// holding a "4" or a "5" are the small early phones, which never get the wide pages.
inline constexpr std::string_view kModelFourth = "4";
inline constexpr std::string_view kModelFifth = "5";
inline constexpr std::string_view kModelTablet = "iPad";
inline constexpr std::string_view kModelSixth = "iPhone 6";
inline constexpr std::string_view kModelSimulator = "iPhone Simulator";

// Seconds: from a backspace press to its first repeat, between repeats, and before a released key's
// pop-up goes.
inline constexpr double kBackspaceDelay = 0.5;
inline constexpr double kBackspaceRepeat = 0.07;
inline constexpr double kPopupHideDelay = 0.05;

// The settings panel's top lies this far below the top of the suggestion banner.
inline constexpr cg::Float kSettingsPanelTopOffset = 44;

}  // namespace nuvaro::controller
