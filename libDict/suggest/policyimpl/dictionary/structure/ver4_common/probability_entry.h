// One word's probability record of version 4 and format 402: flags, probability and history.
//
// Version 4 encodes it as one trie-map value of its language model (at most 56 bits); the form is
// fixed per content:
//   without history  bits 0-7 probability, bits 8-15 flags
//   with history     bits 0-7 count, 8-15 level, 16-47 timestamp, 48-55 flags (no probability)
// A negative probability or timestamp encodes to a value above the trie map's maximum, which the
// map refuses. Format 402 stores it as fixed-size records instead (ProbabilityDictContent).
#pragma once

#include <cstdint>

#include "libDict/defines.h"
#include "libDict/suggest/core/dictionary/property/historical_info.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_dict_constants_base.h"

namespace vocabrix {

class ProbabilityEntry {
  public:
    ProbabilityEntry() : mFlags(0), mProbability(NO_PROBABILITY_VALUE), mHistoricalInfo() {}
    ProbabilityEntry(const int flags, const int probability)
        : mFlags(flags), mProbability(probability), mHistoricalInfo() {}
    ProbabilityEntry(const int flags, const int probability, const HistoricalInfo *const historicalInfo)
        : mFlags(flags), mProbability(probability), mHistoricalInfo(*historicalInfo) {}

    const ProbabilityEntry createEntryWithUpdatedProbability(const int probability) const {
        return ProbabilityEntry(mFlags, probability, &mHistoricalInfo);
    }
    const ProbabilityEntry createEntryWithUpdatedHistoricalInfo(
            const HistoricalInfo *const historicalInfo) const {
        return ProbabilityEntry(mFlags, mProbability, historicalInfo);
    }

    bool hasHistoricalInfo() const { return mHistoricalInfo.isValid(); }
    int getFlags() const { return mFlags; }
    int getProbability() const { return mProbability; }
    const HistoricalInfo *getHistoricalInfo() const { return &mHistoricalInfo; }

    uint64_t encode(const bool hasHistoricalInfo) const {
        uint64_t encodedEntry = static_cast<uint64_t>(static_cast<int64_t>(mFlags));
        if (hasHistoricalInfo) {
            encodedEntry = (encodedEntry << (Ver4DictConstantsBase::TIME_STAMP_FIELD_SIZE * 8)) ^
                           static_cast<uint64_t>(static_cast<int64_t>(mHistoricalInfo.getTimeStamp()));
            encodedEntry = (encodedEntry << (Ver4DictConstantsBase::WORD_LEVEL_FIELD_SIZE * 8)) ^
                           static_cast<uint64_t>(static_cast<int64_t>(mHistoricalInfo.getLevel()));
            encodedEntry = (encodedEntry << (Ver4DictConstantsBase::WORD_COUNT_FIELD_SIZE * 8)) ^
                           static_cast<uint64_t>(static_cast<int64_t>(mHistoricalInfo.getCount()));
        } else {
            encodedEntry = (encodedEntry << (Ver4DictConstantsBase::PROBABILITY_SIZE * 8)) ^
                           static_cast<uint64_t>(static_cast<int64_t>(mProbability));
        }
        return encodedEntry;
    }

    static ProbabilityEntry decode(const uint64_t encodedEntry, const bool hasHistoricalInfo) {
        if (hasHistoricalInfo) {
            const int flags =
                    readFromEncodedEntry(encodedEntry, Ver4DictConstantsBase::FLAGS_IN_PROBABILITY_FILE_SIZE,
                                         Ver4DictConstantsBase::TIME_STAMP_FIELD_SIZE +
                                                 Ver4DictConstantsBase::WORD_LEVEL_FIELD_SIZE +
                                                 Ver4DictConstantsBase::WORD_COUNT_FIELD_SIZE);
            const int timestamp =
                    readFromEncodedEntry(encodedEntry, Ver4DictConstantsBase::TIME_STAMP_FIELD_SIZE,
                                         Ver4DictConstantsBase::WORD_LEVEL_FIELD_SIZE +
                                                 Ver4DictConstantsBase::WORD_COUNT_FIELD_SIZE);
            const int level = readFromEncodedEntry(encodedEntry, Ver4DictConstantsBase::WORD_LEVEL_FIELD_SIZE,
                                                   Ver4DictConstantsBase::WORD_COUNT_FIELD_SIZE);
            const int count =
                    readFromEncodedEntry(encodedEntry, Ver4DictConstantsBase::WORD_COUNT_FIELD_SIZE, 0);
            const HistoricalInfo historicalInfo(timestamp, level, count);
            return ProbabilityEntry(flags, NO_PROBABILITY_VALUE, &historicalInfo);
        }
        const int flags =
                readFromEncodedEntry(encodedEntry, Ver4DictConstantsBase::FLAGS_IN_PROBABILITY_FILE_SIZE,
                                     Ver4DictConstantsBase::PROBABILITY_SIZE);
        const int probability =
                readFromEncodedEntry(encodedEntry, Ver4DictConstantsBase::PROBABILITY_SIZE, 0);
        return ProbabilityEntry(flags, probability);
    }

    // The field of `size` bytes that starts `pos` bytes above the lowest byte.
    static int readFromEncodedEntry(const uint64_t encodedEntry, const int size, const int pos) {
        return static_cast<int>(
                static_cast<uint32_t>((encodedEntry >> (pos * 8)) & ((UINT64_C(1) << (8 * size)) - 1)));
    }

  private:
    // Copied freely: no const members.
    int mFlags;
    int mProbability;
    HistoricalInfo mHistoricalInfo;
};

}  // namespace vocabrix
