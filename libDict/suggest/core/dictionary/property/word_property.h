// Everything a dictionary holds about one word: its code points, its unigram property and its
// n-grams. A WordProperty without code points is the answer for a word the dictionary lacks.
#pragma once

#include <vector>

#include "libDict/suggest/core/dictionary/property/bigram_property.h"
#include "libDict/suggest/core/dictionary/property/unigram_property.h"

namespace vocabrix {

class WordProperty {
  public:
    // The empty answer: no code points, a default unigram property, no n-grams.
    WordProperty() = default;

    // Copies all three; a null pointer stands for the empty or default value.
    WordProperty(const std::vector<int> *const codePoints, const UnigramProperty *const unigramProperty,
                 const std::vector<BigramProperty> *const bigrams)
        : mCodePoints(codePoints ? *codePoints : std::vector<int>()),
          mUnigramProperty(unigramProperty ? *unigramProperty : UnigramProperty()),
          mBigrams(bigrams ? *bigrams : std::vector<BigramProperty>()) {}

    WordProperty(const WordProperty &) = default;
    WordProperty(WordProperty &&) noexcept = default;
    WordProperty &operator=(const WordProperty &) = default;
    WordProperty &operator=(WordProperty &&) noexcept = default;

    const std::vector<int> &getCodePoints() const { return mCodePoints; }
    const UnigramProperty &getUnigramProperty() const { return mUnigramProperty; }
    const std::vector<BigramProperty> &getBigramProperties() const { return mBigrams; }

  private:
    std::vector<int> mCodePoints;
    UnigramProperty mUnigramProperty;
    std::vector<BigramProperty> mBigrams;
};

}  // namespace vocabrix
