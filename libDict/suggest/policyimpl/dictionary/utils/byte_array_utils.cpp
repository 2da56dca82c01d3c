/*
 * Encodes and decodes big-endian integers and code-point strings on raw bytes. String readers
 * repeat readCodePointAndAdvancePosition until it gives NO_CODE_POINT or the length limit is
 * passed; the overloads with a buffer size check the bounds and then hand over to the unchecked
 * decoder. Writing a string takes two steps: calculateRequiredByteCountToStoreCodePoints tells the
 * caller how much room to provide, then writeCodePointsAndAdvancePosition fills it. Both must
 * classify code points alike, or the room would not match the bytes.
 */
#include "libDict/suggest/policyimpl/dictionary/utils/byte_array_utils.h"

namespace vocabrix {

const uint8_t ByteArrayUtils::MINIMUM_ONE_BYTE_CHARACTER_VALUE = 0x20;
const uint8_t ByteArrayUtils::MAXIMUM_ONE_BYTE_CHARACTER_VALUE = 0xFF;
const uint8_t ByteArrayUtils::CHARACTER_ARRAY_TERMINATOR = 0x1F;

uint32_t ByteArrayUtils::readUint(const uint8_t *const buffer, const int width, const int pos) {
    switch (width) {
        case 1:
            return readUint8(buffer, pos);
        case 2:
            return readUint16(buffer, pos);
        case 3:
            return readUint24(buffer, pos);
        case 4:
            return readUint32(buffer, pos);
        default:
            return 0;
    }
}

void ByteArrayUtils::writeUintAndAdvancePosition(uint8_t *const buffer, const uint32_t data, const int width,
                                                 int *const pos) {
    // Starts with the highest of the wanted bytes: 0x123456 with width 3 is shifted by 16, 8 and 0
    // and stored as 12 34 56. Bits above the width are dropped.
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) {
        buffer[(*pos)++] = static_cast<uint8_t>((data >> shift) & 0xFF);
    }
}

int ByteArrayUtils::readCodePointAndAdvancePosition(const uint8_t *const buffer, int *const pos) {
    const uint8_t firstByte = readUint8(buffer, *pos);
    if (firstByte >= MINIMUM_ONE_BYTE_CHARACTER_VALUE) {
        *pos += 1;
        return firstByte;
    }
    if (firstByte == CHARACTER_ARRAY_TERMINATOR) {
        *pos += 1;
        return NO_CODE_POINT;
    }
    // The first byte belongs to the value and is read again here: 00 4E 2D gives 0x4E2D. This
    // relies on the top byte being below 0x1F, which holds for Unicode, whose last code point is
    // 0x10FFFF.
    const int codePoint = static_cast<int>(readUint24(buffer, *pos));
    *pos += 3;
    return codePoint;
}

int ByteArrayUtils::readCodePointAndAdvancePosition(const uint8_t *const buffer, const int bufferSize,
                                                    int *const pos) {
    if (*pos < 0 || *pos >= bufferSize) {
        // A negative position moves to the end, so a caller that continues from it finds no more
        // data; one already past the end is left alone.
        if (*pos < bufferSize) {
            *pos = bufferSize;
        }
        return NO_CODE_POINT;
    }
    const uint8_t firstByte = buffer[*pos];
    // Only the three-byte form needs this test. A one-byte code point or the terminator fits,
    // since at least one byte is left.
    if (firstByte < MINIMUM_ONE_BYTE_CHARACTER_VALUE && firstByte != CHARACTER_ARRAY_TERMINATOR &&
        bufferSize - *pos < 3) {
        // A three-byte code point cut off by the end of the data.
        *pos = bufferSize;
        return NO_CODE_POINT;
    }
    return readCodePointAndAdvancePosition(buffer, pos);
}

int ByteArrayUtils::readStringAndAdvancePosition(const uint8_t *const buffer, const int maxLength,
                                                 int *const outCodePoints, int *const pos) {
    int length = 0;
    int codePoint = readCodePointAndAdvancePosition(buffer, pos);
    // One code point is read ahead before the length is tested. With maxLength 2, "ab" has its
    // terminator consumed by the third read, while "abcd" stores a and b and drops c, leaving the
    // position at d.
    while (codePoint != NO_CODE_POINT && length < maxLength) {
        outCodePoints[length++] = codePoint;
        codePoint = readCodePointAndAdvancePosition(buffer, pos);
    }
    return length;
}

int ByteArrayUtils::readStringAndAdvancePosition(const uint8_t *const buffer, const int bufferSize,
                                                 const int maxLength, int *const outCodePoints,
                                                 int *const pos) {
    int length = 0;
    int codePoint = readCodePointAndAdvancePosition(buffer, bufferSize, pos);
    while (codePoint != NO_CODE_POINT && length < maxLength) {
        outCodePoints[length++] = codePoint;
        codePoint = readCodePointAndAdvancePosition(buffer, bufferSize, pos);
    }
    return length;
}

void ByteArrayUtils::advancePositionToBehindString(const uint8_t *const buffer, const int maxLength,
                                                   int *const pos) {
    int length = 0;
    int codePoint = readCodePointAndAdvancePosition(buffer, pos);
    while (codePoint != NO_CODE_POINT && length < maxLength) {
        ++length;
        codePoint = readCodePointAndAdvancePosition(buffer, pos);
    }
}

void ByteArrayUtils::advancePositionToBehindString(const uint8_t *const buffer, const int bufferSize,
                                                   const int maxLength, int *const pos) {
    int length = 0;
    int codePoint = readCodePointAndAdvancePosition(buffer, bufferSize, pos);
    // Must keep the same conditions as the bounded string reader, or skipping and reading the same
    // string would end at different positions.
    while (codePoint != NO_CODE_POINT && length < maxLength) {
        ++length;
        codePoint = readCodePointAndAdvancePosition(buffer, bufferSize, pos);
    }
}

// For 0x61 and 0x4E2D with a terminator the count is 1 + 3 + 1 = 5. An empty string takes 1 byte
// with the terminator and 0 without.
int ByteArrayUtils::calculateRequiredByteCountToStoreCodePoints(const int *const codePoints,
                                                                const int codePointCount,
                                                                const bool writesTerminator) {
    int byteCount = 0;
    for (int i = 0; i < codePointCount && isStorableCodePoint(codePoints[i]); ++i) {
        byteCount += isOneByteCodePoint(codePoints[i]) ? 1 : 3;
    }
    if (writesTerminator) {
        byteCount += 1;
    }
    return byteCount;
}

void ByteArrayUtils::writeCodePointsAndAdvancePosition(uint8_t *const buffer, const int *const codePoints,
                                                       const int codePointCount, const bool writesTerminator,
                                                       int *const pos) {
    // The loop condition matches the counting loop; going further here would write past the room
    // the caller reserved.
    for (int i = 0; i < codePointCount && isStorableCodePoint(codePoints[i]); ++i) {
        const int codePoint = codePoints[i];
        if (isOneByteCodePoint(codePoint)) {
            buffer[(*pos)++] = static_cast<uint8_t>(codePoint);
        } else {
            // Values below 0x20 take this form too: 0x0A becomes 00 00 0A, so its first byte
            // cannot be mistaken for a one-byte code point.
            writeUintAndAdvancePosition(buffer, static_cast<uint32_t>(codePoint) & 0xFFFFFF, 3 /* width */,
                                        pos);
        }
    }
    // Written even when the loop stopped early, so the shortened string still ends properly for a
    // reader.
    if (writesTerminator) {
        buffer[(*pos)++] = CHARACTER_ARRAY_TERMINATOR;
    }
}

}  // namespace vocabrix
