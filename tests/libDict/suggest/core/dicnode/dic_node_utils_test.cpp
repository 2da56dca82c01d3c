/*
 * Runs the node helpers against a fake dictionary structure filled by each test. Expansion is
 * followed from the root down: a node inside a PtNode yields the next code point of that PtNode,
 * and a node at its end yields the PtNodes stored at its children position. The other tests cover
 * the depth at which expansion stops and the cost that word and bigram probabilities give a
 * terminal node.
 */
#include "libDict/suggest/core/dicnode/dic_node_utils.h"

#include <gtest/gtest.h>

#include <vector>

#include "libDict/defines.h"
#include "libDict/suggest/core/dicnode/dic_node.h"
#include "libDict/suggest/core/dicnode/dic_node_vector.h"
#include "libDict/suggest/core/dictionary/multi_bigram_map.h"
#include "tests/libDict/suggest/core/dicnode/fake_dictionary_structure.h"

namespace vocabrix {
namespace {

using testing_support::FakeDictionaryStructure;

// Returns copies, because the vector that owns the children ends with this function.
std::vector<DicNode> expand(const DicNode &node, const FakeDictionaryStructure &structure) {
    DicNodeVector children;
    DicNodeUtils::getAllChildDicNodes(&node, &structure, &children);
    std::vector<DicNode> result;
    const int size = children.getSizeAndLock();
    for (int i = 0; i < size; ++i) {
        result.push_back(*children[i]);
    }
    // Indices just outside the range must give null and not a neighbouring entry. EXPECT is needed
    // here, as ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(children[size], nullptr);
    EXPECT_EQ(children[-1], nullptr);
    return result;
}

TEST(DicNodeUtilsTest, ExpansionWalksAMultiCodePointPtNodeOneCodePointAtATime) {
    FakeDictionaryStructure structure;
    // The children position 20 of "abc" links it to the array added below, which holds "s". The
    // PtNode "x" has no children and so ends its branch at once.
    structure.addChildren(FakeDictionaryStructure::ROOT_POSITION,
                          {{10, 20, 150, true, true, false, {'a', 'b', 'c'}},
                           {30, NO_DICT_POSITION, 90, true, false, false, {'x'}}});
    structure.addChildren(20, {{25, NO_DICT_POSITION, 80, true, false, false, {'s'}}});

    DicNode root;
    const int prevWordPos = NO_DICT_POSITION;
    DicNodeUtils::initAsRoot(&structure, &prevWordPos, &root);
    EXPECT_EQ(root.getChildrenPtNodeArrayPos(), FakeDictionaryStructure::ROOT_POSITION);

    const std::vector<DicNode> rootChildren = expand(root, structure);
    ASSERT_EQ(rootChildren.size(), 2u);
    const DicNode &a = rootChildren[0];
    EXPECT_EQ(a.getNodeCodePoint(), 'a');
    EXPECT_EQ(a.getNodeCodePointCount(), 1);
    EXPECT_EQ(a.getLeavingDepth(), 3);
    EXPECT_EQ(rootChildren[1].getNodeCodePoint(), 'x');
    EXPECT_TRUE(rootChildren[1].isLeavingNode());
    EXPECT_TRUE(expand(rootChildren[1], structure).empty());

    // Inside a PtNode there is exactly one way on, so a yields the single child b, and b yields c.
    // The array at 20 is reached only from c, the last code point.
    const std::vector<DicNode> bNodes = expand(a, structure);
    ASSERT_EQ(bNodes.size(), 1u);
    EXPECT_EQ(bNodes[0].getNodeCodePoint(), 'b');
    EXPECT_EQ(bNodes[0].getNodeCodePointCount(), 2);
    EXPECT_FALSE(bNodes[0].isLeavingNode());

    const std::vector<DicNode> cNodes = expand(bNodes[0], structure);
    ASSERT_EQ(cNodes.size(), 1u);
    EXPECT_EQ(cNodes[0].getNodeCodePoint(), 'c');
    EXPECT_EQ(cNodes[0].getNodeCodePointCount(), 3);
    EXPECT_TRUE(cNodes[0].isLeavingNode());
    EXPECT_TRUE(cNodes[0].isTerminal());

    const std::vector<DicNode> sNodes = expand(cNodes[0], structure);
    ASSERT_EQ(sNodes.size(), 1u);
    EXPECT_EQ(sNodes[0].getPtNodePos(), 25);
    int out[WORD_CODE_POINT_LIMIT];
    sNodes[0].outputResult(out);
    // Compares just the four code points written; the rest of the array was never set.
    EXPECT_EQ(std::vector<int>(out, out + sNodes[0].getTotalNodeCodePointCount()),
              (std::vector<int>{'a', 'b', 'c', 's'}));

    DicNode copy;
    DicNodeUtils::initByCopy(&sNodes[0], &copy);
    EXPECT_EQ(copy.getPtNodePos(), 25);
    DicNode next;
    DicNodeUtils::initAsRootWithPreviousWord(&structure, &sNodes[0], &next);
    EXPECT_EQ(next.getPrevWordsTerminalPtNodePos()[0], 25);
    // The four letters of "abcs" and the separating space.
    EXPECT_EQ(next.getPrevWordsLength(), 5);
}

TEST(DicNodeUtilsTest, ExpansionStopsPastFortyFiveConsumedCodePoints) {
    FakeDictionaryStructure structure;
    // The PtNode names its own array, 100, as its children, so this trie never ends and only the
    // depth limit can stop the expansion.
    structure.addChildren(100, {{110, 100, 50, false, true, false, {'z'}}});
    struct Case {
        int depth;
        size_t expectedChildren;
    };
    // A node with 45 consumed code points is still expanded; the first to be refused is the one
    // with 46.
    const Case cases[] = {{44, 1}, {45, 1}, {46, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.depth);
        DicNode node;
        node.initAsRoot(100, nullptr);
        const int z = 'z';
        for (int i = 0; i < c.depth; ++i) {
            DicNode child;
            child.initAsChild(&node, 110, 100, 50, false, true, false, 1, &z);
            node = child;
        }
        EXPECT_EQ(node.getTotalNodeCodePointCount(), c.depth);
        EXPECT_EQ(expand(node, structure).size(), c.expectedChildren);
    }
}

TEST(DicNodeUtilsTest, LanguageCostOfATerminalNode) {
    struct Case {
        const char *name;
        int probability;
        bool withBigram;  // the previous word lists this word with probability 7
        bool useCache;
        float expected;
    };
    // The cost is (255 - probability) / 255, so 100 gives 155 / 255. A node without a probability
    // costs slightly more than the least probable word. With the listed bigram, 1007 takes the
    // place of 100 and the cost becomes negative, about -2.95; it is not cut off at 0.
    const Case cases[] = {
            {"most probable costs nothing", 255, false, false, 0.0f},
            {"least probable costs one", 0, false, false, 1.0f},
            {"no probability", NO_PROBABILITY_VALUE, false, false, 256.0f / 255.0f},
            {"without the cache the bigram is not consulted", 100, true, false, 155.0f / 255.0f},
            {"with the cache a listed bigram counts", 100, true, true, (255.0f - 1007.0f) / 255.0f},
            {"with the cache an unlisted word counts alone", 100, false, true, 155.0f / 255.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeDictionaryStructure structure;
        const int prevWordPos = 500;
        if (c.withBigram) {
            // The target position 10 must match the position given to the node below, and the root
            // must carry 500 as its previous word, or the bigram would not be found.
            structure.addNgram(prevWordPos, 7, 10);
        }
        DicNode root;
        root.initAsRoot(0, &prevWordPos);
        const int a = 'a';
        DicNode node;
        node.initAsChild(&root, 10, NO_DICT_POSITION, c.probability, true, false, false, 1, &a);
        // A new cache for each case, so no bigram looked up earlier can affect the result.
        MultiBigramMap cache;
        EXPECT_FLOAT_EQ(
                DicNodeUtils::getBigramNodeImprobability(&structure, &node, c.useCache ? &cache : nullptr),
                c.expected);
    }
}

TEST(DicNodeUtilsTest, InvalidMultipleWordCandidateCostsTheMaximum) {
    FakeDictionaryStructure structure;
    const int a = 'a';
    DicNode root;
    root.initAsRoot(0, nullptr);
    DicNode first;
    first.initAsChild(&root, 10, NO_DICT_POSITION, 255, true, false, false, 1, &a);
    DicNode second;
    second.initAsRootWithPreviousWord(&first, 0);
    DicNode oneLetter;
    oneLetter.initAsChild(&second, 10, NO_DICT_POSITION, 255, true, false, false, 1, &a);
    // "a a" consists of two one-letter words and is no valid suggestion. The probability of 255
    // would otherwise make the cost 0, so the maximum can only come from that check.
    EXPECT_FLOAT_EQ(DicNodeUtils::getBigramNodeImprobability(&structure, &oneLetter, nullptr), 1.0e7f);
}

}  // namespace
}  // namespace vocabrix
