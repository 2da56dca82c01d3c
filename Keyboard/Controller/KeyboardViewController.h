#pragma once

// The keyboard's input view controller: it builds the keyboard model of the stored language, has the page
// layout put the current page on its touch surface, wires every key view to its actions, and turns touches
// into text in the host's field, with shift and caps lock, backspace repeat, the double-space period,
// automatic capitals, key pop-ups and clicks, the page chosen from the host field, the keyboard's height per
// device and orientation, the light and dark looks, the language switch and the views the host places.
// The suggestion controller derives from it and overrides its extension points; every operation below is
// virtual for that reason, and the controller calls its own operations through the virtual table.
//
// Construction in two steps (ui::InputViewController): the constructor gives every member its initial
// value, asks the device for its model name, registers the setting defaults and stores shift off and page 0
// without their reactions; `setUp()` then stores "en" under "Language" when nothing is there, builds the
// English keyboard for "en" and the Arabic one for any other value, sets the primary language, loads the
// view (a subclass's `viewDidLoad()` runs then, before the touch surface exists), adds the top bar, the
// custom view and a new touch surface in that order, and observes the user-defaults change notification.
// Make controllers with `ui::make<T>()`.
//
// The view is a column of up to four bands, top to bottom: the host's top bar (55 points), the host's custom
// view (its own height), the suggestion banner (45 points) and the key area (the canonical height of the
// device and orientation); the flags `isTopBar`, `isCustomView`, `isBannerView` and `isForwordView` say which
// take part, and the keyboard is as high as their sum. An overlay (`isOverlay`) lies over the key area.
//
// Layout pass (`viewDidLayoutSubviews`, after every layout of the view, and sent by the controller itself
// after it changes bands or the model): nothing while the view's bounds are zero; the first pass (and the
// first after a language switch) creates the page layout over the touch surface and shows the current page;
// the page is laid out again and its keys rewired only when the key-area rectangle changed; every pass
// writes the height, stacks the bands and applies a stored host theme.
//
// Typing target. The keys' text, the double-space period, the automatic capitals and the cursor keys all act
// on one target (`typingTarget()`): the host's field through its proxy, or, while "fakeTextFieldEnabled" is
// on, the in-keyboard text field; with that switch on and no field, typing goes nowhere.
//
// Timers and polling run on the main run loop with this controller as their (weakly held) target: the
// backspace delay and repeat and the pop-up hide in the common modes, the appearance poll (one display
// link per process, KeyboardInputTraits.h) in the default mode. Destroying the controller stops all of
// them and its notification registrations.
//
// Main thread only, except the character tests (any thread, see there).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Keyboard/Controller/ForwardingView.h"
#include "Keyboard/Controller/GlobalColors.h"
#include "Keyboard/Controller/InKeyboardFieldProxy.h"
#include "Keyboard/Controller/InputControllerTable.h"
#include "Keyboard/Controller/KeyboardLayout.h"
#include "Keyboard/Controller/LayoutConstants.h"
#include "Keyboard/KeyboardThemeModel.h"
#include "Keyboard/Model/KeyboardModel.h"
#include "Keyboard/Model/PageAddress.h"
#include "Keyboard/View/DefaultSettingsDelegate.h"
#include "Keyboard/View/ExtraView.h"
#include "Keyboard/View/KeyboardKey.h"
#include "Keyboard/View/NuvaroIMESettings.h"
#include "Keyboard/View/TextInputView.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/InputViewController.h"
#include "Platform/UI/LayoutConstraint.h"

namespace ca {
class DisplayLink;
}

namespace nuvaro {

class NuvaroWordCommitDelegate;

class KeyboardViewController : public ui::InputViewController, public DefaultSettingsDelegate {
  public:
    // The double-space period's state: whether the last key that typed was a space key.
    enum class AutoPeriodState { NoSpace, FirstSpace };

    using KeyRef = std::shared_ptr<Key>;
    // Makes the page layout; a subclass names a layout class of its own by returning its maker.
    using LayoutClass = std::function<std::shared_ptr<KeyboardLayout>(
            const std::shared_ptr<Keyboard> &model, ui::View *superview,
            std::shared_ptr<const LayoutConstants> layoutConstants,
            std::shared_ptr<const GlobalColors> globalColors, bool darkMode, bool solidColorMode)>;

    // Seconds from a backspace press to its first repeated deletion, and between repeats.
    static constexpr ns::TimeInterval backspaceDelay = controller::kBackspaceDelay;
    static constexpr ns::TimeInterval backspaceRepeat = controller::kBackspaceRepeat;

