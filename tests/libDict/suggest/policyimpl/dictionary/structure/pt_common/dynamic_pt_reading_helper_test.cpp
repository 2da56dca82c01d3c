// The trie walker over an in-memory trie served by fake readers, so that forward links, parents and
// deleted nodes (which format 2 lacks) can be laid out freely.

#include <gtest/gtest.h>
#include <pthread.h>

#include <map>
#include <string>
#include <vector>

#include "libDict/defines.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_reading_helper.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_array_reader.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_reader.h"

namespace vocabrix {
namespace {

// One node as a test describes it. Each char becomes one code point, so the text has to be ASCII.
struct NodeShape {
    std::string chars;
    bool terminal;
    int probability;
    int childrenPos;  // NO_DICT_POSITION: none
    bool deleted = false;
};

// Arrays are placed at caller-chosen positions: the array head at p, its nodes at p + 1 ..., and its
// forward-link field right behind the last node.
class FakeTrie : public PtNodeReader, public PtNodeArrayReader {
  public:
    // Returns the position of the forward-link field.
    int addArray(const int arrayPos, const std::vector<NodeShape> &nodes,
                 const int parentPos = NO_DICT_POSITION, const int nextArrayPos = NO_DICT_POSITION) {
        // An array of n nodes at p occupies the positions p to p + n + 1, link field included, so
        // callers must space their arrays accordingly. Two nodes at 0 use 0 to 3.
        mArrays[arrayPos] = static_cast<int>(nodes.size());
        int pos = arrayPos + 1;
        for (const NodeShape &shape : nodes) {
            std::vector<int> codePoints(shape.chars.begin(), shape.chars.end());
            // The two top bits give the state, 0x80 for deleted and 0xC0 for live, and 0x10 marks
            // a terminal. A deleted node may keep its terminal bit, as "e" does below.
            const uint8_t flags =
                    static_cast<uint8_t>((shape.deleted ? 0x80 : 0xC0) | (shape.terminal ? 0x10 : 0x00));
            // The last argument is the position of the next sibling. For the last node it is the
            // link field, which is how the walker gets from the nodes to the link.
            mNodes.emplace(pos,
                           PtNodeParams(pos, flags, parentPos, static_cast<int>(codePoints.size()),
                                        codePoints.data(), NO_DICT_POSITION, NOT_A_TERMINAL_ID,
                                        shape.probability, NO_DICT_POSITION, shape.childrenPos, pos + 1));
            ++pos;
        }
        // Stored even when there is no next array: reading the link then succeeds and says that
        // the chain ends, which differs from a failed read.
        mLinks[pos] = nextArrayPos;
        return pos;
    }

    PtNodeParams fetchPtNodeParamsInBufferFromPtNodePos(const int pos) const override {
        // An unknown position yields default node parameters, which stand for an invalid node.
        const auto it = mNodes.find(pos);
        return it == mNodes.end() ? PtNodeParams() : it->second;
    }
    bool readPtNodeArrayInfoAndReturnIfValid(const int pos, int *const outCount,
                                             int *const outFirst) const override {
        // Failing here is how a link or child position that leads to no array reaches the walker
        // as a reading error.
        const auto it = mArrays.find(pos);
        if (it == mArrays.end()) {
            return false;
        }
        *outCount = it->second;
        *outFirst = pos + 1;
        return true;
    }
    bool readForwardLinkAndReturnIfValid(const int pos, int *const outNext) const override {
        const auto it = mLinks.find(pos);
        if (it == mLinks.end()) {
            return false;
        }
        *outNext = it->second;
        return true;
    }

