/*
 * Checks a byte buffer whose positions run without a break through two regions: an original one
 * laid over the caller's array, and an additional one that grows at its tail up to a cap. Buffers
 * built from a cap alone have no original region and start at position 0. The fixture supplies the
 * original bytes, and most tests build a new buffer over them for each table row. Together they
 * pin down which reads and writes are accepted at the borders of the regions, what a refused call
 * leaves untouched, and how growing, repeated appending and copying behave at the cap.
 */
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vocabrix {
namespace {

constexpr int ORIGINAL_SIZE = 100;

// A buffer over 100 original bytes 0, 1, 2, ... 99.
class BufferWithOriginalRegionTest : public ::testing::Test {
  protected:
    // Each byte equals its own position, so expected reads follow from the position: two bytes at
    // 98 are 0x62 and 0x63.
    BufferWithOriginalRegionTest() : mOriginal(ORIGINAL_SIZE) {
        for (int i = 0; i < ORIGINAL_SIZE; ++i) {
            mOriginal[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
        }
    }
    // The view refers to mOriginal, so the fixture's array must outlive any buffer built over it.
    ReadWriteByteArrayView originalView() {
        return ReadWriteByteArrayView(mOriginal.data(), mOriginal.size());
    }
    std::vector<uint8_t> mOriginal;
};

// One write and whether it is expected to succeed; the steps of a case run in order on the same
// buffer.
struct WriteStep {
    int width;
    int pos;
    bool succeeds;
};

// A write needs a width of 1 to 4 and must lie within one region. In the additional region it
// either overwrites bytes that exist or starts exactly at the tail. Four bytes at 98 would cover
// 98 to 101 and cross the border at 100; two bytes at 101 with the tail at 102 would overwrite one
// byte and append another, which is refused as well.
TEST_F(BufferWithOriginalRegionTest, WritesStayInsideOneRegionAndAppendOnlyAtTheTail) {
    const struct {
        const char *name;
        std::vector<WriteStep> steps;
        int expectedTail;
    } cases[] = {
            {"crossing the original end", {{4, 98, false}}, 100},
            {"ending at the original end", {{4, 96, true}}, 100},
            {"appending at the tail", {{1, 100, true}}, 101},
            {"leaving a gap", {{1, 102, false}}, 100},
            {"gap filled first", {{1, 100, true}, {1, 101, true}, {1, 102, true}}, 103},
            {"overwriting appended bytes", {{2, 100, true}, {1, 100, true}, {2, 101, false}}, 102},
            {"negative position", {{1, -1, false}}, 100},
            {"width 0", {{0, 0, false}}, 100},
            {"width 5", {{5, 0, false}}, 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new buffer for each case puts the tail back at 100.
        BufferWithExtendableBuffer buffer(originalView(),
                                          BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE);
        for (const auto &step : c.steps) {
            EXPECT_EQ(step.succeeds, buffer.writeUint(0xA1B2C3D4, step.width, step.pos))
                    << "width " << step.width << " at " << step.pos;
        }
        // Refused writes must not move the tail, which is why the failing cases still expect 100.
        EXPECT_EQ(c.expectedTail, buffer.getTailPosition());
    }
}

// A read that is not wholly inside one region's data gives 0. That value cannot be told from
// stored zeros, so callers have to check the position themselves where the difference matters.
TEST_F(BufferWithOriginalRegionTest, ReadsNeverLeaveTheData) {
    BufferWithExtendableBuffer buffer(originalView(),
                                      BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE);
    // Starts at 100 and is advanced by the write, so the appended bytes occupy 100 to 103 and the
    // tail becomes 104. Two bytes at 103 would therefore reach one past the data.
    int pos = buffer.getTailPosition();
    ASSERT_TRUE(buffer.writeUintAndAdvancePosition(0x01020304, 4, &pos));
    const struct {
        const char *name;
        int width;
        int pos;
        uint32_t expected;
    } cases[] = {
            {"inside the original region", 2, 10, 0x0A0B},
            {"last original bytes", 2, 98, 0x6263},
            {"crossing into the additional region", 4, 98, 0},
            {"inside the additional region", 4, 100, 0x01020304},
            {"crossing the tail", 2, 103, 0},
            {"at the tail", 1, 104, 0},
            {"negative position", 1, -1, 0},
            {"width 5", 5, 0, 0},
            {"width 0", 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, buffer.readUint(c.width, c.pos));
    }
}

TEST_F(BufferWithOriginalRegionTest, StringReadStopsAtTheEndOfItsRegion) {
    // The original region ends with 'A' 'B' and no terminator; the additional region follows.
    mOriginal[98] = 'A';
    mOriginal[99] = 'B';
    BufferWithExtendableBuffer buffer(originalView(),
                                      BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE);
    const int appended[] = {'C', 'D'};
    int pos = buffer.getTailPosition();
    // No terminator is written, so 'C' and 'D' take one byte each and the tail at 102 is what ends
    // the second string. The read from 98 must likewise stop at 100 and not run on into 'C'.
    ASSERT_TRUE(buffer.writeCodePointsAndAdvancePosition(appended, 2, false, &pos));

    const struct {
        const char *name;
        int startPos;
        std::vector<int> expected;
        int expectedPos;
    } cases[] = {
            {"original region", 98, {'A', 'B'}, 100},
            {"additional region", 100, {'C', 'D'}, 102},
            {"at the tail", 102, {}, 102},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int codePoints[48];
        // The -1 cannot form a valid range below, so the read has to set the count even when it
        // finds nothing, as at the tail.
        int count = -1;
        int readPos = c.startPos;
        buffer.readCodePointsAndAdvancePosition(48, codePoints, &count, &readPos);
        EXPECT_EQ(c.expected, std::vector<int>(codePoints, codePoints + count));
        EXPECT_EQ(c.expectedPos, readPos);
    }
}

TEST_F(BufferWithOriginalRegionTest, ReadOnlyOriginalRegionRefusesWrites) {
    BufferWithExtendableBuffer buffer(ReadOnlyByteArrayView(mOriginal.data(), mOriginal.size()),
                                      BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE);
    const int codePoints[] = {'x'};
    int pos = 10;
    // The original byte 0 has the value 0, so the check of mOriginal further down would reveal a
    // 0xFF that got through.
    EXPECT_FALSE(buffer.writeUint(0xFF, 1, 0));
    EXPECT_FALSE(buffer.writeCodePointsAndAdvancePosition(codePoints, 1, true, &pos));
    // A refused write leaves the caller's position where it was, so the caller does not skip bytes
    // that were not written.
    EXPECT_EQ(10, pos);
    EXPECT_EQ(0, mOriginal[0]);
    EXPECT_EQ(0x0A0Bu, buffer.readUint(2, 10));
    // Appending still works.
    EXPECT_TRUE(buffer.writeUint(0xFF, 1, ORIGINAL_SIZE));
    EXPECT_EQ(0xFFu, buffer.readUint(1, ORIGINAL_SIZE));
}

TEST(BufferWithExtendableBufferTest, AdditionalRegionGrowsInStepsUpToItsMaximum) {
    // A cap below one growth step: the allocation is the cap itself.
    {
        // With the cap as the sole argument there is no original region. The 1000 single-byte
        // appends fill it exactly, and after that both ways of growing are refused.
        BufferWithExtendableBuffer buffer(1000);
        for (int i = 0; i < 1000; ++i) {
            ASSERT_TRUE(buffer.writeUint(static_cast<uint32_t>(i), 1, i)) << i;
        }
        EXPECT_FALSE(buffer.writeUint(0, 1, 1000));
        EXPECT_FALSE(buffer.extend(1));
        EXPECT_EQ(1000, buffer.getTailPosition());
    }
    // Steps of 131072 bytes: the eighth step (allocation 1048576) is the first at or above 90 % of
    // the 1048576-byte cap (943718 bytes).
    {
        BufferWithExtendableBuffer buffer(BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE);
        EXPECT_FALSE(buffer.isNearSizeLimit());
        // Seven steps are 917504 bytes, below the threshold of 943718.
        ASSERT_TRUE(buffer.extend(7 * 131072));
        EXPECT_FALSE(buffer.isNearSizeLimit());
        // One byte more uses 917505 bytes, still below the threshold, but it forces the eighth
        // step. The check thus goes by the allocated size and not by the bytes in use.
        ASSERT_TRUE(buffer.extend(1));
        EXPECT_TRUE(buffer.isNearSizeLimit());
        // Adds the remaining 131071 bytes, which fills the cap to the last byte.
        EXPECT_TRUE(buffer.extend(1048576 - 7 * 131072 - 1));
        EXPECT_FALSE(buffer.extend(1));
        EXPECT_FALSE(buffer.extend(-1));
        EXPECT_EQ(1048576, buffer.getUsedAdditionalBufferSize());
    }
}

TEST_F(BufferWithOriginalRegionTest, RepeatedAppendsGiveWhatSingleAppendsWouldUpToTheFirstThatDoesNotFit) {
    struct Case {
        const char *name;
        int maxAdditionalSize;
        int usedBefore;
        int count;
        int expectedCount;
    };
    // Each copy takes 3 bytes. A room of 29 holds 9 copies and leaves 2 bytes unused, and 30 with
    // 20 already taken leaves 10, enough for 3 copies. A copy is written whole or not at all.
    const Case cases[] = {
            {"all fit", 100, 0, 10, 10},
            {"exactly fills the room", 30, 0, 10, 10},
            {"stops before the copy that does not fit whole", 29, 0, 10, 9},
            {"room already used", 30, 20, 10, 3},
            {"no room", 30, 30, 5, 0},
            {"nothing asked", 30, 0, 0, 0},
    };
    // The same three bytes as 0xAB00CD written high byte first, which is what the single appends
    // use; the zero in the middle must be kept as data.
    const uint8_t pattern[] = {0xAB, 0x00, 0xCD};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BufferWithExtendableBuffer repeated(originalView(), c.maxAdditionalSize);
        BufferWithExtendableBuffer single(originalView(), c.maxAdditionalSize);
        // Brings both buffers to the same starting tail, so that any difference afterwards comes
        // from the way of appending.
        for (BufferWithExtendableBuffer *buffer : {&repeated, &single}) {
            int pos = buffer->getTailPosition();
            for (int i = 0; i < c.usedBefore; ++i) {
                ASSERT_TRUE(buffer->writeUintAndAdvancePosition(7, 1, &pos));
            }
        }
        EXPECT_EQ(c.expectedCount, repeated.appendRepeatedly(pattern, 3, c.count));
        for (int i = 0; i < c.count; ++i) {
            int pos = single.getTailPosition();
            if (!single.writeUintAndAdvancePosition(0xAB00CD, 3, &pos)) {
                break;
            }
        }
        // Must hold before the bytes are compared, because the loop below takes its range from one
        // of the two buffers.
        ASSERT_EQ(single.getTailPosition(), repeated.getTailPosition());
        for (int pos = ORIGINAL_SIZE; pos < single.getTailPosition(); ++pos) {
            EXPECT_EQ(single.readUint(1, pos), repeated.readUint(1, pos)) << pos;
        }
    }
    BufferWithExtendableBuffer buffer(originalView(), 100);
    EXPECT_EQ(2, buffer.appendUintRepeatedly(0x0102, 2, 2));
    EXPECT_EQ(0x01020102u, buffer.readUint(4, ORIGINAL_SIZE));
    // A width that a single write would refuse gives no copies.
    EXPECT_EQ(0, buffer.appendUintRepeatedly(1, 5, 2));
}

TEST(BufferWithExtendableBufferTest, CodePointsRoundTripAcrossAppends) {
    BufferWithExtendableBuffer buffer(BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE);
    const std::vector<int> word = {'h', 0xE9, 0x110000, 0x10FFFF, 0x20};
    int pos = 0;
    ASSERT_TRUE(
            buffer.writeCodePointsAndAdvancePosition(word.data(), static_cast<int>(word.size()), true, &pos));
    // One byte each for 'h', 0xE9 and 0x20, three each for the two large values, and one for the
    // terminator: 10 bytes. The value 0x110000, just beyond the Unicode range, has to survive the
    // round trip too.
    EXPECT_EQ(1 + 1 + 3 + 3 + 1 + 1, pos);
    int codePoints[48];
    int count = 0;
    int readPos = 0;
    buffer.readCodePointsAndAdvancePosition(48, codePoints, &count, &readPos);
    EXPECT_EQ(word, std::vector<int>(codePoints, codePoints + count));
    // Reading also steps over the terminator, so it ends where writing ended.
    EXPECT_EQ(pos, readPos);
}

TEST_F(BufferWithOriginalRegionTest, CopyTakesEveryByteOfBothRegions) {
    // 98 original bytes and 10 appended ones: 108 bytes copied in widths of 4.
    BufferWithExtendableBuffer source(ReadWriteByteArrayView(mOriginal.data(), 98),
                                      BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE);
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(source.writeUint(static_cast<uint32_t>(200 + i), 1, 98 + i));
    }
    BufferWithExtendableBuffer copy(BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE);
    // The piece from 96 to 99 crosses the source's border at 98, where one 4-byte read would give
    // 0. The comparison below shows that its bytes arrive all the same.
    ASSERT_TRUE(copy.copy(&source));
    ASSERT_EQ(source.getTailPosition(), copy.getTailPosition());
    for (int i = 0; i < source.getTailPosition(); ++i) {
        EXPECT_EQ(source.readUint(1, i), copy.readUint(1, i)) << i;
    }
    // A 10-byte source ends with a 2-byte piece.
    BufferWithExtendableBuffer small(BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE);
    ASSERT_TRUE(small.extend(10));
    ASSERT_TRUE(small.writeUint(0xBEEF, 2, 8));
    // The cap equals the source's size, so the copy must fit without any spare room.
    BufferWithExtendableBuffer smallCopy(10);
    ASSERT_TRUE(smallCopy.copy(&small));
    EXPECT_EQ(10, smallCopy.getTailPosition());
    EXPECT_EQ(0xBEEFu, smallCopy.readUint(2, 8));
    // Into a destination whose original region ends inside a 4-byte piece.
    uint8_t destinationOriginal[6] = {};
    BufferWithExtendableBuffer withOriginal(ReadWriteByteArrayView(destinationOriginal, 6),
                                            BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE);
    ASSERT_TRUE(small.writeUint(0x01020304, 4, 2));
    ASSERT_TRUE(withOriginal.copy(&small));
    EXPECT_EQ(10, withOriginal.getTailPosition());
    // The piece from 4 to 7 crosses the destination's border at 6, so finding 0x0304 at 4 shows
    // that its first half reached the original region.
    EXPECT_EQ(0x01020304u, withOriginal.readUint(2, 2) << 16 | withOriginal.readUint(2, 4));
    EXPECT_EQ(0xBEEFu, withOriginal.readUint(2, 8));
    // Too large for the destination's cap.
    BufferWithExtendableBuffer tooSmall(9);
    // Ten bytes do not fit into nine, and the copy reports that as a failure.
    EXPECT_FALSE(tooSmall.copy(&small));
}

}  // namespace
}  // namespace vocabrix
