// The suggestion controller's bar: the refresh after every change of the text, suggestion requests and
// next-word predictions on the engine's queue, the idle bar, auto-correction, word replacement and taps.
//
// Every refresh is numbered on the main thread. Its steps carry the number; a step that reaches the main
// queue after a newer refresh began changes nothing, so the bar and the permission to correct always belong
// to the last text.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Keyboard/Controller/InputControllerTable.h"
#include "Keyboard/NVKeyboardConstants.h"
#include "Keyboard/NVKeyboardUtility.h"
#include "Keyboard/View/NVKeyboardViewController.h"
#include "Keyboard/View/SuggestionControllerTable.h"
#include "Platform/Dispatch/Dispatch.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Text/Text.h"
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
};

// --- The refresh --------------------------------------------------------------------------------------

void NVKeyboardViewController::checkTheCurrentWord(cg::Point touchPoint) {
    refreshTextInputMode();
    std::optional<std::string> text = targetTextBeforeCursor();
    const bool password = targetIsPassword();
    const std::uint64_t sequence = ++triggerSequence_;
    dispatch::global(dispatch::QoS::Background)
            .async([self = weakRef(), owner = this, text = std::move(text), password, touchPoint, sequence] {
                // Destroying the controller waits for this block once it has entered.
                const ns::CallGuard guard = self.enter();
                if (guard) {
                    owner->decide(text, password, touchPoint, sequence);
                }
            });
}

void NVKeyboardViewController::decide(std::optional<std::string> text, bool passwordTarget,
                                      cg::Point touchPoint, std::uint64_t sequence) {
    // A password's characters go to no engine and no bar.
    if (!defaults().boolForKey(kWordSuggestions) || passwordTarget || !text || text->empty() ||
        ns::lastGrapheme(*text) == kLineFeed) {
        goIdle(touchPoint, sequence);
        return;
    }
    const auto words = getTheCurrentAndPrevWordFromSentence(*text);
    const std::string current = words.at(currentKey);
    const std::string previous = words.at(previousKey);
    if (current.empty()) {
        predict(current, previous, touchPoint, sequence);
        return;
    }
    const bool asciiEnd = ns::isASCII(ns::lastGrapheme(current));
    onMain([=](NVKeyboardViewController &controller) {
        if (!controller.isLatest(sequence)) {
            return;
        }
        // Outside ASCII only the Arabic keyboard asks the engine.
        const bool ask =
                asciiEnd || defaults().stringForKey(controller::kLanguage) == controller::kArabicCode;
        if (ask) {
            controller.switchSettings(false, current, previous, touchPoint, sequence);
        } else {
            controller.switchSettings(true, {}, {}, touchPoint, sequence);
        }
    });
}

void NVKeyboardViewController::goIdle(cg::Point touchPoint, std::uint64_t sequence) {
    onMain([=](NVKeyboardViewController &controller) {
        if (controller.isLatest(sequence)) {
            controller.switchSettings(true, {}, {}, touchPoint, sequence);
        }
    });
}

void NVKeyboardViewController::switchSettingsStateWithValues(bool on, const std::string &currWord,
                                                             const std::string &prevWord,
                                                             cg::Point touchPoint) {
    switchSettings(on, currWord, prevWord, touchPoint, triggerSequence_.load());
}

