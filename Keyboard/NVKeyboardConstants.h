// The keyboard's module-wide values: the names of the settings in the user defaults with their registered
// defaults, the heights of the bars above the keys, the colours of the in-keyboard settings table, and two
// values the interface changes while it runs.
//
// The constants are made on first use, once, also when two threads ask at the same moment (the suggestion
// controller reads setting keys off the main thread), and never change. `KSelectedColor` and
// `previousAutoCapMode` are variables of the interface code, read and written on the main thread only; they
// start at their initial values at every start. `previousAutoCapMode` has a stored twin,
// `kPreviousAutoCapMode`, which outlives the process.
#pragma once

#include <json/value.h>

#include <array>
#include <optional>
#include <string_view>

#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"

namespace nuvaro {

// The height in points of a bar that can stand above the keys: "topBanner" 45 (the suggestion bar),
// "topBar" 55 (the host's top bar), "customView" 226 (the host's custom view). The lookup is exact and
// case-sensitive; any other name has no height and gives none.
std::optional<cg::Float> metric(std::string_view name);

// Set by the in-keyboard text field when it finds automatic capitalisation on just before switching it off.
// The same record is stored under `kPreviousAutoCapMode`.
inline bool previousAutoCapMode = false;

// Highlight of the selected settings control and of the settings table. The controllers change it with the
// host field's appearance; readers take the value current when they read.
inline ui::Color KSelectedColor{233.0 / 255.0, 233.0 / 255.0, 237.0 / 255.0, 1.0};

// Colours of the settings table's rows, titles, explanatory notes and section headers.
const ui::Color &cellBackgroundColorDark();      // black, alpha 0.64
const ui::Color &cellBackgroundColorLight();     // white
const ui::Color &cellLabelColorDark();           // the platform's white
const ui::Color &cellLabelColorLight();          // the platform's black
const ui::Color &cellLongLabelColorDark();       // white, alpha 0.5
const ui::Color &cellLongLabelColorLight();      // the platform's gray
const ui::Color &cellSectionIndexColorDark();    // white, alpha 0.5
const ui::Color &cellSectionIndexColorBright();  // the platform's gray

// Keys of the settings table's language rows, also shown as the rows' names.
inline constexpr const char *kArabic = "Arabic";
inline constexpr const char *kEnglish = "English";

// Setting keys: each is spelled like its constant, and the value stored under it is a bool.
inline constexpr const char *kAutoCapitalization = "kAutoCapitalization";  // automatic capitalisation
inline constexpr const char *kPeriodShortcut = "kPeriodShortcut";          // double space types ". "
inline constexpr const char *kKeyboardClicks = "kKeyboardClicks";          // click sound on each key
inline constexpr const char *kSmallLowercase = "kSmallLowercase";          // lower-case caps while unshifted
inline constexpr const char *kWordSuggestions = "kWordSuggestions";        // suggestions for the typed word
inline constexpr const char *kAutoCorrection = "kAutoCorrection";  // best suggestion replaces the word
// Written true when the numbers page is chosen for a number field and false at each change of the host's
// text that tells the field's kind, for whoever reads the settings; the keyboard itself decides nothing by
// it, since it can outlive the field that set it: the typing road and the automatic capitals ask the host's
// field for its type. Never registered, so it reads false until first written.
inline constexpr const char *kIsNumberType = "kIsNumberType";
// Stored true by the in-keyboard text field when it switches `kAutoCapitalization` off, before it does so;
// removed when the suggestion controller switches it back on (the field given up, or the controller's next
// start). Kept in the settings so that capitals come back even when the keyboard ended while the field
// still took the typing. Never registered.
inline constexpr const char *kPreviousAutoCapMode = "kPreviousAutoCapMode";

struct SettingDefault {
    const char *key;
    bool value;
};

// The defaults the keyboard input controller registers each time it is created. Registration never
// replaces a stored value. `kIsNumberType` is deliberately absent.
inline constexpr std::array<SettingDefault, 6> settingDefaults = {{
        {kAutoCapitalization, true},
        {kPeriodShortcut, true},
        {kKeyboardClicks, false},
        {kSmallLowercase, true},
        {kWordSuggestions, true},
        {kAutoCorrection, false},
}};

// `settingDefaults` as the JSON object that `ns::UserDefaults::registerDefaults` takes.
Json::Value settingDefaultsDictionary();

// Where every setting named here is kept: the platform's standard user defaults.
inline ns::UserDefaults &defaults() {
    return ns::UserDefaults::standard();
}

}  // namespace nuvaro
