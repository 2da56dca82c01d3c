/*
 * Stands between the keyboard and the suggestion engine: UTF-8 words go in, a list of distinct
 * UTF-8 words and an auto-correction flag come out. Each constructor runs its own set-up, which
 * finds the dictionary for the language setting, builds the provider in suggestor and marks the
 * object ready; a standard exception on the way is kept as text in setUpError_. Both queries go
 * through answer, which converts the text, calls the matching free function and filters what it
 * returns. holdsWord and replacesByShortcut ask the dictionary directly, trying several letter
 * cases.
 */
#include "SuggestionProvider/NVWordSuggestions.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Text/Text.h"
#include "SuggestionProvider/language_resources.h"
#include "SuggestionProvider/suggestion_provider.h"
#include "libDict/defines.h"
#include "libDict/suggest/core/dictionary/binary_dictionary_shortcut_iterator.h"
#include "libDict/suggest/core/dictionary/dictionary.h"
#include "libDict/suggest/core/policy/dictionary_structure_with_buffer_policy.h"
#include "libDict/suggest/core/session/prev_words_info.h"
#include "libDict/suggest/core/suggest_options.h"
#include "libDict/utils/output_line_sink.h"

namespace {

constexpr int MAX_RESULT_COUNT = 18;
constexpr int OPTION_COUNT = 4;
// The most shortcut targets of one word that a look-up reads, so that a damaged list never keeps it going;
// the bundled dictionary gives a form one shortcut.
constexpr int MOST_SHORTCUTS_READ = 64;
constexpr const char *LANGUAGE_KEY = "Language";
// The message of the engine's error for a dictionary that did not open.
constexpr const char *NO_DICTIONARY_MESSAGE = "Dictionary Buffer Policy is nil.";

// The values one request hands to the provider; nothing of them outlives the request.
struct RequestValues {
    int word[vocabrix::WORD_CODE_POINT_LIMIT];
    int previousWord[vocabrix::WORD_CODE_POINT_LIMIT];
    int options[OPTION_COUNT] = {0, 0, 0, 0};
    vocabrix::PrevWordsInfo prevWordsInfo;
    vocabrix::SuggestOptions suggestOptions{options, OPTION_COUNT};

