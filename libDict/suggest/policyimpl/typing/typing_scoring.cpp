/*
 * Turns the compound distance gathered by a candidate word into an integer score, where a smaller
 * distance gives a higher score. calculateFinalScore works in floats throughout: it subtracts the
 * scaled distance from a base, applies the bonuses and penalties, and converts to int as the very
 * last step. The other answers are constants or empty, apart from sameAsTyped, which compares the
 * node's letters with the typed input of pointer 0. The object holds no data, so one shared const
 * instance is enough.
 */
#include "libDict/suggest/policyimpl/typing/typing_scoring.h"

#include <climits>
#include <cmath>

#include "libDict/suggest/core/dicnode/dic_node.h"
#include "libDict/suggest/core/layout/proximity_info_state.h"
#include "libDict/suggest/core/session/dic_traverse_session.h"
#include "libDict/suggest/policyimpl/typing/scoring_params.h"

namespace vocabrix {

const TypingScoring TypingScoring::sInstance;

namespace {
constexpr float SUGGEST_INTERFACE_OUTPUT_SCALE = 1000000.0f;
}  // namespace

int TypingScoring::calculateFinalScore(const float compoundDistance, const int inputSize,
                                       const uint32_t containedErrorTypes, const bool forceCommit,
                                       const bool boostExactMatches) const {
    const float maxDistance =
            ScoringParams::DISTANCE_WEIGHT_LANGUAGE +
            static_cast<float>(inputSize) * ScoringParams::TYPING_MAX_OUTPUT_SCORE_PER_INPUT;
    // The divisor grows with the input size, so the same compound distance lowers a long word's
    // score less than a short one's. Empty input leaves DISTANCE_WEIGHT_LANGUAGE alone as the
    // divisor.
    float score = ScoringParams::TYPING_BASE_OUTPUT_SCORE - compoundDistance / maxDistance;
    if (forceCommit) {
        score += ScoringParams::AUTOCORRECT_OUTPUT_THRESHOLD;
    }
    if (boostExactMatches && ErrorTypeUtils::isExactMatch(containedErrorTypes)) {
        score += ScoringParams::EXACT_MATCH_PROMOTION;
        // The penalties add up: a word with both a case and an accent flag loses both amounts.
        // They sit inside the promotion branch, so a word that got no promotion pays none of them.
        if ((ErrorTypeUtils::MATCH_WITH_CASE_ERROR & containedErrorTypes) != 0) {
            score -= ScoringParams::CASE_ERROR_PENALTY_FOR_EXACT_MATCH;
        }
        if ((ErrorTypeUtils::MATCH_WITH_ACCENT_ERROR & containedErrorTypes) != 0) {
            score -= ScoringParams::ACCENT_ERROR_PENALTY_FOR_EXACT_MATCH;
        }
        if ((ErrorTypeUtils::MATCH_WITH_DIGRAPH & containedErrorTypes) != 0) {
            score -= ScoringParams::DIGRAPH_PENALTY_FOR_EXACT_MATCH;
        }
    }
    // A dead multi-word path carries a cost near 1e7, which scaled lies far outside int; clamp
    // before truncating so the conversion stays defined.
    const float scaled = score * SUGGEST_INTERFACE_OUTPUT_SCALE;
    // NaN fails both range comparisons below and would reach the cast, so it is caught first and
    // ranked last.
    if (std::isnan(scaled)) {
        return INT_MIN;
    }
    // INT_MAX as a float rounds up to 2147483648, one past the largest int, so the comparison must
    // include equality.
    if (scaled >= static_cast<float>(INT_MAX)) {
        return INT_MAX;
    }
    if (scaled <= static_cast<float>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(scaled);
}

void TypingScoring::getMostProbableString(const DicTraverseSession *const, const float,
                                          SuggestionResults *const) const {}

float TypingScoring::getAdjustedLanguageWeight(DicTraverseSession *const, DicNode *const, const int) const {
    return 1.0f;
}

float TypingScoring::getDoubleLetterDemotionDistanceCost(const DicNode *const) const {
    return 0.0f;
}

bool TypingScoring::autoCorrectsToMultiWordSuggestionIfTop() const {
    return true;
}

bool TypingScoring::sameAsTyped(const DicTraverseSession *const traverseSession,
                                const DicNode *const dicNode) const {
    return traverseSession->getProximityInfoState(0)->sameAsTyped(dicNode->getCodePointBuf(),
                                                                  dicNode->getNodeCodePointCount());
}

}  // namespace vocabrix
