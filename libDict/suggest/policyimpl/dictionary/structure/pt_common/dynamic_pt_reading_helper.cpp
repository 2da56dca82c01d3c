/*
 * Walks a trie stored as chains of node arrays by moving one reading state, whose position is
 * either a node or NO_DICT_POSITION. A start method sets that state, fetchCurrentPtNode reads the
 * node there, and the move methods take the fetched node to find the next position. The same
 * NO_DICT_POSITION marks a normal end and an error, so only the error flag tells them apart.
 * Lookup goes down from the root array, word rebuilding goes up from a terminal node, and the two
 * traversals use the state stack to come back to a node after its children and report to a
 * listener.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_reading_helper.h"

#include <algorithm>

#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_array_reader.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_reader.h"
#include "libDict/utils/char_utils.h"

namespace vocabrix {

// Far beyond any real array chain, small enough that a looping chain is cut quickly.
const int DynamicPtReadingHelper::MAX_CHILD_COUNT_TO_AVOID_INFINITE_LOOP = 100000;
// Needed beside the node limit because empty arrays add nothing to the node count: a loop made of
// empty arrays would never reach that limit.
const int DynamicPtReadingHelper::MAX_PT_NODE_ARRAY_COUNT_TO_AVOID_INFINITE_LOOP = 100000;
// Every level of a real trie adds at least one code point to the path, so no descent goes deeper
// than the longest word.
const int DynamicPtReadingHelper::MAX_READING_STATE_STACK_SIZE = WORD_CODE_POINT_LIMIT;

// Terminal and deleted are tested separately, so a deleted node that still reads as terminal is
// left out. It never aborts the traversal.
bool DynamicPtReadingHelper::TraversePolicyToGetAllTerminalPtNodePositions::onVisitingPtNode(
        const PtNodeParams *const node) {
    if (node->isTerminal() && !node->isDeleted()) {
        mTerminalPositions->push_back(node->getHeadPos());
    }
    return true;
}

void DynamicPtReadingHelper::startAtPtNodeArray(const int ptNodeArrayPos) {
    if (ptNodeArrayPos == NO_DICT_POSITION) {
        mReadingState.mPos = NO_DICT_POSITION;
        return;
    }
    mIsError = false;
    mReadingState.mPos = ptNodeArrayPos;
    mReadingState.mPathCodePointCount = 0;
    mReadingState.mNodeCountInChain = 0;
    mReadingState.mArrayCountInChain = 0;
    mReadingState.mLastForwardLinkFieldPos = NO_DICT_POSITION;
    mReadingStateStack.clear();
    // Reads the array header at mPos and adds to the chain counters, so the position must be set
    // and the counters cleared before this call.
    nextPtNodeArray();
}

void DynamicPtReadingHelper::startAtPtNode(const int ptNodePos) {
    if (ptNodePos == NO_DICT_POSITION) {
        mReadingState.mPos = NO_DICT_POSITION;
        return;
    }
    mIsError = false;
    mReadingState.mPos = ptNodePos;
    // The array that holds this node is not known here, so the count covers this node alone and
    // the array head stays unset. Such a state serves moveToParent, not a walk over siblings.
    mReadingState.mNodesLeftInArray = 1;
    mReadingState.mPathCodePointCount = 0;
    mReadingState.mNodeCountInChain = 1;
    mReadingState.mArrayCountInChain = 1;
    mReadingState.mLastForwardLinkFieldPos = NO_DICT_POSITION;
    mReadingState.mArrayHeadPos = NO_DICT_POSITION;
    mReadingStateStack.clear();
}

PtNodeParams DynamicPtReadingHelper::fetchCurrentPtNode() const {
    if (isAtEnd()) {
        return PtNodeParams();
    }
    return mPtNodeReader->fetchPtNodeParamsInBufferFromPtNodePos(mReadingState.mPos);
}

// Expects the node fetched at the current position. The position behind the last node of an array
// is that of the array's forward link, which is why followForwardLink can read from mPos as it
// stands. In an array of 2 nodes the first call leaves 1 and stops at the second node; the next
// leaves 0 and goes on to the link.
void DynamicPtReadingHelper::moveToNextSibling(const PtNodeParams &ptNodeParams) {
    mReadingState.mNodesLeftInArray -= 1;
    mReadingState.mPos = ptNodeParams.getSiblingNodePos();
    if (mReadingState.mNodesLeftInArray < 1) {
        followForwardLink();
    }
}

// Overwrites the current state, so a caller that wants to return to this node must call saveState
// first. The counters restart because the children form a chain of their own with its own limits.
void DynamicPtReadingHelper::moveToChildren(const PtNodeParams &ptNodeParams) {
    if (!ptNodeParams.hasChildren()) {
        mReadingState.mPos = NO_DICT_POSITION;
        return;
    }
    // On a child, the path count therefore covers its ancestors but not the child itself: below a
    // top-level node of 2 code points it is 2.
    mReadingState.mPathCodePointCount += ptNodeParams.getCodePointCount();
    mReadingState.mNodeCountInChain = 0;
    mReadingState.mArrayCountInChain = 0;
    mReadingState.mPos = ptNodeParams.getChildrenPos();
    mReadingState.mLastForwardLinkFieldPos = NO_DICT_POSITION;
    nextPtNodeArray();
}

// Going up, the path count grows by the node being left, so it tells how many code points lie
// below the new current node. The word rebuilding uses it as a write index.
void DynamicPtReadingHelper::moveToParent(const PtNodeParams &ptNodeParams) {
    if (ptNodeParams.getParentPos() == NO_DICT_POSITION) {
        mReadingState.mPos = NO_DICT_POSITION;
        return;
    }
    mReadingState.mPathCodePointCount += ptNodeParams.getCodePointCount();
    mReadingState.mNodesLeftInArray = 1;
    mReadingState.mNodeCountInChain = 1;
    mReadingState.mArrayCountInChain = 1;
    mReadingState.mPos = ptNodeParams.getParentPos();
    mReadingState.mLastForwardLinkFieldPos = NO_DICT_POSITION;
    mReadingState.mArrayHeadPos = NO_DICT_POSITION;
}

void DynamicPtReadingHelper::saveState() {
    // The test lets the stack reach one state more than the limit. The level pre-order traversal
    // needs this, as it holds one state for each level above plus one for the start of the chain
    // being visited.
    if (static_cast<int>(mReadingStateStack.size()) > MAX_READING_STATE_STACK_SIZE) {
        endWithError();
        return;
    }
    mReadingStateStack.push_back(mReadingState);
}

// Brings back position, counters and path length together, so the walk resumes exactly where it
// was saved. The error flag lies outside the state and survives a restore.
void DynamicPtReadingHelper::restoreState() {
    if (mReadingStateStack.empty()) {
        mReadingState.mPos = NO_DICT_POSITION;
        return;
    }
    mReadingState = mReadingStateStack.back();
    mReadingStateStack.pop_back();
}

// A loop, not a recursion through followForwardLink: a long chain of empty arrays must not use up
// the caller's stack.
void DynamicPtReadingHelper::nextPtNodeArray() {
    while (true) {
        int ptNodeCount = 0;
        int firstPtNodePos = NO_DICT_POSITION;
        if (!mPtNodeArrayReader->readPtNodeArrayInfoAndReturnIfValid(mReadingState.mPos, &ptNodeCount,
                                                                     &firstPtNodePos)) {
            endWithError();
            return;
        }
        // Must be taken before mPos is replaced by the first node's position.
        mReadingState.mArrayHeadPos = mReadingState.mPos;
        mReadingState.mNodesLeftInArray = ptNodeCount;
        mReadingState.mPos = firstPtNodePos;
        // A negative count is kept out of the chain total here and rejected just below.
        mReadingState.mNodeCountInChain += std::max(ptNodeCount, 0);
        mReadingState.mArrayCountInChain += 1;
        if (ptNodeCount < 0 || mReadingState.mNodeCountInChain > MAX_CHILD_COUNT_TO_AVOID_INFINITE_LOOP ||
            mReadingState.mArrayCountInChain > MAX_PT_NODE_ARRAY_COUNT_TO_AVOID_INFINITE_LOOP) {
            endWithError();
            return;
        }
        // With no nodes to skip, the position just read is already that of the forward link.
        if (ptNodeCount > 0) {
            return;
        }
        // An empty array: go on with the next array of the chain, if any.
        if (!readForwardLinkAndMove()) {
            return;
        }
    }
}

// When the link leads nowhere or cannot be read, mPos is already NO_DICT_POSITION and nothing is
// left to do.
void DynamicPtReadingHelper::followForwardLink() {
    if (readForwardLinkAndMove()) {
        nextPtNodeArray();
    }
}

bool DynamicPtReadingHelper::readForwardLinkAndMove() {
    int nextArrayPos = NO_DICT_POSITION;
    if (!mPtNodeArrayReader->readForwardLinkAndReturnIfValid(mReadingState.mPos, &nextArrayPos)) {
        endWithError();
        return false;
    }
    // Recorded even when the link leads nowhere, so after a chain has been read to its end
    // getLastForwardLinkFieldPos gives the link field of its last array.
    mReadingState.mLastForwardLinkFieldPos = mReadingState.mPos;
    mReadingState.mPos = nextArrayPos;
    return nextArrayPos != NO_DICT_POSITION;
}

int DynamicPtReadingHelper::getTerminalPtNodePositionOfWord(const int *const inWord, const int length,
                                                            const bool forceLowerCaseSearch) {
    // Checked before anything is sized by the length: no stored word is longer than the limit.
    if (inWord == nullptr || length < 1 || length > WORD_CODE_POINT_LIMIT) {
        return NO_DICT_POSITION;
    }
    int searchCodePoints[WORD_CODE_POINT_LIMIT];
    for (int i = 0; i < length; ++i) {
        searchCodePoints[i] = forceLowerCaseSearch ? CharUtils::toLowerCase(inWord[i]) : inWord[i];
    }
    while (!isAtEnd()) {
        const PtNodeParams ptNodeParams = fetchCurrentPtNode();
        if (!ptNodeParams.isValid()) {
            return NO_DICT_POSITION;
        }
        const int matchedCodePointCount = getPathCodePointCount();
        const int nodeCodePointCount = ptNodeParams.getCodePointCount();
        const int *const nodeCodePoints = ptNodeParams.getCodePoints();
        // The length test comes first and keeps the comparisons inside the filled part of
        // searchCodePoints. For a 4-letter word "cart", a node "ca" matches and the search moves
        // to its children with 2 code points matched; a child "rt" then makes 4 and ends it.
        if (matchedCodePointCount + nodeCodePointCount <= length &&
            nodeCodePoints[0] == searchCodePoints[matchedCodePointCount]) {
            for (int j = 1; j < nodeCodePointCount; ++j) {
                if (nodeCodePoints[j] != searchCodePoints[matchedCodePointCount + j]) {
                    // The search relies on siblings differing in their first code point: once that
                    // one matches, no other sibling can hold the word.
                    return NO_DICT_POSITION;
                }
            }
            if (matchedCodePointCount + nodeCodePointCount == length) {
                return ptNodeParams.isTerminal() ? ptNodeParams.getHeadPos() : NO_DICT_POSITION;
            }
            if (!ptNodeParams.hasChildren()) {
                return NO_DICT_POSITION;
            }
            moveToChildren(ptNodeParams);
        } else {
            moveToNextSibling(ptNodeParams);
        }
    }
    return NO_DICT_POSITION;
}

int DynamicPtReadingHelper::getCodePointsAndProbabilityAndReturnCodePointCount(
        const int maxCodePointCount, int *const outCodePoints, int *const outUnigramProbability) {
    // No word is longer than the engine-wide limit, so neither is the buffer; this also bounds the
    // walk up through parents.
    const int limit = std::min(maxCodePointCount, WORD_CODE_POINT_LIMIT);
    // Fetching before the isAtEnd test is harmless, since at the end of a walk this gives the
    // empty value.
    const PtNodeParams terminalNode = fetchCurrentPtNode();
    if (isAtEnd() || !terminalNode.isTerminal() || terminalNode.isDeleted()) {
        *outUnigramProbability = NO_PROBABILITY_VALUE;
        return 0;
    }
    *outUnigramProbability = terminalNode.getProbability();
    int reverseCodePoints[WORD_CODE_POINT_LIMIT];
    int total = 0;
    while (!isAtEnd()) {
        const PtNodeParams ptNodeParams = fetchCurrentPtNode();
        const int pathCount = getPathCodePointCount();
        const int count = ptNodeParams.getCodePointCount();
        total = pathCount + count;
        // Refusing an empty node makes the total grow at every step, so parent links that form a
        // loop run into the limit. The test also comes before the write, which keeps the index
        // inside reverseCodePoints.
        if (count == 0 || total > limit) {
            *outUnigramProbability = NO_PROBABILITY_VALUE;
            return 0;
        }
        const int *const codePoints = ptNodeParams.getCodePoints();
        for (int i = 0; i < count; ++i) {
            // The word's length is unknown until the top is reached, so it is stored last code
            // point first. For "cart" held as "ca" and "rt", "rt" fills slots 0 and 1 with t, r,
            // and "ca" fills slots 2 and 3 with a, c.
            reverseCodePoints[pathCount + i] = codePoints[count - 1 - i];
        }
        moveToParent(ptNodeParams);
    }
    if (hasReadingError()) {
        *outUnigramProbability = NO_PROBABILITY_VALUE;
        return 0;
    }
    // The caller's code point buffer is written only here, so a failed call leaves it untouched.
    for (int i = 0; i < total; ++i) {
        outCodePoints[i] = reverseCodePoints[total - 1 - i];
    }
    return total;
}

// A node with children is read twice: childrenDone is false on the way down and true on the
// return. If A and B are top-level nodes and C is A's only child, the listener gets onDescend,
// onDescend, C, tail, onAscend, A, B, tail, onAscend.
bool DynamicPtReadingHelper::traverseAllPtNodesInPostorderDepthFirstManner(
        TraversingEventListener *const listener) {
    if (!listener->onDescend(getArrayHeadPos())) {
        return false;
    }
    bool childrenDone = false;
    // Both tests are needed: after a failed saveState, the moveToChildren that follows can set a
    // position again, and then only the error flag stops the loop.
    while (!isAtEnd() && !hasReadingError()) {
        const PtNodeParams ptNodeParams = fetchCurrentPtNode();
        if (!ptNodeParams.isValid()) {
            break;
        }
        if (!childrenDone) {
            if (!ptNodeParams.hasChildren()) {
                childrenDone = true;
            } else {
                if (!listener->onDescend(ptNodeParams.getChildrenPos())) {
                    return false;
                }
                // Saved before moving, with the parent still current, so that restoreState leads
                // back to it for its own visit.
                saveState();
                moveToChildren(ptNodeParams);
            }
            continue;
        }
        if (!listener->onVisitingPtNode(&ptNodeParams)) {
            return false;
        }
        // Uses the values fetched before the listener ran, so what the listener writes to the node
        // does not redirect this step.
        moveToNextSibling(ptNodeParams);
        if (isAtEnd()) {
            if (!listener->onReadingPtNodeArrayTail()) {
                return false;
            }
            // An empty stack means the top chain is finished. Its onAscend is the one after the
            // loop, which pairs with the onDescend before it.
            if (mReadingStateStack.empty()) {
                break;
            }
            if (!listener->onAscend()) {
                return false;
            }
            restoreState();
            // Back at the parent, whose children are done.
            childrenDone = true;
        } else {
            childrenDone = false;
        }
    }
    if (!listener->onAscend()) {
        return false;
    }
    return !hasReadingError();
}

// Goes over each chain twice: first to visit its nodes without a break, then to descend into their
// children. With top-level nodes A and B and a child C of A, the order is A, B, C. A listener can
// thus write a chain as one contiguous array between onDescend and onReadingPtNodeArrayTail.
bool DynamicPtReadingHelper::traverseAllPtNodesInPtNodeArrayLevelPreorderDepthFirstManner(
        TraversingEventListener *const listener) {
    if (!listener->onDescend(getArrayHeadPos())) {
        return false;
    }
    // With an empty top chain the loop never runs, so the tail is reported here to let the
    // listener finish what it began in onDescend.
    if (isAtEnd() && !listener->onReadingPtNodeArrayTail()) {
        return false;
    }
    // Keeps the start of the chain for the second pass.
    saveState();
    bool allVisited = false;
    bool childrenDone = false;
    while (!isAtEnd() && !hasReadingError()) {
        const PtNodeParams ptNodeParams = fetchCurrentPtNode();
        if (!ptNodeParams.isValid()) {
            break;
        }
        if (!allVisited) {
            // First pass over the chain: every node of it.
            if (!listener->onVisitingPtNode(&ptNodeParams)) {
                return false;
            }
            moveToNextSibling(ptNodeParams);
            if (isAtEnd()) {
                if (!listener->onReadingPtNodeArrayTail()) {
                    return false;
                }
                restoreState();
                allVisited = true;
            }
        } else if (!childrenDone) {
            // Second pass, before this node's children.
            if (!ptNodeParams.hasChildren()) {
                childrenDone = true;
            } else {
                if (!listener->onDescend(ptNodeParams.getChildrenPos())) {
                    return false;
                }
                // Two states are saved: this node, to return to after its children, and then the
                // start of the child chain. The latter is on top, so it is restored first, when
                // the children's first pass ends.
                saveState();
                moveToChildren(ptNodeParams);
                saveState();
                allVisited = false;
                childrenDone = false;
            }
        } else {
            // Second pass, after this node's children.
            moveToNextSibling(ptNodeParams);
            if (isAtEnd()) {
                if (!listener->onAscend()) {
                    return false;
                }
                if (mReadingStateStack.empty()) {
                    break;
                }
                // Back at the parent, in the second pass of its chain, with its children finished:
                // the next step is its sibling.
                restoreState();
                childrenDone = true;
                allVisited = true;
            } else {
                childrenDone = false;
            }
        }
    }
    restoreState();
    if (!listener->onAscend()) {
        return false;
    }
    return !hasReadingError();
}

}  // namespace vocabrix
