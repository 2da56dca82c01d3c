// What a dictionary knows about one word apart from its spelling: its flags, probability,
// history and shortcut targets. A plain value; copies are deep.
#pragma once

#include <utility>
#include <vector>

#include "libDict/defines.h"

namespace vocabrix {

class UnigramProperty {
  public:
    class ShortcutProperty {
      public:
        // Copies the pointed-to code points; a null pointer gives an empty target.
        ShortcutProperty(const std::vector<int> *const targetCodePoints, const int probability)
            : mTargetCodePoints(targetCodePoints ? *targetCodePoints : std::vector<int>()),
              mProbability(probability) {}
        ShortcutProperty(const ShortcutProperty &) = default;
        // Moving leaves the source's target empty (a moved-from vector is empty).
        ShortcutProperty(ShortcutProperty &&) noexcept = default;
        ShortcutProperty &operator=(const ShortcutProperty &) = default;
        ShortcutProperty &operator=(ShortcutProperty &&) noexcept = default;

        const std::vector<int> &getTargetCodePoints() const { return mTargetCodePoints; }
        // 15 marks a whitelist entry in the stored formats.
        int getProbability() const { return mProbability; }

      private:
        std::vector<int> mTargetCodePoints;
        int mProbability;
    };

    UnigramProperty() = default;

    // Copies every argument; the shortcuts are copied from the pointed-to array (null: none).
    UnigramProperty(const bool representsBeginningOfSentence, const bool isNotAWord, const bool isBlacklisted,
                    const int probability, const int timestamp, const int level, const int count,
                    const std::vector<ShortcutProperty> *const shortcuts)
        : mRepresentsBeginningOfSentence(representsBeginningOfSentence),
          mIsNotAWord(isNotAWord),
          mIsBlacklisted(isBlacklisted),
          mProbability(probability),
          mTimestamp(timestamp),
          mLevel(level),
          mCount(count),
          mShortcuts(shortcuts ? *shortcuts : std::vector<ShortcutProperty>()) {}

    UnigramProperty(const UnigramProperty &) = default;
    UnigramProperty(UnigramProperty &&) noexcept = default;
    UnigramProperty &operator=(const UnigramProperty &) = default;
    UnigramProperty &operator=(UnigramProperty &&) noexcept = default;

    bool representsBeginningOfSentence() const { return mRepresentsBeginningOfSentence; }
    bool isNotAWord() const { return mIsNotAWord; }
    bool isBlacklisted() const { return mIsBlacklisted; }
    int getProbability() const { return mProbability; }
    int getTimestamp() const { return mTimestamp; }
    int getLevel() const { return mLevel; }
    int getCount() const { return mCount; }
    const std::vector<ShortcutProperty> &getShortcuts() const { return mShortcuts; }

  private:
    bool mRepresentsBeginningOfSentence = false;
    bool mIsNotAWord = false;
    bool mIsBlacklisted = false;
    int mProbability = NO_PROBABILITY_VALUE;
    int mTimestamp = NO_TIMESTAMP;
    int mLevel = 0;
    int mCount = 0;
    std::vector<ShortcutProperty> mShortcuts;
};

}  // namespace vocabrix
