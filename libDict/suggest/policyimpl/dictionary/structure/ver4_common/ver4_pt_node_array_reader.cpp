/*
 * Reads the node count at the head of a node array and the forward link that leads to a further
 * array. Positions are logical ones that run through the original buffer and on into the
 * additional one, and each read is confined to the region it starts in. Both methods report bad
 * input by returning false, and set their outputs only on success.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_pt_node_array_reader.h"

#include <climits>
#include <cstdint>

#include "libDict/defines.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/bounded_byte_cursor.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_reading_utils.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/patricia_trie_reading_utils.h"
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"

namespace vocabrix {

namespace {

// A cursor at a logical position, over the region of the buffer that holds it.
BoundedByteCursor cursorAt(const BufferWithExtendableBuffer *const buffer, const int pos,
                           int *const outRegionStart) {
    const bool usesAdditionalBuffer = buffer->isInAdditionalBuffer(pos);
    *outRegionStart = usesAdditionalBuffer ? buffer->getOriginalBufferSize() : 0;
    const int regionSize =
            usesAdditionalBuffer ? buffer->getUsedAdditionalBufferSize() : buffer->getOriginalBufferSize();
    // The cursor counts from the start of its region. With an original buffer of 1000 bytes,
    // position 1010 gives region start 1000 and cursor position 10.
    return BoundedByteCursor(buffer->getBuffer(usesAdditionalBuffer), regionSize, pos - *outRegionStart);
}

}  // namespace

bool Ver4PtNodeArrayReader::readPtNodeArrayInfoAndReturnIfValid(const int ptNodeArrayPos,
                                                                int *const outPtNodeCount,
                                                                int *const outFirstPtNodePos) const {
    // The range is checked first because cursorAt chooses a region from the position without
    // checking it.
    if (ptNodeArrayPos < 0 || ptNodeArrayPos >= mBuffer->getTailPosition()) {
        return false;
    }
    int regionStart = 0;
    BoundedByteCursor cursor = cursorAt(mBuffer, ptNodeArrayPos, &regionStart);
    const int ptNodeCount = PatriciaTrieReadingUtils::getPtNodeArraySizeAndAdvancePosition(&cursor);
    // A count of 0 is accepted as an empty array.
    if (cursor.hasFailed() || ptNodeCount < 0) {
        return false;
    }
    *outPtNodeCount = ptNodeCount;
    *outFirstPtNodePos = regionStart + cursor.getPosition();
    return true;
}

bool Ver4PtNodeArrayReader::readForwardLinkAndReturnIfValid(const int forwordLinkPos,
                                                            int *const outNextPtNodeArrayPosOffset) const {
    if (forwordLinkPos < 0 || forwordLinkPos >= mBuffer->getTailPosition()) {
        return false;
    }
    int regionStart = 0;
    BoundedByteCursor cursor = cursorAt(mBuffer, forwordLinkPos, &regionStart);
    const int nextPtNodeArrayOffset = DynamicPtReadingUtils::getForwardLinkPosition(&cursor);
    if (cursor.hasFailed()) {
        return false;
    }
    // This value marks the end of the chain. It is a successful read, so callers must compare the
    // output with NO_DICT_POSITION before following it.
    if (nextPtNodeArrayOffset == DynamicPtReadingUtils::DICT_OFFSET_INVALID) {
        *outNextPtNodeArrayPosOffset = NO_DICT_POSITION;
        return true;
    }
    // The offset is relative to the link field itself: a field at 500 with offset -120 leads to
    // 380. The sum is made in 64 bits so that it cannot overflow before the range check.
    const int64_t nextPtNodeArrayPos = static_cast<int64_t>(forwordLinkPos) + nextPtNodeArrayOffset;
    // The target is not compared with the buffer's tail here; readPtNodeArrayInfoAndReturnIfValid
    // makes that check when given the position.
    if (nextPtNodeArrayPos < 0 || nextPtNodeArrayPos > INT_MAX) {
        return false;
    }
    *outNextPtNodeArrayPosOffset = static_cast<int>(nextPtNodeArrayPos);
    return true;
}

}  // namespace vocabrix
