// The typing weighting's costs of each search step against touches at the key centres of a small
// QWERTY keyboard: matches with and without proximity, insertions, transpositions, completions and
// spaces, each written with the named weights it is made of, with the order the weights imply, and
// the error bits of a match (exact, case, accent, proximity).
#include "libDict/suggest/policyimpl/typing/typing_weighting.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "libDict/suggest/core/dicnode/error_type_utils.h"
#include "libDict/suggest/core/session/prev_words_info.h"
#include "libDict/suggest/core/suggest_options.h"
#include "libDict/suggest/policyimpl/typing/scoring_params.h"
#include "libDict/suggest/policyimpl/typing/touch_position_correction_utils.h"
#include "tests/libDict/suggest/facade/suggest_test_support.h"

namespace vocabrix {
namespace {

using P = ScoringParams;
using testing_support::Engine;
using testing_support::QwertyKeyboard;
using testing_support::TempDir;
using testing_support::toCodePoints;

class TypingWeightingCostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::DictionaryContents contents;
        contents.words = {{"hello", 200}};
        ASSERT_TRUE(testing_support::compileDictionary(contents, mDir.file("main.dict")));
        mEngine = std::make_unique<Engine>(mDir.file("main.dict"));
        ASSERT_TRUE(mEngine->hasStructure());
    }

    // Touches the key centres of `typed`, as a request would before its search.
    void type(const std::string &typed) {
        mTyped = toCodePoints(typed);
        std::vector<int> xs, ys, times, pointerIds;
        for (const int codePoint : mTyped) {
            const auto [x, y] = mKeyboard.centreOf(codePoint);
            xs.push_back(x);
            ys.push_back(y);
            times.push_back(0);
            pointerIds.push_back(0);
        }
        session().init(&mEngine->dictionary(), &mPrevWordsInfo, &mOptions);
        session().setupForGetSuggestions(mKeyboard.proximityInfo(), mTyped.data(),
                                         static_cast<int>(mTyped.size()), xs.data(), ys.data(), times.data(),
                                         pointerIds.data(), P::MAX_SPATIAL_DISTANCE, 1);
    }

    // The nodes of `word` as the search meets them over the touches: before[i] is the node of code
    // point i as it leaves its parent (its input index is where its own step starts), after[i] the
    // same node once that step, steps[i] (a match where steps runs out), is taken.
    struct Walk {
        std::vector<DicNode> before;
        std::vector<DicNode> after;
    };
    Walk walk(const std::string &word, const std::vector<CorrectionType> &steps = {}) {
        const std::vector<int> codePoints = toCodePoints(word);
        DicNode root;
        root.initAsRoot(0, nullptr);
        Walk walk;
        for (size_t i = 0; i < codePoints.size(); ++i) {
            DicNodeVector children;
            if (i == 0) {
                children.pushLeavingChild(&root, 10, NO_DICT_POSITION, 100, true, false, false,
                                          static_cast<int>(codePoints.size()), codePoints.data());
            } else {
                children.pushPassingChild(&walk.after.back());
            }
            walk.before.push_back(*children[0]);
            DicNode node = *children[0];
            const DicNode &parent = i == 0 ? root : walk.after.back();
            Weighting::addCostAndForwardInputIndex(weighting(), i < steps.size() ? steps[i] : CT_MATCH,
                                                   &session(), &parent, &node, nullptr);
            walk.after.push_back(node);
        }
        return walk;
    }

    // The weighted distance from touch `index` to the key of `codePoint`: what a match adds on its own.
    float weightedDistance(const int index, const int codePoint) {
        const float length = session().getProximityInfoState(0)->getPointToKeyLength(index, codePoint);
        return P::DISTANCE_WEIGHT_LENGTH * TouchPositionCorrectionUtils::getSweetSpotFactor(
                                                   session().isTouchPositionCorrectionEnabled(), length);
    }

    static const Weighting *weighting() { return TypingWeighting::getInstance(); }
    DicTraverseSession &session() { return mEngine->session(); }

  private:
    TempDir mDir;
    std::unique_ptr<Engine> mEngine;
    QwertyKeyboard mKeyboard;
    std::vector<int> mTyped;
    const PrevWordsInfo mPrevWordsInfo;
    const std::vector<int> mOptionValues = {0, 0, 0, 0};
    const SuggestOptions mOptions{mOptionValues.data(), 4};
};

