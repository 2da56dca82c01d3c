// One result word of a request, with its score and kind.
#pragma once

#include <climits>
#include <utility>
#include <vector>

namespace vocabrix {

class SuggestedWord {
  public:
    // Kinds live in the low bits of the type value; the flag bits below are OR-ed onto kind 1 only.
    static constexpr int KIND_CORRECTION = 1;
    static constexpr int KIND_WHITELIST = 3;
    static constexpr int KIND_SHORTCUT = 7;
    static constexpr int KIND_PREDICTION = 8;
    static constexpr int KIND_FLAG_POSSIBLY_OFFENSIVE = static_cast<int>(0x80000000u);
    static constexpr int KIND_FLAG_EXACT_MATCH = 0x40000000;
    static constexpr int KIND_FLAG_EXACT_MATCH_WITH_INTENTIONAL_OMISSION = 0x20000000;
    // First-word confidence of results that have no second word to commit separately.
    static constexpr int NO_FIRST_WORD_CONFIDENCE = INT_MIN;

    // Orders entries best first: higher score, then fewer code points.
    class Comparator {
      public:
        bool operator()(const SuggestedWord &left, const SuggestedWord &right) const {
            if (left.getScore() != right.getScore()) {
                return left.getScore() > right.getScore();
            }
            return left.getCodePointCount() < right.getCodePointCount();
        }
    };

    SuggestedWord(const int *codePoints, int codePointCount, int score, int type, int indexToPartialCommit,
                  int autoCommitFirstWordConfidence)
        : mCodePoints(codePoints, codePoints + (codePointCount > 0 ? codePointCount : 0)),
          mScore(score),
          mType(type),
          mIndexToPartialCommit(indexToPartialCommit),
          mAutoCommitFirstWordConfidence(autoCommitFirstWordConfidence) {}

    SuggestedWord(const SuggestedWord &) = default;
    SuggestedWord(SuggestedWord &&) = default;
    SuggestedWord &operator=(const SuggestedWord &) = default;
    SuggestedWord &operator=(SuggestedWord &&) = default;

    const int *getCodePoint() const { return mCodePoints.data(); }
    int getCodePointCount() const { return static_cast<int>(mCodePoints.size()); }
    int getScore() const { return mScore; }
    int getType() const { return mType; }
    int getIndexToPartialCommit() const { return mIndexToPartialCommit; }
    int getAutoCommitFirstWordConfidence() const { return mAutoCommitFirstWordConfidence; }

  private:
    std::vector<int> mCodePoints;
    int mScore;
    int mType;
    int mIndexToPartialCommit;
    int mAutoCommitFirstWordConfidence;
};

}  // namespace vocabrix
