/*
 * Keeps the keyboard's look in step with the appearance the host's text field asks for. A display
 * link calls pollTraits(), which compares the host's wish with the look stored in the layout and
 * calls updateAppearances() on a difference. The current link sits in one process-wide slot, and
 * each controller also remembers its own weakly, so that it can stop its link without disturbing a
 * newer one.
 */
#include "Keyboard/Controller/KeyboardInputTraits.h"

#include "Keyboard/Controller/KeyboardViewController.h"
#include "Keyboard/NVKeyboardConstants.h"
#include "Platform/UIKit/Device.h"

namespace nuvaro {

namespace {
// The platform's dark keyboard appearance.
constexpr int kDarkAppearance = 1;
}  // namespace

// Returns a reference to the slot itself, so callers can replace or clear the shared link through
// it.
std::shared_ptr<ca::DisplayLink> &traitPollingTimer() {
    static std::shared_ptr<ca::DisplayLink> link;
    return link;
}

// Without a proxy the answer is the light look.
bool hostAsksForDarkLook(const ui::TextDocumentProxy *proxy) {
    return proxy && proxy->keyboardAppearance() == kDarkAppearance;
}

bool KeyboardViewController::darkMode() {
    const bool dark = hostAsksForDarkLook(textDocumentProxy());
    // Nothing writes the light value back: once a dark field was seen the highlight stays dark.
    if (dark) {
        KSelectedColor = controller::selectedColorDark();
    }
    return dark;
}

bool KeyboardViewController::solidColorMode() {
    return ui::accessibility::isReduceTransparencyEnabled();
}

void KeyboardViewController::updateAppearances(bool appearanceIsDark) {
    if (layout) {
        layout->solidColorMode = solidColorMode();
    }
    if (layout) {
        layout->darkMode = appearanceIsDark;
    }
    if (layout) {
        // Both flags are already in place when the keys are recoloured.
        layout->updateKeyAppearance();
    }
    if (bannerView) {
        bannerView->setDarkMode(appearanceIsDark);
    }
    if (settingsView) {
        settingsView->setDarkMode(appearanceIsDark);
    }
}

void KeyboardViewController::arabicupdateAppearances(bool appearanceIsDark) {
    if (arabicLayout) {
        arabicLayout->solidColorMode = solidColorMode();
        arabicLayout->darkMode = appearanceIsDark;
        arabicLayout->updateKeyAppearance();
    }
    if (bannerView) {
        bannerView->setDarkMode(appearanceIsDark);
    }
    if (settingsView) {
        settingsView->setDarkMode(appearanceIsDark);
    }
}

void KeyboardViewController::addInputTraitsObservers() {
    auto &link = traitPollingTimer();
    if (link) {
        // The slot may hold another controller's link; it is stopped too, so that only the newest
        // one polls.
        link->invalidate();
    }
    link = ca::DisplayLink::make([this](ca::DisplayLink &) { pollTraits(); }, weakRef(), "pollTraits");
    pollingLink_ = link;
    link->add(ns::RunLoop::current(), ns::RunLoop::Mode::Default);
}

void KeyboardViewController::stopTraitPolling() {
    if (const auto link = pollingLink_.lock()) {
        link->invalidate();
        // The slot is cleared only while it still holds this controller's link; a link set later
        // by another controller keeps running.
        if (traitPollingTimer() == link) {
            traitPollingTimer().reset();
        }
    }
    pollingLink_.reset();
}

void KeyboardViewController::pollTraits() {
    const ui::TextDocumentProxy *proxy = textDocumentProxy();
    if (!layout) {
        return;
    }
    // Asks the helper rather than darkMode(), so polling leaves `KSelectedColor` alone.
    const bool dark = hostAsksForDarkLook(proxy);
    // updateAppearances() stores the new value in the layout, so the next tick finds no difference
    // and recolours nothing.
    if (dark != layout->darkMode) {
        updateAppearances(dark);
    }
}

}  // namespace nuvaro
