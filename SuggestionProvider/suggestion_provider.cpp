/*
 * Turns the code points typed so far into ranked suggestion texts and a decision on whether the
 * best one may replace the typed word. A request picks a keyboard model by the newest code point,
 * writes key centres into the coordinate arrays, lets the dictionary search fill a result set,
 * then ranks the results, drops the typed word and applies the auto-correction checks. Predictions
 * take a shorter path that needs only the dictionary and the previous words. The coordinate arrays
 * and the traverse session are members reused by successive requests, so two requests must not
 * overlap. Both constructors build the proximity models first and open the dictionary after them.
 */
#include "SuggestionProvider/suggestion_provider.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <stdexcept>

#include "libDict/suggest/core/dictionary/dictionary.h"
#include "libDict/suggest/core/layout/proximity_info.h"
#include "libDict/suggest/core/result/suggestion_results.h"
#include "libDict/suggest/core/session/dic_traverse_session.h"
#include "libDict/suggest/core/session/prev_words_info.h"
#include "libDict/suggest/core/suggest_options.h"
#include "libDict/suggest/policyimpl/dictionary/structure/dictionary_structure_with_buffer_policy_factory.h"
#include "libDict/utils/autocorrection_threshold_utils.h"
#include "libDict/utils/output_line_sink.h"

namespace {

using vocabrix::SuggestedWord;

// A whitelisted shortcut target: the dictionary says it may always replace its typed form.
constexpr int KIND_WHITELIST = SuggestedWord::KIND_WHITELIST;
// Typed words shorter than this are never blocked by the safety net.
constexpr int SAFETY_NET_MIN_TYPED_LENGTH = 4;

// Toward zero, saturating at the int range; a NaN gives `nanValue`.
int truncateToInt(const float value, const int nanValue) {
    // NaN must be caught first: it fails both range comparisons below and would reach the cast,
    // where converting it is undefined behaviour.
    if (std::isnan(value)) return nanValue;
    // The bound is 2^31, which a float holds exactly; INT_MAX itself has no exact float form.
    // Values inside the bounds lose their fraction, so 3.9 gives 3 and -3.9 gives -3.
    if (value >= 2147483648.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}

std::string textOf(const SuggestedWord &word) {
    return SuggestionProvider::encodeCodePointsAsUtf8(word.getCodePoint(), word.getCodePointCount());
}

// The results best first: by score, highest first, and among equal scores in the order the results
// yield them (the longer word first).
std::vector<SuggestedWord> rankedWords(const vocabrix::SuggestionResults &results) {
    // Plain auto makes a local queue, so popping it empty does not drain the results.
    auto queue = results.getSuggestedWords();
    // The map sorts scores ascending and is read backwards below, while each vector keeps pop
    // order. Words popped as A(5), B(9), C(5) come out as B, A, C.
    std::map<int, std::vector<SuggestedWord>> groups;
    while (!queue.empty()) {
        groups[queue.top().getScore()].push_back(queue.top());
        queue.pop();
    }
    std::vector<SuggestedWord> ranked;
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        for (SuggestedWord &word : group->second) ranked.push_back(std::move(word));
    }
    return ranked;
}

std::vector<std::string> textsOf(const vocabrix::SuggestionResults &results) {
    std::vector<std::string> texts;
    for (const SuggestedWord &word : rankedWords(results)) texts.push_back(textOf(word));
    return texts;
}

}  // namespace

// The models are built in the initialiser list, so a refused description throws before the
// dictionary file is touched.
SuggestionProvider::SuggestionProvider(const std::string &language, const std::string &dictionaryPath,
                                       const std::string &proximityDirectory)
    : proximityProvider(std::make_unique<ProximityProvider>(language, proximityDirectory)) {
    openDictionary(dictionaryPath);
}

