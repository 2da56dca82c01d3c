/*
 * Runs the keyboard's main view: it picks a key model from the stored language, lays its current
 * page out on a touch surface, and stacks the bars above the keys. setUp() chooses the model and
 * makes the surface; the first layout pass with a real size builds the page layout, and later
 * passes place the keys again when the key area has changed. A change of page goes through
 * setCurrentMode() and a change of language through rebuild(), and both lead back to
 * layOutCurrentPage(). The flags for the bars feed both the total height and the placing of the
 * bands, so the two must stay in step.
 */
#include "Keyboard/Controller/KeyboardViewController.h"

#include <charconv>

#include "Keyboard/Controller/KeyboardInputTraits.h"
#include "Keyboard/Model/ArabicKeyboard.h"
#include "Keyboard/Model/DefaultKeyboard.h"
#include "Keyboard/Model/PageAddress.h"
#include "Keyboard/NVKeyboardConstants.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/QuartzCore/DisplayLink.h"
#include "Platform/UIKit/Device.h"

namespace nuvaro {

namespace {

using namespace controller;

// A named bar height ("topBar", "topBanner"); both names are in the model's table.
cg::Float namedHeight(std::string_view name) {
    return metric(name).value_or(0);
}

// The system's major version; a version that does not start with a number counts as a current one.
bool systemBefore9() {
    // Parsing stops at the first character that is not a digit, so "8.4.1" gives 8 and "10.2"
    // gives 10; comparing the strings themselves would put "10.2" before "9".
    const std::string version = ui::Device::current().systemVersion();
    int major = 0;
    const auto [end, error] = std::from_chars(version.data(), version.data() + version.size(), major);
    return error == std::errc() && major < 9;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The page of the host field's return-key type within a block of pages: none for a type the pages have no
// return key for.
std::optional<int> returnBlock(int returnType) {
    // Several types can share a block: go, join and route all give 2. A type without a block makes
    // setModeForField() leave the current page alone.
    switch (returnType) {
        case 0:  // default
            return 0;
        case 4:  // next
            return 1;
        case 1:  // go
        case 3:  // join
        case 5:  // route
            return 2;
        case 6:  // search
            return 3;
        case 9:  // done
            return 4;
        case 7:  // send
            return 5;
        default:
            return std::nullopt;
    }
}

}  // namespace

// --- Construction and state ---------------------------------------------------------------------------

KeyboardViewController::KeyboardViewController(ui::ConstructionKey key)
    : ui::InputViewController(key),
      topBarView(ui::make<ui::View>()),
      customView(ui::make<ui::View>()),
      overlayView(ui::make<ui::View>()),
      modelName(ui::Device::current().modelName()) {
    // Registered values answer only for settings that have nothing stored, so they do not
    // overwrite a choice already made. Doing it in the constructor puts it ahead of the reads in
    // setUp().
    defaults().registerDefaults(settingDefaultsDictionary());
}

void KeyboardViewController::setUp() {
    ui::InputViewController::setUp();
    // A value of another kind is as good as none: the language is then English.
    if (!defaults().stringForKey(kLanguage)) {
        defaults().setString(kLanguage, kEnglishCode);
    }
    // A string is stored by now, so a missing language takes this branch. Any stored code other
    // than the English one gets the Arabic model.
    if (defaults().stringForKey(kLanguage) == kEnglishCode) {
        keyboard = defaultKeyboard(0, 0);
        primaryLanguage = kPrimaryLanguageAtStart;
    } else {
        keyboard = arabicKeyboard(0, 0);
        primaryLanguage = kPrimaryLanguageArabic;
    }
    // The first request for the view loads it: a subclass's `viewDidLoad()` runs here.
    view().addSubview(topBarView);
    view().addSubview(customView);
    // The zero frame is a placeholder: viewDidLayoutSubviews() gives the surface its size once the
    // view has bounds. It is added after the bar and the custom view and so lies above them.
    forwardingView = ui::make<ForwardingView>(cg::zeroRect());
    view().addSubview(forwardingView);
    observeDefaultsChanges();
}

// The callback holds a bare pointer to this controller, which is why the destructor has to remove
// the observer.
void KeyboardViewController::observeDefaultsChanges() {
    ns::NotificationCenter::defaultCenter().addObserver(
            *this, "defaultsChangedWithNotification:", ns::UserDefaults::didChangeNotification, nullptr,
            [this](const ns::Notification &notification) { defaultsChanged(notification); });
}

KeyboardViewController::~KeyboardViewController() {
    // No timer, poll or notification starts a call into this controller from here on.
    endLifetime();
    for (const auto &timer : {backspaceDelayTimer, backspaceRepeatTimer, popupDelayTimer}) {
        if (timer) {
            timer->invalidate();
        }
    }
    stopTraitPolling();
    ns::NotificationCenter::defaultCenter().removeObserver(*this);
}

// The new mode is stored before setMode() runs because that method ignores its argument and shows
// whatever currentMode_ holds. Going from 0 to 3 sets previousMode to 0 and lays out page 3;
// setting 3 again changes nothing, so previousMode stays 0.
void KeyboardViewController::setCurrentMode(std::intptr_t mode) {
    const std::intptr_t old = currentMode_;
    currentMode_ = mode;
    if (mode != old) {
        previousMode = old;
        setMode(currentMode_);
    }
}

void KeyboardViewController::setShiftState(ShiftState state) {
    shiftState_ = state;
    updateKeyCaps(state.uppercase());
}

// Reads back the constraint's constant, which is 0 until setHeight() has made the constraint.
cg::Float KeyboardViewController::keyboardHeight() const {
    return heightConstraint ? heightConstraint->constant : 0;
}

void KeyboardViewController::setKeyboardHeight(cg::Float height) {
    setHeight(height);
}

void KeyboardViewController::clearShiftTracking() {
    shiftStartingState.reset();
    shiftWasMultitapped = false;
}

// Decides the case of the key caps apart from the shift state: with the small-letters setting off
// the answer is true whatever shift says. layOutCurrentPage() passes both values on.
bool KeyboardViewController::characterUppercase(bool uppercase) {
    return defaults().boolForKey(kSmallLowercase) ? uppercase : true;
}

void KeyboardViewController::returnClicked() {
    firstDate = ns::Date::now();
}

void KeyboardViewController::wordSuggestionsOn() {
    ns::NotificationCenter::defaultCenter().post(kDictionaryReloadNotification);
}

// --- Language and settings from the host --------------------------------------------------------------

void KeyboardViewController::changeKeyboardLanguage(const std::string &value) {
    defaults().setString(kLanguage, value);
    retireForwardingView();
    forwardingView.reset();
    if (value == kArabicCode) {
        ArabicClicked();
    } else {
        EnglishClicked();
    }
    wordSuggestionsOn();
}

void KeyboardViewController::changeKeyboardSetting(NuvaroIMESettings key, bool value) {
    // A setting without a storage name is ignored, and nothing is written.
    if (const auto name = settingKey(key)) {
        defaults().setBool(std::string(*name), value);
    }
}

void KeyboardViewController::ArabicClicked() {
    rebuild(kArabicCode, &arabicKeyboard, kPrimaryLanguageArabic);
}

void KeyboardViewController::EnglishClicked() {
    rebuild(kEnglishCode, &defaultKeyboard, kPrimaryLanguageEnglish);
}

void KeyboardViewController::retireForwardingView() {
    if (!forwardingView) {
        return;
    }
    // A finger still on the old keys must not go on acting once they are gone: a held backspace would
    // delete forever.
    forwardingView->resetTrackedViews();
    cancelBackspaceTimers();
    forwardingView->removeFromSuperview();
}

// Replaces the surface and the model, then runs a layout pass by hand to build a layout for them.
// If the view still has zero bounds that pass returns at once, and the cleared flags make the next
// real pass do the building.
void KeyboardViewController::rebuild(const char *languageCode,
                                     std::shared_ptr<Keyboard> (*makeModel)(int, int),
                                     const char *primaryLanguage) {
    // Callers take the old surface out first; one that did not still has its touches ended here.
    retireForwardingView();
    check = true;
    defaults().setString(kLanguage, languageCode);
    forwardingView = ui::make<ForwardingView>(cg::zeroRect());
    keyboard = makeModel(0, 0);
    // Clearing this makes setupLayout() build a new layout on the new surface; clearing the bounds
    // below makes the pass place the keys even though the key area has the same size as before.
    constraintsAdded = false;
    lastLayoutBounds.reset();
    // Set for both languages: it is what makes the layout pass put the new surface into the view,
    // since rebuild() does not add it itself.
    isArabicModeOn = true;
    viewDidLayoutSubviews();
    this->primaryLanguage = primaryLanguage;
}

// --- Layout pass --------------------------------------------------------------------------------------

KeyboardViewController::LayoutClass KeyboardViewController::layoutClass() const {
    return [](const std::shared_ptr<Keyboard> &model, ui::View *superview,
              std::shared_ptr<const LayoutConstants> constants, std::shared_ptr<const GlobalColors> colors,
              bool dark, bool solid) {
        return std::make_shared<KeyboardLayout>(model, superview, std::move(constants), std::move(colors),
                                                dark, solid);
    };
}

std::shared_ptr<const LayoutConstants> KeyboardViewController::layoutConstants() const {
    return std::make_shared<LayoutConstants>();
}

std::shared_ptr<const GlobalColors> KeyboardViewController::globalColors() const {
    return std::make_shared<GlobalColors>();
}

void KeyboardViewController::setupLayout() {
    // One layout serves a surface for its whole life; rebuild() clears the flag when it swaps the
    // surface.
    if (constraintsAdded) {
        return;
    }
    // Asked in this order: the dark test changes the highlight colour.
    auto constants = layoutConstants();
    auto colors = globalColors();
    const bool dark = darkMode();
    const bool solid = solidColorMode();
    layout = layoutClass()(keyboard, forwardingView.get(), std::move(constants), std::move(colors), dark,
                           solid);
    layout->initialize();
    // The 0 has no effect on which page appears: setMode() shows currentMode_. On a new surface
    // the frame is still zero here, and viewDidLayoutSubviews() lays the page out again after
    // sizing it.
    setMode(0);
    updateKeyCaps(shiftState_.uppercase());
    updateAppearances(darkMode());
    addInputTraitsObservers();
    constraintsAdded = true;
}

// The three lists come from one layout of the page and are replaced together, so that they keep
// describing the same keys. An empty page still replaces them but does not report a change of
// frames.
void KeyboardViewController::storeKeyLists(const std::vector<KeyRef> &keys,
                                           const std::vector<cg::Rect> &frames,
                                           const std::vector<std::string> &outputs) {
    keysArray = keys;
    keyFramesArray = frames;
    keyCharArray = outputs;
    if (!keyFramesArray.empty()) {
        keyFramesValuesChanged();
    }
}

void KeyboardViewController::layOutCurrentPage(KeyboardLayout &pageLayout) {
    const bool uppercase = shiftState_.uppercase();
    pageLayout.layoutKeys(currentMode_, uppercase, characterUppercase(uppercase), shiftState_,
                          [this](const auto &keys, const auto &frames, const auto &outputs) {
                              storeKeyLists(keys, frames, outputs);
                          });
}

void KeyboardViewController::viewDidLayoutSubviews() {
    // Before the view has a size there is nothing to lay out, and building now would place the
    // keys for a zero width.
    if (view().bounds() == cg::zeroRect()) {
        return;
    }
    setupLayout();
    // The height comes from the orientation and not from the view, whose height also includes the
    // bands. A pass caused only by a bar appearing therefore leaves this rectangle equal and skips
    // placing the keys again.
    const cg::Rect keyArea = cg::makeRect(0, 0, view().bounds().size.width,
                                          heightForOrientation(interfaceOrientation(), false));
    if (!lastLayoutBounds || *lastLayoutBounds != keyArea) {
        if (forwardingView) {
            forwardingView->setFrame(keyArea);
        }
        if (layout) {
            layOutCurrentPage(*layout);
        }
        lastLayoutBounds = keyArea;
        if (isArabicModeOn && forwardingView) {
            if (settingsView) {
                // Adding a view puts it in front of its siblings, so with a settings panel open
                // the surface goes in just below the panel instead of covering it.
                view().insertSubviewBelow(forwardingView, settingsView.get());
            } else {
                view().addSubview(forwardingView);
            }
        }
        setupKeys();
    }
    setKeyboardHeight(shownHeight(interfaceOrientation()));
    placeBands();
    applyStoredTheme();
}

// Stacks the top bar, the custom view and the banner downwards from the top, and sets the keys
// against the bottom edge. With a bar of 40, no custom view, a banner of 30, a surface of 220 and
// a view 290 high, the banner starts at 40 and the keys at 70. A bar that is off takes no room.
void KeyboardViewController::placeBands() {
    const cg::Float width = view().bounds().size.width;
    const cg::Float height = view().bounds().size.height;
    const cg::Float top = isTopBar ? namedHeight("topBar") : 0;
    if (top != 0) {
        topBarView->setHidden(false);
        topBarView->setFrame(cg::makeRect(0, 0, width, top));
    }
    // The custom view's own frame is the source of its height, here and in
    // getheightForOrientation(), so only its position and width are changed.
    const cg::Float custom = isCustomView ? customView->frame().size.height : 0;
    if (custom != 0) {
        customView->setFrame(cg::makeRect(0, top, width, custom));
    }
    if (isBannerView && bannerView) {
        bannerView->setHidden(false);
        const cg::Rect band = cg::makeRect(0, top + custom, width, namedHeight("topBanner"));
        // The settings panel hangs from the bar: a bar that moves inside this pass (a new bar of an
        // appearance starts at a zero frame) needs one more pass for the panel to follow.
        if (settingsView && bannerView->frame() != band) {
            view().setNeedsLayout();
        }
        bannerView->setFrame(band);
    }
    if (isForwordView && forwardingView) {
        const cg::Size size = forwardingView->frame().size;
        const cg::Rect keys =
                cg::makeRect(0, height - forwardingView->bounds().size.height, size.width, size.height);
        forwardingView->setFrame(keys);
        // The overlay copies the keys' frame, so it has to be placed after they have moved, and it
        // is brought to the front of its own parent to cover them.
        if (isOverlay) {
            overlayView->setFrame(keys);
            if (ui::View *holder = overlayView->superview()) {
                holder->bringSubviewToFront(overlayView.get());
            }
        }
    }
}

void KeyboardViewController::applyStoredTheme() {
    if (!defaults().boolForKey(kIsKeyboardTheme)) {
        return;
    }
    const auto keyArea = defaults().stringForKey(kKeyboardBackgroundColor);
    colourBannerFromStore(true);
    // Without a stored colour for the key area the surface keeps the colour it has; the banner
    // call above is made either way.
    if (forwardingView && keyArea) {
        forwardingView->setBackgroundColor(hexStringToUIColor(*keyArea));
    }
}

ui::Color KeyboardViewController::hexStringToUIColor(const std::string &hex) const {
    return ui::Color::fromHexString(hex);
}

// Adds one hidden view of no size, at most once. Pinning its right edge to the root's left and its
// bottom to the root's top makes both its width and its height zero.
void KeyboardViewController::setupKludge() {
    if (kludge) {
        return;
    }
    auto hidden = ui::make<ui::View>();
    view().addSubview(hidden);
    // Left on, the view's frame would be turned into constraints of its own, which would compete
    // with the four pins below.
    hidden->translatesAutoresizingMaskIntoConstraints = false;
    hidden->setHidden(true);
    const auto &root = viewPointer();
    using ui::LayoutAttribute;
    auto pin = [&](LayoutAttribute own, LayoutAttribute other) {
        return ui::LayoutConstraint::make(hidden, own, ui::LayoutRelation::Equal, root, other, 1, 0);
    };
    view().addConstraints({pin(LayoutAttribute::Left, LayoutAttribute::Left),
                           pin(LayoutAttribute::Right, LayoutAttribute::Left),
                           pin(LayoutAttribute::Top, LayoutAttribute::Top),
                           pin(LayoutAttribute::Bottom, LayoutAttribute::Top)});
    kludge = hidden;
}

// --- Height and rotation ------------------------------------------------------------------------------

cg::Float KeyboardViewController::heightForOrientation(ui::InterfaceOrientation orientation,
                                                       bool withTopBanner) {
    const bool portrait = orientation == ui::InterfaceOrientation::Portrait ||
                          orientation == ui::InterfaceOrientation::PortraitUpsideDown;
    cg::Float keys = 0;
    if (isTablet()) {
        keys = portrait ? kTabletPortraitHeight : kTabletLandscapeHeight;
    } else if (portrait) {
        // The screen's width held upright, the same in every orientation.
        const ui::Screen &screen = ui::Screen::main();
        // A scale of zero or less is replaced by 1 to keep the division valid. A screen 828 pixels
        // wide at scale 2 is 414 points wide.
        const double scale = screen.nativeScale() > 0 ? screen.nativeScale() : 1;
        const cg::Float uprightWidth = screen.nativeBounds().size.width / scale;
        keys = uprightWidth >= kWidePhoneWidth ? kWidePhonePortraitHeight : kPhonePortraitHeight;
    } else {
        keys = kPhoneLandscapeHeight;
    }
    return keys + (withTopBanner ? namedHeight("topBanner") : 0);
}

cg::Float KeyboardViewController::getheightForOrientation(ui::InterfaceOrientation orientation,
                                                          bool withTopBanner, bool withTopBar,
                                                          bool withCustomView, bool withKeyboardView) {
    // The banner is left out of this call because it is added just below; passing the flag on
    // would count it twice.
    cg::Float height = withKeyboardView ? heightForOrientation(orientation, false) : 0;
    if (withTopBanner) {
        height += namedHeight("topBanner");
    }
    if (withTopBar) {
        height += namedHeight("topBar");
    }
    if (withCustomView) {
        height += customView->frame().size.height;
    }
    return height;
}

// The constraint is made once and afterwards only its constant changes. A second required height
// with another value would conflict with the first.
void KeyboardViewController::setHeight(cg::Float height) {
    if (heightConstraint) {
        heightConstraint->constant = height;
        return;
    }
    heightConstraint =
            ui::LayoutConstraint::make(viewPointer(), ui::LayoutAttribute::Height, ui::LayoutRelation::Equal,
                                       nullptr, ui::LayoutAttribute::NotAnAttribute, 0, height);
    // The priority is set before the constraint is installed, since an installed one cannot be
    // moved to or from required.
    heightConstraint->priority = ui::kLayoutPriorityRequired;
    view().addConstraint(heightConstraint);
}

void KeyboardViewController::viewWillAppear(bool animated) {
    ui::InputViewController::viewWillAppear(animated);
    setKeyboardHeight(shownHeight(interfaceOrientation()));
    originalKeyboardHeight = keyboardHeight();
    // When no new banner is supplied, the one from the last appearance stays and is shown again
    // below.
    if (auto banner = createBanner()) {
        banner->setHidden(true);
        // The bar of the last appearance leaves the view: a keyboard shown thousands of times keeps one bar.
        if (bannerView && bannerView != banner) {
            bannerView->removeFromSuperview();
        }
        view().insertSubviewBelow(banner, forwardingView.get());
        bannerView = banner;
        // A settings panel hangs from the bar on show.
        if (settingsView) {
            pinSettingsPanel();
        }
    }
    if (bannerView) {
        bannerView->setHidden(false);
    }
    // The poll stopped when the keyboard went; a keyboard laid out before polls again.
    if (constraintsAdded && layout) {
        addInputTraitsObservers();
    }
}

void KeyboardViewController::viewDidDisappear(bool animated) {
    ui::InputViewController::viewDidDisappear(animated);
    stopTraitPolling();
}

// Passes the same flags that placeBands() tests, so the height asked for matches the bands that
// get placed. The orientation is a parameter because a turn may need the height of the orientation
// being entered.
cg::Float KeyboardViewController::shownHeight(ui::InterfaceOrientation orientation) {
    return getheightForOrientation(orientation, isBannerView, isTopBar, isCustomView, isForwordView);
}

// Touches and shift tracking begun on the old geometry are dropped before the keys move, and the
// keys are then drawn as cached bitmaps while they turn.
void KeyboardViewController::prepareForTurn() {
    if (forwardingView) {
        forwardingView->resetTrackedViews();
    }
    clearShiftTracking();
    rasterizeKeys(true);
}

void KeyboardViewController::rasterizeKeys(bool rasterize) {
    if (!layout) {
        return;
    }
    // Goes through the whole pool, so views hidden at the moment are switched along with those on
    // show.
    for (const auto &key : layout->keyPool) {
        key->setShouldRasterize(rasterize);
    }
}

bool KeyboardViewController::isSmallPhoneModel() const {
    return contains(modelName, kModelFourth) || contains(modelName, kModelFifth);
}

void KeyboardViewController::choosePage(bool wide) {
    if (wide) {
        setModeForKeyboardInLandscape(keyboardType, returnType);
    } else {
        setModeForKeyboard(keyboardType, returnType);
    }
}

void KeyboardViewController::traitCollectionDidChange(const ui::TraitCollection *previousTraitCollection) {
    ui::InputViewController::traitCollectionDidChange(previousTraitCollection);
    // With no previous collection there is no turn to read, and older systems are handled by
    // willRotate() and didRotate().
    if (systemBefore9() || !previousTraitCollection) {
        return;
    }
    // The orientation is read from the collection being left, as the keyboard always has: a regular height
    // before means landscape now.
    std::optional<ui::InterfaceOrientation> orientation;
    switch (previousTraitCollection->verticalSizeClass) {
        case ui::UserInterfaceSizeClass::Regular:
            orientation = ui::InterfaceOrientation::LandscapeRight;
            break;
        case ui::UserInterfaceSizeClass::Compact:
            orientation = ui::InterfaceOrientation::Portrait;
            break;
        case ui::UserInterfaceSizeClass::Unspecified:
            break;
    }
    // Tablets and the small phone models keep their page through a turn. On other devices a
    // regular height before gives the wide pages and a compact one the narrow pages.
    if (orientation && previousTraitCollection->userInterfaceIdiom != ui::TraitIdiom::Pad &&
        !isSmallPhoneModel()) {
        choosePage(*orientation == ui::InterfaceOrientation::LandscapeRight);
    }
    dismissOtherViewsIfOpen();
    // An unspecified height class gives no orientation to size for, so the height and touches stay
    // as they are, though the other views have already been dismissed.
    if (!orientation) {
        return;
    }
    setKeyboardHeight(shownHeight(*orientation));
    originalKeyboardHeight = keyboardHeight();
    prepareForTurn();
}

// A full-screen tablet has the same size classes both ways up, so a turn brings no trait change to
// act on and the height is set here instead.
void KeyboardViewController::viewWillTransition(cg::Size, ui::TransitionCoordinator &coordinator) {
    if (!isTablet()) {
        return;
    }
    // The block may run after the controller has gone. It must enter through the weak reference
    // and use the captured pointer only while the guard holds.
    const ns::WeakRef self = weakRef();
    coordinator.animateAlongsideTransition(
            [this, self](const ui::TransitionCoordinator &) {
                const ns::CallGuard guard = self.enter();
                if (!guard) {
                    return;
                }
                // Read inside the block, when the turn is under way, so that the height is the one
                // for the new orientation.
                const ui::InterfaceOrientation orientation = interfaceOrientation();
                prepareForTurn();
                setKeyboardHeight(shownHeight(orientation));
            },
            {});
}

void KeyboardViewController::willRotate(ui::InterfaceOrientation, double) {
    if (!systemBefore9()) {
        return;
    }
    prepareForTurn();
}

void KeyboardViewController::didRotate(ui::InterfaceOrientation) {
    if (!systemBefore9()) {
        return;
    }
    // Only the listed models choose a page again here, by screen width; a tablet or another phone
    // keeps the page it had.
    if (!contains(modelName, kModelTablet) &&
        (contains(modelName, kModelSixth) || modelName == kModelSimulator)) {
        choosePage(ui::Screen::main().bounds().size.width > kWidePagesScreenWidth);
    }
    dismissOtherViewsIfOpen();
    rasterizeKeys(false);
}

// --- Pages --------------------------------------------------------------------------------------------

void KeyboardViewController::setModeForKeyboard(int keyboardType, int returnType) {
    setModeForField(keyboardType, returnType, KeyboardForm::Narrow);
}

void KeyboardViewController::setModeForKeyboardInLandscape(int keyboardType, int returnType) {
    setModeForField(keyboardType, returnType, KeyboardForm::Wide);
}

// Turns the field's two kinds and the form into a page number. A numbers field uses block 0
// whatever its return type. Otherwise a search field, return type 6, gets the letters page of
// block 3 in the given form. The page address must exist, since the optional is dereferenced
// untested.
void KeyboardViewController::setModeForField(int keyboardType, int returnType, KeyboardForm form) {
    if (opensOnNumbersPage(keyboardType)) {
        setCurrentMode(*pageNumber({form, 0, FieldKind::Default, PageKind::Numbers}));
        defaults().setBool(kIsNumberType, true);
        return;
    }
    if (const auto block = returnBlock(returnType)) {
        setCurrentMode(*pageNumber({form, *block, fieldKind(keyboardType), PageKind::Letters}));
    }
}

// The argument is unused: the page comes from currentMode_, so a caller must set that first, as
// setCurrentMode() does.
void KeyboardViewController::setMode(std::intptr_t) {
    showCurrentPage(forwardingView.get(), layout.get());
}

void KeyboardViewController::arabicSetMode(std::intptr_t) {
    showCurrentPage(ArabicforwardingView.get(), arabicLayout.get());
}

// Touches are ended before the layout runs, because the views under the fingers may stand for
// other keys afterwards. Either pointer may be null, and that step is then skipped.
void KeyboardViewController::showCurrentPage(ForwardingView *surface, KeyboardLayout *pageLayout) {
    if (surface) {
        surface->resetTrackedViews();
    }
    clearShiftTracking();
    if (pageLayout) {
        layOutCurrentPage(*pageLayout);
    }
    setupKeys();
}

void KeyboardViewController::contextChanged() {
    setCapsIfNeeded();
    autoPeriodState = AutoPeriodState::NoSpace;
}

void KeyboardViewController::textDidChange(ui::TextDocumentProxy *textInput) {
    ui::InputViewController::textDidChange(textInput);
    ui::TextDocumentProxy *proxy = textDocumentProxy();
    // With no text on either side of the cursor, or no proxy to ask, the collected search string
    // no longer matches anything in the field.
    if (!proxy || (!proxy->documentContextBeforeInput() && !proxy->documentContextAfterInput())) {
        resetTheUpdateAndSearchString();
    }
    const std::optional<int> returnKey = proxy ? proxy->returnKeyType() : std::nullopt;
    const std::optional<int> keyboardKind = proxy ? proxy->keyboardType() : std::nullopt;
    // Each kind is taken over only when the field tells it, so the other one keeps its last value
    // and still takes part in choosing the page.
    if (returnKey) {
        returnType = *returnKey;
    }
    if (keyboardKind) {
        keyboardType = *keyboardKind;
    }
    // A field that tells neither of its kinds keeps the page it has.
    if (returnKey || keyboardKind) {
        // Cleared before the page is chosen, because setModeForField() sets it again for a numbers
        // field; the other order would wipe out that answer.
        defaults().setBool(kIsNumberType, false);
        choosePage(!isTablet() && !isSmallPhoneModel() &&
                   ui::Screen::main().bounds().size.width > kWidePagesScreenWidth);
    }
    // Runs even when the page was kept, since the text around the cursor may have changed and
    // capitals depend on it.
    contextChanged();
}

void KeyboardViewController::selectionWillChange(ui::TextDocumentProxy *textInput) {
    ui::InputViewController::selectionWillChange(textInput);
}

void KeyboardViewController::selectionDidChange(ui::TextDocumentProxy *textInput) {
    ui::InputViewController::selectionDidChange(textInput);
}

}  // namespace nuvaro
