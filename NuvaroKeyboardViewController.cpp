/*
 * Translates the host-facing names into the inherited operations that do the work, passing each
 * argument on unchanged. No state is kept and no argument is checked at this level, so refusing an
 * empty view is left to the operation called. Nothing is returned either: a host cannot tell from
 * the call itself that a request was refused.
 */
#include "NuvaroKeyboardViewController.h"

#include "Keyboard/View/SuggestionControllerTable.h"
#include "Platform/Foundation/Log.h"

namespace nuvaro {

void NuvaroKeyboardViewController::setTopBar(const std::shared_ptr<ui::View> &view) {
    addTopBarView(view);
}

void NuvaroKeyboardViewController::showCustomView(const std::shared_ptr<ui::View> &view) {
    openCustom(view);
}

void NuvaroKeyboardViewController::showKeyboardView() {
    dismissCustom();
}

void NuvaroKeyboardViewController::setInputTarget(const std::shared_ptr<TextInputView> &textView) {
    openKeyboard(textView);
}

void NuvaroKeyboardViewController::restoreInputTarget() {
    restoreInput();
}

void NuvaroKeyboardViewController::setKeyboardLanguage(const std::string &value) {
    changeKeyboardLanguage(value);
}

void NuvaroKeyboardViewController::setIMESettings(NuvaroIMESettings key, bool value) {
    changeKeyboardSetting(key, value);
}

void NuvaroKeyboardViewController::showTopBar() {
    showTopBarView();
}

void NuvaroKeyboardViewController::hideTopBar() {
    hideTopBarView();
}

void NuvaroKeyboardViewController::showOverlay(const std::shared_ptr<ui::View> &view) {
    showOverlayView(view);
}

void NuvaroKeyboardViewController::hideOverlay() {
    hideOverlayView();
}

void NuvaroKeyboardViewController::loadSuggestionView(const std::shared_ptr<ui::View> &view) {
    addViewOnSuggestionBar(view);
}

void NuvaroKeyboardViewController::setNuvaroWordCommitDelegate(
        const std::shared_ptr<NuvaroWordCommitDelegate> &delegate) {
    setCallBackDelegate(delegate);
    // Printed after the hand-over, for an empty delegate too.
    ns::logLine(suggestion::kHostSetDelegateLine);
}

void NuvaroKeyboardViewController::loadTheme(const std::shared_ptr<KeyboardThemeModel> &themeObject) {
    // An empty theme must be passed on as it is, because it is the request to remove the stored
    // one.
    themeChangeAccordingly(themeObject);
}

}  // namespace nuvaro
