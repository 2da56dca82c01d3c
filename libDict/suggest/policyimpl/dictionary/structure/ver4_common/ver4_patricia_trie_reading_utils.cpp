/*
 * Reads a node's 4-byte terminal id, most significant byte first, either from a raw buffer or
 * through a bounds-checked cursor.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_patricia_trie_reading_utils.h"

#include "libDict/suggest/policyimpl/dictionary/utils/byte_array_utils.h"

namespace vocabrix {

int Ver4PatriciaTrieReadingUtils::getTerminalIdAndAdvancePosition(const uint8_t *const buffer,
                                                                  int *const pos) {
    return static_cast<int>(ByteArrayUtils::readUint32AndAdvancePosition(buffer, pos));
}

int Ver4PatriciaTrieReadingUtils::getTerminalIdAndAdvancePosition(BoundedByteCursor *const cursor) {
    // The cursor reads at most three bytes at once.
    const uint32_t high = cursor->readUint(1);
    // Bytes 01 00 00 02 give high 1 and low 2, which join to 0x01000002, or 16777218.
    const uint32_t low = cursor->readUint(3);
    return static_cast<int>((high << 24) | low);
}

}  // namespace vocabrix
