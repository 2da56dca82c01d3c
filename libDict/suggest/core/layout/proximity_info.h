// The immutable geometry of one keyboard layout as the search sees it: key rectangles, code
// points and sweet spots, a grid of cells each listing the code points of keys near that cell, a
// map from lower-case code point to key, key centres and key-to-key distances.
//
// Contract: built once per layout by its owner and read-only afterwards, so any number of
// threads may read one model at a time. The constructor copies every array it is given and keeps
// no pointer to its arguments. It checks them (see isValid); a model built from unusable
// arguments holds no keys and no grid and answers every query with its "none" value. Points are
// in the keyboard's own units, x to the right and y downwards.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "libDict/defines.h"

namespace vocabrix {

class ProximityInfo {
  public:
    // Bytes of the locale that the model keeps.
    static constexpr int LOCALE_SIZE = 10;
    // Distance answered for a key index that names no key.
    static constexpr int NO_KEY_DISTANCE = 10000000;
    // A touch coordinate that was not given.
    static constexpr int NOT_A_COORDINATE = -1;

    // locale: may be null or shorter than LOCALE_SIZE; read up to its terminator.
    // proximityCharsArray: proximityCharsCount code points, 16 per grid cell, cells row by row.
    // The five int key arrays must hold min(keyCount, KEY_COUNT_LIMIT) entries when keyCount is
    // above 0; the three sweet-spot arrays are optional (touch-position correction needs them).
    ProximityInfo(const char *localeStr, int keyboardWidth, int keyboardHeight, int gridWidth, int gridHeight,
                  int mostCommonKeyWidth, int mostCommonKeyHeight, const int *proximityCharsArray,
                  int proximityCharsCount, int keyCount, const int *keyXCoordinates,
                  const int *keyYCoordinates, const int *keyWidths, const int *keyHeights,
                  const int *keyCharCodes, const float *sweetSpotCenterXs, const float *sweetSpotCenterYs,
                  const float *sweetSpotRadii);
    ~ProximityInfo() = default;
    ProximityInfo(const ProximityInfo &) = delete;
    ProximityInfo &operator=(const ProximityInfo &) = delete;

    // False when the arguments could not describe a keyboard: keyboard or grid size or most
    // common key width not positive, a grid too large to index with an int, a most common key
    // width whose square overflows an int, or key arrays missing for a positive key count.
    bool isValid() const { return mIsValid; }

    // Whether the grid cell of (x, y) lists the space key. False outside the keyboard.
    bool hasSpaceProximity(int x, int y) const;
    // The 16 code points of the grid cell of (x, y); null for a point outside the keyboard
    // (negative row or column, at or beyond the right or bottom edge) or a model without a grid.
    const int *getProximityCodePointsOfCell(int x, int y) const;

    // Squared distance from (x, y) to the key's centre (see getKeyCenterXOfKeyIdG and
    // getKeyCenterYOfKeyIdG, with x and y as reference points) over the squared most common key
    // width.
    float getNormalizedSquaredDistanceFromCenterFloatG(int keyId, int x, int y, bool isGeometric) const;

    // Lower-case code point of a key; -1 for an index that names no key.
    int getCodePointOf(int keyIndex) const;
    // Code point of a key as it was given; -1 for an index that names no key.
    int getOriginalCodePointOf(int keyIndex) const;
    // Key whose lower-case code point is that of codePoint; -1 when there is none.
    int getKeyIndexOf(int codePoint) const;

    bool hasSweetSpotData(int keyIndex) const;
    // Sweet-spot values as given (the centre y is not the geometric one); 0 for no key.
    float getSweetSpotRadiiAt(int keyIndex) const;
    float getSweetSpotCenterXAt(int keyIndex) const;
    float getSweetSpotCenterYAt(int keyIndex) const;

    // Centre x of a key. On a key wider than the most common key, a reference x within the
    // extra width is taken as the centre, so a touch anywhere along a wide key is at its centre.
    // Returns 0 for an index that names no key; a reference of -1 means none.
    int getKeyCenterXOfKeyIdG(int keyId, int referenceX, bool isGeometric) const;
    // Centre y of a key. For a key that reaches past the bottom of the keyboard, a reference y
    // below the centre is taken as the centre. Returns 0 for an index that names no key.
    int getKeyCenterYOfKeyIdG(int keyId, int referenceY, bool isGeometric) const;
    // Distance between two key centres; NO_KEY_DISTANCE when either index names no key.
    int getKeyKeyDistanceG(int keyId0, int keyId1) const;

