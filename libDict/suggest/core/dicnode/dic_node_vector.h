// The children of one expansion. The dictionary structures append to it; the search then reads it.
//
// A vector made for recording (Mode::RECORD_PT_NODES) builds no node: it keeps what it is told about
// each leaving child's PtNode, so that a children array is read from the dictionary once and its
// children are built later, from the records, only where they are needed (PtNodeArrayCache).
#pragma once

#include <cstddef>
#include <vector>

#include "libDict/suggest/core/dicnode/dic_node.h"

namespace vocabrix {

class DicNodeVector {
  public:
    // Room for a typing expansion without reallocation.
    static constexpr int DEFAULT_NODES_SIZE_FOR_OPTIMIZATION = 60;

    enum class Mode { BUILD_NODES, RECORD_PT_NODES };

    // The arguments of one pushLeavingChild, less the parent; the code points are kept beside the
    // records (getRecordedCodePoints), from firstCodePointIndex on.
    struct PtNodeRecord {
        int ptNodePos;
        int childrenPtNodeArrayPos;
        int probability;
        int mergedNodeCodePointCount;
        int firstCodePointIndex;
        bool isTerminal;
        bool hasChildren;
        bool isBlacklistedOrNotAWord;
        // False when the structure gave no code-point array.
        bool hasCodePointArray;
    };

    DicNodeVector() : DicNodeVector(DEFAULT_NODES_SIZE_FOR_OPTIMIZATION) {}

    explicit DicNodeVector(const int size, const Mode mode = Mode::BUILD_NODES) : mMode(mode) {
        const std::size_t reserved = size > 0 ? static_cast<std::size_t>(size) : 0;
        if (mode == Mode::BUILD_NODES) {
            mDicNodes.reserve(reserved);
        } else {
            mRecords.reserve(reserved);
        }
    }

    // Appends a leaving child of parent for the PtNode at ptNodePos (DicNode::initAsChild); a
    // recording vector keeps the arguments instead.
    void pushLeavingChild(const DicNode *const parent, const int ptNodePos, const int childrenPtNodeArrayPos,
                          const int probability, const bool isTerminal, const bool hasChildren,
                          const bool isBlacklistedOrNotAWord, const int mergedNodeCodePointCount,
                          const int *const mergedNodeCodePoints) {
        if (mMode == Mode::RECORD_PT_NODES) {
            record(ptNodePos, childrenPtNodeArrayPos, probability, isTerminal, hasChildren,
                   isBlacklistedOrNotAWord, mergedNodeCodePointCount, mergedNodeCodePoints);
            return;
        }
        nextSlot()->initAsChild(parent, ptNodePos, childrenPtNodeArrayPos, probability, isTerminal,
                                hasChildren, isBlacklistedOrNotAWord, mergedNodeCodePointCount,
                                mergedNodeCodePoints);
    }

    // Appends the next code point of parent's PtNode (DicNode::initAsPassingChild). Not for a recording
    // vector, which only the structures fill.
    void pushPassingChild(const DicNode *const parent) {
        if (mMode == Mode::BUILD_NODES) {
            nextSlot()->initAsPassingChild(parent);
        }
    }

    // Empties the list, keeping its storage, so that one list can serve every node of a pass.
    void clear() {
        mSize = 0;
        mRecords.clear();
        mRecordedCodePoints.clear();
    }

    // Called once filling is over: the number of nodes, or of records for a recording vector.
    int getSizeAndLock() { return static_cast<int>(mMode == Mode::BUILD_NODES ? mSize : mRecords.size()); }

    // Null for an index outside the vector, and always for a recording vector.
    DicNode *operator[](const int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= mSize) {
            return nullptr;
        }
        return &mDicNodes[static_cast<std::size_t>(index)];
    }

    const std::vector<PtNodeRecord> &getRecords() const { return mRecords; }
    const std::vector<int> &getRecordedCodePoints() const { return mRecordedCodePoints; }

  private:
    // Slots are built once and then reused: both init functions set every field of a node, so a
    // reused slot holds exactly what a fresh one would, without constructing a node per child.
    DicNode *nextSlot() {
        if (mSize == mDicNodes.size()) {
            mDicNodes.emplace_back();
        }
        return &mDicNodes[mSize++];
    }

    void record(const int ptNodePos, const int childrenPtNodeArrayPos, const int probability,
                const bool isTerminal, const bool hasChildren, const bool isBlacklistedOrNotAWord,
                const int mergedNodeCodePointCount, const int *const mergedNodeCodePoints) {
        const int firstCodePointIndex = static_cast<int>(mRecordedCodePoints.size());
        if (mergedNodeCodePoints != nullptr) {
            // A node never takes more than a word's worth of them (DicNode::initAsChild).
            const int kept = mergedNodeCodePointCount < WORD_CODE_POINT_LIMIT ? mergedNodeCodePointCount
                                                                              : WORD_CODE_POINT_LIMIT;
            for (int i = 0; i < kept; ++i) {
                mRecordedCodePoints.push_back(mergedNodeCodePoints[i]);
            }
        }
        mRecords.push_back({ptNodePos, childrenPtNodeArrayPos, probability, mergedNodeCodePointCount,
                            firstCodePointIndex, isTerminal, hasChildren, isBlacklistedOrNotAWord,
                            mergedNodeCodePoints != nullptr});
    }

    const Mode mMode;
    std::vector<DicNode> mDicNodes;
    // The nodes in use; the slots behind them are spare.
    std::size_t mSize = 0;
    std::vector<PtNodeRecord> mRecords;
    std::vector<int> mRecordedCodePoints;
};

}  // namespace vocabrix
