// The bounded, score-ordered output of one request.
//
// Keeps the best `maxSuggestionCount` entries seen; the heap's top is the worst entry so that a
// better newcomer can evict it in O(log n). One instance serves one request on one thread.
#pragma once

#include <queue>
#include <vector>

#include "libDict/suggest/core/result/suggested_word.h"

namespace vocabrix {

class SuggestionResults {
  public:
    using Queue = std::priority_queue<SuggestedWord, std::vector<SuggestedWord>, SuggestedWord::Comparator>;

    // A maximum below 1 makes a queue that accepts nothing.
    explicit SuggestionResults(int maxSuggestionCount)
        : mMaxSuggestionCount(maxSuggestionCount), mLanguageWeight(-1.0f), mSuggestedWords() {}

    // Drops empty words and words longer than WORD_CODE_POINT_LIMIT. When full, the newcomer enters
    // only if it ranks strictly better than the current worst entry.
    void addSuggestion(const int *codePoints, int codePointCount, int score, int type,
                       int indexToPartialCommit, int autoCommitFirstWordConfidence);
    // Adds a next-word prediction (kind 8); a probability of NO_PROBABILITY_VALUE is ignored.
    void addPrediction(const int *codePoints, int codePointCount, int probability);

    void setLanguageWeight(float languageWeight) { mLanguageWeight = languageWeight; }
    float getLanguageWeight() const { return mLanguageWeight; }
    int getSuggestionCount() const { return static_cast<int>(mSuggestedWords.size()); }
    // A copy of the queue; popping it yields the entries worst first.
    Queue getSuggestedWords() const { return mSuggestedWords; }
    // Writes the scores best first into outScores, which holds at least getSuggestionCount() entries.
    void getSortedScores(int *outScores) const;
    // Copies of all entries, worst first.
    std::vector<SuggestedWord> getSuggestionsVector() const;
    void dumpSuggestions() const;

  private:
    const int mMaxSuggestionCount;
    float mLanguageWeight;
    Queue mSuggestedWords;
};

}  // namespace vocabrix
