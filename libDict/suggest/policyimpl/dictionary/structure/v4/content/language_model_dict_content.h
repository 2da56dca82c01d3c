// The version-4 language model: one probability entry per terminal id, in a trie map keyed by
// terminal id (body section 2). A context of previous-word ids selects a nested level of the map;
// the version-4 structure stores unigrams only, at the root level.
#pragma once

#include <cstdio>
#include <unordered_map>

#include "libDict/suggest/core/dictionary/property/int_array_view.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/probability_entry.h"
#include "libDict/suggest/policyimpl/dictionary/utils/byte_array_view.h"
#include "libDict/suggest/policyimpl/dictionary/utils/trie_map.h"

namespace vocabrix {

// Not thread-safe: owned by one dictionary's buffer set. A content over a loaded section views the
// mapping, which must outlive it.
class LanguageModelDictContent {
  public:
    using TerminalIdMap = std::unordered_map<int, int>;

    LanguageModelDictContent(const ReadWriteByteArrayView buffer, const bool hasHistoricalInfo)
        : mTrieMap(buffer), mHasHistoricalInfo(hasHistoricalInfo) {}
    explicit LanguageModelDictContent(const bool hasHistoricalInfo)
        : mTrieMap(), mHasHistoricalInfo(hasHistoricalInfo) {}

    LanguageModelDictContent(const LanguageModelDictContent &) = delete;
    LanguageModelDictContent &operator=(const LanguageModelDictContent &) = delete;

    // False for a section too short to hold the map's root; such a dictionary is refused.
    bool isValid() const { return mTrieMap.isValid(); }

    const ProbabilityEntry getProbabilityEntry(const int wordId) const {
        return getNgramProbabilityEntry(IntArrayView(), wordId);
    }
    bool setProbabilityEntry(const int wordId, const ProbabilityEntry *const probabilityEntry) {
        return setNgramProbabilityEntry(IntArrayView(), wordId, probabilityEntry);
    }
    // The empty entry for an unknown context or word.
    const ProbabilityEntry getNgramProbabilityEntry(const IntArrayView prevWordIds, const int wordId) const;
    // False for an unknown context (never created here) or a value the map refuses.
    bool setNgramProbabilityEntry(const IntArrayView prevWordIds, const int wordId,
                                  const ProbabilityEntry *const probabilityEntry);

    // Copies the entries of the old content whose ids the map keeps into this (empty) content under
    // their new ids, counting them when outEntryCount is given.
    bool runGC(const TerminalIdMap *const terminalIdMap,
               const LanguageModelDictContent *const originalContent, int *const outEntryCount);

    bool save(FILE *const file) const { return mTrieMap.save(file); }
    bool isNearSizeLimit() const { return mTrieMap.isNearSizeLimit(); }

  private:
    // Contexts deeper than this are not written by any caller; a damaged map that nests further
    // (or loops) is not followed.
    static const int MAX_NESTING_DEPTH;

    bool runGCInner(const TerminalIdMap *const terminalIdMap, const TrieMap::TrieMapRange trieMapRange,
                    const int nextLevelBitmapEntryIndex, const int depth, int *const outNgramCount);
    int getBitmapEntryIndex(const IntArrayView prevWordIds) const;

    TrieMap mTrieMap;
    const bool mHasHistoricalInfo;
};

}  // namespace vocabrix
