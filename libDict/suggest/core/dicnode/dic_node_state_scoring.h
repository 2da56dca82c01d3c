// What a search node has cost so far and which kinds of error it has made. Costs only grow.
#pragma once

#include <cstdint>

#include "libDict/suggest/core/dicnode/error_type_utils.h"

namespace vocabrix {

// Accumulates a spatial and a language cost along a search path and derives one compound distance
// from them, optionally divided by the input consumed. A new state usually begins as a copy of its
// predecessor's; addCost then adds the step's costs, merges its error bits and raises the matching
// counters. The digraph position and the distance after the first word change through their own
// methods, independently of addCost.
class DicNodeStateScoring {
  public:
    // "Not set yet" for the distance after the first word of a multi-word candidate.
    static constexpr float NOT_A_DISTANCE = 1.0e7f;

    // Position inside a digraph: 0 outside, 1 the first letter, 2 the second.
    static constexpr int NOT_A_DIGRAPH_INDEX = 0;
    static constexpr int FIRST_DIGRAPH_CODE_POINT_INDEX = 1;
    static constexpr int SECOND_DIGRAPH_CODE_POINT_INDEX = 2;

    DicNodeStateScoring() = default;

    // Assigning a default-constructed object makes the field initialisers the one place that
    // defines the starting values.
    void init() { *this = DicNodeStateScoring(); }

    void initByCopy(const DicNodeStateScoring *const src) { *this = *src; }

    // The normalised distance is recomputed from the running sums on each call, not accumulated,
    // so it reflects only the latest call's doNormalization and totalInputIndex. With sums of 1.0
    // and 0.5 after adding, an index of 3 gives 0.5; without normalisation the result is 1.5.
    void addCost(const float spatialCost, const float languageCost, const bool doNormalization,
                 const int inputSize, const int totalInputIndex, const ErrorTypeUtils::ErrorType errorType) {
        (void)inputSize;  // Normalisation is by the consumed input, not by the input's length.
        mSpatialDistance += spatialCost;
        mLanguageDistance += languageCost;
        const float total = mSpatialDistance + mLanguageDistance;
        if (doNormalization) {
            // Before any input is consumed the index can be 0; the lower bound of 1 prevents a
            // division by zero.
            const int divisor = totalInputIndex > 1 ? totalInputIndex : 1;
            mNormalizedCompoundDistance = total / static_cast<float>(divisor);
        } else {
            mNormalizedCompoundDistance = total;
        }
        // The bits record which kinds occurred, the counters below how often. One errorType may
        // carry several bits, so a single call can raise more than one counter.
        mContainedErrorTypes |= errorType;
        if (ErrorTypeUtils::isEditCorrectionError(errorType)) {
            ++mEditCorrectionCount;
        }
        if (ErrorTypeUtils::isProximityCorrectionError(errorType)) {
            ++mProximityCorrectionCount;
        }
        if (ErrorTypeUtils::isCompletion(errorType)) {
            ++mCompletionCount;
        }
    }

    // Cycles 0, 1, 2 and back to 0, so the third call leaves the digraph.
    void advanceDigraphIndex() {
        switch (mDigraphIndex) {
            case NOT_A_DIGRAPH_INDEX:
                mDigraphIndex = FIRST_DIGRAPH_CODE_POINT_INDEX;
                break;
            case FIRST_DIGRAPH_CODE_POINT_INDEX:
                mDigraphIndex = SECOND_DIGRAPH_CODE_POINT_INDEX;
                break;
            default:
                mDigraphIndex = NOT_A_DIGRAPH_INDEX;
                break;
        }
    }

    // Written once along a chain: at the first space omission.
    void saveNormalizedCompoundDistanceAfterFirstWordIfNoneYet() {
        // Once a distance below 1e7 is stored, later calls leave it alone, and copies of this
        // state inherit it.
        if (mNormalizedCompoundDistanceAfterFirstWord >= NOT_A_DISTANCE) {
            mNormalizedCompoundDistanceAfterFirstWord = mNormalizedCompoundDistance;
        }
    }

    int getDigraphIndex() const { return mDigraphIndex; }
    int getEditCorrectionCount() const { return mEditCorrectionCount; }
    int getProximityCorrectionCount() const { return mProximityCorrectionCount; }
    int getCompletionCount() const { return mCompletionCount; }
    float getNormalizedCompoundDistance() const { return mNormalizedCompoundDistance; }
    float getSpatialDistance() const { return mSpatialDistance; }
    float getLanguageDistance() const { return mLanguageDistance; }
    float getCompoundDistance() const { return getCompoundDistance(1.0f); }
    // The weight scales the language part only, and the sum is not normalised: spatial 1.0 and
    // language 0.5 at weight 2 give 2.0.
    float getCompoundDistance(const float languageWeight) const {
        return mSpatialDistance + mLanguageDistance * languageWeight;
    }
    ErrorTypeUtils::ErrorType getContainedErrorTypes() const { return mContainedErrorTypes; }
    float getNormalizedCompoundDistanceAfterFirstWord() const {
        return mNormalizedCompoundDistanceAfterFirstWord;
    }

  private:
    int mDigraphIndex = NOT_A_DIGRAPH_INDEX;
    std::int16_t mEditCorrectionCount = 0;
    std::int16_t mProximityCorrectionCount = 0;
    std::int16_t mCompletionCount = 0;
    float mNormalizedCompoundDistance = 0.0f;
    float mSpatialDistance = 0.0f;
    float mLanguageDistance = 0.0f;
    ErrorTypeUtils::ErrorType mContainedErrorTypes = ErrorTypeUtils::NOT_AN_ERROR;
    float mNormalizedCompoundDistanceAfterFirstWord = NOT_A_DISTANCE;
};

}  // namespace vocabrix
