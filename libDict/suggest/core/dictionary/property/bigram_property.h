// One n-gram as seen from its previous word: the word that follows, with its probability and
// history. A plain value; copies are deep.
#pragma once

#include <vector>

namespace vocabrix {

class BigramProperty {
  public:
    // Copies the pointed-to code points (null: an empty target) and the four values.
    BigramProperty(const std::vector<int> *const targetCodePoints, const int probability, const int timestamp,
                   const int level, const int count)
        : mTargetCodePoints(targetCodePoints ? *targetCodePoints : std::vector<int>()),
          mProbability(probability),
          mTimestamp(timestamp),
          mLevel(level),
          mCount(count) {}
    BigramProperty(const BigramProperty &) = default;
    // Moving leaves the source's target empty (a moved-from vector is empty).
    BigramProperty(BigramProperty &&) noexcept = default;
    BigramProperty &operator=(const BigramProperty &) = default;
    BigramProperty &operator=(BigramProperty &&) noexcept = default;

    const std::vector<int> &getTargetCodePoints() const { return mTargetCodePoints; }
    int getProbability() const { return mProbability; }
    int getTimestamp() const { return mTimestamp; }
    int getLevel() const { return mLevel; }
    int getCount() const { return mCount; }

  private:
    std::vector<int> mTargetCodePoints;
    int mProbability;
    int mTimestamp;
    int mLevel;
    int mCount;
};

}  // namespace vocabrix
