// Preallocated search nodes handed out and taken back, so a search never allocates per node.
#pragma once

#include <vector>

#include "libDict/suggest/core/dicnode/dic_node.h"

namespace vocabrix {

class DicNodePool {
  public:
    explicit DicNodePool(const int capacity) { reset(capacity); }

    // Resizes the pool to `count` nodes, all free, the first handed out being the last node; does
    // nothing when every one of `count` nodes is already free. The caller must hold no pointer into the
    // nodes past `count`.
    //
    // The nodes keep their places: a smaller pool uses the first `count` of them, and the storage only
    // ever grows, so that the queues, whose limits change at every pass, neither reallocate nor rebuild
    // their nodes. What a free node holds does not matter (every node is copied into before use), and
    // the order between two nodes of a pool, which breaks ties between otherwise equal nodes, is their
    // order in the storage either way.
    void reset(const int count) {
        const size_t size = count > 0 ? static_cast<size_t>(count) : 0;
        if (size == mSize && size == mPooledDicNodes.size()) {
            return;
        }
        if (size > mDicNodes.size()) {
            mDicNodes.resize(size);
        }
        mSize = size;
        mPooledDicNodes.clear();
        mPooledDicNodes.reserve(size);
        for (size_t i = 0; i < size; ++i) {
            mPooledDicNodes.push_back(&mDicNodes[i]);
        }
    }

    // A free node, or null when none is left. Free nodes are handed out last returned, first out.
    DicNode *getInstance() {
        if (mPooledDicNodes.empty()) {
            return nullptr;
        }
        DicNode *const dicNode = mPooledDicNodes.back();
        mPooledDicNodes.pop_back();
        return dicNode;
    }

    // The node the next getInstance() hands out, without taking it; null when none is free.
    const DicNode *peekInstance() const { return mPooledDicNodes.empty() ? nullptr : mPooledDicNodes.back(); }

    void placeBackInstance(DicNode *dicNode) { mPooledDicNodes.push_back(dicNode); }

    int getStorageSize() const { return static_cast<int>(mSize); }
    int getFreeCount() const { return static_cast<int>(mPooledDicNodes.size()); }

  private:
    // The first mSize nodes are the pool's.
    std::vector<DicNode> mDicNodes;
    size_t mSize = 0;
    // Used as a stack: the storage never grows while nodes are out, so its capacity is enough.
    std::vector<DicNode *> mPooledDicNodes;
};

}  // namespace vocabrix
