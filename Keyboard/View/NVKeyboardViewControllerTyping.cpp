// The suggestion controller's typing side: the target field, the key press road with the record of typed
// text and its reports to the host, the backspace, and the cut of the current and previous word.

#include <array>

#include "Keyboard/Controller/InputControllerTable.h"
#include "Keyboard/NVKeyboardConstants.h"
#include "Keyboard/View/NVKeyboardViewController.h"
#include "Keyboard/View/SuggestionControllerTable.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Text/CharacterSet.h"
#include "Platform/Text/Text.h"
#include "emojis/NewWordTriggers.h"

namespace nuvaro {

namespace {

using namespace suggestion;

// Everything that ends a word for the cut: the separator list as it stands now (its built-in entries, then
// the recent emojis) and the characters that end a word without being entries of it.
std::vector<std::string> wordEnds() {
    std::vector<std::string> ends = newWordTriggers().snapshot();
    ends.insert(ends.end(), NewWordTriggers::kBeyondTheList.begin(), NewWordTriggers::kBeyondTheList.end());
    return ends;
}

// Whether a word end that stops at `offset` stops between two characters, decided from the characters
// around the offset alone.
bool endsACharacter(std::string_view text, std::size_t offset) {
    return offset >= text.size() || ns::graphemeBoundaryAtOrBefore(text, offset) == offset;
}

// Where the current word of `text` starts: right after the word end whose occurrence starts latest in the
// text, or at 0 when none occurs. Of two word ends that start at one place the earlier in `ends` counts.
// Occurrences are compared by where they start; byte offsets order them as UTF-16 offsets do, and a valid
// UTF-8 word end only ever matches at a code point boundary.
//
// An occurrence counts only where it ends between two characters: a recent emoji may be the first code
// points of a toned emoji or of a sequence it starts, and a carriage return the first half of a line break,
// and none of them ends that character. So the cut never splits a character, and a replaced word never
// takes part of one with it.
//
// The latest-starting occurrence is the first place, going back from the end, where some word end
// matches: the scan stops there, so a key press reads the current word and its word end, never the text
// before them. Only the word ends whose first byte stands at a place are compared there.
std::size_t currentWordStart(std::string_view text, const std::vector<std::string> &ends) {
    std::array<bool, 256> firstBytes{};
    for (const std::string &end : ends) {
        if (!end.empty()) {
            firstBytes[static_cast<unsigned char>(end.front())] = true;
        }
    }
    for (std::size_t at = text.size(); at-- > 0;) {
        if (!firstBytes[static_cast<unsigned char>(text[at])]) {
            continue;
        }
        const std::string_view rest = text.substr(at);
        for (const std::string &end : ends) {
            if (!end.empty() && rest.starts_with(end) && endsACharacter(text, at + end.size())) {
                return at + end.size();
            }
        }
    }
    return 0;
}

std::string currentWordOf(std::string_view text, const std::vector<std::string> &ends) {
    return std::string(text.substr(currentWordStart(text, ends)));
}

std::string trimmed(const std::string &text) {
    return std::string(ns::trimming(text, ns::CharacterSet::whitespacesAndNewlines()));
}

}  // namespace

// --- Target -------------------------------------------------------------------------------------------

void NVKeyboardViewController::refreshTextInputMode() {
    KTextInputMode = defaults().boolForKey(controller::kFakeTextFieldEnabled);
}

TextInputView *NVKeyboardViewController::inKeyboardField() const {
    return currentActiveInputView.get();
}

bool NVKeyboardViewController::hasTarget() const {
    return !KTextInputMode || inKeyboardField();
}

std::optional<std::string> NVKeyboardViewController::targetTextBeforeCursor() const {
    if (KTextInputMode) {
        const TextInputView *field = inKeyboardField();
        return field ? field->textLabel->text : std::nullopt;
    }
    const ui::TextDocumentProxy *proxy = textDocumentProxy();
    return proxy ? proxy->documentContextBeforeInput() : std::nullopt;
}

bool NVKeyboardViewController::targetIsPassword() const {
    const TextInputView *field = KTextInputMode ? inKeyboardField() : nullptr;
    return field && field->isPasswordProtacted();
}

void NVKeyboardViewController::insertIntoTarget(const std::string &text) {
    if (KTextInputMode) {
        // The field shows a bullet per insertion in password mode and keeps the text itself.
        if (TextInputView *field = inKeyboardField()) {
            field->insertText(text);
        }
    } else if (ui::TextDocumentProxy *proxy = textDocumentProxy()) {
        proxy->insertText(text);
    }
}

void NVKeyboardViewController::deleteCharacters(std::size_t count) {
    for (std::size_t step = 0; step < count; ++step) {
        if (KTextInputMode) {
            if (TextInputView *field = inKeyboardField()) {
                field->deleteBackward();
            }
        } else if (ui::TextDocumentProxy *proxy = textDocumentProxy()) {
            proxy->deleteBackward();
        }
    }
}

std::string NVKeyboardViewController::searchText() {
    const ui::TextDocumentProxy *proxy = textDocumentProxy();
    if (!proxy) {
        return {};
    }
    return proxy->documentContextBeforeInput().value_or("") + proxy->documentContextAfterInput().value_or("");
}

void NVKeyboardViewController::updateSearchString() {
    searchString = searchText();
}

bool NVKeyboardViewController::isKeyPresentInUserDefaults(const std::string &key) {
    return defaults().objectForKey(key).has_value();
}

bool NVKeyboardViewController::isEmoji(const std::string &word) {
    // Counted in UTF-16 units: each half of a surrogate pair lies outside the alphanumerics, so only a code
    // point of the basic plane can be alphanumeric.
    const std::optional<std::u32string> codePoints = ns::utf8ToUtf32(word);
    if (!codePoints) {
        return false;
    }
    for (const char32_t codePoint : *codePoints) {
        if (codePoint <= 0xFFFF && ns::CharacterSet::alphanumerics().contains(codePoint)) {
            return false;
        }
    }
    return true;
}

bool NVKeyboardViewController::shouldAutoCapitalize() {
    if (!defaults().boolForKey(kAutoCapitalization)) {
        return false;
    }
    return KeyboardViewController::shouldAutoCapitalize();
}

// --- Key press road -----------------------------------------------------------------------------------

void NVKeyboardViewController::commitRecord(bool printLine) {
    if (stringToSend && !stringToSend->empty()) {
        if (printLine) {
            ns::logLine(kKeyPressLastLine);
        }
        if (inputDelegate) {
            inputDelegate->didCommitWord(trimmed(*stringToSend));
        }
    }
}

void NVKeyboardViewController::keyPressed(const KeyRef &key, ns::Date, cg::Point position) {
    if (!key) {
        return;
    }
    const std::string output = key->outputForCase(shiftState().uppercase());
    backspaceTapped = false;
    refreshTextInputMode();
    if (KTextInputMode) {
        // Nothing typed into the keyboard's own field is corrected, recorded or reported.
        insertIntoTarget(output);
        updateSearchString();
        checkTheCurrentWord(position);
        return;
    }
    ui::TextDocumentProxy *proxy = textDocumentProxy();
    if (key->type != Key::KeyType::Character && key->type != Key::KeyType::SpecialCharacter) {
        // The corrected word goes in without a space of its own: the key's output follows it.
        replaceByCorrection();
        updateSearchString();
        insertIntoTarget(output);
        checkTheCurrentWord(position);
        if (stringToSend) {
            commitRecord(false);
            stringToSend = "";
        }
        return;
    }
    std::optional<std::string> before = proxy ? proxy->documentContextBeforeInput() : std::nullopt;
    // Nothing before the cursor, however the field says it (the platform gives none for an empty field).
    if (before && before->empty()) {
        before.reset();
    }
    // Read from the host's field at each key: the stored number flag can outlive the field that set it.
    const std::optional<int> keyboard = proxy ? proxy->keyboardType() : std::nullopt;
    const bool numberPad = keyboard && opensOnNumbersPage(*keyboard);
    if (!before) {
        insertIntoTarget(output);
        if (!numberPad) {
            updateSearchString();
            checkTheCurrentWord(position);
        }
        // The first character of an empty field starts the record on a number pad too: the number typed
        // there is reported whole.
        commitRecord(true);
        stringToSend = output;
        return;
    }
    if (output == ".") {
        commitRecord(false);
        stringToSend = "";
    } else {
        stringToSend = stringToSend.value_or("") + output;
    }
    // The last two characters alone: the text before them is never read.
    const std::string_view last = ns::lastGrapheme(*before);
    const std::string_view beforeLast = ns::droppingLastGrapheme(*before);
    const bool afterTwoSpaces = !beforeLast.empty() && last == " " && ns::lastGrapheme(beforeLast) == " ";
    insertIntoTarget(output);
    if (!afterTwoSpaces && !numberPad) {
        updateSearchString();
        checkTheCurrentWord(position);
    }
}

// --- Backspace ----------------------------------------------------------------------------------------

void NVKeyboardViewController::deleteOneCharacter() {
    // The switch as it stands now: a deletion must never reach the field the host has just left.
    refreshTextInputMode();
    if (KTextInputMode) {
        if (TextInputView *field = inKeyboardField()) {
            field->deleteBackward();
        }
        return;
    }
    ui::TextDocumentProxy *proxy = textDocumentProxy();
    if (!proxy) {
        return;
    }
    const std::optional<std::string> before = proxy->documentContextBeforeInput();
    const bool deletes = before && !before->empty();
    proxy->deleteBackward();
    // What the user deleted is no longer part of the word to report, also when the field is now empty.
    if (deletes && stringToSend && !stringToSend->empty()) {
        stringToSend = std::string(ns::droppingLastGrapheme(*stringToSend));
    }
}

void NVKeyboardViewController::backspaceDown(ns::Object *) {
    cancelBackspaceTimers();
    backspaceTapped = true;
    deleteOneCharacter();
    setCapsIfNeeded();
    updateSearchString();
    checkTheCurrentWord(kNoTouchPoint);
    backspaceDelayTimer = ns::Timer::make(
            backspaceDelay - backspaceRepeat, false, [this](ns::Timer &) { backspaceDelayCallback(); },
            weakRef(), "backspaceDelayCallback");
    ns::RunLoop::current().add(backspaceDelayTimer, ns::RunLoop::Mode::Common);
}

void NVKeyboardViewController::backspaceRepeatCallback() {
    playKeySound();
    backspaceTapped = true;
    deleteOneCharacter();
    updateSearchString();
    checkTheCurrentWord(kNoTouchPoint);
    setCapsIfNeeded();
}

// --- Words --------------------------------------------------------------------------------------------

std::string NVKeyboardViewController::getTheCurrentWordFromSentence(const std::string &sentence, bool) {
    return currentWordOf(sentence, wordEnds());
}

std::map<std::string, std::string> NVKeyboardViewController::getTheCurrentAndPrevWordFromSentence(
        const std::string &sentence) {
    // One copy of the word ends serves both cuts.
    const std::vector<std::string> ends = wordEnds();
    const std::string current = currentWordOf(sentence, ends);
    std::map<std::string, std::string> result{{currentKey, current}, {previousKey, ""}};
    // Characters are counted over the current word alone: the text has more of them than the word when its
    // last ones (as many as the word has) do not reach back to its start.
    if (sentence == current ||
        ns::lastGraphemes(sentence, ns::graphemeCount(current)).size() == sentence.size()) {
        return result;
    }
    std::string_view head(sentence.data(), sentence.size() - current.size());
    // More than one character: something stands before its last one.
    if (const std::string_view dropped = ns::droppingLastGrapheme(head); !dropped.empty()) {
        head = dropped;
    }
    result[previousKey] = currentWordOf(head, ends);
    return result;
}

std::string NVKeyboardViewController::getCurrentWord() {
    refreshTextInputMode();
    const std::optional<std::string> text = targetTextBeforeCursor();
    return text ? getTheCurrentWordFromSentence(*text, true) : std::string();
}

}  // namespace nuvaro
