// The input controller's host side: the host's theme, the views the host places (top bar, custom view,
// overlay, a view on the banner, the in-keyboard text field), and the in-keyboard settings panel.

#include "Keyboard/Controller/KeyboardViewController.h"
#include "Keyboard/NVKeyboardConstants.h"
#include "Keyboard/View/DefaultSettings.h"
#include "Keyboard/View/NVSuggestionsBanner.h"
#include "Platform/Foundation/UserDefaults.h"

namespace nuvaro {

namespace {

using namespace controller;

// The theme's colour keys with their values, in the order they are written and removed; the dark flag
// stands third.
struct ThemeColour {
    const char *key;
    const std::string &(KeyboardThemeModel::*value)() const;
};
constexpr ThemeColour kThemeColoursBeforeFlag[] = {
        {kKeyboardBackgroundColor, &KeyboardThemeModel::keyboardBackgroundColor},
        {kKeyColor, &KeyboardThemeModel::keyColor},
};
constexpr ThemeColour kThemeColoursAfterFlag[] = {
        {kSuggestionDividerColor, &KeyboardThemeModel::suggestionDividerColor},
        {kSuggestionTextColor, &KeyboardThemeModel::suggestionTextColor},
        {kKeyUnderLinecolor, &KeyboardThemeModel::keyUnderLinecolor},
        {kKeyBorderColor, &KeyboardThemeModel::keyBorderColor},
        {kSuggestionBarColor, &KeyboardThemeModel::suggestionBarColor},
        {kKeyTextcolor, &KeyboardThemeModel::keyTextcolor},
};

void colourTitles(NVSuggestionsBanner &bar, const ui::Color &colour) {
    for (const auto &button : {bar.wordLabel_1, bar.wordLabel_2, bar.wordLabel_3}) {
        if (button) {
            button->setTitleColor(colour, ui::ControlState::Normal);
        }
    }
}

// The settings button's menu picture is a template: it takes the button's tint.
void colourMenuPicture(NVSuggestionsBanner &bar, const ui::Color &colour) {
    if (bar.settingsButton) {
        bar.settingsButton->tintColor = colour;
    }
}

void colourDividers(NVSuggestionsBanner &bar, const ui::Color &colour) {
    for (const auto &divider : {bar.border12(), bar.border23()}) {
        if (divider) {
            divider->setBackgroundColor(colour);
        }
    }
}

}  // namespace

// --- Theme --------------------------------------------------------------------------------------------

void KeyboardViewController::colourBannerFromStore(bool clearSettingsButton) {
    const auto bar = defaults().stringForKey(kSuggestionBarColor);
    if (!bar) {
        return;
    }
    if (bannerView) {
        bannerView->setBackgroundColor(hexStringToUIColor(*bar));
    }
    auto *suggestions = dynamic_cast<NVSuggestionsBanner *>(bannerView.get());
    if (!suggestions) {
        return;
    }
    if (const auto titles = defaults().stringForKey(kSuggestionTextColor)) {
        colourTitles(*suggestions, hexStringToUIColor(*titles));
        colourMenuPicture(*suggestions, hexStringToUIColor(*titles));
    }
    if (const auto dividers = defaults().stringForKey(kSuggestionDividerColor)) {
        colourDividers(*suggestions, hexStringToUIColor(*dividers));
    }
    // Any stored value counts, false as well as true.
    if (clearSettingsButton && defaults().objectForKey(kIsThemeDarkType) && suggestions->settingsButton) {
        suggestions->settingsButton->setBackgroundColor(ui::Color::clearColor());
    }
}

void KeyboardViewController::themeChangeAccordingly(const std::shared_ptr<KeyboardThemeModel> &themeObject) {
    if (themeObject) {
        for (const ThemeColour &colour : kThemeColoursBeforeFlag) {
            defaults().setString(colour.key, ((*themeObject).*colour.value)());
        }
        defaults().setBool(kIsThemeDarkType, themeObject->isThemeDarkType());
        for (const ThemeColour &colour : kThemeColoursAfterFlag) {
            defaults().setString(colour.key, ((*themeObject).*colour.value)());
        }
        ns::NotificationCenter::defaultCenter().post(kThemeChangeNotification, nullptr, themeObject);
        const auto keyArea = defaults().stringForKey(kKeyboardBackgroundColor);
        colourBannerFromStore(false);
        if (forwardingView && keyArea) {
            forwardingView->setBackgroundColor(hexStringToUIColor(*keyArea));
        }
        return;
    }

    defaults().setBool(kIsKeyboardTheme, false);
    // The rebuild below replaces the surface: the touches on its keys end first.
    retireForwardingView();
    for (const ThemeColour &colour : kThemeColoursBeforeFlag) {
        defaults().removeObject(colour.key);
    }
    defaults().removeObject(kIsThemeDarkType);
    for (const ThemeColour &colour : kThemeColoursAfterFlag) {
        defaults().removeObject(colour.key);
    }
    defaults().synchronize();
    if (auto *suggestions = dynamic_cast<NVSuggestionsBanner *>(bannerView.get())) {
        colourTitles(*suggestions, builtInWordTitleColor());
        colourMenuPicture(*suggestions, builtInMenuPictureColor());
        colourDividers(*suggestions, builtInDividerColor());
    }
    if (bannerView) {
        bannerView->setBackgroundColor(builtInBannerColor());
    }
    if (forwardingView) {
        forwardingView->setBackgroundColor(builtInKeyAreaColor());
    }
    ns::NotificationCenter::defaultCenter().post(kThemeChangeNotification);
    // The new surface is placed by the layout pass the rebuild runs: below an open settings panel and under
    // a shown overlay, not in front of everything.
    if (defaults().stringForKey(kLanguage) == kArabicCode) {
        ArabicClicked();
    } else {
        EnglishClicked();
    }
}

// --- Host views ---------------------------------------------------------------------------------------

// An empty view from the host is refused before anything changes: the bands, the stored views and the
// typing switch stay as they were, and no later pass meets a missing view.

void KeyboardViewController::addTopBarView(const std::shared_ptr<ui::View> &viewForTopBar) {
    if (!viewForTopBar) {
        return;
    }
    isTopBar = true;
    topBarView->setFrame(cg::makeRect(0, 0, view().bounds().size.width, metric("topBar").value_or(0)));
    topBarView = viewForTopBar;
    topBarView->setHidden(false);
    if (bannerView) {
        bannerView->setHidden(false);
    }
    view().addSubview(topBarView);
    viewDidLayoutSubviews();
}

void KeyboardViewController::showTopBarView() {
    isTopBar = true;
    topBarView->setFrame(cg::makeRect(0, 0, view().bounds().size.width, metric("topBar").value_or(0)));
    topBarView->setHidden(false);
    viewDidLayoutSubviews();
}

void KeyboardViewController::hideTopBarView() {
    isTopBar = false;
    topBarView->setFrame(cg::makeRect(0, 0, view().bounds().size.width, 0));
    topBarView->setHidden(true);
    viewDidLayoutSubviews();
}

void KeyboardViewController::addViewOnSuggestionBar(const std::shared_ptr<ui::View> &view) {
    if (!view) {
        return;
    }
    setBanner(view);
}

void KeyboardViewController::openCustom(const std::shared_ptr<ui::View> &viewForCustom) {
    if (!viewForCustom) {
        return;
    }
    isForwordView = false;
    isBannerView = false;
    isCustomView = true;
    defaults().setBool(kFakeTextFieldEnabled, true);
    customView->setFrame(viewForCustom->frame());
    customView = viewForCustom;
    view().addSubview(customView);
    viewDidLayoutSubviews();
}

void KeyboardViewController::openKeyboard(const std::shared_ptr<TextInputView> &textView) {
    if (!textView) {
        return;
    }
    isCustomView = true;
    isBannerView = true;
    isForwordView = true;
    currentActiveInputView = textView;
    defaults().setBool(kFakeTextFieldEnabled, true);
    // The shift that the host's field asked for is not the new field's: it asks for no capitals.
    setCapsIfNeeded();
    viewDidLayoutSubviews();
}

void KeyboardViewController::restoreInput() {
    isCustomView = true;
    isBannerView = false;
    isForwordView = false;
    defaults().setBool(kFakeTextFieldEnabled, false);
    // The host's field asks for its own capitals again.
    setCapsIfNeeded();
    viewDidLayoutSubviews();
}

void KeyboardViewController::dismissCustom() {
    defaults().setBool(kFakeTextFieldEnabled, false);
    customView->removeFromSuperview();
    check = false;
    isCustomView = false;
    isBannerView = true;
    isForwordView = true;
    setCapsIfNeeded();
    viewDidLayoutSubviews();
}

void KeyboardViewController::showOverlayView(const std::shared_ptr<ui::View> &overlayV) {
    if (!overlayV || isOverlay) {
        return;
    }
    isOverlay = true;
    overlayView = overlayV;
    view().addSubview(overlayView);
}

void KeyboardViewController::hideOverlayView() {
    if (!isOverlay) {
        return;
    }
    overlayView->removeFromSuperview();
    isOverlay = false;
}

// --- Settings panel -----------------------------------------------------------------------------------

std::shared_ptr<ExtraView> KeyboardViewController::createSettings() {
    auto panel = ui::make<DefaultSettings>(globalColors(), false, solidColorMode());
    panel->delegate = this;
    return panel;
}

void KeyboardViewController::pinSettingsPanel() {
    view().removeConstraints(settingsConstraints_);
    settingsConstraints_.clear();
    if (!settingsView) {
        return;
    }
    const auto &panel = settingsView;
    const auto &root = viewPointer();
    using ui::LayoutAttribute;
    auto pin = [&](LayoutAttribute attribute, const std::shared_ptr<ui::View> &to, cg::Float constant) {
        return ui::LayoutConstraint::make(panel, attribute, ui::LayoutRelation::Equal, to, attribute, 1,
                                          constant);
    };
    // Without a banner to hang from, the panel covers the whole view.
    auto top = bannerView ? pin(LayoutAttribute::Top, bannerView, kSettingsPanelTopOffset)
                          : pin(LayoutAttribute::Top, root, 0);
    settingsConstraints_ = {pin(LayoutAttribute::Width, root, 0), top, pin(LayoutAttribute::CenterX, root, 0),
                            pin(LayoutAttribute::Bottom, root, 0)};
    view().addConstraints(settingsConstraints_);
}

void KeyboardViewController::toggleSettings(bool hide) {
    if (settingsView) {
        settingsView->removeFromSuperview();
    }
    // Its constraints go with it, as the platform drops those of a view that leaves its superview.
    settingsView.reset();
    pinSettingsPanel();
    if (auto panel = createSettings()) {
        panel->setDarkMode(darkMode());
        panel->setHidden(true);
        view().addSubview(panel);
        settingsView = panel;
        panel->translatesAutoresizingMaskIntoConstraints = false;
        pinSettingsPanel();
    }
    if (!settingsView) {
        return;
    }
    settingsView->setHidden(hide);
    if (forwardingView) {
        forwardingView->setHidden(!hide);
        forwardingView->isUserInteractionEnabled = hide;
    }
    if (!defaults().boolForKey(kNeedToReloadLanguage)) {
        return;
    }
    retireForwardingView();
    // The language the panel's row chose, as chosen; without a choice on record, the other language.
    const auto chosen = defaults().stringForKey(kChosenLanguage);
    const bool arabic = chosen == kArabicCode || chosen == kEnglishCode
                                ? chosen == kArabicCode
                                : defaults().stringForKey(kLanguage) != kArabicCode;
    defaults().setString(kLanguage, arabic ? kArabicCode : kEnglishCode);
    if (arabic) {
        ArabicClicked();
    } else {
        EnglishClicked();
    }
    defaults().setBool(kNeedToReloadLanguage, false);
    // The engine is made again only now that the new language is stored.
    wordSuggestionsOn();
}

void KeyboardViewController::toggleSettingsFromKey() {
    toggleSettings(settingsView && !settingsView->isHidden());
}

void KeyboardViewController::toggleSettingsForBack() {
    toggleSettings(true);
    if (auto *suggestions = dynamic_cast<NVSuggestionsBanner *>(bannerView.get())) {
        if (suggestions->settingsButton) {
            suggestions->settingsButton->setSelected(false);
        }
    }
}

}  // namespace nuvaro
