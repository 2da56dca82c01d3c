/*
 * Builds search nodes and answers questions about the words they have spelled so far. A root
 * starts a word, a leaving child enters a new PtNode by consuming its first code point, and
 * passing children consume the rest one at a time. Each initialiser sets both halves of a node:
 * the properties, which say where it stands in the trie, and the state, which carries input,
 * output and costs. The queries combine the two, because the current word's length comes from the
 * properties while the previous words' length and the code points come from the state's output.
 */
#include "libDict/suggest/core/dicnode/dic_node.h"

#include "libDict/suggest/core/dictionary/digraph_utils.h"
#include "libDict/suggest/core/layout/proximity_info_state.h"

namespace vocabrix {

// Only the first entry of prevWordsPtNodePos is read.
void DicNode::initAsRoot(const int rootPtNodeArrayPos, const int *const prevWordsPtNodePos) {
    mDicNodeProperties.initForRoot(rootPtNodeArrayPos, prevWordsPtNodePos);
    mDicNodeState.init();
}

// The finished word's PtNode position becomes the new root's previous-word position, and every
// child built below this root inherits it. The state is derived from the finished node's state,
// not reset as in initAsRoot.
void DicNode::initAsRootWithPreviousWord(const DicNode *const prevWordLastNode,
                                         const int rootPtNodeArrayPos) {
    mDicNodeProperties.initForRootWithPrevWord(rootPtNodeArrayPos, prevWordLastNode->getPtNodePos());
    mDicNodeState.initAsRootWithPreviousWord(&prevWordLastNode->mDicNodeState);
}

namespace {

// The properties of a leaving child, shared by initAsChild and reinitAsChild. A count that is not
// positive or a null array gives a child without code points.
int initChildProperties(DicNodeProperties *const properties, const DicNode *const parent, const int ptNodePos,
                        const int childrenPtNodeArrayPos, const int probability, const bool isTerminal,
                        const bool hasChildren, const bool isBlacklistedOrNotAWord,
                        const int mergedNodeCodePointCount, const int *const mergedNodeCodePoints) {
    const bool hasCodePoints = mergedNodeCodePoints && mergedNodeCodePointCount > 0;
    const int codePointCount = hasCodePoints ? mergedNodeCodePointCount : 0;
    // A child consumes one code point at once, however many its PtNode holds. Under a parent with
    // depth and leaving depth 2, a PtNode of three code points gives depth 3 and leaving depth 5,
    // so two passing children must follow before the node counts as leaving.
    const std::uint16_t depth = static_cast<std::uint16_t>(parent->getNodeCodePointCount() + 1);
    const std::uint16_t leavingDepth = static_cast<std::uint16_t>(parent->getLeavingDepth() + codePointCount);
    properties->initForChild(ptNodePos, childrenPtNodeArrayPos,
                             hasCodePoints ? mergedNodeCodePoints[0] : NO_CODE_POINT, probability, isTerminal,
                             hasChildren, isBlacklistedOrNotAWord, depth, leavingDepth,
                             parent->getPrevWordsTerminalPtNodePos());
    // Callers hand this cleaned count to the state, so a negative count, or a positive one with a
    // null array, arrives there as 0.
    return codePointCount;
}

}  // namespace

void DicNode::initAsChild(const DicNode *const parent, const int ptNodePos, const int childrenPtNodeArrayPos,
                          const int probability, const bool isTerminal, const bool hasChildren,
                          const bool isBlacklistedOrNotAWord, const int mergedNodeCodePointCount,
                          const int *const mergedNodeCodePoints) {
    const int codePointCount = initChildProperties(
            &mDicNodeProperties, parent, ptNodePos, childrenPtNodeArrayPos, probability, isTerminal,
            hasChildren, isBlacklistedOrNotAWord, mergedNodeCodePointCount, mergedNodeCodePoints);
    mDicNodeState.initAsChild(&parent->mDicNodeState, codePointCount, mergedNodeCodePoints);
}

// Siblings differ in their properties, so those are rebuilt in full; only the state update relies
// on what the previous sibling left in this node.
void DicNode::reinitAsChild(const DicNode *const parent, const int ptNodePos,
                            const int childrenPtNodeArrayPos, const int probability, const bool isTerminal,
                            const bool hasChildren, const bool isBlacklistedOrNotAWord,
                            const int mergedNodeCodePointCount, const int *const mergedNodeCodePoints) {
    const int codePointCount = initChildProperties(
            &mDicNodeProperties, parent, ptNodePos, childrenPtNodeArrayPos, probability, isTerminal,
            hasChildren, isBlacklistedOrNotAWord, mergedNodeCodePointCount, mergedNodeCodePoints);
    mDicNodeState.reinitAsChild(&parent->mDicNodeState, codePointCount, mergedNodeCodePoints);
}

// The parent must not be a leaving node. Having consumed n code points (indexes 0 to n-1), it
// finds the next one at index n of the current word, already in the output, so the state is copied
// without adding any code point.
void DicNode::initAsPassingChild(const DicNode *const parent) {
    const int codePoint = parent->getCurrentWordCodePointAt(parent->getNodeCodePointCount());
    mDicNodeProperties.initForPassingChild(&parent->mDicNodeProperties, codePoint);
    mDicNodeState.initByCopy(&parent->mDicNodeState);
}

int DicNode::getDigraphCodePoint() const {
    return DigraphUtils::getDigraphCodePointForIndex(
            mDicNodeProperties.getDicNodeCodePoint(),
            static_cast<DigraphUtils::DigraphCodePointIndex>(
                    mDicNodeState.mDicNodeStateScoring.getDigraphIndex()));
}

// Only ASCII capitals count; an accented capital gives false.
bool DicNode::isFirstCharUppercase() const {
    // After 48 code points of previous words there is no current word to look at.
    const int firstCodePoint = getCurrentWordCodePointAt(0);
    return firstCodePoint >= 'A' && firstCodePoint <= 'Z';
}

bool DicNode::isValidMultipleWordSuggestion() const {
    if (isBlacklistedOrNotAWord()) {
        return false;
    }
    // Two one-letter words in a row are almost always a split of a typo, not what the user meant.
    return !(getLastPrevWordLength() == 1 && getNodeCodePointCount() == 1);
}

// Unlike isValidMultipleWordSuggestion, this also rejects a node that has consumed nothing of its
// current word, and it ignores the blacklist flag.
bool DicNode::shouldBeFilteredBySafetyNetForBigram() const {
    const std::uint16_t depth = getNodeCodePointCount();
    return depth == 0 || (depth == 1 && getLastPrevWordLength() == 1);
}

int DicNode::getTotalNodeSpaceCount() const {
    if (!hasMultipleWords()) {
        return 0;
    }
    // The previous words' length includes the separator after each word, so scanning that stretch
    // is enough: for "a b c" it covers "a b " and gives 2.
    const int *const buf = getCodePointBuf();
    int prevWordsLength = getPrevWordsLength();
    if (prevWordsLength > WORD_CODE_POINT_LIMIT) {
        prevWordsLength = WORD_CODE_POINT_LIMIT;
    }
    int count = 0;
    for (int i = 0; i < prevWordsLength; ++i) {
        if (buf[i] == DicNodeStateOutput::WORD_SEPARATOR) {
            ++count;
        }
    }
    return count;
}

// The count follows the consumed depth, so code points of a PtNode that is only partly walked are
// left out.
void DicNode::outputResult(int *const out) const {
    // The consumed count never exceeds the buffer along the search's own paths; a hand-made chain of
    // children could, and must not make this read past the buffer.
    int count = getTotalNodeCodePointCount();
    if (count > WORD_CODE_POINT_LIMIT) {
        count = WORD_CODE_POINT_LIMIT;
    }
    const int *const buf = getCodePointBuf();
    for (int i = 0; i < count; ++i) {
        out[i] = buf[i];
    }
}

int DicNode::getSecondWordFirstInputIndex(const ProximityInfoState *const pInfoState) const {
    const int inputIndex = mDicNodeState.mDicNodeStateOutput.getSecondWordFirstInputIndex();
    // The sentinel is no sampled point, so it must be returned before the index is mapped back to
    // the unsampled input.
    if (inputIndex == NO_INDEX) {
        return NO_INDEX;
    }
    return pInfoState->getInputIndexOfSampledPoint(inputIndex);
}

void DicNode::updateInputIndexG(const int pointerId, const int inputIndex) {
    // Depth 1 after exactly one previous word means the second word's first letter, so the child
    // must be initialised before this call. Later letters and later words leave the recorded index
    // alone.
    if (getPrevWordCount() == 1 && getNodeCodePointCount() == 1) {
        mDicNodeState.mDicNodeStateOutput.setSecondWordFirstInputIndex(inputIndex);
    }
    mDicNodeState.mDicNodeStateInput.updateInputIndex(pointerId, inputIndex);
}

}  // namespace vocabrix
