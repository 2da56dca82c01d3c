// The decoded children arrays and the child lists the search walks: every child they build must be the
// node the dictionary structure itself would have pushed, and each array is read from the structure
// once.
#include "libDict/suggest/core/session/pt_node_array_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libDict/defines.h"
#include "libDict/suggest/core/dicnode/dic_node.h"
#include "libDict/suggest/core/dicnode/dic_node_utils.h"
#include "libDict/suggest/core/dicnode/dic_node_vector.h"
#include "libDict/suggest/core/session/dic_node_child_list.h"
#include "tests/libDict/suggest/core/dicnode/dic_node_comparison.h"
#include "tests/libDict/suggest/core/dicnode/fake_dictionary_structure.h"

namespace vocabrix {
namespace {

using testing_support::FakeDictionaryStructure;

std::vector<int> codePointsOf(const std::string &text) {
    return std::vector<int>(text.begin(), text.end());
}

// Under the root: "a" (a word, with children at 100), "bcd" (one PtNode of three code points, with
// children at 200), "'" (an apostrophe), and a damaged PtNode without code points. Under "a": "t"
// and "nd". Under "bcd": nothing listed.
FakeDictionaryStructure makeStructure() {
    FakeDictionaryStructure structure;
    structure.addChildren(FakeDictionaryStructure::ROOT_POSITION,
                          {{10, 100, 200, true, true, false, codePointsOf("a")},
                           {11, 200, 50, true, true, true, codePointsOf("bcd")},
                           {12, NO_DICT_POSITION, 20, true, false, false, codePointsOf("'")},
                           {13, NO_DICT_POSITION, 5, false, false, false, {}}});
    structure.addChildren(100, {{20, NO_DICT_POSITION, 150, true, false, false, codePointsOf("t")},
                                {21, NO_DICT_POSITION, 140, true, false, false, codePointsOf("nd")}});
    return structure;
}

// The children DicNodeUtils::getAllChildDicNodes gives, as copies.
std::vector<DicNode> childrenFromTheStructure(const DicNode &parent,
                                              const FakeDictionaryStructure &structure) {
    DicNodeVector vector;
    DicNodeUtils::getAllChildDicNodes(&parent, &structure, &vector);
    std::vector<DicNode> children;
    for (int i = 0; i < vector.getSizeAndLock(); ++i) children.push_back(*vector[i]);
    return children;
}

void expectSameChildren(const DicNode &parent, const FakeDictionaryStructure &structure,
                        PtNodeArrayCache *const cache) {
    const std::vector<DicNode> expected = childrenFromTheStructure(parent, structure);
    DicNodeChildList list;
    list.fill(&parent, cache, &structure);
    ASSERT_EQ(list.size(), static_cast<int>(expected.size()));
    for (int i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.getNodeCodePoint(i), expected[static_cast<size_t>(i)].getNodeCodePoint());
        DicNode *const built = list.build(i);
        testing_support::expectSameNode(expected[static_cast<size_t>(i)], *built);
        // The search charges a child before it builds the next one in the same place.
        built->addCost(0.5f, 0.25f, false, 3, ErrorTypeUtils::EDIT_CORRECTION);
        built->forwardInputIndex(0, 2);
    }
}

TEST(DicNodeChildListTest, ChildrenAreTheNodesTheStructureWouldPush) {
    const FakeDictionaryStructure structure = makeStructure();
    PtNodeArrayCache cache;
    DicNode root;
    root.initAsRoot(FakeDictionaryStructure::ROOT_POSITION, nullptr);
    root.addCost(0.125f, 0.0f, false, 1, ErrorTypeUtils::PROXIMITY_CORRECTION);

    DicNodeVector rootChildren;
    DicNodeUtils::getAllChildDicNodes(&root, &structure, &rootChildren);
    ASSERT_EQ(rootChildren.getSizeAndLock(), 4);
    const DicNode a = *rootChildren[0];
    const DicNode b = *rootChildren[1];
    const DicNode apostrophe = *rootChildren[2];
    DicNode bcd = b;  // walked to the last code point of its PtNode
    while (!bcd.isLeavingNode()) {
        DicNodeVector passing;
        passing.pushPassingChild(&bcd);
        bcd = *passing[0];
    }
    DicNode deep = a;
    for (int i = 0; i < 46; ++i) {  // past the consumed-code-point limit
        DicNodeVector next;
        next.pushLeavingChild(&deep, 10, 100, 200, true, true, false, 1, codePointsOf("a").data());
        deep = *next[0];
    }
    struct Case {
        const char *name;
        const DicNode *parent;
    };
    const std::vector<Case> cases = {
            {"a leaving root", &root},
            {"a leaving node with an array", &a},
            {"a leaving node whose array lists nothing", &bcd},
            {"a passing node", &b},
            {"a leaving node without children", &apostrophe},
            {"a node past the limit", &deep},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectSameChildren(*c.parent, structure, &cache);
    }
    // Once more from the cache, now that every array has been read.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", again");
        expectSameChildren(*c.parent, structure, &cache);
    }
}

