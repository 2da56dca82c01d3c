/*
 * Tests the cache that keeps the n-gram lists of previous words. The fake structure's counters
 * show which of three paths answered. Without a previous word the dictionary is not asked; a
 * previous word that fits in the cache costs one list iteration; one beyond the limit costs a
 * direct probability read per query. The returned value tells a listed n-gram, at 1000 or more,
 * from the plain unigram value.
 */
#include "libDict/suggest/core/dictionary/multi_bigram_map.h"

#include <gtest/gtest.h>

#include "libDict/defines.h"
#include "tests/libDict/suggest/core/dicnode/fake_dictionary_structure.h"

namespace vocabrix {
namespace {

using testing_support::FakeDictionaryStructure;

// Well below 1000, so an unlisted target cannot be mistaken for a combined result.
constexpr int kUnigram = 40;
constexpr int kPrevWord = 100;

TEST(MultiBigramMapTest, WithoutPreviousWordTheWordCountsAloneAndNothingIsCached) {
    FakeDictionaryStructure structure;
    // Target 200 does have an entry, so an answer other than the unigram value would show that the
    // list had been consulted.
    structure.addNgram(kPrevWord, 5, 200);
    MultiBigramMap cache;
    const int noPrevWord = NO_DICT_POSITION;
    EXPECT_EQ(cache.getBigramProbability(&structure, nullptr, 200, kUnigram), kUnigram);
    // An array whose first slot is NO_DICT_POSITION has to behave like a null array.
    EXPECT_EQ(cache.getBigramProbability(&structure, &noPrevWord, 200, kUnigram), kUnigram);
    EXPECT_EQ(cache.getBigramProbability(&structure, &noPrevWord, 200, NO_PROBABILITY_VALUE),
              NO_PROBABILITY_VALUE);
    EXPECT_EQ(structure.ngramIterationCount(), 0);
    EXPECT_EQ(structure.probabilityOfPtNodeCount(), 0);
}

TEST(MultiBigramMapTest, CachedListAnswersEveryQuestionAfterOneRead) {
    FakeDictionaryStructure structure;
    structure.addNgram(kPrevWord, 5, 200);
    structure.addNgram(kPrevWord, 7, 300);
    structure.addNgram(kPrevWord, 9, NO_DICT_POSITION);  // skipped
    structure.addNgram(kPrevWord, 6, 200);               // replaces the earlier entry
    structure.addNgram(kPrevWord, 3, -5);                // a damaged target is never a word
    MultiBigramMap cache;
    const int prevWord = kPrevWord;
    struct Case {
        const char *name;
        int target;
        int expected;
    };
    // Targets that differ by a multiple of 1021 fall on the same filter bit: 200 + 1021 = 1221,
    // and 1221 % 1021 = 200. A set bit alone must therefore not count as a match; the exact target
    // decides.
    const Case cases[] = {
            {"listed", 300, 1007},
            {"listed twice, later entry wins", 200, 1006},
            {"not listed", 400, kUnigram},
            {"shares a filter bit with a listed target", 200 + 1021, kUnigram},
            {"shares a filter bit with another listed target", 300 + 2 * 1021, kUnigram},
            {"no position", NO_DICT_POSITION, kUnigram},
            {"negative position", -5, kUnigram},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cache.getBigramProbability(&structure, &prevWord, c.target, kUnigram), c.expected);
    }
    // Seven queries, one list read: misses are answered from the cache as well.
    EXPECT_EQ(structure.ngramIterationCount(), 1);
    EXPECT_EQ(structure.probabilityOfPtNodeCount(), 0);
}

TEST(MultiBigramMapTest, PreviousWordsBeyondTheLimitAreReadFromTheDictionaryEachTime) {
    FakeDictionaryStructure structure;
    // The <= adds one previous word more than the cache can hold.
    for (int i = 0; i <= MultiBigramMap::MAX_CACHED_PREV_WORDS_IN_BIGRAM_MAP; ++i) {
        structure.addNgram(1000 + i, 8, 200);
    }
    MultiBigramMap cache;
    for (int i = 0; i < MultiBigramMap::MAX_CACHED_PREV_WORDS_IN_BIGRAM_MAP; ++i) {
        const int prevWord = 1000 + i;
        EXPECT_EQ(cache.getBigramProbability(&structure, &prevWord, 200, kUnigram), 1008);
    }
    EXPECT_EQ(structure.ngramIterationCount(), MultiBigramMap::MAX_CACHED_PREV_WORDS_IN_BIGRAM_MAP);

    const int lastPrevWord = 1000 + MultiBigramMap::MAX_CACHED_PREV_WORDS_IN_BIGRAM_MAP;
    EXPECT_EQ(cache.getBigramProbability(&structure, &lastPrevWord, 200, kUnigram), 1008);
    // The direct read finds no entry for 300 and returns NO_PROBABILITY_VALUE, so the cache has to
    // fall back to the unigram value it was given.
    EXPECT_EQ(cache.getBigramProbability(&structure, &lastPrevWord, 300, kUnigram), kUnigram);
    // Both queries for the same previous word went to the dictionary, so nothing was kept from the
    // first.
    EXPECT_EQ(structure.probabilityOfPtNodeCount(), 2);
    EXPECT_EQ(structure.ngramIterationCount(), MultiBigramMap::MAX_CACHED_PREV_WORDS_IN_BIGRAM_MAP);

    // Emptied, the cache takes new previous words again and reads their lists anew.
    cache.clear();
    const int firstPrevWord = 1000;
    // The previous word that was refused before now gets a cache slot, as the unchanged direct
    // read count below confirms.
    EXPECT_EQ(cache.getBigramProbability(&structure, &lastPrevWord, 200, kUnigram), 1008);
    EXPECT_EQ(cache.getBigramProbability(&structure, &firstPrevWord, 200, kUnigram), 1008);
    EXPECT_EQ(structure.ngramIterationCount(), MultiBigramMap::MAX_CACHED_PREV_WORDS_IN_BIGRAM_MAP + 2);
    EXPECT_EQ(structure.probabilityOfPtNodeCount(), 2);
}

}  // namespace
}  // namespace vocabrix
