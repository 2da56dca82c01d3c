// The option integers of one suggestion request.
//
// Holds a non-owning pointer to the caller's array, which must stay valid while the request runs.
#pragma once

namespace vocabrix {

class SuggestOptions {
  public:
    // The only options the engine reads.
    static constexpr int IS_GESTURE = 0;
    static constexpr int BLOCK_OFFENSIVE_WORDS = 2;

    SuggestOptions(const int *const options, const int length) : mOptions(options), mLength(length) {}

    // Gesture input goes to the gesture search engine instead of the typing one.
    bool isGesture() const { return getBoolOption(IS_GESTURE); }
    // Leave out possibly offensive words that are not safe exact matches.
    bool blockOffensiveWords() const { return getBoolOption(BLOCK_OFFENSIVE_WORDS); }

    // True when key lies inside the array and its entry is not 0; false for any other key, so that
    // a short array never makes a reader look past its end.
    bool getBoolOption(const int key) const {
        return mOptions && key >= 0 && key < mLength && mOptions[key] != 0;
    }

  private:
    const int *const mOptions;
    const int mLength;
};

}  // namespace vocabrix
