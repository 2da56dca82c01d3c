/*
 * Runs the cache of node queues through the steps of a search: reset, admit nodes, rotate, pop.
 * Nodes admitted as next-active can be popped as active ones after a rotation, which is why tests
 * of the ranking rotate before they pop. Pops give the worst node first. A search can also be
 * resumed from nodes saved earlier, which restores the input index and starts the count of
 * expanded nodes again. Nodes are told apart by cost, code point count or input index, depending
 * on what the test needs.
 */
#include "libDict/suggest/core/session/dic_nodes_cache.h"

#include <vector>

#include <gtest/gtest.h>

#include "libDict/defines.h"
#include "libDict/suggest/core/dicnode/dic_node.h"
#include "libDict/suggest/core/dicnode/dic_node_vector.h"
#include "libDict/suggest/core/dicnode/error_type_utils.h"
#include "tests/libDict/suggest/core/dicnode/dic_node_test_support.h"

namespace vocabrix {
namespace {

using node_testing::makeCostedNode;

TEST(DicNodesCacheTest, QueueLimitsFollowCapacityAndRoles) {
    struct Case {
        bool large;
        int nextActiveSize;
        int expectedActive;
        int expectedNextActive;
    };
    // The capacity is 310 for a large cache and 100 for a small one. The requested size lowers
    // only the next-active limit and cannot raise it above the capacity: 170 stays 170 in a large
    // cache but becomes 100 in a small one, and 500 becomes 310.
    const std::vector<Case> cases = {
            {true, 310, 310, 310},  {true, 170, 310, 170},  {true, 500, 310, 310},
            {false, 310, 100, 100}, {false, 170, 100, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "large " << c.large << " next " << c.nextActiveSize);
        DicNodesCache cache(c.large);
        cache.resetForNewSearch(c.nextActiveSize, 18);
        EXPECT_EQ(cache.getActiveLimit(), c.expectedActive);
        EXPECT_EQ(cache.getNextActiveLimit(), c.expectedNextActive);
        EXPECT_EQ(cache.getTerminalLimit(), 18);
        EXPECT_EQ(cache.getContinuousSuggestionLimit(), c.expectedActive);
        // Limits stay with the roles through a rotation.
        cache.rotateActiveQueues();
        // A rotation swaps which queue plays which part. If the limits travelled with the queues,
        // a large cache asked for 170 would now report 170 active and 310 next-active.
        EXPECT_EQ(cache.getActiveLimit(), c.expectedActive);
        EXPECT_EQ(cache.getNextActiveLimit(), c.expectedNextActive);
    }
}

TEST(DicNodesCacheTest, FullQueueKeepsTheBestNodes) {
    using E = ErrorTypeUtils;
    // Ranking goes by exactness first, then cost, then code point count. A cost of 1.0 + 5e-7
    // counts as equal to 1.0, so the four-code-point node loses by its length and not by its cost.
    struct Case {
        const char *name;
        DicNode newcomer;
        bool replacesWorst;
    };
    // The queue of one node holds a non-exact node "abc" of cost 1.0.
    const std::vector<Case> cases = {
            {"lower cost", makeCostedNode({'x', 'y', 'z'}, 0.5f, E::PROXIMITY_CORRECTION), true},
            {"higher cost", makeCostedNode({'x', 'y', 'z'}, 1.5f, E::PROXIMITY_CORRECTION), false},
            {"equal cost, more code points",
             makeCostedNode({'a', 'b', 'c', 'd'}, 1.0f + 5e-7f, E::PROXIMITY_CORRECTION), false},
            {"equal cost, fewer code points", makeCostedNode({'a', 'b'}, 1.0f, E::PROXIMITY_CORRECTION),
             true},
            {"exact beats non-exact whatever the cost", makeCostedNode({'q'}, 9.0f, E::NOT_AN_ERROR), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DicNodesCache cache(false);
        cache.resetForNewSearch(1, 1);  // next-active limit 1
        const DicNode worst = makeCostedNode({'a', 'b', 'c'}, 1.0f, E::PROXIMITY_CORRECTION);
        cache.admitNextActive(&worst);
        cache.admitNextActive(&c.newcomer);
        cache.rotateActiveQueues();
        // The limit of one holds whichever node won, so the single pop below shows the survivor.
        ASSERT_EQ(cache.activeSize(), 1);
        DicNode popped;
        cache.popActive(&popped);
        EXPECT_EQ(popped.getNodeCodePointCount(),
                  c.replacesWorst ? c.newcomer.getNodeCodePointCount() : worst.getNodeCodePointCount());
    }
}

TEST(DicNodesCacheTest, PopsDeliverWorstFirstAndEmptyPopLeavesDestination) {
    DicNodesCache cache(false);
    cache.resetForNewSearch(100, 18);
    // The costs go in unsorted, so the descending order checked below must come from the queue and
    // not from the order of admission.
    for (const float cost : {0.3f, 0.1f, 0.2f}) {
        const DicNode node = makeCostedNode({'a'}, cost, ErrorTypeUtils::EDIT_CORRECTION);
        cache.admitTerminal(&node);
    }
    std::vector<float> costs;
    DicNode popped;
    while (cache.terminalSize() > 0) {
        cache.popTerminal(&popped);
        costs.push_back(popped.getNormalizedCompoundDistance());
    }
    EXPECT_EQ(costs, (std::vector<float>{0.3f, 0.2f, 0.1f}));

    // Popping from an empty queue must not clear or overwrite the destination, so the node keeps
    // its 2 code points and its cost of 4.0.
    DicNode untouched = makeCostedNode({'z', 'z'}, 4.0f, 0);
    cache.popActive(&untouched);
    EXPECT_EQ(untouched.getNodeCodePointCount(), 2);
    EXPECT_FLOAT_EQ(untouched.getNormalizedCompoundDistance(), 4.0f);
}

// One advance comes before the mark and two after it. Resuming returns to the marked index 1,
// drops the terminal found since, and turns the saved node into the active one.
TEST(DicNodesCacheTest, ContinuousSuggestionResumesFromSavedNodes) {
    DicNodesCache cache(false);
    cache.resetForNewSearch(100, 18);
    EXPECT_FALSE(cache.hasCachedDicNodesForContinuousSuggestion());
    cache.advanceInputIndex(5);
    cache.markContinuationInputIndex();
    const DicNode saved = makeCostedNode({'h', 'e'}, 0.2f, 0);
    cache.admitContinuousSuggestion(&saved);
    cache.advanceInputIndex(5);
    cache.advanceInputIndex(5);
    const DicNode terminal = makeCostedNode({'x'}, 0.1f, 0);
    cache.admitTerminal(&terminal);
    EXPECT_TRUE(cache.hasCachedDicNodesForContinuousSuggestion());

    cache.resumeContinuousSuggestion();
    EXPECT_EQ(cache.getCurrentInputIndex(), 1);
    EXPECT_EQ(cache.terminalSize(), 0);
    // The saved nodes have moved to the active queue, so a second resumption would have nothing to
    // start from.
    EXPECT_FALSE(cache.hasCachedDicNodesForContinuousSuggestion());
    ASSERT_EQ(cache.activeSize(), 1);
    DicNode popped;
    cache.popActive(&popped);
    // Two code points identify the saved node; the terminal had one.
    EXPECT_EQ(popped.getNodeCodePointCount(), 2);
    EXPECT_TRUE(cache.isLookAheadCorrectionInputIndex(0));
}

TEST(DicNodesCacheTest, EqualNodesAreOrderedByTheirPlaceInThePool) {
    // A pool hands out its last free node first, and of two otherwise equal nodes the one stored
    // higher ranks better. A full queue of two such nodes therefore turns away a third (it would be
    // stored lowest), and gives the second before the first. The input index tells them apart; the
    // order does not read it.
    DicNodesCache cache(false);
    cache.resetForNewSearch(2, 18);
    // Tags 1 and 2 fill the queue and tag 3 is turned away. Pops come worst first, so 2 precedes
    // 1.
    for (int tag = 1; tag <= 3; ++tag) {
        DicNode node = makeCostedNode({'a', 'b'}, 0.5f, ErrorTypeUtils::PROXIMITY_CORRECTION);
        node.forwardInputIndex(0, tag);
        cache.admitNextActive(&node);
    }
    cache.rotateActiveQueues();
    std::vector<int> tags;
    while (cache.activeSize() > 0) tags.push_back(cache.popActive()->getInputIndex(0));
    EXPECT_EQ(tags, (std::vector<int>{2, 1}));
}

TEST(DicNodesCacheTest, ExpandedNodesAreCountedFromTheStartOrResumptionOfASearch) {
    DicNodesCache cache(false);
    cache.resetForNewSearch(100, 18);
    // Each node is also saved for continuation, so that there is something to pop after the search
    // is resumed.
    for (const float cost : {0.3f, 0.1f}) {
        const DicNode node = makeCostedNode({'a'}, cost, ErrorTypeUtils::EDIT_CORRECTION);
        cache.admitNextActive(&node);
        cache.admitContinuousSuggestion(&node);
    }
    cache.rotateActiveQueues();
    DicNode popped;
    cache.popActive(&popped);
    // Both forms of the pop count towards the total, but only when they deliver a node: four calls
    // on two nodes give 2.
    EXPECT_NE(cache.popActive(), nullptr);
    EXPECT_EQ(cache.popActive(), nullptr);
    cache.popActive(&popped);
    EXPECT_EQ(cache.getExpandedDicNodeCount(), 2);

    cache.resumeContinuousSuggestion();
    EXPECT_EQ(cache.getExpandedDicNodeCount(), 0);
    cache.popActive();
    EXPECT_EQ(cache.getExpandedDicNodeCount(), 1);
    // The count stands at 1 here, so the 0 below shows that a new search clears it, just as
    // resuming does.
    cache.resetForNewSearch(100, 18);
    EXPECT_EQ(cache.getExpandedDicNodeCount(), 0);
}

}  // namespace
}  // namespace vocabrix
