/*
 * Puts one opened dictionary behind a single object and passes each request on: suggestion
 * requests go to one of two search engines, while lookups, updates and saving go to the structure.
 * Each operation first sets the TimeKeeper clock, directly or through the method it calls, before
 * the structure is touched. Apart from suggestion requests, operations then test for a missing
 * structure and answer with a neutral value. Predictions take a longer path: the previous word is
 * turned into a position, the structure walks that word's n-gram entries, and a listener adds the
 * usable ones to the caller's results.
 */
#include "libDict/suggest/core/dictionary/dictionary.h"

#include <atomic>
#include <cstdio>

#include "libDict/defines.h"
#include "libDict/suggest/core/dictionary/dictionary_utils.h"
#include "libDict/suggest/core/policy/dictionary_structure_with_buffer_policy.h"
#include "libDict/suggest/core/result/suggestion_results.h"
#include "libDict/suggest/core/session/dic_traverse_session.h"
#include "libDict/suggest/core/session/prev_words_info.h"
#include "libDict/suggest/core/suggest/gesture_suggest_policy_factory.h"
#include "libDict/suggest/core/suggest/suggest.h"
#include "libDict/suggest/core/suggest_options.h"
#include "libDict/suggest/policyimpl/typing/typing_suggest_policy_factory.h"
#include "libDict/utils/output_line_sink.h"
#include "libDict/utils/time_keeper.h"