  private:
    // Array heads, link fields and nodes are all keyed by position, so the walker can reach a
    // structure only through a position it was given.
    std::map<int, int> mArrays;
    std::map<int, int> mLinks;
    std::map<int, PtNodeParams> mNodes;
};

// Root: "ab" (children at 10), "x" (9). Under "ab": "c" (5, children at 20), "e" (deleted
// terminal). Under "abc": "d" (6).
void buildWords(FakeTrie *const trie) {
    // Puts "ab" at 1, "x" at 2 and the link field at 3. The next array puts "c" at 11 and "e" at
    // 12, both with parent 1, and the last one puts "d" at 21 with parent 11. The tests below use
    // these numbers.
    trie->addArray(0, {{"ab", false, -1, 10}, {"x", true, 9, NO_DICT_POSITION}});
    trie->addArray(10, {{"c", true, 5, 20}, {"e", true, 4, NO_DICT_POSITION, true}}, 1);
    trie->addArray(20, {{"d", true, 6, NO_DICT_POSITION}}, 11);
}

std::vector<int> codePointsOf(const std::string &text) {
    return std::vector<int>(text.begin(), text.end());
}

TEST(DynamicPtReadingHelperTest, WordLookup) {
    FakeTrie trie;
    buildWords(&trie);
    struct Case {
        std::string word;
        bool forceLowerCase;
        int expected;
    };
    // The expected value is the position of the node that ends the word: "abcd" passes 1 and 11
    // and ends at 21. Lower-casing applies to the word looked up, so "ABC" finds "abc" when it is
    // forced and "AbC" finds nothing when it is not.
    const Case cases[] = {
            {"abc", false, 11},
            {"ABC", true, 11},
            {"AbC", false, NO_DICT_POSITION},
            {"abcd", false, 21},
            {"x", false, 2},
            {"X", true, 2},
            {"ab", false, NO_DICT_POSITION},     // ends on a node that is not terminal
            {"abd", false, NO_DICT_POSITION},    // diverges inside the node "ab"
            {"axc", false, NO_DICT_POSITION},    // diverges in the middle of "ab"
            {"abcde", false, NO_DICT_POSITION},  // longer than any stored word
            {"q", false, NO_DICT_POSITION},
            {"", false, NO_DICT_POSITION},
            {std::string(WORD_CODE_POINT_LIMIT + 1, 'a'), false, NO_DICT_POSITION},
    };
    for (const Case &c : cases) {
        // Each lookup gets its own helper, since position and error state change while it walks.
        DynamicPtReadingHelper helper(&trie, &trie);
        helper.startAtPtNodeArray(0);
        const std::vector<int> word = codePointsOf(c.word);
        EXPECT_EQ(c.expected, helper.getTerminalPtNodePositionOfWord(
                                      word.data(), static_cast<int>(word.size()), c.forceLowerCase))
                << c.word;
        // A word that is absent or has an impossible length is an ordinary miss and must not be
        // reported as a broken trie.
        EXPECT_FALSE(helper.hasReadingError()) << c.word;
    }
    // Lengths that no buffer may be sized by.
    const int word[1] = {'x'};
    // The array holds one code point, so the larger lengths must be refused before any code point
    // past the first is read.
    for (const int length : {-1, 0, WORD_CODE_POINT_LIMIT + 1, 1 << 30}) {
        DynamicPtReadingHelper helper(&trie, &trie);
        helper.startAtPtNodeArray(0);
        EXPECT_EQ(NO_DICT_POSITION, helper.getTerminalPtNodePositionOfWord(word, length, false));
    }
}

TEST(DynamicPtReadingHelperTest, WordReconstruction) {
    FakeTrie trie;
    buildWords(&trie);
    struct Case {
        int ptNodePos;
        int maxCodePointCount;
        std::string expected;  // empty: nothing rebuilt, probability -1
        int probability;
    };
    // The word is rebuilt from its last node up through the parents: 21 gives "d", 11 gives "c"
    // and 1 gives "ab". A limit of 4 just fits "abcd"; with 3 nothing is returned, not a shortened
    // word.
    const Case cases[] = {
            {21, WORD_CODE_POINT_LIMIT, "abcd", 6},
            {11, WORD_CODE_POINT_LIMIT, "abc", 5},
            {21, 4, "abcd", 6},
            {21, 3, "", NO_PROBABILITY_VALUE},                      // does not fit
            {1, WORD_CODE_POINT_LIMIT, "", NO_PROBABILITY_VALUE},   // not terminal
            {12, WORD_CODE_POINT_LIMIT, "", NO_PROBABILITY_VALUE},  // deleted
            {999, WORD_CODE_POINT_LIMIT, "", NO_PROBABILITY_VALUE},
    };
    for (const Case &c : cases) {
        DynamicPtReadingHelper helper(&trie, &trie);
        helper.startAtPtNode(c.ptNodePos);
        int out[WORD_CODE_POINT_LIMIT] = {};
        // A value that no case expects, so a failing call that leaves the probability unset is
        // noticed.
        int probability = 1234;
        const int count = helper.getCodePointsAndProbabilityAndReturnCodePointCount(c.maxCodePointCount, out,
                                                                                    &probability);
        // A count of 0 makes an empty vector, which equals the empty expected text.
        EXPECT_EQ(codePointsOf(c.expected), std::vector<int>(out, out + count)) << c.ptNodePos;
        EXPECT_EQ(c.probability, probability) << c.ptNodePos;
    }
}

// Turns the walker's callbacks into a list of texts, so that a whole traversal can be compared in
// one check, and can stop the walk at a chosen visit.
class EventRecorder : public DynamicPtReadingHelper::TraversingEventListener {
  public:
    explicit EventRecorder(const int abortAtVisit = -1) : mAbortAtVisit(abortAtVisit) {}
    bool onAscend() override { return record("ascend"); }
    bool onDescend(const int pos) override { return record("descend " + std::to_string(pos)); }
    bool onReadingPtNodeArrayTail() override { return record("tail"); }
    bool onVisitingPtNode(const PtNodeParams *const node) override {
        record("visit " +
               std::string(node->getCodePoints(), node->getCodePoints() + node->getCodePointCount()));
        // The count is raised before comparing, so 1 stops at the first visit, after it has been
        // recorded. The default of -1 is never reached, because the count starts at 0 and grows.
        return ++mVisits != mAbortAtVisit;
    }
    const std::vector<std::string> &events() const { return mEvents; }