SuggestionProvider::SuggestionProvider(const std::string &language, const std::string &dictionaryPath,
                                       const int keyboardWidth, const int keyboardHeight, const int keyCount,
                                       const int *keyCharCodes, const int *upperCaseKeyCharCodes,
                                       const int *keyXCoordinates, const int *keyYCoordinates,
                                       const int *keyWidths, const int *keyHeights,
                                       const std::string &firstProximityFilePath,
                                       const std::string &secondProximityFilePath) {
    // The first key's size stands for the most common key size, so there must be a first key.
    if (keyCount < 1 || keyWidths == nullptr || keyHeights == nullptr) {
        throw std::runtime_error("a keyboard needs at least one key");
    }
    // The upper-case codes go before the plain ones because the provider takes its shifted codes
    // first. Both are const int pointers, so swapping them would still compile and would tie each
    // code set to the other description's grid.
    proximityProvider = std::make_unique<ProximityProvider>(
            language.c_str(), keyboardWidth, keyboardHeight, keyWidths[0], keyHeights[0], keyCount,
            keyXCoordinates, keyYCoordinates, keyWidths, keyHeights, upperCaseKeyCharCodes, keyCharCodes,
            firstProximityFilePath, secondProximityFilePath);
    openDictionary(dictionaryPath);
}

// Defined here because the header only forward-declares the engine types, and unique_ptr needs
// them complete to delete them. The resets release the dictionary before the session; default
// member destruction would take the session first.
SuggestionProvider::~SuggestionProvider() {
    dictionary.reset();
    traverseSession.reset();
    proximityProvider.reset();
}

void SuggestionProvider::openDictionary(const std::string &dictionaryPath) {
    std::string path = dictionaryPath;
    // The size is -1 for a file that cannot be read, and it is handed on unchanged: the Dictionary
    // object is created either way, so the pointer is set and the failure shows up only in later
    // requests.
    const int size = get_file_size(path);
    dictionary = std::make_unique<vocabrix::Dictionary>(
            vocabrix::DictionaryStructureWithBufferPolicyFactory::newPolicyForExistingDictFile(
                    path.c_str(), 0, size, false));
    // A file exactly at the threshold already gets the large cache. The flag is kept as well as
    // passed to the session, so that usesLargeCache reports what the session was built with.
    largeCache =
            static_cast<std::int64_t>(size) >=
            static_cast<std::int64_t>(vocabrix::DicTraverseSession::
                                              DICTIONARY_SIZE_THRESHOLD_TO_USE_LARGE_CACHE_FOR_SUGGESTION);
    traverseSession = std::make_unique<vocabrix::DicTraverseSession>(largeCache);
}

int SuggestionProvider::get_file_size(std::string &path) {
    // Opening at the end makes the first tellg the file length. A failed tellg returns -1, which
    // the range check below also turns into -1.
    std::ifstream stream(path, std::ios::in | std::ios::binary | std::ios::ate);
    if (!stream) return -1;
    const std::streamoff size = stream.tellg();
    // A size the int cannot hold would wrap; such a file is not opened at all.
    if (size < 0 || size > static_cast<std::streamoff>(INT_MAX)) return -1;
    return static_cast<int>(size);
}

std::string SuggestionProvider::encodeCodePointsAsUtf8(const int *codePoints, const int count) {
    std::string text;
    if (codePoints == nullptr) return text;
    for (int i = 0; i < count; ++i) {
        const int codePoint = codePoints[i];
        // Zero and negative values end the text, so the cast below sees positive values only. A
        // first code point of 0 gives an empty string.
        if (codePoint <= 0) break;
        const auto value = static_cast<std::uint32_t>(codePoint);
        if (value <= 0x7F) {
            text.push_back(static_cast<char>(value));
            continue;
        }
        // Lead byte and number of continuation bytes of the (31-bit) UTF-8 forms.
        int continuation;
        std::uint32_t lead;
        if (value <= 0x7FF) {
            continuation = 1;
            lead = 0xC0;
        } else if (value <= 0xFFFF) {
            continuation = 2;
            lead = 0xE0;
        } else if (value <= 0x1FFFFF) {
            continuation = 3;
            lead = 0xF0;
        } else if (value <= 0x3FFFFFF) {
            continuation = 4;
            lead = 0xF8;
        } else {
            // The largest int, 0x7FFFFFFF, leaves 1 after a shift by 30 bits, so the lead byte is
            // at most 0xFD and nothing spills out of it.
            continuation = 5;
            lead = 0xFC;
        }
        // The lead byte takes the topmost bits and the loop adds the rest six at a time, highest
        // first. For 0x627, 0xC0 | 0x18 gives 0xD8, then 0x80 | 0x27 gives 0xA7.
        text.push_back(static_cast<char>(lead | (value >> (6 * continuation))));
        for (int shift = 6 * (continuation - 1); shift >= 0; shift -= 6) {
            text.push_back(static_cast<char>(0x80 | ((value >> shift) & 0x3F)));
        }
    }
    return text;
}

