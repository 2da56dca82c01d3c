// Builds raw header bytes for the header tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vocabrix::testing_support {

// The code points of an ASCII text, one a byte.
inline std::vector<int> cps(const std::string &text) {
    return std::vector<int>(text.begin(), text.end());
}

// Appends the string's characters as one-byte code points and, when asked, the terminator.
inline void appendString(std::vector<uint8_t> *const bytes, const std::string &text,
                         const bool terminated = true) {
    bytes->insert(bytes->end(), text.begin(), text.end());
    if (terminated) {
        bytes->push_back(0x1F);
    }
}

inline void setUint32(std::vector<uint8_t> *const bytes, const size_t pos, const uint32_t value) {
    (*bytes)[pos] = static_cast<uint8_t>(value >> 24);
    (*bytes)[pos + 1] = static_cast<uint8_t>(value >> 16);
    (*bytes)[pos + 2] = static_cast<uint8_t>(value >> 8);
    (*bytes)[pos + 3] = static_cast<uint8_t>(value);
}

// A header of the given version whose attribute bytes are `attributes`; the size field is the total
// length unless given.
inline std::vector<uint8_t> makeHeaderBytes(const int version, const std::vector<uint8_t> &attributes,
                                            const int64_t sizeField = -1) {
    // Sized once and filled in place: g++ 12 misreads an insert behind an initializer list at -O2.
    std::vector<uint8_t> bytes(12 + attributes.size(), 0);
    const uint8_t head[] = {
            0x9B, 0xC1, 0x3A, 0xFE, static_cast<uint8_t>(version >> 8), static_cast<uint8_t>(version)};
    std::copy(std::begin(head), std::end(head), bytes.begin());
    std::copy(attributes.begin(), attributes.end(), bytes.begin() + 12);
    setUint32(&bytes, 8, static_cast<uint32_t>(sizeField < 0 ? bytes.size() : sizeField));
    return bytes;
}

}  // namespace vocabrix::testing_support
