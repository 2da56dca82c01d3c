// Dictionary header, common to every dictionary format.
//
// A single-file dictionary (format 2) begins with the header and continues with its trie right
// behind it; in a dictionary directory (formats 399, 402, 403) the header is a file of its own.
// Every multi-byte integer is big-endian.
//
//   offset  size            field        content
//   0       4               magic number 0x9BC13AFE (bytes 9B C1 3A FE)
//   4       2               version      2, 399, 402 or 403
//   6       2               flags        written as 0; read and kept, no bit carries a meaning
//   8       4               header size  total length of the header in bytes, counted from offset 0;
//                                        at least 12 and never beyond the bytes of the file
//   12      header size-12  attributes   zero or more attribute pairs, up to the header size
//
// Each attribute pair is a key string directly followed by a value string. A string is a sequence of
// code points ended by the byte 0x1F:
//   - a code point from 0x20 to 0xFF is one byte, its own value;
//   - any other code point is three bytes, big-endian (bits 23-16, 15-8, 7-0); for the code points
//     the engine stores (up to 0x110000) the first byte is at most 0x11;
//   - a reader tells the forms apart by the first byte: 0x20 or above is a one-byte code point, 0x1F
//     ends the string, anything else starts a three-byte code point;
//   - the code point 0x1F and the value -1 cannot be stored: writing a string stops at either.
//
// Keys are ASCII names, one code point per character. Values are text: integers in decimal with an
// optional leading '-', booleans as the integers 0 and 1, the locale as its code points. Pairs are
// written in ascending order of their key code points ("UNIGRAM_COUNT" before "date"); pairs whose
// key or value is empty are not written. When a key occurs twice the reader keeps the first pair.
// Readers keep at most 256 code points per key and per value; a longer one is skipped whole.
// The keys the engine understands, with their defaults, are those of HeaderPolicy; any other key is
// kept as it stands and written back.

#include "libDict/suggest/policyimpl/dictionary/header/header_read_write_utils.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"
#include "libDict/suggest/policyimpl/dictionary/utils/byte_array_utils.h"

