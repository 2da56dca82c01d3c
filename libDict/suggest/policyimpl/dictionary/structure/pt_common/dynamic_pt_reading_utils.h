// Decoders of the fields shared by the writable trie formats: the 3-byte sign-magnitude offset of
// every position field, and the node state held in the top two flag bits.
//
// Writable node format (every multi-byte field big-endian; positions are logical positions of a
// BufferWithExtendableBuffer: the original region, then the additional region):
//
//   3-byte offset    bit 23 set means negative, the low 23 bits are the magnitude. Two codes are
//                    reserved: 0x000000 is "no position" and 0x7FFFFF is "offset zero" (the target is
//                    the base itself). 0x800000 decodes to 0 and so also reads as "no position".
//                    Writers never produce +8388607 as an offset, since it would read back as zero.
//   node array       size: 2 bytes, count | 0x8000 (a single byte below 0x80 is accepted on reading);
//                    the nodes back to back; a 3-byte forward link relative to its own field, 0 ending
//                    the sibling list, any other value leading to a further array of the same list.
//   node             flags (1); parent offset (3) from the node's head to its parent's head, or, in a
//                    moved node, to its copy; code points (one, or several ended by 0x1F when flag 0x20
//                    is set); the format's own fields; children position (3) relative to that field.
//   flags            0x01 blacklisted, 0x02 not a word, 0x04 has bigrams, 0x08 has shortcuts,
//                    0x10 terminal, 0x20 several code points; the top two bits hold the state:
//                    0xC0 normal, 0x40 moved, 0x80 deleted, 0x00 will become non-terminal.
//   empty trie       80 00 00 00 00: an array of zero nodes without a forward link.
//
// The raw-pointer decoders read three bytes at the position without checking: their callers have
// already checked the field against the buffer. Decoders over a BoundedByteCursor check for
// themselves and mark the cursor failed when the field is cut short.
#pragma once

#include <cstdint>

#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/bounded_byte_cursor.h"

namespace vocabrix {

class DynamicPtReadingUtils {
  public:
    typedef uint8_t NodeFlags;

    static constexpr int DICT_OFFSET_INVALID = 0;
    static constexpr int DICT_OFFSET_ZERO_OFFSET = 0x7FFFFF;

    static constexpr NodeFlags MASK_MOVED = 0xC0;
    static constexpr NodeFlags FLAG_IS_NOT_MOVED = 0xC0;
    static constexpr NodeFlags FLAG_IS_MOVED = 0x40;
    static constexpr NodeFlags FLAG_IS_DELETED = 0x80;
    static constexpr NodeFlags FLAG_WILL_BECOME_NON_TERMINAL = 0x00;

    // The decoded signed offset of the forward link at pos (0 for "no position"). The caller turns it
    // into a position: field position + offset, or NO_DICT_POSITION for 0.
    static int getForwardLinkPosition(const uint8_t *const buffer, const int pos);
    static int getForwardLinkPosition(BoundedByteCursor *const cursor);

    // The decoded parent offset at *pos; *pos advances by 3.
    static int getParentPtNodePosOffsetAndAdvancePosition(const uint8_t *const buffer, int *const pos);
    static int getParentPtNodePosOffsetAndAdvancePosition(BoundedByteCursor *const cursor);

    // NO_DICT_POSITION for offset 0, ptNodePos for the zero-offset code, ptNodePos + offset
    // otherwise (NO_DICT_POSITION when that leaves the position range).
    static int getParentPtNodePos(const int parentOffset, const int ptNodePos);

    // The children position stored at *pos, resolved against the field's own position:
    // NO_DICT_POSITION for "no position", the field itself for the zero-offset code. *pos advances
    // by 3.
    static int readChildrenPositionAndAdvancePosition(const uint8_t *const buffer, int *const pos);
    // Same, with base = the cursor's position plus baseOffset (the logical position of the cursor's
    // area start, for a cursor over one region of an extendable buffer).
    static int readChildrenPositionAndAdvancePosition(BoundedByteCursor *const cursor,
                                                      const int baseOffset = 0);

    // Decodes one 3-byte code.
    static int decodeDictOffset(const uint32_t code);

    static bool isMoved(const NodeFlags flags) { return (flags & MASK_MOVED) == FLAG_IS_MOVED; }
    static bool isDeleted(const NodeFlags flags) { return (flags & MASK_MOVED) == FLAG_IS_DELETED; }
    static bool willBecomeNonTerminal(const NodeFlags flags) {
        return (flags & MASK_MOVED) == FLAG_WILL_BECOME_NON_TERMINAL;
    }

  private:
    DynamicPtReadingUtils() = delete;

    static uint32_t readCode(const uint8_t *const buffer, const int pos);
    // base + offset for a non-reserved code, base for the zero-offset code, NO_DICT_POSITION for
    // "no position" or a result outside the position range.
    static int resolvePosition(const int offset, const int basePos);
};

}  // namespace vocabrix