    explicit KeyboardViewController(ui::ConstructionKey key);
    ~KeyboardViewController() override;

    // --- State, in the order it is declared and initialised -------------------------------------------

    // When the last pop-up was raised or the last return key typed; handed to `keyPressed`.
    std::optional<ns::Date> firstDate;
    // The in-keyboard text field that receives typing while "fakeTextFieldEnabled" is on.
    std::shared_ptr<TextInputView> currentActiveInputView;
    // The keyboard model of the current language.
    std::shared_ptr<Keyboard> keyboard;
    std::shared_ptr<Keyboard> Arabickeyboard;  // kept for hosts; unused
    // The touch surface over the key views; replaced by a language switch.
    std::shared_ptr<ForwardingView> forwardingView;
    std::shared_ptr<ForwardingView> ArabicforwardingView;  // kept for hosts; nothing sets it
    std::shared_ptr<KeyboardLayout> layout;
    std::shared_ptr<KeyboardLayout> arabicLayout;  // kept for hosts; nothing sets it
    // The height constraint of the view, made by the first height written.
    std::shared_ptr<ui::LayoutConstraint> heightConstraint;
    // True from the first language switch on: each re-layout then puts the touch surface back in the view.
    bool isArabicModeOn = false;
    // The bands that take part (see above) and the overlay.
    bool isTopBar = false;
    bool isCustomView = false;
    bool isBannerView = true;
    bool isForwordView = true;
    bool isOverlay = false;
    // The host's top bar, custom view and overlay (plain empty views until the host gives its own).
    std::shared_ptr<ui::View> topBarView;
    std::shared_ptr<ui::View> customView;
    std::shared_ptr<ui::View> overlayView;
    // The suggestion banner that `createBanner()` gave at the last appearance.
    std::shared_ptr<ExtraView> bannerView;
    std::shared_ptr<ExtraView> bannerV;       // kept for hosts; unused
    std::shared_ptr<ui::View> customBarView;  // kept for hosts; unused
    // The settings panel made by the last `toggleSettings`, hidden once closed.
    std::shared_ptr<ExtraView> settingsView;
    // The height set at the last appearance or trait change.
    std::optional<cg::Float> originalKeyboardHeight;
    // Nothing sets it; while true the shift key's double tap does nothing.
    bool swipeKeyMode = false;
    bool check = true;  // kept for hosts; nothing reads it
    // The page shown before the last page change.
    std::optional<std::intptr_t> previousMode;
    // The page on screen; a change shows the new page.
    std::intptr_t currentMode() const { return currentMode_; }
    virtual void setCurrentMode(std::intptr_t mode);
    // True while a backspace timer is armed.
    bool backspaceActive() const { return backspaceDelayTimer != nullptr || backspaceRepeatTimer != nullptr; }
    std::shared_ptr<ns::Timer> backspaceDelayTimer;
    std::shared_ptr<ns::Timer> backspaceRepeatTimer;
    AutoPeriodState autoPeriodState = AutoPeriodState::NoSpace;
    int lastCharCountInBeforeContext = 0;  // kept for hosts; unused
    // The shift state; every assignment, also of the current value, refreshes the key caps.
    ShiftState shiftState() const { return shiftState_; }
    virtual void setShiftState(ShiftState state);
    // The keys of the page on screen that type something other than a line break, their frames and their
    // lower-case outputs, index for index; replaced at every page layout.
    std::vector<KeyRef> keysArray;
    std::vector<cg::Rect> keyFramesArray;
    std::vector<std::string> keyCharArray;
    // The shift key's touch: a double tap happened; the state when it went down.
    bool shiftWasMultitapped = false;
    std::optional<ShiftState> shiftStartingState;
    std::optional<double> timeOfInitialization;  // kept for hosts; unused
    // The keys' height written into the height constraint (0 while there is none).
    cg::Float keyboardHeight() const;
    virtual void setKeyboardHeight(cg::Float height);
    // The view made by `setupKludge()`.
    std::shared_ptr<ui::View> kludge;
    // The layout of the current model has been made.
    bool constraintsAdded = false;
    // The key-area rectangle of the last re-layout.
    std::optional<cg::Rect> lastLayoutBounds;
    // The key whose pop-up the pending delayed hide closes, and that hide.
    std::shared_ptr<KeyboardKey> keyWithDelayedPopup;
    std::shared_ptr<ns::Timer> popupDelayTimer;
    // The host field's return-key type and keyboard type (the platform's raw values) as last read.
    int returnType = 0;
    int keyboardType = 0;
    // The device's readable model name, asked once.
    const std::string modelName;

