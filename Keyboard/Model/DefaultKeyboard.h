// The English keyboard: 108 pages of keys in a list of 159 page entries, numbered as PageAddress.h says.
#pragma once

#include <memory>

#include "Keyboard/Model/KeyboardModel.h"

namespace nuvaro {

// A new English keyboard, complete, owned by the caller and sharing no page or key with any other. The
// field's keyboard type and return-key type are accepted for the caller's convenience but not read: the
// keyboard holds the pages for every field, and the input controller picks one with `pageNumber`.
// Each call makes 3,884 keys (see KeyboardDefinition.h for how they are numbered).
std::shared_ptr<Keyboard> defaultKeyboard(int keyboardType, int returnKeyType);

}  // namespace nuvaro
