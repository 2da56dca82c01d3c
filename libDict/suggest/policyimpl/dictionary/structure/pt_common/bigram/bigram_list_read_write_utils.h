// Decoders of the entries of a format-2 bigram list (layout: doc/format2.md).
#pragma once

#include <cstdint>

#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/bounded_byte_cursor.h"

namespace vocabrix {

class BigramListReadWriteUtils {
  public:
    typedef uint8_t BigramFlags;

    static constexpr BigramFlags FLAG_ATTRIBUTE_HAS_NEXT = 0x80;
    static constexpr BigramFlags FLAG_ATTRIBUTE_OFFSET_NEGATIVE = 0x40;
    static constexpr BigramFlags MASK_ATTRIBUTE_ADDRESS_TYPE = 0x30;
    static constexpr BigramFlags FLAG_ATTRIBUTE_ADDRESS_TYPE_ONEBYTE = 0x10;
    static constexpr BigramFlags FLAG_ATTRIBUTE_ADDRESS_TYPE_TWOBYTES = 0x20;
    static constexpr BigramFlags FLAG_ATTRIBUTE_ADDRESS_TYPE_THREEBYTES = 0x30;
    static constexpr BigramFlags MASK_ATTRIBUTE_PROBABILITY = 0x0F;

    // Reads the entry at *pos inside [area, area + areaSize). False, with *pos and the outputs
    // untouched, when the entry does not lie wholly inside the area. Either output may be null.
    static bool getBigramEntryPropertiesAndAdvancePosition(const uint8_t *const area, const int areaSize,
                                                           BigramFlags *const outBigramFlags,
                                                           int *const outTargetPtNodePos, int *const pos);

    // The target position of an entry with these flags: the offset field's own position plus or
    // minus the offset. Offsets that would leave the int range give NO_DICT_POSITION.
    static int getBigramAddressAndAdvancePosition(const BigramFlags flags, BoundedByteCursor *const cursor);

    // Moves *pos behind the list: true when it ended on an entry without has-next, false when an
    // entry could not be read (then *pos is left at that entry).
    static bool skipExistingBigrams(const uint8_t *const area, const int areaSize, int *const pos);

    static bool hasNext(const BigramFlags flags) { return (flags & FLAG_ATTRIBUTE_HAS_NEXT) != 0; }
    static int getProbabilityFromFlags(const BigramFlags flags) { return flags & MASK_ATTRIBUTE_PROBABILITY; }

  private:
    BigramListReadWriteUtils() = delete;
};

}  // namespace vocabrix
