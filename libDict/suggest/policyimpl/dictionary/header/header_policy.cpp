/*
 * Holds the attributes of a dictionary header as ready values and writes the header back to a
 * buffer. The attributes come from an existing buffer, from a caller's map for a new dictionary,
 * or from another policy. The first two ways read each value out of mAttributeMap once, during
 * construction, with defaults for missing entries and replacements for unusable curve settings.
 * Writing works on a copy of the map that receives the current counts, date and locale, so the
 * policy keeps the values it was built with.
 */
#include "libDict/suggest/policyimpl/dictionary/header/header_policy.h"

#include <algorithm>

#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"
#include "libDict/utils/time_keeper.h"

namespace vocabrix {

// These strings are the names under which the attributes are stored in dictionaries. If one is
// changed, entries saved under the old name are no longer found and the defaults apply instead.
const char *const HeaderPolicy::MULTIPLE_WORDS_DEMOTION_RATE_KEY = "MULTIPLE_WORDS_DEMOTION_RATE";
const char *const HeaderPolicy::REQUIRES_GERMAN_UMLAUT_PROCESSING_KEY = "REQUIRES_GERMAN_UMLAUT_PROCESSING";
// The stored name differs from the constant's name; only the string matters when a header is read
// or written.
const char *const HeaderPolicy::IS_DECAYING_DICT_KEY = "USES_FORGETTING_CURVE";
const char *const HeaderPolicy::DATE_KEY = "date";
const char *const HeaderPolicy::LAST_DECAYED_TIME_KEY = "LAST_DECAYED_TIME";
const char *const HeaderPolicy::UNIGRAM_COUNT_KEY = "UNIGRAM_COUNT";
const char *const HeaderPolicy::BIGRAM_COUNT_KEY = "BIGRAM_COUNT";
const char *const HeaderPolicy::EXTENDED_REGION_SIZE_KEY = "EXTENDED_REGION_SIZE";
const char *const HeaderPolicy::HAS_HISTORICAL_INFO_KEY = "HAS_HISTORICAL_INFO";
const char *const HeaderPolicy::LOCALE_KEY = "locale";
const char *const HeaderPolicy::FORGETTING_CURVE_OCCURRENCES_TO_LEVEL_UP_KEY =
        "FORGETTING_CURVE_OCCURRENCES_TO_LEVEL_UP";
const char *const HeaderPolicy::FORGETTING_CURVE_PROBABILITY_VALUES_TABLE_ID_KEY =
        "FORGETTING_CURVE_PROBABILITY_VALUES_TABLE_ID";
const char *const HeaderPolicy::FORGETTING_CURVE_DURATION_TO_LEVEL_DOWN_IN_SECONDS_KEY =
        "FORGETTING_CURVE_DURATION_TO_LEVEL_DOWN_IN_SECONDS";
const char *const HeaderPolicy::MAX_UNIGRAM_COUNT_KEY = "MAX_UNIGRAM_COUNT";
const char *const HeaderPolicy::MAX_BIGRAM_COUNT_KEY = "MAX_BIGRAM_COUNT";

// Equal to the scale below, so a dictionary that states no rate gets a multiplier of 100 / 100 =
// 1.
const int HeaderPolicy::DEFAULT_MULTIPLE_WORDS_DEMOTION_RATE = 100;
const float HeaderPolicy::MULTIPLE_WORD_COST_MULTIPLIER_SCALE = 100.0f;
// Used both when the attribute is missing and when the stored value is 0 or negative.
const int HeaderPolicy::DEFAULT_FORGETTING_CURVE_OCCURRENCES_TO_LEVEL_UP = 2;
// Must itself be a valid table id, because it also replaces ids that are out of range. With four
// tables, 3 is the last one.
const int HeaderPolicy::DEFAULT_FORGETTING_CURVE_PROBABILITY_VALUES_TABLE_ID = 3;
// 30 days.
const int HeaderPolicy::DEFAULT_FORGETTING_CURVE_DURATION_TO_LEVEL_DOWN_IN_SECONDS = 30 * 24 * 60 * 60;
// The two count limits apply when the header names none. Unlike the curve settings, a stored limit
// is taken as it is, without a range check.
const int HeaderPolicy::DEFAULT_MAX_UNIGRAM_COUNT = 10000;
const int HeaderPolicy::DEFAULT_MAX_BIGRAM_COUNT = 10000;

// The forgetting curve divides this duration into 16 time steps; below 16 seconds a step is 0 long.
const int HeaderPolicy::MIN_FORGETTING_CURVE_DURATION_TO_LEVEL_DOWN_IN_SECONDS = 16;
// The forgetting curve has four probability tables, ids 0 to 3.
const int HeaderPolicy::PROBABILITY_VALUES_TABLE_COUNT = 4;

namespace {

// A demotion rate of 0 or less makes multi-word suggestions as good as impossible.
constexpr float MULTIPLIER_FOR_NON_POSITIVE_DEMOTION_RATE = 10000000.0f;

}  // namespace

// Reads an existing header. Members are initialized in the order the class declares them, whatever
// the order of this list, so mAttributeMap has to be declared before mLocale and every other
// member that is read from it. The read methods run on a partly built object and may therefore use
// only members that are already set. A header without a date or a last decay time gets the current
// time for it.
HeaderPolicy::HeaderPolicy(const uint8_t *const dictBuf, const FormatUtils::FORMAT_VERSION formatVersion)
    : mFormatVersion(formatVersion),
      mDictionaryFlags(HeaderReadWriteUtils::getFlags(dictBuf)),
      mSize(HeaderReadWriteUtils::getHeaderSize(dictBuf)),
      mAttributeMap(createAttributeMapAndReadAllAttributes(dictBuf)),
      mLocale(readLocale()),
      mMultiWordCostMultiplier(readMultipleWordCostMultiplier()),
      mRequiresGermanUmlautProcessing(readRequiresGermanUmlautProcessing()),
      mIsDecayingDict(HeaderReadWriteUtils::readBoolAttributeValue(&mAttributeMap, IS_DECAYING_DICT_KEY,
                                                                   false /* defaultValue */)),
      mDate(HeaderReadWriteUtils::readIntAttributeValue(&mAttributeMap, DATE_KEY,
                                                        TimeKeeper::peekCurrentTime() /* defaultValue */)),
      mLastDecayedTime(HeaderReadWriteUtils::readIntAttributeValue(
              &mAttributeMap, LAST_DECAYED_TIME_KEY, TimeKeeper::peekCurrentTime() /* defaultValue */)),
      mUnigramCount(HeaderReadWriteUtils::readIntAttributeValue(&mAttributeMap, UNIGRAM_COUNT_KEY,
                                                                0 /* defaultValue */)),
      mBigramCount(HeaderReadWriteUtils::readIntAttributeValue(&mAttributeMap, BIGRAM_COUNT_KEY,
                                                               0 /* defaultValue */)),
      mExtendedRegionSize(HeaderReadWriteUtils::readIntAttributeValue(
              &mAttributeMap, EXTENDED_REGION_SIZE_KEY, 0 /* defaultValue */)),
      mHasHistoricalInfo(HeaderReadWriteUtils::readBoolAttributeValue(&mAttributeMap, HAS_HISTORICAL_INFO_KEY,
                                                                      false /* defaultValue */)),
      mForgettingCurveOccurrencesToLevelUp(readForgettingCurveOccurrencesToLevelUp()),
      mForgettingCurveProbabilityValuesTableId(readForgettingCurveProbabilityValuesTableId()),
      mForgettingCurveDurationToLevelDownInSeconds(readForgettingCurveDurationToLevelDownInSeconds()),
      mMaxUnigramCount(HeaderReadWriteUtils::readIntAttributeValue(&mAttributeMap, MAX_UNIGRAM_COUNT_KEY,
                                                                   DEFAULT_MAX_UNIGRAM_COUNT)),
      mMaxBigramCount(HeaderReadWriteUtils::readIntAttributeValue(&mAttributeMap, MAX_BIGRAM_COUNT_KEY,
                                                                  DEFAULT_MAX_BIGRAM_COUNT)) {}

// Describes a dictionary that has no written header yet: the size is 0 and the counts start at 0,
// even if the given map holds count entries. The locale comes from the argument, not from the map.
// With a null map, the values read from mAttributeMap fall back to their defaults.
HeaderPolicy::HeaderPolicy(const FormatUtils::FORMAT_VERSION formatVersion, const std::vector<int> &locale,
                           const AttributeMap *const attributeMap)
    : mFormatVersion(formatVersion),
      mDictionaryFlags(HeaderReadWriteUtils::createAndGetDictionaryFlagsUsingAttributeMap(attributeMap)),
      mSize(0),
      mAttributeMap(attributeMap ? *attributeMap : AttributeMap()),
      mLocale(locale),
      mMultiWordCostMultiplier(readMultipleWordCostMultiplier()),
      mRequiresGermanUmlautProcessing(readRequiresGermanUmlautProcessing()),
      mIsDecayingDict(HeaderReadWriteUtils::readBoolAttributeValue(&mAttributeMap, IS_DECAYING_DICT_KEY,
                                                                   false /* defaultValue */)),
      mDate(HeaderReadWriteUtils::readIntAttributeValue(&mAttributeMap, DATE_KEY,
                                                        TimeKeeper::peekCurrentTime() /* defaultValue */)),
      // A new dictionary's decay clock starts at its date.
      mLastDecayedTime(HeaderReadWriteUtils::readIntAttributeValue(
              &mAttributeMap, DATE_KEY, TimeKeeper::peekCurrentTime() /* defaultValue */)),
      mUnigramCount(0),
      mBigramCount(0),
      mExtendedRegionSize(0),
      mHasHistoricalInfo(HeaderReadWriteUtils::readBoolAttributeValue(&mAttributeMap, HAS_HISTORICAL_INFO_KEY,
                                                                      false /* defaultValue */)),
      mForgettingCurveOccurrencesToLevelUp(readForgettingCurveOccurrencesToLevelUp()),
      mForgettingCurveProbabilityValuesTableId(readForgettingCurveProbabilityValuesTableId()),
      mForgettingCurveDurationToLevelDownInSeconds(readForgettingCurveDurationToLevelDownInSeconds()),
      mMaxUnigramCount(HeaderReadWriteUtils::readIntAttributeValue(&mAttributeMap, MAX_UNIGRAM_COUNT_KEY,
                                                                   DEFAULT_MAX_UNIGRAM_COUNT)),
      mMaxBigramCount(HeaderReadWriteUtils::readIntAttributeValue(&mAttributeMap, MAX_BIGRAM_COUNT_KEY,
                                                                  DEFAULT_MAX_BIGRAM_COUNT)) {}

// Copies the finished values instead of reading the map again. That keeps dates that were filled
// in from the clock equal to the source's, where a second reading could give a later time.
// headerPolicy must not be null, and a member added to the class needs an entry here too.
HeaderPolicy::HeaderPolicy(const HeaderPolicy *const headerPolicy)
    : mFormatVersion(headerPolicy->mFormatVersion),
      mDictionaryFlags(headerPolicy->mDictionaryFlags),
      mSize(headerPolicy->mSize),
      mAttributeMap(headerPolicy->mAttributeMap),
      mLocale(headerPolicy->mLocale),
      mMultiWordCostMultiplier(headerPolicy->mMultiWordCostMultiplier),
      mRequiresGermanUmlautProcessing(headerPolicy->mRequiresGermanUmlautProcessing),
      mIsDecayingDict(headerPolicy->mIsDecayingDict),
      mDate(headerPolicy->mDate),
      mLastDecayedTime(headerPolicy->mLastDecayedTime),
      mUnigramCount(headerPolicy->mUnigramCount),
      mBigramCount(headerPolicy->mBigramCount),
      mExtendedRegionSize(headerPolicy->mExtendedRegionSize),
      mHasHistoricalInfo(headerPolicy->mHasHistoricalInfo),
      mForgettingCurveOccurrencesToLevelUp(headerPolicy->mForgettingCurveOccurrencesToLevelUp),
      mForgettingCurveProbabilityValuesTableId(headerPolicy->mForgettingCurveProbabilityValuesTableId),
      mForgettingCurveDurationToLevelDownInSeconds(
              headerPolicy->mForgettingCurveDurationToLevelDownInSeconds),
      mMaxUnigramCount(headerPolicy->mMaxUnigramCount),
      mMaxBigramCount(headerPolicy->mMaxBigramCount) {}

int HeaderPolicy::getFormatVersionNumber() const {
    return FormatUtils::getFormatVersion(mFormatVersion);
}

// Compares by number, so every format numbered at or above VERSION_402 qualifies and lower ones do
// not.
bool HeaderPolicy::supportsBeginningOfSentence() const {
    return getFormatVersionNumber() >= FormatUtils::VERSION_402;
}

// Copies the attribute's code points into outValue and ends them with a zero, cutting the value
// short if it does not fit. A missing attribute gives "?", which a caller cannot tell from a
// stored value of "?".
void HeaderPolicy::readHeaderValueOrQuestionMark(const char *const key, int *outValue,
                                                 int outValueSize) const {
    // With no room at all nothing is written, not even the terminator.
    if (outValueSize <= 0) {
        return;
    }
    // One element holds only the terminator, so the result is empty whether or not the key exists.
    // This also guarantees the two elements that the question mark needs further down.
    if (outValueSize == 1) {
        outValue[0] = '\0';
        return;
    }
    std::vector<int> keyCodePointVector;
    // The map is keyed by code point vectors, so the plain string has to be converted before the
    // lookup.
    HeaderReadWriteUtils::insertCharactersIntoVector(key, &keyCodePointVector);
    const auto it = mAttributeMap.find(keyCodePointVector);
    if (it == mAttributeMap.end()) {
        outValue[0] = '?';
        outValue[1] = '\0';
        return;
    }
    const std::vector<int> &value = it->second;
    // One element is kept back for the terminator. With outValueSize 4 and a value of 5 code
    // points, 3 are copied and the zero goes to index 3. With size 10 and 2 code points, both are
    // copied and the zero goes to index 2.
    const int terminatorIndex = std::min(outValueSize - 1, static_cast<int>(value.size()));
    std::copy(value.begin(), value.begin() + terminatorIndex, outValue);
    outValue[terminatorIndex] = '\0';
}

// Writes the version, flags, size and attributes in that order from position 0, with writingPos
// carrying the position from one call to the next. It stops at the first failure and returns
// false, and whatever was written before that stays in the buffer.
bool HeaderPolicy::fillInAndWriteHeaderToBuffer(const bool updatesLastDecayedTime, const int unigramCount,
                                                const int bigramCount, const int extendedRegionSize,
                                                BufferWithExtendableBuffer *const outBuffer) const {
    int writingPos = 0;
    // The new values go into a copy, because this method is const and the policy's own map has to
    // stay as it was read.
    AttributeMap attributeMapToWrite(mAttributeMap);
    fillInHeader(updatesLastDecayedTime, unigramCount, bigramCount, extendedRegionSize, &attributeMapToWrite);
    if (!HeaderReadWriteUtils::writeDictionaryVersion(outBuffer, mFormatVersion, &writingPos)) {
        return false;
    }
    if (!HeaderReadWriteUtils::writeDictionaryFlags(outBuffer, mDictionaryFlags, &writingPos)) {
        return false;
    }
    // The size is known only once the attributes are written; reserve its field and come back.
    int headerSizeFieldPos = writingPos;
    // The 0 only holds the place and moves writingPos past the field, so that the attributes land
    // behind it.
    if (!HeaderReadWriteUtils::writeDictionaryHeaderSize(outBuffer, 0 /* size */, &writingPos)) {
        return false;
    }
    if (!HeaderReadWriteUtils::writeHeaderAttributes(outBuffer, &attributeMapToWrite, &writingPos)) {
        return false;
    }
    // Writing began at 0, so writingPos is now the length of the whole header. If the attributes
    // end at position 200, then 200 replaces the 0 at the saved field position, and writingPos
    // itself does not move.
    return HeaderReadWriteUtils::writeDictionaryHeaderSize(outBuffer, writingPos /* size */,
                                                           &headerSizeFieldPos);
}

// Replaces the entries that change with each write and leaves the other attributes in the map
// alone. The counts come from the caller, not from mUnigramCount and mBigramCount, which keep what
// was known at construction.
void HeaderPolicy::fillInHeader(const bool updatesLastDecayedTime, const int unigramCount,
                                const int bigramCount, const int extendedRegionSize,
                                AttributeMap *const outAttributeMap) const {
    HeaderReadWriteUtils::setIntAttribute(outAttributeMap, UNIGRAM_COUNT_KEY, unigramCount);
    HeaderReadWriteUtils::setIntAttribute(outAttributeMap, BIGRAM_COUNT_KEY, bigramCount);
    HeaderReadWriteUtils::setIntAttribute(outAttributeMap, EXTENDED_REGION_SIZE_KEY, extendedRegionSize);
    // The date becomes the time of this write, while mDate keeps its earlier value.
    HeaderReadWriteUtils::setIntAttribute(outAttributeMap, DATE_KEY, TimeKeeper::peekCurrentTime());
    // Set from the member because a policy for a new dictionary receives its locale as an
    // argument, and its map may not contain one.
    HeaderReadWriteUtils::setCodePointVectorAttribute(outAttributeMap, LOCALE_KEY, mLocale);
    // Without the flag, a decay time already in the map is written back unchanged, and none is
    // added if there was none.
    if (updatesLastDecayedTime) {
        HeaderReadWriteUtils::setIntAttribute(outAttributeMap, LAST_DECAYED_TIME_KEY,
                                              TimeKeeper::peekCurrentTime());
    }
}

// Returns the filled map by value so that the constructor's initializer list can set mAttributeMap
// before the members that read from it.
HeaderPolicy::AttributeMap HeaderPolicy::createAttributeMapAndReadAllAttributes(
        const uint8_t *const dictBuf) {
    AttributeMap attributeMap;
    HeaderReadWriteUtils::fetchAllHeaderAttributes(dictBuf, &attributeMap);
    return attributeMap;
}

// Used only when a header is read from a buffer; the constructor for new dictionaries is given its
// locale.
std::vector<int> HeaderPolicy::readLocale() const {
    return HeaderReadWriteUtils::readCodePointVectorAttributeValue(&mAttributeMap, LOCALE_KEY);
}

// Turns the stored rate into a cost factor that falls as the rate rises: a rate of 50 gives 100 /
// 50 = 2, and a rate of 200 gives 0.5.
float HeaderPolicy::readMultipleWordCostMultiplier() const {
    const int demotionRate = HeaderReadWriteUtils::readIntAttributeValue(
            &mAttributeMap, MULTIPLE_WORDS_DEMOTION_RATE_KEY, DEFAULT_MULTIPLE_WORDS_DEMOTION_RATE);
    // Handled apart because 0 would divide by zero and a negative rate would give a negative
    // multiplier.
    if (demotionRate <= 0) {
        return MULTIPLIER_FOR_NON_POSITIVE_DEMOTION_RATE;
    }
    return MULTIPLE_WORD_COST_MULTIPLIER_SCALE / static_cast<float>(demotionRate);
}

// A dictionary that does not mention the attribute gets no umlaut processing.
bool HeaderPolicy::readRequiresGermanUmlautProcessing() const {
    return HeaderReadWriteUtils::readBoolAttributeValue(&mAttributeMap, REQUIRES_GERMAN_UMLAUT_PROCESSING_KEY,
                                                        false /* defaultValue */);
}

// Only a positive count is accepted. A stored 5 is kept, while 0 or -1 gives the default of 2.
int HeaderPolicy::readForgettingCurveOccurrencesToLevelUp() const {
    const int value = HeaderReadWriteUtils::readIntAttributeValue(
            &mAttributeMap, FORGETTING_CURVE_OCCURRENCES_TO_LEVEL_UP_KEY,
            DEFAULT_FORGETTING_CURVE_OCCURRENCES_TO_LEVEL_UP);
    return value > 0 ? value : DEFAULT_FORGETTING_CURVE_OCCURRENCES_TO_LEVEL_UP;
}

// Accepts ids 0 to 3. A stored 4 or -1 is replaced by the default table 3, so the result is always
// one of the existing tables.
int HeaderPolicy::readForgettingCurveProbabilityValuesTableId() const {
    const int value = HeaderReadWriteUtils::readIntAttributeValue(
            &mAttributeMap, FORGETTING_CURVE_PROBABILITY_VALUES_TABLE_ID_KEY,
            DEFAULT_FORGETTING_CURVE_PROBABILITY_VALUES_TABLE_ID);
    return (value >= 0 && value < PROBABILITY_VALUES_TABLE_COUNT)
                   ? value
                   : DEFAULT_FORGETTING_CURVE_PROBABILITY_VALUES_TABLE_ID;
}

// A duration that is too short is replaced by the 30-day default, not raised to the minimum: 16 is
// kept, while 15 becomes 2592000 seconds.
int HeaderPolicy::readForgettingCurveDurationToLevelDownInSeconds() const {
    const int value = HeaderReadWriteUtils::readIntAttributeValue(
            &mAttributeMap, FORGETTING_CURVE_DURATION_TO_LEVEL_DOWN_IN_SECONDS_KEY,
            DEFAULT_FORGETTING_CURVE_DURATION_TO_LEVEL_DOWN_IN_SECONDS);
    return value >= MIN_FORGETTING_CURVE_DURATION_TO_LEVEL_DOWN_IN_SECONDS
                   ? value
                   : DEFAULT_FORGETTING_CURVE_DURATION_TO_LEVEL_DOWN_IN_SECONDS;
}

}  // namespace vocabrix