namespace vocabrix {

namespace {
// Atomic so that dictionaries constructed on different threads still get distinct numbers.
// Counting starts at 1, which leaves 0 unused as an id.
std::atomic<std::uint64_t> nextInstanceId{1};
}  // namespace

// Takes over the structure, which may be null. fetch_add returns the value before the increment,
// so the first dictionary gets 1 and the second 2. Relaxed ordering is enough because only the
// uniqueness of the number matters, and no other data is published through it.
Dictionary::Dictionary(
        std::unique_ptr<DictionaryStructureWithBufferPolicy> &&dictionaryStructureWithBufferPolicy)
    : mDictionaryStructureWithBufferPolicy(std::move(dictionaryStructureWithBufferPolicy)),
      mInstanceId(nextInstanceId.fetch_add(1, std::memory_order_relaxed)),
      mGestureSuggest(std::make_unique<Suggest>(GestureSuggestPolicyFactory::getGestureSuggestPolicy())),
      mTypingSuggest(std::make_unique<Suggest>(TypingSuggestPolicyFactory::getTypingSuggestPolicy())) {}

// Defined here rather than in the header because destroying the unique_ptr needs the complete
// structure type, which the header only forward-declares. The engines go first and the structure
// last, the same order that the reverse of the member declarations would give.
Dictionary::~Dictionary() {
    mTypingSuggest.reset();
    mGestureSuggest.reset();
    mDictionaryStructureWithBufferPolicy.reset();
}

void Dictionary::getSuggestions(ProximityInfo *proximityInfo, DicTraverseSession *traverseSession,
                                int *xcoordinates, int *ycoordinates, int *times, int *pointerIds,
                                int *inputCodePoints, int inputSize, const PrevWordsInfo *prevWordsInfo,
                                const SuggestOptions *suggestOptions, float languageWeight,
                                SuggestionResults *outSuggestionResults) const {
    TimeKeeper::setCurrentTime();
    // Without a session or a place for results there is nothing to run, so the call returns before
    // anything is written to the output sink.
    if (traverseSession == nullptr || outSuggestionResults == nullptr) {
        return;
    }
    // The session must be bound to this dictionary, context and options before an engine receives
    // it. Since a missing structure makes this call throw, such a request neither writes its line
    // nor reaches an engine.
    traverseSession->init(this, prevWordsInfo, suggestOptions);
    // Null options count as typed input, so a caller without options gets the typing engine.
    const bool isGesture = suggestOptions != nullptr && suggestOptions->getBoolOption(GESTURE_OPTION_INDEX);
    // The one line a request writes, and its one flush.
    OutputLineSink::current().write(isGesture ? "isGestureBool: 1\n" : "isGestureBool: 0\n");
    OutputLineSink::current().flush();
    const SuggestInterface *const engine = isGesture ? mGestureSuggest.get() : mTypingSuggest.get();
    engine->getSuggestions(proximityInfo, traverseSession, xcoordinates, ycoordinates, times, pointerIds,
                           inputCodePoints, inputSize, languageWeight, outSuggestionResults);
}

// Predicts next words without any typed input: the candidates are exactly the n-gram entries
// stored for the previous word. Results are added to outSuggestionResults, and nothing is added
// when an argument or the structure is missing.
void Dictionary::getPredictions(const PrevWordsInfo *prevWordsInfo,
                                SuggestionResults *outSuggestionResults) const {
    TimeKeeper::setCurrentTime();
    const DictionaryStructureWithBufferPolicy *const structure = mDictionaryStructureWithBufferPolicy.get();
    if (structure == nullptr || prevWordsInfo == nullptr || outSuggestionResults == nullptr) {
        return;
    }
    // The listener keeps only raw pointers to these objects. It can live on the stack because the
    // entries are delivered during the iterateNgramEntries call below and not after it.
    NgramListenerForPrediction listener(prevWordsInfo, outSuggestionResults, structure);
    // One element, so just one word of context is used. It starts as NO_DICT_POSITION so that the
    // array has a defined value before the lookup.
    int prevWordsPtNodePos[1] = {NO_DICT_POSITION};
    prevWordsInfo->getPrevWordsTerminalPtNodePos(structure, prevWordsPtNodePos,
                                                 true /* tryLowerCaseSearch */);
    structure->iterateNgramEntries(prevWordsPtNodePos, &listener);
}

// Turns one stored n-gram entry into a prediction, or drops it. An entry that is dropped does not
// end the walk; the following ones are still visited.
void Dictionary::NgramListenerForPrediction::onVisitEntry(const int ngramProbability,
                                                          const int targetPtNodePos) {
    if (targetPtNodePos == NO_DICT_POSITION) {
        return;
    }
    // At the start of a sentence, an entry without a probability of its own is not offered. After
    // an ordinary previous word the same entry goes on, and the structure's rule works from the
    // unigram probability and the missing n-gram value.
    if (mPrevWordsInfo->isNthPrevWordBeginningOfSentence(1 /* n */) &&
        ngramProbability == NO_PROBABILITY_VALUE) {
        return;
    }
    int targetWordCodePoints[WORD_CODE_POINT_LIMIT];
    int unigramProbability = 0;
    // The limit passed here must match the size of the array above. The call fills in both the
    // spelling and the unigram probability, which is needed for the combination below.
    const int codePointCount = mDictStructurePolicy->getCodePointsAndProbabilityAndReturnCodePointCount(
            targetPtNodePos, WORD_CODE_POINT_LIMIT, targetWordCodePoints, &unigramProbability);
    // A count of zero or less means that no spelling was obtained for the target, so there is no
    // word to show.
    if (codePointCount <= 0) {
        return;
    }
    const int probability = mDictStructurePolicy->getProbability(unigramProbability, ngramProbability);
    mSuggestionResults->addPrediction(targetWordCodePoints, codePointCount, probability);
}

// Null context selects the branch of getNgramProbability that asks for the word's probability
// without a previous word.
int Dictionary::getProbability(const int *word, int length) const {
    return getNgramProbability(nullptr, word, length);
}

int Dictionary::getMaxProbabilityOfExactMatches(const int *word, int length) const {
    TimeKeeper::setCurrentTime();
    const DictionaryStructureWithBufferPolicy *const structure = mDictionaryStructureWithBufferPolicy.get();
    if (structure == nullptr) {
        return NO_PROBABILITY_VALUE;
    }
    return DictionaryUtils::getMaxProbabilityOfExactMatches(structure, word, length);
}

// Finds the word first and the context second, so an unknown word returns NO_PROBABILITY_VALUE
// without a context lookup.
int Dictionary::getNgramProbability(const PrevWordsInfo *const prevWordsInfo, const int *word,
                                    int length) const {
    TimeKeeper::setCurrentTime();
    const DictionaryStructureWithBufferPolicy *const structure = mDictionaryStructureWithBufferPolicy.get();
    if (structure == nullptr || word == nullptr) {
        return NO_PROBABILITY_VALUE;
    }
    // The word is looked up with its case as given, whereas the previous word below is resolved
    // with tryLowerCaseSearch set.
    const int nextWordPos =
            structure->getTerminalPtNodePositionOfWord(word, length, false /* forceLowerCase */);
    if (nextWordPos == NO_DICT_POSITION) {
        return NO_PROBABILITY_VALUE;
    }
    // A null context is passed on as a null position array. A context object that is present takes
    // the path below, even if it holds no usable word.
    if (prevWordsInfo == nullptr) {
        return structure->getProbabilityOfPtNode(nullptr /* prevWordsPtNodePos */, nextWordPos);
    }
    int prevWordsPtNodePos[1] = {NO_DICT_POSITION};
    prevWordsInfo->getPrevWordsTerminalPtNodePos(structure, prevWordsPtNodePos,
                                                 true /* tryLowerCaseSearch */);
    return structure->getProbabilityOfPtNode(prevWordsPtNodePos, nextWordPos);
}

// Returns false both when there is no structure and when the structure itself reports false, so
// the caller cannot tell the two apart. The other update and flush methods below share this
// pattern.
bool Dictionary::addUnigramEntry(const int *const word, const int length,
                                 const UnigramProperty *const unigramProperty) {
    TimeKeeper::setCurrentTime();
    if (!mDictionaryStructureWithBufferPolicy) {
        return false;
    }
    return mDictionaryStructureWithBufferPolicy->addUnigramEntry(word, length, unigramProperty);
}

bool Dictionary::removeUnigramEntry(const int *const codePoints, const int codePointCount) {
    TimeKeeper::setCurrentTime();
    if (!mDictionaryStructureWithBufferPolicy) {
        return false;
    }
    return mDictionaryStructureWithBufferPolicy->removeUnigramEntry(codePoints, codePointCount);
}

bool Dictionary::addNgramEntry(const PrevWordsInfo *const prevWordsInfo,
                               const BigramProperty *const bigramProperty) {
    TimeKeeper::setCurrentTime();
    if (!mDictionaryStructureWithBufferPolicy) {
        return false;
    }
    return mDictionaryStructureWithBufferPolicy->addNgramEntry(prevWordsInfo, bigramProperty);
}

bool Dictionary::removeNgramEntry(const PrevWordsInfo *const prevWordsInfo, const int *const word,
                                  const int length) {
    TimeKeeper::setCurrentTime();
    if (!mDictionaryStructureWithBufferPolicy) {
        return false;
    }
    return mDictionaryStructureWithBufferPolicy->removeNgramEntry(prevWordsInfo, word, length);
}

bool Dictionary::flush(const char *const filePath) {
    TimeKeeper::setCurrentTime();
    if (!mDictionaryStructureWithBufferPolicy) {
        return false;
    }
    return mDictionaryStructureWithBufferPolicy->flush(filePath);
}

bool Dictionary::flushWithGC(const char *const filePath) {
    TimeKeeper::setCurrentTime();
    if (!mDictionaryStructureWithBufferPolicy) {
        return false;
    }
    return mDictionaryStructureWithBufferPolicy->flushWithGC(filePath);
}

// Without a structure there is nothing to collect, so false here means that no collection is
// needed, not that one failed.
bool Dictionary::needsToRunGC(const bool mindsBlockByGC) {
    TimeKeeper::setCurrentTime();
    if (!mDictionaryStructureWithBufferPolicy) {
        return false;
    }
    return mDictionaryStructureWithBufferPolicy->needsToRunGC(mindsBlockByGC);
}

void Dictionary::getProperty(const char *const query, const int queryLength, char *const outResult,
                             const int maxResultLength) {
    TimeKeeper::setCurrentTime();
    if (!mDictionaryStructureWithBufferPolicy) {
        // Even an empty answer needs room for its terminator, so nothing is written when the
        // buffer is null or its length is zero or less.
        if (outResult != nullptr && maxResultLength > 0) {
            outResult[0] = '\0';
        }
        return;
    }
    mDictionaryStructureWithBufferPolicy->getProperty(query, queryLength, outResult, maxResultLength);
}

int Dictionary::getNextWordAndNextToken(const int token, int *const outCodePoints,
                                        int *const outCodePointCount) {
    TimeKeeper::setCurrentTime();
    if (!mDictionaryStructureWithBufferPolicy) {
        // The count is cleared so that a caller reading it after the call sees no word.
        // outCodePoints is left as it was, so the count must be checked before the buffer is read.
        if (outCodePointCount != nullptr) {
            *outCodePointCount = 0;
        }
        return 0;
    }
    return mDictionaryStructureWithBufferPolicy->getNextWordAndNextToken(token, outCodePoints,
                                                                         outCodePointCount);
}

}  // namespace vocabrix
