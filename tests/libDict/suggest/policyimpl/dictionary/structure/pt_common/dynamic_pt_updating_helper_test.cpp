/*
 * Drives DynamicPtUpdatingHelper, mostly through TestTrie, whose buffer, reader and writer the
 * helper works on. Words are added, removed and linked to n-gram contexts, and the outcome is
 * judged by listing the words again, by reading single nodes or by comparing raw bytes. Growth
 * appends nodes and relinks the old ones instead of shifting them, so a position taken before an
 * insertion may lead to a moved copy afterwards. One test makes the buffer or the writer give up
 * at increasing points of an insertion and checks what is still readable.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_updating_helper.h"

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

TEST(DynamicPtUpdatingHelperTest, FirstWordIsAppendedBehindTheEmptyRoot) {
    TestTrie trie;
    bool addedNew = false;
    ASSERT_TRUE(trie.add("abc", 100, &addedNew));
    EXPECT_TRUE(addedNew);
    const std::vector<uint8_t> expected = {
            // Root array: size 0, forward link to the new array at 5 (offset 3 from the field at 2).
            0x80, 0x00, 0x00, 0x00, 0x03,
            // One-node array: size 1; node abc: normal | several code points | terminal, no parent,
            // a b c terminator, terminal id 0, no children; then no forward link.
            0x80, 0x01, 0xF0, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
            0x00, 0x00, 0x00, 0x00};
    // The whole buffer is compared, so a surplus byte fails as well as a wrong one: 5 bytes of
    // root array, then 20 of new array (2 count, 1 flags, 3 parent, 4 string, 4 terminal id, 3
    // children, 3 forward link).
    EXPECT_EQ(expected, trie.bytes());
    EXPECT_EQ((std::map<std::string, int>{{"abc", 100}}), wordsOf(trie));
}

// Each sequence of additions ends with the given words; moved and split nodes stay transparent.
TEST(DynamicPtUpdatingHelperTest, SplitsChildrenAndSiblings) {
    struct Case {
        const char *name;
        std::vector<std::pair<std::string, int>> additions;
        // Runs parallel to `additions`: entry i is the flag expected after addition i, so both
        // lists need the same length.
        std::vector<bool> addedNew;
        std::map<std::string, int> expected;
    };
    // The last case splits nodes that are themselves products of a split: "abcd" cuts "abcdef"
    // into "abcd" and "ef", "ab" cuts "abcd" into "ab" and "cd", "abcx" cuts "cd" into "c" with
    // children "d" and "x", and "a" cuts "ab" once more.
    const Case cases[] = {
            {"prefix of a word splits it",
             {{"abc", 10}, {"ab", 20}},
             {true, true},
             {{"abc", 10}, {"ab", 20}}},
            {"diverging word splits into two children",
             {{"abc", 10}, {"abx", 30}},
             {true, true},
             {{"abc", 10}, {"abx", 30}}},
            {"longer word gets a child array",
             {{"ab", 20}, {"abc", 10}},
             {true, true},
             {{"abc", 10}, {"ab", 20}}},
            {"existing word is updated in place", {{"abc", 10}, {"abc", 11}}, {true, false}, {{"abc", 11}}},
            {"inner node becomes a word",
             {{"abc", 10}, {"abx", 30}, {"ab", 5}},
             {true, true, true},
             {{"abc", 10}, {"abx", 30}, {"ab", 5}}},
            {"siblings are appended behind linked arrays",
             {{"a", 1}, {"b", 2}, {"c", 3}, {"bd", 4}},
             {true, true, true, true},
             {{"a", 1}, {"b", 2}, {"c", 3}, {"bd", 4}}},
            {"splits of splits",
             {{"abcdef", 1}, {"abcd", 2}, {"ab", 3}, {"abcx", 4}, {"a", 5}},
             {true, true, true, true, true},
             {{"abcdef", 1}, {"abcd", 2}, {"ab", 3}, {"abcx", 4}, {"a", 5}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestTrie trie;
        for (size_t i = 0; i < c.additions.size(); ++i) {
            bool addedNew = false;
            ASSERT_TRUE(trie.add(c.additions[i].first, c.additions[i].second, &addedNew));
            EXPECT_EQ(c.addedNew[i], addedNew) << c.additions[i].first;
        }
        // Comparing complete maps also catches a word that was lost, or one that appeared merely
        // because a node was split.
        EXPECT_EQ(c.expected, wordsOf(trie));
    }
}

TEST(DynamicPtUpdatingHelperTest, SplitOfAbcKeepsTheOldNodeAsMovedChild) {
    TestTrie trie;
    ASSERT_TRUE(trie.add("abc", 10));
    // Taken before the split, because afterwards find("abc") gives the position of the new "c"
    // node instead.
    const int oldPos = trie.find("abc");
    const PtNodeParams oldNode = trie.reader()->fetchPtNodeParamsInBufferFromPtNodePos(oldPos);
    ASSERT_TRUE(trie.add("abx", 30));
    // The old slot now leads to the non-terminal copy "ab".
    EXPECT_TRUE(DynamicPtReadingUtils::isMoved(static_cast<uint8_t>(trie.buffer()->readUint(1, oldPos))));
    const PtNodeParams ab = trie.reader()->fetchPtNodeParamsInBufferFromPtNodePos(oldPos);
    EXPECT_EQ(2, ab.getCodePointCount());
    EXPECT_FALSE(ab.isTerminal());
    // The 10 belonged to "abc", so the shortened prefix must not inherit it.
    EXPECT_EQ(NO_PROBABILITY_VALUE, ab.getProbability());
    // Its child array: "c" first, keeping the old terminal id, then "x".
    const int cPos = trie.find("abc");
    const PtNodeParams c = trie.reader()->fetchPtNodeParamsInBufferFromPtNodePos(cPos);
    EXPECT_EQ(oldNode.getTerminalId(), c.getTerminalId());
    EXPECT_EQ(ab.getHeadPos(), c.getParentPos());
    // The child array opens with a two-byte node count, so its first node lies 2 bytes behind the
    // array position.
    EXPECT_EQ(ab.getChildrenPos() + 2, cPos);
    EXPECT_LT(cPos, trie.find("abx"));
}

TEST(DynamicPtUpdatingHelperTest, RemovedWordsAreReaddedButNeverRevived) {
    struct Case {
        const char *name;
        std::vector<std::string> script;  // "+word" adds, "-word" removes
        std::map<std::string, int> expected;
    };
    // In the split cases the removed "abc" still occupies a node when the new word cuts it. The
    // tail "c" becomes a child and has to stay removed, otherwise "abc" would show up beside "ab"
    // or "abx".
    const Case cases[] = {
            {"re-adding a removed word", {"+abc", "-abc", "+abc"}, {{"abc", 1}}},
            {"a split does not revive a removed word", {"+abc", "-abc", "+ab"}, {{"ab", 1}}},
            {"a diverging split does not revive it", {"+abc", "-abc", "+abx"}, {{"abx", 1}}},
            {"a child below a removed word", {"+ab", "-ab", "+abc"}, {{"abc", 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestTrie trie;
        for (const std::string &step : c.script) {
            if (step[0] == '+') {
                // Additions use probability 1 throughout, which is why the expected maps hold
                // nothing else.
                ASSERT_TRUE(trie.add(step.substr(1), 1)) << step;
            } else {
                ASSERT_TRUE(trie.remove(step.substr(1))) << step;
            }
        }
        std::map<std::string, int> live;
        for (const auto &[word, probability] : wordsOf(trie)) {
            live.emplace(word, probability);
        }
        EXPECT_EQ(c.expected, live);
        // The garbage collection agrees.
        std::unique_ptr<TestTrie> collected = trie.collectGarbage();
        ASSERT_NE(nullptr, collected);
        EXPECT_EQ(c.expected, wordsOf(*collected));
    }
}

// An insertion that fails at any point, in the buffer or in the writer, leaves every word that was
// there readable: the new data is complete before anything links to it.
TEST(DynamicPtUpdatingHelperTest, FailedInsertionLeavesTheTrieIntact) {
    struct Case {
        const char *name;
        std::vector<std::string> base;
        std::string added;
    };
    const Case cases[] = {
            {"append a sibling", {"abc", "b"}, "c"},
            {"add a child array", {"ab", "x"}, "abc"},
            {"split with an extra child", {"abc", "x"}, "abx"},
            {"split into a word and a child", {"abc", "x"}, "ab"},
            {"inner node becomes a word", {"abc", "abx"}, "ab"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestTrie base;
        std::map<std::string, int> expected;
        for (size_t i = 0; i < c.base.size(); ++i) {
            // Base words get 1, 2 and so on, so the 99 of the tested insertion cannot be mistaken
            // for one of them.
            ASSERT_TRUE(base.add(c.base[i], static_cast<int>(i) + 1));
            expected[c.base[i]] = static_cast<int>(i) + 1;
        }
        // A snapshot to start each attempt from, since a failed insertion may leave unlinked bytes
        // behind that would distort the next one.
        const std::vector<uint8_t> bytes = base.bytes();
        bool succeededOnce = false;
        // Growth limits of every size up to the whole insertion, then writer failures at every call.
        for (int limit = 0; limit < 64; ++limit) {
            for (int calls = 0; calls < 8; ++calls) {
                SCOPED_TRACE(::testing::Message() << "limit " << limit << " calls " << calls);
                std::vector<uint8_t> copy = bytes;
                // Nodes refer to probabilities by terminal id, so the probabilities and the next
                // free id have to accompany the copied bytes. Limit 63 is replaced by 1024 to give
                // the insertion ample room.
                TestTrie trie(&copy, limit == 63 ? 1024 : limit, base.probabilities(), base.nextTerminalId());
                // The last value, 7, stands for a writer that does not fail; 0 to 6 let that many
                // calls succeed first. Together with limit 63 this gives one attempt without an
                // injected failure.
                trie.writer()->mSuccessfulCallsLeft = calls == 7 ? INT_MAX : calls;
                const bool added = trie.add(c.added, 99);
                std::map<std::string, int> words;
                ASSERT_TRUE(trie.allWords(&words));
                std::map<std::string, int> expectedNow = expected;
                if (added) {
                    succeededOnce = true;
                    expectedNow[c.added] = 99;
                }
                // The report and the content must agree: after false the added word may not be
                // visible, after true it must be there with 99.
                ASSERT_EQ(expectedNow, words);
            }
        }
        // Without this the loops would also pass if the insertion failed every time.
        EXPECT_TRUE(succeededOnce);
    }
}

TEST(DynamicPtUpdatingHelperTest, RefusedArgumentsAndNgramContexts) {
    TestTrie trie;
    ASSERT_TRUE(trie.add("a", 1));
    ASSERT_TRUE(trie.add("b", 2));
    DynamicPtUpdatingHelper helper(trie.buffer(), trie.reader(), trie.writer());
    const int a = trie.find("a");
    const int b = trie.find("b");
    const BigramProperty bigram(nullptr, 5, NO_TIMESTAMP, 0, 0);
    bool addedNew = false;
    const int one[] = {a};
    const int four[] = {a, a, a, a};
    const int three[] = {a, b, a};
    EXPECT_FALSE(helper.addNgramEntry(IntArrayView(), b, &bigram, &addedNew));
    // A context longer than the terminal ids it can hold is refused, not overrun.
    EXPECT_FALSE(helper.addNgramEntry(IntArrayView(four, 4), b, &bigram, &addedNew));
    EXPECT_FALSE(helper.removeNgramEntry(IntArrayView(four, 4), b));
    // Three words is the longest context tried that is accepted. The helper turns the node
    // positions a, b, a into the terminal ids 0, 1, 0.
    ASSERT_TRUE(helper.addNgramEntry(IntArrayView(three, 3), b, &bigram, &addedNew));
    EXPECT_TRUE(addedNew);
    ASSERT_TRUE(helper.addNgramEntry(IntArrayView(one, 1), b, &bigram, &addedNew));
    EXPECT_TRUE(addedNew);
    // Adding the same entry again succeeds but must reset addedNew, which is still true from the
    // call before.
    ASSERT_TRUE(helper.addNgramEntry(IntArrayView(one, 1), b, &bigram, &addedNew));
    EXPECT_FALSE(addedNew);
    EXPECT_EQ(2u, trie.writer()->mNgrams.size());
    EXPECT_TRUE(helper.removeNgramEntry(IntArrayView(one, 1), b));
    // Removing the one-word context leaves the three-word entry for the same target in place.
    EXPECT_EQ(1u, trie.writer()->mNgrams.count({{0, 1, 0}, 1}));

    const int target[] = {'x', 'y'};
    ASSERT_TRUE(helper.addShortcutTarget(b, target, 2, 7));
    ASSERT_EQ(1u, trie.writer()->mShortcuts.size());
    // The writer receives the terminal id of "b", which is 1, and not its node position.
    EXPECT_EQ(1, trie.writer()->mShortcuts[0].first);

    const std::vector<uint8_t> before = trie.bytes();
    const UnigramProperty property(false, false, false, 1, NO_TIMESTAMP, 0, 0, nullptr);
    // One code point longer than the limit, so that the oversized count below is still backed by
    // real data.
    const std::vector<int> tooLong(WORD_CODE_POINT_LIMIT + 1, 'a');
    for (const int count : {0, -1, WORD_CODE_POINT_LIMIT + 1}) {
        DynamicPtReadingHelper readingHelper(trie.reader(), nullptr);
        EXPECT_FALSE(helper.addUnigramWord(&readingHelper, tooLong.data(), count, &property, &addedNew));
    }
    // The refused counts must not have appended anything either.
    EXPECT_EQ(before, trie.bytes());
    // The longest word fits.
    EXPECT_TRUE(trie.add(std::string(WORD_CODE_POINT_LIMIT, 'q'), 3));
    EXPECT_NE(NO_DICT_POSITION, trie.find(std::string(WORD_CODE_POINT_LIMIT, 'q')));
}

}  // namespace
}  // namespace vocabrix
