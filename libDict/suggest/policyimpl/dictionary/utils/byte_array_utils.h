// Big-endian integer and code-point string encodings on raw byte arrays, shared by every dictionary
// format and the header.
//
// Code-point strings: a code point from 0x20 to 0xFF is one byte; any other is three bytes,
// big-endian, of its low 24 bits; the byte 0x1F ends a string (some callers omit it when they know
// the length). A reader tells the forms apart by the first byte: 0x20 or above is a one-byte code
// point, 0x1F the terminator, anything else the first of three bytes. The code point 0x1F and -1
// cannot be stored: writing stops at either.
//
// The readers without a buffer size trust the caller to stay inside the data. The readers that take
// a buffer size never read at or past it: a code point that does not lie wholly before it reads as
// the end of the string and leaves the position at the buffer size.
#pragma once

#include <cstdint>

#include "libDict/defines.h"

namespace vocabrix {

class ByteArrayUtils {
  public:
    ByteArrayUtils() = delete;

    static const uint8_t MINIMUM_ONE_BYTE_CHARACTER_VALUE;
    static const uint8_t MAXIMUM_ONE_BYTE_CHARACTER_VALUE;
    static const uint8_t CHARACTER_ARRAY_TERMINATOR;

    static uint32_t readUint32(const uint8_t *const buffer, const int pos) {
        return (static_cast<uint32_t>(buffer[pos]) << 24) | (static_cast<uint32_t>(buffer[pos + 1]) << 16) |
               (static_cast<uint32_t>(buffer[pos + 2]) << 8) | buffer[pos + 3];
    }
    static uint32_t readUint24(const uint8_t *const buffer, const int pos) {
        return (static_cast<uint32_t>(buffer[pos]) << 16) | (static_cast<uint32_t>(buffer[pos + 1]) << 8) |
               buffer[pos + 2];
    }
    static uint16_t readUint16(const uint8_t *const buffer, const int pos) {
        return static_cast<uint16_t>((buffer[pos] << 8) | buffer[pos + 1]);
    }
    static uint8_t readUint8(const uint8_t *const buffer, const int pos) { return buffer[pos]; }

    static uint32_t readUint32AndAdvancePosition(const uint8_t *const buffer, int *const pos) {
        const uint32_t value = readUint32(buffer, *pos);
        *pos += 4;
        return value;
    }
    static uint32_t readUint24AndAdvancePosition(const uint8_t *const buffer, int *const pos) {
        const uint32_t value = readUint24(buffer, *pos);
        *pos += 3;
        return value;
    }
    static uint16_t readUint16AndAdvancePosition(const uint8_t *const buffer, int *const pos) {
        const uint16_t value = readUint16(buffer, *pos);
        *pos += 2;
        return value;
    }
    static uint8_t readUint8AndAdvancePosition(const uint8_t *const buffer, int *const pos) {
        return buffer[(*pos)++];
    }
    // Width 1 to 4; any other width reads nothing and gives 0.
    static uint32_t readUint(const uint8_t *const buffer, const int width, const int pos);

    // Writes the low `width` bytes (1 to 4) of data big-endian and advances; the caller guarantees
    // the room.
    static void writeUintAndAdvancePosition(uint8_t *const buffer, const uint32_t data, const int width,
                                            int *const pos);

    // One code point, or NO_CODE_POINT at the terminator.
    static int readCodePointAndAdvancePosition(const uint8_t *const buffer, int *const pos);
    static int readCodePointAndAdvancePosition(const uint8_t *const buffer, const int bufferSize,
                                               int *const pos);

    // Reads a string, storing at most maxLength code points, and returns how many were stored. The
    // position ends behind the terminator when the string holds at most maxLength code points, and
    // behind the (maxLength + 1)-th code point otherwise.
    static int readStringAndAdvancePosition(const uint8_t *const buffer, const int maxLength,
                                            int *const outCodePoints, int *const pos);
    static int readStringAndAdvancePosition(const uint8_t *const buffer, const int bufferSize,
                                            const int maxLength, int *const outCodePoints, int *const pos);

    // Moves the position as readStringAndAdvancePosition would, storing nothing.
    static void advancePositionToBehindString(const uint8_t *const buffer, const int maxLength,
                                              int *const pos);
    static void advancePositionToBehindString(const uint8_t *const buffer, const int bufferSize,
                                              const int maxLength, int *const pos);

    // Bytes taken by the first codePointCount code points, stopping early at -1 or 0x1F, plus the
    // terminator when asked.
    static int calculateRequiredByteCountToStoreCodePoints(const int *const codePoints,
                                                           const int codePointCount,
                                                           const bool writesTerminator);

    // Writes what calculateRequiredByteCountToStoreCodePoints counts; the caller guarantees the room.
    static void writeCodePointsAndAdvancePosition(uint8_t *const buffer, const int *const codePoints,
                                                  const int codePointCount, const bool writesTerminator,
                                                  int *const pos);

  private:
    static bool isStorableCodePoint(const int codePoint) {
        return codePoint != NO_CODE_POINT && codePoint != CHARACTER_ARRAY_TERMINATOR;
    }
    static bool isOneByteCodePoint(const int codePoint) {
        return codePoint >= MINIMUM_ONE_BYTE_CHARACTER_VALUE && codePoint <= MAXIMUM_ONE_BYTE_CHARACTER_VALUE;
    }
};

}  // namespace vocabrix
