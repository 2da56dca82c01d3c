/*
 * Finds, stores and copies probability entries in a trie map whose nested levels stand for
 * contexts of previous words. Reading and writing both turn the context into a level first, then
 * use the word id as the key there. Garbage collection fills this content from another one, level
 * by level, translating ids through the given map.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/language_model_dict_content.h"

#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_dict_constants.h"

namespace vocabrix {

// The root counts as the first level: depths 0 to 3 are copied, and a fifth level makes the copy
// fail.
const int LanguageModelDictContent::MAX_NESTING_DEPTH = 4;

const ProbabilityEntry LanguageModelDictContent::getNgramProbabilityEntry(const IntArrayView prevWordIds,
                                                                          const int wordId) const {
    const int bitmapEntryIndex = getBitmapEntryIndex(prevWordIds);
    if (bitmapEntryIndex == TrieMap::INVALID_INDEX) {
        return ProbabilityEntry();
    }
    const TrieMap::Result result = mTrieMap.get(wordId, bitmapEntryIndex);
    if (!result.mIsValid) {
        return ProbabilityEntry();
    }
    return ProbabilityEntry::decode(result.mValue, mHasHistoricalInfo);
}

bool LanguageModelDictContent::setNgramProbabilityEntry(const IntArrayView prevWordIds, const int wordId,
                                                        const ProbabilityEntry *const probabilityEntry) {
    const int bitmapEntryIndex = getBitmapEntryIndex(prevWordIds);
    if (bitmapEntryIndex == TrieMap::INVALID_INDEX) {
        return false;
    }
    return mTrieMap.put(wordId, probabilityEntry->encode(mHasHistoricalInfo), bitmapEntryIndex);
}

bool LanguageModelDictContent::runGC(const TerminalIdMap *const terminalIdMap,
                                     const LanguageModelDictContent *const originalContent,
                                     int *const outEntryCount) {
    return runGCInner(terminalIdMap, originalContent->mTrieMap.getEntriesInRootLevel(),
                      mTrieMap.getRootBitmapEntryIndex(), 0 /* depth */, outEntryCount);
}

// Copies one level and, by recursion, those below it. The count covers nested entries too and is
// added to what the counter already holds. A failure leaves the entries copied so far in place.
bool LanguageModelDictContent::runGCInner(const TerminalIdMap *const terminalIdMap,
                                          const TrieMap::TrieMapRange trieMapRange,
                                          const int nextLevelBitmapEntryIndex, const int depth,
                                          int *const outNgramCount) {
    if (depth >= MAX_NESTING_DEPTH) {
        return false;
    }
    for (auto &entry : trieMapRange) {
        const auto it = terminalIdMap->find(entry.key());
        // Skipping an entry also drops everything nested below it, since the recursion comes later
        // in the loop body.
        if (it == terminalIdMap->end() || it->second == Ver4DictConstants::NOT_A_TERMINAL_ID) {
            // The word has been removed.
            continue;
        }
        if (!mTrieMap.put(it->second, entry.value(), nextLevelBitmapEntryIndex)) {
            return false;
        }
        if (outNgramCount) {
            *outNgramCount += 1;
        }
        if (entry.hasNextLevelMap()) {
            // The entry has to be put first, because the nested level hangs on its new id.
            const int newLevelIndex =
                    mTrieMap.getNextLevelBitmapEntryIndex(it->second, nextLevelBitmapEntryIndex);
            if (newLevelIndex == TrieMap::INVALID_INDEX) {
                return false;
            }
            if (!runGCInner(terminalIdMap, entry.getEntriesInNextLevel(), newLevelIndex, depth + 1,
                            outNgramCount)) {
                return false;
            }
        }
    }
    return true;
}

// Walks down one level per context word. For the context {5, 9}, 5 is looked up in the root, 9 in
// the level of 5, and the level of 9 is returned; an empty context gives the root.
int LanguageModelDictContent::getBitmapEntryIndex(const IntArrayView prevWordIds) const {
    int bitmapEntryIndex = mTrieMap.getRootBitmapEntryIndex();
    for (const int wordId : prevWordIds) {
        const TrieMap::Result result = mTrieMap.get(wordId, bitmapEntryIndex);
        if (!result.mIsValid) {
            return TrieMap::INVALID_INDEX;
        }
        bitmapEntryIndex = result.mNextLevelBitmapEntryIndex;
        if (bitmapEntryIndex == TrieMap::INVALID_INDEX) {
            return TrieMap::INVALID_INDEX;
        }
    }
    return bitmapEntryIndex;
}

}  // namespace vocabrix
