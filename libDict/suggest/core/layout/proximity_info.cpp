/*
 * Builds the model of one keyboard and answers the spatial queries on it. The constructor checks
 * its arguments, copies sizes, grid and key arrays, and finally has initializeG derive key
 * centres, the code point lookup and the distance matrix from those copies. The queries only read
 * what was stored. Key indices are checked against mKeyCount, which stays 0 in an invalid model,
 * so every index is refused there. The touch-to-key distance rests on the two centre functions,
 * which may move a key's centre towards the touch.
 */
#include "libDict/suggest/core/layout/proximity_info.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <new>

#include "libDict/suggest/core/layout/geometry_utils.h"
#include "libDict/suggest/core/layout/proximity_info_params.h"
#include "libDict/suggest/core/layout/proximity_info_utils.h"
#include "libDict/utils/char_utils.h"

namespace vocabrix {

namespace {

constexpr int SPACE_CODE_POINT = ' ';

// Whether the arguments can describe a keyboard at all; see ProximityInfo::isValid.
bool hasUsableDimensions(const int keyboardWidth, const int keyboardHeight, const int gridWidth,
                         const int gridHeight, const int mostCommonKeyWidth) {
    // The grid sizes and the key width are divisors later on. A positive keyboard size keeps the
    // rounded-up cell sizes at 1 or more, and the cell lookup divides by those.
    if (keyboardWidth <= 0 || keyboardHeight <= 0 || gridWidth <= 0 || gridHeight <= 0 ||
        mostCommonKeyWidth <= 0) {
        return false;
    }
    // The grid is indexed with ints, and the squared key width is stored in one.
    const std::int64_t gridEntries =
            static_cast<std::int64_t>(gridWidth) * gridHeight * PROXIMITY_CODE_POINT_LIMIT;
    // The square is taken in 64 bits, where that of any int fits. A width of 46340 passes with
    // 2147395600; 46341 gives 2147488281, which is above INT_MAX.
    const std::int64_t keyWidthSquare = static_cast<std::int64_t>(mostCommonKeyWidth) * mostCommonKeyWidth;
    return gridEntries <= INT_MAX && keyWidthSquare <= INT_MAX;
}

}  // namespace

ProximityInfo::ProximityInfo(const char *localeStr, const int keyboardWidth, const int keyboardHeight,
                             const int gridWidth, const int gridHeight, const int mostCommonKeyWidth,
                             const int mostCommonKeyHeight, const int *const proximityCharsArray,
                             const int proximityCharsCount, const int keyCount,
                             const int *const keyXCoordinates, const int *const keyYCoordinates,
                             const int *const keyWidths, const int *const keyHeights,
                             const int *const keyCharCodes, const float *const sweetSpotCenterXs,
                             const float *const sweetSpotCenterYs, const float *const sweetSpotRadii) {
    // Copied before the checks, so an invalid model still reports its locale. Longer names are cut
    // after LOCALE_SIZE bytes.
    if (localeStr) {
        for (int i = 0; i < LOCALE_SIZE && localeStr[i] != '\0'; ++i) {
            mLocaleStr[i] = localeStr[i];
        }
    }
    const bool hasKeyArrays = keyXCoordinates && keyYCoordinates && keyWidths && keyHeights && keyCharCodes;
    // A key count of 0 or less makes a valid model without keys that still answers grid queries,
    // so missing key arrays matter only for a positive count.
    mIsValid =
            hasUsableDimensions(keyboardWidth, keyboardHeight, gridWidth, gridHeight, mostCommonKeyWidth) &&
            (keyCount <= 0 || hasKeyArrays);
    const int gridEntries = mIsValid ? gridWidth * gridHeight * PROXIMITY_CODE_POINT_LIMIT : 0;
    if (mIsValid) {
        // The nothrow form yields null when memory runs out, and the next line turns that into an
        // invalid model. The entries are unset until the copy and the fill below, which together
        // cover them all.
        mProximityCharsArray.reset(new (std::nothrow) int[gridEntries]);
        mIsValid = mProximityCharsArray != nullptr;
    }
    if (!mIsValid) {
        // Nothing of a model that cannot be indexed is kept; every query answers "none".
        return;
    }

    mGridWidth = gridWidth;
    mGridHeight = gridHeight;
    mMostCommonKeyWidth = mostCommonKeyWidth;
    // Cannot overflow, because hasUsableDimensions has compared this square with INT_MAX.
    mMostCommonKeyWidthSquare = mostCommonKeyWidth * mostCommonKeyWidth;
    // The squared diagonal of the common key, in units of its width: a key 100 wide and 150 high
    // gives 1 + 1.5² = 3.25.
    mNormalizedSquaredMostCommonKeyHypotenuse =
            1.0f + GeometryUtils::SQUARE_FLOAT(static_cast<float>(mostCommonKeyHeight) /
                                               static_cast<float>(mostCommonKeyWidth));
    // Rounded up, so that the grid covers the whole keyboard.
    mCellWidth = static_cast<int>((static_cast<std::int64_t>(keyboardWidth) + gridWidth - 1) / gridWidth);
    // A height of 100 in 3 rows gives (100 + 2) / 3 = 34. Rounding down would give 33 and put y =
    // 99 in a fourth row that does not exist.
    mCellHeight = static_cast<int>((static_cast<std::int64_t>(keyboardHeight) + gridHeight - 1) / gridHeight);
    // The key arrays have a fixed size, so keys past KEY_COUNT_LIMIT are dropped; a negative count
    // becomes 0.
    mKeyCount = std::clamp(keyCount, 0, KEY_COUNT_LIMIT);
    mKeyboardWidth = keyboardWidth;
    mKeyboardHeight = keyboardHeight;
    mKeyboardHypotenuse = hypotf(static_cast<float>(keyboardWidth), static_cast<float>(keyboardHeight));
    // Correction needs all three arrays. If one is missing, the others are still copied below, but
    // centres and distances come from the key rectangles.
    mHasTouchPositionCorrectionData =
            keyCount > 0 && hasKeyArrays && sweetSpotCenterXs && sweetSpotCenterYs && sweetSpotRadii;

    // A short proximity table leaves its remaining cells empty rather than unset.
    const int copyCount = proximityCharsArray ? std::clamp(proximityCharsCount, 0, gridEntries) : 0;
    if (copyCount > 0) {
        std::copy_n(proximityCharsArray, copyCount, mProximityCharsArray.get());
    }
    std::fill(mProximityCharsArray.get() + copyCount, mProximityCharsArray.get() + gridEntries,
              NO_CODE_POINT);

    if (mKeyCount > 0) {
        std::copy_n(keyXCoordinates, mKeyCount, mKeyXCoordinates);
        std::copy_n(keyYCoordinates, mKeyCount, mKeyYCoordinates);
        std::copy_n(keyWidths, mKeyCount, mKeyWidths);
        std::copy_n(keyHeights, mKeyCount, mKeyHeights);
        std::copy_n(keyCharCodes, mKeyCount, mKeyCodePoints);
        // A sweet-spot array that was not given leaves its member zero-filled; without radii,
        // hasSweetSpotData is therefore false for every key.
        if (sweetSpotCenterXs) {
            std::copy_n(sweetSpotCenterXs, mKeyCount, mSweetSpotCenterXs);
        }
        if (sweetSpotCenterYs) {
            std::copy_n(sweetSpotCenterYs, mKeyCount, mSweetSpotCenterYs);
        }
        if (sweetSpotRadii) {
            std::copy_n(sweetSpotRadii, mKeyCount, mSweetSpotRadii);
        }
    }
    // Has to come last, since it reads the copied key arrays, mKeyCount and the correction flag.
    initializeG();
}

// Works in three steps: values per key together with the map, then the table drawn from the
// finished map, then the pairwise distances, which need the centres of all keys.
void ProximityInfo::initializeG() {
    for (int i = 0; i < mKeyCount; ++i) {
        const int code = mKeyCodePoints[i];
        const int lowerCode = CharUtils::toLowerCase(code);
        // The sum is formed in 64 bits because edge plus half width can exceed an int. Half of an
        // odd width is rounded down: left edge 10 and width 25 give 22.
        mCenterXsG[i] = GeometryUtils::saturateToInt(static_cast<std::int64_t>(mKeyXCoordinates[i]) +
                                                     mKeyWidths[i] / 2);
        mCenterYsG[i] = GeometryUtils::saturateToInt(static_cast<std::int64_t>(mKeyYCoordinates[i]) +
                                                     mKeyHeights[i] / 2);
        if (hasTouchPositionCorrectionData()) {
            // Geometric distances pull the sweet spot halfway back towards the key centre.
            const float centerY = static_cast<float>(mCenterYsG[i]);
            const float sweetSpotCenterY = mSweetSpotCenterYs[i];
            const float gapY = sweetSpotCenterY - centerY;
            // Cut to a whole number although the array holds floats: with a scale of 0.5, a centre
            // at 100 and a sweet spot at 111 give 105.5, stored as 105.
            mSweetSpotCenterYsG[i] = static_cast<float>(GeometryUtils::truncateToInt(
                    centerY + gapY * ProximityInfoParams::VERTICAL_SWEET_SPOT_SCALE_G));
        }
        // If two keys share a lower-case code point, the later one wins here, while the arrays by
        // index keep both. Looking up a key's own code point may thus return another key.
        mLowerCodePointToKeyMap[lowerCode] = i;
        mKeyIndexToOriginalCodePoint[i] = code;
        mKeyIndexToLowerCodePointG[i] = lowerCode;
    }
    // The table ends just after the highest mapped code point below KEY_INDEX_TABLE_LIMIT: for
    // keys a to z it has 123 entries, as 'z' is 122. Negative and higher code points stay in the
    // map alone.
    int tableSize = 0;
    for (const auto &[lowerCode, keyIndex] : mLowerCodePointToKeyMap) {
        if (lowerCode >= 0 && lowerCode < KEY_INDEX_TABLE_LIMIT && lowerCode >= tableSize) {
            tableSize = lowerCode + 1;
        }
    }
    mKeyIndexOfLowerCodePoint.assign(static_cast<size_t>(tableSize), NO_INDEX);
    // Filling from the map rather than from the key arrays keeps both lookups in agreement on
    // duplicates, whatever order the map is walked in.
    for (const auto &[lowerCode, keyIndex] : mLowerCodePointToKeyMap) {
        if (lowerCode >= 0 && lowerCode < tableSize) {
            mKeyIndexOfLowerCodePoint[static_cast<size_t>(lowerCode)] = keyIndex;
        }
    }
    // Each pair is computed once and written both ways, so the matrix is symmetric with a zero
    // diagonal. Slots past mKeyCount keep the value 0, which would read as a real distance if
    // indices went unchecked.
    for (int i = 0; i < mKeyCount; i++) {
        mKeyKeyDistancesG[i][i] = 0;
        for (int j = i + 1; j < mKeyCount; j++) {
            int distance;
            // These are the same centres that the two centre functions return in geometric mode
            // without a reference point.
            if (hasTouchPositionCorrectionData()) {
                distance =
                        GeometryUtils::getDistanceInt(GeometryUtils::truncateToInt(mSweetSpotCenterXs[i]),
                                                      GeometryUtils::truncateToInt(mSweetSpotCenterYsG[i]),
                                                      GeometryUtils::truncateToInt(mSweetSpotCenterXs[j]),
                                                      GeometryUtils::truncateToInt(mSweetSpotCenterYsG[j]));
            } else {
                distance = GeometryUtils::getDistanceInt(mCenterXsG[i], mCenterYsG[i], mCenterXsG[j],
                                                         mCenterYsG[j]);
            }
            mKeyKeyDistancesG[i][j] = distance;
            mKeyKeyDistancesG[j][i] = distance;
        }
    }
}

const int *ProximityInfo::getProximityCodePointsOfCell(const int x, const int y) const {
    // The right and bottom edges are tested on the point because rounded-up cells can reach past
    // them: with 3 columns of 34 on a width of 100, x = 101 would land in column 2. The null test
    // must precede the divisions, as the cell sizes are 0 in an invalid model.
    if (!mProximityCharsArray || x >= mKeyboardWidth || y >= mKeyboardHeight) {
        return nullptr;
    }
    // Division truncates toward zero: a point less than a cell left of or above the keyboard
    // still falls in the first column or row; one farther out is in no cell.
    const int column = x / mCellWidth;
    // With cells 34 high, y = -33 gives row 0, while y = -34 gives row -1 and is refused below.
    const int row = y / mCellHeight;
    if (column < 0 || row < 0 || column >= mGridWidth || row >= mGridHeight) {
        return nullptr;
    }
    // In a grid of 32 columns, row 1 and column 2 start at entry (32 + 2) * 16 = 544. The pointer
    // leads into the model's own array and is good only while the model lives.
    return mProximityCharsArray.get() + (row * mGridWidth + column) * PROXIMITY_CODE_POINT_LIMIT;
}

bool ProximityInfo::hasSpaceProximity(const int x, const int y) const {
    // The cell lookup accepts points slightly left of or above the keyboard, so they have to be
    // turned away here.
    if (x < 0 || y < 0) {
        return false;
    }
    const int *const cell = getProximityCodePointsOfCell(x, y);
    if (!cell) {
        return false;
    }
    return std::find(cell, cell + PROXIMITY_CODE_POINT_LIMIT, SPACE_CODE_POINT) !=
           cell + PROXIMITY_CODE_POINT_LIMIT;
}

// The touch is also the reference point, so on a wide key the horizontal part can drop to 0. With
// a common key width of 100, offsets of 30 and 40 give (900 + 1600) / 10000 = 0.25.
float ProximityInfo::getNormalizedSquaredDistanceFromCenterFloatG(const int keyId, const int x, const int y,
                                                                  const bool isGeometric) const {
    const float centerX = static_cast<float>(getKeyCenterXOfKeyIdG(keyId, x, isGeometric));
    const float centerY = static_cast<float>(getKeyCenterYOfKeyIdG(keyId, y, isGeometric));
    const float touchX = static_cast<float>(x);
    const float touchY = static_cast<float>(y);
    return ProximityInfoUtils::getSquaredDistanceFloat(centerX, centerY, touchX, touchY) /
           GeometryUtils::SQUARE_FLOAT(static_cast<float>(mMostCommonKeyWidth));
}

int ProximityInfo::getCodePointOf(const int keyIndex) const {
    return isKeyIndex(keyIndex) ? mKeyIndexToLowerCodePointG[keyIndex] : NO_CODE_POINT;
}

int ProximityInfo::getOriginalCodePointOf(const int keyIndex) const {
    return isKeyIndex(keyIndex) ? mKeyIndexToOriginalCodePoint[keyIndex] : NO_CODE_POINT;
}

int ProximityInfo::getKeyIndexOf(const int codePoint) const {
    if (mKeyCount == 0 || codePoint == NO_CODE_POINT) {
        return NO_INDEX;
    }
    const int lowerCodePoint = CharUtils::toLowerCase(codePoint);
    // Inside the table the answer is final, including NO_INDEX for a letter without a key; only
    // code points outside it cost a hash lookup.
    if (lowerCodePoint >= 0 && static_cast<size_t>(lowerCodePoint) < mKeyIndexOfLowerCodePoint.size()) {
        return mKeyIndexOfLowerCodePoint[static_cast<size_t>(lowerCodePoint)];
    }
    const auto it = mLowerCodePointToKeyMap.find(lowerCodePoint);
    return it == mLowerCodePointToKeyMap.end() ? NO_INDEX : it->second;
}

bool ProximityInfo::hasSweetSpotData(const int keyIndex) const {
    // A key without a sweet spot has radius 0.
    return isKeyIndex(keyIndex) && mSweetSpotRadii[keyIndex] > 0.0f;
}

float ProximityInfo::getSweetSpotRadiiAt(const int keyIndex) const {
    return isKeyIndex(keyIndex) ? mSweetSpotRadii[keyIndex] : 0.0f;
}

// A coordinate can itself be 0, so the result alone does not reveal an index that names no key.
float ProximityInfo::getSweetSpotCenterXAt(const int keyIndex) const {
    return isKeyIndex(keyIndex) ? mSweetSpotCenterXs[keyIndex] : 0.0f;
}

float ProximityInfo::getSweetSpotCenterYAt(const int keyIndex) const {
    return isKeyIndex(keyIndex) ? mSweetSpotCenterYs[keyIndex] : 0.0f;
}

// The geometric flag has no effect on x: only the vertical sweet spot is kept in a second,
// geometric form.
int ProximityInfo::getKeyCenterXOfKeyIdG(const int keyId, const int referenceX,
                                         const bool /* isGeometric */) const {
    if (!isKeyIndex(keyId)) {
        return 0;
    }
    const int centerX = hasTouchPositionCorrectionData()
                                ? GeometryUtils::truncateToInt(mSweetSpotCenterXs[keyId])
                                : mCenterXsG[keyId];
    const int keyWidth = mKeyWidths[keyId];
    if (referenceX != NOT_A_COORDINATE && keyWidth > getMostCommonKeyWidth()) {
        // A touch within the extra width of a wide key counts as on its centre.
        const std::int64_t halfExtraWidth =
                (static_cast<std::int64_t>(keyWidth) - getMostCommonKeyWidth()) / 2;
        // For a key 300 wide centred at 450, with a common width of 100, the limits are 350 and
        // 550: a touch at 400 returns 400, one at 600 returns 550.
        const std::int64_t leftLimit = centerX - halfExtraWidth;
        const std::int64_t rightLimit = centerX + halfExtraWidth;
        if (referenceX < leftLimit) {
            return GeometryUtils::saturateToInt(leftLimit);
        }
        if (referenceX > rightLimit) {
            return GeometryUtils::saturateToInt(rightLimit);
        }
        return referenceX;
    }
    return centerX;
}

int ProximityInfo::getKeyCenterYOfKeyIdG(const int keyId, const int referenceY,
                                         const bool isGeometric) const {
    if (!isKeyIndex(keyId)) {
        return 0;
    }
    int centerY;
    // Without correction data the rectangle's centre serves both modes. With it, geometric callers
    // get the y pulled back towards the centre, others the sweet spot as given.
    if (!hasTouchPositionCorrectionData()) {
        centerY = mCenterYsG[keyId];
    } else if (isGeometric) {
        centerY = GeometryUtils::truncateToInt(mSweetSpotCenterYsG[keyId]);
    } else {
        centerY = GeometryUtils::truncateToInt(mSweetSpotCenterYs[keyId]);
    }
    // A key that reaches past the bottom of the keyboard takes touches below its centre as on it.
    if (referenceY != NOT_A_COORDINATE &&
        static_cast<std::int64_t>(centerY) + mKeyHeights[keyId] > getKeyboardHeight() &&
        centerY < referenceY) {
        // The condition adds the full key height to the centre. With the centre at 380, height 100
        // and a keyboard 450 high, 480 exceeds 450, so a touch at 420 returns 420, while one at
        // 350 returns 380.
        return referenceY;
    }
    return centerY;
}

// A plain table read: swapping the ids changes nothing, and a key is at distance 0 from itself.
int ProximityInfo::getKeyKeyDistanceG(const int keyId0, const int keyId1) const {
    if (!isKeyIndex(keyId0) || !isKeyIndex(keyId1)) {
        return NO_KEY_DISTANCE;
    }
    return mKeyKeyDistancesG[keyId0][keyId1];
}

}  // namespace vocabrix
