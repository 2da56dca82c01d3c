// The keyboard's only door into the suggestion engine.
//
// Set-up finds the current language's dictionary ("en_US.dic" when the "Language" setting of the
// standard user defaults is exactly "en", "ar_SA.dic" otherwise) and proximity descriptions in the
// framework's bundle and builds one SuggestionProvider; requests convert UTF-8 strings to code points
// and the engine's results back, each text once at its first place, and turn engine failures into empty
// answers.
//
// Failure: set-up never throws. When it fails (no "Language" setting, no dictionary resource, an
// unusable proximity description, no key on the key-geometry road) the bridge stays not ready,
// setUpError() tells why, and every request answers the empty list. A dictionary that exists but cannot
// be opened leaves the bridge ready; its requests answer the empty list.
//
// Thread safety: none. Every call, from construction to dismissWordSuggestor, must be serialised (the
// keyboard makes them on one serial queue). After dismissWordSuggestor the bridge answers empty lists.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Graphics/Geometry.h"
#include "SuggestionProvider/proximity_provider.h"

class SuggestionProvider;
namespace vocabrix {
class Dictionary;
}  // namespace vocabrix

// Requests made with code-point strings; `provider` must be set. A word of 0 or more than 48 code points
// answers nothing (both flags false) without asking the engine; a previous word of more than 48 code
// points is no previous word.
std::vector<std::string> getSuggestionForInput(const std::u32string &word, const std::u32string &previousWord,
                                               SuggestionProvider *provider, bool &autoCorrectionRefused,
                                               bool &canAutoCorrect,
                                               ProximityProvider::KeyCoordinate *touchPoint);
std::vector<std::string> getPredictionForInput(const std::u32string &word, const std::u32string &previousWord,
                                               SuggestionProvider *provider, bool &autoCorrectionRefused,
                                               bool &canAutoCorrect,
                                               ProximityProvider::KeyCoordinate *touchPoint);

class NVWordSuggestions {
  public:
    // Language road: reads "Language" from the standard user defaults.
    NVWordSuggestions();
    // Key-geometry road: key rectangles and characters of an on-screen keyboard of width x height; keys
    // beyond the shorter of the two lists are ignored. Requests then send the caller's touch points.
    NVWordSuggestions(std::vector<cg::Rect> keyFrames, std::vector<std::string> keyChars, double width,
                      double height);
    ~NVWordSuggestions();
    NVWordSuggestions(const NVWordSuggestions &) = delete;
    NVWordSuggestions &operator=(const NVWordSuggestions &) = delete;

    void setUp();
    void setUpWithCustomValues();
    // Builds the provider of the language road; throws what the provider throws.
    void initializeTheAutoCorrectionModuleForDicPath(const std::string &dictionaryPath,
                                                     const std::string &proximityDirectory,
                                                     const std::string &language);

    // Suggestions for `word` after `previousWord`, best first; writes the permission to auto-correct the
    // best one through `canAutoCorrect` (never null) unless the bridge is not ready or the request failed.
    // A word that the dictionary holds, case aside (see `replacesByShortcut`), is never given the permission,
    // whatever its probability and wherever the engine ranks it.
    std::vector<std::string> getSuggestionsForWord(const std::string &word, const std::string &previousWord,
                                                   cg::Point coordinate, bool *canAutoCorrect);
    // Next-word predictions after `previousWord`, best first; writes false through `canAutoCorrect`.
    std::vector<std::string> getPredicWord(const std::string &word, const std::string &previousWord,
                                           cg::Point coordinate, bool *canAutoCorrect);
    // Whether the dictionary puts `replacement` in the place of `word` through a shortcut that may always
    // replace it ("don't" for "dont", whose typed form is no word of its own). A word is looked up as typed,
    // in lower case, with a first capital only and in capitals. False while the bridge is not ready.
    bool replacesByShortcut(const std::string &word, const std::string &replacement) const;
    // The code points of a UTF-8 string; empty for a string that is not valid UTF-8.
    std::u32string getFromNSString(const std::string &text) const;
    // Releases the provider (once; later calls only print their line).
    void dismissWordSuggestor();

    bool isReady() const { return isReady_; }
    void setIsReady(bool ready) { isReady_ = ready; }
    const std::vector<cg::Rect> &keyFrames() const { return keyFrames_; }
    void setKeyFrames(std::vector<cg::Rect> frames) { keyFrames_ = std::move(frames); }
    const std::vector<std::string> &keyChars() const { return keyChars_; }
    void setKeyChars(std::vector<std::string> chars) { keyChars_ = std::move(chars); }
    const std::optional<std::string> &language() const { return language_; }
    void setLanguage(std::optional<std::string> language) { language_ = std::move(language); }
    const std::optional<ns::Bundle> &frameworkBundle() const { return frameworkBundle_; }
    void setFrameworkBundle(std::optional<ns::Bundle> bundle) { frameworkBundle_ = std::move(bundle); }
    double screenWidth() const { return screenWidth_; }
    void setScreenWidth(double width) { screenWidth_ = width; }
    double screenHeight() const { return screenHeight_; }
    void setScreenHeight(double height) { screenHeight_ = height; }
    bool useTouchPoint() const { return useTouchPoint_; }
    void setUseTouchPoint(bool use) { useTouchPoint_ = use; }

    // Why the last set-up failed; empty after a set-up that succeeded.
    const std::string &setUpError() const { return setUpError_; }

  private:
    void markReady();
    // The provider's dictionary while the bridge is ready; null otherwise.
    const vocabrix::Dictionary *dictionary() const;
    // Whether the dictionary holds `word` as a word, case aside (as `replacesByShortcut` looks it up).
    bool holdsWord(const std::string &word) const;
    ProximityProvider::KeyCoordinate touchPointOf(cg::Point coordinate) const;
    template <typename Request>
    std::vector<std::string> answer(const std::string &word, const std::string &previousWord,
                                    cg::Point coordinate, bool *canAutoCorrect, Request request);

    std::unique_ptr<SuggestionProvider> suggestor;
    std::vector<cg::Rect> keyFrames_;
    std::vector<std::string> keyChars_;
    std::optional<std::string> language_;
    std::optional<ns::Bundle> frameworkBundle_;
    double screenWidth_ = 0;
    double screenHeight_ = 0;
    bool useTouchPoint_ = false;
    bool isReady_ = false;
    std::string setUpError_;
    // Taken around the store that makes the bridge ready.
    std::mutex lock_;
};
