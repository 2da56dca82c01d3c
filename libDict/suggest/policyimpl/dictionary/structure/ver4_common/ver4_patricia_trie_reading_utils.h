// Decoder of the one field that the nodes of version 4 and format 402 add to the writable node format:
// the terminal id.
#pragma once

#include <cstdint>

#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/bounded_byte_cursor.h"

namespace vocabrix {

class Ver4PatriciaTrieReadingUtils {
  public:
    Ver4PatriciaTrieReadingUtils() = delete;

    // The 4-byte big-endian id at *pos; *pos advances by 4. The caller has checked the field against
    // the buffer.
    static int getTerminalIdAndAdvancePosition(const uint8_t *const buffer, int *const pos);
    // The same through a cursor, which is marked failed when the field is cut short.
    static int getTerminalIdAndAdvancePosition(BoundedByteCursor *const cursor);
};

}  // namespace vocabrix