    // --- Extension points (little or nothing here) ------------------------------------------------------

    // The page layout reported keys with frames.
    virtual void keyFramesValuesChanged() {}
    // A return-type key was released: records the time.
    virtual void returnClicked();
    virtual void launchEmojiKeyboard() {}
    // The host's document has no text around the cursor any more.
    virtual void resetTheUpdateAndSearchString() {}
    virtual void optionsTapped() {}
    virtual void longPressTapped() {}
    // The word engine is to be made again (after a language change, when suggestions are switched on, and
    // when the settings panel closes on another language): posts "dictionaryReload".
    void wordSuggestionsOn() override;
    // Panels a subclass shows over the keys close here on trait changes and rotations.
    virtual void dismissOtherViewsIfOpen() {}
    virtual void defaultsChanged(const ns::Notification &notification) { (void)notification; }
    // The banner to show with the keys, asked at every appearance; a new one takes the place of the last in
    // the view. None here.
    virtual std::shared_ptr<ExtraView> createBanner() { return nullptr; }
    // A view for the banner to carry; nothing here.
    virtual void setBanner(const std::shared_ptr<ui::View> &view) { (void)view; }
    virtual void setCallBackDelegate(const std::shared_ptr<NuvaroWordCommitDelegate> &delegate) {
        (void)delegate;
    }

    // --- Language and settings from the host ------------------------------------------------------------

    // Stores the value, then rebuilds the Arabic keyboard for "ar" and the English one for anything else,
    // and asks for a new word engine.
    virtual void changeKeyboardLanguage(const std::string &value);
    // Writes the host's setting under its key; it takes effect when next read.
    virtual void changeKeyboardSetting(NuvaroIMESettings key, bool value);
    // The language rebuilds: store the language, make a new touch surface and model, and lay them out.
    void ArabicClicked() override;
    void EnglishClicked() override;

    // --- Theme --------------------------------------------------------------------------------------------

    // Stores the host's theme, tells the key views and colours the banner and the key area; none takes the
    // theme away, restores the built-in colours and rebuilds the keyboard of the stored language.
    virtual void themeChangeAccordingly(const std::shared_ptr<KeyboardThemeModel> &themeObject);

    // --- Host views ---------------------------------------------------------------------------------------

    // Each operation that takes a view refuses an empty one: nothing changes, and no layout pass runs.
    // The host's top bar over everything (55 points); hiding keeps it in the view, 0 high.
    virtual void addTopBarView(const std::shared_ptr<ui::View> &viewForTopBar);
    virtual void showTopBarView();
    virtual void hideTopBarView();
    // A view for the banner to carry (`setBanner`).
    virtual void addViewOnSuggestionBar(const std::shared_ptr<ui::View> &view);
    // The host's custom view in place of banner and keys; typing is meant for the in-keyboard field.
    virtual void openCustom(const std::shared_ptr<ui::View> &viewForCustom);
    // Custom view, banner and keys together, typing into `textView`.
    virtual void openKeyboard(const std::shared_ptr<TextInputView> &textView);
    // The custom view alone again, typing for the host's field.
    virtual void restoreInput();
    // Banner and keys again, the custom view out of the view.
    virtual void dismissCustom();
    // An overlay over the key area (the first one stays until it is hidden).
    virtual void showOverlayView(const std::shared_ptr<ui::View> &overlayV);
    virtual void hideOverlayView();

    // --- Layout pass --------------------------------------------------------------------------------------

    void viewDidLayoutSubviews() override;
    virtual void setupLayout();
    // A hidden, empty view pinned to the top-left corner; nothing in the keyboard calls it.
    virtual void setupKludge();
    // Makers of the page layout, its metrics and its palette.
    virtual LayoutClass layoutClass() const;
    virtual std::shared_ptr<const LayoutConstants> layoutConstants() const;
    virtual std::shared_ptr<const GlobalColors> globalColors() const;

    // --- Height and rotation ------------------------------------------------------------------------------

