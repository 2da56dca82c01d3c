// The input controller's key side: the wiring of key views to actions, the key press road, pop-ups,
// cursor keys, the globe and page keys, the click, backspace repeat, shift and caps lock, the double-space
// period and automatic capitals.

#include <array>

#include "Keyboard/Controller/KeyboardViewController.h"
#include "Keyboard/NVKeyboardConstants.h"
#include "Keyboard/View/ShiftShape.h"
#include "Platform/AudioToolbox/SystemSound.h"
#include "Platform/Dispatch/Dispatch.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Text/Text.h"

namespace nuvaro {

namespace {

using namespace controller;
using Type = Key::KeyType;
namespace Event = ui::ControlEvent;

// The platform's auto-capitalisation types.
constexpr int kCapitalizeWords = 1;
constexpr int kCapitalizeSentences = 2;
constexpr int kCapitalizeAllCharacters = 3;

// Up to `count` characters from the end of `text`, the last one first.
std::vector<std::string_view> lastCharacters(std::string_view text, std::size_t count) {
    // The views point into the text that was passed in, so that text must outlive the result.
    // Fewer than `count` entries come back when the text is shorter, so callers check the size.
    // For "ab. " and a count of 3 the result is " ", ".", "b".
    std::vector<std::string_view> characters;
    while (characters.size() < count && !text.empty()) {
        characters.push_back(ns::lastGrapheme(text));
        text = ns::droppingLastGrapheme(text);
    }
    return characters;
}

// Besides sentence punctuation, two spaces after one of these stay two spaces: the comma, and the Arabic
// question mark and comma, which count as "?" and "," do.
bool keepsTwoSpacesAfter(std::string_view character) {
    return character == "," || character == "\u061F" || character == "\u060C";
}

// A locked shift also goes to Disabled, so one tap is enough to leave caps lock.
ShiftState toggled(ShiftState state) {
    return state == ShiftState::Disabled ? ShiftState::Enabled : ShiftState::Disabled;
}

// Both Disabled and Enabled lead to Locked. This matters because the first tap of a double tap has
// usually changed the state already.
ShiftState doubleTapped(ShiftState state) {
    return state == ShiftState::Locked ? ShiftState::Disabled : ShiftState::Locked;
}

// A key with no shape, or with a shape of another kind, is left alone: the cast then gives null.
void unlock(KeyboardKey &shiftKey) {
    if (auto *glyph = dynamic_cast<ShiftShape *>(shiftKey.shape().get())) {
        glyph->setWithLock(false);
    }
}

}  // namespace

// --- Key wiring ---------------------------------------------------------------------------------------

void KeyboardViewController::setupKeys() {
    // Without a layout and a keyboard there are no key views to wire, so the call does nothing.
    if (!layout || !keyboard) {
        return;
    }
    const bool tablet = isTablet();
    // Actions bound to the controller; the sender is always the key view.
    auto bind = [this](KeyboardKey &view, const char *selector, unsigned events, auto action) {
        // The action is captured by value because it runs long after this call has returned. The
        // cast back to KeyboardKey holds only as long as these targets are put on key views alone.
        view.addTarget(
                this, selector,
                [this, action](ui::Control &sender, const ui::Event *) {
                    action(*this, static_cast<KeyboardKey &>(sender));
                },
                events);
    };
    for (const auto &page : keyboard->pages) {
        if (!page) {
            continue;
        }
        for (const auto &row : page->rows) {
            for (const auto &key : row) {
                // Only the page on screen has views; the layout may also have gone meanwhile.
                const auto view = layout ? layout->viewForKey(*key) : nullptr;
                if (!view) {
                    continue;
                }
                // The wiring can run again over views that already have actions. Without this
                // removal they would add up, and one tap would insert its character twice.
                view->removeAllTargets();
                switch (key->type) {
                    case Type::Shift:
                        // These three work as a set: the down action records the starting state,
                        // the repeat action marks a double tap, and the up action reads both and
                        // then clears them.
                        bind(*view, "shiftDownWithSender:", Event::TouchDown,
                             [](auto &c, KeyboardKey &k) { c.shiftDown(k); });
                        bind(*view, "shiftUpWithSender:", Event::TouchUpInside,
                             [](auto &c, KeyboardKey &k) { c.shiftUp(k); });
                        bind(*view, "shiftDoubleTappedWithSender:", Event::TouchDownRepeat,
                             [](auto &c, KeyboardKey &k) { c.shiftDoubleTapped(k); });
                        break;
                    case Type::Backspace:
                        bind(*view, kBackspaceDownAction, Event::TouchDown,
                             [](auto &c, KeyboardKey &k) { c.backspaceDown(&k); });
                        // Every way a touch can end or leave the key stops the deleting. Were one
                        // of them left out, the repeat timer could go on deleting after the finger
                        // has gone.
                        bind(*view, "backspaceUpWithSender:",
                             Event::TouchUpInside | Event::TouchUpOutside | Event::TouchDragExit |
                                     Event::TouchDragOutside | Event::TouchCancel,
                             [](auto &c, KeyboardKey &k) { c.backspaceUp(&k); });
                        break;
                    case Type::ModeChange:
                        // The page changes as the finger lands, not when it lifts.
                        bind(*view, "modeChangeTappedWithSender:", Event::TouchDown,
                             [](auto &c, KeyboardKey &k) { c.modeChangeTapped(k); });
                        break;
                    case Type::KeyboardChange:
                        bind(*view, "advanceTappedWithSender:", Event::TouchUpInside,
                             [](auto &c, KeyboardKey &k) { c.advanceTapped(&k); });
                        break;
                    case Type::LaunchEmoji:
                        bind(*view, "launchEmojiKeyboard", Event::TouchUpInside,
                             [](auto &c, KeyboardKey &) { c.launchEmojiKeyboard(); });
                        break;
                    case Type::Settings:
                        // The key says nothing about showing or hiding: it toggles.
                        bind(*view, "toggleSettingsFromKey", Event::TouchUpInside,
                             [](auto &c, KeyboardKey &) { c.toggleSettingsFromKey(); });
                        break;
                    case Type::Return:
                    case Type::Return_II:
                    case Type::Return_Send:
                    case Type::Return_Search:
                    case Type::Return_Done:
                        bind(*view, "returnClicked", Event::TouchUpInside,
                             [](auto &c, KeyboardKey &) { c.returnClicked(); });
                        break;
                    case Type::Space:
                        bind(*view, kSpaceMarkerAction, Event::TouchCancel,
                             [](auto &c, KeyboardKey &) { c.spaceKeyIdentifierFunction(); });
                        break;
                    case Type::adjust_Left:
                        bind(*view, "shiftTheCursorLeft", Event::TouchUpInside,
                             [](auto &c, KeyboardKey &) { c.shiftTheCursorLeft(); });
                        break;
                    case Type::adjust_Right:
                        bind(*view, "shiftTheCursorRight", Event::TouchUpInside,
                             [](auto &c, KeyboardKey &) { c.shiftTheCursorRight(); });
                        break;
                    case Type::dismiss_Self:
                        bind(*view, "dismissKeyboard", Event::TouchUpInside,
                             [](auto &c, KeyboardKey &) { c.dismissKeyboard(); });
                        break;
                    default:
                        break;
                }
                // Pop-ups are wired only for character keys and not on tablets. Dragging back onto
                // the key shows the bubble again.
                if (key->isCharacter() && !tablet) {
                    bind(*view, "showPopupWithSender:",
                         Event::TouchDown | Event::TouchDragInside | Event::TouchDragEnter,
                         [](auto &c, KeyboardKey &k) { c.showPopup(k); });
                    // The key view hides its own pop-up, at once.
                    view->addTarget(
                            view.get(), "hidePopup",
                            [](ui::Control &sender, const ui::Event *) {
                                static_cast<KeyboardKey &>(sender).hidePopup();
                            },
                            Event::TouchDragExit | Event::TouchCancel);
                    // A normal release hides the bubble after a delay, so that a quick tap still
                    // shows it. A cancelled touch or one that exits the key takes the immediate
                    // road above.
                    bind(*view, "hidePopupDelayWithSender:",
                         Event::TouchUpInside | Event::TouchUpOutside | Event::TouchDragOutside,
                         [](auto &c, KeyboardKey &k) { c.hidePopupDelay(k); });
                }
                // Text goes in on release inside the key, so sliding off before lifting types
                // nothing.
                if (key->hasOutput()) {
                    bind(*view, "keyPressedHelperWithSender:", Event::TouchUpInside,
                         [](auto &c, KeyboardKey &k) { c.keyPressedHelper(k); });
                    bind(*view, "addCharacterToListWithSender:", Event::TouchDownRepeat,
                         [](auto &c, KeyboardKey &k) { c.addCharacterToList(k); });
                }
                // Shift and page keys get no press highlight from here. Shift shows its state
                // through setShiftState and its glyph instead.
                if (key->type != Type::Shift && key->type != Type::ModeChange) {
                    bind(*view, "highlightKeyWithSender:",
                         Event::TouchDown | Event::TouchDragInside | Event::TouchDragEnter,
                         [](auto &c, KeyboardKey &k) { c.highlightKey(k); });
                    bind(*view, "unHighlightKeyWithSender:",
                         Event::TouchUpInside | Event::TouchUpOutside | Event::TouchDragOutside |
                                 Event::TouchDragExit | Event::TouchCancel,
                         [](auto &c, KeyboardKey &k) { c.unHighlightKey(k); });
                }
                // Bound for each key that has a view, whatever its type. Backspace repeats have no
                // touch down of their own and play the click themselves.
                bind(*view, "playKeySound", Event::TouchDown,
                     [](auto &c, KeyboardKey &) { c.playKeySound(); });
            }
        }
    }
}

// --- Key press road and key actions -------------------------------------------------------------------

ui::TextDocumentProxy *KeyboardViewController::typingTarget() {
    // The stored switch decides where typing goes: off means the host's field, on means the field
    // inside the keyboard. Key presses, backspace, cursor keys and automatic capitals all ask
    // here, so they agree on the target.
    if (!defaults().boolForKey(kFakeTextFieldEnabled)) {
        return textDocumentProxy();
    }
    // With the switch on but no field chosen, the answer is null and callers do nothing. Falling
    // back to the host would put the typed text in the wrong field.
    if (!currentActiveInputView) {
        fieldProxy_.reset();
        return nullptr;
    }
    // One proxy is kept per field and made again only when the active field changes. The raw
    // pointer returned belongs to fieldProxy_, so a later call may end its life: ask again for
    // each action instead of storing it.
    if (!fieldProxy_ || fieldProxy_->field() != currentActiveInputView) {
        fieldProxy_ = std::make_shared<InKeyboardFieldProxy>(currentActiveInputView);
    }
    return fieldProxy_.get();
}

// The order matters. The character goes in first, the period shortcut then reads the text with
// that character in it, and the capitals are worked out last from the final text. After "Hi" and
// two spaces the text becomes "Hi. ", and a field that capitalises sentences gets shift turned on.
void KeyboardViewController::keyPressedHelper(KeyboardKey &sender) {
    if (const KeyRef key = layout ? layout->keyForView(sender) : nullptr) {
        // showPopup stamps the time at touch down. A press that finds no stamp uses the current
        // time.
        if (!firstDate) {
            firstDate = ns::Date::now();
        }
        keyPressed(key, *firstDate, sender.touchedAtPosition.value_or(cg::Point{}));
        handleAutoPeriod(*key);
    }
    setCapsIfNeeded();
}

// The date and the position are not used here. The case comes from the shift state before
// keyPressedHelper works out the capitals again, so an Enabled shift still applies to this
// character.
void KeyboardViewController::keyPressed(const KeyRef &key, ns::Date, cg::Point) {
    if (ui::TextDocumentProxy *target = typingTarget()) {
        target->insertText(key->outputForCase(shiftState_.uppercase()));
    }
}

void KeyboardViewController::highlightKey(KeyboardKey &sender) {
    sender.setHighlighted(true);
}

void KeyboardViewController::unHighlightKey(KeyboardKey &sender) {
    sender.setHighlighted(false);
}

void KeyboardViewController::showPopup(KeyboardKey &sender) {
    // Bound to drags as well as to touch down, so the stamp is renewed while the finger moves
    // inside the key.
    firstDate = ns::Date::now();
    // A new touch on the key whose bubble is about to go keeps the bubble up.
    if (keyWithDelayedPopup.get() == &sender && popupDelayTimer) {
        popupDelayTimer->invalidate();
    }
    sender.showPopup();
}

void KeyboardViewController::hidePopupDelay(KeyboardKey &sender) {
    if (popupDelayTimer) {
        popupDelayTimer->invalidate();
    }
    // Only one key can wait for its bubble to go. When a second key is released before the delay
    // ends, the first key's bubble is hidden at once, since the single timer now serves the new
    // key.
    if (keyWithDelayedPopup.get() != &sender) {
        if (keyWithDelayedPopup) {
            keyWithDelayedPopup->hidePopup();
        }
        keyWithDelayedPopup = std::static_pointer_cast<KeyboardKey>(sender.shared_from_this());
    }
    // A key without a bubble starts no timer. It still stays on record as the waiting key until
    // another release replaces it.
    if (sender.popup) {
        popupDelayTimer = scheduleTimer(kPopupHideDelay, false, &KeyboardViewController::hidePopupCallback,
                                        "hidePopupCallback");
    }
}

void KeyboardViewController::hidePopupCallback() {
    // Hides the bubble before the key is let go, because keyWithDelayedPopup is the only link from
    // the timer to that key.
    if (keyWithDelayedPopup) {
        keyWithDelayedPopup->hidePopup();
    }
    keyWithDelayedPopup.reset();
    if (popupDelayTimer) {
        popupDelayTimer->invalidate();
    }
    popupDelayTimer.reset();
}

void KeyboardViewController::shiftTheCursorLeft() {
    if (ui::TextDocumentProxy *target = typingTarget()) {
        target->adjustTextPosition(-1);
    }
}

void KeyboardViewController::shiftTheCursorRight() {
    if (ui::TextDocumentProxy *target = typingTarget()) {
        target->adjustTextPosition(1);
    }
}

void KeyboardViewController::dismissKeyboard() {
    ui::InputViewController::dismissKeyboard();
}

void KeyboardViewController::advanceTapped(ns::Object *) {
    // Touches and shift tracking are dropped before the switch, so that a press still under way is
    // not taken up again when this keyboard returns.
    if (forwardingView) {
        forwardingView->resetTrackedViews();
    }
    clearShiftTracking();
    advanceToNextInputMode();
}

void KeyboardViewController::modeChangeTapped(KeyboardKey &sender) {
    if (!layout) {
        return;
    }
    // The key's model is found through its view. A view that is not in the map, or a key that
    // names no target page, changes nothing.
    const auto entry = layout->viewToModel.find(&sender);
    if (entry != layout->viewToModel.end() && entry->second->toMode) {
        setCurrentMode(*entry->second->toMode);
    }
}

void KeyboardViewController::playKeySound() {
    if (defaults().boolForKey(kKeyboardClicks)) {
        // The sound is started from a background queue, so that it does not hold up the typing.
        dispatch::global(dispatch::QoS::Background).async([] { audio::playSystemSound(kKeyClickSound); });
    }
}

std::shared_ptr<ns::Timer> KeyboardViewController::scheduleTimer(double interval, bool repeats,
                                                                 void (KeyboardViewController::*action)(),
                                                                 const char *selector) {
    // The timer is given a weak reference to the controller along with the action, and the
    // selector name as a label for it.
    auto timer = ns::Timer::make(
            interval, repeats, [this, action](ns::Timer &) { (this->*action)(); }, weakRef(), selector);
    // The common modes let the timer fire while touches are being tracked too. In the default mode
    // alone, a held backspace could stall during tracking.
    ns::RunLoop::current().add(timer, ns::RunLoop::Mode::Common);
    return timer;
}

// --- Backspace ----------------------------------------------------------------------------------------

void KeyboardViewController::cancelBackspaceTimers() {
    // Invalidate comes before the reset. The run loop holds its own reference to a scheduled
    // timer, so dropping only the pointer here would leave it firing.
    if (backspaceDelayTimer) {
        backspaceDelayTimer->invalidate();
    }
    if (backspaceRepeatTimer) {
        backspaceRepeatTimer->invalidate();
    }
    backspaceDelayTimer.reset();
    backspaceRepeatTimer.reset();
}

void KeyboardViewController::backspaceDown(ns::Object *) {
    // A new press starts clean: timers left from an earlier press would otherwise delete alongside
    // the new ones.
    cancelBackspaceTimers();
    if (ui::TextDocumentProxy *target = typingTarget()) {
        target->deleteBackward();
    }
    setCapsIfNeeded();
    // The repeat timer first fires one interval after it starts, so that interval is taken off the
    // wait. With a delay of 0.5 and a repeat of 0.1, for instance, the wait is 0.4 and the second
    // deletion comes 0.5 after the first.
    backspaceDelayTimer =
            scheduleTimer(backspaceDelay - backspaceRepeat, false,
                          &KeyboardViewController::backspaceDelayCallback, "backspaceDelayCallback");
}

void KeyboardViewController::backspaceUp(ns::Object *) {
    cancelBackspaceTimers();
}

void KeyboardViewController::backspaceDelayCallback() {
    // This timer fires once and is done; from here on the repeat timer does the work until
    // backspaceUp cancels it.
    backspaceDelayTimer.reset();
    backspaceRepeatTimer =
            scheduleTimer(backspaceRepeat, true, &KeyboardViewController::backspaceRepeatCallback,
                          "backspaceRepeatCallback");
}

void KeyboardViewController::backspaceRepeatCallback() {
    playKeySound();
    if (ui::TextDocumentProxy *target = typingTarget()) {
        target->deleteBackward();
    }
    // Each deletion can change whether a capital is due. Deleting back to the start of a sentence
    // turns shift on while the key is still held.
    setCapsIfNeeded();
}

// --- Shift --------------------------------------------------------------------------------------------

void KeyboardViewController::shiftDown(KeyboardKey &sender) {
    // The state before the touch is kept because shiftUp needs it. From Disabled, the touch turns
    // shift on here and the release leaves it on; from Enabled, the touch changes nothing and the
    // release turns it off.
    shiftStartingState = shiftState_;
    if (*shiftStartingState == ShiftState::Disabled) {
        // Upper case while the finger is still down.
        setShiftState(toggled(shiftState_));
        unlock(sender);
    }
}

void KeyboardViewController::shiftUp(KeyboardKey &sender) {
    // The release switches shift off only if it was on before this touch and the touch was not a
    // double tap. Without the first test, a tap from Disabled would turn shift on and straight off
    // again; without the second, a double tap would lose the lock it had just set.
    if (!shiftWasMultitapped && shiftStartingState && shiftStartingState->uppercase()) {
        setShiftState(toggled(shiftState_));
        unlock(sender);
    }
    clearShiftTracking();
}

void KeyboardViewController::shiftDoubleTapped(KeyboardKey &) {
    // While swipeKeyMode is on, a double tap does not lock; the taps then count as single ones.
    if (swipeKeyMode) {
        return;
    }
    // The mark is set so that the release that follows leaves the new state alone. From Enabled
    // the state becomes Locked, and from Locked it becomes Disabled.
    shiftWasMultitapped = true;
    setShiftState(doubleTapped(shiftState_));
}

void KeyboardViewController::updateKeyCaps(bool uppercase) {
    if (layout) {
        layout->updateKeyCaps(false, uppercase, characterUppercase(uppercase), shiftState_);
    }
}

void KeyboardViewController::arabicupdateKeyCaps(bool uppercase) {
    if (arabicLayout) {
        arabicLayout->updateKeyCaps(false, uppercase, characterUppercase(uppercase), shiftState_);
    }
}

// --- Double-space period ------------------------------------------------------------------------------

void KeyboardViewController::handleAutoPeriod(const Key &key) {
    // Runs after the key's text is in, so on the second space both spaces already stand before the
    // cursor. The state remembers only whether the previous key was a first space.
    if (!defaults().boolForKey(kPeriodShortcut)) {
        return;
    }
    if (autoPeriodState == AutoPeriodState::NoSpace) {
        if (key.type == Type::Space) {
            autoPeriodState = AutoPeriodState::FirstSpace;
        }
        return;
    }
    // Any other key between the spaces breaks the pair, so "a b " never counts as a double space.
    if (key.type != Type::Space) {
        autoPeriodState = AutoPeriodState::NoSpace;
        return;
    }
    ui::TextDocumentProxy *target = typingTarget();
    const auto before = target ? target->documentContextBeforeInput() : std::nullopt;
    // Two spaces after something that ends a word, not after a space, a sentence's end or a comma (Latin or
    // Arabic).
    if (before) {
        // The newest character is at index 0, so indexes 0 and 1 are the two spaces and index 2 is
        // what stands before them. "word" and two spaces gives " ", " ", "d" and becomes "word. ".
        // With fewer than three characters, as in a field holding just two spaces, nothing is
        // replaced.
        const auto last = lastCharacters(*before, 3);
        if (last.size() == 3 && last[0] == " " && last[1] == " " && !characterIsWhitespace(last[2]) &&
            !characterIsPunctuation(last[2]) && !keepsTwoSpacesAfter(last[2])) {
            target->deleteBackward();
            target->deleteBackward();
            target->insertText(".");
            target->insertText(" ");
        }
    }
    // The pair is used up whether or not a period was put in, so a third space counts as a first
    // one again.
    autoPeriodState = AutoPeriodState::NoSpace;
}

// --- Automatic capitals -------------------------------------------------------------------------------

bool KeyboardViewController::setCapsIfNeeded() {
    // Call this after anything that changes the text or the field typed into. It overrides a shift
    // set by hand: after one capital in the middle of a sentence, shift goes back to Disabled.
    // Only caps lock survives, and the return value tells whether a capital is due even then.
    const bool capitalize = shouldAutoCapitalize();
    if (shiftState_ == ShiftState::Locked) {
        setShiftState(ShiftState::Locked);
    } else {
        setShiftState(capitalize ? ShiftState::Enabled : ShiftState::Disabled);
    }
    return capitalize;
}

bool KeyboardViewController::shouldAutoCapitalize() {
    // With the setting off the answer is no, and setCapsIfNeeded then turns off any shift that is
    // not locked.
    if (!defaults().boolForKey(kAutoCapitalization)) {
        return false;
    }
    const ui::TextDocumentProxy *target = typingTarget();
    const std::optional<int> type = target ? target->autocapitalizationType() : std::nullopt;
    // Without a field, or when the field does not state its type, no capitals are asked for. Past
    // this point the target is known to be non-null.
    if (!type) {
        return false;
    }
    // A field for digits takes what is typed as typed, also from the letters page. The field typed into now
    // tells it: the page an earlier field chose may still be on screen.
    if (const std::optional<int> keyboard = target->keyboardType(); keyboard && takesNoCapitals(*keyboard)) {
        return false;
    }
    switch (*type) {
        case kCapitalizeWords: {
            const auto before = target->documentContextBeforeInput();
            // A word starts at the beginning of the text or after any whitespace, so "New " asks
            // for a capital and "New" does not.
            return !before || before->empty() || characterIsWhitespace(ns::lastGrapheme(*before));
        }
        case kCapitalizeSentences: {
            const auto before = target->documentContextBeforeInput();
            if (!before) {
                return true;
            }
            // Walks back from the cursor over at most three characters. "Hi. " meets a space and
            // then the period, so a capital is due; "Hi." meets the period at once, so it is not;
            // "Hi " meets the "i" and is not.
            const auto last = lastCharacters(*before, 3);
            for (std::size_t position = 0; position < last.size(); ++position) {
                if (characterIsPunctuation(last[position])) {
                    // Right after the punctuation there is no space yet.
                    return position != 0;
                }
                if (!characterIsWhitespace(last[position])) {
                    return false;
                }
                // Tested after the whitespace check because a newline is whitespace too and passes
                // it. A new line starts a sentence, whatever the line before ended with.
                if (characterIsNewline(last[position])) {
                    return true;
                }
            }
            // Reached when there is no text before the cursor, or when the characters looked at
            // are all spaces or tabs. Three spaces after a word therefore also ask for a capital.
            return true;
        }
        case kCapitalizeAllCharacters:
            return true;
        default:
            return false;
    }
}

bool KeyboardViewController::characterIsPunctuation(std::string_view character) const {
    // These three marks end a sentence for both the capitals and the period shortcut. The comma
    // and the Arabic marks are kept out and handled by keepsTwoSpacesAfter, so they block the
    // period without asking for a capital.
    return character == "." || character == "!" || character == "?";
}

// A line ends with a line feed, a carriage return or both: CR LF is one character.
bool KeyboardViewController::characterIsNewline(std::string_view character) const {
    return character == "\n" || character == "\r" || character == "\r\n";
}

bool KeyboardViewController::characterIsWhitespace(std::string_view character) const {
    // The class name in the call selects this class's own newline test, even if a derived class
    // declares another.
    return character == " " || character == "\t" || KeyboardViewController::characterIsNewline(character);
}

bool KeyboardViewController::stringIsWhitespace(const std::optional<std::string> &string) const {
    // A missing string counts as whitespace, and so does an empty one, since the loop then finds
    // nothing to reject.
    if (!string) {
        return true;
    }
    for (const std::string_view character : ns::graphemes(*string)) {
        if (!characterIsWhitespace(character)) {
            return false;
        }
    }
    return true;
}

}  // namespace nuvaro
