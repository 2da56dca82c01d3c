// The probability records of a format-402 dictionary, one fixed-size record per terminal id.
//
// Layout (".freq" file): record i at byte i * entry size, big-endian:
//   without history (2 bytes)  flags 1 | probability 1
//   with history (8 bytes)     flags 1 | probability 1 | timestamp 4 | level 1 | count 1
// The record count is the file length / entry size. A file whose length is not a whole number of
// records is refused: records appended behind its ragged end would be misaligned with their ids.
#pragma once

#include <unordered_map>

#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/probability_entry.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/single_dict_content.h"

namespace vocabrix::backward::v402 {

class ProbabilityDictContent : public SingleDictContent {
  public:
    ProbabilityDictContent(const char *const dictPath, const bool hasHistoricalInfo, const bool isUpdatable);
    explicit ProbabilityDictContent(const bool hasHistoricalInfo)
        : mHasHistoricalInfo(hasHistoricalInfo), mSize(0) {}

    // The empty entry (flags 0, probability -1, no history) for an id outside the content.
    const ProbabilityEntry getProbabilityEntry(const int terminalId) const;
    // Fills any ids between the current size and terminalId with empty records first. False for a
    // negative id or a full buffer.
    bool setProbabilityEntry(const int terminalId, const ProbabilityEntry *const probabilityEntry);
    int getEntrySize() const;
    int getEntryPos(const int terminalId) const { return terminalId * getEntrySize(); }
    int getSize() const { return mSize; }
    bool writeEntry(const ProbabilityEntry *const probabilityEntry, const int entryPos);
    // Writes exactly the size records to dictPath + ".freq".
    bool flushToFile(const char *const dictPath) const;
    // Fills this (new, empty) content with the records of the original one under the new ids.
    bool runGC(const std::unordered_map<int, int> *const terminalIdMap,
               const ProbabilityDictContent *const originalProbabilityDictContent);

  private:
    const bool mHasHistoricalInfo;
    int mSize;
};

}  // namespace vocabrix::backward::v402
