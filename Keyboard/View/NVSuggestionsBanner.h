#pragma once

// The suggestion bar above the keys: a settings button (a menu picture) at its left edge with a keyboard
// button beside it, three word buttons separated by two thin dividers, and room for one view of the host's.
// It shows either the settings button (idle) or the word buttons (suggestions), reports word taps and
// settings taps to its delegate, and teaches some tapped words to the platform's spell checker.
//
// Subviews. Nothing is a subview until `addCreateStickerButton()`, which the owner calls once before the
// keyboard is shown: it adds, back to front, the settings button, the centre, left and right word buttons,
// the dividers between 2 and 3 and between 1 and 2, and the keyboard button, and pins the settings and
// keyboard buttons (44 points wide each, full height) to the bar's left edge with constraints.
//
// Layout pass (`layoutSubviews`), after the constraints are resolved, from the bar's width W and height H;
// each frame is set only on a view that is in the bar:
//   - no host view: left button (0, 0, 100, H), centre (W/3, 0, W/3 - 2, H), right (2W/3, 0, W/3, H), the
//     dividers one point wide at the centre button's two edges; hidden states are left alone;
//   - a host view and the bar idle (left button hidden): the host view moves to x 50, keeping its size;
//   - a host view and suggestions shown: the host view moves to the left edge, keeping its size; the room
//     left, n = W - its width in whole points, gives one word button when n is 100 to 199, two halves when
//     it is 200 to 299, and three thirds otherwise (whole-point widths), the unused buttons and divider
//     hidden.
// `shuffleSettingsOptions` and `setBannerView` lay the bar out at once.
//
// Word taps (`wordLabelTapped`): a button without a title, or with the empty one, sends nothing. A title
// whose first character is `"` is the quoted typed word: on the left button with auto-correction on, the
// word becomes the title without its first and last characters (the empty word when nothing is between
// them) and is taught to the spell checker; every button but the centre one teaches the word as it then
// stands. The delegate gets the word and the button's tag.
//
// Colours are chosen at construction and kept: the bar's background and the module-wide `KBannerColor`
// become translucent black in the dark look and grey-blue in the light one, and so does the unselected
// settings button's background (clear in the dark look); the menu picture, a template, is tinted white in
// the dark look and black in the light one. Writing `darkMode` later changes nothing here.
//
// The delegate is not owned. Main thread only.

#include <memory>

#include "Keyboard/View/BarsTable.h"
#include "Keyboard/View/ExtraView.h"
#include "Keyboard/View/NVSuggestionsBannerDelegate.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Weak.h"

namespace nuvaro {

// The suggestion bar's background, set by every bar construction to the look of that bar.
inline ui::Color KBannerColor = bars::bannerColorLight();

class NVSuggestionsBanner : public ExtraView {
  public:
    // The bar in the idle state with a zero frame and no subviews.
    NVSuggestionsBanner(std::shared_ptr<const GlobalColors> globalColors, bool darkMode, bool solidColorMode);

    std::shared_ptr<ui::Button> settingsButton;
    std::shared_ptr<ui::Button> keyboardButton;
    std::shared_ptr<ui::Button> wordLabel_1;
    std::shared_ptr<ui::Button> wordLabel_2;
    std::shared_ptr<ui::Button> wordLabel_3;
    // True once a host view has been handed in, for the bar's life.
    bool isSuggestionView = false;
    // The host's view; before the first one, an empty view that is never shown.
    std::shared_ptr<ui::View> suggestionView;
    const std::shared_ptr<ui::View> &border12() const { return border12_; }
    const std::shared_ptr<ui::View> &border23() const { return border23_; }
    // The background of the settings button while it is not selected.
    ui::Color buttonBackgroundColor = ui::Color::clearColor();
    ui::Weak<NVSuggestionsBannerDelegate> delegate;
    bool keyboardButtonEnabled = true;

    // Gives the settings button its unselected background (its selected state stays) while the keyboard
    // button is enabled.
    virtual void dismissSettingsScreen();
    // The action of the three word buttons (touch-up-inside).
    virtual void wordLabelTapped(ui::Button &sender);
    // The action of the settings button (touch-down): flips its selected state, shows or hides the keyboard
    // button, and tells the delegate the new state.
    virtual void openSettings(ui::Button &sender);
    // Flips `sender` as `openSettings` does, then hides the keyboard button and deselects the settings
    // button; tells nobody.
    virtual void openFontSettings(ui::Button &sender);
    // True shows the word buttons and dividers and hides the settings button; false the reverse. Lays out.
    virtual void shuffleSettingsOptions(bool value);
    // Adds the subviews and the constraints of the two left buttons (see above); call once.
    virtual void addCreateStickerButton();
    // Puts the host's view on the bar, on top, and lays out. The view held before stays in the bar, behind,
    // with the frame of the new one. A null view changes nothing.
    virtual void setBannerView(const std::shared_ptr<ui::View> &view);
    virtual void toggleTextInputMode(bool enabled) { (void)enabled; }
    // Whether the keyboard button and the word buttons take touches.
    virtual void shuffleBannerButtonsInteraction(bool enable);

    void layoutSubviews() override;

  private:
    void addWordButtonAction(ui::Button &button);

    std::shared_ptr<ui::View> border12_;
    std::shared_ptr<ui::View> border23_;
};

}  // namespace nuvaro
