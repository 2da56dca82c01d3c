/*
 * Converts the terminal nodes left in a session's cache into entries of the result queue. The
 * terminals are first drained into an array ordered best first, because the language weight and
 * the multi-word decision depend on the whole set or on its best node. Each node is then scored,
 * flagged and, unless it is barred, added; a single word also offers its shortcut targets, scored
 * relative to the word. The scoring policy gets the last turn on the same results, which keep only
 * as many entries as their limit allows.
 */
#include "libDict/suggest/core/result/suggestions_output_utils.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "libDict/defines.h"
#include "libDict/suggest/core/dicnode/dic_node.h"
#include "libDict/suggest/core/dictionary/binary_dictionary_shortcut_iterator.h"
#include "libDict/suggest/core/policy/dictionary_header_structure_policy.h"
#include "libDict/suggest/core/policy/dictionary_structure_with_buffer_policy.h"
#include "libDict/suggest/core/policy/scoring.h"
#include "libDict/suggest/core/result/suggestion_results.h"
#include "libDict/suggest/core/session/dic_traverse_session.h"
#include "libDict/suggest/core/suggest_options.h"

namespace vocabrix {

const int SuggestionsOutputUtils::MIN_LEN_FOR_MULTI_WORD_AUTOCORRECT = 16;

namespace {
constexpr int BLOCK_OFFENSIVE_WORDS_OPTION = 2;

// Missing options count as every option being off, so offensive words are not blocked when the
// session has none.
bool readOption(const SuggestOptions *options, const int index) {
    return options != nullptr && options->getBoolOption(index);
}
}  // namespace

void SuggestionsOutputUtils::outputSuggestions(const Scoring *const scoringPolicy,
                                               DicTraverseSession *const traverseSession,
                                               const float languageWeight,
                                               SuggestionResults *const outSuggestionResults) {
    DicNodesCache *const cache = traverseSession->getDicTraverseCache();
    // Read once before the loop, because the pops below empty the cache while this count still
    // sizes the array and bounds both loops.
    const int terminalSize = cache->terminalSize();
    std::vector<DicNode> terminals(static_cast<size_t>(terminalSize));
    // The queue yields the worst first; fill from the back so index 0 is the best.
    for (int index = terminalSize - 1; index >= 0; --index) {
        cache->popTerminal(&terminals[static_cast<size_t>(index)]);
    }
    // A negative weight means the caller has not fixed one, so the policy derives it from the
    // sorted terminals. Zero is a real weight and is used as given. The value is stored in the
    // results and also used for every distance below.
    const float adjustedLanguageWeight = (languageWeight < 0.0f)
                                                 ? scoringPolicy->getAdjustedLanguageWeight(
                                                           traverseSession, terminals.data(), terminalSize)
                                                 : languageWeight;
    outSuggestionResults->setLanguageWeight(adjustedLanguageWeight);

    // Decided once from the best terminal: if that is a single word, no multi-word node in this
    // batch is forced. The size test precedes terminals[0], which does not exist when the search
    // found nothing. With a minimum of 16, an input of size 15 never qualifies.
    const bool forceCommitMultiWords =
            scoringPolicy->autoCorrectsToMultiWordSuggestionIfTop() &&
            traverseSession->getInputSize() >= MIN_LEN_FOR_MULTI_WORD_AUTOCORRECT && terminalSize > 0 &&
            terminals[0].hasMultipleWords();
    const bool boostExactMatches = traverseSession->getDictionaryStructurePolicy()
                                           ->getHeaderStructurePolicy()
                                           ->shouldBoostExactMatches();
    // The partial commit index refers to a position in pointer 0's input, so it is worked out only
    // when a single pointer was used; otherwise each word gets NO_INDEX.
    const bool outputSecondWordFirstLetterInputIndex = traverseSession->isOnlyOnePointerUsed(nullptr);
    for (int i = 0; i < terminalSize; ++i) {
        outputSuggestionsOfDicNode(scoringPolicy, traverseSession, &terminals[static_cast<size_t>(i)],
                                   adjustedLanguageWeight, boostExactMatches, forceCommitMultiWords,
                                   outputSecondWordFirstLetterInputIndex, outSuggestionResults);
    }
    // Runs after the loop, and also when there were no terminals, with the same weight the words
    // were scored with.
    scoringPolicy->getMostProbableString(traverseSession, adjustedLanguageWeight, outSuggestionResults);
}

void SuggestionsOutputUtils::outputSuggestionsOfDicNode(
        const Scoring *const scoringPolicy, DicTraverseSession *const traverseSession,
        const DicNode *const terminalDicNode, const float languageWeight, const bool boostExactMatches,
        const bool forceCommitMultiWords, const bool outputSecondWordFirstLetterInputIndex,
        SuggestionResults *const outSuggestionResults) {
    const DictionaryStructureWithBufferPolicy *const structure =
            traverseSession->getDictionaryStructurePolicy();
    const float doubleLetterCost = scoringPolicy->getDoubleLetterDemotionDistanceCost(terminalDicNode);
    // The demotion for double letters is added to the distance before scoring, so it affects the
    // word and, through finalScore, its shortcuts too.
    const float compoundDistance = terminalDicNode->getCompoundDistance(languageWeight) + doubleLetterCost;
    const bool isPossiblyOffensiveWord =
            structure->getProbability(terminalDicNode->getProbability(), NO_PROBABILITY_VALUE) <= 0;
    const bool isExactMatch = ErrorTypeUtils::isExactMatch(terminalDicNode->getContainedErrorTypes());
    const bool isExactMatchWithIntentionalOmission =
            ErrorTypeUtils::isExactMatchWithIntentionalOmission(terminalDicNode->getContainedErrorTypes());
    // A capitalised offensive word is never taken as safe: it may be a name that happens to match.
    const bool isSafeExactMatch =
            isExactMatch && !(isPossiblyOffensiveWord && terminalDicNode->isFirstCharUppercase());
    // The exact match flag needs boosting to be on, but the blocking test below uses
    // isSafeExactMatch itself, so turning boosting off does not cause an exactly typed word to be
    // blocked.
    const int outputTypeFlags =
            (isPossiblyOffensiveWord ? SuggestedWord::KIND_FLAG_POSSIBLY_OFFENSIVE : 0) |
            ((isSafeExactMatch && boostExactMatches) ? SuggestedWord::KIND_FLAG_EXACT_MATCH : 0) |
            (isExactMatchWithIntentionalOmission
                     ? SuggestedWord::KIND_FLAG_EXACT_MATCH_WITH_INTENTIONAL_OMISSION
                     : 0);
    const int outputType = SuggestedWord::KIND_CORRECTION | outputTypeFlags;
    const bool blockOffensiveWords =
            readOption(traverseSession->getSuggestOptions(), BLOCK_OFFENSIVE_WORDS_OPTION);
    // With blocking on, an offensive word still comes out if it matches the input exactly and does
    // not start with a capital; as a correction of other input, or capitalised, it is withheld.
    const bool shouldBlockThisWord = blockOffensiveWords && isPossiblyOffensiveWord && !isSafeExactMatch;
    const int finalScore = scoringPolicy->calculateFinalScore(
            compoundDistance, traverseSession->getInputSize(), terminalDicNode->getContainedErrorTypes(),
            (forceCommitMultiWords && terminalDicNode->hasMultipleWords()), boostExactMatches);

    // Governs only the word itself. The score computed above is still needed below, since a single
    // word's shortcuts are output even if the word is not.
    if (!terminalDicNode->isBlacklistedOrNotAWord() && !shouldBlockThisWord) {
        int codePoints[WORD_CODE_POINT_LIMIT];
        terminalDicNode->outputResult(codePoints);
        const int indexToPartialCommit = outputSecondWordFirstLetterInputIndex
                                                 ? terminalDicNode->getSecondWordFirstInputIndex(
                                                           traverseSession->getProximityInfoState(0))
                                                 : NO_INDEX;
        outSuggestionResults->addSuggestion(codePoints, terminalDicNode->getTotalNodeCodePointCount(),
                                            finalScore, outputType, indexToPartialCommit,
                                            computeFirstWordConfidence(terminalDicNode));
    }

    if (!terminalDicNode->hasMultipleWords()) {
        BinaryDictionaryShortcutIterator shortcutIt(
                structure->getShortcutsStructurePolicy(),
                structure->getShortcutPositionOfPtNode(terminalDicNode->getPtNodePos()));
        const bool sameAsTyped = scoringPolicy->sameAsTyped(traverseSession, terminalDicNode);
        outputShortcuts(&shortcutIt, finalScore, sameAsTyped, outSuggestionResults);
    }
}

// Single words get the no-confidence marker. Otherwise three integer parts are summed. For a
// distance of 0.5, 17 code points and one space: 800000 * 1.5 / 2 = 600000, plus 13 * 1000000 / 26
// = 500000, plus 0 for the space, giving 1100000.
int SuggestionsOutputUtils::computeFirstWordConfidence(const DicNode *const terminalDicNode) {
    const int spaceCount = terminalDicNode->getTotalNodeSpaceCount();
    if (spaceCount < 1) {
        return SuggestedWord::NO_FIRST_WORD_CONFIDENCE;
    }
    // Confidence grows as the first word's distance falls, as the whole text gets longer and as
    // it holds more words.
    static constexpr int DISTANCE_WEIGHT_FOR_AUTO_COMMIT = 80 * 10000;
    static constexpr int LENGTH_WEIGHT_FOR_AUTO_COMMIT = 100 * 10000;
    static constexpr int SPACE_COUNT_WEIGHT_FOR_AUTO_COMMIT = 80 * 10000;
    static constexpr int DISTANCE_SCALE = 2;
    static constexpr int LENGTH_REFERENCE = 4;
    static constexpr int LENGTH_SCALE = 26;
    static constexpr int SPACE_COUNT_SCALE = 4;
    // Clamping to 0..2 keeps the distance part between 0 and 800000; a distance of 2 or more adds
    // nothing rather than subtracting.
    const float distanceAfterFirstWord =
            std::clamp(terminalDicNode->getNormalizedCompoundDistanceAfterFirstWord(), 0.0f,
                       static_cast<float>(DISTANCE_SCALE));
    const int length = terminalDicNode->getTotalNodeCodePointCount();
    const int distanceContribution =
            static_cast<int>(static_cast<float>(DISTANCE_WEIGHT_FOR_AUTO_COMMIT) *
                             (static_cast<float>(DISTANCE_SCALE) - distanceAfterFirstWord) /
                             static_cast<float>(DISTANCE_SCALE));
    // Texts shorter than 4 code points lower the confidence: length 3 gives -1000000 / 26,
    // truncated to -38461. Multiplying before dividing keeps the precision, and the product fits
    // an int up to length 2151.
    const int lengthContribution =
            ((length - LENGTH_REFERENCE) * LENGTH_WEIGHT_FOR_AUTO_COMMIT) / LENGTH_SCALE;
    // The first space adds nothing, as it is what makes the text multi-word; each further one adds
    // 200000.
    const int spaceContribution = ((spaceCount - 1) * SPACE_COUNT_WEIGHT_FOR_AUTO_COMMIT) / SPACE_COUNT_SCALE;
    return distanceContribution + lengthContribution + spaceContribution;
}

// Offers each target the iterator yields as a separate entry. None carries a partial commit index
// or a first word confidence, since a target stands for the whole input.
void SuggestionsOutputUtils::outputShortcuts(BinaryDictionaryShortcutIterator *const shortcutIt,
                                             const int finalScore, const bool sameAsTyped,
                                             SuggestionResults *const outSuggestionResults) {
    int shortcutTarget[WORD_CODE_POINT_LIMIT];
    while (shortcutIt->hasNextShortcutTarget()) {
        bool isWhitelist = false;
        int shortcutTargetStringLength = 0;
        shortcutIt->nextShortcutTarget(WORD_CODE_POINT_LIMIT, shortcutTarget, &shortcutTargetStringLength,
                                       &isWhitelist);
        int shortcutScore;
        int kind;
        // Both conditions are needed: a whitelist target goes to the top only when the user typed
        // the very word it belongs to. For a mere correction it is ranked like an ordinary
        // shortcut.
        if (isWhitelist && sameAsTyped) {
            shortcutScore = INT_MAX;
            kind = SuggestedWord::KIND_WHITELIST;
        } else {
            // Just below the word itself, so a shortcut never outranks the word it belongs to.
            shortcutScore = std::max(INT_MIN + 1, finalScore) - 1;
            kind = SuggestedWord::KIND_SHORTCUT;
        }
        // One more is taken off here, so a whitelist target enters with INT_MAX - 1 and a shortcut
        // of a word scoring 500 with 498. The max before each subtraction stops INT_MIN from
        // overflowing. The length is capped at the buffer size, and addSuggestion drops a target
        // of length 0.
        outSuggestionResults->addSuggestion(shortcutTarget,
                                            std::min(shortcutTargetStringLength, WORD_CODE_POINT_LIMIT),
                                            std::max(INT_MIN + 1, shortcutScore) - 1, kind, NO_INDEX,
                                            SuggestedWord::NO_FIRST_WORD_CONFIDENCE);
    }
}

}  // namespace vocabrix
