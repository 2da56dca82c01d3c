// The order in which a node queue keeps and gives back nodes: exact matches first, then the lower
// cost, and among costs closer than a millionth the shallower node, then the word that sorts first,
// so that equal candidates always come out in the same order.
#include "libDict/suggest/core/session/dic_node_priority_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libDict/suggest/core/dicnode/error_type_utils.h"
#include "tests/libDict/suggest/core/dicnode/dic_node_test_support.h"

namespace vocabrix {
namespace {

using node_testing::makeCostedNode;

std::vector<int> word(const std::string &text) {
    return std::vector<int>(text.begin(), text.end());
}

std::string wordOf(const DicNode &node) {
    return std::string(node.getCodePointBuf(), node.getCodePointBuf() + node.getNodeCodePointCount());
}

struct Offer {
    std::string word;
    float cost;
    uint32_t errors;
};

// The words of the offered nodes as the queue gives them back, best first.
std::vector<std::string> bestFirst(const std::vector<Offer> &offers) {
    DicNodePriorityQueue queue(static_cast<int>(offers.size()));
    for (const Offer &offer : offers) {
        const DicNode node = makeCostedNode(word(offer.word), offer.cost, offer.errors);
        EXPECT_NE(nullptr, queue.admitCopy(&node));
    }
    std::vector<std::string> words;
    DicNode popped;
    while (queue.getSize() > 0) {
        queue.popTopInto(&popped);
        words.insert(words.begin(), wordOf(popped));
    }
    return words;
}

TEST(DicNodePriorityQueueTest, TiesAreBrokenByDepthThenCodePoints) {
    using E = ErrorTypeUtils;
    constexpr uint32_t EDIT = E::EDIT_CORRECTION;
    struct Case {
        const char *name;
        std::vector<Offer> offers;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
            {"an exact match first, whatever its cost",
             {{"xy", 0.1f, EDIT}, {"zz", 5.0f, E::NOT_AN_ERROR}, {"ab", 0.2f, EDIT}},
             {"zz", "xy", "ab"}},
            {"then the lower cost",
             {{"b", 0.3f, EDIT}, {"a", 0.5f, EDIT}, {"c", 0.1f, EDIT}},
             {"c", "b", "a"}},
            {"equal costs: the shallower node, then the word that sorts first",
             {{"ba", 1.0f, EDIT}, {"abc", 1.0f, EDIT}, {"ab", 1.0f, EDIT}, {"b", 1.0f, EDIT}},
             {"b", "ab", "ba", "abc"}},
            {"costs closer than a millionth are equal",
             {{"ba", 1.0f, EDIT}, {"ab", 1.0f + 5e-7f, EDIT}},
             {"ab", "ba"}},
            {"costs a hundred thousandth apart are not",
             {{"ba", 1.0f, EDIT}, {"ab", 1.0f + 1e-5f, EDIT}},
             {"ba", "ab"}},
            {"identical nodes are all kept", {{"ab", 1.0f, EDIT}, {"ab", 1.0f, EDIT}}, {"ab", "ab"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, bestFirst(c.offers));
    }
}

TEST(DicNodePriorityQueueTest, FullQueueEvictsOnlyForABetterNode) {
    DicNodePriorityQueue queue(2);
    for (const char *text : {"ab", "ba"}) {
        const DicNode node = makeCostedNode(word(text), 1.0f, ErrorTypeUtils::EDIT_CORRECTION);
        ASSERT_NE(nullptr, queue.admitCopy(&node));
    }
    // An equal node that sorts after the worst one held is turned away; one that sorts before it
    // takes its place.
    const DicNode later = makeCostedNode(word("bb"), 1.0f, ErrorTypeUtils::EDIT_CORRECTION);
    EXPECT_EQ(nullptr, queue.admitCopy(&later));
    const DicNode earlier = makeCostedNode(word("aa"), 1.0f, ErrorTypeUtils::EDIT_CORRECTION);
    EXPECT_NE(nullptr, queue.admitCopy(&earlier));
    // "ba" is gone: the worst held is now "ab".
    DicNode popped;
    queue.popTopInto(&popped);
    EXPECT_EQ("ab", wordOf(popped));
    queue.popTopInto(&popped);
    EXPECT_EQ("aa", wordOf(popped));
    EXPECT_EQ(0, queue.getSize());
}

}  // namespace
}  // namespace vocabrix
