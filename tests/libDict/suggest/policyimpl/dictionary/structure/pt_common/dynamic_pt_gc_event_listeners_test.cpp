/*
 * Runs garbage collection over tries built word by word and compares what comes out with the words
 * that should survive. Each collection yields a separate trie and can report two counts: the valid
 * unigrams seen by the first pass, and the unigrams in the result. The writer of the old trie
 * steers a run: its keep threshold decides which words are too weak, and its limit on successful
 * calls provokes failures. Both are set after the words are added and before collecting.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_gc_event_listeners.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_test_trie.h"

namespace vocabrix {
namespace {

using testing_support::TestTrie;
using testing_support::wordsOf;

TEST(DynamicPtGcEventListenersTest, KeepsSurvivorsAndDropsTheRest) {
    struct Case {
        const char *name;
        std::vector<std::pair<std::string, int>> words;
        std::vector<std::string> removed;
        int keepThreshold;
        std::map<std::string, int> expected;
        int expectedValidUnigrams;
    };
    // With a threshold of 3, words of probability 1 are dropped and those of 5 and more are kept.
    // The two counts part where a weak "ab" has a kept child: the first pass reports 2 although
    // one word is left. If "ab" was removed beforehand, the first pass no longer counts it and
    // reports 1.
    const Case cases[] = {
            {"everything kept",
             {{"ab", 5}, {"abc", 6}, {"b", 7}},
             {},
             0,
             {{"ab", 5}, {"abc", 6}, {"b", 7}},
             3},
            {"a dropped word without children goes", {{"ab", 5}, {"b", 1}}, {}, 3, {{"ab", 5}}, 1},
            // The node stays as a plain prefix; the first pass still counts it by its flags.
            {"a dropped word keeps its kept children", {{"ab", 1}, {"abc", 6}}, {}, 3, {{"abc", 6}}, 2},
            {"a dropped child leaves its parent without children",
             {{"ab", 5}, {"abc", 1}},
             {},
             3,
             {{"ab", 5}},
             1},
            {"a removed word keeps its kept children", {{"ab", 5}, {"abc", 6}}, {"ab"}, 0, {{"abc", 6}}, 1},
            {"a removed word below a kept one", {{"ab", 5}, {"abc", 6}}, {"abc"}, 0, {{"ab", 5}}, 1},
            {"nothing survives", {{"ab", 1}, {"c", 1}}, {}, 3, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestTrie trie;
        for (const auto &[word, probability] : c.words) {
            ASSERT_TRUE(trie.add(word, probability));
        }
        for (const std::string &word : c.removed) {
            ASSERT_TRUE(trie.remove(word));
        }
        trie.writer()->mKeepThreshold = c.keepThreshold;
        // Both counts start at -1, so a count that was never filled in cannot pass for the 0
        // expected when nothing survives.
        int validUnigrams = -1;
        int unigrams = -1;
        std::unique_ptr<TestTrie> collected = trie.collectGarbage(&validUnigrams, &unigrams);
        ASSERT_NE(nullptr, collected);
        EXPECT_EQ(c.expected, wordsOf(*collected));
        EXPECT_EQ(c.expectedValidUnigrams, validUnigrams);
        EXPECT_EQ(static_cast<int>(c.expected.size()), unigrams);
        // The collected trie is itself collectable and takes new words.
        std::unique_ptr<TestTrie> again = collected->collectGarbage();
        ASSERT_NE(nullptr, again);
        EXPECT_EQ(c.expected, wordsOf(*again));
        ASSERT_TRUE(again->add("zz", 9));
        // The lookup runs on a map returned for this call; a missing word would show up as 0, not
        // 9.
        EXPECT_EQ(9, wordsOf(*again)["zz"]);
    }
}

TEST(DynamicPtGcEventListenersTest, ChainOfArraysBecomesOneArray) {
    TestTrie trie;
    // Root chain: the empty root array, then one array per appended sibling.
    for (const std::string word : {"a", "b", "c", "d"}) {
        ASSERT_TRUE(trie.add(word, 5));
    }
    // The removed node still lies in the chain, between its siblings, until the collection leaves
    // it out.
    ASSERT_TRUE(trie.remove("b"));
    std::unique_ptr<TestTrie> collected = trie.collectGarbage();
    ASSERT_NE(nullptr, collected);
    // One array of three nodes (flags, parent, code point, terminal id, children = 12 bytes each)
    // and no forward link.
    const std::vector<uint8_t> bytes = collected->bytes();
    // Two size bytes, 36 bytes of nodes and three for the closing link make 41. A leftover array
    // in the chain would add its own size and link fields.
    ASSERT_EQ(2u + 3 * 12 + 3, bytes.size());
    EXPECT_EQ(0x80, bytes[0]);
    EXPECT_EQ(0x03, bytes[1]);
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 0}), std::vector<uint8_t>(bytes.end() - 3, bytes.end()));
    EXPECT_EQ((std::map<std::string, int>{{"a", 5}, {"c", 5}, {"d", 5}}), wordsOf(*collected));
}

TEST(DynamicPtGcEventListenersTest, SentenceStartIsKeptButNotCounted) {
    TestTrie trie;
    const std::vector<int> marker = {BEGINNING_OF_SENTENCE_CODE_POINT};
    // Carries a probability of 0, so it would fall below the threshold of 3 set further down if it
    // were judged like "a".
    const UnigramProperty notAWord(true, true, false, 0, NO_TIMESTAMP, 0, 0, nullptr);
    ASSERT_TRUE(trie.add("a", 5));
    // Added through the helper directly, with the not-a-word flag.
    testing_support::TestArrayReader arrayReader(trie.buffer());
    DynamicPtReadingHelper helper(trie.reader(), &arrayReader);
    // The helper must stand on the root array before the updater uses it, because the search for
    // the insertion point starts from there.
    helper.startAtPtNodeArray(0);
    DynamicPtUpdatingHelper updater(trie.buffer(), trie.reader(), trie.writer());
    bool addedNew = false;
    ASSERT_TRUE(updater.addUnigramWord(&helper, marker.data(), 1, &notAWord, &addedNew));
    // Below the threshold, yet kept: its probability is never judged.
    trie.writer()->mKeepThreshold = 3;
    int validUnigrams = -1;
    int unigrams = -1;
    std::unique_ptr<TestTrie> collected = trie.collectGarbage(&validUnigrams, &unigrams);
    ASSERT_NE(nullptr, collected);
    // The first pass counts "a" alone, while the result holds both entries.
    EXPECT_EQ(1, validUnigrams);
    EXPECT_EQ(2, unigrams);
}

// Moves the point of failure from the first writer call to the twelfth. A run may fail or succeed,
// but a returned trie must hold all three words; a partly collected one must not get out.
TEST(DynamicPtGcEventListenersTest, FailingWriterFailsThePass) {
    for (int calls = 0; calls < 12; ++calls) {
        SCOPED_TRACE(calls);
        TestTrie trie;
        for (const std::string word : {"ab", "abc", "b"}) {
            ASSERT_TRUE(trie.add(word, 5));
        }
        // Set after the words are in, so that adding them does not use up the allowed calls.
        trie.writer()->mSuccessfulCallsLeft = calls;
        std::unique_ptr<TestTrie> collected = trie.collectGarbage();
        if (collected) {
            EXPECT_EQ((std::map<std::string, int>{{"ab", 5}, {"abc", 5}, {"b", 5}}), wordsOf(*collected));
        }
    }
    // An ascend without a descend cannot come from the walker; the first pass refuses it.
    TestTrie trie;
    DynamicPtGcEventListeners::TraversePolicyToUpdateUnigramProbabilityAndMarkUselessPtNodesAsDeleted pass1(
            trie.writer());
    EXPECT_FALSE(pass1.onAscend());
}

// Random additions and removals with collections in between agree with a reference map.
TEST(DynamicPtGcEventListenersTest, AgreesWithReferenceModelAcrossCollections) {
    // A fixed seed makes a failing step repeatable.
    std::mt19937 random(77u);
    std::uniform_int_distribution<int> lengthDistribution(1, 5);
    // Four letters and at most five characters allow 4 + 16 + 64 + 256 + 1024 = 1364 words. With
    // 3000 steps, words often come up again and share prefixes, which exercises overwriting, node
    // splitting and removal of words that exist.
    std::uniform_int_distribution<int> letterDistribution(0, 3);
    std::uniform_int_distribution<int> probabilityDistribution(0, 255);
    std::uniform_int_distribution<int> actionDistribution(0, 9);
    std::unique_ptr<TestTrie> trie(new TestTrie());
    std::map<std::string, int> model;
    for (int step = 0; step < 3000; ++step) {
        std::string word;
        const int length = lengthDistribution(random);
        for (int i = 0; i < length; ++i) {
            word.push_back(static_cast<char>('a' + letterDistribution(random)));
        }
        const int action = actionDistribution(random);
        // Actions 0 to 5 add, 6 to 8 remove and 9 collects, so about every tenth step replaces the
        // trie.
        if (action < 6) {
            const int probability = probabilityDistribution(random);
            bool addedNew = false;
            ASSERT_TRUE(trie->add(word, probability, &addedNew)) << word;
            // The model is asked before it is updated: the word is new exactly when the model does
            // not have it yet.
            ASSERT_EQ(model.count(word) == 0, addedNew) << word;
            model[word] = probability;
        } else if (action < 9) {
            // Erasing from the map returns 1 or 0, so the trie must also report false for a word
            // that is not there.
            ASSERT_EQ(model.erase(word) == 1, trie->remove(word)) << word;
        } else {
            int unigrams = -1;
            std::unique_ptr<TestTrie> collected = trie->collectGarbage(nullptr, &unigrams);
            ASSERT_NE(nullptr, collected);
            // No threshold is set in this test, so words of probability 0 have to survive as well.
            ASSERT_EQ(static_cast<int>(model.size()), unigrams);
            trie = std::move(collected);
        }
        // The last step, 2999, is not a multiple of 50, so the full comparison is repeated after
        // the loop.
        if (step % 50 == 0) {
            ASSERT_EQ(model, wordsOf(*trie)) << step;
        }
    }
    EXPECT_EQ(model, wordsOf(*trie));
}

}  // namespace
}  // namespace vocabrix
