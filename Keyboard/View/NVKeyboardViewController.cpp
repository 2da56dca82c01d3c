// The suggestion controller's frame: construction, the view's life cycle, the hooks of the input
// controller, the engine's life on the serial queue, the emoji keyboard's hosting, and the operations for
// the bar's settings button and the host.

#include "Keyboard/View/NVKeyboardViewController.h"

#include <iterator>
#include <sstream>

#include "Keyboard/Controller/InputControllerTable.h"
#include "Keyboard/NVKeyboardConstants.h"
#include "Keyboard/View/SuggestionControllerTable.h"
#include "Platform/Dispatch/Dispatch.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UIKit/Device.h"

namespace nuvaro {

namespace {

using namespace suggestion;

}  // namespace

// --- Construction -------------------------------------------------------------------------------------

NVKeyboardViewController::NVKeyboardViewController(ui::ConstructionKey key) : KeyboardViewController(key) {}

void NVKeyboardViewController::setUp() {
    // The view loads inside the input controller's set-up: `viewDidLoad()` below runs there.
    KeyboardViewController::setUp();
    // Registered after the base set-up, by which time `viewDidLoad()` has made the serial queue
    // that a reload works on.
    observeDictionaryReload();
}

void NVKeyboardViewController::observeEmojiOpening() {
    // The block holds a plain `this`, so the registration must end before the controller does;
    // both the disappearance and the destructor remove it.
    ns::NotificationCenter::defaultCenter().addObserver(
            *this, "emojiClickedWithSender:", kOpenEmojiKeyboardNotification, nullptr,
            [this](const ns::Notification &notification) { emojiClicked(&notification); });
}

void NVKeyboardViewController::observeDictionaryReload() {
    ns::NotificationCenter::defaultCenter().addObserver(
            *this, "wordSuggestionsOn", controller::kDictionaryReloadNotification, nullptr,
            [this](const ns::Notification &) { wordSuggestionsOn(); });
}

NVKeyboardViewController::~NVKeyboardViewController() {
    // No block of the queues enters this controller from here on; those running have finished.
    endLifetime();
    // The observer blocks hold a plain `this` and must not be called once destruction goes on.
    ns::NotificationCenter::defaultCenter().removeObserver(*this);
    // Without a loaded view there is no queue and so no engine to release.
    if (serialQueue) {
        // Dropping first makes creations still in the queue void, so they return without building
        // an engine. The release then goes in behind them, and the wait holds this thread until
        // the last engine has been dismissed.
        gate().dropEngine();
        queueRelease();
        serialQueue->waitUntilAllOperationsAreFinished();
    }
}

// --- Engine -------------------------------------------------------------------------------------------

std::shared_ptr<NVWordSuggestions> NVKeyboardViewController::EngineSlot::current() const {
    // An engine in the slot is not enough: its release may still be waiting in the queue after the
    // gate has dropped it. The creation number tells the two apart, and the lock keeps engine and
    // number a matching pair. The returned copy keeps the object alive even if the slot is emptied
    // meanwhile.
    const std::lock_guard<std::mutex> guard(mutex);
    return engine && gate.engineCounts(engineCreation) ? engine : nullptr;
}

std::shared_ptr<NVWordSuggestions> NVKeyboardViewController::indicSpellChecker() const {
    return slot_->current();
}

void NVKeyboardViewController::queueEngineOperation(std::function<void(EngineSlot &)> operation) {
    // The operation shares ownership of the slot and knows nothing of the controller, so it needs
    // no check that the controller still exists. Callers must have made sure that `serialQueue` is
    // there.
    serialQueue->addOperation([slot = slot_, operation = std::move(operation)] { operation(*slot); });
}

void NVKeyboardViewController::queueRelease() {
    queueEngineOperation([](EngineSlot &slot) {
        std::shared_ptr<NVWordSuggestions> engine;
        {
            // The engine is taken out under the lock but dismissed after it, so a thread asking
            // for the current engine does not wait for the dismissal. A second release finds the
            // slot empty and does nothing.
            const std::lock_guard<std::mutex> guard(slot.mutex);
            engine = std::move(slot.engine);
        }
        if (engine) {
            engine->dismissWordSuggestor();
        }
    });
}

void NVKeyboardViewController::setUpSpellChecker() {
    if (!serialQueue) {
        return;
    }
    // The gate hands out a number for the creation, or nothing when none is to be made. That lets
    // layout passes, appearances and dictionary reloads all call this method freely.
    const std::optional<std::uint64_t> creation = gate().askForEngine();
    if (!creation) {
        return;
    }
    // One operation at a time, so that a release and a creation do not overlap and run in the
    // order they were queued.
    serialQueue->setMaxConcurrentOperationCount(1);
    queueEngineOperation([creation = *creation](EngineSlot &slot) {
        // A release or a replacement asked for since: this creation is void.
        if (!slot.gate.engineCounts(creation)) {
            return;
        }
        // The old engine is dismissed before the new one is constructed, so the two are not in use
        // together.
        std::shared_ptr<NVWordSuggestions> previous;
        {
            const std::lock_guard<std::mutex> guard(slot.mutex);
            previous = std::move(slot.engine);
        }
        if (previous) {
            previous->dismissWordSuggestor();
        }
        std::shared_ptr<NVWordSuggestions> engine;
        try {
            engine = std::make_shared<NVWordSuggestions>();
        } catch (const std::exception &) {
            // The keyboard goes on without suggestions.
            engine.reset();
        }
        // Engine and number change under one lock, or a reader could judge the new engine by the
        // old number. If the gate drops this creation while the constructor runs, the engine is
        // still stored here, but `current()` holds it back and the release queued behind takes it
        // out. After a failed construction the slot holds null, which readers get as no engine.
        const std::lock_guard<std::mutex> guard(slot.mutex);
        slot.engine = std::move(engine);
        slot.engineCreation = creation;
    });
}

void NVKeyboardViewController::removeSpellChecker() {
    if (!serialQueue) {
        return;
    }
    // The first two steps act at once on the calling thread: waiting requests go, and
    // `indicSpellChecker()` gives null from then on. The engine itself stays until the queue
    // reaches the release.
    gate().cancelWaitingRequests();
    gate().dropEngine();
    queueRelease();
}

void NVKeyboardViewController::wordSuggestionsOn() {
    // The old engine answers no request from now on, and goes before the new one is made.
    gate().dropEngine();
    if (serialQueue) {
        queueRelease();
    }
    // Asks after the drop, so the gate gives its answer with the old engine already out of
    // account, and the creation lands in the queue behind the release.
    setUpSpellChecker();
}

// --- View life cycle ----------------------------------------------------------------------------------

void NVKeyboardViewController::viewDidLoad() {
    KeyboardViewController::viewDidLoad();
    // Every load begins with typing directed away from the fake text field, whatever value the
    // settings kept from before.
    defaults().setBool(controller::kFakeTextFieldEnabled, false);
    // No field takes the typing at a start: capitals that a field of an earlier keyboard switched off, and
    // that keyboard never gave back, come back now.
    restoreAutoCapitalization();
    // Typed text is kept in memory only; drop what an earlier keyboard left in the settings.
    if (defaults().objectForKey(kStringToSend)) {
        defaults().removeObject(kStringToSend);
    }
    // The queue exists from here on. Methods that can run earlier, or without a loaded view, test
    // it for null.
    serialQueue = std::make_unique<ns::OperationQueue>();
    // One flag a day, with the formatted date itself as the key: the first load of a day sets it
    // and later loads leave it alone. An empty date text is not used as a key.
    const std::string today = ns::DateFormatter(kDateMarkerFormat).string(ns::Date::now());
    if (!today.empty() && !defaults().boolForKey(today)) {
        defaults().setBool(today, true);
    }
    observeEmojiOpening();
}

void NVKeyboardViewController::viewWillAppear(bool animated) {
    // The bar is made anew here; a view the host gave the last one goes with it.
    KeyboardViewController::viewWillAppear(animated);
    setupInitialState();
    // Repeated at each appearance because the new bar comes without the button.
    if (NVSuggestionsBanner *banner = suggestionBanner()) {
        banner->addCreateStickerButton();
    }
    // Shown again: what the disappearance ended comes back, in the order of construction.
    if (registrationsEnded_) {
        // Skipped at the first appearance, when loading and set-up have just registered;
        // registering again would run the handlers twice for one notification.
        registrationsEnded_ = false;
        observeEmojiOpening();
        observeDefaultsChanges();
        observeDictionaryReload();
    }
    // Keys laid out before report no frames again unless their size changes: ask for the engine now. At the
    // first appearance there are none yet, and the first layout pass asks.
    if (!keyFramesArray.empty()) {
        setUpSpellChecker();
    }
}

void NVKeyboardViewController::viewDidAppear(bool animated) {
    KeyboardViewController::viewDidAppear(animated);
    ns::logLine(kViewDidAppearLine);
    updateSearchString();
    // Chosen again at each appearance, since the dark mode may have changed while the keyboard was
    // away.
    KSelectedColor = darkMode() ? controller::selectedColorDark() : selectedColorLight();
}

void NVKeyboardViewController::viewWillDisappear(bool animated) {
    KeyboardViewController::viewWillDisappear(animated);
    spellChecker.reset();
    removeSpellChecker();
    // Ends all registrations of this object, those of the base class included, which is why
    // `viewWillAppear()` also calls `observeDefaultsChanges()`. The flag below tells it to do so.
    ns::NotificationCenter::defaultCenter().removeObserver(*this);
    registrationsEnded_ = true;
}

void NVKeyboardViewController::viewDidDisappear(bool animated) {
    KeyboardViewController::viewDidDisappear(animated);
}

void NVKeyboardViewController::didReceiveMemoryWarning() {
    KeyboardViewController::didReceiveMemoryWarning();
    // The waiting requests go; the engine and its own operations stay.
    gate().cancelWaitingRequests();
}

void NVKeyboardViewController::viewDidLayoutSubviews() {
    KeyboardViewController::viewDidLayoutSubviews();
    showPendingLookAgain();
    // The view's height, on which the panel's frame depends, may have changed in this pass.
    if (second_emoction_KeyboardView) {
        placeEmojiKeyboard();
    }
}

void NVKeyboardViewController::themeChangeAccordingly(
        const std::shared_ptr<KeyboardThemeModel> &themeObject) {
    KeyboardViewController::themeChangeAccordingly(themeObject);
    showPendingLookAgain();
}

void NVKeyboardViewController::showPendingLookAgain() {
    // Whether the pending look is on is read back from the button itself rather than kept in a
    // field. No bar, no background or an alpha of 0 all mean that there is nothing to show again.
    const NVSuggestionsBanner *banner = suggestionBanner();
    const std::optional<ui::Color> background =
            banner ? banner->wordLabel_2->backgroundColor() : std::nullopt;
    // Only the pending look gives the centre button a background that shows.
    if (background && background->alpha > 0) {
        applyCenterLook(true);
    }
}

void NVKeyboardViewController::viewWillTransition(cg::Size size, ui::TransitionCoordinator &coordinator) {
    KeyboardViewController::viewWillTransition(size, coordinator);
    if (second_emoction_KeyboardView && second_emoction_KeyboardView->emojiButtonView) {
        // Just the item on view is reloaded; the panel's own frame follows in the layout pass,
        // through `placeEmojiKeyboard()`.
        second_emoction_KeyboardView->emojiButtonView->reloadItem(
                static_cast<int>(second_emoction_KeyboardView->currentIndex));
    }
}

// --- Hooks of the input controller --------------------------------------------------------------------

void NVKeyboardViewController::keyFramesValuesChanged() {
    KeyboardViewController::keyFramesValuesChanged();
    // An empty list means that no keys are laid out yet, so an engine would have nothing to work
    // with. Repeated calls are left to the gate to sort out.
    if (!keyFramesArray.empty()) {
        setUpSpellChecker();
    }
}

void NVKeyboardViewController::returnClicked() {
    KeyboardViewController::returnClicked();
    backspaceTapped = false;
}

void NVKeyboardViewController::launchEmojiKeyboard() {
    KeyboardViewController::launchEmojiKeyboard();
    // The argument stands for a sender and is not read.
    emojiClicked("1");
}

void NVKeyboardViewController::resetTheUpdateAndSearchString() {
    checkTheCurrentWord(kNoTouchPoint);
}

void NVKeyboardViewController::dismissOtherViewsIfOpen() {
    // The panel slides out first and the pointer is cleared at the end of the slide, so the panel
    // still counts as open until then.
    if (second_emoction_KeyboardView) {
        dismissTheEmoctionKeyboardSE();
    }
}

void NVKeyboardViewController::setupKeys() {
    KeyboardViewController::setupKeys();
}

std::shared_ptr<ExtraView> NVKeyboardViewController::createBanner() {
    auto banner = ui::make<NVSuggestionsBanner>(globalColors(), darkMode(), solidColorMode());
    banner->delegate = this;
    return banner;
}

void NVKeyboardViewController::setBanner(const std::shared_ptr<ui::View> &view) {
    if (NVSuggestionsBanner *banner = suggestionBanner()) {
        banner->setBannerView(view);
    }
}

void NVKeyboardViewController::setCallBackDelegate(
        const std::shared_ptr<NuvaroWordCommitDelegate> &delegate) {
    ns::logLine(kSetDelegateLine);
    inputDelegate = delegate;
}

void NVKeyboardViewController::restoreInput() {
    restoreAutoCapitalization();
    KeyboardViewController::restoreInput();
}

void NVKeyboardViewController::dismissCustom() {
    restoreAutoCapitalization();
    KeyboardViewController::dismissCustom();
}

void NVKeyboardViewController::restoreAutoCapitalization() {
    // Either mark is enough: the member covers this controller, the stored one also covers a
    // keyboard that ended before giving capitals back. Both are cleared, so a second call changes
    // nothing, and with neither set the user's own setting is left as it is.
    if (previousAutoCapMode || defaults().boolForKey(kPreviousAutoCapMode)) {
        defaults().setBool(kAutoCapitalization, true);
        previousAutoCapMode = false;
        defaults().removeObject(kPreviousAutoCapMode);
    }
}

NVSuggestionsBanner *NVKeyboardViewController::suggestionBanner() const {
    // Null when there is no bar or the bar is of another type; callers test for it.
    return dynamic_cast<NVSuggestionsBanner *>(bannerView.get());
}

void NVKeyboardViewController::onMain(std::function<void(NVKeyboardViewController &)> step) {
    // The step runs later even when the caller is already on the main thread. The controller may
    // be gone by then, so the plain `owner` pointer is used only while the weak reference can be
    // entered, and the guard must stay in scope until the step returns.
    dispatch::main().async([self = weakRef(), owner = this, step = std::move(step)] {
        const ns::CallGuard guard = self.enter();
        if (guard) {
            step(*owner);
        }
    });
}

// --- Emoji keyboard -----------------------------------------------------------------------------------

std::shared_ptr<NVEmoticonKeyboardView> NVKeyboardViewController::getSecondEmoction_Keyboardview() {
    // Makes a new panel at each call and leaves storing it to the caller. The frame is
    // provisional: `emojiClicked()` replaces it before the panel is shown.
    const cg::Float width = ui::Screen::main().bounds().size.width;
    auto panel = ui::make<NVEmoticonKeyboardView>(cg::makeRect(0, 0, width, kEmojiCreationHeight));
    panel->setDark_mode(darkMode());
    panel->delegate = this;
    panel->setBackgroundColor(EmojiKeyboardLook::kPanelBackground);
    return panel;
}

void NVKeyboardViewController::emojiClicked(const void *) {
    // A panel that is open or still sliding out blocks a second one.
    if (second_emoction_KeyboardView) {
        return;
    }
    second_emoction_KeyboardView = getSecondEmoction_Keyboardview();
    auto frameOf = [this](cg::Float top) {
        const cg::Float width = ui::Screen::main().bounds().size.width;
        const cg::Float height = view().frame().size.height;
        return cg::makeRect(0, top, width, top == 0 ? height : height - top);
    };
    const cg::Float below = view().frame().size.height;
    // The panel starts just below the view's lower edge and slides up. In a view 260 high with a
    // strip of, say, 40, it goes from y = 260 to y = 40 and ends 220 high.
    second_emoction_KeyboardView->setFrame(
            cg::makeRect(0, below, ui::Screen::main().bounds().size.width, below));
    view().addSubview(second_emoction_KeyboardView);
    // The animation holds the panel itself, so it does not depend on the member, which a dismissal
    // clears.
    const std::shared_ptr<NVEmoticonKeyboardView> panel = second_emoction_KeyboardView;
    ui::View::animate(kEmojiSlideDuration, [panel, frameOf] { panel->setFrame(frameOf(kEmojiTopStrip)); });
}

void NVKeyboardViewController::dismissTheEmoctionKeyboard() {
    // The completion runs after the slide, when the controller may no longer exist, so it goes in
    // through this reference before touching `this`.
    const ns::WeakRef self = weakRef();
    ui::View::animate(
            kEmojiSlideDuration,
            [this] {
                if (second_emoction_KeyboardView) {
                    const cg::Rect frame = view().frame();
                    second_emoction_KeyboardView->setFrame(cg::makeRect(
                            0, frame.size.height, frame.size.width, frame.size.height - kEmojiTopStrip));
                }
            },
            [this, self](bool) {
                const ns::CallGuard guard = self.enter();
                // The pointer is tested again because two dismissals can overlap; the second
                // completion then finds it empty. Clearing it is what allows the panel to be
                // opened again.
                if (guard && second_emoction_KeyboardView) {
                    second_emoction_KeyboardView->removeFromSuperview();
                    second_emoction_KeyboardView.reset();
                }
            });
}

void NVKeyboardViewController::placeEmojiKeyboard() {
    // The caller must have checked that the panel exists. A bar that is off, or whose metric is
    // not found, adds nothing. With a strip of 40, a top bar of 30 and no custom view, y is 70 and
    // a view 260 high leaves the panel 190.
    const cg::Float top = isTopBar ? metric("topBar").value_or(0) : 0;
    const cg::Float custom = isCustomView ? metric("customView").value_or(0) : 0;
    const cg::Float y = kEmojiTopStrip + top + custom;
    second_emoction_KeyboardView->setFrame(
            cg::makeRect(0, y, ui::Screen::main().bounds().size.width, view().frame().size.height - y));
}

void NVKeyboardViewController::emoctionSelectedSE(const std::string &emoction) {
    playKeySound();
    backspaceTapped = false;
    // The switch as it stands now, as for a key: the emoji goes where the host sends the typing.
    refreshTextInputMode();
    // The target has to be refreshed before this line, and the search string and the current word
    // are worked out after it, because they depend on the text with the emoji in it.
    insertIntoTarget(emoction);
    updateSearchString();
    checkTheCurrentWord(kNoTouchPoint);
}

bool NVKeyboardViewController::emoctionWentIntoPassword() const {
    // The target as `emoctionSelectedSE` last chose it.
    return targetIsPassword();
}

void NVKeyboardViewController::dismissTheEmoctionKeyboardSE() {
    dismissTheEmoctionKeyboard();
}

void NVKeyboardViewController::backspaceDownEmoctionSE() {
    backspaceDownEmoction();
}

void NVKeyboardViewController::backspaceUpEmoctionSE() {
    backspaceUpEmoction();
}

void NVKeyboardViewController::backspaceDownEmoction() {
    // Null for the sender, since the press comes from the panel and not from a key.
    // `backspaceUpEmoction()` does the same for the release.
    backspaceDown(nullptr);
}

void NVKeyboardViewController::backspaceUpEmoction() {
    backspaceUp(nullptr);
}

// --- Bar, settings panel and host callbacks -----------------------------------------------------------

void NVKeyboardViewController::setupInitialState() {
    if (!forwardingView) {
        return;
    }
    forwardingView->setHidden(false);
    // While `appNotYetOpened` is set, the background is left as it was.
    if (!appNotYetOpened) {
        forwardingView->setBackgroundColor(darkMode() ? ui::Color::blackColor()
                                                      : controller::builtInKeyAreaColor());
    }
}

// The flag is turned round: true leads to `toggleSettings(false)`, the same call that
// `settingsClicked()` makes along with selecting the button.
void NVKeyboardViewController::toggleSettingsView(bool selected) {
    // Closing on another language: the input controller stores and builds it, then asks for its engine.
    toggleSettings(!selected);
}

void NVKeyboardViewController::openKeyboardView() {
    if (forwardingView) {
        forwardingView->setHidden(false);
    }
}

void NVKeyboardViewController::openSearchView() {
    searchString = searchText();
}

void NVKeyboardViewController::settingsClicked(const void *) {
    toggleSettings(false);
    if (NVSuggestionsBanner *banner = suggestionBanner()) {
        banner->settingsButton->setSelected(true);
    }
}

void NVKeyboardViewController::globeClicked(ns::Object *sender) {
    advanceTapped(sender);
}

void NVKeyboardViewController::toggleKeyboardEnabledBoolean(bool activate) {
    // Without a bar the value is lost; it is not kept for a bar made later.
    if (NVSuggestionsBanner *banner = suggestionBanner()) {
        banner->keyboardButtonEnabled = activate;
    }
}

void NVKeyboardViewController::keyboardGotDismissed() {
    updateSearchString();
}

void NVKeyboardViewController::removeAppNotOpenedView() {
    // Asking for the view would load it, and a view that is not loaded has nothing to remove. The
    // key area is shown in either case.
    if (isViewLoaded()) {
        if (ui::View *tagged = view().viewWithTag(kAppNotOpenedTag)) {
            tagged->removeFromSuperview();
        }
    }
    openKeyboardView();
}

// Puts the two key lists into the order of `kOrderedKeyCharacters`. For an order of a, b, c and
// keys b, a, the result is a, b with their frames: characters without a key are left out, and keys
// that the order does not name are dropped.
void NVKeyboardViewController::setOrderedKeyFrameValues() {
    std::vector<cg::Rect> frames;
    std::vector<std::string> characters;
    std::vector<cg::Float> xs, ys, widths, heights;
    // If the lists differ in length, the surplus entries have no partner and are not looked at.
    const std::size_t paired = std::min(keyFramesArray.size(), keyCharArray.size());
    auto find = [&](const std::string &character) -> std::optional<std::size_t> {
        // The first match wins when a character occurs twice.
        for (std::size_t index = 0; index < paired; ++index) {
            if (keyCharArray[index] == character) {
                return index;
            }
        }
        return std::nullopt;
    };
    for (const char *character : kOrderedKeyCharacters) {
        if (const auto index = find(character)) {
            const cg::Rect &frame = keyFramesArray[*index];
            frames.push_back(frame);
            characters.emplace_back(character);
            xs.push_back(frame.origin.x);
            ys.push_back(frame.origin.y);
            widths.push_back(frame.size.width);
            heights.push_back(frame.size.height);
        } else if (std::string_view(character) == ",") {
            if (const auto standIn = find(kCommaStandIn)) {
                frames.push_back(keyFramesArray[*standIn]);
                characters.emplace_back(kCommaStandIn);
            }
        }
    }
    // Each frame keeps the character of its own key, so the two lists stay paired.
    keyFramesArray = std::move(frames);
    // Both lists are replaced after the loop, because `find` and the frame lookups read the old
    // ones until then.
    keyCharArray = std::move(characters);
    // Logs four lines, for x, y, width and height, in the form [0, 36, 72]; an empty row gives [].
    for (const auto *numbers : {&xs, &ys, &widths, &heights}) {
        std::ostringstream line;
        line << '[';
        for (std::size_t index = 0; index < numbers->size(); ++index) {
            line << (index == 0 ? "" : ", ") << (*numbers)[index];
        }
        line << ']';
        ns::logLine(line.str());
    }
}

}  // namespace nuvaro
