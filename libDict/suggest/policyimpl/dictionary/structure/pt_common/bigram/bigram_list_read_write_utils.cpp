#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/bigram/bigram_list_read_write_utils.h"

#include <climits>

#include "libDict/defines.h"

namespace vocabrix {

/* static */ bool BigramListReadWriteUtils::getBigramEntryPropertiesAndAdvancePosition(
        const uint8_t *const area, const int areaSize, BigramFlags *const outBigramFlags,
        int *const outTargetPtNodePos, int *const pos) {
    if (*pos < 0 || *pos >= areaSize) {
        return false;
    }
    BoundedByteCursor cursor(area, areaSize, *pos);
    const BigramFlags flags = cursor.readUint8();
    const int targetPos = getBigramAddressAndAdvancePosition(flags, &cursor);
    if (cursor.hasFailed()) {
        return false;
    }
    if (outBigramFlags) {
        *outBigramFlags = flags;
    }
    if (outTargetPtNodePos) {
        *outTargetPtNodePos = targetPos;
    }
    *pos = cursor.getPosition();
    return true;
}

/* static */ int BigramListReadWriteUtils::getBigramAddressAndAdvancePosition(
        const BigramFlags flags, BoundedByteCursor *const cursor) {
    const int fieldPos = cursor->getPosition();
    int width = 0;
    switch (flags & MASK_ATTRIBUTE_ADDRESS_TYPE) {
        case FLAG_ATTRIBUTE_ADDRESS_TYPE_ONEBYTE:
            width = 1;
            break;
        case FLAG_ATTRIBUTE_ADDRESS_TYPE_TWOBYTES:
            width = 2;
            break;
        case FLAG_ATTRIBUTE_ADDRESS_TYPE_THREEBYTES:
            width = 3;
            break;
        default:
            // No offset bytes: the target is the offset field's own position.
            return fieldPos;
    }
    const int64_t offset = cursor->readUint(width);
    const int64_t target =
            (flags & FLAG_ATTRIBUTE_OFFSET_NEGATIVE) != 0 ? fieldPos - offset : fieldPos + offset;
    if (target < INT_MIN + 1 || target > INT_MAX) {
        return NO_DICT_POSITION;
    }
    return static_cast<int>(target);
}

/* static */ bool BigramListReadWriteUtils::skipExistingBigrams(const uint8_t *const area, const int areaSize,
                                                                int *const pos) {
    // Every node with bigrams is walked past on each visit of the search, so this reads only the
    // flags and the offset width of each entry; the checks are those of
    // getBigramEntryPropertiesAndAdvancePosition, which a reader over a null area always fails.
    if (area == nullptr) {
        return false;
    }
    int entryPos = *pos;
    BigramFlags flags = 0;
    // Every entry is at least one byte long, so the loop ends within the area.
    do {
        if (entryPos < 0 || entryPos >= areaSize) {
            *pos = entryPos;
            return false;
        }
        flags = area[entryPos];
        // The address type's two bits are the offset's width in bytes (0 to 3).
        static_assert(FLAG_ATTRIBUTE_ADDRESS_TYPE_ONEBYTE >> 4 == 1 &&
                      FLAG_ATTRIBUTE_ADDRESS_TYPE_TWOBYTES >> 4 == 2 &&
                      FLAG_ATTRIBUTE_ADDRESS_TYPE_THREEBYTES >> 4 == 3);
        const int offsetWidth = (flags & MASK_ATTRIBUTE_ADDRESS_TYPE) >> 4;
        if (offsetWidth > areaSize - entryPos - 1) {
            *pos = entryPos;
            return false;
        }
        entryPos += 1 + offsetWidth;
    } while (hasNext(flags));
    *pos = entryPos;
    return true;
}

}  // namespace vocabrix