    // Slots without a letter hold NO_CODE_POINT, and letters beyond the last slot are dropped.
    // prevWordsInfo is assigned last because it is made from the filled previousWord array.
    RequestValues(const std::u32string &typed, const std::u32string &previous) {
        std::fill(std::begin(word), std::end(word), vocabrix::NO_CODE_POINT);
        std::fill(std::begin(previousWord), std::end(previousWord), vocabrix::NO_CODE_POINT);
        const size_t typedCount = std::min<size_t>(typed.size(), vocabrix::WORD_CODE_POINT_LIMIT);
        for (size_t i = 0; i < typedCount; ++i) word[i] = static_cast<int>(typed[i]);
        const size_t previousCount = std::min<size_t>(previous.size(), vocabrix::WORD_CODE_POINT_LIMIT);
        for (size_t i = 0; i < previousCount; ++i) previousWord[i] = static_cast<int>(previous[i]);
        // The full count: a previous word too long for the slots makes no previous word at all.
        prevWordsInfo = vocabrix::PrevWordsInfo(
                previousWord, static_cast<int>(std::min<size_t>(previous.size(), INT_MAX)), false);
    }
};

// Drops the fraction toward zero, so 37.9 gives 37 and -0.5 gives 0. The clamp comes first because
// casting a double outside the range of int is undefined; infinity ends at INT_MAX, and NaN, which
// has no place in the range, becomes 0.
int truncateToInt(const double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Unlike truncateToInt it passes NaN on. Infinities and doubles too large for a float become the
// largest finite float of the same sign.
float toFloat(const double value) {
    if (std::isnan(value)) return static_cast<float>(value);
    return static_cast<float>(std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

// The first byte of the UTF-8 form as a signed byte, as the key code of the key-geometry road; 0 for an
// empty text.
int firstByteCode(const std::string &text) {
    // "a" gives 97. "é" starts with the byte 0xC3, which is 195 unsigned and -61 here; the
    // explicit signed char makes that the same whether or not plain char is signed.
    return text.empty() ? 0 : static_cast<int>(static_cast<signed char>(text.front()));
}

// Throws when the file is not in the bundle, so callers never handle an empty path; the set-up
// functions catch the error and keep its message.
std::string resourcePath(const ns::Bundle &bundle, const std::string &name, const std::string &extension) {
    const auto path = bundle.pathForResource(name, extension);
    if (!path) {
        throw std::runtime_error("the resources in " + bundle.bundlePath().string() + " hold no " + name +
                                 "." + extension);
    }
    return path->string();
}

// The forms in which a dictionary may hold a typed word, case aside: as typed, in lower case, with a first
// capital only, and in capitals ("thx" for "Thx", "Bjorn" for "bjorn", "b" for "B"). Each once.
std::vector<std::vector<int>> caseForms(const std::string &word) {
    // A typed word holds no blank, so `capitalized` gives its one first capital.
    std::vector<std::vector<int>> forms;
    // "Thx" gives "Thx", "thx" and "THX": the capitalized form equals the typed one and is
    // dropped. The typed form stays first.
    for (const std::string &form :
         {word, ns::lowercased(word), ns::capitalized(word), ns::uppercased(word)}) {
        const std::optional<std::u32string> codePoints = ns::utf8ToUtf32(form);
        // Text that is not valid UTF-8 or is empty adds no form, so the look-ups below then find
        // nothing.
        if (!codePoints || codePoints->empty()) continue;
        std::vector<int> ints(codePoints->begin(), codePoints->end());
        if (std::find(forms.begin(), forms.end(), ints) == forms.end()) forms.push_back(std::move(ints));
    }
    return forms;
}

// There is no fallback language: a missing setting throws and makes the set-up fail.
std::string languageSetting() {
    std::optional<std::string> language = ns::UserDefaults::standard().stringForKey(LANGUAGE_KEY);
    if (!language) throw std::runtime_error("the \"Language\" setting has no value");
    return *language;
}

}  // namespace

std::vector<std::string> getSuggestionForInput(const std::u32string &word, const std::u32string &previousWord,
                                               SuggestionProvider *provider, bool &autoCorrectionRefused,
                                               bool &canAutoCorrect,
                                               ProximityProvider::KeyCoordinate *touchPoint) {
    // RequestValues would cut a longer word, while the count passed on is the full word.size().
    // Turning such words away here keeps that count within the filled slots. Both flags are
    // written, so the caller does not read old values.
    if (word.empty() || word.size() > static_cast<size_t>(vocabrix::WORD_CODE_POINT_LIMIT)) {
        autoCorrectionRefused = false;
        canAutoCorrect = false;
        return {};
    }
    RequestValues values(word, previousWord);
    return provider->getSuggestions(MAX_RESULT_COUNT, values.word, static_cast<int>(word.size()),
                                    &values.prevWordsInfo, &values.suggestOptions, autoCorrectionRefused,
                                    canAutoCorrect, touchPoint);
}

// Takes the same parameters as getSuggestionForInput so that answer can call either one. Only the
// previous word matters; the flags are left as the caller set them.
std::vector<std::string> getPredictionForInput(const std::u32string & /*word*/,
                                               const std::u32string &previousWord,
                                               SuggestionProvider *provider, bool & /*autoCorrectionRefused*/,
                                               bool & /*canAutoCorrect*/,
                                               ProximityProvider::KeyCoordinate * /*touchPoint*/) {
    RequestValues values(std::u32string(), previousWord);
    return provider->getPredictions(MAX_RESULT_COUNT, &values.prevWordsInfo);
}

NVWordSuggestions::NVWordSuggestions() {
    setUp();
}

NVWordSuggestions::NVWordSuggestions(std::vector<cg::Rect> keyFrames, std::vector<std::string> keyChars,
                                     const double width, const double height)
    : keyFrames_(std::move(keyFrames)),
      keyChars_(std::move(keyChars)),
      screenWidth_(width),
      screenHeight_(height),
      useTouchPoint_(true) {
    // Runs after the members are filled, because the set-up reads the keys and the screen size
    // from them.
    setUpWithCustomValues();
}

NVWordSuggestions::~NVWordSuggestions() = default;

// Called as the last step that matters in both set-ups, after suggestor has been filled; the
// queries return nothing until then.
void NVWordSuggestions::markReady() {
    std::lock_guard<std::mutex> guard(lock_);
    isReady_ = true;
}

void NVWordSuggestions::setUp() {
    isReady_ = false;
    setUpError_.clear();
    try {
        frameworkBundle_ = ns::Bundle::frameworkBundle();
        const std::string language = languageSetting();
        const std::string dictionaryPath =
                resourcePath(*frameworkBundle_, languageResources(language).dictionary, "dic");
        // This road gives the provider the bundle's directory, where setUpWithCustomValues gives
        // it the key geometry and two description files.
        initializeTheAutoCorrectionModuleForDicPath(dictionaryPath, frameworkBundle_->bundlePath().string(),
                                                    language);
    } catch (const std::exception &error) {
        // The creator cannot be handed an error from a plain constructor; it finds the bridge not ready.
        suggestor.reset();
        setUpError_ = error.what();
        return;
    }
    markReady();
    vocabrix::OutputLineSink::current().write("set up called for word suggestions\n");
    vocabrix::OutputLineSink::current().flush();
}

void NVWordSuggestions::setUpWithCustomValues() {
    isReady_ = false;
    setUpError_.clear();
    try {
        frameworkBundle_ = ns::Bundle::frameworkBundle();
        language_ = languageSetting();
        const LanguageResources &resources = languageResources(*language_);
        // All three files must be present: a missing one throws before a provider is built, and
        // the whole set-up fails.
        const std::string dictionaryPath = resourcePath(*frameworkBundle_, resources.dictionary, "dic");
        const std::string firstPath = resourcePath(*frameworkBundle_, resources.lowerCaseDescription, "json");
        const std::string secondPath =
                resourcePath(*frameworkBundle_, resources.upperCaseDescription, "json");

        // A key needs both its rectangle and its character.
        const size_t n = std::min(keyFrames_.size(), keyChars_.size());
        // Parallel arrays with one slot per key, where index i is the same key in each. A key "a"
        // at x 37.5 gets x 37, code 97 and upper code 65. With 30 rectangles and 28 characters, n
        // is 28 and the last two rectangles are left out.
        std::vector<int> xs(n), ys(n), widths(n), heights(n), codes(n), upperCodes(n);
        for (size_t i = 0; i < n; ++i) {
            xs[i] = truncateToInt(keyFrames_[i].origin.x);
            ys[i] = truncateToInt(keyFrames_[i].origin.y);
            widths[i] = truncateToInt(keyFrames_[i].size.width);
            heights[i] = truncateToInt(keyFrames_[i].size.height);
            codes[i] = firstByteCode(keyChars_[i]);
            upperCodes[i] = firstByteCode(ns::uppercased(keyChars_[i]));
        }
        vocabrix::OutputLineSink::current().write("Set up with custom values called\n");
        vocabrix::OutputLineSink::current().flush();
        language_ = languageSetting();
        suggestor = std::make_unique<SuggestionProvider>(
                *language_, dictionaryPath, truncateToInt(screenWidth_), truncateToInt(screenHeight_),
                static_cast<int>(std::min<size_t>(n, INT_MAX)), codes.data(), upperCodes.data(), xs.data(),
                ys.data(), widths.data(), heights.data(), firstPath, secondPath);
    } catch (const std::exception &error) {
        // An exception leaves any earlier provider in place, since the assignment was not reached.
        // Dropping it keeps a failed set-up from holding on to a provider made for other settings.
        suggestor.reset();
        setUpError_ = error.what();
        return;
    }
    markReady();
}

void NVWordSuggestions::initializeTheAutoCorrectionModuleForDicPath(const std::string &dictionaryPath,
                                                                    const std::string &proximityDirectory,
                                                                    const std::string &language) {
    suggestor = std::make_unique<SuggestionProvider>(language, dictionaryPath, proximityDirectory);
}

// Text that is not valid UTF-8 becomes empty. As the typed word it then gets no suggestions; as
// the previous word it counts as none.
std::u32string NVWordSuggestions::getFromNSString(const std::string &text) const {
    return ns::utf8ToUtf32(text).value_or(std::u32string());
}

// Without touch points the caller's coordinate is ignored, and both axes carry NO_TOUCH_COORDINATE
// instead.
ProximityProvider::KeyCoordinate NVWordSuggestions::touchPointOf(const cg::Point coordinate) const {
    return ProximityProvider::KeyCoordinate(
            useTouchPoint_ ? toFloat(coordinate.x) : static_cast<float>(NO_TOUCH_COORDINATE),
            useTouchPoint_ ? toFloat(coordinate.y) : static_cast<float>(NO_TOUCH_COORDINATE));
}

// The shared path of both queries; request is getSuggestionForInput or getPredictionForInput. A
// runtime_error from the engine ends in an empty list, while other kinds of exception go on to the
// caller.
template <typename Request>
std::vector<std::string> NVWordSuggestions::answer(const std::string &word, const std::string &previousWord,
                                                   const cg::Point coordinate, bool *canAutoCorrect,
                                                   Request request) {
    // Both checks are needed: dismissWordSuggestor empties suggestor but leaves isReady_ as it
    // was. This early return does not write canAutoCorrect, so the caller should give its flag a
    // value beforehand.
    if (!isReady_ || !suggestor) return {};
    try {
        const std::u32string wordCodePoints = getFromNSString(word);
        const std::u32string previousCodePoints = getFromNSString(previousWord);
        ProximityProvider::KeyCoordinate touchPoint = touchPointOf(coordinate);
        bool autoCorrectionRefused = false;
        bool mayAutoCorrect = false;
        const std::vector<std::string> texts = request(wordCodePoints, previousCodePoints, suggestor.get(),
                                                       autoCorrectionRefused, mayAutoCorrect, &touchPoint);
        // Each text once, at its first place: the engine finds one word by several roads (a shortcut and the
        // word itself, two spellings cut to the same bytes), and a repeat would take a place of another word.
        std::vector<std::string> strings;
        // The engine's order is kept: "dont", "don't", "dont" becomes "dont", "don't". Invalid
        // UTF-8 is left out as well, so the list may be shorter than what the engine gave.
        for (const std::string &text : texts) {
            if (ns::isValidUtf8(text) && std::find(strings.begin(), strings.end(), text) == strings.end()) {
                strings.push_back(text);
            }
        }
        // A word of the dictionary is no typo, whatever its probability and wherever the engine ranks it.
        if (mayAutoCorrect && holdsWord(word)) mayAutoCorrect = false;
        // Reached only when the request succeeded; after an exception the caller's flag keeps its
        // old value. A null pointer means the caller does not want the flag.
        if (canAutoCorrect != nullptr) *canAutoCorrect = mayAutoCorrect;
        return strings;
    } catch (const std::runtime_error &error) {
        // Compares the whole message, so NO_DICTIONARY_MESSAGE must match the engine's text
        // exactly for the line to be written. The result is empty either way.
        if (std::string(error.what()) == NO_DICTIONARY_MESSAGE)
            vocabrix::OutputLineSink::current().write("Error Message = Buffer policy\n");
        return {};
    }
}

std::vector<std::string> NVWordSuggestions::getSuggestionsForWord(const std::string &word,
                                                                  const std::string &previousWord,
                                                                  const cg::Point coordinate,
                                                                  bool *canAutoCorrect) {
    return answer(word, previousWord, coordinate, canAutoCorrect, getSuggestionForInput);
}

std::vector<std::string> NVWordSuggestions::getPredicWord(const std::string &word,
                                                          const std::string &previousWord,
                                                          const cg::Point coordinate, bool *canAutoCorrect) {
    // Predictions never allow auto-correction: the flag the request leaves is false.
    return answer(word, previousWord, coordinate, canAutoCorrect, getPredictionForInput);
}

// The pointer comes from the provider in suggestor, so fetch it for each use and do not keep it
// across a dismissal or a new set-up.
const vocabrix::Dictionary *NVWordSuggestions::dictionary() const {
    return isReady_ && suggestor ? suggestor->getDictionary() : nullptr;
}

// One form with a probability is enough: "bjorn" counts as held when the dictionary has only
// "Bjorn". With no dictionary the answer is false, which in answer leaves the engine's decision as
// it is.
bool NVWordSuggestions::holdsWord(const std::string &word) const {
    const vocabrix::Dictionary *const words = dictionary();
    if (words == nullptr) return false;
    for (const std::vector<int> &form : caseForms(word)) {
        // A form that is no word of its own ("dont", marked not a word for its shortcut) or a blacklisted
        // one has no probability.
        if (words->getProbability(form.data(), static_cast<int>(form.size())) !=
            vocabrix::NO_PROBABILITY_VALUE)
            return true;
    }
    return false;
}

// Looks up each case form of the word, walks the shortcuts of each form found, and stops at the
// first whitelisted target equal to the replacement. The case forms apply to the word only: the
// replacement must match byte for byte, so "Don't" does not match a target "don't".
bool NVWordSuggestions::replacesByShortcut(const std::string &word, const std::string &replacement) const {
    const vocabrix::Dictionary *const words = dictionary();
    const vocabrix::DictionaryStructureWithBufferPolicy *const structure =
            words != nullptr ? words->getDictionaryStructurePolicy() : nullptr;
    if (structure == nullptr) return false;
    for (const std::vector<int> &form : caseForms(word)) {
        // Lower case need not be forced, because caseForms already supplies the lower-case form as
        // one of its tries.
        const int node = structure->getTerminalPtNodePositionOfWord(
                form.data(), static_cast<int>(form.size()), false /* forceLowerCaseSearch */);
        if (node == vocabrix::NO_DICT_POSITION) continue;
        vocabrix::BinaryDictionaryShortcutIterator shortcuts(structure->getShortcutsStructurePolicy(),
                                                             structure->getShortcutPositionOfPtNode(node));
        // The read limit starts again for each form. It is tested before the iterator is asked, so
        // after 64 targets the list is not touched again.
        for (int read = 0; read < MOST_SHORTCUTS_READ && shortcuts.hasNextShortcutTarget(); ++read) {
            int target[vocabrix::WORD_CODE_POINT_LIMIT];
            int length = 0;
            bool whitelisted = false;
            shortcuts.nextShortcutTarget(vocabrix::WORD_CODE_POINT_LIMIT, target, &length, &whitelisted);
            // A target that is not whitelisted does not count, even when its text is the same; the
            // flag is tested first, which also spares the encoding.
            if (whitelisted && SuggestionProvider::encodeCodePointsAsUtf8(target, length) == replacement)
                return true;
        }
    }
    return false;
}

void NVWordSuggestions::dismissWordSuggestor() {
    vocabrix::OutputLineSink::current().write("delete called for word suggestions\n");
    vocabrix::OutputLineSink::current().flush();
    // From here on the queries return empty lists and dictionary() returns null. Calling this
    // again is harmless, since resetting an empty pointer does nothing.
    suggestor.reset();
}