    bool hasTouchPositionCorrectionData() const { return mHasTouchPositionCorrectionData; }
    int getMostCommonKeyWidth() const { return mMostCommonKeyWidth; }
    int getMostCommonKeyWidthSquare() const { return mMostCommonKeyWidthSquare; }
    // 1 + (most common key height / most common key width)².
    float getNormalizedSquaredMostCommonKeyHypotenuse() const {
        return mNormalizedSquaredMostCommonKeyHypotenuse;
    }
    int getKeyCount() const { return mKeyCount; }
    int getCellHeight() const { return mCellHeight; }
    int getCellWidth() const { return mCellWidth; }
    int getGridWidth() const { return mGridWidth; }
    int getGridHeight() const { return mGridHeight; }
    int getKeyboardWidth() const { return mKeyboardWidth; }
    int getKeyboardHeight() const { return mKeyboardHeight; }
    float getKeyboardHypotenuse() const { return mKeyboardHypotenuse; }
    // Always terminated; empty when no locale was given.
    const char *getLocaleStr() const { return mLocaleStr; }

    // Key rectangles: left and top edges, widths and heights; getKeyCount() entries are
    // meaningful.
    const int *getKeyXCoordinates() const { return mKeyXCoordinates; }
    const int *getKeyYCoordinates() const { return mKeyYCoordinates; }
    const int *getKeyWidths() const { return mKeyWidths; }
    const int *getKeyHeights() const { return mKeyHeights; }

  private:
    // Keys of lower-case code points below this (the Latin, Greek, Cyrillic, Hebrew and Arabic
    // letters) are also found through a table.
    static constexpr int KEY_INDEX_TABLE_LIMIT = 0x800;

    bool isKeyIndex(const int keyIndex) const { return keyIndex >= 0 && keyIndex < mKeyCount; }
    void initializeG();

    int mGridWidth = 0;
    int mGridHeight = 0;
    int mMostCommonKeyWidth = 0;
    int mMostCommonKeyWidthSquare = 0;
    float mNormalizedSquaredMostCommonKeyHypotenuse = 0.0f;
    int mCellWidth = 0;
    int mCellHeight = 0;
    int mKeyCount = 0;
    int mKeyboardWidth = 0;
    int mKeyboardHeight = 0;
    float mKeyboardHypotenuse = 0.0f;
    bool mHasTouchPositionCorrectionData = false;
    bool mIsValid = false;
    // One byte more than kept, so that the locale is always a terminated string.
    char mLocaleStr[LOCALE_SIZE + 1] = {};
    // gridWidth × gridHeight cells of PROXIMITY_CODE_POINT_LIMIT code points; null when invalid.
    std::unique_ptr<int[]> mProximityCharsArray;
    int mKeyXCoordinates[KEY_COUNT_LIMIT] = {};
    int mKeyYCoordinates[KEY_COUNT_LIMIT] = {};
    int mKeyWidths[KEY_COUNT_LIMIT] = {};
    int mKeyHeights[KEY_COUNT_LIMIT] = {};
    int mKeyCodePoints[KEY_COUNT_LIMIT] = {};
    float mSweetSpotCenterXs[KEY_COUNT_LIMIT] = {};
    float mSweetSpotCenterYs[KEY_COUNT_LIMIT] = {};
    // Sweet-spot centre y moved halfway back towards the key centre, for the geometric distances.
    float mSweetSpotCenterYsG[KEY_COUNT_LIMIT] = {};
    float mSweetSpotRadii[KEY_COUNT_LIMIT] = {};
    std::unordered_map<int, int> mLowerCodePointToKeyMap;
    // The same map for the lower-case code points below the highest key's, as a table (NO_INDEX
    // where no key has it): the search asks for keys of the letters it meets at every step.
    std::vector<int> mKeyIndexOfLowerCodePoint;
    int mKeyIndexToOriginalCodePoint[KEY_COUNT_LIMIT] = {};
    int mKeyIndexToLowerCodePointG[KEY_COUNT_LIMIT] = {};
    int mCenterXsG[KEY_COUNT_LIMIT] = {};
    int mCenterYsG[KEY_COUNT_LIMIT] = {};
    int mKeyKeyDistancesG[KEY_COUNT_LIMIT][KEY_COUNT_LIMIT] = {};
};

}  // namespace vocabrix