    // The canonical height of the keys for the orientation, plus the banner's when asked.
    virtual cg::Float heightForOrientation(ui::InterfaceOrientation orientation, bool withTopBanner);
    // The sum of the bands that take part.
    virtual cg::Float getheightForOrientation(ui::InterfaceOrientation orientation, bool withTopBanner,
                                              bool withTopBar, bool withCustomView, bool withKeyboardView);
    virtual void setHeight(cg::Float height);
    void viewWillAppear(bool animated) override;
    // The appearance poll stops while the keyboard is not shown; the next appearance starts it again.
    void viewDidDisappear(bool animated) override;
    void traitCollectionDidChange(const ui::TraitCollection *previousTraitCollection) override;
    void viewWillTransition(cg::Size size, ui::TransitionCoordinator &coordinator) override;
    void willRotate(ui::InterfaceOrientation toInterfaceOrientation, double duration) override;
    void didRotate(ui::InterfaceOrientation fromInterfaceOrientation) override;

    // --- Pages --------------------------------------------------------------------------------------------

    // The page for the host field's keyboard and return-key types (the wide pages for the landscape one).
    virtual void setModeForKeyboard(int keyboardType, int returnType);
    virtual void setModeForKeyboardInLandscape(int keyboardType, int returnType);
    // Shows the page `currentMode` (the argument is not read) and rewires its keys.
    virtual void setMode(std::intptr_t mode);
    virtual void arabicSetMode(std::intptr_t mode);
    // The host's text changed: capitals again, and the double-space period starts over.
    virtual void contextChanged();
    void textDidChange(ui::TextDocumentProxy *textInput) override;
    void selectionWillChange(ui::TextDocumentProxy *textInput) override;
    void selectionDidChange(ui::TextDocumentProxy *textInput) override;

    // --- Key wiring and key actions -----------------------------------------------------------------------

    // Binds every key view of the page on screen to its actions by the kind of its key.
    virtual void setupKeys();
    // Marker action of the space key; does nothing.
    virtual void spaceKeyIdentifierFunction() {}
    // Bound to repeated taps of keys that type; does nothing.
    virtual void addCharacterToList(KeyboardKey &sender) { (void)sender; }
    // The road of a released key that types: its output, then the period rule, then the capitals.
    virtual void keyPressedHelper(KeyboardKey &sender);
    // Types the key's output for the current case.
    virtual void keyPressed(const KeyRef &key, ns::Date firstDate, cg::Point position);
    virtual void highlightKey(KeyboardKey &sender);
    virtual void unHighlightKey(KeyboardKey &sender);
    virtual void showPopup(KeyboardKey &sender);
    virtual void hidePopupDelay(KeyboardKey &sender);
    virtual void hidePopupCallback();
    virtual void shiftTheCursorLeft();
    virtual void shiftTheCursorRight();
    void dismissKeyboard() override;
    // The globe key: drops the tracked touches and moves to the next keyboard.
    virtual void advanceTapped(ns::Object *sender);
    // A page key, at touch-down: shows its target page.
    virtual void modeChangeTapped(KeyboardKey &sender);
    // The key click, when "kKeyboardClicks" is on; the sound plays on the global queue.
    virtual void playKeySound();

    // --- Backspace ----------------------------------------------------------------------------------------

    virtual void cancelBackspaceTimers();
    // Deletes one character and arms the repeat; the sender is not read (none from the emoji keyboard).
    virtual void backspaceDown(ns::Object *sender);
    virtual void backspaceUp(ns::Object *sender);
    virtual void backspaceDelayCallback();
    virtual void backspaceRepeatCallback();

    // --- Shift --------------------------------------------------------------------------------------------

    virtual void shiftDown(KeyboardKey &sender);
    virtual void shiftUp(KeyboardKey &sender);
    virtual void shiftDoubleTapped(KeyboardKey &sender);
    virtual void updateKeyCaps(bool uppercase);
    virtual void arabicupdateKeyCaps(bool uppercase);

    // --- Double-space period and automatic capitals -------------------------------------------------------

    virtual void handleAutoPeriod(const Key &key);
    // Applies the capitalisation rule to the shift state (caps lock stays) and returns its answer.
    virtual bool setCapsIfNeeded();
    virtual bool shouldAutoCapitalize();
    // Tests of one user-perceived character, and of a text below. Any thread: they read nothing but their
    // argument, for the suggestion refresh asks them from its queue while the main thread types; an override
    // keeps to that. A newline is a line feed, a carriage return or the two together (one character);
    // whitespace is a newline, a space or a tab.
    virtual bool characterIsPunctuation(std::string_view character) const;
    virtual bool characterIsNewline(std::string_view character) const;
    virtual bool characterIsWhitespace(std::string_view character) const;
    // True for none and for a text of whitespace only (the empty text included).
    virtual bool stringIsWhitespace(const std::optional<std::string> &string) const;
    // Where typing goes (see above).
    virtual ui::TextDocumentProxy *typingTarget();

