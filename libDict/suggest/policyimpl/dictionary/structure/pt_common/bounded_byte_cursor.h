// A read position inside a byte area that can never leave it.
#pragma once

#include <cstdint>

#include "libDict/defines.h"

namespace vocabrix {

// Dictionary bytes are outside input: every decoder of the trie reads through one of these. A read
// that would pass the end of the area (or start before it) reads nothing, returns 0 (or the string
// terminator for code points) and marks the cursor failed; once failed, every further read fails too,
// so a decoder may read a whole record and test hasFailed() once at the end.
// The area is not owned; it must outlive the cursor.
class BoundedByteCursor {
  public:
    // Code point value of the string terminator byte.
    static constexpr int TERMINATOR_CODE_POINT = -1;

    BoundedByteCursor(const uint8_t *const area, const int areaSize, const int pos)
        : mArea(area),
          mAreaSize(areaSize < 0 ? 0 : areaSize),
          mPos(pos),
          mFailed(area == nullptr && areaSize > 0) {}

    int getPosition() const { return mPos; }
    bool hasFailed() const { return mFailed; }
    int getAreaSize() const { return mAreaSize; }
    // True when at least `byteCount` bytes can still be read.
    bool canRead(const int byteCount) const {
        return !mFailed && mPos >= 0 && mPos <= mAreaSize && byteCount >= 0 && byteCount <= mAreaSize - mPos;
    }

    // Big-endian unsigned integer of 1 to 3 bytes.
    uint32_t readUint(const int byteCount) {
        if (byteCount < 1 || byteCount > 3 || !canRead(byteCount)) {
            mFailed = true;
            return 0;
        }
        // Unrolled: the trie decoders read millions of these per search.
        const uint8_t *const bytes = mArea + mPos;
        uint32_t value = bytes[0];
        if (byteCount >= 2) {
            value = (value << 8) | bytes[1];
        }
        if (byteCount == 3) {
            value = (value << 8) | bytes[2];
        }
        mPos += byteCount;
        return value;
    }
    uint8_t readUint8() { return static_cast<uint8_t>(readUint(1)); }

    // One code point of the dictionary encoding: a byte of 0x20 or more is the code point itself,
    // 0x1F ends a string (TERMINATOR_CODE_POINT), anything else starts a three-byte code point.
    // A failed read gives TERMINATOR_CODE_POINT so that string loops end.
    int readCodePoint() {
        if (!canRead(1)) {
            mFailed = true;
            return TERMINATOR_CODE_POINT;
        }
        const uint8_t first = mArea[mPos];
        if (first >= MINIMUM_ONE_BYTE_CHARACTER_VALUE) {
            ++mPos;
            return first;
        }
        if (first == CHARACTER_ARRAY_TERMINATOR) {
            ++mPos;
            return TERMINATOR_CODE_POINT;
        }
        const uint32_t value = readUint(3);
        return mFailed ? TERMINATOR_CODE_POINT : static_cast<int>(value);
    }

    // Moves the position by `byteCount` bytes; fails when the result would leave [0, area size].
    void skip(const int byteCount) {
        if (byteCount < 0 || !canRead(byteCount)) {
            mFailed = true;
            return;
        }
        mPos += byteCount;
    }

  private:
    static constexpr uint8_t MINIMUM_ONE_BYTE_CHARACTER_VALUE = 0x20;
    static constexpr uint8_t CHARACTER_ARRAY_TERMINATOR = 0x1F;

    const uint8_t *const mArea;
    const int mAreaSize;
    int mPos;
    bool mFailed;
};

}  // namespace vocabrix
