// One entry of a bigram list of version 4 or format 402, in memory.
#pragma once

#include "libDict/defines.h"
#include "libDict/suggest/core/dictionary/property/historical_info.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_dict_constants_base.h"

namespace vocabrix {

// A plain value. hasNext is true for every entry read from a list and false only for the end of a
// list or a failed read; a target of NOT_A_TERMINAL_ID marks a removed entry (or that end).
class BigramEntry {
  public:
    BigramEntry(const bool hasNext, const int probability, const int targetTerminalId)
        : mHasNext(hasNext),
          mProbability(probability),
          mHistoricalInfo(),
          mTargetTerminalId(targetTerminalId) {}
    BigramEntry(const bool hasNext, const int probability, const HistoricalInfo *const historicalInfo,
                const int targetTerminalId)
        : mHasNext(hasNext),
          mProbability(probability),
          mHistoricalInfo(*historicalInfo),
          mTargetTerminalId(targetTerminalId) {}

    const BigramEntry getInvalidatedEntry() const {
        return updateTargetTerminalIdAndGetEntry(Ver4DictConstantsBase::NOT_A_TERMINAL_ID);
    }
    const BigramEntry updateHasNextAndGetEntry(const bool hasNext) const {
        return BigramEntry(hasNext, mProbability, &mHistoricalInfo, mTargetTerminalId);
    }
    const BigramEntry updateTargetTerminalIdAndGetEntry(const int newTargetTerminalId) const {
        return BigramEntry(mHasNext, mProbability, &mHistoricalInfo, newTargetTerminalId);
    }
    const BigramEntry updateProbabilityAndGetEntry(const int probability) const {
        return BigramEntry(mHasNext, probability, &mHistoricalInfo, mTargetTerminalId);
    }
    const BigramEntry updateHistoricalInfoAndGetEntry(const HistoricalInfo *const historicalInfo) const {
        return BigramEntry(mHasNext, mProbability, historicalInfo, mTargetTerminalId);
    }

    bool isValid() const { return mTargetTerminalId != Ver4DictConstantsBase::NOT_A_TERMINAL_ID; }
    bool hasNext() const { return mHasNext; }
    int getProbability() const { return mProbability; }
    bool hasHistoricalInfo() const { return mHistoricalInfo.isValid(); }
    const HistoricalInfo *getHistoricalInfo() const { return &mHistoricalInfo; }
    int getTargetTerminalId() const { return mTargetTerminalId; }

  private:
    bool mHasNext;
    int mProbability;
    HistoricalInfo mHistoricalInfo;
    int mTargetTerminalId;
};

}  // namespace vocabrix