    // --- Appearance ---------------------------------------------------------------------------------------

    // The host's field asks for the dark look (and the highlight colour turns dark for good when it does).
    virtual bool darkMode();
    // The platform's Reduce Transparency setting.
    virtual bool solidColorMode();
    // Pushes the looks into the page layout, the banner and the settings panel.
    virtual void updateAppearances(bool appearanceIsDark);
    virtual void arabicupdateAppearances(bool appearanceIsDark);
    // Starts the once-per-refresh poll of the host's appearance (KeyboardInputTraits.cpp).
    void addInputTraitsObservers();
    void pollTraits();
    virtual ui::Color hexStringToUIColor(const std::string &hex) const;

    // --- Settings panel -----------------------------------------------------------------------------------

    // A new settings panel, this controller its delegate.
    virtual std::shared_ptr<ExtraView> createSettings();
    // Makes a new panel, shown over the key area when `hide` is false, hidden otherwise. When the panel asked
    // for another language, that language is built and a new word engine asked for.
    virtual void toggleSettings(bool hide);
    // The settings key: opens the panel when it is not shown, closes it when it is.
    virtual void toggleSettingsFromKey();
    // Closes the panel and unselects the banner's settings button.
    virtual void toggleSettingsForBack();

  protected:
    void setUp() override;

    // The surface goes: its tracked touches are cancelled, the backspace repeat stops, and it leaves the
    // view. Every rebuild calls this before it replaces the surface.
    void retireForwardingView();
    // Registers `defaultsChanged` for the user-defaults change notification; each call adds one registration.
    // Construction calls it once; a subclass that ended its registrations calls it again to follow settings.
    void observeDefaultsChanges();

  private:
    // The page-layout completion: stores the key lists and tells the extension point.
    void storeKeyLists(const std::vector<KeyRef> &keys, const std::vector<cg::Rect> &frames,
                       const std::vector<std::string> &outputs);
    // Lays page `currentMode` out with `pageLayout` and the current shift state.
    void layOutCurrentPage(KeyboardLayout &pageLayout);
    // The letter caps' case: `uppercase`, or upper case for good while "kSmallLowercase" is off.
    static bool characterUppercase(bool uppercase);
    void clearShiftTracking();
    void rasterizeKeys(bool rasterize);
    // Before a turn of the screen: the tracked touches end, the shift gesture is forgotten and the key views
    // draw from cached bitmaps.
    void prepareForTurn();
    // The height of the bands that take part, for the orientation.
    cg::Float shownHeight(ui::InterfaceOrientation orientation);
    // The rebuild shared by both languages.
    void rebuild(const char *languageCode, std::shared_ptr<Keyboard> (*makeModel)(int, int),
                 const char *primaryLanguage);
    // The small early phones, which never get the wide pages.
    bool isSmallPhoneModel() const;
    // The page choice by the stored field types, wide or not.
    void choosePage(bool wide);
    // The page of the form for a field of these types (table of the page choice).
    void setModeForField(int keyboardType, int returnType, KeyboardForm form);
    // The page display over a surface and layout (either may be missing).
    void showCurrentPage(ForwardingView *surface, KeyboardLayout *pageLayout);
    void placeBands();
    void applyStoredTheme();
    // Ties `settingsView` (when there is one) below the current banner, in place of its earlier ties.
    void pinSettingsPanel();
    // Colours the banner from the stored theme: background, and the word titles (with the menu picture) and
    // dividers of a suggestion bar, each when stored (the settings button only when the dark flag is).
    void colourBannerFromStore(bool clearSettingsButton);
    void stopTraitPolling();
    // A one-shot or repeating timer on the current run loop in the common modes, calling `action` on this
    // controller while it lives.
    std::shared_ptr<ns::Timer> scheduleTimer(double interval, bool repeats,
                                             void (KeyboardViewController::*action)(), const char *selector);

    std::intptr_t currentMode_ = 0;
    ShiftState shiftState_ = ShiftState::Disabled;
    // The appearance poll this controller started, to stop it when the keyboard or the controller goes.
    std::weak_ptr<ca::DisplayLink> pollingLink_;
    // The constraints that place the settings panel in `settingsView`.
    ui::ConstraintList settingsConstraints_;
    // The in-keyboard field as a text target, made for the field in `currentActiveInputView`.
    std::shared_ptr<InKeyboardFieldProxy> fieldProxy_;
};

}  // namespace nuvaro