TEST_F(TypingWeightingCostTest, MatchCostsTheDistanceAndEachNearKey) {
    type("hello");
    struct Case {
        const char *name;
        std::string word;
        int index;  // of the code point, and of the touch it takes
        float extra;
    };
    const Case cases[] = {
            {"the typed key", "hello", 0, 0.0f},
            {"a near key at the first touch", "gello", 0,
             P::FIRST_CHAR_PROXIMITY_COST + P::FIRST_PROXIMITY_COST},
            {"a first near key later", "hwllo", 1, P::PROXIMITY_COST + P::FIRST_PROXIMITY_COST},
            {"a second near key", "gwllo", 1, P::PROXIMITY_COST},
    };
    std::vector<float> costs;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Walk w = walk(c.word);
        DicNode_InputStateG unused;
        const size_t i = static_cast<size_t>(c.index);
        costs.push_back(weighting()->getMatchedCost(&session(), &w.before[i], &unused));
        EXPECT_NEAR(costs.back(), weightedDistance(c.index, c.word[i]) + c.extra, 1e-6);
    }
    EXPECT_LT(costs[0], costs[1]);
    EXPECT_LT(costs[3], costs[2]);
}

TEST_F(TypingWeightingCostTest, MatchErrorBitsTellCaseAndAccentFromProximity) {
    using E = ErrorTypeUtils;
    struct Case {
        const char *typed;
        const char *word;
        uint32_t expected;
    };
    // The second touch (on the key "e") against the word's second code point: the word's letter is
    // compared with the key's own code point.
    const Case cases[] = {
            {"hello", "hello", E::NOT_AN_ERROR},
            {"hello", "hEllo", E::MATCH_WITH_CASE_ERROR},
            {"hello", "h\xC3\xA9llo", E::MATCH_WITH_ACCENT_ERROR},
            {"hello", "h\xC3\x89llo", E::MATCH_WITH_ACCENT_ERROR | E::MATCH_WITH_CASE_ERROR},
            {"hello", "hwllo", E::PROXIMITY_CORRECTION},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " as " + c.word);
        type(c.typed);
        const Walk w = walk(c.word);
        EXPECT_EQ(c.expected, weighting()->getErrorType(CT_MATCH, &session(), &w.after[0], &w.before[1]));
    }
    // Only the exact and the case and accent bits still count as an exact match.
    EXPECT_TRUE(E::isExactMatch(E::MATCH_WITH_ACCENT_ERROR | E::MATCH_WITH_CASE_ERROR));
    EXPECT_FALSE(E::isExactMatch(E::PROXIMITY_CORRECTION));
}

TEST_F(TypingWeightingCostTest, InsertionCostsWhatTheExtraTouchWas) {
    struct Case {
        const char *name;
        const char *typed;
        int index;  // of the word's code point that follows the extra touch
        float expected;
    };
    // "hello" typed with one touch too many; at the key centres the distances are nil.
    const Case cases[] = {
            {"the same letter again", "heello", 1, P::INSERTION_COST_SAME_CHAR},
            {"a key next to a neighbouring touch", "hwello", 1, P::INSERTION_COST_PROXIMITY_CHAR},
            {"any other key", "hxello", 1, P::INSERTION_COST},
            {"before the first letter", "xhello", 0, P::INSERTION_COST_FIRST_CHAR + P::INSERTION_COST},
    };
    std::vector<float> costs;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        type(c.typed);
        const size_t i = static_cast<size_t>(c.index);
        // The parent stands at the extra touch: the word so far matched, or the root.
        std::vector<CorrectionType> steps(i, CT_MATCH);
        const Walk w = walk("hello", steps);
        DicNode root;
        root.initAsRoot(0, nullptr);
        const DicNode &parent = i == 0 ? root : w.after[i - 1];
        costs.push_back(weighting()->getInsertionCost(&session(), &parent, &w.before[i]));
        EXPECT_NEAR(costs.back(), c.expected + weightedDistance(c.index + 1, "hello"[i]), 1e-6);
    }
    EXPECT_LT(costs[0], costs[1]);
    EXPECT_LT(costs[1], costs[2]);
    EXPECT_LT(costs[2], costs[3]);
}

