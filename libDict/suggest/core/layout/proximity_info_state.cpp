/*
 * Turns the raw touches of one pointer into lookup tables and answers the search's queries from
 * them. A rebuild fills the candidate lists first, then samples the touch points, then measures
 * distances, and for gestures goes on to speeds, key costs, search key sets and a most probable
 * string; each stage reads what earlier ones stored, so their order matters. The sampled count is
 * the common gate: while it is zero, the later stages are skipped and the coordinate queries
 * return their "none" values. Proximity types are worked out lazily on first request and kept in a
 * table that the next rebuild outdates.
 */
#include "libDict/suggest/core/layout/proximity_info_state.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "libDict/suggest/core/layout/additional_proximity_chars.h"
#include "libDict/suggest/core/layout/geometry_utils.h"
#include "libDict/suggest/core/layout/proximity_info.h"
#include "libDict/suggest/core/layout/proximity_info_utils.h"
#include "libDict/utils/char_utils.h"

namespace vocabrix {

namespace {

constexpr int APOSTROPHE_CODE_POINT = '\'';
constexpr int HYPHEN_CODE_POINT = '-';

// Answer for a proximity list index that names no input point.
constexpr int EMPTY_PROXIMITY_LIST[PROXIMITY_CODE_POINT_LIMIT] = {-1, -1, -1, -1, -1, -1, -1, -1,
                                                                  -1, -1, -1, -1, -1, -1, -1, -1};

// Bounds the candidate lists, which exist for a fixed number of points. It is separate from
// isSampledIndex, which follows the sampled count of the current request.
bool isListIndex(const int index) {
    return index >= 0 && index < WORD_CODE_POINT_LIMIT;
}

}  // namespace

// The continuity check has to come first, because it compares the new request with the geometry,
// sampled count and input kind still stored from the previous one. Only afterwards are those
// members overwritten.
void ProximityInfoState::initInputParams(const int pointerId, const float maxPointToKeyLength,
                                         const ProximityInfo *proximityInfo, const int *const inputCodes,
                                         const int inputSize, const int *const xCoordinates,
                                         const int *const yCoordinates, const int *const times,
                                         const int *const pointerIds, const bool isGeometric) {
    // The lists may change below: no kept proximity type stays valid.
    if (++mRememberedTypesStamp == 0) {
        // The unsigned stamp has wrapped round to 0. Rows stamped long ago could match a reused
        // value, so all row stamps go to 0 and counting restarts at 1, which no row then holds.
        std::fill(std::begin(mRememberedRowStamps), std::end(mRememberedRowStamps), 0u);
        mRememberedTypesStamp = 1;
    }
    // A missing or unusable geometry has nothing to measure against: the request has no input.
    if (proximityInfo && !proximityInfo->isValid()) {
        // Only the local pointer is dropped, so from here on a single null test covers both a
        // missing and an unusable geometry.
        proximityInfo = nullptr;
    }
    // Only typing by pointer 0 fills the candidate lists and the typed word. For gestures and
    // other pointers the lists stay all zero.
    const bool isTypingPrimaryPointer = !isGeometric && pointerId == 0;
    int usedInputSize = std::max(0, inputSize);
    if (!isGeometric) {
        // The proximity lists and the typed word hold WORD_CODE_POINT_LIMIT points.
        usedInputSize = std::min(usedInputSize, WORD_CODE_POINT_LIMIT);
    }
    // With size 0 the loop over inputCodes does not run, so neither a null code array nor a null
    // geometry is dereferenced there.
    if (!proximityInfo || (isTypingPrimaryPointer && !inputCodes)) {
        usedInputSize = 0;
    }

    // A switch between typing and gesture always rebuilds from nothing, since the per-point data
    // differ between the two. With no sampled points stored, a changed geometry does not matter,
    // as there are no old distances to mix with new ones.
    if (mLastInputWasGeometric == isGeometric) {
        // Kept distances were measured against the previous geometry: a new one starts afresh.
        mIsContinuousSuggestionPossible =
                (mSampledInputSize == 0 || proximityInfo == mProximityInfo) &&
                ProximityInfoStateUtils::checkAndReturnIsContinuousSuggestionPossible(
                        usedInputSize, xCoordinates, yCoordinates, times, mSampledInputSize, &mSampledInputXs,
                        &mSampledInputYs, &mSampledTimes, &mSampledInputIndices);
    } else {
        mIsContinuousSuggestionPossible = false;
    }

    mProximityInfo = proximityInfo;
    mHasTouchPositionCorrectionData = proximityInfo && proximityInfo->hasTouchPositionCorrectionData();
    mMostCommonKeyWidthSquare = proximityInfo ? proximityInfo->getMostCommonKeyWidthSquare() : 0;
    mKeyCount = proximityInfo ? proximityInfo->getKeyCount() : 0;
    mCellHeight = proximityInfo ? proximityInfo->getCellHeight() : 0;
    mCellWidth = proximityInfo ? proximityInfo->getCellWidth() : 0;
    mGridHeight = proximityInfo ? proximityInfo->getGridHeight() : 0;
    mGridWidth = proximityInfo ? proximityInfo->getGridWidth() : 0;

    // Clears lists left by a longer previous input. A list of zeros ends both scans in
    // computeProximityType at once, because 0 lies below the delimiter value 2.
    std::fill(std::begin(mInputProximities), std::end(mInputProximities), 0);
    if (isTypingPrimaryPointer) {
        // Needs mProximityInfo, assigned above, and must precede updateTouchPoints, which is
        // handed the finished lists.
        initInputProximities(inputCodes, usedInputSize, xCoordinates, yCoordinates);
    }

    mMaxPointToKeyLength = maxPointToKeyLength;
    mSampledInputSize = 0;
    mMostProbableStringProbability = 0.0f;

    int pushTouchPointStartIndex = 0;
    int lastSavedInputSize = 0;
    // At least two stored points are required, as two are about to be removed. With 10 sampled
    // points, 8 remain and lastSavedInputSize becomes 8, while the start index tells
    // updateTouchPoints where to resume in the raw arrays. The two numbers may differ, because a
    // gesture need not keep every raw point.
    if (mIsContinuousSuggestionPossible && mSampledInputIndices.size() > 1) {
        // The last two points may change with the new input; everything before them stays.
        pushTouchPointStartIndex = ProximityInfoStateUtils::trimLastTwoTouchPoints(
                &mSampledInputXs, &mSampledInputYs, &mSampledTimes, &mSampledLengthCache,
                &mSampledInputIndices);
        lastSavedInputSize = static_cast<int>(mSampledInputXs.size());
    } else {
        // Without continuity, the old per-point results are emptied together, so that no entry of
        // an earlier input is taken for one of the new points. This also leaves the key costs and
        // search key sets empty for typing that follows a gesture.
        mSampledInputXs.clear();
        mSampledInputYs.clear();
        mSampledTimes.clear();
        mSampledInputIndices.clear();
        mSampledLengthCache.clear();
        mSampledNormalizedSquaredLengthCache.clear();
        mSampledSearchKeySets.clear();
        mSpeedRates.clear();
        mBeelineSpeedPercentiles.clear();
        mCharProbabilities.clear();
        mDirections.clear();
    }

    // If either coordinate array is missing, the sampled count stays 0 and the blocks below do
    // nothing.
    if (proximityInfo && xCoordinates && yCoordinates) {
        mSampledInputSize = ProximityInfoStateUtils::updateTouchPoints(
                proximityInfo, GeometryUtils::truncateToInt(mMaxPointToKeyLength), mInputProximities,
                xCoordinates, yCoordinates, times, pointerIds, usedInputSize, isGeometric, pointerId,
                pushTouchPointStartIndex, &mSampledInputXs, &mSampledInputYs, &mSampledTimes,
                &mSampledLengthCache, &mSampledInputIndices);
    }

    // A positive sampled count implies a non-null geometry, which is why proximityInfo is used
    // without a test from here on. The average speed must be set before the beeline speeds, which
    // take it as input.
    if (isGeometric && mSampledInputSize > 0) {
        mAverageSpeed = ProximityInfoStateUtils::refreshSpeedRates(
                usedInputSize, xCoordinates, yCoordinates, times, lastSavedInputSize, mSampledInputSize,
                &mSampledInputXs, &mSampledInputYs, &mSampledTimes, &mSampledLengthCache,
                &mSampledInputIndices, &mSpeedRates, &mDirections);
        ProximityInfoStateUtils::refreshBeelineSpeedRates(
                proximityInfo->getMostCommonKeyWidth(), mAverageSpeed, usedInputSize, xCoordinates,
                yCoordinates, times, mSampledInputSize, &mSampledInputXs, &mSampledInputYs,
                &mSampledInputIndices, &mBeelineSpeedPercentiles);
    }

    // Distances come first because the key costs are derived from them. The costs then feed both
    // the search key sets and the most probable string, so these calls cannot be reordered.
    if (mSampledInputSize > 0) {
        ProximityInfoStateUtils::initGeometricDistanceInfos(
                proximityInfo, mSampledInputSize, lastSavedInputSize, isGeometric, &mSampledInputXs,
                &mSampledInputYs, &mSampledNormalizedSquaredLengthCache);
        if (isGeometric) {
            ProximityInfoStateUtils::updateAlignPointProbabilities(
                    mMaxPointToKeyLength, proximityInfo->getMostCommonKeyWidth(), mKeyCount,
                    lastSavedInputSize, mSampledInputSize, &mSampledInputXs, &mSampledInputYs, &mSpeedRates,
                    &mSampledLengthCache, &mSampledNormalizedSquaredLengthCache, proximityInfo,
                    &mCharProbabilities);
            ProximityInfoStateUtils::updateSampledSearchKeySets(
                    proximityInfo, mSampledInputSize, lastSavedInputSize, &mSampledLengthCache,
                    &mCharProbabilities, &mSampledSearchKeySets, &mSampledSearchKeyVectors);
            mMostProbableStringProbability = ProximityInfoStateUtils::getMostProbableString(
                    proximityInfo, mSampledInputSize, &mCharProbabilities, mMostProbableString);
        }
    }

    mTouchPositionCorrectionEnabled =
            mSampledInputSize > 0 && mHasTouchPositionCorrectionData && xCoordinates && yCoordinates;
    if (isTypingPrimaryPointer) {
        ProximityInfoStateUtils::initPrimaryInputWord(usedInputSize, mInputProximities, mPrimaryInputWord);
    }
    // Kept for the next call, which compares it with its own input kind before anything is reused.
    mLastInputWasGeometric = isGeometric;
    // Covers all lists and not just the used ones: after a shorter word, the remaining entries
    // would otherwise keep letters of the previous request.
    for (int i = 0; i < WORD_CODE_POINT_LIMIT; ++i) {
        mPrimaryBaseLowerCodePoints[i] = CharUtils::toBaseLowerCase(getPrimaryCodePointAt(i));
    }
}

// Writes each list as typed code point, near keys, delimiter, extra code points, then -1 to the
// end. For a typed 'a' with 's' and 'q' near and 'e' as an extra, the list is 97, 115, 113, 2,
// 101, -1 and so on. The caller must keep inputSize within WORD_CODE_POINT_LIMIT and pass 0 when
// there is no geometry or code array.
void ProximityInfoState::initInputProximities(const int *const inputCodes, const int inputSize,
                                              const int *const xCoordinates, const int *const yCoordinates) {
    const int mostCommonKeyWidthSquare = mProximityInfo ? mProximityInfo->getMostCommonKeyWidthSquare() : 0;
    for (int i = 0; i < inputSize; ++i) {
        int *const proximities = &mInputProximities[i * PROXIMITY_CODE_POINT_LIMIT];
        const int primaryCode = inputCodes[i];
        proximities[0] = primaryCode;
        int count = 1;
        const int x = xCoordinates ? xCoordinates[i] : ProximityInfo::NOT_A_COORDINATE;
        const int y = yCoordinates ? yCoordinates[i] : ProximityInfo::NOT_A_COORDINATE;
        // A touch without a full position has no cell. Its list then holds the typed code point
        // alone, without near keys or locale extras.
        const int *const cell = (x == ProximityInfo::NOT_A_COORDINATE || y == ProximityInfo::NOT_A_COORDINATE)
                                        ? nullptr
                                        : mProximityInfo->getProximityCodePointsOfCell(x, y);
        if (cell) {
            const int *const keyXs = mProximityInfo->getKeyXCoordinates();
            const int *const keyYs = mProximityInfo->getKeyYCoordinates();
            const int *const keyWidths = mProximityInfo->getKeyWidths();
            const int *const keyHeights = mProximityInfo->getKeyHeights();
            // Both limits are needed: j bounds the reading of the cell, while count, which starts
            // at 1 for the typed code point, bounds the writing.
            for (int j = 0; j < PROXIMITY_CODE_POINT_LIMIT && count < PROXIMITY_CODE_POINT_LIMIT; ++j) {
                const int c = cell[j];
                // Values below the space would be mistaken for the list's own markers, since 2 is
                // the delimiter. The typed code point already sits in entry 0 and must not appear
                // twice.
                if (c < MIN_PROXIMITY_CODE_POINT || c == primaryCode) {
                    continue;
                }
                const int keyIndex = mProximityInfo->getKeyIndexOf(c);
                const bool onKey =
                        ProximityInfoUtils::isOnKey(keyXs, keyYs, keyWidths, keyHeights, keyIndex, x, y);
                const int distance = ProximityInfoUtils::squaredLengthToEdge(keyXs, keyYs, keyWidths,
                                                                             keyHeights, keyIndex, x, y);
                // Both sides are squared, so no root is needed. With a common key width of 100 the
                // limit is 10000: a key whose edge is 80 away gives 6400 and is kept, while one
                // exactly 100 away is left out. A key under the touch is kept whatever the
                // distance.
                if (onKey || distance < mostCommonKeyWidthSquare) {
                    proximities[count++] = c;
                }
            }
            const char *const locale = mProximityInfo->getLocaleStr();
            const int additionalSize = AdditionalProximityChars::getAdditionalCharsSize(locale, primaryCode);
            // The delimiter is written only when extras exist and a slot is free. If it takes the
            // last slot, the loop below adds nothing.
            if (count < PROXIMITY_CODE_POINT_LIMIT && additionalSize > 0) {
                proximities[count++] = ADDITIONAL_PROXIMITY_CHAR_DELIMITER_CODE;
                const int *const additional =
                        AdditionalProximityChars::getAdditionalChars(locale, primaryCode);
                for (int j = 0; additional && j < additionalSize && count < PROXIMITY_CODE_POINT_LIMIT; ++j) {
                    const int c = additional[j];
                    // Looks through everything written so far, so an extra that is also a near key
                    // stays only in the near part and is reported as PROXIMITY_CHAR.
                    if (std::find(proximities, proximities + count, c) == proximities + count) {
                        proximities[count++] = c;
                    }
                }
            }
        }
        // The -1 filler is below the delimiter value, so it stops a scan in either part of the
        // list.
        std::fill(proximities + count, proximities + PROXIMITY_CODE_POINT_LIMIT, NO_CODE_POINT);
    }
}

// The result is never the null pointer for a bad index but a constant list of -1, so callers can
// read its entries without a test.
const int *ProximityInfoState::getProximityCodePointsAt(const int index) const {
    if (!isListIndex(index)) {
        return EMPTY_PROXIMITY_LIST;
    }
    return ProximityInfoStateUtils::getProximityCodePointsAt(mInputProximities, index);
}

int ProximityInfoState::getPrimaryCodePointAt(const int index) const {
    if (!isListIndex(index)) {
        return NO_CODE_POINT;
    }
    return ProximityInfoStateUtils::getPrimaryCodePointAt(mInputProximities, index);
}

// Goes from typed code point to key index to the geometry's own code point for that key. An index
// outside the lists enters this chain as code point -1.
int ProximityInfoState::getPrimaryOriginalCodePointAt(const int index) const {
    if (!mProximityInfo) {
        return NO_CODE_POINT;
    }
    const int primaryCodePoint = getPrimaryCodePointAt(index);
    const int keyIndex = mProximityInfo->getKeyIndexOf(primaryCodePoint);
    return mProximityInfo->getOriginalCodePointOf(keyIndex);
}

// Answers from the kept table where possible and computes otherwise. The full answer is stored
// regardless of checkProximityChars, so one entry serves both kinds of query. Although const, it
// writes to mutable members, so concurrent calls on one state need outside locking.
int ProximityInfoState::findProximityType(const int index, const int codePoint,
                                          const bool checkProximityChars, int *proximityIndex) const {
    if (!isListIndex(index)) {
        return SUBSTITUTION_CHAR;
    }
    int type = SUBSTITUTION_CHAR;
    int matchedEntry = -1;
    // Only code points below 0x700 have a slot. Higher and negative ones are computed on every
    // call.
    if (codePoint >= 0 && codePoint < REMEMBERED_CODE_POINT_LIMIT) {
        const size_t rowStart = static_cast<size_t>(index) * REMEMBERED_CODE_POINT_LIMIT;
        // A row is cleared when it is first used after a rebuild, so a rebuild costs one increment
        // instead of wiping the whole table of 48 * 1792 = 86016 bytes. The table itself is
        // allocated at the first query that needs it.
        if (mRememberedRowStamps[index] != mRememberedTypesStamp) {
            if (mRememberedTypes.empty()) {
                mRememberedTypes.resize(static_cast<size_t>(WORD_CODE_POINT_LIMIT) *
                                        REMEMBERED_CODE_POINT_LIMIT);
            }
            std::fill_n(mRememberedTypes.begin() + static_cast<std::ptrdiff_t>(rowStart),
                        REMEMBERED_CODE_POINT_LIMIT, std::uint8_t{0});
            // Stamped only after the table exists and the row is zeroed: the inline path in
            // getProximityType reads the table without a size check as soon as the stamps match.
            mRememberedRowStamps[index] = mRememberedTypesStamp;
        }
        std::uint8_t &remembered = mRememberedTypes[rowStart + static_cast<size_t>(codePoint)];
        if (remembered == 0) {
            type = computeProximityType(index, codePoint, &matchedEntry);
            // Packs both results into one byte, with 0 left to mean unknown. Type 2 matched at
            // entry 5 gives 1 + 2 + 4 * 6 = 27. Reading it back, 26 & 3 is 2 and (26 >> 2) - 1 is
            // 5. No match is stored as entry -1, which adds nothing. Types must stay within 0 to 3
            // to fit the two low bits.
            remembered = static_cast<std::uint8_t>(1 + type + 4 * (matchedEntry + 1));
        } else {
            type = (remembered - 1) & 3;
            matchedEntry = ((remembered - 1) >> 2) - 1;
        }
    } else {
        type = computeProximityType(index, codePoint, &matchedEntry);
    }
    if (!checkProximityChars) {
        // Without the proximity characters only the typed code point itself matches.
        return type == MATCH_CHAR ? MATCH_CHAR : SUBSTITUTION_CHAR;
    }
    // The output is left untouched for an exact match, a substitution, or a match of the typed key
    // by case or accent, because none of these has an entry. A caller that reads it must set it
    // beforehand.
    if (proximityIndex && matchedEntry >= 0) {
        *proximityIndex = matchedEntry;
    }
    return type;
}

// Tests from the strongest relation to the weakest and stops at the first hit, so a code point
// that fits several gets the best type.
int ProximityInfoState::computeProximityType(const int index, const int codePoint, int *matchedEntry) const {
    *matchedEntry = -1;
    const int *const proximities = getProximityCodePointsAt(index);
    const int primaryCodePoint = proximities[0];
    const int baseLowerC = CharUtils::toBaseLowerCase(codePoint);
    // The relation is not symmetric. With 'e' typed, a candidate 'é' reduces to 'e' and is a full
    // match. With 'é' typed, a candidate 'e' fails here and becomes PROXIMITY_CHAR in the next
    // test.
    if (primaryCodePoint == baseLowerC || primaryCodePoint == codePoint) {
        return MATCH_CHAR;
    }
    // The typed key itself, only in another case or with an accent.
    if (CharUtils::toBaseLowerCase(primaryCodePoint) == baseLowerC) {
        return PROXIMITY_CHAR;
    }
    int j = 1;
    // The comparison ends the scan at the delimiter as well as at the filler, so extras are not
    // reported as near keys.
    while (j < PROXIMITY_CODE_POINT_LIMIT && proximities[j] > ADDITIONAL_PROXIMITY_CHAR_DELIMITER_CODE) {
        if (proximities[j] == baseLowerC || proximities[j] == codePoint) {
            *matchedEntry = j;
            return PROXIMITY_CHAR;
        }
        ++j;
    }
    // Stopping on the delimiter means that extras follow. Stopping on a filler or at the end of
    // the list means there are none.
    if (j < PROXIMITY_CODE_POINT_LIMIT && proximities[j] == ADDITIONAL_PROXIMITY_CHAR_DELIMITER_CODE) {
        ++j;
        while (j < PROXIMITY_CODE_POINT_LIMIT && proximities[j] > ADDITIONAL_PROXIMITY_CHAR_DELIMITER_CODE) {
            if (proximities[j] == baseLowerC || proximities[j] == codePoint) {
                *matchedEntry = j;
                return ADDITIONAL_PROXIMITY_CHAR;
            }
            ++j;
        }
    }
    return SUBSTITUTION_CHAR;
}

// Tries the lower-case form and its accent-free form, so an accented letter matches either its own
// key or that of its base letter.
int ProximityInfoState::getProximityTypeG(const int index, const int codePoint) const {
    if (!isUsed() || index < 0 || index >= static_cast<int>(mSampledSearchKeyVectors.size())) {
        return UNRELATED_CHAR;
    }
    const int lowerCodePoint = CharUtils::toLowerCase(codePoint);
    const int baseLowerCodePoint = CharUtils::toBaseCodePoint(lowerCodePoint);
    for (const int searchCodePoint : mSampledSearchKeyVectors[index]) {
        if (searchCodePoint == lowerCodePoint || searchCodePoint == baseLowerCodePoint) {
            return MATCH_CHAR;
        }
    }
    return UNRELATED_CHAR;
}

// Compares code points exactly, without folding case or accents, so 'A' differs from 'a'. Two
// empty inputs count as the same, and word may then be null.
bool ProximityInfoState::sameAsTyped(const int *const word, const int length) const {
    if (length != mSampledInputSize) {
        return false;
    }
    if (length > 0 && !word) {
        return false;
    }
    for (int i = 0; i < length; ++i) {
        if (getPrimaryCodePointAt(i) != word[i]) {
            return false;
        }
    }
    return true;
}

// The key lookup comes before the exception for apostrophe and hyphen, so on a layout that has
// such a key its real distance counts.
float ProximityInfoState::getPointToKeyLength(const int inputIndex, const int codePoint) const {
    const int keyId = mProximityInfo ? mProximityInfo->getKeyIndexOf(codePoint) : NO_INDEX;
    if (keyId != NO_INDEX) {
        return getPointToKeyByIdLength(inputIndex, keyId);
    }
    // Apostrophes and hyphens are often left out while typing; not having a key costs nothing.
    if (codePoint == APOSTROPHE_CODE_POINT || codePoint == HYPHEN_CODE_POINT) {
        return 0.0f;
    }
    return ProximityInfoStateUtils::MAX_POINT_TO_KEY_LENGTH;
}

float ProximityInfoState::getPointToKeyByIdLength(const int inputIndex, const int keyId) const {
    if (!isSampledIndex(inputIndex)) {
        return ProximityInfoStateUtils::MAX_POINT_TO_KEY_LENGTH;
    }
    return ProximityInfoStateUtils::getPointToKeyByIdLength(
            mMaxPointToKeyLength, &mSampledNormalizedSquaredLengthCache, mKeyCount, inputIndex, keyId);
}

// The per-point map is sparse: a key without an entry is not an error but yields the same value as
// a point that does not exist. Typing input gets that value throughout, since its maps are empty.
float ProximityInfoState::getProbability(const int index, const int keyIndex) const {
    if (index < 0 || index >= static_cast<int>(mCharProbabilities.size())) {
        return NOT_A_PROBABILITY_COST;
    }
    const auto it = mCharProbabilities[index].find(keyIndex);
    return it == mCharProbabilities[index].end() ? NOT_A_PROBABILITY_COST : it->second;
}

// Each set is a 64-bit mask with one bit per key index: in binary 1010, keys 1 and 3 are present.
// The range check must come before the shift, because shifting by 64 or more is undefined, so
// KEY_COUNT_LIMIT may not exceed 64.
bool ProximityInfoState::isKeyInSerchKeysAfterIndex(const int index, const int keyIndex) const {
    if (keyIndex < 0 || keyIndex >= KEY_COUNT_LIMIT || index < 0 ||
        index >= static_cast<int>(mSampledSearchKeySets.size())) {
        return false;
    }
    return (mSampledSearchKeySets[index] >> keyIndex) & 1;
}

float ProximityInfoState::getDirection(const int index0, const int index1) const {
    return ProximityInfoStateUtils::getDirection(&mSampledInputXs, &mSampledInputYs, index0, index1);
}

// The buffer must have room for MOST_PROBABLE_STRING_SIZE code points, as the full array is copied
// whatever the string's length. Pass null to get only the cost.
float ProximityInfoState::getMostProbableString(int *const codePointBuf) const {
    if (codePointBuf) {
        std::copy(std::begin(mMostProbableString), std::end(mMostProbableString), codePointBuf);
    }
    return mMostProbableStringProbability;
}

// The index is checked first, so the "none" coordinate of an unknown point is not handed to the
// geometry.
bool ProximityInfoState::hasSpaceProximity(const int index) const {
    if (!mProximityInfo || !isSampledIndex(index)) {
        return false;
    }
    return mProximityInfo->hasSpaceProximity(getInputX(index), getInputY(index));
}

int ProximityInfoState::getInputX(const int index) const {
    return isSampledIndex(index) ? mSampledInputXs[index] : ProximityInfo::NOT_A_COORDINATE;
}

int ProximityInfoState::getInputY(const int index) const {
    return isSampledIndex(index) ? mSampledInputYs[index] : ProximityInfo::NOT_A_COORDINATE;
}

// Leads back from a sampled point to the raw touch it came from. If sampling kept raw points 0, 3
// and 7, sampled index 1 gives 3.
int ProximityInfoState::getInputIndexOfSampledPoint(const int sampledIndex) const {
    return isSampledIndex(sampledIndex) ? mSampledInputIndices[sampledIndex] : NO_INDEX;
}

}  // namespace vocabrix
