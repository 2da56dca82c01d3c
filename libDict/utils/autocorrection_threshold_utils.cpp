/*
 * Scores a suggestion by its engine score, scaled down by how far it lies from the typed word.
 * calcNormalizedScore takes the distance from editDistance, which wraps both words in a policy and
 * passes it to computeEditDistance, where the costs come from the policy. The distance looks at no
 * more than MAX_EDIT_DISTANCE_LENGTH code points of each word.
 */
#include "libDict/utils/autocorrection_threshold_utils.h"

#include <algorithm>

#include "libDict/defines.h"
#include "libDict/suggest/core/policy/damerau_levenshtein_edit_distance_policy.h"

namespace vocabrix {

namespace {
// Words are at most WORD_CODE_POINT_LIMIT long, so the table fits on the stack; longer inputs
// (outside the contract) are cut to that length rather than overrunning it.
constexpr int MAX_EDIT_DISTANCE_LENGTH = WORD_CODE_POINT_LIMIT;

int clampLength(const int length) {
    return std::clamp(length, 0, MAX_EDIT_DISTANCE_LENGTH);
}
}  // namespace

float AutocorrectionThresholdUtils::computeEditDistance(const EditDistancePolicy *policy) {
    const int l0 = clampLength(policy->getString0Length());
    const int l1 = clampLength(policy->getString1Length());
    // Cell [i][j] is the cost for the first i characters of string 0 against the first j of string
    // 1; index 0 is the empty prefix.
    float dp[MAX_EDIT_DISTANCE_LENGTH + 1][MAX_EDIT_DISTANCE_LENGTH + 1];
    for (int i = 0; i <= l0; ++i) {
        dp[i][0] = static_cast<float>(i) * policy->getInsertionCost(i - 1, -1);
    }
    for (int j = 0; j <= l1; ++j) {
        dp[0][j] = static_cast<float>(j) * policy->getDeletionCost(-1, j - 1);
    }
    for (int i = 0; i < l0; ++i) {
        for (int j = 0; j < l1; ++j) {
            dp[i + 1][j + 1] = std::min({dp[i][j + 1] + policy->getInsertionCost(i, j),
                                         dp[i + 1][j] + policy->getDeletionCost(i, j),
                                         dp[i][j] + policy->getSubstitutionCost(i, j)});
            // The policy must refuse a transposition when i or j is 0, because dp[i - 1][j - 1] is
            // read next. With unit costs, "teh" against "the" swaps at i = 2, j = 2: dp[1][1] = 0
            // plus 1 gives 1 instead of 2.
            if (policy->allowTransposition(i, j)) {
                dp[i + 1][j + 1] =
                        std::min(dp[i + 1][j + 1], dp[i - 1][j - 1] + policy->getTranspositionCost(i, j));
            }
        }
    }
    return dp[l0][l1];
}

int AutocorrectionThresholdUtils::editDistance(const int *before, const int beforeLength, const int *after,
                                               const int afterLength) {
    const DamerauLevenshteinEditDistancePolicy policy(before, clampLength(beforeLength), after,
                                                      clampLength(afterLength));
    return static_cast<int>(computeEditDistance(&policy));
}

float AutocorrectionThresholdUtils::calcNormalizedScore(const int *before, const int beforeLength,
                                                        const int *after, const int afterLength,
                                                        const int score) {
    if (before == nullptr || after == nullptr || beforeLength <= 0 || afterLength <= 0) {
        return 0.0f;
    }
    const int distance = editDistance(before, beforeLength, after, afterLength);
    bool allSpaces = true;
    for (int i = 0; i < afterLength; ++i) {
        if (after[i] != ' ') {
            allSpaces = false;
            break;
        }
    }
    if (allSpaces) {
        return 0.0f;
    }
    // Past this check distance is below afterLength, so the weight stays above 0.
    if (score <= 0 || distance >= afterLength) {
        return 0.0f;
    }
    // A score of 1500000 at distance 1 from a 5-character suggestion gives 1.5 * 0.8 = 1.2.
    const float weight = 1.0f - static_cast<float>(distance) / static_cast<float>(afterLength);
    return (static_cast<float>(score) / SUGGEST_INTERFACE_OUTPUT_SCALE) * weight;
}

}  // namespace vocabrix