// The two flags are never both true: a refusal needs ruleAllows to be false, a correction needs it
// to be true. Coordinate slots past inputSize keep values from earlier, longer words, so only the
// first inputSize slots belong to the current request.
std::vector<std::string> SuggestionProvider::getSuggestions(
        const int maxCount, int *inputCodePoints, const int inputSize, vocabrix::PrevWordsInfo *prevWordsInfo,
        vocabrix::SuggestOptions *suggestOptions, bool &autoCorrectionRefused, bool &canAutoCorrect,
        const ProximityProvider::KeyCoordinate *touchPoint) {
    // The coordinate slots hold one word of at most WORD_CODE_POINT_LIMIT code points.
    if (inputCodePoints == nullptr || inputSize < 1 || inputSize > WORD_CODE_POINT_LIMIT) {
        // Early returns set both flags too, so the caller does not read values left from a
        // previous request.
        autoCorrectionRefused = false;
        canAutoCorrect = false;
        return {};
    }
    // Safe to index only after the size check above. The newest code point alone picks the model
    // for the whole word.
    const int last = inputSize - 1;
    // The search needs a keyboard model; a language without descriptions has none.
    vocabrix::ProximityInfo *const proximityInfo = proximityProvider->getProximity(inputCodePoints[last]);
    if (proximityInfo == nullptr) {
        autoCorrectionRefused = false;
        canAutoCorrect = false;
        return {};
    }
    // Every slot is the key of its own code point, so a word that did not arrive one key at a time is
    // still typed where its letters are; only the newest key may carry a real touch point.
    for (int i = 0; i < inputSize; ++i) {
        // The lookup never returns null, so no check is needed; a code point without a key puts
        // its slot at (0, 0).
        const ProximityProvider::KeyCoordinate *const key =
                proximityProvider->getKeyCoordinate(inputCodePoints[i]);
        xCoordinates[i] = truncateToInt(key->x, 0);
        yCoordinates[i] = truncateToInt(key->y, 0);
    }
    if (touchPoint != nullptr) {
        // NaN maps to the no-touch value, so that axis keeps the key centre. A touch of (12.7,
        // 10000) sets x to 12 and leaves y alone. The comparison follows truncation, so 10000.4
        // also counts as no touch.
        const int touchX = truncateToInt(touchPoint->x, NO_TOUCH_COORDINATE);
        const int touchY = truncateToInt(touchPoint->y, NO_TOUCH_COORDINATE);
        if (touchX != NO_TOUCH_COORDINATE) xCoordinates[last] = touchX;
        if (touchY != NO_TOUCH_COORDINATE) yCoordinates[last] = touchY;
    }

    vocabrix::SuggestionResults results(maxCount);
    // Times and pointer ids are not filled by this method, unlike the coordinates. If the search
    // throws, the flags have not been assigned yet.
    dictionary->getSuggestions(proximityInfo, traverseSession.get(), xCoordinates, yCoordinates, inputTimes,
                               pointerIds, inputCodePoints, inputSize, prevWordsInfo, suggestOptions,
                               languageWeight, &results);

    // Encoded by the same routine as the results, so the equality test below is an exact match of
    // code points: "Hello" is not the typed word "hello".
    const std::string typedText = encodeCodePointsAsUtf8(inputCodePoints, inputSize);
    std::vector<std::string> output;
    std::vector<SuggestedWord> outputWords;
    bool typedWordFound = false;
    // The typed word is dropped after the search, so the list can be shorter than the result set.
    // The texts and words that remain are pushed together, so equal indices in both vectors mean
    // the same suggestion.
    for (SuggestedWord &word : rankedWords(results)) {
        std::string text = textOf(word);
        if (text == typedText) {
            typedWordFound = true;
            continue;
        }
        output.push_back(std::move(text));
        outputWords.push_back(std::move(word));
    }

    const bool whitelisted = !outputWords.empty() && isWhiteListedWord(outputWords.front());
    // Only a whitelisted best word is restricted here: it needs more than one byte of typed text,
    // and the typed word must be absent from the results. If "i" is typed and the best word is
    // whitelisted, the size is 1, so the correction is refused.
    const bool ruleAllows = !whitelisted || (typedText.size() > 1 && !typedWordFound);
    autoCorrectionRefused = !typedText.empty() && !ruleAllows;
    // The emptiness test comes first because front() on an empty vector is undefined. A typed word
    // found among the results blocks replacement even when the best word is not whitelisted and no
    // refusal is reported.
    canAutoCorrect = !outputWords.empty() && !typedWordFound && ruleAllows &&
                     suggestionExceedsAutoCorrectionThreshold(outputWords.front(), inputCodePoints, inputSize,
                                                              AUTO_CORRECTION_THRESHOLD);
    return output;
}

