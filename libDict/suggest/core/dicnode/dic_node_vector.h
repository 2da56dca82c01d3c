// The children of one expansion. The dictionary structures append to it; the search then reads it.
#pragma once

#include <cstddef>
#include <vector>

#include "libDict/suggest/core/dicnode/dic_node.h"

namespace vocabrix {

class DicNodeVector {
  public:
    // Room for a typing expansion without reallocation.
    static constexpr int DEFAULT_NODES_SIZE_FOR_OPTIMIZATION = 60;

    DicNodeVector() : DicNodeVector(DEFAULT_NODES_SIZE_FOR_OPTIMIZATION) {}

    explicit DicNodeVector(const int size) {
        mDicNodes.reserve(size > 0 ? static_cast<std::size_t>(size) : 0);
    }

    // Appends a leaving child of parent for the PtNode at ptNodePos (DicNode::initAsChild).
    void pushLeavingChild(const DicNode *const parent, const int ptNodePos, const int childrenPtNodeArrayPos,
                          const int probability, const bool isTerminal, const bool hasChildren,
                          const bool isBlacklistedOrNotAWord, const int mergedNodeCodePointCount,
                          const int *const mergedNodeCodePoints) {
        nextSlot()->initAsChild(parent, ptNodePos, childrenPtNodeArrayPos, probability, isTerminal,
                                hasChildren, isBlacklistedOrNotAWord, mergedNodeCodePointCount,
                                mergedNodeCodePoints);
    }

    // Appends the next code point of parent's PtNode (DicNode::initAsPassingChild).
    void pushPassingChild(const DicNode *const parent) { nextSlot()->initAsPassingChild(parent); }

    // Called once filling is over.
    // Empties the list, keeping its storage, so that one list can serve every node of a pass.
    void clear() { mSize = 0; }

    int getSizeAndLock() { return static_cast<int>(mSize); }

    // Null for an index outside the vector.
    DicNode *operator[](const int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= mSize) {
            return nullptr;
        }
        return &mDicNodes[static_cast<std::size_t>(index)];
    }

  private:
    // Slots are built once and then reused: both init functions set every field of a node, so a
    // reused slot holds exactly what a fresh one would, without constructing a node per child.
    DicNode *nextSlot() {
        if (mSize == mDicNodes.size()) {
            mDicNodes.emplace_back();
        }
        return &mDicNodes[mSize++];
    }

    std::vector<DicNode> mDicNodes;
    // The nodes in use; the slots behind them are spare.
    std::size_t mSize = 0;
};

}  // namespace vocabrix
