/*
 * Stores a map from 32-bit keys to values of up to 56 bits, with further maps nested under keys,
 * as a trie inside one growable byte buffer. A key's bits are shuffled and cut into 5-bit labels;
 * a bitmap entry tells which labels are present and where their packed table starts, and lookups,
 * puts and iteration follow these tables down to terminal entries. Tables are replaced rather than
 * grown, and outgrown ones go to free lists kept per size. A new table is filled before it is
 * linked, and indexes read from the buffer are range-checked because loaded bytes may be damaged.
 */
#include "libDict/suggest/policyimpl/dictionary/utils/trie_map.h"

#include <bit>
#include <climits>

#include "libDict/suggest/policyimpl/dictionary/utils/dict_file_writing_utils.h"

namespace vocabrix {

const int TrieMap::INVALID_INDEX = -1;
// 56 bits is what one value entry holds: 32 in field 0 and 24 in field 1.
const uint64_t TrieMap::MAX_VALUE = (static_cast<uint64_t>(1) << 56) - 1;
const int TrieMap::FIELD0_SIZE = 4;
const int TrieMap::FIELD1_SIZE = 3;
const int TrieMap::ENTRY_SIZE = FIELD0_SIZE + FIELD1_SIZE;
// Field 1 tells the entry kinds apart. With this flag it holds a value of up to 22 bits, with
// TERMINAL_LINK_FLAG it holds the index of a separate value entry, and with neither it is the
// table index of a bitmap entry. Changing a flag or mask changes how saved maps are read.
const uint32_t TrieMap::VALUE_FLAG = 0x400000;
const uint32_t TrieMap::VALUE_MASK = 0x3FFFFF;
const uint32_t TrieMap::TERMINAL_LINK_FLAG = 0x800000;
const uint32_t TrieMap::TERMINAL_LINK_MASK = 0x7FFFFF;
const int TrieMap::NUM_OF_BITS_USED_FOR_ONE_LEVEL = 5;
const uint32_t TrieMap::LABEL_MASK = 0x1F;
const int TrieMap::MAX_NUM_OF_ENTRIES_IN_ONE_LEVEL = 1 << NUM_OF_BITS_USED_FOR_ONE_LEVEL;
const int TrieMap::ROOT_BITMAP_ENTRY_INDEX = 0;
// The free-list heads (32 of 3 bytes) and reserved bytes come first.
const int TrieMap::ROOT_BITMAP_ENTRY_POS = MAX_NUM_OF_ENTRIES_IN_ONE_LEVEL * FIELD0_SIZE;
const TrieMap::Entry TrieMap::EMPTY_BITMAP_ENTRY = TrieMap::Entry(0, 0);
// Enough for every entry index that a 23-bit terminal link can name.
const int TrieMap::MAX_BUFFER_SIZE = TERMINAL_LINK_MASK * ENTRY_SIZE;
// Seven labels of 5 bits cover the 32 bits of a key: depths 0 to 6.
const int TrieMap::MAX_DEPTH = 6;

namespace {

constexpr int FREE_LIST_HEAD_SIZE = 3;
constexpr uint32_t FREE_LIST_HEAD_MAX = 0xFFFFFF;

}  // namespace

// If either step fails the map stays invalid, and get, put and getNextLevelBitmapEntryIndex then
// refuse to work.
TrieMap::TrieMap() : mBuffer(MAX_BUFFER_SIZE), mIsValid(false) {
    mIsValid =
            mBuffer.extend(ROOT_BITMAP_ENTRY_POS) && writeEntry(EMPTY_BITMAP_ENTRY, ROOT_BITMAP_ENTRY_INDEX);
}

// Only the size is checked here: at least 135 bytes, the 128 before the root entry plus the 7 of
// the entry itself. Damage further in is caught where entries are read or tables allocated.
TrieMap::TrieMap(const ReadWriteByteArrayView buffer)
    : mBuffer(buffer, BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE),
      mIsValid(buffer.size() >= static_cast<uint64_t>(ROOT_BITMAP_ENTRY_POS + ENTRY_SIZE)) {}

void TrieMap::dump(const int /* from */, const int /* to */) const {
    // Diagnostics report nothing in this engine.
}

// Moves each of the 32 key bits to a place of its own, interleaving the four bytes, so that keys
// close in value part at early labels. Key 0x2 becomes 0x100 and key 0x100 becomes 0x2. As no two
// bits share a place, different keys stay different, which conflict resolution relies on to end.
uint32_t TrieMap::getBitShuffledKey(const uint32_t key) {
    uint32_t shuffledKey = 0;
    for (int i = 0; i < 4; ++i) {
        const uint32_t keyPiece = (key >> (i * 8)) & 0xFF;
        shuffledKey ^= ((keyPiece ^ keyPiece << 7 ^ keyPiece << 14 ^ keyPiece << 21) & 0x11111111) << i;
    }
    return shuffledKey;
}

int TrieMap::popCount(const uint32_t bits) {
    return std::popcount(bits);
}

// Counts the labels present below the given one, which is the position of that label's entry in
// its packed table. For bitmap 0x16 (labels 1, 2 and 4) and label 4 the result is 2. The label
// must be 0 to 31, since a wider shift is undefined.
int TrieMap::popCount(const uint32_t bits, const int label) {
    return std::popcount(bits & ((static_cast<uint32_t>(1) << label) - 1));
}

// The division rounds down, so an entry cut off at the end of loaded bytes does not count and is
// never read.
int TrieMap::getEntryCountInBuffer() const {
    const int tail = mBuffer.getTailPosition();
    return tail < ROOT_BITMAP_ENTRY_POS ? 0 : (tail - ROOT_BITMAP_ENTRY_POS) / ENTRY_SIZE;
}

bool TrieMap::isEntryInBuffer(const int entryIndex) const {
    return entryIndex >= 0 && entryIndex < getEntryCountInBuffer();
}

const TrieMap::Entry TrieMap::readEntry(const int entryIndex) const {
    if (!isEntryInBuffer(entryIndex)) {
        // An empty bitmap has no label set, so a lookup that follows a bad index ends as "not
        // found" instead of reading outside the buffer.
        return EMPTY_BITMAP_ENTRY;
    }
    const int entryPos = ROOT_BITMAP_ENTRY_POS + entryIndex * ENTRY_SIZE;
    return Entry(mBuffer.readUint(FIELD0_SIZE, entryPos),
                 mBuffer.readUint(FIELD1_SIZE, entryPos + FIELD0_SIZE));
}

bool TrieMap::writeField0(const uint32_t data, const int entryIndex) {
    // Computed in 64 bits because an index taken from damaged bytes could overflow an int when
    // multiplied by 7.
    const int64_t entryPos = ROOT_BITMAP_ENTRY_POS + static_cast<int64_t>(entryIndex) * ENTRY_SIZE;
    if (entryIndex < 0 || entryPos > INT_MAX - ENTRY_SIZE) {
        return false;
    }
    return mBuffer.writeUint(data, FIELD0_SIZE, static_cast<int>(entryPos));
}

bool TrieMap::writeField1(const uint32_t data, const int entryIndex) {
    const int64_t entryPos = ROOT_BITMAP_ENTRY_POS + static_cast<int64_t>(entryIndex) * ENTRY_SIZE;
    if (entryIndex < 0 || entryPos > INT_MAX - ENTRY_SIZE) {
        return false;
    }
    return mBuffer.writeUint(data, FIELD1_SIZE, static_cast<int>(entryPos + FIELD0_SIZE));
}

bool TrieMap::writeEntry(const Entry &entry, const int entryIndex) {
    return writeField0(entry.mData0, entryIndex) && writeField1(entry.mData1, entryIndex);
}

// Looks the key up in the level that starts at bitmapEntryIndex, either the root or an index
// obtained from getNextLevelBitmapEntryIndex or an earlier result. A found key without a nested
// level has INVALID_INDEX as its next level.
const TrieMap::Result TrieMap::get(const int key, const int bitmapEntryIndex) const {
    if (!mIsValid) {
        return Result(0, false, INVALID_INDEX);
    }
    const uint32_t unsignedKey = static_cast<uint32_t>(key);
    return getInternal(unsignedKey, getBitShuffledKey(unsignedKey), bitmapEntryIndex, 0 /* level */);
}

const TrieMap::Result TrieMap::getInternal(const uint32_t key, const uint32_t hashedKey,
                                           const int bitmapEntryIndex, const int level) const {
    const int terminalEntryIndex = getTerminalEntryIndex(key, hashedKey, readEntry(bitmapEntryIndex), level);
    if (terminalEntryIndex == INVALID_INDEX) {
        return Result(0, false, INVALID_INDEX);
    }
    const Entry terminalEntry = readEntry(terminalEntryIndex);
    if (terminalEntry.hasTerminalLink()) {
        const int valueEntryIndex = terminalEntry.getValueEntryIndex();
        // The bitmap entry of the key's nested level sits directly behind its value entry, so one
        // link serves both.
        return Result(readEntry(valueEntryIndex).getValueOfValueEntry(), true, valueEntryIndex + 1);
    }
    return Result(terminalEntry.getValue(), true, INVALID_INDEX);
}

int TrieMap::getTerminalEntryIndex(const uint32_t key, const uint32_t hashedKey, const Entry &bitmapEntry,
                                   const int level) const {
    Entry entry = bitmapEntry;
    // A key has MAX_DEPTH + 1 labels; a trie deeper than that can only come from damaged bytes.
    for (int currentLevel = level; currentLevel <= MAX_DEPTH; ++currentLevel) {
        if (!entry.isBitmapEntry()) {
            return INVALID_INDEX;
        }
        const uint32_t label = getLabel(hashedKey, currentLevel);
        if (!(entry.getBitmap() & (static_cast<uint32_t>(1) << label))) {
            return INVALID_INDEX;
        }
        const int entryIndex = entry.getTableIndex() + popCount(entry.getBitmap(), static_cast<int>(label));
        if (!isEntryInBuffer(entryIndex)) {
            return INVALID_INDEX;
        }
        entry = readEntry(entryIndex);
        if (entry.isTerminalEntry()) {
            // The full key must be compared: a terminal entry sits at the first depth where its
            // labels were unique, so another key may share all labels up to here.
            return entry.getKey() == key ? entryIndex : INVALID_INDEX;
        }
    }
    return INVALID_INDEX;
}

// Adds the key or replaces its value in the level at bitmapEntryIndex. A level is reached from its
// bitmap entry, which stays in place while its tables are replaced, so level indexes held by
// callers survive puts.
bool TrieMap::put(const int key, const uint64_t value, const int bitmapEntryIndex) {
    if (!mIsValid || value > MAX_VALUE || !isEntryInBuffer(bitmapEntryIndex)) {
        return false;
    }
    const uint32_t unsignedKey = static_cast<uint32_t>(key);
    return putInternal(unsignedKey, value, getBitShuffledKey(unsignedKey), bitmapEntryIndex,
                       readEntry(bitmapEntryIndex), 0 /* level */);
}

bool TrieMap::putInternal(const uint32_t key, const uint64_t value, const uint32_t hashedKey,
                          const int bitmapEntryIndex, const Entry &bitmapEntry, const int level) {
    if (level > MAX_DEPTH || !bitmapEntry.isBitmapEntry()) {
        return false;
    }
    const uint32_t label = getLabel(hashedKey, level);
    if (!(bitmapEntry.getBitmap() & (static_cast<uint32_t>(1) << label))) {
        return addNewEntryByExpandingTable(key, value, bitmapEntry.getTableIndex(), bitmapEntry.getBitmap(),
                                           bitmapEntryIndex, static_cast<int>(label));
    }
    const int entryIndex =
            bitmapEntry.getTableIndex() + popCount(bitmapEntry.getBitmap(), static_cast<int>(label));
    if (!isEntryInBuffer(entryIndex)) {
        return false;
    }
    const Entry entry = readEntry(entryIndex);
    if (entry.isBitmapEntry()) {
        // The child's own index goes along because an insertion below rewrites that bitmap entry
        // to point to its new table.
        return putInternal(key, value, hashedKey, entryIndex, entry, level + 1);
    }
    if (entry.getKey() == key) {
        return updateValue(entry, value, entryIndex);
    }
    return addNewEntryByResolvingConflict(key, value, hashedKey, entry, entryIndex, level);
}

bool TrieMap::addNewEntryByResolvingConflict(const uint32_t key, const uint64_t value,
                                             const uint32_t hashedKey, const Entry &conflictedEntry,
                                             const int conflictedEntryIndex, const int level) {
    if (level + 1 > MAX_DEPTH) {
        // Two different keys always part within MAX_DEPTH + 1 labels; this entry sits where its key
        // does not belong.
        return false;
    }
    // The stored entry keeps only the original key, so its label for the next depth has to be
    // worked out again.
    const uint32_t conflictedKeyNextLabel = getLabel(getBitShuffledKey(conflictedEntry.getKey()), level + 1);
    const uint32_t nextLabel = getLabel(hashedKey, level + 1);
    if (conflictedKeyNextLabel == nextLabel) {
        // The keys share the next label too: one level more, then try again there.
        const int newTableIndex = allocateTable(1 /* entryCount */);
        if (newTableIndex == INVALID_INDEX || !writeEntry(conflictedEntry, newTableIndex)) {
            return false;
        }
        const Entry newBitmapEntry(static_cast<uint32_t>(1) << nextLabel,
                                   static_cast<uint32_t>(newTableIndex));
        // The old slot now leads to the one-entry table, so the existing key stays reachable even
        // if a later step fails. The call below finds that entry again one level deeper and
        // resolves the conflict there.
        if (!writeEntry(newBitmapEntry, conflictedEntryIndex)) {
            return false;
        }
        return putInternal(key, value, hashedKey, conflictedEntryIndex, newBitmapEntry, level + 1);
    }
    const int newTableIndex = allocateTable(2 /* entryCount */);
    if (newTableIndex == INVALID_INDEX) {
        return false;
    }
    // Entries must lie in label order because lookups find them by counting lower bits. If the new
    // key has label 3 and the old one 17, the new entry takes slot 0, the moved one slot 1, and
    // the bitmap becomes 0x20008.
    const int newEntryIndex = newTableIndex + (nextLabel < conflictedKeyNextLabel ? 0 : 1);
    const int movedEntryIndex = newTableIndex + (nextLabel < conflictedKeyNextLabel ? 1 : 0);
    // The moved entry is copied with its field 1 unchanged, so a linked value and its nested level
    // move along without being touched.
    if (!writeEntry(conflictedEntry, movedEntryIndex) || !writeField0(key, newEntryIndex) ||
        !writeValue(value, newEntryIndex)) {
        return false;
    }
    // The new table becomes reachable only now, complete.
    const uint32_t bitmap =
            (static_cast<uint32_t>(1) << nextLabel) | (static_cast<uint32_t>(1) << conflictedKeyNextLabel);
    return writeEntry(Entry(bitmap, static_cast<uint32_t>(newTableIndex)), conflictedEntryIndex);
}

// Inserts a label by building a table one entry larger, then pointing the bitmap entry to it. With
// labels 1 and 4 present and label 3 added, the old entries go to slots 0 and 2 and the new one to
// slot 1.
bool TrieMap::addNewEntryByExpandingTable(const uint32_t key, const uint64_t value, const int tableIndex,
                                          const uint32_t bitmap, const int bitmapEntryIndex,
                                          const int label) {
    const int entryCount = popCount(bitmap);
    const int newTableIndex = allocateTable(entryCount + 1);
    if (newTableIndex == INVALID_INDEX) {
        return false;
    }
    const int newEntryIndexInTable = popCount(bitmap, label);
    for (int i = 0; i < entryCount; ++i) {
        const int newIndex = newTableIndex + (i < newEntryIndexInTable ? i : i + 1);
        if (!writeEntry(readEntry(tableIndex + i), newIndex)) {
            return false;
        }
    }
    const int newEntryIndex = newTableIndex + newEntryIndexInTable;
    if (!writeField0(key, newEntryIndex) || !writeValue(value, newEntryIndex)) {
        return false;
    }
    const Entry newBitmapEntry(bitmap | (static_cast<uint32_t>(1) << label),
                               static_cast<uint32_t>(newTableIndex));
    if (!writeEntry(newBitmapEntry, bitmapEntryIndex)) {
        return false;
    }
    // The old table is released only once the bitmap entry no longer points to it. An empty level
    // has no table, and its table index 0 must not reach the free list, where 0 marks the end.
    if (entryCount > 0) {
        return freeTable(tableIndex, entryCount);
    }
    return true;
}

bool TrieMap::writeValue(const uint64_t value, const int terminalEntryIndex) {
    // Values up to 0x3FFFFF fit beside the flag and need no table of their own.
    if (value <= VALUE_MASK) {
        return writeField1(static_cast<uint32_t>(value) | VALUE_FLAG, terminalEntryIndex);
    }
    const int valueTableIndex = allocateTable(2 /* entryCount */);
    if (valueTableIndex == INVALID_INDEX) {
        return false;
    }
    // The low 24 bits go to field 1 and the rest to field 0: 0x1234567 is stored as 0x1 and
    // 0x234567. The second entry of the pair is the empty bitmap of a possible nested level.
    const Entry valueEntry(static_cast<uint32_t>(value >> (FIELD1_SIZE * 8)),
                           static_cast<uint32_t>(value & 0xFFFFFF));
    if (!writeEntry(valueEntry, valueTableIndex) || !writeEntry(EMPTY_BITMAP_ENTRY, valueTableIndex + 1)) {
        return false;
    }
    return writeField1(static_cast<uint32_t>(valueTableIndex) | TERMINAL_LINK_FLAG, terminalEntryIndex);
}

// A linked value is overwritten in place, even by one small enough to be stored inline. Going back
// to the inline form would cut off the nested level that hangs behind the value entry.
bool TrieMap::updateValue(const Entry &terminalEntry, const uint64_t value, const int terminalEntryIndex) {
    if (!terminalEntry.hasTerminalLink()) {
        return writeValue(value, terminalEntryIndex);
    }
    const int valueEntryIndex = terminalEntry.getValueEntryIndex();
    if (!isEntryInBuffer(valueEntryIndex)) {
        return false;
    }
    const Entry valueEntry(static_cast<uint32_t>(value >> (FIELD1_SIZE * 8)),
                           static_cast<uint32_t>(value & 0xFFFFFF));
    return writeEntry(valueEntry, valueEntryIndex);
}

// Returns the bitmap entry index of the map nested under the key, creating that map on first use,
// so a call can change the buffer. The key must already be present; for an absent key nothing is
// created and INVALID_INDEX is returned.
int TrieMap::getNextLevelBitmapEntryIndex(const int key, const int bitmapEntryIndex) {
    if (!mIsValid) {
        return INVALID_INDEX;
    }
    const uint32_t unsignedKey = static_cast<uint32_t>(key);
    const int terminalEntryIndex = getTerminalEntryIndex(unsignedKey, getBitShuffledKey(unsignedKey),
                                                         readEntry(bitmapEntryIndex), 0 /* level */);
    if (terminalEntryIndex == INVALID_INDEX) {
        return INVALID_INDEX;
    }
    const Entry terminalEntry = readEntry(terminalEntryIndex);
    if (terminalEntry.hasTerminalLink()) {
        const int nextLevelIndex = terminalEntry.getValueEntryIndex() + 1;
        return isEntryInBuffer(nextLevelIndex) ? nextLevelIndex : INVALID_INDEX;
    }
    const int valueTableIndex = allocateTable(2 /* entryCount */);
    if (valueTableIndex == INVALID_INDEX) {
        return INVALID_INDEX;
    }
    // Turns an inline value into a linked one. The value has at most 22 bits, so field 0, its
    // upper part, is 0. The link is written last, so the old value stays readable if an earlier
    // write fails.
    if (!writeEntry(Entry(0, terminalEntry.getValue()), valueTableIndex) ||
        !writeEntry(EMPTY_BITMAP_ENTRY, valueTableIndex + 1) ||
        !writeField1(static_cast<uint32_t>(valueTableIndex) | TERMINAL_LINK_FLAG, terminalEntryIndex)) {
        return INVALID_INDEX;
    }
    return valueTableIndex + 1;
}

// Returns the index of a table of entryCount entries, reusing a freed one of exactly that size
// before growing the buffer. Its contents are not cleared, so callers must write each entry before
// linking the table.
int TrieMap::allocateTable(const int entryCount) {
    if (entryCount < 1 || entryCount > MAX_NUM_OF_ENTRIES_IN_ONE_LEVEL) {
        return INVALID_INDEX;
    }
    // Heads are ordered by table size, 3 bytes each: the list for 1 entry starts at byte 0, the
    // one for 2 entries at byte 3, the one for 32 at byte 93.
    const int freeListHeadPos = (entryCount - 1) * FREE_LIST_HEAD_SIZE;
    const int freeTableIndex = static_cast<int>(mBuffer.readUint(FREE_LIST_HEAD_SIZE, freeListHeadPos));
    // 0 means an empty list; it can never name a free table because index 0 is the root bitmap
    // entry.
    if (freeTableIndex > 0) {
        const int lastEntryIndex = freeTableIndex + entryCount - 1;
        if (lastEntryIndex >= static_cast<int>(VALUE_FLAG) || !isEntryInBuffer(lastEntryIndex)) {
            // A damaged free list: the table it names is not one this map could have freed.
            return INVALID_INDEX;
        }
        // A freed table keeps the index of the next free one in field 0 of its first entry; making
        // that the new head takes this table off the list.
        const uint32_t nextFreeTableIndex = readEntry(freeTableIndex).mData0;
        if (nextFreeTableIndex > FREE_LIST_HEAD_MAX ||
            !mBuffer.writeUint(nextFreeTableIndex, FREE_LIST_HEAD_SIZE, freeListHeadPos)) {
            return INVALID_INDEX;
        }
        return freeTableIndex;
    }
    const int tailPos = mBuffer.getTailPosition();
    if (tailPos < ROOT_BITMAP_ENTRY_POS || (tailPos - ROOT_BITMAP_ENTRY_POS) % ENTRY_SIZE != 0) {
        // Loaded bytes that end inside an entry: a table placed here would overlap it.
        return INVALID_INDEX;
    }
    const int newTableIndex = (tailPos - ROOT_BITMAP_ENTRY_POS) / ENTRY_SIZE;
    // A table index at or above VALUE_FLAG would read back as a terminal entry's flag.
    if (static_cast<int64_t>(newTableIndex) + entryCount - 1 >= static_cast<int64_t>(VALUE_FLAG)) {
        return INVALID_INDEX;
    }
    if (!mBuffer.extend(entryCount * ENTRY_SIZE)) {
        return INVALID_INDEX;
    }
    return newTableIndex;
}

// Puts a table at the front of the list for its size. Nothing may point to it any more, as its
// first field is overwritten here and the whole table may be handed out again.
bool TrieMap::freeTable(const int tableIndex, const int entryCount) {
    if (entryCount < 1 || entryCount > MAX_NUM_OF_ENTRIES_IN_ONE_LEVEL || tableIndex <= 0 ||
        static_cast<uint32_t>(tableIndex) > FREE_LIST_HEAD_MAX) {
        return false;
    }
    const int freeListHeadPos = (entryCount - 1) * FREE_LIST_HEAD_SIZE;
    const uint32_t head = mBuffer.readUint(FREE_LIST_HEAD_SIZE, freeListHeadPos);
    // The table takes over the old head before it becomes the head itself; the other way round,
    // the rest of the list would be lost. With head 50, freeing table 90 stores 50 in entry 90 and
    // then makes 90 the head.
    if (!writeField0(head, tableIndex)) {
        return false;
    }
    return mBuffer.writeUint(static_cast<uint32_t>(tableIndex), FREE_LIST_HEAD_SIZE, freeListHeadPos);
}

// Walks one level depth-first with an explicit stack of tables and returns at each terminal entry,
// so the order follows the labels, not the key values. Nested levels are not entered; their bitmap
// index is handed out instead. The caller must keep the same stack and counter for the whole walk.
bool TrieMap::iterateNext(std::vector<TableIterationState> *const iterationState, uint32_t *const outKey,
                          uint64_t *const outValue, int *const outNextLevelBitmapEntryIndex,
                          int *const visitedEntryCount) const {
    // A sound level holds each entry once, so the entries of the buffer bound any iteration.
    const int maxVisitedEntryCount = getEntryCountInBuffer();
    while (!iterationState->empty()) {
        TableIterationState &state = iterationState->back();
        if (state.mCurrentIndex >= state.mTableSize) {
            iterationState->pop_back();
            continue;
        }
        const int entryIndex = state.mTableIndex + state.mCurrentIndex;
        // Must advance before a child table is pushed: emplace_back may reallocate the vector and
        // leave the state reference dangling.
        state.mCurrentIndex += 1;
        // Damaged tables that point back to each other would otherwise be walked over and over;
        // clearing the stack makes later calls report the end as well.
        if (++*visitedEntryCount > maxVisitedEntryCount) {
            iterationState->clear();
            return false;
        }
        if (!isEntryInBuffer(entryIndex)) {
            continue;
        }
        const Entry entry = readEntry(entryIndex);
        if (entry.isBitmapEntry()) {
            // A level has at most MAX_DEPTH + 1 tables on its way down.
            if (iterationState->size() <= static_cast<size_t>(MAX_DEPTH)) {
                iterationState->emplace_back(popCount(entry.getBitmap()), entry.getTableIndex());
            }
            continue;
        }
        *outKey = entry.getKey();
        if (entry.hasTerminalLink()) {
            const int valueEntryIndex = entry.getValueEntryIndex();
            *outValue = readEntry(valueEntryIndex).getValueOfValueEntry();
            *outNextLevelBitmapEntryIndex = valueEntryIndex + 1;
        } else {
            *outValue = entry.getValue();
            *outNextLevelBitmapEntryIndex = INVALID_INDEX;
        }
        return true;
    }
    return false;
}

// Starts on the first entry of the level. With a null or invalid map, or an index that is not a
// bitmap entry, the stack stays empty and there is nothing to iterate. The map is only borrowed
// and must outlive the iterator.
TrieMap::TrieMapIterator::TrieMapIterator(const TrieMap *const trieMap, const int bitmapEntryIndex)
    : mTrieMap(trieMap), mIterationState(), mBaseBitmapEntryIndex(bitmapEntryIndex) {
    if (!mTrieMap || !mTrieMap->mIsValid || !mTrieMap->isEntryInBuffer(bitmapEntryIndex)) {
        return;
    }
    const Entry rootEntry = mTrieMap->readEntry(mBaseBitmapEntryIndex);
    if (!rootEntry.isBitmapEntry()) {
        return;
    }
    mIterationState.emplace_back(popCount(rootEntry.getBitmap()), rootEntry.getTableIndex());
    // The pushed table has not been read yet; this step moves to its first terminal entry.
    ++(*this);
}

bool TrieMap::save(FILE *const file) const {
    // The buffer holds the free lists along with the entries, so a map built from these bytes can
    // go on reusing freed tables.
    return DictFileWritingUtils::writeBufferToFileTail(file, &mBuffer);
}

}  // namespace vocabrix
