// A map from 32-bit keys to values of up to 56 bits, kept entirely in one growable byte buffer so that
// it is saved to a file and mapped back as it is. Each key can carry a nested map of its own (a next
// level), which is how n-gram contexts select their entries.
//
// Buffer layout (every multi-byte field big-endian):
//
//   bytes 0..95    32 free-list heads of 3 bytes; the head for tables of k entries (k = 1..32) is at
//                  (k - 1) * 3, 0 meaning the list is empty
//   bytes 96..127  reserved, zero
//   bytes 128..    entries of 7 bytes; entry i at 128 + 7 * i: first field 4 bytes, second field 3
//
// Entry 0 is the root bitmap entry. A table of n entries is n consecutive entries, named by the index
// of its first entry. Kinds of entry, told apart by the flags of the second field:
//
//   bitmap entry (neither flag)  bitmap: bit L set when the child with label L exists | index of the
//                                child table, whose entries are the present children by label
//   terminal with value          key | VALUE_FLAG | value (0..VALUE_MASK)
//   terminal with link           key | TERMINAL_LINK_FLAG | index v of a two-entry table
//   value entry (v)              value bits 24..55 | value bits 0..23
//   next-level bitmap (v + 1)    the root bitmap entry of the key's nested map
//   free table's first entry     index of the next free table of the same size (0 = end) | unused
//
// Keys are spread over a 32-way trie by a bit permutation (bit j of byte i moves to bit
// 8 * (j % 4) + 4 * (j / 4) + i); the label at depth d is (shuffled >> (5 * d)) & 0x1F, so depths 0
// to 6 cover the key. Freed tables are kept on the free list of their size and reused.
//
// Rules readers rely on: every table lies wholly below entry index VALUE_FLAG (0x400000), since a
// table index at or above it would read back as a terminal flag; the map refuses to allocate one.
// A map loaded from a file is outside input: every read is checked against the buffer, a walk never
// goes deeper than the 7 depths a key has, an iteration never visits more entries than the buffer
// holds, and a free-list head that leads outside the buffer refuses the allocation.
//
// Not thread-safe; the owning dictionary serialises its calls.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"
#include "libDict/suggest/policyimpl/dictionary/utils/byte_array_view.h"

namespace vocabrix {

class TrieMap {
  public:
    struct Result {
        const uint64_t mValue;
        const bool mIsValid;
        const int mNextLevelBitmapEntryIndex;

        Result(const uint64_t value, const bool isValid, const int nextLevelBitmapEntryIndex)
            : mValue(value), mIsValid(isValid), mNextLevelBitmapEntryIndex(nextLevelBitmapEntryIndex) {}
    };

    struct TableIterationState {
        int mTableSize;
        int mTableIndex;
        int mCurrentIndex;

        TableIterationState(const int tableSize, const int tableIndex)
            : mTableSize(tableSize), mTableIndex(tableIndex), mCurrentIndex(0) {}
    };

    class TrieMapRange;

    // Walks one level: the keys of the level in trie order of their shuffled keys; nested maps are not
    // entered. Comparing with end() tests whether the iterator still stands on a key.
    class TrieMapIterator {
      public:
        class IterationResult {
          public:
            IterationResult(const TrieMap *const trieMap, const int key, const uint64_t value,
                            const int nextLeveBitmapEntryIndex)
                : mTrieMap(trieMap),
                  mKey(key),
                  mValue(value),
                  mNextLevelBitmapEntryIndex(nextLeveBitmapEntryIndex) {}

            const TrieMapRange getEntriesInNextLevel() const {
                return TrieMapRange(mTrieMap, mNextLevelBitmapEntryIndex);
            }
            bool hasNextLevelMap() const { return mNextLevelBitmapEntryIndex != INVALID_INDEX; }
            int key() const { return mKey; }
            uint64_t value() const { return mValue; }
            int getNextLevelBitmapEntryIndex() const { return mNextLevelBitmapEntryIndex; }

          private:
            const TrieMap *const mTrieMap;
            const int mKey;
            const uint64_t mValue;
            const int mNextLevelBitmapEntryIndex;
        };