TEST(PtNodeArrayCacheTest, EachArrayIsReadFromTheStructureOnce) {
    const FakeDictionaryStructure structure = makeStructure();
    PtNodeArrayCache cache;
    DicNode root;
    root.initAsRoot(FakeDictionaryStructure::ROOT_POSITION, nullptr);
    DicNode otherRoot;  // another node pointing at the same array
    const int previousWord = 77;
    otherRoot.initAsRoot(FakeDictionaryStructure::ROOT_POSITION, &previousWord);

    const PtNodeArrayCache::ArrayRange first = cache.getChildren(&root, &structure);
    EXPECT_EQ(structure.childArrayReadCount(), 1);
    EXPECT_EQ(first.count, 4);
    const PtNodeArrayCache::ArrayRange again = cache.getChildren(&otherRoot, &structure);
    EXPECT_EQ(structure.childArrayReadCount(), 1);
    EXPECT_EQ(again.first, first.first);
    EXPECT_EQ(again.count, first.count);
    EXPECT_EQ(cache.getArrayCount(), 1);

    // Children built from the records follow the parent they are built for.
    DicNode fromCache;
    cache.buildChild(&otherRoot, first.first, false, &fromCache);
    EXPECT_EQ(fromCache.getPrevWordsTerminalPtNodePos()[0], previousWord);
    EXPECT_EQ(fromCache.getPtNodePos(), 10);

    cache.clear();
    EXPECT_EQ(cache.getArrayCount(), 0);
    cache.getChildren(&root, &structure);
    EXPECT_EQ(structure.childArrayReadCount(), 2);
}

TEST(PtNodeArrayCacheTest, ManyArraysStayFindable) {
    // Enough arrays to make the table grow several times; every one still answers with its own
    // PtNodes and is read once.
    FakeDictionaryStructure structure;
    constexpr int ARRAY_COUNT = 5000;
    for (int i = 0; i < ARRAY_COUNT; ++i) {
        structure.addChildren(1000 + 7 * i,
                              {{i, NO_DICT_POSITION, i % 256, true, false, false,
                                std::vector<int>(static_cast<size_t>(1 + i % 3), 'a' + i % 26)}});
    }
    PtNodeArrayCache cache;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < ARRAY_COUNT; ++i) {
            DicNode parent;
            parent.initAsRoot(1000 + 7 * i, nullptr);
            const PtNodeArrayCache::ArrayRange range = cache.getChildren(&parent, &structure);
            ASSERT_EQ(range.count, 1);
            const PtNodeArrayCache::PtNodeRecord &record = cache.getRecord(range.first);
            ASSERT_EQ(record.ptNodePos, i);
            ASSERT_EQ(record.mergedNodeCodePointCount, 1 + i % 3);
            ASSERT_EQ(cache.getCodePoints(record)[0], 'a' + i % 26);
        }
    }
    EXPECT_EQ(structure.childArrayReadCount(), ARRAY_COUNT);
    EXPECT_EQ(cache.getArrayCount(), ARRAY_COUNT);
}

TEST(PtNodeArrayCacheTest, ADamagedNodePointingNowhereIsAskedEveryTime) {
    // The structure notes the damage when it is asked; the cache must not hide it.
    const FakeDictionaryStructure structure = makeStructure();
    PtNodeArrayCache cache;
    DicNode damaged;
    damaged.initAsRoot(NO_DICT_POSITION, nullptr);
    EXPECT_EQ(cache.getChildren(&damaged, &structure).count, 0);
    EXPECT_EQ(cache.getChildren(&damaged, &structure).count, 0);
    EXPECT_EQ(structure.childArrayReadCount(), 2);
    EXPECT_EQ(cache.getArrayCount(), 0);
}

}  // namespace
}  // namespace vocabrix
