// A bounded queue of search nodes that keeps the best `limit` nodes offered since its last drain.
// The heap's top is the worst node, so a better newcomer evicts it with one comparison.
#pragma once

#include <algorithm>
#include <vector>

#include "libDict/suggest/core/dicnode/dic_node.h"
#include "libDict/suggest/core/dicnode/dic_node_utils.h"
#include "libDict/suggest/core/session/dic_node_pool.h"

namespace vocabrix {

class DicNodePriorityQueue {
  public:
    // Total order on nodes; `operator()(left, right)` is true when left ranks better.
    // Defined here so that the heap operations, which call it on every step, can inline it.
    struct DicNodeComparator {
        bool operator()(const DicNode *left, const DicNode *right) const {
            const bool leftExact = ErrorTypeUtils::isExactMatch(left->getContainedErrorTypes());
            const bool rightExact = ErrorTypeUtils::isExactMatch(right->getContainedErrorTypes());
            if (leftExact != rightExact) {
                return leftExact;
            }
            const float diff = right->getNormalizedCompoundDistance() - left->getNormalizedCompoundDistance();
            static constexpr float MIN_DIFF = 0.000001f;
            if (diff > MIN_DIFF) {
                return true;
            }
            if (diff < -MIN_DIFF) {
                return false;
            }
            const int depth = left->getNodeCodePointCount();
            const int rightDepth = right->getNodeCodePointCount();
            if (depth != rightDepth) {
                return depth < rightDepth;
            }
            const int leftStart = left->getPrevWordsLength();
            const int rightStart = right->getPrevWordsLength();
            if (leftStart >= 0 && rightStart >= 0 && leftStart + depth <= WORD_CODE_POINT_LIMIT &&
                rightStart + depth <= WORD_CODE_POINT_LIMIT) {
                // Both words lie wholly inside their buffers (always so along the search's paths):
                // the same comparison as below without a range check per code point.
                const int *const leftWord = left->getCodePointBuf() + leftStart;
                const int *const rightWord = right->getCodePointBuf() + rightStart;
                for (int i = 0; i < depth; ++i) {
                    if (leftWord[i] != rightWord[i]) {
                        return leftWord[i] < rightWord[i];
                    }
                }
            } else {
                for (int i = 0; i < depth; ++i) {
                    const int leftCodePoint = left->getCurrentWordCodePointAt(i);
                    const int rightCodePoint = right->getCurrentWordCodePointAt(i);
                    if (leftCodePoint != rightCodePoint) {
                        return leftCodePoint < rightCodePoint;
                    }
                }
            }
            // Identical words: fall back on the place in the pool so that the order stays total.
            return left > right;
        }
    };

    explicit DicNodePriorityQueue(const int capacity)
        : mMaxSize(capacity), mDicNodesQueue(), mDicNodePool(capacity) {
        drain();
    }

    DicNodePriorityQueue(const DicNodePriorityQueue &) = delete;
    DicNodePriorityQueue &operator=(const DicNodePriorityQueue &) = delete;

    int getSize() const { return static_cast<int>(mDicNodesQueue.size()); }
    int getMaxSize() const { return mMaxSize; }
    void setMaxSize(const int maxSize) { mMaxSize = maxSize; }
    const DicNode *top() const { return mDicNodesQueue.empty() ? nullptr : mDicNodesQueue.front(); }
    int getPoolStorageSize() const { return mDicNodePool.getStorageSize(); }

    // Drops every node and resizes the pool to limit + 1: one spare, because an admission takes its
    // instance before it knows which node to evict.
    void drain() {
        mDicNodesQueue.clear();
        mDicNodePool.reset(mMaxSize + 1);
    }

    // Copies the top (worst) node into dest (unless null) and removes it; nothing when empty.
    void popTopInto(DicNode *dest) {
        if (mDicNodesQueue.empty()) {
            return;
        }
        DicNode *const node = mDicNodesQueue.front();
        if (dest != nullptr) {
            DicNodeUtils::initByCopy(node, dest);
        }
        std::pop_heap(mDicNodesQueue.begin(), mDicNodesQueue.end(), DicNodeComparator());
        mDicNodesQueue.pop_back();
        mDicNodePool.placeBackInstance(node);
    }

    // Stores a copy of dicNode when there is room or it ranks better than the worst node held.
    // Returns the stored node, or null when nothing was stored.
    DicNode *admitCopy(const DicNode *dicNode) {
        DicNode *const instance = mDicNodePool.getInstance();
        if (instance == nullptr) {
            return nullptr;
        }
        DicNodeUtils::initByCopy(dicNode, instance);
        if (static_cast<int>(mDicNodesQueue.size()) < mMaxSize) {
            push(instance);
            return instance;
        }
        if (!mDicNodesQueue.empty() && DicNodeComparator()(instance, mDicNodesQueue.front())) {
            DicNode *const worst = mDicNodesQueue.front();
            std::pop_heap(mDicNodesQueue.begin(), mDicNodesQueue.end(), DicNodeComparator());
            mDicNodesQueue.pop_back();
            mDicNodePool.placeBackInstance(worst);
            push(instance);
            return instance;
        }
        mDicNodePool.placeBackInstance(instance);
        return nullptr;
    }

  private:
    void push(DicNode *node) {
        mDicNodesQueue.push_back(node);
        std::push_heap(mDicNodesQueue.begin(), mDicNodesQueue.end(), DicNodeComparator());
    }

    int mMaxSize;
    // A max-heap under "ranks better", so the front is the worst node.
    std::vector<DicNode *> mDicNodesQueue;
    DicNodePool mDicNodePool;
};

}  // namespace vocabrix