        // The map is not owned; a null map gives the end iterator.
        TrieMapIterator(const TrieMap *const trieMap, const int bitmapEntryIndex);

        const TrieMapIterator &operator++() {
            mIsValid = mTrieMap && mTrieMap->iterateNext(&mIterationState, &mKey, &mValue,
                                                         &mNextLevelBitmapEntryIndex, &mVisitedEntryCount);
            return *this;
        }
        bool operator!=(const TrieMapIterator &other) const { return mIsValid || other.mIsValid; }
        const IterationResult operator*() const {
            return IterationResult(mTrieMap, static_cast<int>(mKey), mValue, mNextLevelBitmapEntryIndex);
        }

      private:
        const TrieMap *const mTrieMap;
        std::vector<TrieMap::TableIterationState> mIterationState;
        const int mBaseBitmapEntryIndex;
        uint32_t mKey = 0;
        uint64_t mValue = 0;
        bool mIsValid = false;
        int mNextLevelBitmapEntryIndex = INVALID_INDEX;
        // Bounds an iteration over damaged bytes whose tables point back at each other.
        int mVisitedEntryCount = 0;
    };

    class TrieMapRange {
      public:
        TrieMapRange(const TrieMap *const trieMap, const int bitmapEntryIndex)
            : mTrieMap(trieMap), mBitmapEntryIndex(bitmapEntryIndex) {}

        TrieMapIterator begin() const { return TrieMapIterator(mTrieMap, mBitmapEntryIndex); }
        const TrieMapIterator end() const { return TrieMapIterator(nullptr, INVALID_INDEX); }

      private:
        const TrieMap *const mTrieMap;
        const int mBitmapEntryIndex;
    };

    static const int INVALID_INDEX;
    static const uint64_t MAX_VALUE;
    static const int FIELD0_SIZE;
    static const int FIELD1_SIZE;
    static const int ENTRY_SIZE;
    static const uint32_t VALUE_FLAG;
    static const uint32_t VALUE_MASK;
    static const uint32_t TERMINAL_LINK_FLAG;
    static const uint32_t TERMINAL_LINK_MASK;
    static const int NUM_OF_BITS_USED_FOR_ONE_LEVEL;
    static const uint32_t LABEL_MASK;
    static const int MAX_NUM_OF_ENTRIES_IN_ONE_LEVEL;
    static const int ROOT_BITMAP_ENTRY_INDEX;
    static const int ROOT_BITMAP_ENTRY_POS;
    static const int MAX_BUFFER_SIZE;
    // Depths 0 to MAX_DEPTH cover the 32 bits of a key.
    static const int MAX_DEPTH;

    // A new map over an empty buffer that may grow up to MAX_BUFFER_SIZE bytes: the free-list heads
    // and the empty root, 135 bytes.
    TrieMap();
    // A map over bytes loaded from a file (not owned; they must outlive the map), which may grow by
    // BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE bytes beyond them. Fewer bytes
    // than the free-list heads and the root entry need give a map that is not valid (isValid()): it
    // holds nothing and refuses every change.
    explicit TrieMap(const ReadWriteByteArrayView buffer);

    TrieMap(const TrieMap &) = delete;
    TrieMap &operator=(const TrieMap &) = delete;

    // False only for a map loaded from too few bytes; its owner refuses to open it.
    bool isValid() const { return mIsValid; }

    void dump(const int from = 0, const int to = 0) const;

    bool isNearSizeLimit() const { return mBuffer.isNearSizeLimit(); }

    int getRootBitmapEntryIndex() const { return ROOT_BITMAP_ENTRY_INDEX; }

    // The key's value in the level whose root bitmap entry is given. Not found: value 0, invalid, next
    // level INVALID_INDEX. A key whose value is linked also reports its next level (v + 1).
    const Result get(const int key, const int bitmapEntryIndex) const;

    // Inserts or updates the key in the level. False when the value exceeds MAX_VALUE, the level's
    // root is not an entry of the map, or the buffer cannot grow (or would need a table at or beyond
    // entry index 0x400000). A failure part-way leaves what was written; the map stays readable.
    bool put(const int key, const uint64_t value, const int bitmapEntryIndex);

