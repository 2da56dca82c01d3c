// The suggestion controller's bar: the refresh after every change of the text, suggestion requests and
// next-word predictions on the engine's queue, the idle bar, auto-correction, word replacement and taps.
//
// The hops of one refresh. The main thread numbers it, and every later step carries its number:
//
//   main    checkTheCurrentWord      reads the text before the cursor, begins the refresh
//   global  decide                   cuts the current and the previous word, then takes one of three roads:
//
//   The idle bar (suggestions off, a password, no text, a line break at its end):
//   main    goIdle, switchSettings   reads the text again and the centre and right titles
//   global  idleAnalysis             which titles stay
//   main    its last step            blanks the others, ends the correction, sets the face
//
//   A current word:
//   main    decide's language test, then switchSettings (the word face) and suggest: advances the
//           request counter, cancels a backlog, queues the request
//   serial  the request              asks the engine, takes the typed word out, arranges the answer
//   main    showSuggestions          the titles, the correction and the centre button's look
//
//   No current word (straight from decide):
//   serial  predict's request        asks the engine
//   main    showPredictions          the titles; without a prediction, the idle road from switchSettings
//
// Which answers count is the rule of `AnswerGate`: a step on the main queue changes nothing once a newer
// refresh began, and a request on the serial queue asks nothing once the waiting requests were cancelled
// after it was queued. So the bar and the permission to correct always belong to the last text.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Keyboard/Controller/InputControllerTable.h"
#include "Keyboard/Model/PageAddress.h"
#include "Keyboard/NVKeyboardConstants.h"
#include "Keyboard/NVKeyboardUtility.h"
#include "Keyboard/View/CentreLook.h"
#include "Keyboard/View/NVKeyboardViewController.h"
#include "Keyboard/View/SuggestionControllerTable.h"
#include "Platform/Dispatch/Dispatch.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Text/CharacterSet.h"
#include "Platform/Text/Text.h"
#include "Platform/UI/TextDocumentProxy.h"
#include "emojis/NVEmoticonManager.h"

