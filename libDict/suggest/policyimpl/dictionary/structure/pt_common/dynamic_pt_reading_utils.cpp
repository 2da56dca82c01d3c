/*
 * Decodes the trie's 3-byte link fields and turns offsets into buffer positions. Forward link and
 * parent reads return the bare offset, which still has to be resolved against a base, while
 * children reads return a finished position. Reads from a raw buffer check no bounds, so the
 * caller must know that the whole field lies inside; reads through a cursor leave that to the
 * cursor.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_reading_utils.h"

#include <climits>

#include "libDict/defines.h"

namespace vocabrix {

namespace {

constexpr int DICT_OFFSET_FIELD_SIZE = 3;
constexpr uint32_t DICT_OFFSET_NEGATIVE_FLAG = 0x800000;
constexpr uint32_t DICT_OFFSET_MAGNITUDE_MASK = 0x7FFFFF;

}  // namespace

// The field holds a sign bit and a 23-bit magnitude, not two's complement: 0x000005 is 5 and
// 0x800005 is -5. Offsets reach 8388607 either way.
int DynamicPtReadingUtils::decodeDictOffset(const uint32_t code) {
    const int magnitude = static_cast<int>(code & DICT_OFFSET_MAGNITUDE_MASK);
    return (code & DICT_OFFSET_NEGATIVE_FLAG) ? -magnitude : magnitude;
}

// Most significant byte first: 01 02 03 gives 0x010203.
uint32_t DynamicPtReadingUtils::readCode(const uint8_t *const buffer, const int pos) {
    return (static_cast<uint32_t>(buffer[pos]) << 16) | (static_cast<uint32_t>(buffer[pos + 1]) << 8) |
           static_cast<uint32_t>(buffer[pos + 2]);
}

int DynamicPtReadingUtils::resolvePosition(const int offset, const int basePos) {
    // Both markers are compared before any arithmetic, since they are codes and not distances.
    if (offset == DICT_OFFSET_INVALID) {
        return NO_DICT_POSITION;
    }
    if (offset == DICT_OFFSET_ZERO_OFFSET) {
        return basePos;
    }
    // Added in 64 bits so that the sum cannot overflow before the range check. Base 100 with
    // offset -20 gives 80; with offset -200 it gives -100, which is refused.
    const int64_t target = static_cast<int64_t>(basePos) + offset;
    if (target < 0 || target > INT_MAX) {
        // No position of a buffer lies there; whatever holds this offset is damaged.
        return NO_DICT_POSITION;
    }
    return static_cast<int>(target);
}

int DynamicPtReadingUtils::getForwardLinkPosition(const uint8_t *const buffer, const int pos) {
    return decodeDictOffset(readCode(buffer, pos));
}

int DynamicPtReadingUtils::getForwardLinkPosition(BoundedByteCursor *const cursor) {
    return decodeDictOffset(cursor->readUint(DICT_OFFSET_FIELD_SIZE));
}

int DynamicPtReadingUtils::getParentPtNodePosOffsetAndAdvancePosition(const uint8_t *const buffer,
                                                                      int *const pos) {
    const int offset = decodeDictOffset(readCode(buffer, *pos));
    *pos += DICT_OFFSET_FIELD_SIZE;
    return offset;
}

int DynamicPtReadingUtils::getParentPtNodePosOffsetAndAdvancePosition(BoundedByteCursor *const cursor) {
    return decodeDictOffset(cursor->readUint(DICT_OFFSET_FIELD_SIZE));
}

int DynamicPtReadingUtils::getParentPtNodePos(const int parentOffset, const int ptNodePos) {
    return resolvePosition(parentOffset, ptNodePos);
}

int DynamicPtReadingUtils::readChildrenPositionAndAdvancePosition(const uint8_t *const buffer,
                                                                  int *const pos) {
    // Children offsets count from the field itself, so the base is taken before the position
    // advances.
    const int base = *pos;
    const int offset = decodeDictOffset(readCode(buffer, *pos));
    *pos += DICT_OFFSET_FIELD_SIZE;
    return resolvePosition(offset, base);
}

int DynamicPtReadingUtils::readChildrenPositionAndAdvancePosition(BoundedByteCursor *const cursor,
                                                                  const int baseOffset) {
    // The base is the field's position in the cursor shifted by baseOffset, and must be taken
    // before the read.
    const int64_t base = static_cast<int64_t>(cursor->getPosition()) + baseOffset;
    const int offset = decodeDictOffset(cursor->readUint(DICT_OFFSET_FIELD_SIZE));
    // A failed read must not be resolved, as its value could pass for a real offset.
    if (cursor->hasFailed() || base < 0 || base > INT_MAX) {
        return NO_DICT_POSITION;
    }
    return resolvePosition(offset, static_cast<int>(base));
}

}  // namespace vocabrix
