/*
 * Checks how a HeaderPolicy gets its values from header bytes, from an attribute map or from
 * another policy, and how it writes them back. The reading tests build small headers in memory and
 * compare the getters with the stored text or with the defaults. The writing tests send a policy
 * through a buffer and a file, read the result with a second policy and compare attributes and
 * bytes. All of them run with the clock pinned, because dates missing from a header, and dates
 * stamped on writing, come from the current time.
 */
#include "libDict/suggest/policyimpl/dictionary/header/header_policy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"
#include "libDict/suggest/policyimpl/dictionary/utils/dict_file_writing_utils.h"
#include "libDict/suggest/policyimpl/dictionary/utils/mmapped_buffer.h"
#include "libDict/utils/time_keeper.h"
#include "tests/libDict/suggest/policyimpl/dictionary/header/header_test_support.h"
#include "tests/libDict/suggest/policyimpl/dictionary/utils/storage_test_support.h"

namespace vocabrix {
namespace {

using AttributeMap = HeaderPolicy::AttributeMap;
using testing_support::appendString;
using testing_support::cps;
using testing_support::makeHeaderBytes;

// Differs from the dates stored by the tests, so a date taken from the clock cannot be mistaken
// for one read from an attribute.
constexpr int PINNED_NOW = 1400000000;

// Takes a list of pairs instead of a map so that the bytes keep the order given, and a repeated
// key stays repeated.
std::vector<uint8_t> attributeBytes(const std::vector<std::pair<std::string, std::string>> &pairs) {
    std::vector<uint8_t> bytes;
    for (const auto &[key, value] : pairs) {
        appendString(&bytes, key);
        appendString(&bytes, value);
    }
    return bytes;
}

// The clock must be pinned before a policy is constructed, since that is when a missing date may
// be filled in. TearDown() releases it so that later tests in the same process see real time.
class HeaderPolicyTest : public ::testing::Test {
  protected:
    void SetUp() override { TimeKeeper::startTestModeWithForceCurrentTime(PINNED_NOW); }
    void TearDown() override { TimeKeeper::stopTestMode(); }
};

TEST_F(HeaderPolicyTest, HeaderWithoutAttributesHasTheDefaults) {
    const std::vector<uint8_t> bytes = makeHeaderBytes(403, {});
    const HeaderPolicy policy(bytes.data(), FormatUtils::VERSION_403);
    // With no attributes the size is just the fixed part of 12 bytes.
    EXPECT_EQ(12, policy.getSize());
    EXPECT_EQ(403, policy.getFormatVersionNumber());
    EXPECT_TRUE(policy.getAttributeMap()->empty());
    EXPECT_FLOAT_EQ(1.0f, policy.getMultiWordCostMultiplier());
    EXPECT_FALSE(policy.requiresGermanUmlautProcessing());
    EXPECT_FALSE(policy.isDecayingDict());
    // Exact matches are boosted because the dictionary is not a decaying one; the next test shows
    // the flag flipping this.
    EXPECT_TRUE(policy.shouldBoostExactMatches());
    // Neither time is in the header, so both fall back to the clock.
    EXPECT_EQ(PINNED_NOW, policy.getDate());
    EXPECT_EQ(PINNED_NOW, policy.getLastDecayedTime());
    EXPECT_EQ(0, policy.getUnigramCount());
    EXPECT_EQ(0, policy.getBigramCount());
    EXPECT_EQ(0, policy.getExtendedRegionSize());
    EXPECT_FALSE(policy.hasHistoricalInfo());
    EXPECT_EQ(2, policy.getForgettingCurveOccurrencesToLevelUp());
    EXPECT_EQ(3, policy.getForgettingCurveProbabilityValuesTableId());
    // 30 days: 30 * 24 * 3600 seconds.
    EXPECT_EQ(2592000, policy.getForgettingCurveDurationToLevelDownInSeconds());
    EXPECT_EQ(10000, policy.getMaxUnigramCount());
    EXPECT_EQ(10000, policy.getMaxBigramCount());
    EXPECT_TRUE(policy.getLocale()->empty());
}

TEST_F(HeaderPolicyTest, ReadsTypedAttributes) {
    // The expected multiplier is 100 / rate: 50 gives 2.0 and 200 gives 0.5. A rate of 0 or below
    // cannot be used that way and gives a very large cost instead. Text that is not a number
    // counts as absent, so the multiplier stays 1.0 and the decaying flag stays off.
    const struct {
        const char *name;
        std::vector<std::pair<std::string, std::string>> attributes;
        float multiplier;
        bool boostsExactMatches;
    } cases[] = {
            {"rate 50", {{"MULTIPLE_WORDS_DEMOTION_RATE", "50"}}, 2.0f, true},
            {"rate 200", {{"MULTIPLE_WORDS_DEMOTION_RATE", "200"}}, 0.5f, true},
            {"rate 0", {{"MULTIPLE_WORDS_DEMOTION_RATE", "0"}}, 10000000.0f, true},
            {"rate -5", {{"MULTIPLE_WORDS_DEMOTION_RATE", "-5"}}, 10000000.0f, true},
            {"rate not a number", {{"MULTIPLE_WORDS_DEMOTION_RATE", "abc"}}, 1.0f, true},
            {"decaying", {{"USES_FORGETTING_CURVE", "1"}}, 1.0f, false},
            {"not decaying", {{"USES_FORGETTING_CURVE", "0"}}, 1.0f, true},
            {"decaying flag not a number", {{"USES_FORGETTING_CURVE", "yes"}}, 1.0f, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = makeHeaderBytes(403, attributeBytes(c.attributes));
        const HeaderPolicy policy(bytes.data(), FormatUtils::VERSION_403);
        EXPECT_FLOAT_EQ(c.multiplier, policy.getMultiWordCostMultiplier());
        EXPECT_EQ(c.boostsExactMatches, policy.shouldBoostExactMatches());
    }

    // Each value differs from its default in the test above, so a getter that missed its attribute
    // would show. The last decayed time of 900 also differs from the date, since a header read
    // from bytes keeps the two apart.
    const std::vector<uint8_t> bytes = makeHeaderBytes(
            402, attributeBytes({{"locale", "en_US"},
                                 {"date", "1000"},
                                 {"LAST_DECAYED_TIME", "900"},
                                 {"UNIGRAM_COUNT", "11"},
                                 {"BIGRAM_COUNT", "22"},
                                 {"EXTENDED_REGION_SIZE", "33"},
                                 {"HAS_HISTORICAL_INFO", "1"},
                                 {"REQUIRES_GERMAN_UMLAUT_PROCESSING", "1"},
                                 {"MAX_UNIGRAM_COUNT", "44"},
                                 {"MAX_BIGRAM_COUNT", "55"},
                                 {"FORGETTING_CURVE_OCCURRENCES_TO_LEVEL_UP", "4"},
                                 {"FORGETTING_CURVE_PROBABILITY_VALUES_TABLE_ID", "1"},
                                 {"FORGETTING_CURVE_DURATION_TO_LEVEL_DOWN_IN_SECONDS", "3200"}}));
    const HeaderPolicy policy(bytes.data(), FormatUtils::VERSION_402);
    EXPECT_EQ(cps("en_US"), *policy.getLocale());
    EXPECT_EQ(1000, policy.getDate());
    EXPECT_EQ(900, policy.getLastDecayedTime());
    EXPECT_EQ(11, policy.getUnigramCount());
    EXPECT_EQ(22, policy.getBigramCount());
    EXPECT_EQ(33, policy.getExtendedRegionSize());
    EXPECT_TRUE(policy.hasHistoricalInfo());
    EXPECT_TRUE(policy.requiresGermanUmlautProcessing());
    EXPECT_EQ(44, policy.getMaxUnigramCount());
    EXPECT_EQ(55, policy.getMaxBigramCount());
    EXPECT_EQ(4, policy.getForgettingCurveOccurrencesToLevelUp());
    EXPECT_EQ(1, policy.getForgettingCurveProbabilityValuesTableId());
    EXPECT_EQ(3200, policy.getForgettingCurveDurationToLevelDownInSeconds());
}

TEST_F(HeaderPolicyTest, BeginningOfSentenceFromFormat402) {
    const struct {
        FormatUtils::FORMAT_VERSION version;
        bool expected;
    } cases[] = {
            {FormatUtils::VERSION_2, false},
            {FormatUtils::VERSION_4_ONLY_FOR_TESTING, false},
            {FormatUtils::VERSION_402, true},
            {FormatUtils::VERSION_403, true},
    };
    // The same bytes, marked 403, serve every case, so the answer can come only from the version
    // passed to the constructor.
    const std::vector<uint8_t> bytes = makeHeaderBytes(403, {});
    for (const auto &c : cases) {
        const HeaderPolicy policy(bytes.data(), c.version);
        EXPECT_EQ(c.expected, policy.supportsBeginningOfSentence()) << static_cast<int>(c.version);
    }
}

TEST_F(HeaderPolicyTest, CopiesValuesOrAQuestionMark) {
    const std::vector<uint8_t> bytes = makeHeaderBytes(403, attributeBytes({{"locale", "en_US"}}));
    const HeaderPolicy policy(bytes.data(), FormatUtils::VERSION_403);
    // The size counts the closing 0, so "en_US" needs 6 and a size of 3 leaves room for "en" only.
    // A size of 1 leaves room for nothing but the 0, and a size of 0 must write nothing at all.
    const struct {
        const char *name;
        const char *key;
        int size;
        std::vector<int> expected;  // what is written, the rest stays -2
    } cases[] = {
            {"size 0", "locale", 0, {}},
            {"size 1", "locale", 1, {0}},
            {"absent key", "date", 8, {'?', 0}},
            {"whole value", "locale", 8, {'e', 'n', '_', 'U', 'S', 0}},
            {"value longer than the buffer", "locale", 3, {'e', 'n', 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The array is longer than any size passed, and -2 is no code point, so a write beyond the
        // given size shows up in the comparison of all ten elements.
        std::vector<int> out(10, -2);
        policy.readHeaderValueOrQuestionMark(c.key, out.data(), c.size);
        std::vector<int> expected = c.expected;
        expected.resize(10, -2);
        EXPECT_EQ(expected, out);
    }
}

TEST_F(HeaderPolicyTest, NewDictionaryStartsItsDecayClockAtItsDate) {
    // The map disagrees with the constructor on purpose: a last decayed time of 5 against a date
    // of 1000, a count of 9 for a dictionary that is still empty, and a locale other than the
    // argument.
    AttributeMap map;
    HeaderReadWriteUtils::setIntAttribute(&map, HeaderPolicy::DATE_KEY, 1000);
    HeaderReadWriteUtils::setIntAttribute(&map, HeaderPolicy::LAST_DECAYED_TIME_KEY, 5);
    HeaderReadWriteUtils::setIntAttribute(&map, HeaderPolicy::UNIGRAM_COUNT_KEY, 9);
    HeaderReadWriteUtils::setCodePointVectorAttribute(&map, HeaderPolicy::LOCALE_KEY, cps("xx"));
    const HeaderPolicy policy(FormatUtils::VERSION_403, cps("en"), &map);
    EXPECT_EQ(1000, policy.getDate());
    EXPECT_EQ(1000, policy.getLastDecayedTime());
    EXPECT_EQ(0, policy.getUnigramCount());
    // No header bytes exist yet, so there is no size to report.
    EXPECT_EQ(0, policy.getSize());
    EXPECT_EQ(cps("en"), *policy.getLocale());
    // The overrides live in the policy's own values; the attribute map is kept as it was given,
    // with the 5, the 9 and "xx" still in it.
    EXPECT_EQ(map, *policy.getAttributeMap());

    // The copy reports 1000 although the map it carries still says 5, so the corrected time
    // survives copying.
    const HeaderPolicy copy(&policy);
    EXPECT_EQ(map, *copy.getAttributeMap());
    EXPECT_EQ(cps("en"), *copy.getLocale());
    EXPECT_EQ(1000, copy.getLastDecayedTime());
    EXPECT_EQ(403, copy.getFormatVersionNumber());
}

// A header written into a buffer and saved as a file reads back with the same attributes, and writing
// it again from what was read gives the same bytes.
TEST_F(HeaderPolicyTest, WrittenHeaderReadsBackIdentically) {
    testing_support::TempDir dir;
    AttributeMap map;
    HeaderReadWriteUtils::setIntAttribute(&map, HeaderPolicy::DATE_KEY, 1000);
    HeaderReadWriteUtils::setIntAttribute(&map, HeaderPolicy::LAST_DECAYED_TIME_KEY, 5);
    HeaderReadWriteUtils::setBoolAttribute(&map, HeaderPolicy::IS_DECAYING_DICT_KEY, true);
    // A key the policy does not know must survive the round trip, as must code points that do not
    // fit in one byte.
    HeaderReadWriteUtils::setCodePointVectorAttribute(&map, "SOMETHING_NEW", {0x3B1, 0x1F600, 'z'});
    // An attribute with an empty value is not written, which is why it is erased from the expected
    // map further down.
    HeaderReadWriteUtils::setCodePointVectorAttribute(&map, "dropped_empty", {});
    const HeaderPolicy original(FormatUtils::VERSION_403, {'e', 'n', 0xE9}, &map);

    // Without the update the stored time stays at the map's 5; with it the pinned time is written.
    for (const bool updatesLastDecayedTime : {false, true}) {
        SCOPED_TRACE(updatesLastDecayedTime);
        BufferWithExtendableBuffer buffer(BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE);
        // 7, 8 and 9 are the unigram count, the bigram count and the extended region size, as the
        // getters below confirm.
        ASSERT_TRUE(original.fillInAndWriteHeaderToBuffer(updatesLastDecayedTime, 7, 8, 9, &buffer));
        const std::string path = dir.file(updatesLastDecayedTime ? "updated.header" : "kept.header");
        ASSERT_TRUE(DictFileWritingUtils::flushBufferToFile(path.c_str(), &buffer));

        // Must stay in scope for the whole round, because view looks into the memory it maps.
        const auto mapped = MmappedBuffer::openBuffer(path.c_str(), false);
        ASSERT_NE(nullptr, mapped);
        const ReadOnlyByteArrayView view = mapped->getReadOnlyByteArrayView();
        ASSERT_EQ(FormatUtils::VERSION_403,
                  FormatUtils::detectFormatVersion(view.data(), static_cast<int>(view.size())));
        const HeaderPolicy reread(view.data(), FormatUtils::VERSION_403);

        // Applying fillInHeader() to a copy of the map gives what the write should have stored:
        // the counts, the date and the locale on top of the original attributes.
        AttributeMap expected = map;
        original.fillInHeader(updatesLastDecayedTime, 7, 8, 9, &expected);
        expected.erase(cps("dropped_empty"));
        EXPECT_EQ(expected, *reread.getAttributeMap());
        // Nothing but the header went into the file, so its size must equal the file's length.
        EXPECT_EQ(static_cast<int>(view.size()), reread.getSize());
        EXPECT_EQ(7, reread.getUnigramCount());
        EXPECT_EQ(8, reread.getBigramCount());
        EXPECT_EQ(9, reread.getExtendedRegionSize());
        // The date is stamped on each write, replacing the map's 1000 whether or not the decay
        // time is updated.
        EXPECT_EQ(PINNED_NOW, reread.getDate());
        EXPECT_EQ(updatesLastDecayedTime ? PINNED_NOW : 5, reread.getLastDecayedTime());
        EXPECT_TRUE(reread.isDecayingDict());
        EXPECT_EQ((std::vector<int>{'e', 'n', 0xE9}), *reread.getLocale());
        EXPECT_EQ(0, reread.getDictionaryFlags());

        // The second write can match byte for byte only because the pinned clock gives it the same
        // date.
        BufferWithExtendableBuffer rewritten(BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE);
        ASSERT_TRUE(reread.fillInAndWriteHeaderToBuffer(updatesLastDecayedTime, 7, 8, 9, &rewritten));
        // Equal lengths are checked first, so the loop below covers both buffers completely.
        ASSERT_EQ(buffer.getTailPosition(), rewritten.getTailPosition());
        for (int i = 0; i < buffer.getTailPosition(); ++i) {
            ASSERT_EQ(buffer.readUint(1, i), rewritten.readUint(1, i)) << i;
        }
    }
}

TEST_F(HeaderPolicyTest, HeaderThatCannotBeWrittenFails) {
    const std::vector<uint8_t> bytes = makeHeaderBytes(2, attributeBytes({{"locale", "en"}}));
    // Format 2 is read-only here, so the write is refused however much room the buffer has.
    const HeaderPolicy formatTwo(bytes.data(), FormatUtils::VERSION_2);
    BufferWithExtendableBuffer buffer(BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE);
    EXPECT_FALSE(formatTwo.fillInAndWriteHeaderToBuffer(false, 0, 0, 0, &buffer));

    // The same bytes under a writable version, so only lack of space can make this fail. The fixed
    // 12 bytes and the locale pair, 10 bytes with its terminators, already come to 22, more than
    // the 20 allowed.
    const HeaderPolicy formatFour(bytes.data(), FormatUtils::VERSION_403);
    BufferWithExtendableBuffer tooSmall(20);
    EXPECT_FALSE(formatFour.fillInAndWriteHeaderToBuffer(false, 0, 0, 0, &tooSmall));
}

}  // namespace
}  // namespace vocabrix
