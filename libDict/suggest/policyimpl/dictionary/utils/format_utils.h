// Tells a dictionary's format from the first bytes of its header.
#pragma once

#include <cstdint>

namespace vocabrix {

class FormatUtils {
  public:
    FormatUtils() = delete;

    enum FORMAT_VERSION : int32_t {
        // The read-only single-file format.
        VERSION_2 = 2,
        // Updatable directory formats: 399 and 403 are served by the version-4 structure, 402 by
        // the version-402 one.
        VERSION_4_ONLY_FOR_TESTING = 399,
        VERSION_402 = 402,
        VERSION_403 = 403,
        UNKNOWN_VERSION = -1
    };

    static const uint32_t MAGIC_NUMBER;
    // The fewest bytes in which a format can be detected: magic number, version, flags, header size.
    static const int DICTIONARY_MINIMUM_SIZE;

    // 2, 399, 402 and 403 map to themselves, every other number to UNKNOWN_VERSION.
    static FORMAT_VERSION getFormatVersion(const int formatVersion);

    // The format of the dictionary whose first `dictSize` bytes are given: UNKNOWN_VERSION when fewer
    // than DICTIONARY_MINIMUM_SIZE bytes are given, the magic number is missing, or the header-size
    // field is below DICTIONARY_MINIMUM_SIZE or beyond the given bytes (every header reader trusts
    // that field once the format is known); otherwise the version field's format.
    static FORMAT_VERSION detectFormatVersion(const uint8_t *const dict, const int dictSize);
};

}  // namespace vocabrix
