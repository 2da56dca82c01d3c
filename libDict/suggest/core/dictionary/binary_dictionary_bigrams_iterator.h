// Walks one word's n-gram (bigram) list through the dictionary's bigram reader.
#pragma once

#include "libDict/defines.h"
#include "libDict/suggest/core/policy/dictionary_bigrams_structure_policy.h"

namespace vocabrix {

// Usage: while (it.hasNext()) { it.next(); use it.getBigramPos() and it.getProbability(); }
// The policy is not owned and must outlive the iterator.
class BinaryDictionaryBigramsIterator {
  public:
    // A start position of NO_DICT_POSITION gives an iterator that is done at once and never calls
    // the policy.
    BinaryDictionaryBigramsIterator(const DictionaryBigramsStructurePolicy *const bigramsStructurePolicy,
                                    const int pos)
        : mBigramsStructurePolicy(bigramsStructurePolicy),
          mPos(pos),
          mBigramPos(NO_DICT_POSITION),
          mProbability(NO_PROBABILITY_VALUE),
          mHasNext(pos != NO_DICT_POSITION && bigramsStructurePolicy != nullptr) {}

    bool hasNext() const { return mHasNext; }

    void next() { mBigramsStructurePolicy->getNextBigram(&mBigramPos, &mProbability, &mHasNext, &mPos); }

    // Target and probability of the entry last read.
    int getBigramPos() const { return mBigramPos; }
    int getProbability() const { return mProbability; }

  private:
    const DictionaryBigramsStructurePolicy *const mBigramsStructurePolicy;
    int mPos;
    int mBigramPos;
    int mProbability;
    bool mHasNext;
};

}  // namespace vocabrix
