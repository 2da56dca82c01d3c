// The typed view of a dictionary header: every attribute the engine understands read into a field
// with its default, the derived multi-word cost multiplier, and the writing of an updated header
// when a dictionary is saved.
//
// Each dictionary structure or set of dictionary buffers owns exactly one policy for its lifetime.
// It is immutable after construction (a header write works on a copy of the attribute map) and is
// read by whichever thread the owning dictionary's serialised calls run on.
#pragma once

#include <cstdint>
#include <vector>

#include "libDict/suggest/core/policy/dictionary_header_structure_policy.h"
#include "libDict/suggest/policyimpl/dictionary/header/header_read_write_utils.h"
#include "libDict/suggest/policyimpl/dictionary/utils/format_utils.h"

namespace vocabrix {

class BufferWithExtendableBuffer;

class HeaderPolicy : public DictionaryHeaderStructurePolicy {
  public:
    // Attribute keys as they stand in the header.
    static const char *const MULTIPLE_WORDS_DEMOTION_RATE_KEY;
    static const char *const REQUIRES_GERMAN_UMLAUT_PROCESSING_KEY;
    static const char *const IS_DECAYING_DICT_KEY;
    static const char *const DATE_KEY;
    static const char *const LAST_DECAYED_TIME_KEY;
    static const char *const UNIGRAM_COUNT_KEY;
    static const char *const BIGRAM_COUNT_KEY;
    static const char *const EXTENDED_REGION_SIZE_KEY;
    static const char *const HAS_HISTORICAL_INFO_KEY;
    static const char *const LOCALE_KEY;
    static const char *const FORGETTING_CURVE_OCCURRENCES_TO_LEVEL_UP_KEY;
    static const char *const FORGETTING_CURVE_PROBABILITY_VALUES_TABLE_ID_KEY;
    static const char *const FORGETTING_CURVE_DURATION_TO_LEVEL_DOWN_IN_SECONDS_KEY;
    static const char *const MAX_UNIGRAM_COUNT_KEY;
    static const char *const MAX_BIGRAM_COUNT_KEY;

    static const int DEFAULT_MULTIPLE_WORDS_DEMOTION_RATE;
    static const float MULTIPLE_WORD_COST_MULTIPLIER_SCALE;
    static const int DEFAULT_FORGETTING_CURVE_OCCURRENCES_TO_LEVEL_UP;
    static const int DEFAULT_FORGETTING_CURVE_PROBABILITY_VALUES_TABLE_ID;
    static const int DEFAULT_FORGETTING_CURVE_DURATION_TO_LEVEL_DOWN_IN_SECONDS;
    static const int DEFAULT_MAX_UNIGRAM_COUNT;
    static const int DEFAULT_MAX_BIGRAM_COUNT;

    // From the bytes of an existing header, which FormatUtils::detectFormatVersion accepted (so the
    // size field lies within the bytes given), and the version the caller detected.
    HeaderPolicy(const uint8_t *const dictBuf, const FormatUtils::FORMAT_VERSION formatVersion);

    // For a new dictionary: the attributes it is to carry and its locale. Counts start at 0 and the
    // decay clock at the dictionary's date.
    HeaderPolicy(const FormatUtils::FORMAT_VERSION formatVersion, const std::vector<int> &locale,
                 const AttributeMap *const attributeMap);

    // A copy of every field.
    explicit HeaderPolicy(const HeaderPolicy *const headerPolicy);

    ~HeaderPolicy() override {}

    int getFormatVersionNumber() const override;
    int getSize() const override { return mSize; }
    const AttributeMap *getAttributeMap() const override { return &mAttributeMap; }
    bool requiresGermanUmlautProcessing() const override { return mRequiresGermanUmlautProcessing; }
    float getMultiWordCostMultiplier() const override { return mMultiWordCostMultiplier; }
    void readHeaderValueOrQuestionMark(const char *const key, int *outValue, int outValueSize) const override;
    bool shouldBoostExactMatches() const override { return !mIsDecayingDict; }
    const std::vector<int> *getLocale() const override { return &mLocale; }
    bool supportsBeginningOfSentence() const override;