namespace nuvaro {

namespace {

using namespace suggestion;

std::string firstCharacterCapitalized(const std::string &text) {
    if (text.empty()) {
        return text;
    }
    const std::string_view first = ns::graphemes(text).front();
    return ns::capitalized(first) + text.substr(first.size());
}

bool hasTitle(const ui::Button &button) {
    const std::optional<std::string> title = button.title(ui::ControlState::Normal);
    return title && !title->empty();
}

// Whether the first code point of `character` belongs to `set`.
bool ledBy(std::string_view character, const ns::CharacterSet &set) {
    const std::u32string codePoints = ns::utf8ToUtf32(character).value_or(std::u32string());
    return !codePoints.empty() && set.contains(codePoints.front());
}

// Whether `character`, one user-perceived character, is a letter: a letter with any marks that follow it.
// A mark makes no letter of what it follows: the variation selector after a heart (U+2764 U+FE0F) does not.
bool isLetter(std::string_view character) {
    return ledBy(character, ns::CharacterSet::letters());
}

// The characters of `word` that are letters, in their order.
std::vector<std::string_view> lettersOf(const std::string &word) {
    std::vector<std::string_view> letters;
    for (const std::string_view character : ns::graphemes(word)) {
        if (isLetter(character)) {
            letters.push_back(character);
        }
    }
    return letters;
}

// Whether some code point of `word` belongs to `set`.
bool holdsAny(std::string_view word, const ns::CharacterSet &set) {
    const std::u32string codePoints = ns::utf8ToUtf32(word).value_or(std::u32string());
    return std::any_of(codePoints.begin(), codePoints.end(), [&set](char32_t c) { return set.contains(c); });
}

// Whether `word` is one the engine can spell: it holds a letter, and every code point of it is a letter, a
// combining mark, a digit or a sign that stands inside words. Anything else (an emoji that is not among the
// word ends, a symbol) belongs to no word the engine knows, and a word taken from the bar would replace it
// with the rest of the typed word.
bool spellable(const std::string &word) {
    const std::u32string codePoints = ns::utf8ToUtf32(word).value_or(std::u32string());
    const bool wordCharactersOnly = std::all_of(codePoints.begin(), codePoints.end(), [](char32_t c) {
        return ns::CharacterSet::letters().contains(c) || ns::CharacterSet::decimalDigits().contains(c) ||
               c == U'\'' || c == U'-' || c == U'.';
    });
    return wordCharactersOnly && !lettersOf(word).empty();
}

bool opensABracket(std::string_view character) {
    return character == "(" || character == "[" || character == "{";
}

// A quotation mark that the keys type; whether it opens or closes a quotation depends on what stands before.
bool isQuotationMark(std::string_view character) {
    return character == "\"" || character == "'";
}

// Whether `word`, the end of `text`, stands alone: at the text's start, or right after a blank, an opening
// bracket, or an opening quotation mark that itself stands at the start or after a blank. After any other
// word end (":" ";" "," "." "!" "?" "-" "'" "/" "@" "_" ")" "]" a quotation mark that closes, an emoji) it
// is a piece of something else: the "P" of ":P", the "mail" of "e-mail", the "ll" of "I'll", the "teh" of
// "yes,teh".
bool standsAlone(const KeyboardViewController &controller, std::string_view text, std::string_view word) {
    if (word.empty() || !text.ends_with(word)) {
        return false;
    }
    const std::string_view head = text.substr(0, text.size() - word.size());
    const std::string_view wordEnd = ns::lastGrapheme(head);
    if (wordEnd.empty() || controller.characterIsWhitespace(wordEnd) || opensABracket(wordEnd)) {
        return true;
    }
    if (!isQuotationMark(wordEnd)) {
        return false;
    }
    const std::string_view beforeTheQuote = ns::lastGrapheme(ns::droppingLastGrapheme(head));
    return beforeTheQuote.empty() || controller.characterIsWhitespace(beforeTheQuote);
}

// The capitals of a typed word, which every suggestion shown for it takes: read from its letters alone, so
// a number takes no capitals and "2nd" is no capital word.
class TypedCapitals {
  public:
    explicit TypedCapitals(const std::string &word) {
        const std::vector<std::string_view> letters = lettersOf(word);
        if (letters.empty()) {
            return;
        }
        std::string all;
        for (const std::string_view letter : letters) {
            all += letter;
        }
        allCapitals_ = ns::uppercased(all) == all;
        oneLetter_ = letters.size() == 1;
        firstCapital_ = ns::uppercased(letters.front()) == letters.front();
        // A letter without case (an Arabic one) is no capital.
        capitalsOnly_ = !oneLetter_ &&
                        std::all_of(letters.begin(), letters.end(),
                                    [](std::string_view letter) { return ns::lowercased(letter) != letter; });
    }

    std::string shown(const std::string &suggestion) const {
        if (oneLetter_) {
            return firstCapital_ ? firstCharacterCapitalized(suggestion) : suggestion;
        }
        if (allCapitals_) {
            return ns::uppercased(suggestion);
        }
        return firstCapital_ ? firstCharacterCapitalized(suggestion) : suggestion;
    }

    // Two or more letters, every one typed as a capital: an acronym ("TV", "UN"), written so on purpose.
    bool capitalsOnly() const { return capitalsOnly_; }

