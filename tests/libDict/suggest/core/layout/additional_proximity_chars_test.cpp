/*
 * Tests the table of extra characters that may stand in for a typed one: for English locales a
 * vowel gets the four other vowels, and anything else gets none.
 */
#include "libDict/suggest/core/layout/additional_proximity_chars.h"

#include <gtest/gtest.h>

#include <vector>

namespace vocabrix {
namespace {

TEST(AdditionalProximityCharsTest, EnglishVowelsStandInForEachOther) {
    struct Case {
        const char *locale;
        int codePoint;
        std::vector<int> extra;
    };
    // The locale counts by its leading "en", in lower case, so "en_GB" matches but "EN" and the
    // too short "e" do not. Capital vowels have no extras. A null locale is accepted.
    const Case cases[] = {
            {"en", 'a', {'e', 'i', 'o', 'u'}},
            {"en_US", 'e', {'a', 'i', 'o', 'u'}},
            {"en_GB", 'i', {'a', 'e', 'o', 'u'}},
            {"en", 'o', {'a', 'e', 'i', 'u'}},
            {"en", 'u', {'a', 'e', 'i', 'o'}},
            {"en", 'b', {}},
            {"en", 'A', {}},
            {"EN", 'a', {}},
            {"fr_FR", 'a', {}},
            {"e", 'a', {}},
            {"", 'a', {}},
            {nullptr, 'a', {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.locale ? c.locale : "(null)") << " " << static_cast<char>(c.codePoint));
        const int size = AdditionalProximityChars::getAdditionalCharsSize(c.locale, c.codePoint);
        const int *const chars = AdditionalProximityChars::getAdditionalChars(c.locale, c.codePoint);
        // Must stop the test on a mismatch, because the size is used as the array's length below.
        ASSERT_EQ(size, static_cast<int>(c.extra.size()));
        if (c.extra.empty()) {
            // No extras means a null pointer as well as a size of 0.
            EXPECT_EQ(chars, nullptr);
        } else {
            ASSERT_NE(chars, nullptr);
            EXPECT_EQ(std::vector<int>(chars, chars + size), c.extra);
        }
    }
}

}  // namespace
}  // namespace vocabrix
