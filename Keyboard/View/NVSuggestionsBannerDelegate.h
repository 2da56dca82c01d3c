#pragma once

// The receiver of the suggestion bar's taps (the suggestion controller). The bar holds it without owning it
// and stops telling it once it has gone, which the interface's `ns::Object` base makes possible.

#include <string>

#include "Platform/Foundation/Object.h"

namespace nuvaro {

class NVSuggestionsBannerDelegate : public virtual ns::Object {
  public:
    virtual ~NVSuggestionsBannerDelegate() = default;

    // Offered for the receiver's own use; the bar never sends it.
    virtual void openKeyboardView() = 0;
    // A word button with a title was tapped: the word to type and the button's tag (1 left, 2 centre,
    // 3 right).
    virtual void wordTapped(const std::string &word, int tag) = 0;
    // The settings button changed its selected state: true opens the settings panel, false closes it. A
    // receiver that has no panel need not answer.
    virtual void toggleSettingsView(bool selected) { (void)selected; }
};

}  // namespace nuvaro
