/*
 * Encodes array sizes, flags, code points and position fields into an extendable buffer. The
 * writers take a pointer to the writing position, so callers can chain them in the order of the
 * format. All position fields go through writeDictOffset and differ only in their base: forward
 * links and children positions are measured from their own field, parent offsets from a base the
 * caller gives. Values that do not fit are refused before the buffer is touched, and a false
 * result must stop the caller's sequence.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_writing_utils.h"

#include <cstdlib>

#include "libDict/defines.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_reading_utils.h"
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"

namespace vocabrix {

const int DynamicPtWritingUtils::NODE_FLAG_FIELD_SIZE = 1;
const int DynamicPtWritingUtils::DICT_OFFSET_FIELD_SIZE = 3;
const uint32_t DynamicPtWritingUtils::DICT_OFFSET_NEGATIVE_FLAG = 0x800000;
// 0x7FFFFF is the "offset zero" code, so the largest forward offset a field can carry is one less.
const int DynamicPtWritingUtils::MAX_DICT_OFFSET_VALUE = 0x7FFFFE;
// Reaches one further than the forward limit, because its code 0xFFFFFF has the sign bit set and
// cannot be confused with the zero-offset code.
const int DynamicPtWritingUtils::MIN_DICT_OFFSET_VALUE = -0x7FFFFF;
const int DynamicPtWritingUtils::LARGE_PTNODE_ARRAY_SIZE_FIELD_SIZE = 2;
// Occupies the top bit of the two-byte field, which tells a reader that a second byte follows.
const int DynamicPtWritingUtils::LARGE_PTNODE_ARRAY_SIZE_FIELD_SIZE_FLAG = 0x8000;
const int DynamicPtWritingUtils::SMALL_PTNODE_ARRAY_SIZE_FIELD_SIZE = 1;
const int DynamicPtWritingUtils::MAX_PTNODE_ARRAY_SIZE_TO_USE_SMALL_SIZE_FIELD = 0x7F;
// The 15 bits left beside the flag; a larger count would run into the flag bit and be read back as
// a smaller one.
const size_t DynamicPtWritingUtils::MAX_PTNODE_ARRAY_SIZE = 0x7FFF;

// Writes five bytes from rootPos: the size at rootPos and the link at rootPos + 2. The link is
// what the first inserted word's array will be attached to.
bool DynamicPtWritingUtils::writeEmptyDictionary(BufferWithExtendableBuffer *const buffer,
                                                 const int rootPos) {
    int writingPos = rootPos;
    if (!writePtNodeArraySizeAndAdvancePosition(buffer, 0 /* arraySize */, &writingPos)) {
        return false;
    }
    return writeForwardLinkPositionAndAdvancePosition(buffer, NO_DICT_POSITION, &writingPos);
}

bool DynamicPtWritingUtils::writeForwardLinkPositionAndAdvancePosition(
        BufferWithExtendableBuffer *const buffer, const int forwardLinkPos, int *const forwardLinkFieldPos) {
    // The base is passed by value, so it stays the field's own position even though the pointer is
    // advanced by the write.
    return writeDictOffset(buffer, forwardLinkPos, *forwardLinkFieldPos, forwardLinkFieldPos);
}

bool DynamicPtWritingUtils::writePtNodeArraySizeAndAdvancePosition(BufferWithExtendableBuffer *const buffer,
                                                                   const size_t arraySize,
                                                                   int *const arraySizeFieldPos) {
    if (!buffer || arraySize > MAX_PTNODE_ARRAY_SIZE) {
        return false;
    }
    // The two-byte form is used for small counts too: 0 is stored as 80 00 and 2 as 80 02.
    const uint32_t data = static_cast<uint32_t>(arraySize) | LARGE_PTNODE_ARRAY_SIZE_FIELD_SIZE_FLAG;
    return buffer->writeUintAndAdvancePosition(data, LARGE_PTNODE_ARRAY_SIZE_FIELD_SIZE, arraySizeFieldPos);
}

bool DynamicPtWritingUtils::writeFlagsAndAdvancePosition(BufferWithExtendableBuffer *const buffer,
                                                         const uint8_t nodeFlags,
                                                         int *const nodeFlagsFieldPos) {
    if (!buffer) {
        return false;
    }
    return buffer->writeUintAndAdvancePosition(nodeFlags, NODE_FLAG_FIELD_SIZE, nodeFlagsFieldPos);
}

// The base is separate from the writing position because the parent offset is measured from a
// node's head, while its field lies after the flags.
bool DynamicPtWritingUtils::writeParentPosOffsetAndAdvancePosition(BufferWithExtendableBuffer *const buffer,
                                                                   const int parentPosition,
                                                                   const int basePos, int *const bufferPos) {
    return writeDictOffset(buffer, parentPosition, basePos, bufferPos);
}

bool DynamicPtWritingUtils::writeCodePointsAndAdvancePosition(BufferWithExtendableBuffer *const buffer,
                                                              const int *const codePoints,
                                                              const int codePointCount,
                                                              int *const bufferPos) {
    if (!buffer || !codePoints || codePointCount <= 0) {
        return false;
    }
    // A terminator is written only after several code points. The flags written for the node must
    // say the same, or a reader would take the following field for code points or the reverse.
    const bool hasMultipleCodePoints = codePointCount > 1;
    return buffer->writeCodePointsAndAdvancePosition(codePoints, codePointCount,
                                                     hasMultipleCodePoints /* writesTerminator */, bufferPos);
}

bool DynamicPtWritingUtils::writeChildrenPositionAndAdvancePosition(BufferWithExtendableBuffer *const buffer,
                                                                    const int childrenPosition,
                                                                    int *const childrenPositionFieldPos) {
    return writeDictOffset(buffer, childrenPosition, *childrenPositionFieldPos, childrenPositionFieldPos);
}

// Turns a target position into a three-byte sign-magnitude code relative to basePos. From base
// 100, target 160 gives 0x00003C; from base 160, target 100 gives 0x80003C.
bool DynamicPtWritingUtils::writeDictOffset(BufferWithExtendableBuffer *const buffer, const int targetPos,
                                            const int basePos, int *const offsetFieldPos) {
    if (!buffer) {
        return false;
    }
    uint32_t code = 0;
    // "No position" is decided before any arithmetic: NO_DICT_POSITION minus a base would overflow.
    if (targetPos == NO_DICT_POSITION) {
        code = DynamicPtReadingUtils::DICT_OFFSET_INVALID;
    } else {
        // Subtracted in 64 bits so that the range check sees the true distance.
        const int64_t offset = static_cast<int64_t>(targetPos) - basePos;
        if (offset == 0) {
            // A plain 0 would read back as "no position", so a target equal to its base needs a
            // code of its own.
            code = DynamicPtReadingUtils::DICT_OFFSET_ZERO_OFFSET;
        } else if (offset > MAX_DICT_OFFSET_VALUE || offset < MIN_DICT_OFFSET_VALUE) {
            // Wrapped into 24 bits it would name some other position.
            return false;
        } else if (offset < 0) {
            // The range check limits the magnitude to 23 bits, so it cannot overlap the sign bit.
            code = static_cast<uint32_t>(-offset) | DICT_OFFSET_NEGATIVE_FLAG;
        } else {
            code = static_cast<uint32_t>(offset);
        }
    }
    return buffer->writeUintAndAdvancePosition(code, DICT_OFFSET_FIELD_SIZE, offsetFieldPos);
}

}  // namespace vocabrix