void NVKeyboardViewController::switchSettings(bool on, const std::string &currWord,
                                              const std::string &prevWord, cg::Point touchPoint,
                                              std::uint64_t sequence) {
    NVSuggestionsBanner *banner = suggestionBanner();
    if (!on) {
        if (banner) {
            banner->shuffleSettingsOptions(true);
        }
        suggest(currWord, prevWord, touchPoint, sequence);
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
            .async([self = weakRef(), owner = this, text, centre, right, deleted, sequence] {
                const ns::CallGuard guard = self.enter();
                if (guard) {
                    owner->idleAnalysis(text, centre, right, deleted, sequence);
                }
            });
}

void NVKeyboardViewController::idleAnalysis(const std::optional<std::string> &text,
                                            const std::optional<std::string> &centreTitle,
                                            const std::optional<std::string> &rightTitle, bool deleted,
                                            std::uint64_t sequence) {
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
        if (!controller.isLatest(sequence) || !banner) {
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

// --- Suggestion requests ------------------------------------------------------------------------------

void NVKeyboardViewController::suggestWordsFor(const std::string &word, const std::string &prevWord,
                                               cg::Point touchPoint) {
    suggest(word, prevWord, touchPoint, triggerSequence_.load());
}

void NVKeyboardViewController::suggest(const std::string &word, const std::string &prevWord,
                                       cg::Point touchPoint, std::uint64_t sequence) {
    const bool allCapitals = ns::uppercased(word) == word;
    const std::string first = word.empty() ? std::string() : std::string(ns::graphemes(word).front());
    const bool firstCapital = ns::uppercased(first) == first;
    const bool oneCharacter = ns::graphemeCount(word) == 1;
    if (!isKeyPresentInUserDefaults(kWordSuggestionCount)) {
        defaults().setInteger(kWordSuggestionCount, 1);
    } else {
        const std::int64_t count = defaults().integerForKey(kWordSuggestionCount);
        // The settings file may hold any number: one with no successor starts the count again too.
        const bool wraps =
                count == kWordSuggestionCountWrap || count == std::numeric_limits<std::int64_t>::max();
        defaults().setInteger(kWordSuggestionCount, wraps ? 0 : count + 1);
    }
    if (!serialQueue) {
        return;
    }
    // A backlog of old requests goes; the engine's own creation and release always run.
    if (serialQueue->operationCount() > kBacklogLimit) {
        ++slot_->requestEpoch;
    }
    const std::uint64_t epoch = slot_->requestEpoch.load();
    auto shown = [=](const std::string &suggestion) {
        if (oneCharacter) {
            return firstCapital ? firstCharacterCapitalized(suggestion) : suggestion;
        }
        if (allCapitals) {
            return ns::uppercased(suggestion);
        }
        return firstCapital ? firstCharacterCapitalized(suggestion) : suggestion;
    };
    serialQueue->addOperation([slot = slot_, self = weakRef(), owner = this, epoch, word, prevWord,
                               touchPoint, sequence, shown] {
        if (slot->requestEpoch.load() != epoch) {
            return;
        }
        ns::logLine(kSuggestionRequestLine);
        SuggestionAnswer answer;
        answer.word = word;
        bool permission = false;
        std::vector<std::string> results;
        const std::shared_ptr<NVWordSuggestions> engine = slot->current();
        const std::size_t codePoints = ns::utf8ToUtf32(word).value_or(std::u32string()).size();
        if (engine && engine->isReady() && ns::graphemeCount(prevWord) < kPreviousWordCharacterLimit &&
            codePoints <= kMostCurrentWordCodePoints) {
            results = engine->getSuggestionsForWord(word, prevWord, touchPoint, &permission);
        }
        const bool autoCorrection = defaults().boolForKey(kAutoCorrection);
        const std::string quoted = std::string(kQuote) + word + kQuote;
        if (!results.empty() && autoCorrection) {
            // The typed word itself, in any case, is no correction; nor is a suggestion of two words.
            const std::vector<std::string> firstThree(
                    results.begin(), results.begin() + std::min<std::size_t>(3, results.size()));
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
        answer.correction = autoCorrection && permission && !results.empty();
        answer.left = autoCorrection ? quoted : (results.empty() ? std::string() : shown(results[0]));
        const std::size_t centre = autoCorrection ? 0 : 1;
        answer.centre = centre < results.size() ? shown(results[centre]) : std::string();
        answer.right = centre + 1 < results.size() ? shown(results[centre + 1]) : std::string();
        dispatch::main().async([self, owner, answer = std::move(answer), sequence] {
            const ns::CallGuard guard = self.enter();
            if (guard) {
                owner->showSuggestions(answer, sequence);
            }
        });
    });
}

void NVKeyboardViewController::showSuggestions(const SuggestionAnswer &answer, std::uint64_t sequence) {
    if (!isLatest(sequence)) {
        return;
    }
    if (NVSuggestionsBanner *banner = suggestionBanner()) {
        setTitle(banner->wordLabel_1.get(), answer.left);
        setTitle(banner->wordLabel_2.get(), answer.centre);
        setTitle(banner->wordLabel_3.get(), answer.right);
    }
    autoCorrectCurrentSession = answer.correction;
    autoCorrectWordFor_ = answer.correction ? answer.word : std::string();
    applyCenterLook(answer.correction);
}

// --- Predictions --------------------------------------------------------------------------------------

void NVKeyboardViewController::predictWordsFor(const std::string &word, const std::string &prevWord,
                                               cg::Point touchPoint) {
    predict(word, prevWord, touchPoint, triggerSequence_.load());
}

void NVKeyboardViewController::predict(const std::string &word, const std::string &prevWord,
                                       cg::Point touchPoint, std::uint64_t sequence) {
    if (!serialQueue) {
        return;
    }
    const std::uint64_t epoch = slot_->requestEpoch.load();
    serialQueue->addOperation([slot = slot_, self = weakRef(), owner = this, epoch, word, prevWord,
                               touchPoint, sequence] {
        if (slot->requestEpoch.load() != epoch) {
            return;
        }
        const std::shared_ptr<NVWordSuggestions> engine = slot->current();
        // A request the engine cannot answer is shown as an empty answer: no word of an earlier text stays.
        std::vector<std::string> predictions;
        if (engine && engine->isReady() && ns::graphemeCount(prevWord) < kPreviousWordCharacterLimit) {
            // Predictions never correct: the engine's flag is not read.
            bool flag = false;
            predictions = engine->getPredicWord(word, prevWord, touchPoint, &flag);
        }
        dispatch::main().async([self, owner, predictions = std::move(predictions), touchPoint, sequence] {
            const ns::CallGuard guard = self.enter();
            if (guard) {
                owner->showPredictions(predictions, touchPoint, sequence);
            }
        });
    });
}

void NVKeyboardViewController::showPredictions(const std::vector<std::string> &predictions,
                                               cg::Point touchPoint, std::uint64_t sequence) {
    NVSuggestionsBanner *banner = suggestionBanner();
    if (!isLatest(sequence) || !banner) {
        return;
    }
    if (predictions.empty()) {
        switchSettings(true, {}, {}, touchPoint, sequence);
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

void NVKeyboardViewController::endPendingCorrection() {
    autoCorrectCurrentSession = false;
    autoCorrectWordFor_.clear();
    applyCenterLook(false);
}

void NVKeyboardViewController::applyCenterLook(bool pending) {
    NVSuggestionsBanner *banner = suggestionBanner();
    if (!banner) {
        return;
    }
    ui::Button &centre = *banner->wordLabel_2;
    const bool themed = defaults().boolForKey(controller::kIsKeyboardTheme);
    if (pending && hasTitle(centre)) {
        if (!themed) {
            centre.setTitleColor(pendingTitleColor(), ui::ControlState::Normal);
        }
        centre.setBackgroundColor(darkMode() ? pendingBackgroundDark() : pendingBackgroundLight());
        return;
    }
    if (!themed) {
        centre.setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    }
    centre.setBackgroundColor(ui::Color::clearColor());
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
    // The correction belongs to the word it was found for, and to nothing typed since.
    const bool applies = candidate && !candidate->empty() && !typed.empty() && typed == autoCorrectWordFor_ &&
                         ns::isASCII(*candidate) && !targetIsPassword();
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
