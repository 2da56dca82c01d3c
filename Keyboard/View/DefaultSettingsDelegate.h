#pragma once

// The receiver of the settings panel's reports (the input controller, whose suggestion subclass reloads
// the word engine). The panel sends only `wordSuggestionsOn()`; the controller calls the two language
// operations itself when it applies a language choice. The panel does not own its receiver (the
// controller owns the panel); the interface derives from `ns::Object` so that the panel sees its receiver go.

#include "Platform/Foundation/Object.h"

namespace nuvaro {

class DefaultSettingsDelegate : public virtual ns::Object {
  public:
    virtual ~DefaultSettingsDelegate() = default;

    // The user switched word suggestions on.
    virtual void wordSuggestionsOn() = 0;
    virtual void ArabicClicked() = 0;
    virtual void EnglishClicked() = 0;
};

}  // namespace nuvaro
