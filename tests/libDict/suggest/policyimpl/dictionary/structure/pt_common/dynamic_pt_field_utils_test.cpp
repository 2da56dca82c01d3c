// The writable node format's field codecs: offsets, array sizes, code points, flags and the empty trie.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "libDict/defines.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/bounded_byte_cursor.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_reading_utils.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_writing_utils.h"
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"
#include "tests/libDict/suggest/policyimpl/dictionary/utils/storage_test_support.h"

namespace vocabrix {
namespace {

using testing_support::bytesOf;

// An offset is the distance from base to target in three bytes: the top bit is the sign, the other
// 23 bits the magnitude, high byte first. A distance of -1 is therefore 0x800001. All zero bits
// mean "no position", so a real distance of zero needs its own code, 0x7FFFFF.
TEST(DynamicPtFieldUtilsTest, DictOffsetsRoundTripOrAreRefused) {
    struct Case {
        int target;
        int base;
        bool written;
        std::vector<uint8_t> bytes;
    };
    // Larger than 8388608, so that the targets furthest below the base are still positions of zero
    // or more.
    constexpr int BASE = 9000000;
    // Backward, the full magnitude 8388607 fits and gives 0xFFFFFF. Forward, the limit is one
    // lower, because 0x7FFFFF is taken by the zero distance. In the last row the distance is
    // -2147483647, which an int can hold but 23 bits cannot.
    const Case cases[] = {
            {BASE, BASE, true, {0x7F, 0xFF, 0xFF}},
            {NO_DICT_POSITION, BASE, true, {0x00, 0x00, 0x00}},
            // "No position" is never subtracted from: the base does not matter.
            {NO_DICT_POSITION, 1, true, {0x00, 0x00, 0x00}},
            {BASE - 1, BASE, true, {0x80, 0x00, 0x01}},
            {BASE + 1, BASE, true, {0x00, 0x00, 0x01}},
            {BASE - 8388607, BASE, true, {0xFF, 0xFF, 0xFF}},
            {BASE + 8388606, BASE, true, {0x7F, 0xFF, 0xFE}},
            // Its code would read back as "this same position".
            {BASE + 8388607, BASE, false, {}},
            {BASE + 8388608, BASE, false, {}},
            {BASE - 8388608, BASE, false, {}},
            {0, 0x7FFFFFFF, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.target << " from " << c.base);
        BufferWithExtendableBuffer buffer(1024);
        int pos = 0;
        ASSERT_EQ(c.written, DynamicPtWritingUtils::writeDictOffset(&buffer, c.target, c.base, &pos));
        // A refused write must leave both the position and the buffer as they were, so a caller
        // never continues behind half a field.
        EXPECT_EQ(c.written ? 3 : 0, pos);
        EXPECT_EQ(c.bytes, bytesOf(buffer));
        if (!c.written) {
            continue;
        }
        const std::vector<uint8_t> bytes = bytesOf(buffer);
        int readPos = 0;
        // Reading gives a raw offset first; it becomes a position only together with the base it
        // was written with. The pointer and the cursor versions must return the same raw offset.
        const int offset =
                DynamicPtReadingUtils::getParentPtNodePosOffsetAndAdvancePosition(bytes.data(), &readPos);
        EXPECT_EQ(3, readPos);
        EXPECT_EQ(c.target, DynamicPtReadingUtils::getParentPtNodePos(offset, c.base));
        BoundedByteCursor cursor(bytes.data(), 3, 0);
        EXPECT_EQ(offset, DynamicPtReadingUtils::getParentPtNodePosOffsetAndAdvancePosition(&cursor));
        EXPECT_FALSE(cursor.hasFailed());
    }
}

// Here the base is the position of the field itself. At position 10 the distance -10 still reaches
// 0, while -11 would give -1 and is answered with no position. The code 0x7FFFFF resolves to the
// field's own position for children, but the forward-link reader returns it as the plain number
// 8388607.
TEST(DynamicPtFieldUtilsTest, ChildrenAndForwardLinksResolveAgainstTheirField) {
    struct Case {
        std::vector<uint8_t> bytes;
        int expectedChildren;
        int expectedForwardLinkOffset;
    };
    // The field is at position 10 of the area.
    const Case cases[] = {
            {{0x00, 0x00, 0x00}, NO_DICT_POSITION, 0},
            {{0x80, 0x00, 0x00}, NO_DICT_POSITION, 0},
            {{0x7F, 0xFF, 0xFF}, 10, 8388607},
            {{0x00, 0x00, 0x05}, 15, 5},
            {{0x80, 0x00, 0x0A}, 0, -10},
            // Before the start of every buffer: no position.
            {{0x80, 0x00, 0x0B}, NO_DICT_POSITION, -11},
    };
    for (const Case &c : cases) {
        // Ten filler bytes put the field at position 10, so that backward distances have somewhere
        // to land.
        std::vector<uint8_t> area(10, 0);
        area.insert(area.end(), c.bytes.begin(), c.bytes.end());
        int pos = 10;
        EXPECT_EQ(c.expectedChildren,
                  DynamicPtReadingUtils::readChildrenPositionAndAdvancePosition(area.data(), &pos));
        EXPECT_EQ(13, pos);
        // Despite its name this returns the signed distance, not a resolved position: for the
        // bytes 00 00 05 the children reader gives 15 and this gives 5. It takes the position by
        // value and does not advance it.
        EXPECT_EQ(c.expectedForwardLinkOffset,
                  DynamicPtReadingUtils::getForwardLinkPosition(area.data(), 10));
        BoundedByteCursor cursor(area.data(), static_cast<int>(area.size()), 10);
        EXPECT_EQ(c.expectedChildren, DynamicPtReadingUtils::readChildrenPositionAndAdvancePosition(&cursor));
    }
    // A cursor resolves against the logical position: its area starts at 100 in the buffer.
    const uint8_t field[] = {0x00, 0x00, 0x04};
    BoundedByteCursor logical(field, 3, 0);
    // The cursor stands at 0 in its own area, which starts at 100, and the field holds 4, hence
    // 104.
    EXPECT_EQ(104, DynamicPtReadingUtils::readChildrenPositionAndAdvancePosition(&logical, 100));
    // A field cut short is no position, never a read past the area.
    BoundedByteCursor cut(field, 2, 0);
    EXPECT_EQ(NO_DICT_POSITION, DynamicPtReadingUtils::readChildrenPositionAndAdvancePosition(&cut));
    EXPECT_TRUE(cut.hasFailed());
}

// Array sizes take two bytes with the top bit set, even for small sizes: 127 is 0x80 0x7F. That
// leaves 15 bits, so 32767 is the largest size, and 32768 is refused with nothing written.
TEST(DynamicPtFieldUtilsTest, ArraySizesCodePointsAndEmptyTrie) {
    struct SizeCase {
        size_t size;
        bool written;
        std::vector<uint8_t> bytes;
    };
    const SizeCase sizeCases[] = {
            {0, true, {0x80, 0x00}},     {1, true, {0x80, 0x01}}, {127, true, {0x80, 0x7F}},
            {32767, true, {0xFF, 0xFF}}, {32768, false, {}},
    };
    for (const SizeCase &c : sizeCases) {
        BufferWithExtendableBuffer buffer(1024);
        int pos = 0;
        EXPECT_EQ(c.written,
                  DynamicPtWritingUtils::writePtNodeArraySizeAndAdvancePosition(&buffer, c.size, &pos));
        EXPECT_EQ(c.bytes, bytesOf(buffer));
    }

    struct CodePointCase {
        std::vector<int> codePoints;
        bool written;
        std::vector<uint8_t> bytes;
    };
    // A single code point stands alone, while several are closed by 0x1F. 0x627 does not fit in
    // one byte and takes three, led by 0x00. An empty list is refused, as a node must carry at
    // least one code point.
    const CodePointCase codePointCases[] = {
            {{'a'}, true, {0x61}},
            {{'a', 'b'}, true, {0x61, 0x62, 0x1F}},
            {{0x627}, true, {0x00, 0x06, 0x27}},
            {{}, false, {}},
    };
    for (const CodePointCase &c : codePointCases) {
        BufferWithExtendableBuffer buffer(1024);
        int pos = 0;
        EXPECT_EQ(c.written,
                  DynamicPtWritingUtils::writeCodePointsAndAdvancePosition(
                          &buffer, c.codePoints.data(), static_cast<int>(c.codePoints.size()), &pos));
        EXPECT_EQ(c.bytes, bytesOf(buffer));
    }

    BufferWithExtendableBuffer trie(1024);
    // Two bytes for a root array of size zero, then three zero bytes for a forward link that leads
    // nowhere.
    ASSERT_TRUE(DynamicPtWritingUtils::writeEmptyDictionary(&trie, 0));
    EXPECT_EQ((std::vector<uint8_t>{0x80, 0x00, 0x00, 0x00, 0x00}), bytesOf(trie));
    // A buffer that cannot hold it refuses.
    BufferWithExtendableBuffer tooSmall(3);
    EXPECT_FALSE(DynamicPtWritingUtils::writeEmptyDictionary(&tooSmall, 0));
}

// The node state occupies the top two bits of the flags: 11 not moved, 10 deleted, 01 moved, 00
// about to become non-terminal. The other six bits belong to other properties and must survive a
// change of state; here they are 0x12 in each row.
TEST(DynamicPtFieldUtilsTest, NodeStatesInTheFlagsByte) {
    struct Case {
        uint8_t state;
        uint8_t expectedFlags;
        bool moved;
        bool deleted;
        bool willBecomeNonTerminal;
    };
    // Normal, terminal, not a word.
    constexpr uint8_t FLAGS = 0xD2;
    const Case cases[] = {
            {DynamicPtReadingUtils::FLAG_IS_NOT_MOVED, 0xD2, false, false, false},
            {DynamicPtReadingUtils::FLAG_IS_DELETED, 0x92, false, true, false},
            {DynamicPtReadingUtils::FLAG_IS_MOVED, 0x52, true, false, false},
            {DynamicPtReadingUtils::FLAG_WILL_BECOME_NON_TERMINAL, 0x12, false, false, true},
    };
    for (const Case &c : cases) {
        // The old state has to be cleared first. FLAGS has both state bits set, so a plain OR
        // would leave 11 and each state would read as not moved.
        const uint8_t flags = static_cast<uint8_t>((FLAGS & ~DynamicPtReadingUtils::MASK_MOVED) | c.state);
        EXPECT_EQ(c.expectedFlags, flags);
        EXPECT_EQ(c.moved, DynamicPtReadingUtils::isMoved(flags));
        EXPECT_EQ(c.deleted, DynamicPtReadingUtils::isDeleted(flags));
        EXPECT_EQ(c.willBecomeNonTerminal, DynamicPtReadingUtils::willBecomeNonTerminal(flags));
        BufferWithExtendableBuffer buffer(16);
        // The write goes to the first byte of an empty buffer and is read back as one unsigned
        // byte.
        ASSERT_TRUE(DynamicPtWritingUtils::writeFlags(&buffer, flags, 0));
        EXPECT_EQ(c.expectedFlags, buffer.readUint(1, 0));
    }
}

}  // namespace
}  // namespace vocabrix
