// Decoders of a format-2 shortcut list: a 2-byte size field, then entries (layout: doc/format2.md).
#pragma once

#include <cstdint>

#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/bounded_byte_cursor.h"

namespace vocabrix {

class ShortcutListReadingUtils {
  public:
    typedef uint8_t ShortcutFlags;

    static constexpr ShortcutFlags FLAG_ATTRIBUTE_HAS_NEXT = 0x80;
    static constexpr ShortcutFlags MASK_ATTRIBUTE_PROBABILITY = 0x0F;
    // A shortcut of this probability is a whitelist entry.
    static constexpr int WHITELIST_SHORTCUT_PROBABILITY = 15;
    // The size field counts its own bytes.
    static constexpr int SHORTCUT_LIST_SIZE_FIELD_SIZE = 2;

    // The byte count of the entries (the size field's value minus the field itself); advances 2.
    static int getShortcutListSizeAndForwardPointer(BoundedByteCursor *const cursor) {
        return static_cast<int>(cursor->readUint(SHORTCUT_LIST_SIZE_FIELD_SIZE)) -
               SHORTCUT_LIST_SIZE_FIELD_SIZE;
    }

    static ShortcutFlags getFlagsAndForwardPointer(BoundedByteCursor *const cursor) {
        return cursor->readUint8();
    }

    // Reads the target word, storing at most maxLength code points; returns its length.
    static int readShortcutTarget(const int maxLength, int *const outWord, BoundedByteCursor *const cursor);

    static bool hasNext(const ShortcutFlags flags) { return (flags & FLAG_ATTRIBUTE_HAS_NEXT) != 0; }
    static int getProbabilityFromFlags(const ShortcutFlags flags) {
        return flags & MASK_ATTRIBUTE_PROBABILITY;
    }
    static bool isWhitelist(const ShortcutFlags flags) {
        return getProbabilityFromFlags(flags) == WHITELIST_SHORTCUT_PROBABILITY;
    }

  private:
    ShortcutListReadingUtils() = delete;
};

}  // namespace vocabrix
