/*
 * Pins down the typing policies: how a distance becomes an integer score, how a touch distance
 * becomes a factor, when another word or a correction may follow, and what a skipped letter costs.
 * Scoring, traversal and weighting are reached through getInstance and used through base-class
 * pointers. Many expected values are computed from ScoringParams, so changing a constant moves
 * both sides of those checks. The ordering tests then hold the relations between results, and the
 * traversal limits are written as plain numbers.
 */
#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "libDict/defines.h"
#include "libDict/suggest/core/dicnode/dic_node.h"
#include "libDict/suggest/core/dicnode/dic_node_vector.h"
#include "libDict/suggest/core/dicnode/error_type_utils.h"
#include "libDict/suggest/policyimpl/typing/scoring_params.h"
#include "libDict/suggest/policyimpl/typing/touch_position_correction_utils.h"
#include "libDict/suggest/policyimpl/typing/typing_scoring.h"
#include "libDict/suggest/policyimpl/typing/typing_traversal.h"
#include "libDict/suggest/policyimpl/typing/typing_weighting.h"
#include "tests/libDict/suggest/core/dicnode/dic_node_test_support.h"

namespace vocabrix {
namespace {

// Scores are returned as int after multiplication by one million, so the int range ends at about
// 2147 unscaled units.
constexpr float SCALE = 1000000.0f;
using P = ScoringParams;

TEST(TypingScoringTest, FinalScore) {
    using E = ErrorTypeUtils;
    struct Case {
        const char *name;
        float distance;
        int inputSize;
        uint32_t errors;
        bool forceCommit;
        bool boost;
        float expected;
    };
    // The distance at which a score reaches 0 grows with the input.
    const float max5 = P::DISTANCE_WEIGHT_LANGUAGE + 5 * P::TYPING_MAX_OUTPUT_SCORE_PER_INPUT;
    // Unboosted scores fall in a straight line, base * (1 - distance / max5): distance 0 gives
    // base, max5 gives 0 and 2 * max5 gives -base.
    const float base = P::TYPING_BASE_OUTPUT_SCORE;
    const float boosted = base + P::EXACT_MATCH_PROMOTION;
    // The errors are flags that can be combined. Case, accent and digraph flags still count as an
    // exact match and each takes its own penalty off the promotion, while a proximity or
    // completion flag removes the promotion entirely. The threshold for a forced commit is added
    // even to a correction.
    const std::vector<Case> cases = {
            {"no distance scores the base", 0.0f, 5, E::NOT_AN_ERROR, false, false, base},
            {"the maximum distance scores 0", max5, 5, E::EDIT_CORRECTION, false, false, 0.0f},
            {"beyond the maximum is negative", 2 * max5, 5, E::EDIT_CORRECTION, false, false, -base},
            {"force commit adds the threshold", 0.0f, 5, E::EDIT_CORRECTION, true, false,
             base + P::AUTOCORRECT_OUTPUT_THRESHOLD},
            {"exact match boosted", 0.0f, 5, E::NOT_AN_ERROR, false, true, boosted},
            {"exact match with a case error", 0.0f, 5, E::MATCH_WITH_CASE_ERROR, false, true,
             boosted - P::CASE_ERROR_PENALTY_FOR_EXACT_MATCH},
            {"exact match with case and accent errors", 0.0f, 5,
             E::MATCH_WITH_CASE_ERROR | E::MATCH_WITH_ACCENT_ERROR, false, true,
             boosted - P::CASE_ERROR_PENALTY_FOR_EXACT_MATCH - P::ACCENT_ERROR_PENALTY_FOR_EXACT_MATCH},
            {"a digraph match", 0.0f, 5, E::MATCH_WITH_DIGRAPH, false, true,
             boosted - P::DIGRAPH_PENALTY_FOR_EXACT_MATCH},
            {"no boost with a proximity error", 0.0f, 5, E::PROXIMITY_CORRECTION, false, true, base},
            {"no boost with a completion", 0.0f, 5, E::COMPLETION, false, true, base},
            {"no boost unless asked", 0.0f, 5, E::NOT_AN_ERROR, false, false, base},
    };
    const Scoring *const scoring = TypingScoring::getInstance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int score =
                scoring->calculateFinalScore(c.distance, c.inputSize, c.errors, c.forceCommit, c.boost);
        // The tolerance is 2 in scaled units, since float rounding and the conversion to int can
        // shift the last digit.
        EXPECT_NEAR(score, c.expected * SCALE, 2);
    }
}

TEST(TypingScoringTest, OrderOfResults) {
    using E = ErrorTypeUtils;
    const Scoring *const scoring = TypingScoring::getInstance();
    // Input size 5 and boosting are fixed here, so the comparisons below vary only in distance,
    // errors and forced commit.
    const auto score = [&](const float distance, const uint32_t errors, const bool forceCommit = false) {
        return scoring->calculateFinalScore(distance, 5, errors, forceCommit, true /* boostExactMatches */);
    };
    // An exact match beats any correction, and each inexactness that still counts as exact costs a
    // little: case, then accent, then digraph.
    EXPECT_GT(score(0.5f, E::NOT_AN_ERROR), score(0.0f, E::PROXIMITY_CORRECTION));
    EXPECT_GT(score(0.5f, E::NOT_AN_ERROR), score(0.5f, E::MATCH_WITH_CASE_ERROR));
    EXPECT_GT(score(0.5f, E::MATCH_WITH_CASE_ERROR), score(0.5f, E::MATCH_WITH_ACCENT_ERROR));
    EXPECT_GT(score(0.5f, E::MATCH_WITH_ACCENT_ERROR), score(0.5f, E::MATCH_WITH_DIGRAPH));
    // The correction is given the smaller distance, so the weakest exact match has to win through
    // its promotion alone.
    EXPECT_GT(score(0.5f, E::MATCH_WITH_DIGRAPH), score(0.0f, E::EDIT_CORRECTION));
    // Among corrections the nearer one wins, and a forced commit outranks every other correction.
    EXPECT_GT(score(0.1f, E::EDIT_CORRECTION), score(0.2f, E::EDIT_CORRECTION));
    // The forced commit has the larger distance and must still win through the added threshold.
    EXPECT_GT(score(1.0f, E::EDIT_CORRECTION, true), score(0.0f, E::EDIT_CORRECTION));
    // The same distance weighs less in a longer input.
    EXPECT_GT(scoring->calculateFinalScore(0.5f, 8, E::EDIT_CORRECTION, false, false),
              scoring->calculateFinalScore(0.5f, 4, E::EDIT_CORRECTION, false, false));
}

TEST(TypingScoringTest, CostsOutsideTheIntRangeClamp) {
    using E = ErrorTypeUtils;
    // Converting a float outside the int range to int is undefined in C++, so the score has to be
    // limited before the conversion.
    const Scoring *const scoring = TypingScoring::getInstance();
    // A dead multi-word terminal (cost about 1e7) lies far below the int range.
    EXPECT_EQ(INT_MIN, scoring->calculateFinalScore(1.2e7f, 5, E::NEW_WORD, false, false));
    EXPECT_EQ(INT_MAX, scoring->calculateFinalScore(-1.0e7f, 5, E::NOT_AN_ERROR, false, false));
}

TEST(TouchPositionCorrectionUtilsTest, SweetSpotFactor) {
    struct Case {
        bool enabled;
        float distance;
        float expected;
    };
    // When enabled, the samples lie on two lines: 0.96 * distance up to 0.25, then 0.24 + 1.28 *
    // (distance - 0.25). So 0.625 gives 0.24 + 0.48 = 0.72, and 1.0 gives 1.2, where the factor
    // stays. Negative distances give 0. When disabled, the distance is returned unchanged up to
    // the same cap of 1.2.
    const std::vector<Case> cases = {
            {true, -0.5f, 0.0f},   {true, 0.0f, 0.0f},   {true, 0.125f, 0.12f}, {true, 0.25f, 0.24f},
            {true, 0.625f, 0.72f}, {true, 1.0f, 1.2f},   {true, 7.0f, 1.2f},    {false, 0.5f, 0.5f},
            {false, 1.2f, 1.2f},   {false, 30.0f, 1.2f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << " distance " << c.distance);
        EXPECT_NEAR(TouchPositionCorrectionUtils::getSweetSpotFactor(c.enabled, c.distance), c.expected,
                    1e-6);
    }
}

using node_testing::makeWordNode;

TEST(TypingTraversalTest, NextWordNeedsAProbableWord) {
    struct Case {
        const char *name;
        std::vector<int> word;
        int probability;
        bool expected;
    };
    // The pairs 39 and 40, and 119 and 120, bracket each threshold by one and show that reaching
    // it is enough. Three-letter USA needs 120 while four-letter Park needs 40. 0xC9 is a capital
    // E with an acute accent, outside A to Z, so that three-letter word keeps the lower threshold.
    const std::vector<Case> cases = {
            {"below the threshold", {'w', 'o', 'r', 'd'}, 39, false},
            {"at the threshold", {'w', 'o', 'r', 'd'}, 40, true},
            {"short capitalised word below the capped threshold", {'U', 'S', 'A'}, 119, false},
            {"short capitalised word at the capped threshold", {'U', 'S', 'A'}, 120, true},
            {"four letters capitalised needs only 40", {'P', 'a', 'r', 'k'}, 40, true},
            {"capital accented letter is not an ASCII capital", {0xC9, 't', 'e'}, 40, true},
    };
    const Traversal *const traversal = TypingTraversal::getInstance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DicNode node = makeWordNode(c.word, c.probability);
        EXPECT_EQ(traversal->isGoodToTraverseNextWord(&node), c.expected);
    }
}