std::vector<std::string> SuggestionProvider::getPredictions(const int maxCount,
                                                            vocabrix::PrevWordsInfo *prevWordsInfo) {
    vocabrix::SuggestionResults results(maxCount);
    // No keyboard model, coordinates or traverse session are passed, so predictions also work for
    // a language without proximity descriptions.
    dictionary->getPredictions(prevWordsInfo, &results);
    return textsOf(results);
}

std::vector<std::string> SuggestionProvider::getEmptySuggestions(const int maxCount,
                                                                 vocabrix::PrevWordsInfo *prevWordsInfo) {
    return getPredictions(maxCount, prevWordsInfo);
}

bool SuggestionProvider::isWhiteListedWord(const SuggestedWord &word) const {
    return word.getType() == KIND_WHITELIST;
}

bool SuggestionProvider::suggestionExceedsAutoCorrectionThreshold(const SuggestedWord &suggestion,
                                                                  const int *typedCodePoints,
                                                                  const int typedCount,
                                                                  const float threshold) const {
    // A whitelisted word skips both the score threshold and the safety net below.
    if (isWhiteListedWord(suggestion)) return true;
    const float normalizedScore = vocabrix::AutocorrectionThresholdUtils::calcNormalizedScore(
            typedCodePoints, typedCount, suggestion.getCodePoint(), suggestion.getCodePointCount(),
            suggestion.getScore());
    // Written as a negated >= so that a NaN score is rejected; a plain < would let it through.
    if (!(normalizedScore >= threshold)) return false;
    return !shouldBlockAutoCorrectionBySafetyNet(typedCodePoints, typedCount, suggestion.getCodePoint(),
                                                 suggestion.getCodePointCount());
}

bool SuggestionProvider::shouldBlockAutoCorrectionBySafetyNet(const int *typedCodePoints,
                                                              const int typedCount,
                                                              const int *suggestionCodePoints,
                                                              const int suggestionCount) const {
    if (typedCount < SAFETY_NET_MIN_TYPED_LENGTH) return false;
    // Integer division: 4 or 5 typed code points allow 3 edits, 6 or 7 allow 4. A distance equal
    // to the limit still passes, so for 4 typed code points only a distance of 4 or more blocks.
    const int limit = typedCount / 2 + 1;
    return vocabrix::AutocorrectionThresholdUtils::editDistance(
                   typedCodePoints, typedCount, suggestionCodePoints, suggestionCount) > limit;
}

std::string SuggestionProvider::getWhitelistedWordOrNull(std::vector<SuggestedWord> words) const {
    // Looks at the last word, whereas getSuggestions tests the front of its best-first list, so
    // the order of the list passed in matters. Nothing found is an empty string, not a null.
    if (!words.empty() && isWhiteListedWord(words.back())) return textOf(words.back());
    return std::string();
}

bool SuggestionProvider::getSuggestedWordsExcludingTypedWordsForRecorrection(
        std::vector<SuggestedWord> &words, const std::string &typedText) const {
    bool removed = false;
    // The index advances only when a word is kept: erasing shifts the next word into slot i, and
    // stepping on would skip it. Each word is therefore visited, and its type written out, exactly
    // once, before it can be removed.
    for (size_t i = 0; i < words.size();) {
        vocabrix::OutputLineSink::current().write(
                "currentSuggestion.getType(): " + std::to_string(words[i].getType()) + "\n");
        if (words[i].getType() == 0 || textOf(words[i]) == typedText) {
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        } else {
            ++i;
        }
    }
    return removed;
}
