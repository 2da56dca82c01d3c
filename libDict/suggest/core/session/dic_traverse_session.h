// Everything one suggestion search needs besides the dictionary and the policies, some of which is
// kept from one request to the next: the node caches (so that a request that extends the previous
// one's touch points resumes from saved nodes), the bigram cache and the per-pointer touch state.
//
// One session serves one request at a time on one thread; each dictionary gets its own session.
// The pointers to the geometry, dictionary and options are not owned and are only valid for the
// request that set them.
#pragma once

#include <cstdint>

#include "libDict/defines.h"
#include "libDict/suggest/core/dicnode/dic_node.h"
#include "libDict/suggest/core/dictionary/multi_bigram_map.h"
#include "libDict/suggest/core/layout/proximity_info_state.h"
#include "libDict/suggest/core/session/dic_node_child_list.h"
#include "libDict/suggest/core/session/dic_nodes_cache.h"
#include "libDict/suggest/core/session/pt_node_array_cache.h"

namespace vocabrix {

class Dictionary;
class DictionaryStructureWithBufferPolicy;
class PrevWordsInfo;
class ProximityInfo;
class SuggestOptions;

class DicTraverseSession {
  public:
    // Dictionary files of at least this many bytes get the large node queues.
    static const int DICTIONARY_SIZE_THRESHOLD_TO_USE_LARGE_CACHE_FOR_SUGGESTION;
    static constexpr int MAX_POINTER_COUNT = 2;

    explicit DicTraverseSession(bool usesLargeCache)
        : mProximityInfo(nullptr),
          mDictionary(nullptr),
          mSuggestOptions(nullptr),
          mDicNodesCache(usesLargeCache),
          mMultiBigramMap(),
          mInputSize(0),
          mMaxPointerCount(1),
          mMultiWordCostMultiplier(1.0f) {
        mPrevWordsPtNodePos[0] = NO_DICT_POSITION;
    }

    DicTraverseSession(const DicTraverseSession &) = delete;
    DicTraverseSession &operator=(const DicTraverseSession &) = delete;

    // Binds the session to a request. Throws std::runtime_error("Dictionary Buffer Policy is nil.")
    // when the dictionary has no structure, before changing anything but the dictionary pointer.
    void init(const Dictionary *dictionary, const PrevWordsInfo *prevWordsInfo,
              const SuggestOptions *suggestOptions);
    // maxPointerCount must be 1 or 2; other values are clamped to that range.
    void setupForGetSuggestions(const ProximityInfo *pInfo, const int *inputCodePoints, int inputSize,
                                const int *inputXs, const int *inputYs, const int *times,
                                const int *pointerIds, float maxSpatialDistance, int maxPointerCount);
    // Prepares the caches for a search that starts at the dictionary root; clears the bigram cache.
    void resetCache(int nextActiveCacheSize, int maxWords);

    const DictionaryStructureWithBufferPolicy *getDictionaryStructurePolicy() const;

    const ProximityInfo *getProximityInfo() const { return mProximityInfo; }
    const SuggestOptions *getSuggestOptions() const { return mSuggestOptions; }
    const int *getPrevWordsPtNodePos() const { return mPrevWordsPtNodePos; }
    DicNodesCache *getDicTraverseCache() { return &mDicNodesCache; }
    const DicNodesCache *getDicTraverseCache() const { return &mDicNodesCache; }
    MultiBigramMap *getMultiBigramMap() { return &mMultiBigramMap; }
    // The children arrays read so far, decoded once (PtNodeArrayCache).
    PtNodeArrayCache *getPtNodeArrayCache() { return &mPtNodeArrayCache; }
    // Child lists that the search refills for every node it expands. A list is still being read while
    // the children of its nodes are taken into another, so each nesting level of the search has its
    // own.
    DicNodeChildList *getChildren() { return &mChildren; }
    DicNodeChildList *getCorrectionChildren() { return &mCorrectionChildren; }
    DicNodeChildList *getSecondCorrectionChildren() { return &mSecondCorrectionChildren; }
    // Nodes the search builds, uses and drops within one step (a word's terminal copy, the root of a
    // next word, a child's copy for a correction), kept here rather than made anew each time: a
    // search makes thousands of them.
    DicNode *getTerminalDicNode() { return &mTerminalDicNode; }
    DicNode *getNextWordDicNode() { return &mNextWordDicNode; }
    DicNode *getCorrectionDicNode() { return &mCorrectionDicNode; }
    const ProximityInfoState *getProximityInfoState(int id) const { return &mProximityInfoStates[id]; }
    int getInputSize() const { return mInputSize; }
    float getMultiWordCostMultiplier() const { return mMultiWordCostMultiplier; }

    bool isOnlyOnePointerUsed(int *pointerId) const;
    bool isContinuousSuggestionPossible() const;
    bool isTouchPositionCorrectionEnabled() const {
        return mProximityInfoStates[0].touchPositionCorrectionEnabled();
    }

  private:
    // The format number of the read-only single-file dictionary.
    static constexpr int READ_ONLY_FORMAT_VERSION = 2;

    void keepOrClearPtNodeArrays(std::uint64_t dictionaryId,
                                 const DictionaryStructureWithBufferPolicy &structure);
    void initializeProximityInfoStates(const int *inputCodePoints, const int *inputXs, const int *inputYs,
                                       const int *times, const int *pointerIds, int inputSize,
                                       float maxSpatialDistance, int maxPointerCount);

    int mPrevWordsPtNodePos[1];
    const ProximityInfo *mProximityInfo;
    const Dictionary *mDictionary;
    const SuggestOptions *mSuggestOptions;
    DicNodesCache mDicNodesCache;
    MultiBigramMap mMultiBigramMap;
    ProximityInfoState mProximityInfoStates[MAX_POINTER_COUNT];
    int mInputSize;
    int mMaxPointerCount;
    float mMultiWordCostMultiplier;
    PtNodeArrayCache mPtNodeArrayCache;
    // The dictionary the arrays were read from (Dictionary::getInstanceId; 0 is none).
    std::uint64_t mPtNodeArrayDictionaryId = 0;
    DicNodeChildList mChildren;
    DicNodeChildList mCorrectionChildren;
    DicNodeChildList mSecondCorrectionChildren;
    DicNode mTerminalDicNode;
    DicNode mNextWordDicNode;
    DicNode mCorrectionDicNode;
};

}  // namespace vocabrix