    // The root of the key's nested map, created when the key has none; INVALID_INDEX when the key is
    // not in the level or the buffer cannot grow.
    int getNextLevelBitmapEntryIndex(const int key, const int bitmapEntryIndex);

    const TrieMapRange getEntriesInRootLevel() const { return TrieMapRange(this, ROOT_BITMAP_ENTRY_INDEX); }
    const TrieMapRange getEntriesInSpecifiedLevel(const int bitmapEntryIndex) const {
        return TrieMapRange(this, bitmapEntryIndex);
    }

    // Writes the whole buffer, preceded by its size, at the file's current position.
    bool save(FILE *const file) const;

  private:
    struct Entry {
        uint32_t mData0;
        uint32_t mData1;

        Entry(const uint32_t data0, const uint32_t data1) : mData0(data0), mData1(data1) {}

        bool isBitmapEntry() const { return !(mData1 & VALUE_FLAG) && !(mData1 & TERMINAL_LINK_FLAG); }
        bool hasTerminalLink() const { return (mData1 & TERMINAL_LINK_FLAG) != 0; }
        bool isTerminalEntry() const { return !isBitmapEntry(); }

        // Bitmap entry.
        uint32_t getBitmap() const { return mData0; }
        int getTableIndex() const { return static_cast<int>(mData1); }
        // Terminal entry.
        uint32_t getKey() const { return mData0; }
        uint32_t getValue() const { return mData1 & VALUE_MASK; }
        int getValueEntryIndex() const { return static_cast<int>(mData1 & TERMINAL_LINK_MASK); }
        // Value entry.
        uint64_t getValueOfValueEntry() const {
            return (static_cast<uint64_t>(mData0) << (FIELD1_SIZE * 8)) ^ mData1;
        }
    };

    static const Entry EMPTY_BITMAP_ENTRY;

    static uint32_t getBitShuffledKey(const uint32_t key);
    static uint32_t getLabel(const uint32_t hashedKey, const int level) {
        return (hashedKey >> (level * NUM_OF_BITS_USED_FOR_ONE_LEVEL)) & LABEL_MASK;
    }
    static int popCount(const uint32_t bits);
    static int popCount(const uint32_t bits, const int label);

    // Whether the index names an entry that lies inside the buffer.
    bool isEntryInBuffer(const int entryIndex) const;
    // Entries beyond the buffer read as EMPTY_BITMAP_ENTRY.
    const Entry readEntry(const int entryIndex) const;
    bool writeEntry(const Entry &entry, const int entryIndex);
    bool writeField0(const uint32_t data, const int entryIndex);
    bool writeField1(const uint32_t data, const int entryIndex);
    int getEntryCountInBuffer() const;

    int getTerminalEntryIndex(const uint32_t key, const uint32_t hashedKey, const Entry &bitmapEntry,
                              const int level) const;
    const Result getInternal(const uint32_t key, const uint32_t hashedKey, const int bitmapEntryIndex,
                             const int level) const;
    bool putInternal(const uint32_t key, const uint64_t value, const uint32_t hashedKey,
                     const int bitmapEntryIndex, const Entry &bitmapEntry, const int level);
    bool addNewEntryByResolvingConflict(const uint32_t key, const uint64_t value, const uint32_t hashedKey,
                                        const Entry &conflictedEntry, const int conflictedEntryIndex,
                                        const int level);
    bool addNewEntryByExpandingTable(const uint32_t key, const uint64_t value, const int tableIndex,
                                     const uint32_t bitmap, const int bitmapEntryIndex, const int label);
    bool writeValue(const uint64_t value, const int terminalEntryIndex);
    bool updateValue(const Entry &terminalEntry, const uint64_t value, const int terminalEntryIndex);
    bool freeTable(const int tableIndex, const int entryCount);
    int allocateTable(const int entryCount);
    bool iterateNext(std::vector<TableIterationState> *const iterationState, uint32_t *const outKey,
                     uint64_t *const outValue, int *const outNextLevelBitmapEntryIndex,
                     int *const visitedEntryCount) const;

    BufferWithExtendableBuffer mBuffer;
    bool mIsValid;
};

}  // namespace vocabrix
