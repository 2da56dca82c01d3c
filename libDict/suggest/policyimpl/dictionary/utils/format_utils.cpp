/*
 * Recognises a dictionary's format from raw header bytes. detectFormatVersion orders its checks so
 * that no field is read too early: the size comes first, then the magic number, then the
 * header-size field. Only then does it hand the 16-bit version field to getFormatVersion, which
 * maps a number it does not list to UNKNOWN_VERSION.
 */
#include "libDict/suggest/policyimpl/dictionary/utils/format_utils.h"

#include "libDict/suggest/policyimpl/dictionary/utils/byte_array_utils.h"

namespace vocabrix {

const uint32_t FormatUtils::MAGIC_NUMBER = 0x9BC13AFE;
const int FormatUtils::DICTIONARY_MINIMUM_SIZE = 12;

namespace {

// Field offsets of the header (its layout is written down where the header is written).
constexpr int FORMAT_VERSION_FIELD_OFFSET = 4;
constexpr int FORMAT_HEADER_SIZE_FIELD_OFFSET = 8;

}  // namespace

FormatUtils::FORMAT_VERSION FormatUtils::getFormatVersion(const int formatVersion) {
    switch (formatVersion) {
        case VERSION_2:
            return VERSION_2;
        case VERSION_4_ONLY_FOR_TESTING:
            return VERSION_4_ONLY_FOR_TESTING;
        case VERSION_402:
            return VERSION_402;
        case VERSION_403:
            return VERSION_403;
        default:
            return UNKNOWN_VERSION;
    }
}

FormatUtils::FORMAT_VERSION FormatUtils::detectFormatVersion(const uint8_t *const dict, const int dictSize) {
    if (!dict || dictSize < DICTIONARY_MINIMUM_SIZE) {
        return UNKNOWN_VERSION;
    }
    if (ByteArrayUtils::readUint32(dict, 0) != MAGIC_NUMBER) {
        return UNKNOWN_VERSION;
    }
    // Kept unsigned so that a field of 0x80000000 or more counts as too large; dictSize is at
    // least 12 here, so its cast changes nothing.
    const uint32_t headerSize = ByteArrayUtils::readUint32(dict, FORMAT_HEADER_SIZE_FIELD_OFFSET);
    if (headerSize < static_cast<uint32_t>(DICTIONARY_MINIMUM_SIZE) ||
        headerSize > static_cast<uint32_t>(dictSize)) {
        return UNKNOWN_VERSION;
    }
    return getFormatVersion(ByteArrayUtils::readUint16(dict, FORMAT_VERSION_FIELD_OFFSET));
}

}  // namespace vocabrix