  private:
    bool allCapitals_ = false;
    bool oneLetter_ = false;
    bool firstCapital_ = false;
    bool capitalsOnly_ = false;
};

// The engine when it may be asked after `prevWord`: set up, and given a previous word short enough for it.
std::shared_ptr<NVWordSuggestions> engineToAsk(std::shared_ptr<NVWordSuggestions> engine,
                                               const std::string &prevWord) {
    if (engine && engine->isReady() && ns::graphemeCount(prevWord) < kPreviousWordCharacterLimit) {
        return engine;
    }
    return nullptr;
}

// The engine's suggestions for `word`, none when it may not be asked, the word is longer than it takes or
// is none the engine can spell; `permission` tells whether the first one may replace the word.
std::vector<std::string> suggestionsFrom(std::shared_ptr<NVWordSuggestions> current, const std::string &word,
                                         const std::string &prevWord, cg::Point touchPoint,
                                         bool &permission) {
    const std::size_t codePoints = ns::utf8ToUtf32(word).value_or(std::u32string()).size();
    const std::shared_ptr<NVWordSuggestions> engine = engineToAsk(std::move(current), prevWord);
    if (!engine || codePoints > kMostCurrentWordCodePoints || !spellable(word)) {
        return {};
    }
    return engine->getSuggestionsForWord(word, prevWord, touchPoint, &permission);
}

// The engine's words to follow `prevWord`, none when it may not be asked.
std::vector<std::string> predictionsFrom(std::shared_ptr<NVWordSuggestions> current, const std::string &word,
                                         const std::string &prevWord, cg::Point touchPoint) {
    const std::shared_ptr<NVWordSuggestions> engine = engineToAsk(std::move(current), prevWord);
    if (!engine) {
        return {};
    }
    // Predictions never correct: the engine's flag is not read.
    bool flag = false;
    return engine->getPredicWord(word, prevWord, touchPoint, &flag);
}

// With auto-correction on: the typed word itself, in any case, is no correction and leaves the first three
// suggestions; nor is a suggestion of two words a correction.
void dropTheTypedWord(const std::string &word, std::vector<std::string> &results, bool &permission) {
    const std::vector<std::string> firstThree(results.begin(),
                                              results.begin() + std::min<std::size_t>(3, results.size()));
    const std::string lowerWord = ns::lowercased(word);
    for (const std::string &entry : firstThree) {
        if (entry.find(' ') != std::string::npos) {
            permission = false;
        }
        if (ns::lowercased(entry) == lowerWord) {
            permission = false;
            results.erase(std::find(results.begin(), results.end(), entry));
        }
    }
}

}  // namespace

// What one suggestion request decided on the engine's queue; the main queue shows it. A request the engine
// could not answer (none yet, not ready, a word too long for it) is shown as an empty answer, so the bar
// never keeps a word of an earlier text.
struct NVKeyboardViewController::SuggestionAnswer {
    std::string word;
    std::string left;
    std::string centre;
    std::string right;
    bool correction = false;

