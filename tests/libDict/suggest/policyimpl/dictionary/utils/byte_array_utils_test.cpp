/*
 * Drives ByteArrayUtils from tables of literal bytes, covering code point strings in both
 * directions and big-endian integers. The write test asks for the size, allocates from it and only
 * then writes, so a wrong count ends the test before it can cause a write past the buffer. The
 * read test decodes a string and then skips over the same bytes, since both walks have to stop at
 * the same place. Positions go in by pointer and start at 0, so they show how many bytes a call
 * used.
 */
#include "libDict/suggest/policyimpl/dictionary/utils/byte_array_utils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vocabrix {
namespace {

struct EncodingCase {
    const char *name;
    std::vector<int> codePoints;
    bool writesTerminator;
    std::vector<uint8_t> bytes;
};

// Writing goes through the counting function for the size, so both are checked together.
TEST(ByteArrayUtilsTest, EncodesCodePointStrings) {
    // Code points from 0x20 to 0xFF take one byte and the others three, high byte first, so 0x100
    // becomes 00 01 00. The first byte tells them apart: even 0x110000 starts with 0x11, below the
    // terminator 0x1F and the one-byte range. A -1 or 0x1F in the input ends the string early, so
    // the 0x42 behind it yields no bytes.
    const std::vector<EncodingCase> cases = {
            {"mixed widths", {0x41, 0x100, 0x20}, true, {0x41, 0x00, 0x01, 0x00, 0x20, 0x1F}},
            {"one-byte bounds", {0x20, 0xFF}, false, {0x20, 0xFF}},
            {"control below one-byte range", {0x0A}, false, {0x00, 0x00, 0x0A}},
            {"last scalar value", {0x10FFFF}, false, {0x10, 0xFF, 0xFF}},
            {"beginning-of-sentence marker", {0x110000}, true, {0x11, 0x00, 0x00, 0x1F}},
            {"stops at -1", {0x41, -1, 0x42}, true, {0x41, 0x1F}},
            {"stops at terminator code point", {0x41, 0x1F, 0x42}, false, {0x41}},
            {"empty with terminator", {}, true, {0x1F}},
            {"empty without terminator", {}, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int count = static_cast<int>(c.codePoints.size());
        const int size = ByteArrayUtils::calculateRequiredByteCountToStoreCodePoints(
                c.codePoints.data(), count, c.writesTerminator);
        ASSERT_EQ(static_cast<int>(c.bytes.size()), size);
        // The spare byte keeps the buffer non-empty when the size is 0. The fill value 0xEE occurs
        // in no expected row, so a byte that was counted but not written shows up.
        std::vector<uint8_t> buffer(static_cast<size_t>(size) + 1, 0xEE);
        int pos = 0;
        ByteArrayUtils::writeCodePointsAndAdvancePosition(buffer.data(), c.codePoints.data(), count,
                                                          c.writesTerminator, &pos);
        EXPECT_EQ(size, pos);
        buffer.pop_back();
        EXPECT_EQ(c.bytes, buffer);
    }
}

struct ReadCase {
    const char *name;
    std::vector<uint8_t> bytes;
    int bufferSize;  // -1: read without a bound
    int maxLength;
    std::vector<int> expectedCodePoints;
    int expectedPos;
};

TEST(ByteArrayUtilsTest, ReadsStringsUpToTheLimitAndTheBufferEnd) {
    // The limit counts stored code points, not consumed ones: with limit 1, 0x42 is read past but
    // not stored, so the position is 2. A three-byte code point cut by the buffer end is dropped
    // and the position goes to the end, here 3.
    const std::vector<ReadCase> cases = {
            {"limit 1 stops behind the second code point", {0x41, 0x42, 0x1F}, -1, 1, {0x41}, 2},
            {"limit 2 reads up to the terminator", {0x41, 0x42, 0x1F}, -1, 2, {0x41, 0x42}, 3},
            {"three-byte code point", {0x00, 0x01, 0x00, 0x1F}, -1, 48, {0x100}, 4},
            {"empty string", {0x1F, 0x41}, -1, 48, {}, 1},
            {"bounded: stops at the end without a terminator", {0x41, 0x42}, 2, 48, {0x41, 0x42}, 2},
            {"bounded: three-byte code point cut by the end", {0x41, 0x00, 0x01}, 3, 48, {0x41}, 3},
            {"bounded: end inside the data", {0x41, 0x42, 0x43, 0x1F}, 1, 48, {0x41}, 1},
            {"bounded: nothing to read", {0x41}, 0, 48, {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Exactly maxLength slots, filled with -2, which no row expects, so a slot counted in the
        // length but left unwritten is noticed.
        std::vector<int> out(static_cast<size_t>(c.maxLength), -2);
        int pos = 0;
        const int length = c.bufferSize < 0
                                   ? ByteArrayUtils::readStringAndAdvancePosition(c.bytes.data(), c.maxLength,
                                                                                  out.data(), &pos)
                                   : ByteArrayUtils::readStringAndAdvancePosition(
                                             c.bytes.data(), c.bufferSize, c.maxLength, out.data(), &pos);
        out.resize(static_cast<size_t>(length));
        EXPECT_EQ(c.expectedCodePoints, out);
        EXPECT_EQ(c.expectedPos, pos);

        int skipPos = 0;
        if (c.bufferSize < 0) {
            ByteArrayUtils::advancePositionToBehindString(c.bytes.data(), c.maxLength, &skipPos);
        } else {
            ByteArrayUtils::advancePositionToBehindString(c.bytes.data(), c.bufferSize, c.maxLength,
                                                          &skipPos);
        }
        EXPECT_EQ(c.expectedPos, skipPos);
    }
}

TEST(ByteArrayUtilsTest, ReadsAndWritesBigEndianIntegers) {
    const std::vector<uint8_t> bytes = {0x12, 0x34, 0x56, 0x78};
    EXPECT_EQ(0x12u, ByteArrayUtils::readUint(bytes.data(), 1, 0));
    EXPECT_EQ(0x1234u, ByteArrayUtils::readUint(bytes.data(), 2, 0));
    EXPECT_EQ(0x123456u, ByteArrayUtils::readUint(bytes.data(), 3, 0));
    EXPECT_EQ(0x12345678u, ByteArrayUtils::readUint(bytes.data(), 4, 0));
    // A size above 4 yields 0 instead of a read.
    EXPECT_EQ(0u, ByteArrayUtils::readUint(bytes.data(), 5, 0));
    std::vector<uint8_t> out(4, 0);
    int pos = 0;
    // With size 3 the top byte 0xAA is dropped and the fourth output byte keeps its 0.
    ByteArrayUtils::writeUintAndAdvancePosition(out.data(), 0xAABBCCDD, 3, &pos);
    EXPECT_EQ(3, pos);
    EXPECT_EQ((std::vector<uint8_t>{0xBB, 0xCC, 0xDD, 0x00}), out);
}

}  // namespace
}  // namespace vocabrix
