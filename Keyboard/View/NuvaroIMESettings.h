// The settings a host application can switch on or off, each stored as a bool in the user defaults under
// its setting key. A case is named by the host; there is no conversion from an integer or a string.
// Double space to period and the number-field state are not host settings.
#pragma once

#include <optional>
#include <string_view>

namespace nuvaro {

// The value of a case is its position, which is also its hash value.
enum class NuvaroIMESettings : int {
    AUTO_CAPITALIZATION,
    AUTO_CORRECTION,
    WORD_SUGGESTION,
    KEYPAD_CLICK_SOUND,
    LOWERCASE_KEY_CAPS,
};

// The setting key under which the host's value for `setting` is stored. The names differ from the cases'
// (KEYPAD_CLICK_SOUND is "kKeyboardClicks"), so this table, not the names, decides. A value outside the
// five cases has no key and gives none.
std::optional<std::string_view> settingKey(NuvaroIMESettings setting);

}  // namespace nuvaro
