// What the search knows about the touches of one pointer in one request: for every input point
// a list of candidate code points (the typed one first, then the keys near the touch, then extra
// vowels for some locales), the sampled touch points with their path lengths, the normalized
// squared distance from every sampled point to every key, and the typed word. Gesture input also
// gets speeds, directions, per-point key costs, search key sets and a most probable string.
//
// Contract: a state belongs to one traverse session and serves one request at a time; it is
// filled by initInputParams and then only read. It keeps a non-owning pointer to the geometry,
// which must outlive the request. Every query answers for any argument: indices that name no
// point or no key get the "none" value given with the query.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "libDict/defines.h"
#include "libDict/suggest/core/layout/proximity_info_state_utils.h"

namespace vocabrix {

class ProximityInfo;

class ProximityInfoState {
  public:
    // How a code point relates to the proximity list of an input point.
    static constexpr int MATCH_CHAR = 0;
    static constexpr int PROXIMITY_CHAR = 1;
    // Found after the delimiter, among the locale's extra code points.
    static constexpr int ADDITIONAL_PROXIMITY_CHAR = 2;
    static constexpr int SUBSTITUTION_CHAR = 3;
    static constexpr int UNRELATED_CHAR = 4;
    // Separates the keys near a touch from the locale's extra code points in a proximity list.
    static constexpr int ADDITIONAL_PROXIMITY_CHAR_DELIMITER_CODE = 2;
    // Proximity lists take only code points from the space up; lower values are control codes
    // and the list's own markers.
    static constexpr int MIN_PROXIMITY_CODE_POINT = ' ';
    static constexpr float NOT_A_PROBABILITY_COST = 10000000.0f;

    ProximityInfoState() = default;
    ProximityInfoState(const ProximityInfoState &) = delete;
    ProximityInfoState &operator=(const ProximityInfoState &) = delete;

    // Rebuilds the state from one request's touches of pointerId. When the input repeats the
    // previous request's sampled points (same geometry, same kind of input), all but the last two
    // sampled points and their distances are kept. Typing input is cut to WORD_CODE_POINT_LIMIT
    // points. Any array may be null: without coordinates the state has no sampled points,
    // without times every time is -1, without pointer ids every point is pointer 0; typing
    // without code points, or a missing or unusable geometry, leaves the state without input.
    void initInputParams(int pointerId, float maxPointToKeyLength, const ProximityInfo *proximityInfo,
                         const int *inputCodes, int inputSize, const int *xCoordinates,
                         const int *yCoordinates, const int *times, const int *pointerIds, bool isGeometric);

    int size() const { return mSampledInputSize; }
    bool isUsed() const { return mSampledInputSize > 0; }
    bool isContinuousSuggestionPossible() const { return mIsContinuousSuggestionPossible; }
    bool touchPositionCorrectionEnabled() const { return mTouchPositionCorrectionEnabled; }

    // PROXIMITY_CODE_POINT_LIMIT entries: the typed code point, the code points of nearby keys,
    // then the delimiter and extra code points; -1 in the unused entries. An index outside the
    // 48 lists gives a list of -1.
    const int *getProximityCodePointsAt(int index) const;
    // -1 for an index outside the 48 lists.
    int getPrimaryCodePointAt(int index) const;
    // CharUtils::toBaseLowerCase(getPrimaryCodePointAt(index)), kept per list: the search compares it
    // with every letter it tries at that point. -1 (its own base lower-case form) outside the lists.
    int getPrimaryBaseLowerCodePointAt(const int index) const {
        return index >= 0 && index < WORD_CODE_POINT_LIMIT ? mPrimaryBaseLowerCodePoints[index]
                                                           : NO_CODE_POINT;
    }
    // The geometry's original code point of the key of the typed code point; -1 when none.
    int getPrimaryOriginalCodePointAt(int index) const;
    // MATCH_CHAR to SUBSTITUTION_CHAR; SUBSTITUTION_CHAR for an index outside the lists.
    // proximityIndex, when given, receives the list entry that matched for PROXIMITY_CHAR and
    // ADDITIONAL_PROXIMITY_CHAR.
    int getProximityType(const int index, const int codePoint, const bool checkProximityChars,
                         int *const proximityIndex = nullptr) const {
        // The search asks this for every letter it tries: an answer kept for this list's current
        // rebuild is read here, without a call.
        if (checkProximityChars && proximityIndex == nullptr && index >= 0 && index < WORD_CODE_POINT_LIMIT &&
            codePoint >= 0 && codePoint < REMEMBERED_CODE_POINT_LIMIT &&
            mRememberedRowStamps[index] == mRememberedTypesStamp) {
            const std::uint8_t remembered =
                    mRememberedTypes[static_cast<std::size_t>(index) * REMEMBERED_CODE_POINT_LIMIT +
                                     static_cast<std::size_t>(codePoint)];
            if (remembered != 0) {
                return (remembered - 1) & 3;
            }
        }
        return findProximityType(index, codePoint, checkProximityChars, proximityIndex);
    }
    // Gesture: MATCH_CHAR when the code point is among the point's search keys, else UNRELATED_CHAR.
    int getProximityTypeG(int index, int codePoint) const;
    bool sameAsTyped(const int *word, int length) const;

