// Reads and writes the fixed fields of a dictionary header and converts between its attribute list
// and the in-memory attribute map. The byte layout is written down in header_read_write_utils.cpp.
#pragma once

#include <cstdint>
#include <vector>

#include "libDict/suggest/core/policy/dictionary_header_structure_policy.h"
#include "libDict/suggest/policyimpl/dictionary/utils/format_utils.h"

namespace vocabrix {

class BufferWithExtendableBuffer;

class HeaderReadWriteUtils {
  public:
    using AttributeMap = DictionaryHeaderStructurePolicy::AttributeMap;
    using DictionaryFlags = uint16_t;

    HeaderReadWriteUtils() = delete;

    static const int HEADER_MAGIC_NUMBER_SIZE;
    static const int HEADER_DICTIONARY_VERSION_SIZE;
    static const int HEADER_FLAG_SIZE;
    static const int HEADER_SIZE_FIELD_SIZE;
    static const DictionaryFlags NO_FLAGS;
    // Most code points kept per key and per value when reading.
    static const int MAX_ATTRIBUTE_KEY_LENGTH;
    static const int MAX_ATTRIBUTE_VALUE_LENGTH;
    // Size, terminator included, of the text of a 32-bit integer without its sign.
    static const int LARGEST_INT_DIGIT_COUNT;

    // The fixed fields. The caller passes a header that FormatUtils::detectFormatVersion accepted,
    // so at least the 12 fixed bytes are there and the size field does not exceed the bytes given.
    static int getHeaderSize(const uint8_t *const dictBuf);
    static DictionaryFlags getFlags(const uint8_t *const dictBuf);

    // Always NO_FLAGS: no flag bit carries a meaning.
    static DictionaryFlags createAndGetDictionaryFlagsUsingAttributeMap(
            const AttributeMap *const attributeMap);

    // Adds every attribute pair of the header to the map without replacing (the first pair of a key
    // wins). Strings stop at the header's end. A key or value of more than MAX_ATTRIBUTE_*_LENGTH
    // code points is skipped up to its terminator, and its pair dropped, so that the pairs after it
    // are still read in step.
    static void fetchAllHeaderAttributes(const uint8_t *const dictBuf, AttributeMap *const headerAttributes);

    // The magic number, then the version; false when a write fails or the version is not an
    // updatable format (the magic number stays written): a format-2 header is never written.
    static bool writeDictionaryVersion(BufferWithExtendableBuffer *const buffer,
                                       const FormatUtils::FORMAT_VERSION version, int *const writingPos);
    static bool writeDictionaryFlags(BufferWithExtendableBuffer *const buffer, const DictionaryFlags flags,
                                     int *const writingPos);
    static bool writeDictionaryHeaderSize(BufferWithExtendableBuffer *const buffer, const int size,
                                          int *const writingPos);
    // Every pair in key order, skipping pairs whose key or value is empty.
    static bool writeHeaderAttributes(BufferWithExtendableBuffer *const buffer,
                                      const AttributeMap *const headerAttributes, int *const writingPos);

    static void setCodePointVectorAttribute(AttributeMap *const headerAttributes, const char *const key,
                                            const std::vector<int> &value);
    static void setBoolAttribute(AttributeMap *const headerAttributes, const char *const key,
                                 const bool value);
    static void setIntAttribute(AttributeMap *const headerAttributes, const char *const key, const int value);

    // The value, or an empty vector when the key is absent.
    static const std::vector<int> readCodePointVectorAttributeValue(
            const AttributeMap *const headerAttributes, const char *const key);
    static bool readBoolAttributeValue(const AttributeMap *const headerAttributes, const char *const key,
                                       const bool defaultValue);
    // The value as decimal text with an optional leading '-'; the default when the key is absent,
    // the text holds any other character, or the number lies outside the 32-bit range. An empty
    // value, or a lone '-', reads as 0.
    static int readIntAttributeValue(const AttributeMap *const headerAttributes, const char *const key,
                                     const int defaultValue);

    // Appends one code point per byte of a 0-terminated key.
    static void insertCharactersIntoVector(const char *const characters, std::vector<int> *const vector);

  private:
    static void setIntAttributeInner(AttributeMap *const headerAttributes, const std::vector<int> &key,
                                     const int value);
    static int readIntAttributeValueInner(const AttributeMap *const headerAttributes,
                                          const std::vector<int> &key, const int defaultValue);
};

}  // namespace vocabrix
