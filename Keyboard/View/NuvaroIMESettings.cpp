/*
 * Maps each host setting to the name its value is stored under through a plain switch without a
 * default, so a number cast to the enum that matches no case drops out of the switch and gives
 * none.
 */
#include "Keyboard/View/NuvaroIMESettings.h"

#include "Keyboard/NVKeyboardConstants.h"

namespace nuvaro {

std::optional<std::string_view> settingKey(NuvaroIMESettings setting) {
    switch (setting) {
        case NuvaroIMESettings::AUTO_CAPITALIZATION:
            return kAutoCapitalization;
        case NuvaroIMESettings::AUTO_CORRECTION:
            return kAutoCorrection;
        case NuvaroIMESettings::WORD_SUGGESTION:
            return kWordSuggestions;
        case NuvaroIMESettings::KEYPAD_CLICK_SOUND:
            return kKeyboardClicks;
        case NuvaroIMESettings::LOWERCASE_KEY_CAPS:
            return kSmallLowercase;
    }
    return std::nullopt;
}

}  // namespace nuvaro
