/*
 * Makes one pass over at most the first three suggestions to collect two facts about them, then
 * joins three separate verdicts, on the answer, on the word and on its place, into the decision.
 * The two facts are returned even when the decision is no. Nothing is kept between calls.
 */
#include "Keyboard/View/CorrectionDecision.h"

#include <algorithm>
#include <cstddef>

#include "Platform/Text/CharacterSet.h"
#include "Platform/Text/Text.h"

namespace nuvaro {

namespace {

constexpr std::size_t kFirstThree = 3;

// Looks at code points, not bytes, since a digit outside ASCII takes several bytes in UTF-8. A
// word that does not convert counts as empty and so as holding no digit.
bool holdsADigit(const std::string &word) {
    const std::u32string codePoints = ns::utf8ToUtf32(word).value_or(std::u32string());
    return std::any_of(codePoints.begin(), codePoints.end(),
                       [](char32_t c) { return ns::CharacterSet::decimalDigits().contains(c); });
}

}  // namespace

CorrectionDecision decideCorrection(const std::string &typed, const TypedCapitals &capitals,
                                    const EngineAnswer &answer, const WordPlace &place) {
    const std::vector<std::string> &suggestions = answer.suggestions;
    CorrectionDecision decision;
    const std::string lowerTyped = ns::lowercased(typed);
    // For "hel" with "Hello", "Hel", "help", the second pass sets `typedWordAmongFirstThree` and
    // nothing later clears it. A fourth suggestion is not looked at.
    for (std::size_t index = 0; index < suggestions.size() && index < kFirstThree; ++index) {
        decision.severalWordsAmongFirstThree =
                decision.severalWordsAmongFirstThree || suggestions[index].find(' ') != std::string::npos;
        decision.typedWordAmongFirstThree =
                decision.typedWordAmongFirstThree || ns::lowercased(suggestions[index]) == lowerTyped;
    }
    // A shortcut lifts only the rule on several words; the typed word among the three still
    // forbids the correction.
    const bool answerAllows = answer.permits && !suggestions.empty() && !decision.typedWordAmongFirstThree &&
                              (!decision.severalWordsAmongFirstThree || answer.firstIsShortcut);
    const bool wordAllows =
            !typed.empty() && !holdsADigit(typed) && !capitals.acronym() && !capitals.capitalInside();
    const bool placeAllows = place.standsAlone && !place.addressField && !place.passwordField;
    // `front()` needs a non-empty list, which `answerAllows` has established, so that operand has
    // to stay first.
    decision.corrects = answerAllows && wordAllows && placeAllows && !suggestions.front().empty() &&
                        ns::isASCII(suggestions.front());
    return decision;
}

}  // namespace nuvaro