TEST(TypingTraversalTest, LimitsAndCorrectionGate) {
    const Traversal *const traversal = TypingTraversal::getInstance();
    EXPECT_EQ(traversal->getMaxCacheSize(0), 310);
    EXPECT_EQ(traversal->getMaxCacheSize(1), 310);
    // The step lies between 1 and 2: both smaller arguments get the larger cache.
    EXPECT_EQ(traversal->getMaxCacheSize(2), 170);
    EXPECT_EQ(traversal->getTerminalCacheSize(), 18);
    EXPECT_EQ(traversal->getDefaultExpandDicNodeSize(), 60);
    EXPECT_EQ(traversal->getMaxPointerCount(), 1);
    EXPECT_FLOAT_EQ(traversal->getMaxSpatialDistance(), 1.0f);

    // Normalised spatial distance = spatial distance / (input index + 1); the root sits at index 0.
    DicNode atThreshold = makeWordNode({'a'}, 100);
    // At input index 0 the divisor is 1, so the added spatial cost is itself the normalised
    // distance. A distance equal to the threshold is already refused.
    atThreshold.addCost(ScoringParams::NORMALIZED_SPATIAL_DISTANCE_THRESHOLD_FOR_EDIT, 0.0f, false, 1, 0);
    EXPECT_FALSE(traversal->allowsErrorCorrections(&atThreshold));
    DicNode below = makeWordNode({'a'}, 100);
    // This literal has to stay below the threshold constant; lowering the constant to 0.0949 or
    // less makes the check fail.
    below.addCost(0.0949f, 0.0f, false, 1, 0);
    EXPECT_TRUE(traversal->allowsErrorCorrections(&below));
}

