// A map from non-negative ids (terminal ids) to unsigned values (list positions) for tables in which
// only some ids have a value, kept in two growable byte buffers that its owner saves and loads as
// they are. The byte layout is therefore a file format:
//
//   index table    4-byte big-endian entries; entry k covers ids k * blockSize .. (k + 1) * blockSize - 1
//                  and holds that group's block number in the content table, or NOT_EXIST (all ones)
//                  while the group has no block.
//   content table  blocks of blockSize slots back to back, block b at byte b * blockSize * dataSize;
//                  the slot of an id is (id % blockSize), dataSize bytes big-endian, all ones while
//                  the id has no value.
//
// A block is allocated when the first id of its group gets a value, so long runs of ids without
// values cost one index entry per block.
//
// Both buffers are owned by the caller and must outlive the table. Either buffer may come from a
// damaged file: every read is checked against the buffer's tail, and a block number that leads
// outside the content table reads as "no value". Not thread-safe; the owning dictionary serialises
// its calls.
#pragma once

#include <cstdint>

namespace vocabrix {

class BufferWithExtendableBuffer;

class SparseTable {
  public:
    // Bytes per index entry.
    static const int INDEX_SIZE;
    // Block number of a group without a block, and the slot content of an id without a value.
    static const uint32_t NOT_EXIST;

    // blockSize is the number of ids per block (at least 1), dataSize the bytes per value (1 to 4;
    // every user passes 4). A table built with other sizes holds nothing and refuses every set.
    SparseTable(BufferWithExtendableBuffer *const indexTableBuffer,
                BufferWithExtendableBuffer *const contentTableBuffer, const int blockSize, const int dataSize)
        : mIndexTableBuffer(indexTableBuffer),
          mContentTableBuffer(contentTableBuffer),
          mBlockSize(blockSize),
          mDataSize(dataSize) {}

    SparseTable(const SparseTable &) = delete;
    SparseTable &operator=(const SparseTable &) = delete;

    // Whether the id's group has a block. False for a negative id or a group beyond the index table.
    bool contains(const int id) const;
    // The id's value; NO_DICT_POSITION (0x80000000) when it has none, including an id whose group
    // lies beyond the index table and a block number that leads outside the content table.
    uint32_t get(const int id) const;
    // Stores the value, appending index entries and a block as needed. False when a buffer cannot
    // grow or the id is negative; what was appended before the failure stays. A value of all ones
    // cannot be stored: it reads back as NO_DICT_POSITION.
    bool set(const int id, const uint32_t value);

    // (id / blockSize) * INDEX_SIZE; NO_DICT_POSITION when it does not fit a position.
    int getPosInIndexTable(const int id) const;
    // (blockNumber * blockSize + id % blockSize) * dataSize; NO_DICT_POSITION when it does not fit a
    // position (a block number of NOT_EXIST, for instance).
    int getPosInContentTable(const int id, const int blockNumber) const;
    // (contentTablePos / dataSize) / blockSize: the block number of a content position.
    int getIndexFromContentTablePos(const int contentTablePos) const;

  private:
    bool hasUsableSizes() const;
    // The positions in 64 bits, so that no id or block number read from a file can overflow them.
    int64_t getPosInIndexTable64(const int id) const;
    int64_t getPosInContentTable64(const int id, const uint32_t blockNumber) const;
    // Writes dataSize bytes of the value into the id's slot of the block.
    bool writeSlot(const int id, const uint32_t blockNumber, const uint32_t value);

    BufferWithExtendableBuffer *const mIndexTableBuffer;
    BufferWithExtendableBuffer *const mContentTableBuffer;
    const int mBlockSize;
    const int mDataSize;
};

}  // namespace vocabrix