    // With auto-correction on, the typed word in quotes on the left and the suggestions from the centre on,
    // the centre one the correction when the engine permits it; with it off, the suggestions from the left.
    // A word shows once: a suggestion that, as shown, equals one placed already (with auto-correction on,
    // the typed word too) is passed over; the correction is only ever the engine's first suggestion.
    static SuggestionAnswer arrange(const std::string &word, const std::vector<std::string> &results,
                                    bool permission, bool autoCorrection, const TypedCapitals &capitals) {
        std::vector<std::string> placed;
        if (autoCorrection) {
            placed.push_back(word);
        }
        const std::size_t buttons = placed.size() + (autoCorrection ? 2 : 3);
        bool firstPlaced = false;
        for (std::size_t index = 0; index < results.size() && placed.size() < buttons; ++index) {
            std::string shown = capitals.shown(results[index]);
            if (std::find(placed.begin(), placed.end(), shown) == placed.end()) {
                firstPlaced = firstPlaced || index == 0;
                placed.push_back(std::move(shown));
            }
        }
        auto at = [&placed](std::size_t index) {
            return index < placed.size() ? placed[index] : std::string();
        };
        SuggestionAnswer answer;
        answer.word = word;
        answer.correction = autoCorrection && permission && firstPlaced;
        answer.left = autoCorrection ? std::string(kQuote) + word + kQuote : at(0);
        answer.centre = at(1);
        answer.right = at(2);
        return answer;
    }
};

// --- The refresh --------------------------------------------------------------------------------------

void NVKeyboardViewController::checkTheCurrentWord(cg::Point touchPoint) {
    refreshTextInputMode();
    std::optional<std::string> text = targetTextBeforeCursor();
    const bool password = targetIsPassword();
    const std::uint64_t refresh = gate().beginRefresh();
    dispatch::global(dispatch::QoS::Background)
            .async([self = weakRef(), owner = this, text = std::move(text), password, touchPoint, refresh] {
                // Destroying the controller waits for this block once it has entered.
                const ns::CallGuard guard = self.enter();
                if (guard) {
                    owner->decide(text, password, touchPoint, refresh);
                }
            });
}

void NVKeyboardViewController::decide(std::optional<std::string> text, bool passwordTarget,
                                      cg::Point touchPoint, std::uint64_t refresh) {
    // A password's characters go to no engine and no bar.
    if (!defaults().boolForKey(kWordSuggestions) || passwordTarget || !text || text->empty() ||
        characterIsNewline(ns::lastGrapheme(*text))) {
        goIdle(touchPoint, refresh);
        return;
    }
    const auto words = getTheCurrentAndPrevWordFromSentence(*text);
    const std::string current = words.at(currentKey);
    const std::string previous = words.at(previousKey);
    if (current.empty()) {
        predict(current, previous, touchPoint, refresh);
        return;
    }
    const bool asciiEnd = ns::isASCII(ns::lastGrapheme(current));
    onMain([=](NVKeyboardViewController &controller) {
        if (!controller.gate().refreshCounts(refresh)) {
            return;
        }
        // Outside ASCII only the Arabic keyboard asks the engine.
        const bool ask =
                asciiEnd || defaults().stringForKey(controller::kLanguage) == controller::kArabicCode;
        if (ask) {
            controller.switchSettings(false, current, previous, touchPoint, refresh);
        } else {
            controller.switchSettings(true, {}, {}, touchPoint, refresh);
        }
    });
}

void NVKeyboardViewController::goIdle(cg::Point touchPoint, std::uint64_t refresh) {
    onMain([=](NVKeyboardViewController &controller) {
        if (controller.gate().refreshCounts(refresh)) {
            controller.switchSettings(true, {}, {}, touchPoint, refresh);
        }
    });
}

void NVKeyboardViewController::switchSettingsStateWithValues(bool on, const std::string &currWord,
                                                             const std::string &prevWord,
                                                             cg::Point touchPoint) {
    switchSettings(on, currWord, prevWord, touchPoint, gate().latestRefresh());
}

void NVKeyboardViewController::switchSettings(bool on, const std::string &currWord,
                                              const std::string &prevWord, cg::Point touchPoint,
                                              std::uint64_t refresh) {
    NVSuggestionsBanner *banner = suggestionBanner();
    if (!on) {
        if (banner) {
            banner->shuffleSettingsOptions(true);
        }
        suggest(currWord, prevWord, touchPoint, refresh);
        return;
    }
    if (!banner) {
        return;
    }
    std::optional<std::string> text = targetTextBeforeCursor();
    if (text && text->empty()) {
        text.reset();
    }
    // The titles are read here, on the main thread, for the analysis on the global queue.
    const std::optional<std::string> centre = banner->wordLabel_2->title(ui::ControlState::Normal);
    const std::optional<std::string> right = banner->wordLabel_3->title(ui::ControlState::Normal);
    const bool deleted = backspaceTapped;
    dispatch::global(dispatch::QoS::Background)
            .async([self = weakRef(), owner = this, text, centre, right, deleted, refresh] {
                const ns::CallGuard guard = self.enter();
                if (guard) {
                    owner->idleAnalysis(text, centre, right, deleted, refresh);
                }
            });
}

void NVKeyboardViewController::idleAnalysis(const std::optional<std::string> &text,
                                            const std::optional<std::string> &centreTitle,
                                            const std::optional<std::string> &rightTitle, bool deleted,
                                            std::uint64_t refresh) {
    bool keep = false;
    bool blankCentre = false;
    bool blankRight = false;
    if (text) {
        if (ns::lastGrapheme(*text) != kSpace) {
            blankCentre = blankRight = true;
        } else {
            // A single character outside ASCII (an emoji) stays on its button after a space.
            auto judge = [&keep](const std::optional<std::string> &title, bool &blank) {
                if (!title || ns::isASCII(*title)) {
                    blank = true;
                } else if (ns::graphemeCount(*title) <= 1) {
                    keep = true;
                }
            };
            judge(centreTitle, blankCentre);
            judge(rightTitle, blankRight);
        }
    }
    if (deleted && !keep) {
        blankCentre = blankRight = true;
    }
    onMain([=](NVKeyboardViewController &controller) {
        NVSuggestionsBanner *banner = controller.suggestionBanner();
        if (!controller.gate().refreshCounts(refresh) || !banner) {
            return;
        }
        if (blankCentre) {
            controller.setTitle(banner->wordLabel_2.get(), "");
        }
        if (blankRight) {
            controller.setTitle(banner->wordLabel_3.get(), "");
        }
        controller.setTitle(banner->wordLabel_1.get(), "");
        // An idle bar offers no correction.
        controller.endPendingCorrection();
        banner->shuffleSettingsOptions(keep);
    });
}

void NVKeyboardViewController::setTitle(ui::Button *button, const std::string &title) {
    if (button) {
        button->setTitle(title, ui::ControlState::Normal);
    }
}

// --- Requests on the engine's queue -------------------------------------------------------------------

void NVKeyboardViewController::queueRequest(std::function<MainStep(const EngineSlot &)> ask) {
    const std::uint64_t ticket = gate().requestTicket();
    serialQueue->addOperation([slot = slot_, self = weakRef(), owner = this, ticket, ask = std::move(ask)] {
        if (!slot->gate.requestRuns(ticket)) {
            return;
        }
        MainStep show = ask(*slot);
        dispatch::main().async([self, owner, show = std::move(show)] {
            const ns::CallGuard guard = self.enter();
            if (guard) {
                show(*owner);
            }
        });
    });
}

void NVKeyboardViewController::suggestWordsFor(const std::string &word, const std::string &prevWord,
                                               cg::Point touchPoint) {
    suggest(word, prevWord, touchPoint, gate().latestRefresh());
}

void NVKeyboardViewController::suggest(const std::string &word, const std::string &prevWord,
                                       cg::Point touchPoint, std::uint64_t refresh) {
    advanceRequestCounter();
    if (!serialQueue) {
        return;
    }
    // A backlog of old requests goes; the engine's own creation and release always run.
    if (serialQueue->operationCount() > kBacklogLimit) {
        gate().cancelWaitingRequests();
    }
    const TypedCapitals capitals(word);
    // Judged as the request is made (an answer to an older text is not shown), before the engine is asked:
    // the bar then never marks a correction that the word's end would not apply.
    const bool mayCorrect = mayBeCorrected(word);
    queueRequest(
            [word, prevWord, touchPoint, refresh, capitals, mayCorrect](const EngineSlot &slot) -> MainStep {
                ns::logLine(kSuggestionRequestLine);
                bool permission = false;
                std::vector<std::string> results =
                        suggestionsFrom(slot.current(), word, prevWord, touchPoint, permission);
                permission = permission && mayCorrect;
                const bool autoCorrection = defaults().boolForKey(kAutoCorrection);
                if (autoCorrection) {
                    dropTheTypedWord(word, results, permission);
                }
                SuggestionAnswer answer =
                        SuggestionAnswer::arrange(word, results, permission, autoCorrection, capitals);
                return [answer = std::move(answer), refresh](NVKeyboardViewController &controller) {
                    controller.showSuggestions(answer, refresh);
                };
            });
}

void NVKeyboardViewController::advanceRequestCounter() {
    if (!isKeyPresentInUserDefaults(kWordSuggestionCount)) {
        defaults().setInteger(kWordSuggestionCount, 1);
        return;
    }
    const std::int64_t count = defaults().integerForKey(kWordSuggestionCount);
    // The settings file may hold any number: one with no successor starts the count again too.
    const bool wraps = count == kWordSuggestionCountWrap || count == std::numeric_limits<std::int64_t>::max();
    defaults().setInteger(kWordSuggestionCount, wraps ? 0 : count + 1);
}

void NVKeyboardViewController::showSuggestions(const SuggestionAnswer &answer, std::uint64_t refresh) {
    if (!gate().refreshCounts(refresh)) {
        return;
    }
    if (NVSuggestionsBanner *banner = suggestionBanner()) {
        setTitle(banner->wordLabel_1.get(), answer.left);
        setTitle(banner->wordLabel_2.get(), answer.centre);
        setTitle(banner->wordLabel_3.get(), answer.right);
    }
    autoCorrectCurrentSession = answer.correction;
    gate().holdCorrectionFor(answer.correction ? answer.word : std::string());
    applyCenterLook(answer.correction);
}

void NVKeyboardViewController::predictWordsFor(const std::string &word, const std::string &prevWord,
                                               cg::Point touchPoint) {
    predict(word, prevWord, touchPoint, gate().latestRefresh());
}

void NVKeyboardViewController::predict(const std::string &word, const std::string &prevWord,
                                       cg::Point touchPoint, std::uint64_t refresh) {
    if (!serialQueue) {
        return;
    }
    queueRequest([word, prevWord, touchPoint, refresh](const EngineSlot &slot) -> MainStep {
        // A request the engine cannot answer is shown as an empty answer: no word of an earlier text stays.
        std::vector<std::string> predictions = predictionsFrom(slot.current(), word, prevWord, touchPoint);
        return [predictions = std::move(predictions), touchPoint,
                refresh](NVKeyboardViewController &controller) {
            controller.showPredictions(predictions, touchPoint, refresh);
        };
    });
}

void NVKeyboardViewController::showPredictions(const std::vector<std::string> &predictions,
                                               cg::Point touchPoint, std::uint64_t refresh) {
    NVSuggestionsBanner *banner = suggestionBanner();
    if (!gate().refreshCounts(refresh) || !banner) {
        return;
    }
    if (predictions.empty()) {
        switchSettings(true, {}, {}, touchPoint, refresh);
    }
    // Buttons without a prediction are cleared, so no word of an earlier request stays beside them.
    auto at = [&](std::size_t index) {
        return index < predictions.size() ? predictions[index] : std::string();
    };
    setTitle(banner->wordLabel_1.get(), at(0));
    setTitle(banner->wordLabel_2.get(), at(1));
    setTitle(banner->wordLabel_3.get(), at(2));
    endPendingCorrection();
}

// --- Auto-correction ----------------------------------------------------------------------------------

bool NVKeyboardViewController::typingIntoAnAddress() const {
    if (KTextInputMode) {
        return false;
    }
    const ui::TextDocumentProxy *proxy = textDocumentProxy();
    const std::optional<int> type = proxy ? proxy->keyboardType() : std::nullopt;
    return type && fieldKind(*type) != FieldKind::Default;
}

bool NVKeyboardViewController::mayBeCorrected(const std::string &word) const {
    // A word with a digit is a name, a number or a code the user meant as typed; a piece of something else
    // (":P", the "ll" of "I'll") is no word of its own; capitals typed on every letter are meant; and a
    // changed address leads somewhere else.
    return !holdsAny(word, ns::CharacterSet::decimalDigits()) &&
           standsAlone(*this, targetTextBeforeCursor().value_or(""), word) &&
           !TypedCapitals(word).capitalsOnly() && !typingIntoAnAddress();
}

void NVKeyboardViewController::endPendingCorrection() {
    autoCorrectCurrentSession = false;
    gate().endCorrection();
    applyCenterLook(false);
}

void NVKeyboardViewController::applyCenterLook(bool pending) {
    NVSuggestionsBanner *banner = suggestionBanner();
    if (!banner) {
        return;
    }
    ui::Button &centre = *banner->wordLabel_2;
    // Under a theme the title's colour is the theme's text colour as stored, which the pending look may have
    // replaced on the button itself.
    std::optional<ui::Color> themeText;
    if (defaults().boolForKey(controller::kIsKeyboardTheme)) {
        const auto stored = defaults().stringForKey(controller::kSuggestionTextColor);
        themeText = stored ? hexStringToUIColor(*stored) : centre.titleColor(ui::ControlState::Normal);
    }
    const CentreLook look = centreLook(pending && hasTitle(centre), darkMode(), themeText,
                                       banner->backgroundColor().value_or(ui::Color::clearColor()));
    centre.setTitleColor(look.title, ui::ControlState::Normal);
    centre.setBackgroundColor(look.background);
}

void NVKeyboardViewController::setBannerWordButtonColors(bool autoCorrect) {
    onMain([autoCorrect](NVKeyboardViewController &controller) { controller.applyCenterLook(autoCorrect); });
}

bool NVKeyboardViewController::replaceByCorrection() {
    NVSuggestionsBanner *banner = suggestionBanner();
    if (!autoCorrectCurrentSession || !banner) {
        return false;
    }
    const std::optional<std::string> candidate = banner->wordLabel_2->title(ui::ControlState::Normal);
    const std::string typed = getCurrentWord();
    // The correction belongs to the word it was found for, and to nothing typed since; the word must still
    // be one that may be corrected where it stands (the text read again only on a word's end, after the
    // overridable cut).
    const bool applies = candidate && !candidate->empty() && gate().correctionFits(typed) &&
                         mayBeCorrected(typed) && ns::isASCII(*candidate) && !targetIsPassword();
    if (applies) {
        deleteCharacters(ns::graphemeCount(typed));
        insertIntoTarget(*candidate);
    }
    endPendingCorrection();
    return applies;
}

void NVKeyboardViewController::autoCorrectWord() {
    if (replaceByCorrection()) {
        insertIntoTarget(kSpace);
    }
}

void NVKeyboardViewController::deleteAndEnterWord(const std::string &word, const std::string &correctword) {
    if (word.empty() || correctword.empty()) {
        return;
    }
    // The switch as it stands now, for the deletions as for the insertion: deleting in one field and typing
    // in the other would lose the word.
    refreshTextInputMode();
    deleteCharacters(ns::graphemeCount(word));
    insertWordForFont(correctword);
}

void NVKeyboardViewController::insertWordForFont(const std::string &word) {
    refreshTextInputMode();
    insertIntoTarget(word);
    insertIntoTarget(kSpace);
}

void NVKeyboardViewController::wordTapped(const std::string &word, int) {
    const std::string typed = getCurrentWord();
    // The word would go nowhere: nothing is typed, so nothing is committed.
    if (!hasTarget()) {
        return;
    }
    if (inputDelegate && !targetIsPassword()) {
        inputDelegate->didCommitWord(word);
    }
    stringToSend = "";
    // Nothing that goes into a password field is remembered.
    if (isEmoji(word) && !targetIsPassword()) {
        NVEmoticonManager::saveRecentEmoji(word);
    }
    if (NVSuggestionsBanner *banner = suggestionBanner()) {
        setTitle(banner->wordLabel_2.get(), "");
        setTitle(banner->wordLabel_3.get(), "");
    }
    endPendingCorrection();
    deleteCharacters(ns::graphemeCount(typed));
    insertWordForFont(word);
    checkTheCurrentWord(kNoTouchPoint);
    updateSearchString();
}

void NVKeyboardViewController::setUnicodeSuggestionsOnSuggestionBar(const std::string &word,
                                                                    bool &wordButton2Status,
                                                                    bool &wordButton3Status) {
    const bool listed = std::find(emojiSymbols.begin(), emojiSymbols.end(), word) != emojiSymbols.end();
    auto entry = emojiJsonMap.find(listed ? word : ns::lowercased(word));
    if (entry == emojiJsonMap.end()) {
        entry = emojiJsonMap.find(ns::uppercased(word));
    }
    if (entry == emojiJsonMap.end() || !suggestionBanner()) {
        return;
    }
    for (const std::string &candidate : entry->second) {
        if (!NVKeyboardUtility::canDisplayUnicode(candidate)) {
            continue;
        }
        if (!wordButton2Status) {
            wordButton2Status = true;
            onMain([candidate](NVKeyboardViewController &controller) {
                if (NVSuggestionsBanner *banner = controller.suggestionBanner()) {
                    controller.setTitle(banner->wordLabel_2.get(), candidate);
                }
            });
        } else if (!wordButton3Status) {
            wordButton3Status = true;
            onMain([candidate](NVKeyboardViewController &controller) {
                if (NVSuggestionsBanner *banner = controller.suggestionBanner()) {
                    controller.setTitle(banner->wordLabel_3.get(), candidate);
                }
            });
            return;
        }
    }
}

}  // namespace nuvaro