    FormatUtils::FORMAT_VERSION getFormatVersion() const { return mFormatVersion; }
    HeaderReadWriteUtils::DictionaryFlags getDictionaryFlags() const { return mDictionaryFlags; }
    bool isDecayingDict() const { return mIsDecayingDict; }
    int getDate() const { return mDate; }
    int getLastDecayedTime() const { return mLastDecayedTime; }
    int getUnigramCount() const { return mUnigramCount; }
    int getBigramCount() const { return mBigramCount; }
    int getExtendedRegionSize() const { return mExtendedRegionSize; }
    bool hasHistoricalInfo() const { return mHasHistoricalInfo; }
    // Always at least 1.
    int getForgettingCurveOccurrencesToLevelUp() const { return mForgettingCurveOccurrencesToLevelUp; }
    // Always 0 to 3.
    int getForgettingCurveProbabilityValuesTableId() const {
        return mForgettingCurveProbabilityValuesTableId;
    }
    // Always at least 16, so that one sixteenth of it, the forgetting curve's time step, is not 0.
    int getForgettingCurveDurationToLevelDownInSeconds() const {
        return mForgettingCurveDurationToLevelDownInSeconds;
    }
    int getMaxUnigramCount() const { return mMaxUnigramCount; }
    int getMaxBigramCount() const { return mMaxBigramCount; }

    // Writes the whole header at position 0 of the buffer, with the counts given, "date" set to the
    // engine clock's time, the locale, and LAST_DECAYED_TIME set to that time when asked; every other
    // attribute, known to the engine or not, is written as it was read. False when a write fails or
    // the format cannot be written (format 2).
    bool fillInAndWriteHeaderToBuffer(const bool updatesLastDecayedTime, const int unigramCount,
                                      const int bigramCount, const int extendedRegionSize,
                                      BufferWithExtendableBuffer *const outBuffer) const;

    // Puts those updated attributes into the map, replacing earlier values.
    void fillInHeader(const bool updatesLastDecayedTime, const int unigramCount, const int bigramCount,
                      const int extendedRegionSize, AttributeMap *const outAttributeMap) const;

  private:
    static const int MIN_FORGETTING_CURVE_DURATION_TO_LEVEL_DOWN_IN_SECONDS;
    static const int PROBABILITY_VALUES_TABLE_COUNT;

    static AttributeMap createAttributeMapAndReadAllAttributes(const uint8_t *const dictBuf);
    std::vector<int> readLocale() const;
    float readMultipleWordCostMultiplier() const;
    bool readRequiresGermanUmlautProcessing() const;
    // The forgetting-curve values, falling back to their defaults where the header's value would
    // leave the curve undefined; the attribute map keeps the values as read.
    int readForgettingCurveOccurrencesToLevelUp() const;
    int readForgettingCurveProbabilityValuesTableId() const;
    int readForgettingCurveDurationToLevelDownInSeconds() const;

    FormatUtils::FORMAT_VERSION mFormatVersion;
    HeaderReadWriteUtils::DictionaryFlags mDictionaryFlags;
    int mSize;
    AttributeMap mAttributeMap;
    std::vector<int> mLocale;
    float mMultiWordCostMultiplier;
    bool mRequiresGermanUmlautProcessing;
    bool mIsDecayingDict;
    int mDate;
    int mLastDecayedTime;
    int mUnigramCount;
    int mBigramCount;
    int mExtendedRegionSize;
    bool mHasHistoricalInfo;
    int mForgettingCurveOccurrencesToLevelUp;
    int mForgettingCurveProbabilityValuesTableId;
    int mForgettingCurveDurationToLevelDownInSeconds;
    int mMaxUnigramCount;
    int mMaxBigramCount;
};

}  // namespace vocabrix
