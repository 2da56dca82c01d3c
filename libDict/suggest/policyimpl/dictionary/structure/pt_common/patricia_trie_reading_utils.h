// Decoders of the fields of a format-2 trie node and node array (layout: doc/format2.md).
#pragma once

#include <cstdint>

#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/bounded_byte_cursor.h"

namespace vocabrix {

class DictionaryBigramsStructurePolicy;
class DictionaryShortcutsStructurePolicy;

// Every reader takes a cursor over the area that holds the field and advances it behind what it read.
// A field cut short by the end of the area marks the cursor failed (see BoundedByteCursor); the
// value returned then is meaningless and the caller treats the record as unreadable.
class PatriciaTrieReadingUtils {
  public:
    typedef uint8_t NodeFlags;

    // Width of the children offset field; in format 2 the top two flag bits.
    static constexpr NodeFlags MASK_CHILDREN_POSITION_TYPE = 0xC0;
    static constexpr NodeFlags FLAG_CHILDREN_POSITION_TYPE_NOPOSITION = 0x00;
    static constexpr NodeFlags FLAG_CHILDREN_POSITION_TYPE_ONEBYTE = 0x40;
    static constexpr NodeFlags FLAG_CHILDREN_POSITION_TYPE_TWOBYTES = 0x80;
    static constexpr NodeFlags FLAG_CHILDREN_POSITION_TYPE_THREEBYTES = 0xC0;
    static constexpr NodeFlags FLAG_HAS_MULTIPLE_CHARS = 0x20;
    static constexpr NodeFlags FLAG_IS_TERMINAL = 0x10;
    static constexpr NodeFlags FLAG_HAS_SHORTCUT_TARGETS = 0x08;
    static constexpr NodeFlags FLAG_HAS_BIGRAMS = 0x04;
    static constexpr NodeFlags FLAG_IS_NOT_A_WORD = 0x02;
    static constexpr NodeFlags FLAG_IS_BLACKLISTED = 0x01;

    // Node count of the array: one byte below 0x80, otherwise two bytes holding 15 bits.
    static int getPtNodeArraySizeAndAdvancePosition(BoundedByteCursor *const cursor);
    static NodeFlags getFlagsAndAdvancePosition(BoundedByteCursor *const cursor);
    // One code point, or BoundedByteCursor::TERMINATOR_CODE_POINT (-1) for the terminator.
    static int getCodePointAndAdvancePosition(BoundedByteCursor *const cursor);
    // The node's characters, at most maxLength of them stored; returns the number stored.
    static int getCharsAndAdvancePosition(const NodeFlags flags, const int maxLength, int *const outBuffer,
                                          BoundedByteCursor *const cursor);
    // Walks the same bytes as getCharsAndAdvancePosition without storing; returns the count passed.
    static int skipCharacters(const NodeFlags flags, const int maxLength, BoundedByteCursor *const cursor);
    static int readProbabilityAndAdvancePosition(BoundedByteCursor *const cursor);
    // Children array position (the field's own position plus the offset), NO_DICT_POSITION when the
    // flags say there are no children.
    static int readChildrenPositionAndAdvancePosition(const NodeFlags flags, BoundedByteCursor *const cursor);

    // Decodes every field of the node at ptNodePos inside the area [area, area + areaSize). The
    // shortcut and bigram lists are passed through the given policies, which must read the same area.
    // Returns false, with the outputs in an unspecified state, when the position is outside the area or
    // any field (lists included) runs past its end. Code points go to outCodePoint (room for
    // WORD_CODE_POINT_LIMIT).
    static bool readPtNodeInfo(const uint8_t *const area, const int areaSize, const int ptNodePos,
                               const DictionaryShortcutsStructurePolicy *const shortcutPolicy,
                               const DictionaryBigramsStructurePolicy *const bigramPolicy,
                               NodeFlags *const outFlags, int *const outCodePointCount,
                               int *const outCodePoint, int *const outProbability, int *const outChildrenPos,
                               int *const outShortcutPos, int *const outBigramPos, int *const outSiblingPos);

    static bool hasChildrenInFlags(const NodeFlags flags) {
        return (flags & MASK_CHILDREN_POSITION_TYPE) != FLAG_CHILDREN_POSITION_TYPE_NOPOSITION;
    }
    static bool hasMultipleChars(const NodeFlags flags) { return (flags & FLAG_HAS_MULTIPLE_CHARS) != 0; }
    static bool isTerminal(const NodeFlags flags) { return (flags & FLAG_IS_TERMINAL) != 0; }
    static bool hasShortcutTargets(const NodeFlags flags) { return (flags & FLAG_HAS_SHORTCUT_TARGETS) != 0; }
    static bool hasBigrams(const NodeFlags flags) { return (flags & FLAG_HAS_BIGRAMS) != 0; }
    static bool isNotAWord(const NodeFlags flags) { return (flags & FLAG_IS_NOT_A_WORD) != 0; }
    static bool isBlacklisted(const NodeFlags flags) { return (flags & FLAG_IS_BLACKLISTED) != 0; }

    // Reads a code-point string ended by the terminator, storing at most maxLength code points; returns
    // the number stored. A string longer than maxLength leaves the cursor inside it, behind the
    // (maxLength + 1)-th code point.
    static int readStringAndAdvancePosition(const int maxLength, int *const outBuffer,
                                            BoundedByteCursor *const cursor);
    // The same walk without storing; returns the number of code points passed.
    static int advancePositionToBehindString(const int maxLength, BoundedByteCursor *const cursor);

  private:
    PatriciaTrieReadingUtils() = delete;
};

}  // namespace vocabrix
