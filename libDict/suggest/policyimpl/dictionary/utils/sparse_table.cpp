#include "libDict/suggest/policyimpl/dictionary/utils/sparse_table.h"

#include <climits>

#include "libDict/defines.h"
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"

namespace vocabrix {

const int SparseTable::INDEX_SIZE = 4;
const uint32_t SparseTable::NOT_EXIST = 0xFFFFFFFFu;

namespace {

constexpr int MAX_DATA_SIZE = 4;

int toPositionOrNone(const int64_t pos) {
    return (pos < INT_MIN || pos > INT_MAX) ? NO_DICT_POSITION : static_cast<int>(pos);
}

// The all-ones slot content of the given width.
uint32_t getEmptySlotValue(const int dataSize) {
    return dataSize >= MAX_DATA_SIZE ? 0xFFFFFFFFu : ((1u << (dataSize * 8)) - 1);
}

}  // namespace

bool SparseTable::hasUsableSizes() const {
    return mIndexTableBuffer && mContentTableBuffer && mBlockSize > 0 && mDataSize > 0 &&
           mDataSize <= MAX_DATA_SIZE;
}

int64_t SparseTable::getPosInIndexTable64(const int id) const {
    return static_cast<int64_t>(id / mBlockSize) * INDEX_SIZE;
}

int64_t SparseTable::getPosInContentTable64(const int id, const uint32_t blockNumber) const {
    return (static_cast<int64_t>(blockNumber) * mBlockSize + id % mBlockSize) * mDataSize;
}

int SparseTable::getPosInIndexTable(const int id) const {
    if (mBlockSize <= 0) {
        return NO_DICT_POSITION;
    }
    return toPositionOrNone(getPosInIndexTable64(id));
}

int SparseTable::getPosInContentTable(const int id, const int blockNumber) const {
    if (mBlockSize <= 0) {
        return NO_DICT_POSITION;
    }
    return toPositionOrNone((static_cast<int64_t>(blockNumber) * mBlockSize + id % mBlockSize) * mDataSize);
}

int SparseTable::getIndexFromContentTablePos(const int contentTablePos) const {
    if (mBlockSize <= 0 || mDataSize <= 0) {
        return NO_DICT_POSITION;
    }
    return (contentTablePos / mDataSize) / mBlockSize;
}

bool SparseTable::contains(const int id) const {
    if (id < 0 || !hasUsableSizes()) {
        return false;
    }
    const int64_t indexPos = getPosInIndexTable64(id);
    // The whole entry must lie inside the table: a table cut short by a damaged file ends there.
    if (indexPos + INDEX_SIZE > mIndexTableBuffer->getTailPosition()) {
        return false;
    }
    const uint32_t blockNumber = mIndexTableBuffer->readUint(INDEX_SIZE, static_cast<int>(indexPos));
    return blockNumber != NOT_EXIST;
}

uint32_t SparseTable::get(const int id) const {
    const uint32_t noPosition = static_cast<uint32_t>(NO_DICT_POSITION);
    if (!contains(id)) {
        return noPosition;
    }
    const uint32_t blockNumber =
            mIndexTableBuffer->readUint(INDEX_SIZE, static_cast<int>(getPosInIndexTable64(id)));
    const int64_t slotPos = getPosInContentTable64(id, blockNumber);
    // A block number read from a damaged file may lead anywhere; only a slot that lies wholly inside
    // the content table is read.
    if (slotPos < 0 || slotPos + mDataSize > mContentTableBuffer->getTailPosition()) {
        return noPosition;
    }
    const uint32_t value = mContentTableBuffer->readUint(mDataSize, static_cast<int>(slotPos));
    return value == getEmptySlotValue(mDataSize) ? noPosition : value;
}

bool SparseTable::writeSlot(const int id, const uint32_t blockNumber, const uint32_t value) {
    const int64_t slotPos = getPosInContentTable64(id, blockNumber);
    if (slotPos < 0 || slotPos > INT_MAX - mDataSize) {
        return false;
    }
    // The buffer refuses a position beyond its tail, so a damaged block number cannot write into a gap.
    return mContentTableBuffer->writeUint(value, mDataSize, static_cast<int>(slotPos));
}

bool SparseTable::set(const int id, const uint32_t value) {
    if (id < 0 || !hasUsableSizes()) {
        return false;
    }
    const int64_t indexPos = getPosInIndexTable64(id);
    if (indexPos > INT_MAX - INDEX_SIZE) {
        return false;
    }
    // "No block" entries up to the id's: as many as fit in one go (a damaged id can ask for far more
    // than fit), then one at a time, which fails where the buffer is full.
    const int64_t missingSize = indexPos + INDEX_SIZE - mIndexTableBuffer->getTailPosition();
    if (missingSize > 0) {
        mIndexTableBuffer->appendUintRepeatedly(
                NOT_EXIST, INDEX_SIZE, static_cast<int>((missingSize + INDEX_SIZE - 1) / INDEX_SIZE));
    }
    while (mIndexTableBuffer->getTailPosition() < indexPos + INDEX_SIZE) {
        int tailPos = mIndexTableBuffer->getTailPosition();
        if (!mIndexTableBuffer->writeUintAndAdvancePosition(NOT_EXIST, INDEX_SIZE, &tailPos)) {
            return false;
        }
    }
    if (contains(id)) {
        const uint32_t blockNumber = mIndexTableBuffer->readUint(INDEX_SIZE, static_cast<int>(indexPos));
        return writeSlot(id, blockNumber, value);
    }
    // A new block at the end of the content table.
    const int64_t blockByteSize = static_cast<int64_t>(mBlockSize) * mDataSize;
    const int contentTailPos = mContentTableBuffer->getTailPosition();
    if (contentTailPos % blockByteSize != 0) {
        // A table cut inside a block (a damaged file): a block placed here would overlap the last one.
        return false;
    }
    const int64_t newBlockNumber = contentTailPos / blockByteSize;
    if (newBlockNumber >= static_cast<int64_t>(NOT_EXIST)) {
        return false;
    }
    const uint32_t emptySlotValue = getEmptySlotValue(mDataSize);
    int writingPos = contentTailPos;
    for (int i = 0; i < mBlockSize; ++i) {
        if (!mContentTableBuffer->writeUintAndAdvancePosition(emptySlotValue, mDataSize, &writingPos)) {
            return false;
        }
    }
    if (!writeSlot(id, static_cast<uint32_t>(newBlockNumber), value)) {
        return false;
    }
    // The index entry is written last, so that a failure never leaves it naming a missing block.
    return mIndexTableBuffer->writeUint(static_cast<uint32_t>(newBlockNumber), INDEX_SIZE,
                                        static_cast<int>(indexPos));
}

}  // namespace vocabrix
