#pragma once

// Every text and colour that the suggestion bar, the settings panel and the in-keyboard text field show,
// and the names under which they read and write the user defaults, in one table. The colours of the
// settings rows and `KSelectedColor` are the keyboard model's (NVKeyboardConstants.h); the setting keys are
// there too.

#include <array>
#include <span>
#include <string_view>

#include "Keyboard/NVKeyboardConstants.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"

namespace nuvaro::bars {

// --- User-defaults keys ------------------------------------------------------------------------------

// The keyboard's language: "en" or "ar" (a string). The input controller writes it; the panel only reads it.
inline constexpr const char *kLanguage = "Language";
inline constexpr const char *kEnglishCode = "en";
inline constexpr const char *kArabicCode = "ar";
// Bool: a language was chosen in the settings panel that differs from "Language" at the time of the tap.
inline constexpr const char *kNeedToReloadLanguage = "needtoReloadLanguage";
// String, "en" or "ar": the language last chosen in the settings panel. The controller that closes the panel
// stores it under "Language" when "needtoReloadLanguage" is true, so that a choice is applied as made
// rather than taken as "switch to the other language".
inline constexpr const char *kChosenLanguage = "chosenLanguage";
// The host theme's keyboard background, as the input controller stores it (the theme flag and the key text
// colour are the key view's: `KeyboardKey::kIsKeyboardTheme`, `KeyboardKey::kKeyTextcolor`).
inline constexpr const char *kKeyboardBackgroundColor = "keyboardBackgroundColor";

// --- Suggestion bar ----------------------------------------------------------------------------------

// The picture of the settings button, from the framework's bundle: a template, drawn in the button's tint,
// the keys' text colour of the bar's look (under a host theme, the bar's text colour).
inline constexpr const char *kMenuPicture = "ic_menu";
inline ui::Color menuPictureColorLight() {
    return ui::Color::blackColor();
}
inline ui::Color menuPictureColorDark() {
    return ui::Color::whiteColor();
}
inline constexpr cg::Float kWordTitleFontSize = 16;
inline ui::Color wordTitleColor() {
    return ui::Color::whiteColor();
}
inline ui::Color dividerColor() {
    return ui::Color::whiteColor();
}
inline ui::Color bannerColorLight() {
    return ui::Color::rgba(185 / 255.0, 190 / 255.0, 196 / 255.0, 1);
}
inline ui::Color bannerColorDark() {
    return ui::Color::rgba(0, 0, 0, 0.7);
}
// The quote that the suggestion controller puts around the typed word on the left button.
inline constexpr std::string_view kQuote = "\"";

// --- Settings panel ----------------------------------------------------------------------------------

struct SettingsSection {
    const char *title;
    std::span<const char *const> keys;
};

inline constexpr const char *kLanguageKeys[] = {kArabic, kEnglish};
inline constexpr const char *kDictionaryKeys[] = {kWordSuggestions, kAutoCorrection};
inline constexpr const char *kGeneralKeys[] = {kAutoCapitalization, kKeyboardClicks, kSmallLowercase};

// The sections of the panel, top to bottom, with the keys of their rows. `kPeriodShortcut` has no row.
inline constexpr std::array<SettingsSection, 3> kSettingsSections = {{
        {"LANGUAGES", kLanguageKeys},
        {"DICTIONARY SETTINGS", kDictionaryKeys},
        {"GENERAL SETTINGS", kGeneralKeys},
}};

struct SettingsText {
    const char *key;
    const char *text;
};

// The name each row shows.
inline constexpr std::array<SettingsText, 7> kSettingsNames = {{
        {kArabic, "Arabic"},
        {kEnglish, "English"},
        {kWordSuggestions, "Word Suggestions"},
        {kAutoCorrection, "Auto-Correction"},
        {kAutoCapitalization, "Auto-Capitalization"},
        {kKeyboardClicks, "Keyboard Clicks"},
        {kSmallLowercase, "Allow Lowercase Key Caps"},
}};

// The longer notes the panel keeps for two rows (no row shows them).
inline constexpr std::array<SettingsText, 2> kSettingsNotes = {{
        {kKeyboardClicks,
         "Please note that keyboard clicks will work only if \u201CAllow Full Access\u201D is enabled in the "
         "keyboard settings. Unfortunately, this is a limitation of the operating system."},
        {kSmallLowercase,
         "Changes your key caps to lowercase when Shift is off, making it easier to tell what mode you are "
         "in."},
}};

// The language each language row stands for.
inline constexpr std::array<SettingsText, 2> kLanguageRows = {{
        {kArabic, kArabicCode},
        {kEnglish, kEnglishCode},
}};

// What a section header shows before its title.
inline constexpr const char *kHeaderIndent = "   ";
inline constexpr cg::Float kHeaderFontSize = 13;
inline constexpr cg::Float kRowFontSize = 17;
inline constexpr cg::Float kHeaderHeight = 35;
inline constexpr cg::Float kLastFooterHeight = 50;
inline constexpr cg::Float kEstimatedRowHeight = 44;
// The reuse identifier of the rows.
inline constexpr const char *kCellIdentifier = "cell";

// --- In-keyboard text field --------------------------------------------------------------------------

inline constexpr cg::Float kFieldFontSize = 14;
inline constexpr const char *kCaretTitle = "|";
// What the field shows for each insertion in password mode.
inline constexpr const char *kBullet = "\u2022";
inline ui::Color fieldBackgroundColor() {
    return ui::Color::whiteColor();
}
inline ui::Color caretColor() {
    return ui::Color::blueColor();
}
inline ui::Color fieldTypingColor() {
    return ui::Color::blackColor();
}
inline ui::Color fieldEmptyColor() {
    return ui::Color::lightGrayColor();
}

}  // namespace nuvaro::bars
