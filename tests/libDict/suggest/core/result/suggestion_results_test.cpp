/*
 * Checks which words a bounded result collection keeps and in which order it gives them back. The
 * helpers build a word of a wanted length, add it with a score, and drain a copy of the internal
 * queue into score and length pairs. Score and length decide the rank, so the tests compare these
 * and not the letters. The tests cover a full queue, the length and probability limits, the order
 * seen through each way of reading, and collections with no room at all.
 */
#include "libDict/suggest/core/result/suggestion_results.h"

#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "libDict/defines.h"

namespace vocabrix {
namespace {

struct Entry {
    int score;
    int length;
};

// The code points run through 26 values from the seed and then start again, so a length of 28 ends
// in 'a', 'b' with the default seed. A length of 0 or less gives an empty vector.
std::vector<int> word(const int length, const int seed = 'a') {
    std::vector<int> codePoints;
    for (int i = 0; i < length; ++i) {
        codePoints.push_back(seed + (i % 26));
    }
    return codePoints;
}

void add(SuggestionResults *results, const int score, const int length) {
    const std::vector<int> codePoints = word(length);
    results->addSuggestion(codePoints.data(), length, score, SuggestedWord::KIND_CORRECTION, NO_INDEX,
                           SuggestedWord::NO_FIRST_WORD_CONFIDENCE);
}

// Pops a copy of the queue: worst first.
std::vector<Entry> popAll(const SuggestionResults &results) {
    std::vector<Entry> entries;
    // The queue can only be read by popping, so the loop works on its own copy and the results
    // stay usable for later checks.
    auto queue = results.getSuggestedWords();
    while (!queue.empty()) {
        entries.push_back({queue.top().getScore(), queue.top().getCodePointCount()});
        queue.pop();
    }
    return entries;
}

struct FullQueueCase {
    const char *name;
    Entry newcomer;
    std::vector<Entry> expectedWorstFirst;
};

TEST(SuggestionResultsTest, FullQueueAdmitsOnlyStrictlyBetterNewcomers) {
    // The queue has room for two and holds 500 with 4 code points and 300 with 6, the latter being
    // the worst. A newcomer at 300 gets in with 5 code points but not with 6, because a full tie
    // favours the word already held. At 299 even a single code point does not help, since length
    // counts only between equal scores.
    const std::vector<FullQueueCase> cases = {
            {"equal score, shorter word replaces the worst", {300, 5}, {{300, 5}, {500, 4}}},
            {"equal score and length is turned away", {300, 6}, {{300, 6}, {500, 4}}},
            {"lower score is turned away", {299, 1}, {{300, 6}, {500, 4}}},
            {"higher score replaces the worst", {301, 9}, {{301, 9}, {500, 4}}},
    };
    for (const FullQueueCase &c : cases) {
        SCOPED_TRACE(c.name);
        SuggestionResults results(2);
        add(&results, 500, 4);
        add(&results, 300, 6);
        add(&results, c.newcomer.score, c.newcomer.length);
        const std::vector<Entry> entries = popAll(results);
        // Stops the test on a size mismatch, before the loop could index past the end of the
        // expected entries.
        ASSERT_EQ(entries.size(), c.expectedWorstFirst.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].score, c.expectedWorstFirst[i].score);
            EXPECT_EQ(entries[i].length, c.expectedWorstFirst[i].length);
        }
    }
}