TEST_F(TypingWeightingCostTest, TranspositionCostsTheWeightAndBothDistances) {
    type("ehllo");
    const Walk w = walk("hello");
    const float cost = weighting()->getTranspositionCost(&session(), &w.before[0], &w.before[1]);
    EXPECT_NEAR(cost, P::TRANSPOSITION_COST + weightedDistance(1, 'h') + weightedDistance(0, 'e'), 1e-6);
    // Swapping two touches is cheaper than typing one too many and leaving one out.
    EXPECT_LT(P::TRANSPOSITION_COST, P::INSERTION_COST + P::OMISSION_COST);
}

TEST_F(TypingWeightingCostTest, CompletionCostsMostAtTheFirstLetterPastTheTouches) {
    type("hel");
    const Walk w = walk("hello", {CT_MATCH, CT_MATCH, CT_MATCH, CT_COMPLETION, CT_COMPLETION});
    EXPECT_FLOAT_EQ(P::COST_FIRST_COMPLETION, weighting()->getCompletionCost(&session(), &w.before[3]));
    EXPECT_FLOAT_EQ(P::COST_COMPLETION, weighting()->getCompletionCost(&session(), &w.before[4]));
    EXPECT_GT(P::COST_FIRST_COMPLETION, P::COST_COMPLETION);
}

// The search charges one child of a completion and copies that charge to the siblings, as the
// weighting declares it may: children with other letters, probabilities and ends must come out
// charged exactly alike, at the first letter past the touches and further on.
TEST_F(TypingWeightingCostTest, SiblingCompletionsAreChargedAlike) {
    ASSERT_TRUE(weighting()->chargesSiblingCompletionsAlike());
    type("hel");
    const Walk w = walk("hello", {CT_MATCH, CT_MATCH, CT_MATCH, CT_COMPLETION});
    for (const size_t parentIndex : {size_t{2}, size_t{3}}) {
        SCOPED_TRACE(parentIndex);
        const DicNode &parent = w.after[parentIndex];
        const int letters[][1] = {{'l'}, {'p'}, {0xE9}};
        std::vector<DicNode> charged;
        for (size_t i = 0; i < std::size(letters); ++i) {
            DicNodeVector children;
            children.pushLeavingChild(&parent, 20 + static_cast<int>(i), NO_DICT_POSITION,
                                      50 * static_cast<int>(i), i == 1, i != 1, false, 1, letters[i]);
            DicNode child = *children[0];
            Weighting::addCostAndForwardInputIndex(weighting(), CT_COMPLETION, &session(), &parent, &child,
                                                   nullptr);
            charged.push_back(child);
        }
        for (const DicNode &sibling : charged) {
            EXPECT_EQ(charged[0].getCompoundDistance(), sibling.getCompoundDistance());
            EXPECT_EQ(charged[0].getNormalizedCompoundDistance(), sibling.getNormalizedCompoundDistance());
            EXPECT_EQ(charged[0].getContainedErrorTypes(), sibling.getContainedErrorTypes());
            EXPECT_EQ(charged[0].getInputIndex(0), sibling.getInputIndex(0));
            EXPECT_EQ(charged[0].getEditCorrectionCount(), sibling.getEditCorrectionCount());
            EXPECT_EQ(charged[0].getProximityCorrectionCount(), sibling.getProximityCorrectionCount());
        }
        EXPECT_GT(charged[0].getCompoundDistance(), parent.getCompoundDistance());
    }
}

TEST_F(TypingWeightingCostTest, SpacesCostANewWordTimesTheDictionarysMultiplier) {
    type("hellothere");
    const Walk w = walk("hello");
    const float multiplier = session().getMultiWordCostMultiplier();
    DicNode_InputStateG unused;
    EXPECT_FLOAT_EQ(P::COST_NEW_WORD * multiplier,
                    weighting()->getNewWordSpatialCost(&session(), &w.after[4], &unused));
    EXPECT_FLOAT_EQ((P::SPACE_SUBSTITUTION_COST + P::COST_NEW_WORD) * multiplier,
                    weighting()->getSpaceSubstitutionCost(&session(), &w.after[4]));
    // A touch taken for a space costs more than a space left out.
    EXPECT_GT(weighting()->getSpaceSubstitutionCost(&session(), &w.after[4]),
              weighting()->getNewWordSpatialCost(&session(), &w.after[4], &unused));
}

}  // namespace
}  // namespace vocabrix
