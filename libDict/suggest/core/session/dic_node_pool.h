// Preallocated search nodes handed out and taken back, so a search never allocates per node.
#pragma once

#include <deque>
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
        for (DicNode &dicNode : mDicNodes) {
            mPooledDicNodes.push_back(&dicNode);
        }
    }

    // A free node, or null when none is left.
    DicNode *getInstance() {
        if (mPooledDicNodes.empty()) {
            return nullptr;
        }
        DicNode *const dicNode = mPooledDicNodes.back();
        mPooledDicNodes.pop_back();
        return dicNode;
    }

    void placeBackInstance(DicNode *dicNode) { mPooledDicNodes.push_back(dicNode); }

    int getStorageSize() const { return static_cast<int>(mDicNodes.size()); }
    int getFreeCount() const { return static_cast<int>(mPooledDicNodes.size()); }

  private:
    std::vector<DicNode> mDicNodes;
    std::deque<DicNode *> mPooledDicNodes;
};

}  // namespace vocabrix
