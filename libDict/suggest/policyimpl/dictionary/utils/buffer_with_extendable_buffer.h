// One position space over two regions: the original region (the bytes of a mapped file, fixed in
// size) and the additional region (owned, growable memory appended behind it). An updatable
// dictionary rewrites nodes in place in the original region and appends new ones at the tail.
//
// Positions are signed 32-bit. A position below the original size addresses the original region;
// any other addresses the additional region at (position - original size). The tail position
// (original size + used additional size) is where appending happens. A read or write always stays
// within one region: a value starting in the original region never continues into the additional
// one.
//
// Reads never leave the data: a read that does not lie wholly inside one region's used bytes gives
// 0, and a string read stops there. Writes report false, with nothing written, when the position or
// size is negative, when the write would cross the end of the original region, leave a gap at the
// tail, push the additional region past its maximum, or land in an original region that is
// read-only. Not thread-safe: a buffer belongs to one dictionary, whose calls are serialised.
#pragma once

#include <cstdint>
#include <vector>

#include "libDict/suggest/policyimpl/dictionary/utils/byte_array_view.h"

namespace vocabrix {

class BufferWithExtendableBuffer {
  public:
    static const int DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE;

    // The original region is the writable view (a mapping opened updatable); it is not owned.
    BufferWithExtendableBuffer(const ReadWriteByteArrayView originalBuffer,
                               const int maxAdditionalBufferSize);
    // The original region is read-only (a mapping opened without updatable): writes into it fail.
    BufferWithExtendableBuffer(const ReadOnlyByteArrayView originalBuffer, const int maxAdditionalBufferSize);
    // No original region: everything lives in the additional region.
    explicit BufferWithExtendableBuffer(const int maxAdditionalBufferSize);

    BufferWithExtendableBuffer(const BufferWithExtendableBuffer &) = delete;
    BufferWithExtendableBuffer &operator=(const BufferWithExtendableBuffer &) = delete;

    int getOriginalBufferSize() const { return static_cast<int>(mOriginalBufferSize); }
    int getUsedAdditionalBufferSize() const { return mUsedAdditionalBufferSize; }
    int getTailPosition() const { return static_cast<int>(mOriginalBufferSize) + mUsedAdditionalBufferSize; }
    bool isInAdditionalBuffer(const int position) const {
        return position >= static_cast<int>(mOriginalBufferSize);
    }
    // The bytes of one region, for format readers that decode in place; the original region holds
    // getOriginalBufferSize() bytes, the additional one getUsedAdditionalBufferSize() in use.
    const uint8_t *getBuffer(const bool usesAdditionalBuffer) const {
        return usesAdditionalBuffer ? mAdditionalBuffer.data() : mOriginalBuffer;
    }
    // True once the additional region's allocation has reached 90 % of its maximum.
    bool isNearSizeLimit() const;

    // Width 1 to 4, big-endian; 0 for any other width or a read outside the data.
    uint32_t readUint(const int width, const int pos) const;
    uint32_t readUintAndAdvancePosition(const int width, int *const pos) const {
        const uint32_t value = readUint(width, *pos);
        *pos += width;
        return value;
    }
    // Reads a code-point string (see ByteArrayUtils::readStringAndAdvancePosition) from the region
    // of the position, stopping at the end of that region's data.
    void readCodePointsAndAdvancePosition(const int maxCodePointCount, int *const outCodePoints,
                                          int *outCodePointCount, int *const pos) const;

    // Grows the data by `size` bytes at the tail, as a write of that size at the tail would.
    bool extend(const int size);
    bool writeUint(const uint32_t data, const int size, const int pos);
    bool writeUintAndAdvancePosition(const uint32_t data, const int size, int *const pos);
    // Appends up to `count` copies of the pattern at the tail in one go, as that many writes of it at
    // the tail would, stopping before the first copy that does not fit whole; returns how many were
    // appended. For long runs of filler entries, which one write each would make slow.
    int appendRepeatedly(const uint8_t *const pattern, const int patternSize, const int count);
    // The same with a value of width 1 to 4, big-endian.
    int appendUintRepeatedly(const uint32_t data, const int size, const int count);
    bool writeCodePointsAndAdvancePosition(const int *const codePoints, const int codePointCount,
                                           const bool writesTerminator, int *const pos);
    // Copies the source's data (positions 0 to its tail) into this buffer from position 0.
    bool copy(const BufferWithExtendableBuffer *const sourceBuffer);

  private:
    static const uint64_t EXTEND_ADDITIONAL_BUFFER_SIZE_STEP;
    static const int NEAR_BUFFER_LIMIT_THRESHOLD_PERCENTILE;

    BufferWithExtendableBuffer(uint8_t *const originalBuffer, const uint64_t originalBufferSize,
                               const bool isOriginalBufferWritable, const int maxAdditionalBufferSize);

    bool checkAndPrepareWriting(const int pos, const int size);
    bool extendBuffer(const uint64_t size);
    // Whether [pos, pos + size) lies wholly inside the used bytes of one region.
    bool isReadableRange(const int pos, const int size) const;
    // The writable bytes of the region of pos and pos within that region; only after
    // checkAndPrepareWriting succeeded.
    uint8_t *getWritableRegion(const int pos, int *const posInRegion);

    uint8_t *const mOriginalBuffer;
    const uint64_t mOriginalBufferSize;
    const bool mIsOriginalBufferWritable;
    std::vector<uint8_t> mAdditionalBuffer;
    int mUsedAdditionalBufferSize;
    const uint64_t mMaxAdditionalBufferSize;
};

}  // namespace vocabrix