namespace vocabrix {

const int HeaderReadWriteUtils::HEADER_MAGIC_NUMBER_SIZE = 4;
const int HeaderReadWriteUtils::HEADER_DICTIONARY_VERSION_SIZE = 2;
const int HeaderReadWriteUtils::HEADER_FLAG_SIZE = 2;
const int HeaderReadWriteUtils::HEADER_SIZE_FIELD_SIZE = 4;
const HeaderReadWriteUtils::DictionaryFlags HeaderReadWriteUtils::NO_FLAGS = 0;
const int HeaderReadWriteUtils::MAX_ATTRIBUTE_KEY_LENGTH = 256;
const int HeaderReadWriteUtils::MAX_ATTRIBUTE_VALUE_LENGTH = 256;
const int HeaderReadWriteUtils::LARGEST_INT_DIGIT_COUNT = 11;

namespace {

constexpr int FLAGS_FIELD_OFFSET = 4 + 2;
constexpr int HEADER_SIZE_FIELD_OFFSET = 4 + 2 + 2;
constexpr int ATTRIBUTES_OFFSET = 4 + 2 + 2 + 4;

// Reads one string, keeping at most maxLength code points; false when it held more, in which case
// the rest has been skipped up to its terminator so that the next string is read in step.
bool readAttributeString(const uint8_t *const dictBuf, const int headerSize, const int maxLength,
                         std::vector<int> *const outString, int *const pos) {
    bool fits = true;
    for (int codePoint = ByteArrayUtils::readCodePointAndAdvancePosition(dictBuf, headerSize, pos);
         codePoint != NO_CODE_POINT;
         codePoint = ByteArrayUtils::readCodePointAndAdvancePosition(dictBuf, headerSize, pos)) {
        if (static_cast<int>(outString->size()) < maxLength) {
            outString->push_back(codePoint);
        } else {
            fits = false;
        }
    }
    return fits;
}

}  // namespace

int HeaderReadWriteUtils::getHeaderSize(const uint8_t *const dictBuf) {
    return static_cast<int>(ByteArrayUtils::readUint32(dictBuf, HEADER_SIZE_FIELD_OFFSET));
}

HeaderReadWriteUtils::DictionaryFlags HeaderReadWriteUtils::getFlags(const uint8_t *const dictBuf) {
    return ByteArrayUtils::readUint16(dictBuf, FLAGS_FIELD_OFFSET);
}

HeaderReadWriteUtils::DictionaryFlags HeaderReadWriteUtils::createAndGetDictionaryFlagsUsingAttributeMap(
        const AttributeMap *const /* attributeMap */) {
    return NO_FLAGS;
}

void HeaderReadWriteUtils::fetchAllHeaderAttributes(const uint8_t *const dictBuf,
                                                    AttributeMap *const headerAttributes) {
    const int headerSize = getHeaderSize(dictBuf);
    int pos = ATTRIBUTES_OFFSET;
    while (pos < headerSize) {
        std::vector<int> key;
        std::vector<int> value;
        const bool keyFits = readAttributeString(dictBuf, headerSize, MAX_ATTRIBUTE_KEY_LENGTH, &key, &pos);
        const bool valueFits =
                readAttributeString(dictBuf, headerSize, MAX_ATTRIBUTE_VALUE_LENGTH, &value, &pos);
        if (keyFits && valueFits) {
            headerAttributes->emplace(std::move(key), std::move(value));
        }
    }
}

bool HeaderReadWriteUtils::writeDictionaryVersion(BufferWithExtendableBuffer *const buffer,
                                                  const FormatUtils::FORMAT_VERSION version,
                                                  int *const writingPos) {
    if (!buffer->writeUintAndAdvancePosition(FormatUtils::MAGIC_NUMBER, HEADER_MAGIC_NUMBER_SIZE,
                                             writingPos)) {
        return false;
    }
    switch (version) {
        case FormatUtils::VERSION_4_ONLY_FOR_TESTING:
        case FormatUtils::VERSION_402:
        case FormatUtils::VERSION_403:
            return buffer->writeUintAndAdvancePosition(static_cast<uint32_t>(version),
                                                       HEADER_DICTIONARY_VERSION_SIZE, writingPos);
        default:
            return false;
    }
}

bool HeaderReadWriteUtils::writeDictionaryFlags(BufferWithExtendableBuffer *const buffer,
                                                const DictionaryFlags flags, int *const writingPos) {
    return buffer->writeUintAndAdvancePosition(flags, HEADER_FLAG_SIZE, writingPos);
}

bool HeaderReadWriteUtils::writeDictionaryHeaderSize(BufferWithExtendableBuffer *const buffer, const int size,
                                                     int *const writingPos) {
    return buffer->writeUintAndAdvancePosition(static_cast<uint32_t>(size), HEADER_SIZE_FIELD_SIZE,
                                               writingPos);
}

bool HeaderReadWriteUtils::writeHeaderAttributes(BufferWithExtendableBuffer *const buffer,
                                                 const AttributeMap *const headerAttributes,
                                                 int *const writingPos) {
    // A string holding the terminator's code point (which a reader can decode from its three-byte form)
    // or "no code point" would be cut there and the pair read back as something else: such pairs are
    // left out, like empty ones.
    const auto storable = [](const std::vector<int> &s) {
        return !s.empty() && std::none_of(s.begin(), s.end(), [](const int codePoint) {
            return codePoint == NO_CODE_POINT || codePoint == ByteArrayUtils::CHARACTER_ARRAY_TERMINATOR;
        });
    };
    for (const auto &[key, value] : *headerAttributes) {
        if (!storable(key) || !storable(value)) {
            continue;
        }
        if (!buffer->writeCodePointsAndAdvancePosition(key.data(), static_cast<int>(key.size()),
                                                       true /* writesTerminator */, writingPos)) {
            return false;
        }
        if (!buffer->writeCodePointsAndAdvancePosition(value.data(), static_cast<int>(value.size()),
                                                       true /* writesTerminator */, writingPos)) {
            return false;
        }
    }
    return true;
}

void HeaderReadWriteUtils::setCodePointVectorAttribute(AttributeMap *const headerAttributes,
                                                       const char *const key, const std::vector<int> &value) {
    std::vector<int> keyVector;
    insertCharactersIntoVector(key, &keyVector);
    (*headerAttributes)[keyVector] = value;
}

void HeaderReadWriteUtils::setBoolAttribute(AttributeMap *const headerAttributes, const char *const key,
                                            const bool value) {
    setIntAttribute(headerAttributes, key, value ? 1 : 0);
}

void HeaderReadWriteUtils::setIntAttribute(AttributeMap *const headerAttributes, const char *const key,
                                           const int value) {
    std::vector<int> keyVector;
    insertCharactersIntoVector(key, &keyVector);
    setIntAttributeInner(headerAttributes, keyVector, value);
}

void HeaderReadWriteUtils::setIntAttributeInner(AttributeMap *const headerAttributes,
                                                const std::vector<int> &key, const int value) {
    // One more byte than the digits for the sign, so that no value is cut.
    char valueString[LARGEST_INT_DIGIT_COUNT + 1];
    snprintf(valueString, sizeof(valueString), "%d", value);
    std::vector<int> valueVector;
    insertCharactersIntoVector(valueString, &valueVector);
    (*headerAttributes)[key] = valueVector;
}

const std::vector<int> HeaderReadWriteUtils::readCodePointVectorAttributeValue(
        const AttributeMap *const headerAttributes, const char *const key) {
    std::vector<int> keyVector;
    insertCharactersIntoVector(key, &keyVector);
    const auto it = headerAttributes->find(keyVector);
    if (it == headerAttributes->end()) {
        return std::vector<int>();
    }
    return it->second;
}

bool HeaderReadWriteUtils::readBoolAttributeValue(const AttributeMap *const headerAttributes,
                                                  const char *const key, const bool defaultValue) {
    return readIntAttributeValue(headerAttributes, key, defaultValue ? 1 : 0) != 0;
}

int HeaderReadWriteUtils::readIntAttributeValue(const AttributeMap *const headerAttributes,
                                                const char *const key, const int defaultValue) {
    std::vector<int> keyVector;
    insertCharactersIntoVector(key, &keyVector);
    return readIntAttributeValueInner(headerAttributes, keyVector, defaultValue);
}

int HeaderReadWriteUtils::readIntAttributeValueInner(const AttributeMap *const headerAttributes,
                                                     const std::vector<int> &key, const int defaultValue) {
    const auto it = headerAttributes->find(key);
    if (it == headerAttributes->end()) {
        return defaultValue;
    }
    const std::vector<int> &text = it->second;
    bool isNegative = false;
    int64_t value = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i == 0 && text[i] == '-') {
            isNegative = true;
            continue;
        }
        if (text[i] < '0' || text[i] > '9') {
            return defaultValue;
        }
        value = value * 10 + (text[i] - '0');
        // -2147483648 is the one value whose magnitude exceeds INT_MAX.
        if (value > static_cast<int64_t>(INT_MAX) + 1) {
            return defaultValue;
        }
    }
    const int64_t signedValue = isNegative ? -value : value;
    if (signedValue > INT_MAX || signedValue < INT_MIN) {
        return defaultValue;
    }
    return static_cast<int>(signedValue);
}

void HeaderReadWriteUtils::insertCharactersIntoVector(const char *const characters,
                                                      std::vector<int> *const vector) {
    for (int i = 0; characters[i]; ++i) {
        vector->push_back(static_cast<signed char>(characters[i]));
    }
}

}  // namespace vocabrix
