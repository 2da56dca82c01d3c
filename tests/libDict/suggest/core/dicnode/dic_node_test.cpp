/*
 * Builds short chains of search nodes by hand, with no dictionary behind them, and reads back
 * their state. A root comes first, leaving children add whole PtNodes, passing children step
 * through one PtNode, and a finished word can become the root of the next. Much of what is checked
 * rests on one distinction: a leaving child puts the code points of its PtNode into the output at
 * once, but counts as consumed just the one it stands on. Later tests cover input indices, costs,
 * digraphs, copying and rebuilding in place, and the last one covers the vector that records
 * PtNodes without building nodes.
 */
#include "libDict/suggest/core/dicnode/dic_node.h"

#include <gtest/gtest.h>

#include <vector>

#include "libDict/defines.h"
#include "libDict/suggest/core/dicnode/dic_node_vector.h"
#include "tests/libDict/suggest/core/dicnode/dic_node_comparison.h"

namespace vocabrix {
namespace {

constexpr int kRootPos = 0;

// The pointer handed to initAsRoot is the address of the parameter, which is gone once this
// returns. Tests that read the previous word from such a root, or from its child, therefore need
// the node to hold the value itself.
DicNode makeRoot(const int prevWordPos = NO_DICT_POSITION) {
    DicNode root;
    root.initAsRoot(kRootPos, &prevWordPos);
    return root;
}

// A leaving child whose PtNode holds the given code points.
DicNode makeChild(const DicNode &parent, const std::vector<int> &codePoints, const int ptNodePos = 10,
                  const bool isTerminal = true, const int probability = 100, const bool blacklisted = false) {
    DicNode child;
    // The PtNode is given no children of its own, so hasChildren() on such a node can be true only
    // while code points of the same PtNode are still to come.
    child.initAsChild(&parent, ptNodePos, NO_DICT_POSITION, probability, isTerminal, false, blacklisted,
                      static_cast<int>(codePoints.size()), codePoints.data());
    return child;
}

// The array is 4 entries longer than a full output and filled with -7, so a test can see where
// outputResult stopped writing and whether it went past the limit.
std::vector<int> output(const DicNode &node) {
    std::vector<int> out(WORD_CODE_POINT_LIMIT + 4, -7);
    node.outputResult(out.data());
    return out;
}

// Makes one code point per byte, which is right for ASCII text only; other letters are passed to
// the tests as numbers. The cast keeps bytes above 0x7F from turning negative where char is
// signed.
std::vector<int> word(const char *text) {
    std::vector<int> codePoints;
    for (const char *p = text; *p; ++p) {
        codePoints.push_back(static_cast<unsigned char>(*p));
    }
    return codePoints;
}

// The parentheses matter: with braces, the vector would hold the two values count and codePoint
// instead of count copies.
std::vector<int> repeated(const int count, const int codePoint = 'x') {
    return std::vector<int>(count, codePoint);
}

TEST(DicNodeTest, RootIsALeavingNonTerminalNodeWithChildren) {
    const int prevWordPos = 77;
    DicNode root;
    root.initAsRoot(kRootPos, &prevWordPos);
    EXPECT_EQ(root.getPtNodePos(), NO_DICT_POSITION);
    EXPECT_EQ(root.getChildrenPtNodeArrayPos(), kRootPos);
    EXPECT_EQ(root.getProbability(), NO_PROBABILITY_VALUE);
    EXPECT_EQ(root.getNodeCodePoint(), NO_CODE_POINT);
    EXPECT_TRUE(root.isLeavingNode());
    EXPECT_TRUE(root.hasChildren());
    EXPECT_FALSE(root.isTerminal());
    EXPECT_EQ(root.getPrevWordsTerminalPtNodePos()[0], 77);
    EXPECT_EQ(root.getTotalNodeCodePointCount(), 0);
    EXPECT_EQ(root.getInputIndex(0), 0);
    EXPECT_EQ(root.getSecondWordFirstInputIndex(nullptr), NO_INDEX);
    // The value read as long as no distance after the first word has been saved.
    EXPECT_EQ(root.getNormalizedCompoundDistanceAfterFirstWord(), 1.0e7f);
    EXPECT_EQ(root.getContainedErrorTypes(), ErrorTypeUtils::NOT_AN_ERROR);

    // No previous-word array means no previous word.
    DicNode rootWithoutContext;
    rootWithoutContext.initAsRoot(kRootPos, nullptr);
    EXPECT_EQ(rootWithoutContext.getPrevWordsTerminalPtNodePos()[0], NO_DICT_POSITION);
}

TEST(DicNodeTest, LeavingChildCarriesItsPtNodeAndAppendsAllItsCodePoints) {
    const DicNode root = makeRoot(5);
    const DicNode child = makeChild(root, word("abc"), 42, true, 200, false);
    EXPECT_EQ(child.getPtNodePos(), 42);
    EXPECT_EQ(child.getProbability(), 200);
    // The node stands on the first of three code points, so its own count is 1, while the leaving
    // depth of 3 and the output count of 3 already cover the whole PtNode.
    EXPECT_EQ(child.getNodeCodePoint(), 'a');
    EXPECT_EQ(child.getNodeCodePointCount(), 1);
    EXPECT_EQ(child.getLeavingDepth(), 3);
    EXPECT_FALSE(child.isLeavingNode());
    EXPECT_TRUE(child.hasChildren());  // the rest of its PtNode
    EXPECT_EQ(child.getPrevWordsTerminalPtNodePos()[0], 5);
    EXPECT_EQ(child.getDicNodeStateOutput().getOutputtedCodePointCount(), 3);
    EXPECT_EQ(child.getCodePointBuf()[3], 0);

    // Each passing child moves one code point on within the same PtNode: the position stays 42
    // while the count goes from 1 to 2.
    DicNode passing;
    passing.initAsPassingChild(&child);
    EXPECT_EQ(passing.getNodeCodePoint(), 'b');
    EXPECT_EQ(passing.getNodeCodePointCount(), 2);
    EXPECT_EQ(passing.getPtNodePos(), 42);
    DicNode last;
    last.initAsPassingChild(&passing);
    EXPECT_EQ(last.getNodeCodePoint(), 'c');
    // On the last code point nothing of the PtNode is left, so hasChildren() now answers for the
    // PtNode itself, which makeChild gave no children.
    EXPECT_TRUE(last.isLeavingNode());
    EXPECT_FALSE(last.hasChildren());
}

TEST(DicNodeTest, OutputNeverGrowsPastTheBuffer) {
    const DicNode root = makeRoot();
    const DicNode first = makeChild(root, repeated(40, 'a'));
    // 40 + 10 would be 50 code points, but 48 fit: eight of the ten b's are kept, at indices 40 to
    // 47, and two are dropped.
    const DicNode second = makeChild(first, repeated(10, 'b'));
    const DicNodeStateOutput &out = second.getDicNodeStateOutput();
    ASSERT_EQ(out.getOutputtedCodePointCount(), WORD_CODE_POINT_LIMIT);
    EXPECT_EQ(out.getCodePointBuf()[39], 'a');
    EXPECT_EQ(out.getCodePointBuf()[40], 'b');
    EXPECT_EQ(out.getCodePointBuf()[47], 'b');
    // Nothing more fits; a further child keeps the buffer as it is.
    const DicNode third = makeChild(second, word("zz"));
    EXPECT_EQ(third.getDicNodeStateOutput().getOutputtedCodePointCount(), WORD_CODE_POINT_LIMIT);
    EXPECT_EQ(third.getCodePointBuf()[47], 'b');
}

// A count that is not positive, or a missing array, must be treated as an empty PtNode: the child
// keeps the output and depth of its parent and has no code point of its own.
TEST(DicNodeTest, DamagedCodePointCountsAddNothingToTheOutput) {
    struct Case {
        const char *name;
        int count;
        bool nullArray;
    };
    // The null array comes with a plausible count of 3, so checking the count alone would not be
    // enough.
    const Case cases[] = {
            {"negative", -1, false},
            {"very negative", -100000, false},
            {"zero", 0, false},
            {"null array", 3, true},
    };
    const std::vector<int> codePoints = word("abc");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The parent already holds one code point, so the checks can tell "nothing added" (count
        // 1, terminator at index 1) from "output reset" (count 0).
        const DicNode parent = makeChild(makeRoot(), word("q"));
        DicNode child;
        child.initAsChild(&parent, 10, NO_DICT_POSITION, 100, true, false, false, c.count,
                          c.nullArray ? nullptr : codePoints.data());
        EXPECT_EQ(child.getDicNodeStateOutput().getOutputtedCodePointCount(), 1);
        EXPECT_EQ(child.getCodePointBuf()[1], 0);
        EXPECT_EQ(child.getNodeCodePoint(), NO_CODE_POINT);
        EXPECT_EQ(child.getLeavingDepth(), parent.getLeavingDepth());
    }
}

TEST(DicNodeTest, RootAfterAWordHoldsTheWordAndASpace) {
    const DicNode first = makeChild(makeRoot(), word("ab"), 10);
    DicNode second;
    // The word is taken from the output buffer, so all of "ab" goes over although the node stands
    // on its first letter. With the space that makes 3 code points, and the length of the previous
    // words includes that space.
    second.initAsRootWithPreviousWord(&first, kRootPos);
    EXPECT_EQ(second.getPrevWordsTerminalPtNodePos()[0], 10);
    EXPECT_EQ(second.getDicNodeStateOutput().getOutputtedCodePointCount(), 3);
    EXPECT_EQ(second.getPrevWordsLength(), 3);
    EXPECT_EQ(second.getDicNodeStateOutput().getPrevWordStart(), 0);
    EXPECT_EQ(second.getPrevWordCount(), 1);
    EXPECT_TRUE(second.hasMultipleWords());
    EXPECT_EQ(second.getTotalNodeSpaceCount(), 1);

    const DicNode secondWord = makeChild(second, word("cd"), 20);
    // Three code points from "ab " plus the one consumed letter of "cd"; the d is in the buffer
    // but not counted yet.
    EXPECT_EQ(secondWord.getTotalNodeCodePointCount(), 4);
    DicNode third;
    third.initAsRootWithPreviousWord(&secondWord, kRootPos);
    EXPECT_EQ(third.getDicNodeStateOutput().getOutputtedCodePointCount(), 6);
    EXPECT_EQ(third.getPrevWordsLength(), 6);
    // 3 + 2 + 1 gives 6 code points. The start index is that of the latest previous word, "cd",
    // which begins at 3 behind "ab ".
    EXPECT_EQ(third.getDicNodeStateOutput().getPrevWordStart(), 3);
    EXPECT_EQ(third.getPrevWordCount(), 2);
    EXPECT_EQ(third.getTotalNodeSpaceCount(), 2);
    const std::vector<int> out = output(third);
    // The -7 at index 6 shows that outputResult writes the code points and no terminator after
    // them.
    EXPECT_EQ(std::vector<int>(out.begin(), out.begin() + 7),
              (std::vector<int>{'a', 'b', ' ', 'c', 'd', ' ', -7}));
}

// Twenty rounds of "a " take 40 code points, which fit into the 48 of the buffer. So the count
// stops because of its own limit and not because the output is full.
TEST(DicNodeTest, PreviousWordCountStopsAtEighteen) {
    DicNode node = makeRoot();
    for (int i = 0; i < 20; ++i) {
        const DicNode wordNode = makeChild(node, word("a"));
        node.initAsRootWithPreviousWord(&wordNode, kRootPos);
    }
    EXPECT_EQ(node.getPrevWordCount(), 18);
}

TEST(DicNodeTest, RootAfterAFullOutputStaysInsideTheBuffer) {
    // 48 code points leave no room for the separating space.
    const DicNode full = makeChild(makeRoot(), repeated(WORD_CODE_POINT_LIMIT, 'a'));
    DicNode next;
    next.initAsRootWithPreviousWord(&full, kRootPos);
    EXPECT_EQ(next.getDicNodeStateOutput().getOutputtedCodePointCount(), WORD_CODE_POINT_LIMIT);
    // With no room for the space, the previous words take up the whole buffer and the current word
    // would begin at index 48, one past the end. Queries about its letters must then answer "none"
    // and not read there.
    EXPECT_EQ(next.getPrevWordsLength(), WORD_CODE_POINT_LIMIT);
    EXPECT_TRUE(next.isTotalInputSizeExceedingLimit());
    EXPECT_FALSE(next.isFirstCharUppercase());
    EXPECT_EQ(next.getCurrentWordCodePointAt(0), NO_CODE_POINT);
    const std::vector<int> out = output(next);
    EXPECT_EQ(out[47], 'a');
    EXPECT_EQ(out[48], -7);  // nothing written past 48

    // One short of full: the space still fits and takes the last slot.
    const DicNode almost = makeChild(makeRoot(), repeated(WORD_CODE_POINT_LIMIT - 1, 'a'));
    DicNode afterAlmost;
    afterAlmost.initAsRootWithPreviousWord(&almost, kRootPos);
    EXPECT_EQ(afterAlmost.getDicNodeStateOutput().getOutputtedCodePointCount(), WORD_CODE_POINT_LIMIT);
    EXPECT_EQ(afterAlmost.getCodePointBuf()[47], ' ');
}

TEST(DicNodeTest, OutputResultCopiesOnlyConsumedCodePoints) {
    const DicNode child = makeChild(makeRoot(), word("abc"));
    const std::vector<int> out = output(child);
    EXPECT_EQ(out[0], 'a');
    EXPECT_EQ(out[1], -7);  // b and c are in the buffer but not yet consumed
}

TEST(DicNodeTest, MultipleWordValidityAndSafetyNet) {
    struct Case {
        const char *prevWord;
        const char *currentWord;
        bool blacklisted;
        bool valid;
        bool filtered;
    };
    // Two words of one letter each are invalid and filtered; it is enough that either word is
    // longer. The last row shows that the two checks are separate: a blacklisted word makes the
    // suggestion invalid, but the safety net lets it through.
    const Case cases[] = {
            {"a", "b", false, false, true},   {"a", "bc", false, true, false},
            {"ab", "c", false, true, false},  {"ab", "cd", false, true, false},
            {"ab", "cd", true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.prevWord) + " " + c.currentWord);
        const DicNode prev = makeChild(makeRoot(), word(c.prevWord));
        DicNode root;
        root.initAsRootWithPreviousWord(&prev, kRootPos);
        // One leaving node per code point, so that depth equals the word's length.
        DicNode node = root;
        for (const int codePoint : word(c.currentWord)) {
            // The flag goes to the nodes of the current word; the previous word is built without
            // it. Each child is complete before it replaces its parent in node.
            node = makeChild(node, {codePoint}, 10, true, 100, c.blacklisted);
        }
        EXPECT_EQ(node.isValidMultipleWordSuggestion(), c.valid);
        EXPECT_EQ(node.shouldBeFilteredBySafetyNetForBigram(), c.filtered);
    }
    EXPECT_TRUE(makeRoot().shouldBeFilteredBySafetyNetForBigram());  // depth 0
}

TEST(DicNodeTest, CodePointPredicates) {
    struct Case {
        int codePoint;
        bool intentionalOmission;
        bool zeroCostOmission;
        bool firstCharUppercase;
    };
    // The apostrophe may be omitted on purpose and at no cost, the hyphen on purpose but not for
    // free. 0xC9 is É, an uppercase letter outside ASCII, and is expected not to count as
    // uppercase.
    const Case cases[] = {
            {'\'', true, true, false}, {'-', true, false, false}, {'a', false, false, false},
            {'A', false, false, true}, {'Z', false, false, true}, {0xC9, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.codePoint);
        const DicNode node = makeChild(makeRoot(), {c.codePoint});
        EXPECT_EQ(node.canBeIntentionalOmission(), c.intentionalOmission);
        EXPECT_EQ(node.isZeroCostOmission(), c.zeroCostOmission);
        EXPECT_EQ(node.isFirstCharUppercase(), c.firstCharUppercase);
    }
}

TEST(DicNodeTest, ForwardInputIndex) {
    struct Case {
        int start;
        int count;
        int expected;
    };
    // A forward step from a negative index starts from 0, so -1 and 2 give 2 and not 1. A step of
    // 0 changes nothing, so -1 stays -1.
    const Case cases[] = {{-1, 2, 2}, {3, 2, 5}, {3, 0, 3}, {-1, 0, -1}, {0, 1, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.count);
        DicNode node = makeRoot();
        // Sets the index outright, negative values included, whereas forwardInputIndex adds to it.
        node.updateInputIndexG(0, c.start);
        node.forwardInputIndex(0, c.count);
        EXPECT_EQ(node.getInputIndex(0), c.expected);
        // The two pointers are tracked separately: moving pointer 0 leaves pointer 1 where it was.
        EXPECT_EQ(node.getInputIndex(1), 0);
    }
    // Pointer ids other than 0 and 1 do not exist: nothing is written or read outside the node.
    DicNode node = makeRoot();
    node.forwardInputIndex(2, 5);
    node.forwardInputIndex(-1, 5);
    node.updateInputIndexG(7, 5);
    EXPECT_EQ(node.getInputIndex(0), 0);
    EXPECT_EQ(node.getInputIndex(1), 0);
    // Reading an id that does not exist gives 0.
    EXPECT_EQ(node.getInputIndex(2), 0);
}

TEST(DicNodeTest, InputQueriesAgainstTheInputSize) {
    DicNode node = makeRoot();
    node.forwardInputIndex(0, 3);
    // With the index at 3, a size of 4 leaves one input to consume, while a size of 3 leaves none,
    // which makes further letters completions.
    EXPECT_FALSE(node.isCompletion(4));
    EXPECT_TRUE(node.isCompletion(3));
    // Looking ahead needs two inputs left: 5 - 3 is enough, 4 - 3 is not.
    EXPECT_TRUE(node.canDoLookAheadCorrection(5));
    EXPECT_FALSE(node.canDoLookAheadCorrection(4));
}

TEST(DicNodeTest, SecondWordInputIndexIsMarkedOnTheFirstLetterOfTheSecondWord) {
    const DicNode prev = makeChild(makeRoot(), word("ab"));
    DicNode root;
    root.initAsRootWithPreviousWord(&prev, kRootPos);
    DicNode firstLetter = makeChild(root, word("c"));
    // Setting the index also records it as the start of the second word, because this node stands
    // on the first letter after one previous word.
    firstLetter.updateInputIndexG(0, 3);
    EXPECT_EQ(firstLetter.getInputIndex(0), 3);
    EXPECT_EQ(firstLetter.getDicNodeStateOutput().getSecondWordFirstInputIndex(), 3);

    // Not on a first word, nor past the first letter.
    DicNode single = makeChild(makeRoot(), word("c"));
    single.updateInputIndexG(0, 3);
    EXPECT_EQ(single.getDicNodeStateOutput().getSecondWordFirstInputIndex(), NO_INDEX);
    // The child takes over the mark of 3 from its parent. Moving its own index to 4 must not
    // overwrite that, since it is already on the second letter.
    DicNode secondLetter = makeChild(firstLetter, word("d"));
    secondLetter.updateInputIndexG(0, 4);
    EXPECT_EQ(secondLetter.getDicNodeStateOutput().getSecondWordFirstInputIndex(), 3);
}

TEST(DicNodeTest, AddCost) {
    struct Case {
        const char *name;
        bool normalize;
        int inputIndex;
        ErrorTypeUtils::ErrorType errorType;
        float expectedNormalized;
        int edits;
        int proximities;
        int completions;
    };
    // The normalized distance is the total of 3 divided by the inputs consumed, not by the 10
    // passed to addCost: 3 / 4 gives 0.75. With nothing consumed the divisor is 1, which avoids a
    // division by zero. Without normalizing, the index plays no part and the result stays 3.
    const Case cases[] = {
            {"plain", false, 4, ErrorTypeUtils::NOT_AN_ERROR, 3.0f, 0, 0, 0},
            {"normalized by consumed input", true, 4, ErrorTypeUtils::EDIT_CORRECTION, 0.75f, 1, 0, 0},
            {"no input consumed divides by one", true, 0, ErrorTypeUtils::PROXIMITY_CORRECTION, 3.0f, 0, 1,
             0},
            {"all three counters at once", false, 0,
             ErrorTypeUtils::EDIT_CORRECTION | ErrorTypeUtils::PROXIMITY_CORRECTION |
                     ErrorTypeUtils::COMPLETION,
             3.0f, 1, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DicNode node = makeRoot();
        // The index must be moved before the cost is added, because addCost computes the
        // normalized distance from the index at that moment.
        node.forwardInputIndex(0, c.inputIndex);
        node.addCost(1.0f, 2.0f, c.normalize, 10, c.errorType);
        EXPECT_FLOAT_EQ(node.getCompoundDistance(), 3.0f);
        // The argument weighs the second cost only: 1 + 2 * 0.5 gives 2.
        EXPECT_FLOAT_EQ(node.getCompoundDistance(0.5f), 2.0f);
        EXPECT_FLOAT_EQ(node.getNormalizedCompoundDistance(), c.expectedNormalized);
        EXPECT_EQ(node.getContainedErrorTypes(), c.errorType);
        EXPECT_EQ(node.getEditCorrectionCount(), c.edits);
        EXPECT_EQ(node.getProximityCorrectionCount(), c.proximities);
        // The spatial part is divided by the index plus one, whatever the normalize flag says: 1 /
        // 5 for index 4, and 1 / 1 for index 0.
        EXPECT_FLOAT_EQ(node.getNormalizedSpatialDistance(), 1.0f / static_cast<float>(c.inputIndex + 1));
    }
}

TEST(DicNodeTest, CostsAndErrorsAccumulateAndCarryIntoChildren) {
    DicNode root = makeRoot();
    root.addCost(1.0f, 1.0f, false, 0, ErrorTypeUtils::MATCH_WITH_CASE_ERROR);
    DicNode child = makeChild(root, word("a"));
    child.addCost(0.5f, 0.25f, false, 0, ErrorTypeUtils::COMPLETION);
    // The child starts from the 2 charged to its parent and adds 0.5 + 0.25. Its error types are
    // likewise joined to those of the parent, not put in their place.
    EXPECT_FLOAT_EQ(child.getCompoundDistance(), 2.75f);
    EXPECT_EQ(child.getContainedErrorTypes(),
              ErrorTypeUtils::MATCH_WITH_CASE_ERROR | ErrorTypeUtils::COMPLETION);
    EXPECT_FALSE(child.hasMatchedOrProximityCodePoints());  // its one code point was a completion
    const DicNode grandChild = makeChild(child, word("b"));
    // Two code points are consumed by now and one completion is charged, so one code point remains
    // that was not a completion.
    EXPECT_TRUE(grandChild.hasMatchedOrProximityCodePoints());
}

TEST(DicNodeTest, DistanceAfterFirstWordIsSavedOnce) {
    DicNode node = makeRoot();
    node.addCost(1.0f, 0.0f, false, 0, ErrorTypeUtils::NOT_AN_ERROR);
    node.saveNormalizedCompoundDistanceAfterFirstWordIfNoneYet();
    // Brings the running distance to 2. The second save must leave the 1 from the first in place,
    // or the distance after the first word would drift as later words are added.
    node.addCost(1.0f, 0.0f, false, 0, ErrorTypeUtils::NOT_AN_ERROR);
    node.saveNormalizedCompoundDistanceAfterFirstWordIfNoneYet();
    EXPECT_FLOAT_EQ(node.getNormalizedCompoundDistanceAfterFirstWord(), 1.0f);
    DicNode copy;
    copy.initByCopy(&node);
    EXPECT_FLOAT_EQ(copy.getNormalizedCompoundDistanceAfterFirstWord(), 1.0f);
}

TEST(DicNodeTest, DigraphIndexCyclesAndSelectsTheDigraphLetter) {
    DicNode node = makeChild(makeRoot(), {0xF6});  // o with diaeresis
    // For ö the first step gives o, the second e, and the third returns to the letter itself,
    // which also ends the digraph state. The fourth step below begins the cycle anew.
    const int expected[] = {'o', 'e', 0xF6};
    for (const int codePoint : expected) {
        node.advanceDigraphIndex();
        EXPECT_EQ(node.getNodeCodePoint(), codePoint);
    }
    EXPECT_FALSE(node.isInDigraph());
    node.advanceDigraphIndex();
    EXPECT_TRUE(node.isInDigraph());

    // A code point without a digraph reads as none inside one.
    DicNode plain = makeChild(makeRoot(), word("x"));
    // The index advances even though x has no digraph, so the lookup finds no letter for that
    // position.
    plain.advanceDigraphIndex();
    EXPECT_EQ(plain.getNodeCodePoint(), NO_CODE_POINT);
}

TEST(DicNodeTest, CurrentWordCodePointsOutsideTheBufferReadAsNone) {
    const DicNode node = makeChild(makeRoot(), word("ab"));
    EXPECT_EQ(node.getCurrentWordCodePointAt(0), 'a');
    // Index 2 is the terminator behind "ab": it lies inside the buffer and reads as 0, which is
    // different from NO_CODE_POINT for an index outside it.
    EXPECT_EQ(node.getCurrentWordCodePointAt(2), 0);
    EXPECT_EQ(node.getCurrentWordCodePointAt(-1), NO_CODE_POINT);
    EXPECT_EQ(node.getCurrentWordCodePointAt(WORD_CODE_POINT_LIMIT), NO_CODE_POINT);
}

TEST(DicNodeTest, CopiesCarryEverythingANodeDefines) {
    // The previous word, cost, error and input index are given values that differ from a fresh
    // node's, so a field that a copy leaves out shows up as a difference.
    DicNode parent = makeChild(makeRoot(7), word("ab"), 42, true, 150);
    parent.addCost(0.25f, 0.5f, false, 3, ErrorTypeUtils::PROXIMITY_CORRECTION);
    parent.forwardInputIndex(0, 2);
    DicNode child = makeChild(parent, word("cde"), 43);
    DicNode copy = makeChild(makeRoot(), repeated(40), 99);  // a copy overwrites whatever was there
    copy.initByCopy(&child);
    testing_support::expectSameNode(child, copy);
    // This runs the copy constructor, the second way of copying next to initByCopy; both must give
    // the same node.
    const DicNode assigned = child;
    testing_support::expectSameNode(child, assigned);
}

TEST(DicNodeTest, ChildBuiltAgainInPlaceEqualsAFreshChild) {
    // The search builds the children of one node one after another in the same node, and may charge
    // each before the next is built; reinitAsChild must give what initAsChild gives.
    struct Case {
        const char *name;
        std::vector<int> codePoints;
        bool terminal;
        int probability;
    };
    DicNode parent = makeChild(makeRoot(3), word("wor"), 20, false, 90);
    parent.addCost(0.125f, 0.0f, false, 4, ErrorTypeUtils::EDIT_CORRECTION);
    parent.forwardInputIndex(0, 1);
    // The order matters, since each case is built over what the one before left behind: 1, 4, 60,
    // 0 and again 1 code points. After the parent's 3, only 45 of the 60 fit. The cases after that
    // show whether a shorter child still carries a longer one's letters or count.
    const std::vector<Case> cases = {
            {"one code point", word("d"), true, 120},
            {"several code points", word("ldly"), false, 80},
            {"more than the buffer holds", repeated(60, 'z'), true, 10},
            {"no code points", {}, false, 0},
            {"one code point again", word("k"), true, 200},
    };
    // Declared outside the loop so that the node keeps its state from case to case, while fresh is
    // new each time.
    DicNode inPlace;
    bool first = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DicNode fresh;
        fresh.initAsChild(&parent, 30, 40, c.probability, c.terminal, true, false,
                          static_cast<int>(c.codePoints.size()), c.codePoints.data());
        if (first) {
            // The first child has to be built in full; reinitAsChild is used only on a node that
            // already holds a child of the same parent.
            inPlace.initAsChild(&parent, 30, 40, c.probability, c.terminal, true, false,
                                static_cast<int>(c.codePoints.size()), c.codePoints.data());
            first = false;
        } else {
            inPlace.reinitAsChild(&parent, 30, 40, c.probability, c.terminal, true, false,
                                  static_cast<int>(c.codePoints.size()), c.codePoints.data());
        }
        testing_support::expectSameNode(fresh, inPlace);
        // The caller charges the child before the next one is built.
        inPlace.addCost(0.5f, 0.25f, false, 4, ErrorTypeUtils::COMPLETION);
        // Together with the cost above, this leaves distances, a completion and a moved index that
        // the next rebuild has to reset to the parent's values.
        inPlace.forwardInputIndex(0, 1);
    }
}

TEST(DicNodeVectorTest, RecordingVectorKeepsWhatTheStructureSaysInsteadOfBuildingNodes) {
    const DicNode root = makeRoot();
    DicNodeVector records(4, DicNodeVector::Mode::RECORD_PT_NODES);
    const std::vector<int> abc = word("abc");
    const std::vector<int> tooLong = repeated(60, 'q');
    records.pushLeavingChild(&root, 10, 20, 30, true, false, true, 3, abc.data());
    records.pushLeavingChild(&root, 11, NO_DICT_POSITION, 5, false, true, false, 60, tooLong.data());
    records.pushLeavingChild(&root, 12, 21, 6, false, false, false, 2, nullptr);
    records.pushPassingChild(&root);  // only structures fill a recording vector; nothing happens
    // Stops the test if the size is wrong, since the records are indexed below. The size counts
    // records here, although asking for a node gives null.
    ASSERT_EQ(records.getSizeAndLock(), 3);
    EXPECT_EQ(records[0], nullptr);

    const std::vector<DicNodeVector::PtNodeRecord> &list = records.getRecords();
    const std::vector<int> &codePoints = records.getRecordedCodePoints();
    EXPECT_EQ(list[0].ptNodePos, 10);
    EXPECT_EQ(list[0].childrenPtNodeArrayPos, 20);
    EXPECT_EQ(list[0].probability, 30);
    EXPECT_TRUE(list[0].isTerminal);
    EXPECT_FALSE(list[0].hasChildren);
    EXPECT_TRUE(list[0].isBlacklistedOrNotAWord);
    EXPECT_EQ(std::vector<int>(codePoints.begin() + list[0].firstCodePointIndex,
                               codePoints.begin() + list[0].firstCodePointIndex + 3),
              abc);
    // A node never takes more than a word's worth of code points; the count is kept as given.
    EXPECT_EQ(list[1].mergedNodeCodePointCount, 60);
    // The code points of the records lie one after another in one shared list: "abc" takes 0 to 2,
    // so the next record starts at 3. Of its 60 code points 48 are stored, which makes 51 in
    // total; the third record, with a null array, adds none.
    EXPECT_EQ(list[1].firstCodePointIndex, 3);
    EXPECT_EQ(codePoints.size(), static_cast<size_t>(3 + WORD_CODE_POINT_LIMIT));
    EXPECT_TRUE(list[1].hasCodePointArray);
    // The flag keeps a missing array apart from a present one, as the count of 2 given with it
    // would not tell.
    EXPECT_FALSE(list[2].hasCodePointArray);

    records.clear();
    EXPECT_EQ(records.getSizeAndLock(), 0);
    EXPECT_TRUE(records.getRecordedCodePoints().empty());
}

}  // namespace
}  // namespace vocabrix
