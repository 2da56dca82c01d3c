/*
 * Lets the queues of a search change roles instead of moving nodes between them. Three queues of
 * equal capacity trade places through pointer swaps as passes end or a search resumes, while the
 * terminal queue keeps its role throughout. Limits belong to the roles and not to the queues, so
 * each swap is followed by setting them again.
 */
#include "libDict/suggest/core/session/dic_nodes_cache.h"

#include <algorithm>
#include <utility>

#include "libDict/suggest/core/dicnode/dic_node.h"
#include "libDict/suggest/core/dicnode/error_type_utils.h"

namespace vocabrix {

DicNodesCache::DicNodesCache(const bool usesLargeCapacity)
    : mUsesLargeCapacity(usesLargeCapacity),
      mDicNodePriorityQueue0(capacity()),
      mDicNodePriorityQueue1(capacity()),
      mDicNodePriorityQueue2(capacity()),
      mDicNodePriorityQueueForTerminal(TERMINAL_PRIORITY_QUEUE_CAPACITY),
      mActiveDicNodes(&mDicNodePriorityQueue0),
      mNextActiveDicNodes(&mDicNodePriorityQueue1),
      mContinuousSuggestionDicNodes(&mDicNodePriorityQueue2),
      mTerminalDicNodes(&mDicNodePriorityQueueForTerminal) {}

void DicNodesCache::resetForNewSearch(const int nextActiveSize, const int terminalSize) {
    mCurrentInputIndex = 0;
    mContinuationInputIndex = 0;
    mExpandedDicNodeCount = 0;
    mActiveDicNodes->drain();
    // Cut to the capacity the queue was built with: a request for 500 gets 310 or 100.
    mNextActiveDicNodes->setMaxSize(std::min(nextActiveSize, capacity()));
    mNextActiveDicNodes->drain();
    mTerminalDicNodes->setMaxSize(terminalSize);
    mTerminalDicNodes->drain();
    mContinuousSuggestionDicNodes->drain();
}

void DicNodesCache::rotateActiveQueues() {
    const int activeLimit = mActiveDicNodes->getMaxSize();
    const int nextActiveLimit = mNextActiveDicNodes->getMaxSize();
    std::swap(mActiveDicNodes, mNextActiveDicNodes);
    // The swap carried each limit along with its queue. With limits of 310 for active and 100 for
    // next-active, this gives 310 to the queue just filled under 100.
    mActiveDicNodes->setMaxSize(activeLimit);
    mNextActiveDicNodes->setMaxSize(nextActiveLimit);
    mNextActiveDicNodes->drain();
}

void DicNodesCache::resumeContinuousSuggestion() {
    mActiveDicNodes->drain();
    mNextActiveDicNodes->drain();
    mTerminalDicNodes->drain();
    mCurrentInputIndex = mContinuationInputIndex;
    mExpandedDicNodeCount = 0;
    const int activeLimit = mActiveDicNodes->getMaxSize();
    const int continuousLimit = mContinuousSuggestionDicNodes->getMaxSize();
    // The saved nodes are handed over, not copied, so they can be resumed once; the continuous
    // role is left empty until nodes are admitted to it again.
    std::swap(mActiveDicNodes, mContinuousSuggestionDicNodes);
    mActiveDicNodes->setMaxSize(activeLimit);
    mContinuousSuggestionDicNodes->setMaxSize(continuousLimit);
    mContinuousSuggestionDicNodes->drain();
}

}  // namespace vocabrix
