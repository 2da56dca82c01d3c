/*
 * Admits suggestions to a bounded heap and reads them back out. Predictions take the same
 * admission path as words, so both compete for the same places by score. The readers drain a copy
 * of the heap, since a priority queue exposes only its top, and the stored entries stay as they
 * were.
 */
#include "libDict/suggest/core/result/suggestion_results.h"

#include "libDict/defines.h"

namespace vocabrix {

void SuggestionResults::addSuggestion(const int *codePoints, int codePointCount, int score, int type,
                                      int indexToPartialCommit, int autoCommitFirstWordConfidence) {
    if (codePoints == nullptr || codePointCount <= 0 || codePointCount > WORD_CODE_POINT_LIMIT) {
        return;
    }
    if (mMaxSuggestionCount < 1) {
        return;
    }
    // Comparing with the top alone settles admission. If the worst entry of a full queue scores
    // 100 with 5 code points, a newcomer scoring 100 enters with 4 code points but not with 5.
    if (getSuggestionCount() >= mMaxSuggestionCount) {
        const SuggestedWord &worst = mSuggestedWords.top();
        if (score > worst.getScore() ||
            (score == worst.getScore() && codePointCount < worst.getCodePointCount())) {
            mSuggestedWords.pop();
        } else {
            return;
        }
    }
    mSuggestedWords.push(SuggestedWord(codePoints, codePointCount, score, type, indexToPartialCommit,
                                       autoCommitFirstWordConfidence));
}

void SuggestionResults::addPrediction(const int *codePoints, int codePointCount, int probability) {
    if (probability == NO_PROBABILITY_VALUE) {
        return;
    }
    addSuggestion(codePoints, codePointCount, probability, SuggestedWord::KIND_PREDICTION, NO_INDEX,
                  SuggestedWord::NO_FIRST_WORD_CONFIDENCE);
}

void SuggestionResults::getSortedScores(int *outScores) const {
    Queue copy = mSuggestedWords;
    // Entries leave the copy worst first, so the index counts down: scores 10, 20 and 30 are
    // written as 30, 20, 10.
    int index = static_cast<int>(copy.size());
    while (!copy.empty()) {
        --index;
        outScores[index] = copy.top().getScore();
        copy.pop();
    }
}

std::vector<SuggestedWord> SuggestionResults::getSuggestionsVector() const {
    std::vector<SuggestedWord> words;
    words.reserve(mSuggestedWords.size());
    Queue copy = mSuggestedWords;
    while (!copy.empty()) {
        words.push_back(copy.top());
        copy.pop();
    }
    return words;
}

void SuggestionResults::dumpSuggestions() const {
    // Diagnostic hook: walks a copy so a debugger can inspect the entries; prints nothing.
    Queue copy = mSuggestedWords;
    while (!copy.empty()) {
        copy.pop();
    }
}

}  // namespace vocabrix
