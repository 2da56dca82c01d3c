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
#include "Keyboard/View/CorrectionDecision.h"
#include "Keyboard/View/NVKeyboardViewController.h"
#include "Keyboard/View/SuggestionControllerTable.h"
#include "Keyboard/View/TypedCapitals.h"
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

bool hasTitle(const ui::Button &button) {
    const std::optional<std::string> title = button.title(ui::ControlState::Normal);
    return title && !title->empty();
}

// Whether `word` is one the engine can spell: it holds a letter, and every code point of it is a letter, a
// combining mark, a digit or a sign that stands inside words, and no part of an emoji. Anything else (an
// emoji that is not among the word ends, one built on a letter or a digit as "ℹ️" and "1️⃣" are, a
// symbol) belongs to no word the engine knows, and a word taken from the bar would replace it with the rest
// of the typed word.
bool spellable(const std::string &word) {
    const std::u32string codePoints = ns::utf8ToUtf32(word).value_or(std::u32string());
    const bool wordCharactersOnly = std::all_of(codePoints.begin(), codePoints.end(), [](char32_t c) {
        return !ns::CharacterSet::emojiParts().contains(c) &&
               (ns::CharacterSet::letters().contains(c) || ns::CharacterSet::decimalDigits().contains(c) ||
                c == U'\'' || c == U'-' || c == U'.');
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

// The engine when it may be asked after `prevWord`: set up, and given a previous word short enough for it.
std::shared_ptr<NVWordSuggestions> engineToAsk(std::shared_ptr<NVWordSuggestions> engine,
                                               const std::string &prevWord) {
    if (engine && engine->isReady() && ns::graphemeCount(prevWord) < kPreviousWordCharacterLimit) {
        return engine;
    }
    return nullptr;
}

// The engine's answer for `word`: none when it may not be asked, the word is longer than it takes or is none
// the engine can spell.
EngineAnswer suggestionsFrom(std::shared_ptr<NVWordSuggestions> current, const std::string &word,
                             const std::string &prevWord, cg::Point touchPoint) {
    const std::size_t codePoints = ns::utf8ToUtf32(word).value_or(std::u32string()).size();
    const std::shared_ptr<NVWordSuggestions> engine = engineToAsk(std::move(current), prevWord);
    EngineAnswer answer;
    if (!engine || codePoints > kMostCurrentWordCodePoints || !spellable(word)) {
        return answer;
    }
    answer.suggestions = engine->getSuggestionsForWord(word, prevWord, touchPoint, &answer.permits);
    // The shortcut is looked up only where the rule may read it: with the engine's permission.
    answer.firstIsShortcut = answer.permits && !answer.suggestions.empty() &&
                             engine->replacesByShortcut(word, answer.suggestions.front());
    return answer;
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

// With auto-correction on, the typed word itself, in any case, leaves the first three suggestions: the left
// button shows it.
void takeOutTheTypedWord(const std::string &word, std::vector<std::string> &results) {
    const std::vector<std::string> firstThree(results.begin(),
                                              results.begin() + std::min<std::size_t>(3, results.size()));
    const std::string lowerWord = ns::lowercased(word);
    for (const std::string &entry : firstThree) {
        if (ns::lowercased(entry) == lowerWord) {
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
    // What the engine answered, which the word's end decides on again.
    EngineAnswer engine;

    // With auto-correction on, the typed word in quotes on the left and the suggestions from the centre on,
    // the centre one the correction when the keyboard's rule (CorrectionDecision.h) allows it; with it off,
    // the suggestions from the left. A word shows once: a suggestion that, as shown, equals one placed
    // already (with auto-correction on, the typed word too) is passed over.
    static SuggestionAnswer arrange(const std::string &word, EngineAnswer engine, bool autoCorrection,
                                    const TypedCapitals &capitals, const WordPlace &place) {
        SuggestionAnswer answer;
        answer.word = word;
        answer.correction = autoCorrection && decideCorrection(word, capitals, engine, place).corrects;
        std::vector<std::string> results = engine.suggestions;
        answer.engine = std::move(engine);
        std::vector<std::string> placed;
        if (autoCorrection) {
            takeOutTheTypedWord(word, results);
            placed.push_back(word);
        }
        const std::size_t buttons = placed.size() + (autoCorrection ? 2 : 3);
        for (std::size_t index = 0; index < results.size() && placed.size() < buttons; ++index) {
            std::string shown = capitals.shown(results[index]);
            if (std::find(placed.begin(), placed.end(), shown) == placed.end()) {
                placed.push_back(std::move(shown));
            }
        }
        auto at = [&placed](std::size_t index) {
            return index < placed.size() ? placed[index] : std::string();
        };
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
    // Read once for the request, on the main thread: where the word stands is judged as the request is made
    // (an answer to an older text is not shown), and again at the word's end.
    const TypedCapitals capitals(word);
    const WordPlace place = placeOf(word);
    queueRequest([word, prevWord, touchPoint, refresh, capitals, place](const EngineSlot &slot) -> MainStep {
        ns::logLine(kSuggestionRequestLine);
        EngineAnswer engine = suggestionsFrom(slot.current(), word, prevWord, touchPoint);
        const bool autoCorrection = defaults().boolForKey(kAutoCorrection);
        SuggestionAnswer answer =
                SuggestionAnswer::arrange(word, std::move(engine), autoCorrection, capitals, place);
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
    pendingAnswer_ = answer.correction ? answer.engine : EngineAnswer();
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

WordPlace NVKeyboardViewController::placeOf(const std::string &word) const {
    WordPlace place;
    place.standsAlone = standsAlone(*this, targetTextBeforeCursor().value_or(""), word);
    place.addressField = typingIntoAnAddress();
    place.passwordField = targetIsPassword();
    return place;
}

void NVKeyboardViewController::endPendingCorrection() {
    autoCorrectCurrentSession = false;
    gate().endCorrection();
    pendingAnswer_ = EngineAnswer();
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
    // The correction belongs to the word it was found for, and to nothing typed since. The rule that marked
    // it decides again, on where the word stands now (the text read again only on a word's end, after the
    // overridable cut), and the centre must still show the word it marked.
    const TypedCapitals capitals(typed);
    const bool applies = candidate && gate().correctionFits(typed) && !pendingAnswer_.suggestions.empty() &&
                         *candidate == capitals.shown(pendingAnswer_.suggestions.front()) &&
                         decideCorrection(typed, capitals, pendingAnswer_, placeOf(typed)).corrects;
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
