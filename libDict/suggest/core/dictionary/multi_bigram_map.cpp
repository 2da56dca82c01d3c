/*
 * Gives the probability of a word after a previous word, reading each previous word's n-gram list
 * once and answering later questions from memory. The outer map is keyed by the previous word's
 * position, and each entry holds a hash map of targets with a Bloom filter in front. An entry is
 * filled when its previous word is first asked about, with the entry itself acting as listener for
 * the structure's walk. Once the outer map is full, further previous words are looked up directly
 * in the structure.
 */
#include "libDict/suggest/core/dictionary/multi_bigram_map.h"

#include "libDict/defines.h"
#include "libDict/suggest/core/policy/dictionary_structure_with_buffer_policy.h"

namespace vocabrix {

int MultiBigramMap::getBigramProbability(const DictionaryStructureWithBufferPolicy *const structurePolicy,
                                         const int *const prevWordsPtNodePos, const int nextWordPosition,
                                         const int unigramProbability) {
    // Without a previous word the cache is bypassed, so NO_DICT_POSITION does not take up one of
    // the limited entries.
    if (!prevWordsPtNodePos || prevWordsPtNodePos[0] == NO_DICT_POSITION) {
        return structurePolicy->getProbability(unigramProbability, NO_PROBABILITY_VALUE);
    }
    const auto it = mBigramMaps.find(prevWordsPtNodePos[0]);
    if (it != mBigramMaps.end()) {
        return it->second.getBigramProbability(structurePolicy, nextWordPosition, unigramProbability);
    }
    // The size is tested before adding: with 24 entries a 25th is still read in, and with 25 the
    // direct path below is taken. A previous word that has no n-grams also gets an entry, which
    // saves walking its empty list again.
    if (mBigramMaps.size() < static_cast<std::size_t>(MAX_CACHED_PREV_WORDS_IN_BIGRAM_MAP)) {
        addBigramsForWordPosition(structurePolicy, prevWordsPtNodePos);
        return mBigramMaps[prevWordsPtNodePos[0]].getBigramProbability(structurePolicy, nextWordPosition,
                                                                       unigramProbability);
    }
    return readBigramProbabilityFromBinaryDictionary(structurePolicy, prevWordsPtNodePos, nextWordPosition,
                                                     unigramProbability);
}

// Applies no size limit itself; getBigramProbability checks it before calling. For a position that
// is already cached, the list is read again into the existing entry.
void MultiBigramMap::addBigramsForWordPosition(
        const DictionaryStructureWithBufferPolicy *const structurePolicy,
        const int *const prevWordsPtNodePos) {
    if (prevWordsPtNodePos) {
        mBigramMaps[prevWordsPtNodePos[0]].init(structurePolicy, prevWordsPtNodePos);
    }
}

int MultiBigramMap::readBigramProbabilityFromBinaryDictionary(
        const DictionaryStructureWithBufferPolicy *const structurePolicy, const int *const prevWordsPtNodePos,
        const int nextWordPosition, const int unigramProbability) {
    const int probability = structurePolicy->getProbabilityOfPtNode(prevWordsPtNodePos, nextWordPosition);
    // When the structure has no value for this pair, the result falls back to the caller's unigram
    // probability, the same rule the cached path applies to a target it does not hold.
    if (probability != NO_PROBABILITY_VALUE) {
        return probability;
    }
    return structurePolicy->getProbability(unigramProbability, NO_PROBABILITY_VALUE);
}

// Does not empty the entry first, so targets from an earlier read remain unless the new walk
// overwrites them.
void MultiBigramMap::BigramMap::init(const DictionaryStructureWithBufferPolicy *const structurePolicy,
                                     const int *const prevWordsPtNodePos) {
    structurePolicy->iterateNgramEntries(prevWordsPtNodePos, this);
}

int MultiBigramMap::BigramMap::getBigramProbability(
        const DictionaryStructureWithBufferPolicy *const structurePolicy, const int nextWordPosition,
        const int unigramProbability) const {
    int bigramProbability = NO_PROBABILITY_VALUE;
    // A Bloom filter can report a target that was not added but does not miss one that was. A
    // negative therefore settles the question without hashing into the map, while a positive still
    // needs the lookup below.
    if (mBloomFilter.isInFilter(nextWordPosition)) {
        const auto it = mBigramCache.find(nextWordPosition);
        if (it != mBigramCache.end()) {
            bigramProbability = it->second;
        }
    }
    return structurePolicy->getProbability(unigramProbability, bigramProbability);
}

void MultiBigramMap::BigramMap::onVisitEntry(const int ngramProbability, const int targetPtNodePos) {
    if (targetPtNodePos == NO_DICT_POSITION) {
        return;
    }
    // If a target occurs twice in the list, the later probability replaces the earlier one. A
    // stored NO_PROBABILITY_VALUE gives the same result as a target that is absent.
    mBigramCache[targetPtNodePos] = ngramProbability;
    // The filter must be set for each target put in the map, because a target missing from the
    // filter would not be looked up at all.
    mBloomFilter.setInFilter(targetPtNodePos);
}

}  // namespace vocabrix
