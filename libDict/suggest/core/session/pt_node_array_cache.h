// The children arrays of the dictionary trie that the search has read, decoded once.
//
// The search expands many nodes that stand on the same PtNode (the same prefix reached by different
// corrections), tries omissions and transpositions that read the arrays of the level below, and reads
// the same arrays again for every key of a word. The cache asks the structure once per array, keeps
// what it reports for each PtNode (DicNodeVector::PtNodeRecord), and builds children from that. It
// relies on what every structure does: the children a structure reports for a node depend only on the
// node's children array position (createAndGetAllChildDicNodes reads nothing else of the node), so the
// records of one position serve every parent that points there.
//
// The records hold what the dictionary said when they were read: the owner clears the cache whenever
// the dictionary, or what it reports, may have changed. Not thread-safe; it belongs to one session.
#pragma once

#include <vector>

#include "libDict/suggest/core/dicnode/dic_node_vector.h"

namespace vocabrix {

class DicNode;
class DictionaryStructureWithBufferPolicy;

class PtNodeArrayCache {
  public:
    using PtNodeRecord = DicNodeVector::PtNodeRecord;

    // Past this many records the owner starts the cache again empty (isFull), which bounds its memory
    // (24 bytes a record, with its code points and its share of the table about 3 MB at most; typing
    // visits a small part of a large dictionary) however long the keyboard is used.
    static constexpr int MAX_RECORD_COUNT = 65536;

    // Where the records of one array lie: indices first to first + count - 1.
    struct ArrayRange {
        int first = 0;
        int count = 0;
    };

    PtNodeArrayCache() = default;
    PtNodeArrayCache(const PtNodeArrayCache &) = delete;
    PtNodeArrayCache &operator=(const PtNodeArrayCache &) = delete;

    // The PtNodes that `structure` reports for the children array of `parent`, a leaving node that has
    // children; read from the structure the first time the array is asked for. The range stays valid
    // until the next clear.
    ArrayRange getChildren(const DicNode *parent, const DictionaryStructureWithBufferPolicy *structure);

    // Starts loading the table slot that getChildren(parent) will read first. The table is large and its
    // slots scattered, so a lookup mostly waits on memory; asked for the node expanded next, the load
    // overlaps the work on the node before it.
    void prefetchChildren(const DicNode *parent) const;

    // Valid until the next getChildren or clear.
    const PtNodeRecord &getRecord(const int index) const { return mRecords[static_cast<size_t>(index)]; }
    // The record's code points, or null when the structure gave none.
    const int *getCodePoints(const PtNodeRecord &record) const {
        return record.hasCodePointArray ? mCodePoints.data() + record.firstCodePointIndex : nullptr;
    }

    // Builds the child of parent for record `index` into `child`, exactly as the structure would have
    // pushed it. With `holdsParentCodePoints`, child is known to be a child of the same parent built
    // here before, so DicNode::reinitAsChild serves.
    void buildChild(const DicNode *parent, int index, bool holdsParentCodePoints, DicNode *child) const;

    int getArrayCount() const { return mArrayCount; }
    bool isFull() const { return static_cast<int>(mRecords.size()) >= MAX_RECORD_COUNT; }
    void clear();

  private:
    // Open addressing by array position, linear probing; kept at most half full.
    struct Slot {
        int arrayPos;
        ArrayRange range;
    };
    static constexpr int EMPTY_SLOT = NO_DICT_POSITION;
    static constexpr int INITIAL_SLOT_COUNT = 1024;

    const Slot *find(int arrayPos) const;
    void insert(int arrayPos, ArrayRange range);

    std::vector<Slot> mSlots = std::vector<Slot>(INITIAL_SLOT_COUNT, Slot{EMPTY_SLOT, ArrayRange()});
    int mArrayCount = 0;
    std::vector<PtNodeRecord> mRecords;
    std::vector<int> mCodePoints;
    // Filled by the structure, then appended to the records above.
    DicNodeVector mRecorder{DicNodeVector::DEFAULT_NODES_SIZE_FOR_OPTIMIZATION,
                            DicNodeVector::Mode::RECORD_PT_NODES};
};

}  // namespace vocabrix