TEST(SuggestionResultsTest, WordLengthAndProbabilityLimits) {
    struct Case {
        const char *name;
        int length;
        bool prediction;
        int scoreOrProbability;
        int expectedCount;
    };
    // The rows sit on both sides of each limit: 48 against 49 code points, and probability 0
    // against the value that means no probability.
    const std::vector<Case> cases = {
            {"48 code points are accepted", WORD_CODE_POINT_LIMIT, false, 10, 1},
            {"49 code points are dropped", WORD_CODE_POINT_LIMIT + 1, false, 10, 0},
            {"an empty word is dropped", 0, false, 10, 0},
            {"a negative length is dropped", -3, false, 10, 0},
            {"a prediction of probability -1 is dropped", 3, true, NO_PROBABILITY_VALUE, 0},
            {"a prediction of probability 0 is kept", 3, true, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SuggestionResults results(4);
        // For lengths of 0 and -3 the array still holds one code point, so it is the length passed
        // in, not a missing array, that gets the word dropped.
        const std::vector<int> codePoints = word(c.length > 0 ? c.length : 1);
        if (c.prediction) {
            results.addPrediction(codePoints.data(), c.length, c.scoreOrProbability);
        } else {
            results.addSuggestion(codePoints.data(), c.length, c.scoreOrProbability, 1, NO_INDEX,
                                  SuggestedWord::NO_FIRST_WORD_CONFIDENCE);
        }
        ASSERT_EQ(results.getSuggestionCount(), c.expectedCount);
        // The top is read only when one prediction was kept, as reading the top of an empty queue
        // is undefined. The probability comes back as the score.
        if (c.prediction && c.expectedCount == 1) {
            const auto queue = results.getSuggestedWords();
            EXPECT_EQ(queue.top().getType(), SuggestedWord::KIND_PREDICTION);
            EXPECT_EQ(queue.top().getScore(), 0);
        }
    }
}

TEST(SuggestionResultsTest, OrderingAcrossAccessors) {
    SuggestionResults results(5);
    add(&results, 100, 3);
    add(&results, 700, 2);
    add(&results, 100, 5);
    add(&results, 400, 4);
    // Worst first: lowest score, and among equal scores the longer word.
    const std::vector<Entry> popped = popAll(results);
    ASSERT_EQ(popped.size(), 4u);
    EXPECT_EQ(popped[0].score, 100);
    EXPECT_EQ(popped[0].length, 5);
    EXPECT_EQ(popped[1].length, 3);
    EXPECT_EQ(popped[2].score, 400);
    EXPECT_EQ(popped[3].score, 700);

    // This accessor writes best first, the reverse of the popping order, and the array has one
    // slot for each of the four words held.
    int scores[4] = {};
    results.getSortedScores(scores);
    EXPECT_EQ(scores[0], 700);
    EXPECT_EQ(scores[1], 400);
    EXPECT_EQ(scores[2], 100);
    EXPECT_EQ(scores[3], 100);

    // The vector runs worst first, like the queue, so its best word is at the back.
    const std::vector<SuggestedWord> vector = results.getSuggestionsVector();
    ASSERT_EQ(vector.size(), 4u);
    EXPECT_EQ(vector.front().getScore(), 100);
    EXPECT_EQ(vector.back().getScore(), 700);
    // Reading never changes the results.
    EXPECT_EQ(results.getSuggestionCount(), 4);

    SuggestionResults empty(3);
    // With nothing held no score is written, so the caller's 42 survives. A caller must therefore
    // not take the array's contents as scores without checking the count.
    int untouched[1] = {42};
    empty.getSortedScores(untouched);
    EXPECT_EQ(untouched[0], 42);
    EXPECT_FLOAT_EQ(empty.getLanguageWeight(), -1.0f);
}

TEST(SuggestionResultsTest, MaximumBelowOneAcceptsNothing) {
    // Zero and negative maximums both mean no room. INT_MIN makes sure that the limit is not
    // negated or turned into a huge unsigned size on the way.
    for (const int maximum : {0, -1, INT_MIN}) {
        SCOPED_TRACE(maximum);
        SuggestionResults results(maximum);
        add(&results, 1000, 3);
        const int prediction[] = {'a', 'b'};
        results.addPrediction(prediction, 2, 200);
        EXPECT_EQ(results.getSuggestionCount(), 0);
    }
}

}  // namespace
}  // namespace vocabrix
