// Preallocated search nodes handed out and taken back, so a search never allocates per node.
#pragma once

#include <vector>

#include "libDict/suggest/core/dicnode/dic_node.h"

namespace vocabrix {

class DicNodePool {
  public:
    explicit DicNodePool(const int capacity) { reset(capacity); }

    // Resizes the pool to `count` nodes, all free. Moves the storage, so the caller must hold no
    // pointer into it; does nothing when every one of `count` nodes is already free.
    void reset(const int count) {
        const size_t size = count > 0 ? static_cast<size_t>(count) : 0;
        if (size == mDicNodes.size() && size == mPooledDicNodes.size()) {
            return;
        }
        mDicNodes.resize(size);
        mDicNodes.shrink_to_fit();
        mPooledDicNodes.clear();
        mPooledDicNodes.reserve(size);
        for (DicNode &dicNode : mDicNodes) {
            mPooledDicNodes.push_back(&dicNode);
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

    int getStorageSize() const { return static_cast<int>(mDicNodes.size()); }
    int getFreeCount() const { return static_cast<int>(mPooledDicNodes.size()); }

  private:
    std::vector<DicNode> mDicNodes;
    // Used as a stack: the storage never grows while nodes are out, so its capacity is enough.
    std::vector<DicNode *> mPooledDicNodes;
};

}  // namespace vocabrix
