/*
 * Ties the long-lived state of a session to one request and decides what survives from the request
 * before. init sets the dictionary, settles whether the decoded children arrays may stay and looks
 * up the previous word; setupForGetSuggestions loads the touch input into one state per pointer.
 * The pointer and resume queries read those states, so they need that setup first. A search that
 * does not resume goes through resetCache.
 */
#include "libDict/suggest/core/session/dic_traverse_session.h"

#include <algorithm>
#include <stdexcept>

#include "libDict/suggest/core/dictionary/dictionary.h"
#include "libDict/suggest/core/policy/dictionary_header_structure_policy.h"
#include "libDict/suggest/core/policy/dictionary_structure_with_buffer_policy.h"
#include "libDict/suggest/core/session/prev_words_info.h"

namespace vocabrix {

// Comes to 262144 bytes. The choice is made when a session is constructed, as the queues take
// their capacity there and init does not change it.
const int DicTraverseSession::DICTIONARY_SIZE_THRESHOLD_TO_USE_LARGE_CACHE_FOR_SUGGESTION = 256 * 1024;

void DicTraverseSession::init(const Dictionary *const dictionary, const PrevWordsInfo *const prevWordsInfo,
                              const SuggestOptions *const suggestOptions) {
    mDictionary = dictionary;
    const DictionaryStructureWithBufferPolicy *const structurePolicy = getDictionaryStructurePolicy();
    // A null dictionary ends here too, since the getter returns null for it; this is what makes
    // the dereference of dictionary below valid.
    if (structurePolicy == nullptr) {
        throw std::runtime_error("Dictionary Buffer Policy is nil.");
    }
    keepOrClearPtNodeArrays(dictionary->getInstanceId(), *structurePolicy);
    mMultiWordCostMultiplier = structurePolicy->getHeaderStructurePolicy()->getMultiWordCostMultiplier();
    mSuggestOptions = suggestOptions;
    if (prevWordsInfo != nullptr) {
        prevWordsInfo->getPrevWordsTerminalPtNodePos(structurePolicy, mPrevWordsPtNodePos,
                                                     true /* tryLowerCaseSearch */);
    } else {
        // Without this, the position found for an earlier request's word would remain as the
        // context of this one.
        mPrevWordsPtNodePos[0] = NO_DICT_POSITION;
    }
}

void DicTraverseSession::setupForGetSuggestions(const ProximityInfo *pInfo, const int *inputCodePoints,
                                                const int inputSize, const int *inputXs, const int *inputYs,
                                                const int *times, const int *pointerIds,
                                                const float maxSpatialDistance, const int maxPointerCount) {
    mProximityInfo = pInfo;
    // Keeps each loop over mProximityInfoStates inside its two elements: 0 becomes 1 and 5 becomes
    // 2.
    mMaxPointerCount = std::clamp(maxPointerCount, 1, MAX_POINTER_COUNT);
    initializeProximityInfoStates(inputCodePoints, inputXs, inputYs, times, pointerIds, inputSize,
                                  maxSpatialDistance, mMaxPointerCount);
}

void DicTraverseSession::keepOrClearPtNodeArrays(const std::uint64_t dictionaryId,
                                                 const DictionaryStructureWithBufferPolicy &structure) {
    // A format-2 dictionary is read-only, and the children it reports do not depend on the clock: what
    // was read from it stays true while it is this session's dictionary. The updatable formats may be
    // changed between requests, and the words that decay with time come and go with the clock, so
    // their arrays are read anew for every request.
    const bool keeps =
            dictionaryId == mPtNodeArrayDictionaryId &&
            structure.getHeaderStructurePolicy()->getFormatVersionNumber() == READ_ONLY_FORMAT_VERSION &&
            !mPtNodeArrayCache.isFull();
    // Clearing invalidates the index ranges handed out so far, so it is done while binding a
    // request and not during its search. A cache that became full in one request is therefore
    // emptied at the next init, even when the dictionary is the same.
    if (!keeps) {
        mPtNodeArrayCache.clear();
        mPtNodeArrayDictionaryId = dictionaryId;
    }
}

const DictionaryStructureWithBufferPolicy *DicTraverseSession::getDictionaryStructurePolicy() const {
    return mDictionary != nullptr ? mDictionary->getDictionaryStructurePolicy() : nullptr;
}

void DicTraverseSession::resetCache(const int nextActiveCacheSize, const int maxWords) {
    // maxWords becomes the limit of the terminal queue, so it bounds how many finished words the
    // search keeps.
    mDicNodesCache.resetForNewSearch(nextActiveCacheSize, maxWords);
    mMultiBigramMap.clear();
}

void DicTraverseSession::initializeProximityInfoStates(const int *const inputCodePoints,
                                                       const int *const inputXs, const int *const inputYs,
                                                       const int *const times, const int *const pointerIds,
                                                       const int inputSize, const float maxSpatialDistance,
                                                       const int maxPointerCount) {
    // The total is summed over the pointers: 12 points held by state 0 and 8 by state 1 give 20.
    // With a maxPointerCount of 1, state 1 is not touched and may still hold an earlier request's
    // input, which is why the queries below stop at mMaxPointerCount.
    mInputSize = 0;
    for (int i = 0; i < maxPointerCount; ++i) {
        mProximityInfoStates[i].initInputParams(i, maxSpatialDistance, mProximityInfo, inputCodePoints,
                                                inputSize, inputXs, inputYs, times, pointerIds,
                                                maxPointerCount == MAX_POINTER_COUNT);
        mInputSize += mProximityInfoStates[i].size();
    }
}

// Counts the used states and remembers the last one seen, which is the answer when the count is
// exactly one. pointerId may be null, and it is written only when the result is true: with both
// pointers in use, or neither, the caller's value stays as it was.
bool DicTraverseSession::isOnlyOnePointerUsed(int *pointerId) const {
    int usedPointerCount = 0;
    int usedPointerId = 0;
    for (int i = 0; i < mMaxPointerCount; ++i) {
        if (mProximityInfoStates[i].isUsed()) {
            ++usedPointerCount;
            usedPointerId = i;
        }
    }
    if (usedPointerCount != 1) {
        return false;
    }
    if (pointerId != nullptr) {
        *pointerId = usedPointerId;
    }
    return true;
}

bool DicTraverseSession::isContinuousSuggestionPossible() const {
    if (!mDicNodesCache.hasCachedDicNodesForContinuousSuggestion()) {
        return false;
    }
    // One used pointer that cannot continue is enough to refuse, because the saved nodes belong to
    // the input as a whole. Unused pointers are skipped, so an idle second state does not block
    // input made with one finger.
    for (int i = 0; i < mMaxPointerCount; ++i) {
        const ProximityInfoState &state = mProximityInfoStates[i];
        if (state.isUsed() && !state.isContinuousSuggestionPossible()) {
            return false;
        }
    }
    return true;
}

}  // namespace vocabrix
