// The engine of one loaded language: the keyboard proximity models, the opened dictionary and the
// search state, and the two requests the keyboard makes of them (suggestions for the word being
// typed with the auto-correction decision, and next-word predictions).
//
// Ownership: owns its ProximityProvider, vocabrix::Dictionary and vocabrix::DicTraverseSession; never
// copied or moved. Not thread-safe: construction, requests and destruction are serialised by the owner.
//
// A dictionary that cannot be opened (missing, not format 2, damaged, 2 GiB or larger) still gives a
// provider: its suggestion requests throw std::runtime_error("Dictionary Buffer Policy is nil.") from
// the engine and its prediction requests answer nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "SuggestionProvider/proximity_provider.h"
#include "libDict/defines.h"

namespace vocabrix {
class DicTraverseSession;
class Dictionary;
class PrevWordsInfo;
class SuggestedWord;
class SuggestOptions;
}  // namespace vocabrix

class SuggestionProvider {
  public:
    static constexpr int WORD_CODE_POINT_LIMIT = vocabrix::WORD_CODE_POINT_LIMIT;
    // Normalised score from which the best suggestion may replace the typed word.
    static constexpr float AUTO_CORRECTION_THRESHOLD = 0.15f;
    // Bytes of the UTF-8 text of a word: 48 code points of up to six bytes, and the terminating zero.
    static constexpr int MAX_WORD_UTF8_BYTES = WORD_CODE_POINT_LIMIT * 6 + 1;

    // Language road: the proximity descriptions of `language` found in `proximityDirectory`.
    // Throws std::runtime_error when a description is refused (see ProximityProvider).
    SuggestionProvider(const std::string &language, const std::string &dictionaryPath,
                       const std::string &proximityDirectory);
    // Key-geometry road: every array holds `keyCount` entries (at least one; the first key's size is
    // taken as the most common key size). Throws std::runtime_error for fewer than one key or a refused
    // description.
    SuggestionProvider(const std::string &language, const std::string &dictionaryPath, int keyboardWidth,
                       int keyboardHeight, int keyCount, const int *keyCharCodes,
                       const int *upperCaseKeyCharCodes, const int *keyXCoordinates,
                       const int *keyYCoordinates, const int *keyWidths, const int *keyHeights,
                       const std::string &firstProximityFilePath, const std::string &secondProximityFilePath);
    ~SuggestionProvider();
    SuggestionProvider(const SuggestionProvider &) = delete;
    SuggestionProvider &operator=(const SuggestionProvider &) = delete;

    // Size in bytes of the file, or -1 when it cannot be opened or its size does not fit an int.
    int get_file_size(std::string &path);

    // Up to maxCount suggestions for the typed code points, best first, without the typed word itself.
    // Every coordinate slot of the word gets the key centre of its own code point; the last slot takes
    // the touch point on each axis that has one (see NO_TOUCH_COORDINATE). A word of 0 or more than 48
    // code points, or a provider without proximity models, answers nothing with both flags false.
    std::vector<std::string> getSuggestions(int maxCount, int *inputCodePoints, int inputSize,
                                            vocabrix::PrevWordsInfo *prevWordsInfo,
                                            vocabrix::SuggestOptions *suggestOptions,
                                            bool &autoCorrectionRefused, bool &canAutoCorrect,
                                            const ProximityProvider::KeyCoordinate *touchPoint);
    // Up to maxCount next-word predictions after the previous word, best first.
    std::vector<std::string> getPredictions(int maxCount, vocabrix::PrevWordsInfo *prevWordsInfo);
    // The same list as getPredictions.
    std::vector<std::string> getEmptySuggestions(int maxCount, vocabrix::PrevWordsInfo *prevWordsInfo);

    bool isWhiteListedWord(const vocabrix::SuggestedWord &word) const;
    bool suggestionExceedsAutoCorrectionThreshold(const vocabrix::SuggestedWord &suggestion,
                                                  const int *typedCodePoints, int typedCount,
                                                  float threshold) const;
    bool shouldBlockAutoCorrectionBySafetyNet(const int *typedCodePoints, int typedCount,
                                              const int *suggestionCodePoints, int suggestionCount) const;
    // The text of the last word when it is whitelisted, else the empty string.
    std::string getWhitelistedWordOrNull(std::vector<vocabrix::SuggestedWord> words) const;
    // Removes the words of kind 0 and the words equal to `typedText`; true when any was removed.
    bool getSuggestedWordsExcludingTypedWordsForRecorrection(std::vector<vocabrix::SuggestedWord> &words,
                                                             const std::string &typedText) const;

    // The UTF-8 text of a code-point array: stops at the count, at a code point 0 or at a negative one.
    static std::string encodeCodePointsAsUtf8(const int *codePoints, int count);

    // Read access for the owner and for tests.
    float getLanguageWeight() const { return languageWeight; }
    const int *getXCoordinates() const { return xCoordinates; }
    const int *getYCoordinates() const { return yCoordinates; }
    const int *getInputTimes() const { return inputTimes; }
    const int *getPointerIds() const { return pointerIds; }
    ProximityProvider *getProximityProvider() const { return proximityProvider.get(); }
    const vocabrix::Dictionary *getDictionary() const { return dictionary.get(); }
    const vocabrix::DicTraverseSession *getTraverseSession() const { return traverseSession.get(); }
    bool usesLargeCache() const { return largeCache; }

  private:
    void openDictionary(const std::string &dictionaryPath);

    float languageWeight = -1.0f;
    int xCoordinates[WORD_CODE_POINT_LIMIT] = {};
    int yCoordinates[WORD_CODE_POINT_LIMIT] = {};
    int inputTimes[WORD_CODE_POINT_LIMIT] = {};
    int pointerIds[WORD_CODE_POINT_LIMIT] = {};
    std::unique_ptr<ProximityProvider> proximityProvider;
    std::unique_ptr<vocabrix::Dictionary> dictionary;
    std::unique_ptr<vocabrix::DicTraverseSession> traverseSession;
    bool largeCache = false;
};
