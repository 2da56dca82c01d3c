// The four node queues of a search: the current pass (active), the next pass (next-active), the
// finished words (terminal), and the nodes kept near the end of the input so that a longer
// request can resume from them (continuous suggestion).
#pragma once

#include "libDict/suggest/core/session/dic_node_priority_queue.h"

namespace vocabrix {

class DicNode;

class DicNodesCache {
  public:
    // Queue sizes of a pass: dictionaries of at least the large-cache threshold get the large queues.
    static constexpr int LARGE_PRIORITY_QUEUE_CAPACITY = 310;
    static constexpr int SMALL_PRIORITY_QUEUE_CAPACITY = 100;
    // The terminal queue holds as many words as a request may be answered with.
    static constexpr int TERMINAL_PRIORITY_QUEUE_CAPACITY = 18;

    explicit DicNodesCache(bool usesLargeCapacity);
    virtual ~DicNodesCache() = default;

    DicNodesCache(const DicNodesCache &) = delete;
    DicNodesCache &operator=(const DicNodesCache &) = delete;

    // Prepares the queues for a search that starts at the root.
    void resetForNewSearch(int nextActiveSize, int terminalSize);
    // Makes the nodes kept by markContinuationInputIndex's pass the active nodes again.
    void resumeContinuousSuggestion();
    // After a pass: next-active becomes active, and the old active queue, drained, next-active.
    void rotateActiveQueues();

    int activeSize() const { return mActiveDicNodes->getSize(); }
    int terminalSize() const { return mTerminalDicNodes->getSize(); }
    bool isLookAheadCorrectionInputIndex(const int inputIndex) const {
        return inputIndex == mCurrentInputIndex - 1;
    }
    void advanceInputIndex(const int inputSize) {
        if (mCurrentInputIndex < inputSize) {
            ++mCurrentInputIndex;
        }
    }
    void markContinuationInputIndex() { mContinuationInputIndex = mCurrentInputIndex; }
    int getCurrentInputIndex() const { return mCurrentInputIndex; }
    int getContinuationInputIndex() const { return mContinuationInputIndex; }
    bool hasCachedDicNodesForContinuousSuggestion() const {
        return mContinuousSuggestionDicNodes != nullptr && mContinuousSuggestionDicNodes->getSize() > 0;
    }

    void popActive(DicNode *dest) {
        if (mActiveDicNodes->getSize() > 0) {
            ++mExpandedDicNodeCount;
        }
        mActiveDicNodes->popTopInto(dest);
    }
    // The active queue's worst node, taken out and read in place: valid until the active queue next
    // takes a node or is drained, which a pass never does. Null when the queue is empty.
    DicNode *popActive() {
        DicNode *const node = mActiveDicNodes->popTop();
        if (node != nullptr) {
            ++mExpandedDicNodeCount;
        }
        return node;
    }
    // The node popActive() would return next, left in the queue; null when the queue is empty.
    const DicNode *peekActive() const { return mActiveDicNodes->top(); }
    // The nodes taken from the active queue since the search began at the root or resumed from saved
    // nodes: what a search expanded, which tells one that resumed from the one that started again.
    int getExpandedDicNodeCount() const { return mExpandedDicNodeCount; }
    void popTerminal(DicNode *dest) { mTerminalDicNodes->popTopInto(dest); }
    void admitActive(const DicNode *dicNode) { mActiveDicNodes->admitCopy(dicNode); }
    void admitNextActive(const DicNode *dicNode) { mNextActiveDicNodes->admitCopy(dicNode); }
    void admitTerminal(const DicNode *dicNode) { mTerminalDicNodes->admitCopy(dicNode); }
    void admitContinuousSuggestion(const DicNode *dicNode) {
        mContinuousSuggestionDicNodes->admitCopy(dicNode);
    }

    // Limits of the roles, for inspection.
    int getActiveLimit() const { return mActiveDicNodes->getMaxSize(); }
    int getNextActiveLimit() const { return mNextActiveDicNodes->getMaxSize(); }
    int getTerminalLimit() const { return mTerminalDicNodes->getMaxSize(); }
    int getContinuousSuggestionLimit() const { return mContinuousSuggestionDicNodes->getMaxSize(); }

  private:
    int capacity() const {
        return mUsesLargeCapacity ? LARGE_PRIORITY_QUEUE_CAPACITY : SMALL_PRIORITY_QUEUE_CAPACITY;
    }

    const bool mUsesLargeCapacity;
    DicNodePriorityQueue mDicNodePriorityQueue0;
    DicNodePriorityQueue mDicNodePriorityQueue1;
    DicNodePriorityQueue mDicNodePriorityQueue2;
    DicNodePriorityQueue mDicNodePriorityQueueForTerminal;
    DicNodePriorityQueue *mActiveDicNodes;
    DicNodePriorityQueue *mNextActiveDicNodes;
    DicNodePriorityQueue *mContinuousSuggestionDicNodes;
    DicNodePriorityQueue *mTerminalDicNodes;
    int mCurrentInputIndex = 0;
    int mContinuationInputIndex = 0;
    int mExpandedDicNodeCount = 0;
};

}  // namespace vocabrix
