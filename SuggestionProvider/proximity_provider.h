// The keyboard proximity models of one language, and the key that stands for a code point.
//
// Every proximity description of the language (a JSON file in the resource directory, format
// below) becomes one vocabrix::ProximityInfo; the provider answers, for a code point, which model
// the search uses and which point stands for its key when a request carries no touch point. A second
// constructor builds two models from key rectangles measured by the host.
//
// Description format (a JSON object; every member optional, missing members read as 0 or empty):
//   "locale" string; "keyboardMinWidth", "keyboardHeight", "gridWidth", "gridHeight",
//   "mostCommonKeyWidth", "mostCommonKeyHeight", "keyCount" integers; "proximityCharsArray",
//   "keyXCoordinates", "keyYCoordinates", "keyWidths", "keyHeights", "keyCharCodes" integer arrays;
//   "sweetSpotCenterXs", "sweetSpotCenterYs", "sweetSpotRadii" number arrays.
//   The grid has gridWidth x gridHeight cells of ceil(width / gridWidth) x ceil(height / gridHeight),
//   16 code points per cell (-1 for an empty slot), cells row by row. Key arrays are parallel.
// A description is refused (std::runtime_error naming the file) when it cannot be read, when a value
// has the wrong JSON type, when a grid size or the most common key width is not positive, when the
// grid is larger than MAX_GRID_CELLS, or when its model cannot be built. The grid array is cut or
// padded with -1 to grid x 16 entries, and the key count is cut to the shortest key array.
//
// Ownership: the provider owns every model and coordinate it hands out; the pointers stay valid until
// it is destroyed. Not thread-safe, and getKeyCoordinate is not read-only: one owner, one thread.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vocabrix {
class ProximityInfo;
}

// A touch point given with a request carries no coordinate on an axis that holds this value.
inline constexpr int NO_TOUCH_COORDINATE = 10000;

class ProximityProvider {
  public:
    struct KeyCoordinate {
        KeyCoordinate(float x, float y) : x(x), y(y) {}
        float x;
        float y;
    };

    // The grid sizes the key-geometry constructor builds its models with.
    static constexpr int GEOMETRY_GRID_WIDTH = 32;
    static constexpr int GEOMETRY_GRID_HEIGHT = 16;
    // Keyboards use a few hundred cells; far larger grids in a damaged file would only exhaust memory.
    static constexpr long MAX_GRID_CELLS = 65536;

    // One model per description in `directory` whose name contains "en_US_P_" (language exactly "en")
    // or "ar_SA_P" (any other language), in listing order. Throws std::runtime_error for a description
    // that is refused (see above); nothing of the provider survives then.
    ProximityProvider(const std::string &language, const std::string &directory);

    // Two models over the same keys: the first with the grid of `firstDescriptionPath`, answering for
    // `keyCodes`, the second with the grid of `secondDescriptionPath`, answering for `shiftedKeyCodes`.
    // The keys of indices 0-9, 10-18 and 19-25 are the three letter rows (their sweet spots are moved
    // by a per-row correction). Every array holds `keyCount` entries; `locale` is zero-terminated.
    // Throws std::runtime_error when keyCount is below 1, a size is not positive, or a description is
    // refused.
    ProximityProvider(const char *locale, int keyboardWidth, int keyboardHeight, int mostCommonKeyWidth,
                      int mostCommonKeyHeight, int keyCount, const int *keyXCoordinates,
                      const int *keyYCoordinates, const int *keyWidths, const int *keyHeights,
                      const int *shiftedKeyCodes, const int *keyCodes,
                      const std::string &firstDescriptionPath, const std::string &secondDescriptionPath);

    ~ProximityProvider();
    ProximityProvider(const ProximityProvider &) = delete;
    ProximityProvider &operator=(const ProximityProvider &) = delete;

    // Builds the model of one description and registers its keys (later keys replace earlier ones).
    vocabrix::ProximityInfo *createNewProximityInstance(const std::string &path);

    // The sweet-spot centre of the key of `codePoint`; for a code point without a key, (0, 0).
    // Never null.
    KeyCoordinate *getKeyCoordinate(int codePoint);
    // The model that has a key for `codePoint`, else the first model built; null without models.
    vocabrix::ProximityInfo *getProximity(int codePoint);

    // Squared distance from (x, y) to the rectangle; 0 inside or on its edge. Saturates at INT_MAX.
    static int squaredDistanceToEdge(int x, int y, int left, int top, int width, int height);

    const std::vector<std::unique_ptr<vocabrix::ProximityInfo>> &getProximityInfos() const {
        return proximityInfos;
    }

  private:
    std::vector<std::unique_ptr<vocabrix::ProximityInfo>> proximityInfos;
    std::vector<std::unique_ptr<KeyCoordinate>> keyCoordinates;
    std::map<int, vocabrix::ProximityInfo *> proximityInfoMap;
    std::map<int, KeyCoordinate *> keyCoordinateMap;
    // Answers every code point without a key; one shared point, so that asking never grows the provider.
    KeyCoordinate noKeyCoordinate{0.0f, 0.0f};
};
