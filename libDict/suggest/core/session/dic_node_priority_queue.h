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
    struct DicNodeComparator {
        bool operator()(const DicNode *left, const DicNode *right) const;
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
