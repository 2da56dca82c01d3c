// Per-search cache of previous words' bigram lists, so that the language cost of each candidate word
// is one bit test or one hash lookup instead of a walk of the list in the dictionary.
//
// Owned by a traverse session and used by one thread at a time. It fills as the search asks about
// previous words, stops growing at MAX_CACHED_PREV_WORDS_IN_BIGRAM_MAP of them (later ones are read
// from the dictionary each time) and is emptied by clear(); entries are never evicted one by one.
#pragma once

#include <unordered_map>

#include "libDict/suggest/core/dictionary/bloom_filter.h"
#include "libDict/suggest/core/dictionary/ngram_listener.h"

namespace vocabrix {

class DictionaryStructureWithBufferPolicy;

class MultiBigramMap {
  public:
    // Bounds the memory of a long multi-word search.
    static constexpr int MAX_CACHED_PREV_WORDS_IN_BIGRAM_MAP = 25;

    MultiBigramMap() = default;

    // Probability of the word at nextWordPosition after the word at prevWordsPtNodePos[0] (null or
    // NO_DICT_POSITION: no previous word), combined with unigramProbability by the structure's rule.
    int getBigramProbability(const DictionaryStructureWithBufferPolicy *const structurePolicy,
                             const int *const prevWordsPtNodePos, const int nextWordPosition,
                             const int unigramProbability);

    void clear() { mBigramMaps.clear(); }

    // Reads the n-gram list of the word at prevWordsPtNodePos[0] into its cache entry (null: nothing).
    void addBigramsForWordPosition(const DictionaryStructureWithBufferPolicy *const structurePolicy,
                                   const int *const prevWordsPtNodePos);

    // The uncached path, once the cache is full.
    int readBigramProbabilityFromBinaryDictionary(
            const DictionaryStructureWithBufferPolicy *const structurePolicy,
            const int *const prevWordsPtNodePos, const int nextWordPosition, const int unigramProbability);

    // The bigram targets and probabilities of one previous word.
    class BigramMap : public NgramListener {
      public:
        static constexpr int DEFAULT_HASH_MAP_SIZE_FOR_EACH_BIGRAM_MAP = 100;

        BigramMap() { mBigramCache.reserve(DEFAULT_HASH_MAP_SIZE_FOR_EACH_BIGRAM_MAP); }
        BigramMap(const BigramMap &) = default;
        BigramMap &operator=(const BigramMap &) = default;
        ~BigramMap() override {}

        void init(const DictionaryStructureWithBufferPolicy *const structurePolicy,
                  const int *const prevWordsPtNodePos);

        int getBigramProbability(const DictionaryStructureWithBufferPolicy *const structurePolicy,
                                 const int nextWordPosition, const int unigramProbability) const;

        void onVisitEntry(const int ngramProbability, const int targetPtNodePos) override;

      private:
        std::unordered_map<int, int> mBigramCache;
        BloomFilter mBloomFilter;
    };

  private:
    std::unordered_map<int, BigramMap> mBigramMaps;
};

}  // namespace vocabrix
