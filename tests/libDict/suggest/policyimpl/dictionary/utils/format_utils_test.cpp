/*
 * Builds 12-byte dictionary headers by hand and checks which format is read from them, then checks
 * which plain version numbers count as known formats. A header is recognised when its magic number
 * matches, its version is known and its stated header size lies between 12 and the number of bytes
 * given. The size is passed apart from the bytes, so one header can also be offered as if it were
 * cut short.
 */
#include "libDict/suggest/policyimpl/dictionary/utils/format_utils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vocabrix {
namespace {

// Magic number, version, flags 0 and the given header size.
std::vector<uint8_t> header(const int version, const uint32_t headerSize) {
    // Multi-byte fields are big-endian: version 403 becomes 0x01, 0x93 and header size 20 becomes
    // 0, 0, 0, 20.
    return {0x9B,
            0xC1,
            0x3A,
            0xFE,
            static_cast<uint8_t>(version >> 8),
            static_cast<uint8_t>(version),
            0x00,
            0x00,
            static_cast<uint8_t>(headerSize >> 24),
            static_cast<uint8_t>(headerSize >> 16),
            static_cast<uint8_t>(headerSize >> 8),
            static_cast<uint8_t>(headerSize)};
}

TEST(FormatUtilsTest, DetectsTheFormatFromTheFixedFields) {
    std::vector<uint8_t> withAttributes = header(403, 20);
    withAttributes.resize(20, 0x41);
    std::vector<uint8_t> badMagic = header(403, 12);
    // Just the last of the four magic bytes differs, so comparing a shorter prefix would not pass
    // this case.
    badMagic[3] = 0xFF;
    const struct {
        const char *name;
        std::vector<uint8_t> bytes;
        int size;
        FormatUtils::FORMAT_VERSION expected;
    } cases[] = {
            {"12 bytes suffice", header(2, 12), 12, FormatUtils::VERSION_2},
            {"11 bytes do not", header(2, 12), 11, FormatUtils::UNKNOWN_VERSION},
            {"399", header(399, 12), 12, FormatUtils::VERSION_4_ONLY_FOR_TESTING},
            {"402", header(402, 12), 12, FormatUtils::VERSION_402},
            {"403 with attributes", withAttributes, 20, FormatUtils::VERSION_403},
            {"other version", header(4, 12), 12, FormatUtils::UNKNOWN_VERSION},
            {"no magic number", badMagic, 12, FormatUtils::UNKNOWN_VERSION},
            {"header size below 12", header(403, 11), 12, FormatUtils::UNKNOWN_VERSION},
            {"header size beyond the bytes", header(403, 13), 12, FormatUtils::UNKNOWN_VERSION},
            {"header size far beyond the bytes", header(403, 0xFFFFFFFF), 12, FormatUtils::UNKNOWN_VERSION},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, FormatUtils::detectFormatVersion(c.bytes.data(), c.size));
    }
    // The size claims 100 bytes, so the null pointer itself has to stop the read.
    EXPECT_EQ(FormatUtils::UNKNOWN_VERSION, FormatUtils::detectFormatVersion(nullptr, 100));
}

TEST(FormatUtilsTest, KnowsOnlyItsVersions) {
    for (const int version : {2, 399, 402, 403}) {
        EXPECT_EQ(version, FormatUtils::getFormatVersion(version));
    }
    // Neighbours of the known versions would expose a range check used in place of exact matches.
    for (const int version : {-1, 0, 3, 4, 400, 401, 404, 65535}) {
        EXPECT_EQ(FormatUtils::UNKNOWN_VERSION, FormatUtils::getFormatVersion(version)) << version;
    }
}

}  // namespace
}  // namespace vocabrix
