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

namespace vocabrix {
namespace {

constexpr float SCALE = 1000000.0f;

TEST(TypingScoringTest, FinalScore) {
    using E = ErrorTypeUtils;
    struct Case {
        const char *name;
        float distance;
        int inputSize;
        uint32_t errors;
        bool forceCommit;
        bool boost;
        int expected;
    };
    // maxDistance = 1.1214 + 0.1 x inputSize.
    const float max5 = 1.1214f + 5 * 0.1f;
    const std::vector<Case> cases = {
            {"no distance scores the base", 0.0f, 5, E::NOT_AN_ERROR, false, false, 1000000},
            {"the maximum distance scores 0", max5, 5, E::EDIT_CORRECTION, false, false, 0},
            {"beyond the maximum is negative", 2 * max5, 5, E::EDIT_CORRECTION, false, false, -1000000},
            {"force commit adds one", 0.0f, 5, E::EDIT_CORRECTION, true, false, 2000000},
            {"exact match boosted", 0.0f, 5, E::NOT_AN_ERROR, false, true,
             static_cast<int>((1.0f + 1.1f) * SCALE)},
            {"exact match with a case error", 0.0f, 5, E::MATCH_WITH_CASE_ERROR, false, true,
             static_cast<int>((1.0f + 1.1f - 0.01f) * SCALE)},
            {"exact match with case and accent errors", 0.0f, 5,
             E::MATCH_WITH_CASE_ERROR | E::MATCH_WITH_ACCENT_ERROR, false, true,
             static_cast<int>((1.0f + 1.1f - 0.01f - 0.02f) * SCALE)},
            {"a digraph match", 0.0f, 5, E::MATCH_WITH_DIGRAPH, false, true,
             static_cast<int>((1.0f + 1.1f - 0.03f) * SCALE)},
            {"no boost with a proximity error", 0.0f, 5, E::PROXIMITY_CORRECTION, false, true, 1000000},
            {"no boost with a completion", 0.0f, 5, E::COMPLETION, false, true, 1000000},
            {"no boost unless asked", 0.0f, 5, E::NOT_AN_ERROR, false, false, 1000000},
            // A dead multi-word terminal (cost about 1e7) lies far below the int range.
            {"impossible cost clamps to INT_MIN", 1.2e7f, 5, E::NEW_WORD, false, false, INT_MIN},
            {"negative cost beyond the range clamps to INT_MAX", -1.0e7f, 5, E::NOT_AN_ERROR, false, false,
             INT_MAX},
    };
    const Scoring *const scoring = TypingScoring::getInstance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int score =
                scoring->calculateFinalScore(c.distance, c.inputSize, c.errors, c.forceCommit, c.boost);
        EXPECT_NEAR(score, c.expected, 2);
    }
}

TEST(TouchPositionCorrectionUtilsTest, SweetSpotFactor) {
    struct Case {
        bool enabled;
        float distance;
        float expected;
    };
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

// A node for a word of `word` code points, with the given probability, as the trie would give it.
DicNode makeWordNode(const std::vector<int> &word, const int probability) {
    DicNode root;
    root.initAsRoot(0, nullptr);
    DicNodeVector children;
    children.pushLeavingChild(&root, 10, NO_DICT_POSITION, probability, true, false, false,
                              static_cast<int>(word.size()), word.data());
    DicNode node = *children[0];
    // Walk the passing children up to the PtNode's last code point.
    while (!node.isLeavingNode()) {
        DicNodeVector next;
        next.pushPassingChild(&node);
        node = *next[0];
    }
    return node;
}

TEST(TypingTraversalTest, NextWordNeedsAProbableWord) {
    struct Case {
        const char *name;
        std::vector<int> word;
        int probability;
        bool expected;
    };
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
    EXPECT_EQ(traversal->getMaxCacheSize(2), 170);
    EXPECT_EQ(traversal->getTerminalCacheSize(), 18);
    EXPECT_EQ(traversal->getDefaultExpandDicNodeSize(), 60);
    EXPECT_EQ(traversal->getMaxPointerCount(), 1);
    EXPECT_FLOAT_EQ(traversal->getMaxSpatialDistance(), 1.0f);

    // Normalised spatial distance = spatial distance / (input index + 1); the root sits at index 0.
    DicNode atThreshold = makeWordNode({'a'}, 100);
    atThreshold.addCost(ScoringParams::NORMALIZED_SPATIAL_DISTANCE_THRESHOLD_FOR_EDIT, 0.0f, false, 1, 0);
    EXPECT_FALSE(traversal->allowsErrorCorrections(&atThreshold));
    DicNode below = makeWordNode({'a'}, 100);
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
            {"hyphen is cheap", {'e', '-', 'm'}, 3, 0.1f},
            {"first letter", {'a', 'a', 'r'}, 2, 0.5256f},
            {"doubled letter", {'h', 'e', 'l', 'l', 'o'}, 4, 0.345f},
            {"any other letter", {'h', 'e', 'l', 'o'}, 3, 0.467f},
    };
    const Weighting *const weighting = TypingWeighting::getInstance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DicNode root;
        root.initAsRoot(0, nullptr);
        DicNodeVector first;
        first.pushLeavingChild(&root, 10, NO_DICT_POSITION, 100, true, false, false,
                               static_cast<int>(c.word.size()), c.word.data());
        std::vector<DicNode> chain = {*first[0]};
        while (!chain.back().isLeavingNode()) {
            DicNodeVector next;
            next.pushPassingChild(&chain.back());
            chain.push_back(*next[0]);
        }
        const DicNode &parent = chain[static_cast<size_t>(c.childDepth - 2)];
        const DicNode &child = chain[static_cast<size_t>(c.childDepth - 1)];
        EXPECT_NEAR(weighting->getOmissionCost(&parent, &child), c.expected, 1e-6);
    }
}

}  // namespace
}  // namespace vocabrix