  private:
    // Returning true lets the callbacks pass the result straight on, which tells the walker to
    // continue.
    bool record(const std::string &event) {
        mEvents.push_back(event);
        return true;
    }
    const int mAbortAtVisit;
    int mVisits = 0;
    std::vector<std::string> mEvents;
};

TEST(DynamicPtReadingHelperTest, TraversalEvents) {
    using Events = std::vector<std::string>;
    struct Case {
        const char *name;
        // A plain function pointer is enough because the builders below capture nothing.
        void (*build)(FakeTrie *);
        bool postOrder;
        int abortAtVisit;
        bool result;
        Events events;
    };
    const auto oneChild = [](FakeTrie *const trie) {
        trie->addArray(0, {{"r", false, -1, 10}});
        trie->addArray(10, {{"c", true, 1, NO_DICT_POSITION}}, 1);
    };
    const auto emptyRoot = [](FakeTrie *const trie) { trie->addArray(0, {}); };
    // In post-order the children come before their node, so "c" is visited before "r", and
    // descends and ascends match. In the other order an array is visited to its tail before its
    // children are entered, and two descends are followed by three ascends, so a listener must not
    // count on equal numbers there. An empty root reports a tail in the second order alone. After
    // an abort neither tail nor ascend follows.
    const Case cases[] = {
            {"post-order",
             oneChild,
             true,
             -1,
             true,
             {"descend 0", "descend 10", "visit c", "tail", "ascend", "visit r", "tail", "ascend"}},
            {"array-level pre-order",
             oneChild,
             false,
             -1,
             true,
             {"descend 0", "visit r", "tail", "descend 10", "visit c", "tail", "ascend", "ascend", "ascend"}},
            {"post-order, empty root", emptyRoot, true, -1, true, {"descend 0", "ascend"}},
            {"pre-order, empty root", emptyRoot, false, -1, true, {"descend 0", "tail", "ascend"}},
            {"post-order aborted", oneChild, true, 1, false, {"descend 0", "descend 10", "visit c"}},
            {"pre-order aborted", oneChild, false, 1, false, {"descend 0", "visit r"}},
    };
    for (const Case &c : cases) {
        FakeTrie trie;
        c.build(&trie);
        DynamicPtReadingHelper helper(&trie, &trie);
        helper.startAtPtNodeArray(0);
        EventRecorder recorder(c.abortAtVisit);
        const bool result =
                c.postOrder ? helper.traverseAllPtNodesInPostorderDepthFirstManner(&recorder)
                            : helper.traverseAllPtNodesInPtNodeArrayLevelPreorderDepthFirstManner(&recorder);
        EXPECT_EQ(c.result, result) << c.name;
        EXPECT_EQ(c.events, recorder.events()) << c.name;
    }
}

TEST(DynamicPtReadingHelperTest, CollectsLiveTerminalsOnly) {
    FakeTrie trie;
    buildWords(&trie);
    std::vector<int> positions;
    DynamicPtReadingHelper::TraversePolicyToGetAllTerminalPtNodePositions collector(&positions);
    DynamicPtReadingHelper helper(&trie, &trie);
    helper.startAtPtNodeArray(0);
    EXPECT_TRUE(helper.traverseAllPtNodesInPostorderDepthFirstManner(&collector));
    // Post-order puts the deepest word first: "abcd" at 21, "abc" at 11, then "x" at 2. Position 1
    // is missing because "ab" is not terminal, and 12 because it is deleted.
    EXPECT_EQ((std::vector<int>{21, 11, 2}), positions);
}

// Runs `body` on a thread with a small stack, as the engine's worker threads have.
template <typename Body>
void runOnSmallStack(Body body) {
    pthread_attr_t attributes;
    ASSERT_EQ(0, pthread_attr_init(&attributes));
    // With 256 KiB, a walk that used a stack frame for each array of a long chain could run out of
    // stack, which a normal test thread might hide.
    ASSERT_EQ(0, pthread_attr_setstacksize(&attributes, 256 * 1024));
    pthread_t thread;
    // The thread gets the address of the local body, which stays valid because this function waits
    // for the thread before it returns.
    ASSERT_EQ(0, pthread_create(
                         &thread, &attributes,
                         [](void *arg) -> void * {
                             (*static_cast<Body *>(arg))();
                             return nullptr;
                         },
                         &body));
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// The walker stops a chain after a fixed number of arrays, which also ends a loop. The array with
// the word counts too: the limit minus one empty arrays plus that one are still accepted, and one
// more is a reading error.
TEST(DynamicPtReadingHelperTest, ArrayChains) {
    struct Case {
        const char *name;
        int emptyArrayCount;  // empty arrays in front of the one that holds the word
        bool loopBack;        // the last array links back to the first
        int expected;
        bool error;
    };
    // Must lie behind the last empty array, whose link field is at 2 * emptyArrayCount - 1, or the
    // arrays would overwrite each other.
    const int wordArrayPos = 1000000;
    const Case cases[] = {
            {"one empty array in the middle", 1, false, wordArrayPos + 1, false},
            {"longest chain allowed",
             DynamicPtReadingHelper::MAX_PT_NODE_ARRAY_COUNT_TO_AVOID_INFINITE_LOOP - 1, false,
             wordArrayPos + 1, false},
            {"one array too many", DynamicPtReadingHelper::MAX_PT_NODE_ARRAY_COUNT_TO_AVOID_INFINITE_LOOP,
             false, NO_DICT_POSITION, true},
            {"looping chain", 3, true, NO_DICT_POSITION, true},
    };
    for (const Case &c : cases) {
        FakeTrie trie;
        // Array i at 2i, its link field at 2i + 1 pointing at array i + 1.
        for (int i = 0; i < c.emptyArrayCount; ++i) {
            // With three empty arrays they stand at 0, 2 and 4; the links at 1 and 3 lead to the
            // next one and the link at 5 leads to the word's array.
            trie.addArray(2 * i, {}, NO_DICT_POSITION,
                          i + 1 < c.emptyArrayCount ? 2 * (i + 1) : wordArrayPos);
        }
        trie.addArray(wordArrayPos, {{"q", true, 1, NO_DICT_POSITION}}, NO_DICT_POSITION,
                      c.loopBack ? 0 : NO_DICT_POSITION);
        runOnSmallStack([&]() {
            const int word[] = {'z'};
            const int found[] = {'q'};
            DynamicPtReadingHelper helper(&trie, &trie);
            helper.startAtPtNodeArray(0);
            // Looking for an absent word walks the whole chain.
            const int *const target = c.loopBack ? word : found;
            EXPECT_EQ(c.expected, helper.getTerminalPtNodePositionOfWord(target, 1, false)) << c.name;
            EXPECT_EQ(c.error, helper.hasReadingError()) << c.name;
        });
    }
}

TEST(DynamicPtReadingHelperTest, CyclicChildrenEndTheTraversalWithAnError) {
    FakeTrie trie;
    // Entering the children of "a" leads back to position 0, so without a limit either traversal
    // would descend forever.
    trie.addArray(0, {{"a", true, 1, 0}});  // the node's children are its own array
    for (const bool postOrder : {true, false}) {
        DynamicPtReadingHelper helper(&trie, &trie);
        helper.startAtPtNodeArray(0);
        EventRecorder recorder;
        const bool result =
                postOrder ? helper.traverseAllPtNodesInPostorderDepthFirstManner(&recorder)
                          : helper.traverseAllPtNodesInPtNodeArrayLevelPreorderDepthFirstManner(&recorder);
        // Both orders must come to an end, and the failure has to be a reading error: the recorder
        // never asks to stop, so it cannot be the cause.
        EXPECT_FALSE(result) << postOrder;
        EXPECT_TRUE(helper.hasReadingError()) << postOrder;
    }
}

}  // namespace
}  // namespace vocabrix