    // Normalized squared distance from the sampled point to the code point's key, capped at the
    // maximum point-to-key length. Without a key: 0 for an apostrophe or hyphen (they may be
    // left out while typing), MAX_POINT_TO_KEY_LENGTH otherwise and for an index outside the
    // sampled points.
    float getPointToKeyLength(int inputIndex, int codePoint) const;
    float getPointToKeyByIdLength(int inputIndex, int keyId) const;
    // Gesture: the point's cost for the key (key -1: skipping the point); NOT_A_PROBABILITY_COST
    // when the point has none.
    float getProbability(int index, int keyIndex) const;
    // Gesture: whether the key is met at or ahead of the sampled point; false for an index that
    // names no point or a key index outside 0..KEY_COUNT_LIMIT-1.
    bool isKeyInSerchKeysAfterIndex(int index, int keyIndex) const;
    float getDirection(int index0, int index1) const;
    // Copies the MOST_PROBABLE_STRING_SIZE code points of the most probable string; returns its cost.
    float getMostProbableString(int *codePointBuf) const;

    bool hasSpaceProximity(int index) const;
    // Sampled coordinates; -1 for an index outside the sampled points.
    int getInputX(int index) const;
    int getInputY(int index) const;
    // Index in the request's arrays of a sampled point; -1 for an index outside them.
    int getInputIndexOfSampledPoint(int sampledIndex) const;

  private:
    static constexpr int INPUT_PROXIMITIES_SIZE = WORD_CODE_POINT_LIMIT * PROXIMITY_CODE_POINT_LIMIT;
    // The search asks for the proximity type of the same few letters at the same input points over
    // and over within a request: the answers for code points below this are kept per list.
    static constexpr int REMEMBERED_CODE_POINT_LIMIT = 0x700;

    // getProximityType, remembering the answer when it can.
    int findProximityType(int index, int codePoint, bool checkProximityChars, int *proximityIndex) const;
    // getProximityType with proximity characters checked; matchedEntry receives the list entry
    // that it would report, or -1 when it reports none.
    int computeProximityType(int index, int codePoint, int *matchedEntry) const;

    void initInputProximities(const int *inputCodes, int inputSize, const int *xCoordinates,
                              const int *yCoordinates);
    bool isSampledIndex(const int index) const { return index >= 0 && index < mSampledInputSize; }

    const ProximityInfo *mProximityInfo = nullptr;
    float mMaxPointToKeyLength = 0.0f;
    float mAverageSpeed = 0.0f;
    bool mHasTouchPositionCorrectionData = false;
    int mMostCommonKeyWidthSquare = 0;
    int mKeyCount = 0;
    int mCellHeight = 0;
    int mCellWidth = 0;
    int mGridHeight = 0;
    int mGridWidth = 0;
    bool mIsContinuousSuggestionPossible = false;
    bool mLastInputWasGeometric = false;

    std::vector<int> mSampledInputXs;
    std::vector<int> mSampledInputYs;
    std::vector<int> mSampledTimes;
    std::vector<int> mSampledInputIndices;
    std::vector<int> mSampledLengthCache;
    std::vector<int> mBeelineSpeedPercentiles;
    std::vector<float> mSampledNormalizedSquaredLengthCache;
    std::vector<float> mSpeedRates;
    std::vector<float> mDirections;
    std::vector<ProximityInfoStateUtils::CharProbabilityMap> mCharProbabilities;
    std::vector<std::uint64_t> mSampledSearchKeySets;
    std::vector<std::vector<int>> mSampledSearchKeyVectors;
    bool mTouchPositionCorrectionEnabled = false;
    int mInputProximities[INPUT_PROXIMITIES_SIZE] = {};
    // Per list, REMEMBERED_CODE_POINT_LIMIT kept answers of computeProximityType: 0 while unknown,
    // else 1 + type + 4 * (matched entry + 1). A list's row holds answers only while its stamp
    // equals mRememberedTypesStamp, which every rebuild of the lists advances.
    mutable std::vector<std::uint8_t> mRememberedTypes;
    mutable std::uint32_t mRememberedRowStamps[WORD_CODE_POINT_LIMIT] = {};
    std::uint32_t mRememberedTypesStamp = 1;
    int mSampledInputSize = 0;
    int mPrimaryInputWord[WORD_CODE_POINT_LIMIT] = {};
    // getPrimaryBaseLowerCodePointAt of each list, set whenever the lists are.
    int mPrimaryBaseLowerCodePoints[WORD_CODE_POINT_LIMIT] = {};
    float mMostProbableStringProbability = 0.0f;
    int mMostProbableString[ProximityInfoStateUtils::MOST_PROBABLE_STRING_SIZE] = {};
};

}  // namespace vocabrix
