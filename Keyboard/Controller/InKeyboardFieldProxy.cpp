#include "Keyboard/Controller/InKeyboardFieldProxy.h"

namespace nuvaro {

std::optional<std::string> InKeyboardFieldProxy::documentContextBeforeInput() const {
    // What the field shows before its first edit is not text of the user's: that edit drops it.
    if (field_->firstTimeTextEntered) {
        return std::string();
    }
    return field_->textStore();
}

}  // namespace nuvaro
