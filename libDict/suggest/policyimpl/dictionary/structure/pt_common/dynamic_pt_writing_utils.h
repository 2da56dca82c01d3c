// Encoders of the fields shared by the writable trie formats (layout: dynamic_pt_reading_utils.h).
//
// Every operation returns true on success with the position advanced past what it wrote. A
// single-field write that fails writes nothing and leaves the position unchanged: an offset that its
// 3-byte field cannot hold, an array size over MAX_PTNODE_ARRAY_SIZE, no code points, or a write that
// the buffer refuses.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vocabrix {

class BufferWithExtendableBuffer;

class DynamicPtWritingUtils {
  public:
    static const int NODE_FLAG_FIELD_SIZE;
    static const int DICT_OFFSET_FIELD_SIZE;
    static const uint32_t DICT_OFFSET_NEGATIVE_FLAG;
    // The writable offsets. +8388607 is not among them: its code is the "offset zero" code.
    static const int MAX_DICT_OFFSET_VALUE;
    static const int MIN_DICT_OFFSET_VALUE;
    static const int LARGE_PTNODE_ARRAY_SIZE_FIELD_SIZE;
    static const int LARGE_PTNODE_ARRAY_SIZE_FIELD_SIZE_FLAG;
    static const int SMALL_PTNODE_ARRAY_SIZE_FIELD_SIZE;
    static const int MAX_PTNODE_ARRAY_SIZE_TO_USE_SMALL_SIZE_FIELD;
    static const size_t MAX_PTNODE_ARRAY_SIZE;

    // The empty root array (size 0, no forward link) at rootPos.
    static bool writeEmptyDictionary(BufferWithExtendableBuffer *const buffer, const int rootPos);

    // The forward link to forwardLinkPos (NO_DICT_POSITION: none), relative to the field itself.
    static bool writeForwardLinkPositionAndAdvancePosition(BufferWithExtendableBuffer *const buffer,
                                                           const int forwardLinkPos,
                                                           int *const forwardLinkFieldPos);

    // Always the 2-byte form, so that the count can later be patched in place.
    static bool writePtNodeArraySizeAndAdvancePosition(BufferWithExtendableBuffer *const buffer,
                                                       const size_t arraySize, int *const arraySizeFieldPos);

    static bool writeFlags(BufferWithExtendableBuffer *const buffer, const uint8_t nodeFlags,
                           const int nodeFlagsFieldPos) {
        int writingPos = nodeFlagsFieldPos;
        return writeFlagsAndAdvancePosition(buffer, nodeFlags, &writingPos);
    }

    static bool writeFlagsAndAdvancePosition(BufferWithExtendableBuffer *const buffer,
                                             const uint8_t nodeFlags, int *const nodeFlagsFieldPos);

    // The offset from basePos (the node's head) to parentPosition.
    static bool writeParentPosOffsetAndAdvancePosition(BufferWithExtendableBuffer *const buffer,
                                                       const int parentPosition, const int basePos,
                                                       int *const bufferPos);

    // The terminator 0x1F follows only when there are two or more code points.
    static bool writeCodePointsAndAdvancePosition(BufferWithExtendableBuffer *const buffer,
                                                  const int *const codePoints, const int codePointCount,
                                                  int *const bufferPos);

    // The children position (NO_DICT_POSITION: none), relative to the field itself.
    static bool writeChildrenPositionAndAdvancePosition(BufferWithExtendableBuffer *const buffer,
                                                        const int childrenPosition,
                                                        int *const childrenPositionFieldPos);

    // The offset from basePos to targetPos: NO_DICT_POSITION gives "no position" (00 00 00), target =
    // base gives "offset zero" (7F FF FF); any other offset must lie in MIN_DICT_OFFSET_VALUE to
    // MAX_DICT_OFFSET_VALUE.
    static bool writeDictOffset(BufferWithExtendableBuffer *const buffer, const int targetPos,
                                const int basePos, int *const offsetFieldPos);

  private:
    DynamicPtWritingUtils() = delete;
};

}  // namespace vocabrix
