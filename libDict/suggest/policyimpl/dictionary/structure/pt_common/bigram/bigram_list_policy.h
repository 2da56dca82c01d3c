// Reader of format-2 bigram lists, which lie inline in the trie behind their node.
#pragma once

#include <cstdint>

#include "libDict/defines.h"
#include "libDict/suggest/core/policy/dictionary_bigrams_structure_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/bigram/bigram_list_read_write_utils.h"

namespace vocabrix {

// Reads inside [area, area + areaSize) only; the area is the trie area of a mapped file that the
// owning structure keeps alive.
class BigramListPolicy : public DictionaryBigramsStructurePolicy {
  public:
    BigramListPolicy(const uint8_t *const bigramsBuf, const int bufSize)
        : mBigramsBuf(bigramsBuf), mBufSize(bufSize) {}
    ~BigramListPolicy() override {}

    void getNextBigram(int *const outBigramPos, int *const outProbability, bool *const outHasNext,
                       int *const pos) const override {
        BigramListReadWriteUtils::BigramFlags flags = 0;
        if (!BigramListReadWriteUtils::getBigramEntryPropertiesAndAdvancePosition(
                    mBigramsBuf, mBufSize, &flags, outBigramPos, pos)) {
            *outProbability = NO_PROBABILITY_VALUE;
            *outHasNext = false;
            return;
        }
        *outProbability = BigramListReadWriteUtils::getProbabilityFromFlags(flags);
        *outHasNext = BigramListReadWriteUtils::hasNext(flags);
    }

    bool skipAllBigrams(int *const pos) const override {
        return BigramListReadWriteUtils::skipExistingBigrams(mBigramsBuf, mBufSize, pos);
    }

  private:
    BigramListPolicy(const BigramListPolicy &) = delete;
    BigramListPolicy &operator=(const BigramListPolicy &) = delete;

    const uint8_t *const mBigramsBuf;
    const int mBufSize;
};

}  // namespace vocabrix