TEST(TypingWeightingTest, OmissionCosts) {
    struct Case {
        const char *name;
        std::vector<int> word;  // the skipped code point is word[depth - 2]
        int childDepth;
        float expected;
    };
    // The skipped (parent) node and the node after it are taken from one PtNode of the word.
    const std::vector<Case> cases = {
            {"apostrophe is free", {'d', 'o', 'n', '\'', 't'}, 5, 0.0f},
            {"hyphen is an intentional omission", {'e', '-', 'm'}, 3, P::INTENTIONAL_OMISSION_COST},
            {"first letter", {'a', 'a', 'r'}, 2, P::OMISSION_COST_FIRST_CHAR},
            {"doubled letter", {'h', 'e', 'l', 'l', 'o'}, 4, P::OMISSION_COST_SAME_CHAR},
            {"any other letter", {'h', 'e', 'l', 'o'}, 3, P::OMISSION_COST},
    };
    const Weighting *const weighting = TypingWeighting::getInstance();
    // Filled in the order of the cases, which the comparisons after the loop index by position.
    std::vector<float> costs;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<DicNode> chain = node_testing::wordNodeChain(c.word);
        // The node of depth n is at chain[n - 1]. For depth 5 in "don't" the parent is chain[3],
        // the apostrophe, and the child is chain[4], the t. In the first-letter case parent and
        // child are both a, so the first-letter cost must take precedence over the doubled-letter
        // cost.
        const DicNode &parent = chain[static_cast<size_t>(c.childDepth - 2)];
        const DicNode &child = chain[static_cast<size_t>(c.childDepth - 1)];
        costs.push_back(weighting->getOmissionCost(&parent, &child));
        EXPECT_FLOAT_EQ(costs.back(), c.expected);
    }
    // Cheapest first: punctuation, a doubled letter, another letter, the first letter.
    EXPECT_LT(costs[0], costs[1]);
    // Index 1 is the hyphen, 3 the doubled letter, 4 any other letter and 2 the first letter.
    // These relations must hold even when the constants are tuned.
    EXPECT_LT(costs[1], costs[3]);
    EXPECT_LT(costs[3], costs[4]);
    EXPECT_LT(costs[4], costs[2]);
}

}  // namespace
}  // namespace vocabrix
