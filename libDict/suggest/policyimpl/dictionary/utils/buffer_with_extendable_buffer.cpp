/*
 * Checks, allocates and stores for a buffer made of a fixed region with a growing one behind it.
 * Writes pass through checkAndPrepareWriting first, which validates the range, enlarges the vector
 * when needed and moves the tail; after that getWritableRegion gives the pointer and the bytes are
 * stored. Two sizes describe the growing region: mAdditionalBuffer.size() is what is allocated,
 * mUsedAdditionalBufferSize is what counts as data, and the first is never below the second. Reads
 * are checked against the used size, so allocated bytes behind the tail stay invisible.
 */
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"

#include <climits>
#include <cstring>

#include <algorithm>
#include <climits>

#include "libDict/suggest/policyimpl/dictionary/utils/byte_array_utils.h"

namespace vocabrix {

const int BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE = 1024 * 1024;
// Appending node after node must not reallocate each time.
const uint64_t BufferWithExtendableBuffer::EXTEND_ADDITIONAL_BUFFER_SIZE_STEP = 128 * 1024;
const int BufferWithExtendableBuffer::NEAR_BUFFER_LIMIT_THRESHOLD_PERCENTILE = 90;

namespace {

// Positions are 32-bit, so no region can be addressed beyond INT_MAX bytes.
uint64_t clampOriginalSize(const uint64_t size) {
    // A longer region is served only up to INT_MAX. The tail then already stands at INT_MAX, so
    // nothing can be appended behind it.
    return std::min<uint64_t>(size, INT_MAX);
}

}  // namespace

// The other constructors end up here. A null region counts as size 0 whatever size is passed, so
// position 0 already belongs to the additional region. A negative maximum becomes 0, which refuses
// every append of a byte or more.
BufferWithExtendableBuffer::BufferWithExtendableBuffer(uint8_t *const originalBuffer,
                                                       const uint64_t originalBufferSize,
                                                       const bool isOriginalBufferWritable,
                                                       const int maxAdditionalBufferSize)
    : mOriginalBuffer(originalBuffer),
      mOriginalBufferSize(originalBuffer ? clampOriginalSize(originalBufferSize) : 0),
      mIsOriginalBufferWritable(isOriginalBufferWritable),
      mAdditionalBuffer(),
      mUsedAdditionalBufferSize(0),
      mMaxAdditionalBufferSize(static_cast<uint64_t>(std::max(maxAdditionalBufferSize, 0))) {}

BufferWithExtendableBuffer::BufferWithExtendableBuffer(const ReadWriteByteArrayView originalBuffer,
                                                       const int maxAdditionalBufferSize)
    : BufferWithExtendableBuffer(originalBuffer.data(), originalBuffer.size(),
                                 true /* isOriginalBufferWritable */, maxAdditionalBufferSize) {}

BufferWithExtendableBuffer::BufferWithExtendableBuffer(const ReadOnlyByteArrayView originalBuffer,
                                                       const int maxAdditionalBufferSize)
    // The pointer is never written through: every write checks mIsOriginalBufferWritable.
    : BufferWithExtendableBuffer(const_cast<uint8_t *>(originalBuffer.data()), originalBuffer.size(),
                                 false /* isOriginalBufferWritable */, maxAdditionalBufferSize) {}

BufferWithExtendableBuffer::BufferWithExtendableBuffer(const int maxAdditionalBufferSize)
    : BufferWithExtendableBuffer(nullptr, 0, false /* isOriginalBufferWritable */, maxAdditionalBufferSize) {}

// Compares the allocation, not the bytes in use, and the allocation grows in steps. With the
// default maximum of 1048576 bytes the threshold is 943718: seven steps of 131072 give 917504, the
// eighth gives 1048576, so small appends turn this true as soon as they need more than 917504
// bytes.
bool BufferWithExtendableBuffer::isNearSizeLimit() const {
    return static_cast<uint64_t>(mAdditionalBuffer.size()) >=
           mMaxAdditionalBufferSize * NEAR_BUFFER_LIMIT_THRESHOLD_PERCENTILE / 100;
}

// With 100 original bytes and 20 used behind them, 4 bytes at 96 or at 116 are readable, but 4 at
// 98 are not, although they end below the tail at 120.
bool BufferWithExtendableBuffer::isReadableRange(const int pos, const int size) const {
    if (pos < 0 || size < 0) {
        return false;
    }
    // Added in 64 bits, because a position near INT_MAX plus the size would overflow an int.
    const int64_t end = static_cast<int64_t>(pos) + size;
    const int64_t originalSize = static_cast<int64_t>(mOriginalBufferSize);
    if (pos < originalSize) {
        return end <= originalSize;
    }
    return end <= originalSize + mUsedAdditionalBufferSize;
}

uint32_t BufferWithExtendableBuffer::readUint(const int width, const int pos) const {
    if (width < 1 || width > 4 || !isReadableRange(pos, width)) {
        return 0;
    }
    if (isInAdditionalBuffer(pos)) {
        return ByteArrayUtils::readUint(mAdditionalBuffer.data(), width,
                                        pos - static_cast<int>(mOriginalBufferSize));
    }
    return ByteArrayUtils::readUint(mOriginalBuffer, width, pos);
}

void BufferWithExtendableBuffer::readCodePointsAndAdvancePosition(const int maxCodePointCount,
                                                                  int *const outCodePoints,
                                                                  int *outCodePointCount,
                                                                  int *const pos) const {
    // The region is chosen once, from the starting position, and the string reader works with
    // positions counted from that region's start. With 100 original bytes, a string at 105 is read
    // from 5; if it takes 3 bytes, the position comes back as 108. A negative position selects the
    // original region and comes back as that region's size, with no code points.
    const bool readsFromAdditionalBuffer = isInAdditionalBuffer(*pos);
    const int regionStart = readsFromAdditionalBuffer ? static_cast<int>(mOriginalBufferSize) : 0;
    const int regionSize =
            readsFromAdditionalBuffer ? mUsedAdditionalBufferSize : static_cast<int>(mOriginalBufferSize);
    const uint8_t *const region = getBuffer(readsFromAdditionalBuffer);
    int posInRegion = *pos - regionStart;
    *outCodePointCount = ByteArrayUtils::readStringAndAdvancePosition(region, regionSize, maxCodePointCount,
                                                                      outCodePoints, &posInRegion);
    *pos = posInRegion + regionStart;
}

// Only the tail moves. The added bytes read as 0, since new storage is zero-filled and nothing is
// stored behind the tail before it moves.
bool BufferWithExtendableBuffer::extend(const int size) {
    return checkAndPrepareWriting(getTailPosition(), size);
}

// Fetch the pointer anew after each checkAndPrepareWriting: growing the vector may move its
// storage and leave an older pointer dangling.
uint8_t *BufferWithExtendableBuffer::getWritableRegion(const int pos, int *const posInRegion) {
    if (isInAdditionalBuffer(pos)) {
        *posInRegion = pos - static_cast<int>(mOriginalBufferSize);
        return mAdditionalBuffer.data();
    }
    *posInRegion = pos;
    return mOriginalBuffer;
}

bool BufferWithExtendableBuffer::writeUint(const uint32_t data, const int size, const int pos) {
    int writingPos = pos;
    return writeUintAndAdvancePosition(data, size, &writingPos);
}

// On failure *pos keeps its value, so a caller can still tell where the refused write was meant to
// go.
bool BufferWithExtendableBuffer::writeUintAndAdvancePosition(const uint32_t data, const int size,
                                                             int *const pos) {
    if (size < 1 || size > 4 || !checkAndPrepareWriting(*pos, size)) {
        return false;
    }
    int posInRegion = 0;
    uint8_t *const region = getWritableRegion(*pos, &posInRegion);
    ByteArrayUtils::writeUintAndAdvancePosition(region, data, size, &posInRegion);
    *pos += size;
    return true;
}

int BufferWithExtendableBuffer::appendRepeatedly(const uint8_t *const pattern, const int patternSize,
                                                 const int count) {
    if (pattern == nullptr || patternSize < 1 || count <= 0) {
        return 0;
    }
    const int64_t tail = getTailPosition();
    // Room is the smaller of what the maximum still allows and what 32-bit positions can still
    // address. Dividing by the pattern size rounds down to whole copies: 10 bytes of room take
    // three copies of a 3-byte pattern. The product of the two counts therefore stays within an
    // int.
    const int64_t room = std::min(static_cast<int64_t>(mMaxAdditionalBufferSize) - mUsedAdditionalBufferSize,
                                  static_cast<int64_t>(INT_MAX) - tail);
    const int fittingCount =
            static_cast<int>(std::min<int64_t>(count, std::max<int64_t>(room, 0) / patternSize));
    if (fittingCount == 0 || !checkAndPrepareWriting(static_cast<int>(tail), fittingCount * patternSize)) {
        return 0;
    }
    int posInRegion = 0;
    uint8_t *const start = getWritableRegion(static_cast<int>(tail), &posInRegion) + posInRegion;
    // One copy of the pattern, then the copies made so far copied again, doubling each time.
    const size_t totalSize = static_cast<size_t>(fittingCount) * static_cast<size_t>(patternSize);
    memcpy(start, pattern, static_cast<size_t>(patternSize));
    // For 9 bytes of a 3-byte pattern, the loop copies 3 bytes, then min(6, 3) = 3. The source
    // ends where the destination begins, so the ranges given to memcpy never overlap.
    for (size_t doneSize = static_cast<size_t>(patternSize); doneSize < totalSize; doneSize *= 2) {
        memcpy(start + doneSize, start, std::min(doneSize, totalSize - doneSize));
    }
    return fittingCount;
}

int BufferWithExtendableBuffer::appendUintRepeatedly(const uint32_t data, const int size, const int count) {
    if (size < 1 || size > 4) {
        return 0;
    }
    uint8_t pattern[4];
    int pos = 0;
    // The value is encoded once and then handled as plain bytes; 0x1234 with size 2 gives the
    // pattern 12 34, and the rest of the array is not used.
    ByteArrayUtils::writeUintAndAdvancePosition(pattern, data, size, &pos);
    return appendRepeatedly(pattern, size, count);
}

bool BufferWithExtendableBuffer::writeCodePointsAndAdvancePosition(const int *const codePoints,
                                                                   const int codePointCount,
                                                                   const bool writesTerminator,
                                                                   int *const pos) {
    // Measured first, so a string that does not fit is refused before its first byte is stored.
    // The count and the writer stop at the same unstorable code point, so exactly the reserved
    // bytes are filled.
    const int size = ByteArrayUtils::calculateRequiredByteCountToStoreCodePoints(codePoints, codePointCount,
                                                                                 writesTerminator);
    if (!checkAndPrepareWriting(*pos, size)) {
        return false;
    }
    int posInRegion = 0;
    uint8_t *const region = getWritableRegion(*pos, &posInRegion);
    ByteArrayUtils::writeCodePointsAndAdvancePosition(region, codePoints, codePointCount, writesTerminator,
                                                      &posInRegion);
    *pos += size;
    return true;
}

// Works in pieces of up to 4 bytes, so each one passes the usual range checks. If the additional
// region here starts empty, every piece beyond the original region lands exactly at the tail, as
// appending requires. A refused piece ends the copy, and the pieces before it stay written.
bool BufferWithExtendableBuffer::copy(const BufferWithExtendableBuffer *const sourceBuffer) {
    const int sourceTail = sourceBuffer->getTailPosition();
    const int sourceOriginalSize = sourceBuffer->getOriginalBufferSize();
    const int originalSize = getOriginalBufferSize();
    int width = 0;
    for (int pos = 0; pos < sourceTail; pos += width) {
        width = std::min(4, sourceTail - pos);
        // A piece never straddles the end of either buffer's original region, where a read or
        // write of the whole piece would be refused.
        if (pos < sourceOriginalSize) {
            // With a source whose original region has 10 bytes, the widths there are 4, 4 and 2.
            width = std::min(width, sourceOriginalSize - pos);
        }
        if (pos < originalSize) {
            width = std::min(width, originalSize - pos);
        }
        if (!writeUint(sourceBuffer->readUint(width, pos), width, pos)) {
            return false;
        }
    }
    return true;
}

// Grows by at least one step but never past the maximum. With a maximum of 200000 and 131072
// allocated, a request for 4 bytes yields 200000 rather than 262144. It fails only when even the
// capped size cannot hold the request.
bool BufferWithExtendableBuffer::extendBuffer(const uint64_t size) {
    const uint64_t allocatedSize = mAdditionalBuffer.size();
    const uint64_t increment = std::max(size, EXTEND_ADDITIONAL_BUFFER_SIZE_STEP);
    const uint64_t newSize = std::min(allocatedSize + increment, mMaxAdditionalBufferSize);
    if (newSize < allocatedSize + size) {
        // The cap is reached.
        return false;
    }
    mAdditionalBuffer.resize(newSize, 0);
    return true;
}

// Not a mere check: a successful append has already moved the tail, so the caller must then store
// its bytes. With a writable original region of 100 bytes and the tail at 120, 4 bytes at 96 or
// 116 overwrite, 4 at 120 append, and 4 at 98, 118 or 121 are refused.
bool BufferWithExtendableBuffer::checkAndPrepareWriting(const int pos, const int size) {
    if (pos < 0 || size < 0) {
        return false;
    }
    const int64_t end = static_cast<int64_t>(pos) + size;
    const int64_t originalSize = static_cast<int64_t>(mOriginalBufferSize);
    if (pos < originalSize) {
        // A write never crosses from the original region into the additional one, and never lands
        // in a mapping that was made read-only.
        return mIsOriginalBufferWritable && end <= originalSize;
    }
    const int64_t tail = getTailPosition();
    if (end <= tail) {
        return true;
    }
    if (pos != tail) {
        // The additional region only grows by appending exactly at the tail.
        return false;
    }
    if (end > INT_MAX) {
        return false;
    }
    const int64_t allocatedEnd = originalSize + static_cast<int64_t>(mAdditionalBuffer.size());
    // Zero while the allocation still covers the write, so most small appends only move the tail.
    // The used size changes only after the growth succeeded, which keeps it within the allocation.
    const int64_t missingSize = end - std::min(end, allocatedEnd);
    if (missingSize > 0 && !extendBuffer(static_cast<uint64_t>(missingSize))) {
        return false;
    }
    mUsedAdditionalBufferSize += size;
    return true;
}

}  // namespace vocabrix
