// The Arabic keyboard: 108 pages of keys in a list of 159 page entries, numbered as PageAddress.h says and
// laid out as the English keyboard is (KeyboardLanguage.h), with Arabic letters, Arabic-Indic digits and
// Arabic caps.
#pragma once

#include <memory>

#include "Keyboard/Model/KeyboardModel.h"

namespace nuvaro {

// A new Arabic keyboard, complete, owned by the caller and sharing no page or key with any other. The
// field's keyboard type and return-key type are accepted but not read, as for `defaultKeyboard`. Each call
// makes 4,061 keys (see KeyboardDefinition.h for how they are numbered).
std::shared_ptr<Keyboard> arabicKeyboard(int keyboardType, int returnKeyType);

}  // namespace nuvaro
