// The engine's front object for one opened dictionary: owns the structure and the two search
// engines (typed and gesture input) and offers suggestions, next-word predictions, probability
// lookups and the update operations of updatable dictionaries.
//
// The structure may be empty (nothing could be opened): suggestion requests then fail in the
// traverse session with std::runtime_error("Dictionary Buffer Policy is nil."), and every other
// operation answers as for an unknown word (nothing added, -1, false, empty text).
// One request at a time; the caller serialises calls.
#pragma once

#include <cstdint>
#include <memory>

#include "libDict/suggest/core/dictionary/ngram_listener.h"
#include "libDict/suggest/core/suggest/suggest_interface.h"

namespace vocabrix {

class BigramProperty;
class DicTraverseSession;
class DictionaryStructureWithBufferPolicy;
class PrevWordsInfo;
class ProximityInfo;
class SuggestionResults;
class SuggestOptions;
class UnigramProperty;

class Dictionary {
  public:
    // Option 0 of a request: gesture input.
    static constexpr int GESTURE_OPTION_INDEX = 0;

    explicit Dictionary(
            std::unique_ptr<DictionaryStructureWithBufferPolicy> &&dictionaryStructureWithBufferPolicy);
    ~Dictionary();

    Dictionary(const Dictionary &) = delete;
    Dictionary &operator=(const Dictionary &) = delete;

    void getSuggestions(ProximityInfo *proximityInfo, DicTraverseSession *traverseSession, int *xcoordinates,
                        int *ycoordinates, int *times, int *pointerIds, int *inputCodePoints, int inputSize,
                        const PrevWordsInfo *prevWordsInfo, const SuggestOptions *suggestOptions,
                        float languageWeight, SuggestionResults *outSuggestionResults) const;
    void getPredictions(const PrevWordsInfo *prevWordsInfo, SuggestionResults *outSuggestionResults) const;

    int getProbability(const int *word, int length) const;
    int getMaxProbabilityOfExactMatches(const int *word, int length) const;
    int getNgramProbability(const PrevWordsInfo *prevWordsInfo, const int *word, int length) const;

    bool addUnigramEntry(const int *codePoints, int codePointCount, const UnigramProperty *unigramProperty);
    bool removeUnigramEntry(const int *codePoints, int codePointCount);
    bool addNgramEntry(const PrevWordsInfo *prevWordsInfo, const BigramProperty *bigramProperty);
    bool removeNgramEntry(const PrevWordsInfo *prevWordsInfo, const int *word, int length);
    bool flush(const char *filePath);
    bool flushWithGC(const char *filePath);
    bool needsToRunGC(bool mindsBlockByGC);

    // Writes a zero-terminated answer into outResult (empty when there is no structure).
    void getProperty(const char *query, int queryLength, char *outResult, int maxResultLength);
    // Writes one word per call and returns the token of the next; without a structure, no word and 0.
    int getNextWordAndNextToken(int token, int *outCodePoints, int *outCodePointCount);

    // Non-owning; null when the dictionary has no structure.
    const DictionaryStructureWithBufferPolicy *getDictionaryStructurePolicy() const {
        return mDictionaryStructureWithBufferPolicy.get();
    }

    // A number no other Dictionary of the process has had, so that what a traverse session keeps from
    // one dictionary is never taken for another that happens to live at the same address.
    std::uint64_t getInstanceId() const { return mInstanceId; }

  private:
    class NgramListenerForPrediction : public NgramListener {
      public:
        NgramListenerForPrediction(const PrevWordsInfo *const prevWordsInfo,
                                   SuggestionResults *const suggestionResults,
                                   const DictionaryStructureWithBufferPolicy *const dictStructurePolicy)
            : mPrevWordsInfo(prevWordsInfo),
              mSuggestionResults(suggestionResults),
              mDictStructurePolicy(dictStructurePolicy) {}
        ~NgramListenerForPrediction() override = default;
        void onVisitEntry(int ngramProbability, int targetPtNodePos) override;

      private:
        const PrevWordsInfo *const mPrevWordsInfo;
        SuggestionResults *const mSuggestionResults;
        const DictionaryStructureWithBufferPolicy *const mDictStructurePolicy;
    };

    std::unique_ptr<DictionaryStructureWithBufferPolicy> mDictionaryStructureWithBufferPolicy;
    const std::uint64_t mInstanceId;
    std::unique_ptr<SuggestInterface> mGestureSuggest;
    std::unique_ptr<SuggestInterface> mTypingSuggest;
};

}  // namespace vocabrix
