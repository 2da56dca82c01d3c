// Key-rectangle and distance helpers shared by the geometry model and the per-input state.
#pragma once

#include <cstdint>

#include "libDict/suggest/core/layout/geometry_utils.h"

namespace vocabrix {

class ProximityInfoUtils {
  public:
    ProximityInfoUtils() = delete;

    // Squared distance answered for a key index that names no key.
    static constexpr int NO_KEY_SQUARED_LENGTH = 10000000;

    // Whether (x, y) lies on the key. The rectangle is taken one unit wider on the right so that
    // a touch on the shared edge of two keys counts for both; the bottom edge is not widened.
    // A negative key index (a code point without a key) counts as on its key.
    static inline bool isOnKey(const int *const keyXCoordinates, const int *const keyYCoordinates,
                               const int *const keyWidths, const int *const keyHeights, const int keyId,
                               const int x, const int y) {
        if (keyId < 0) {
            return true;
        }
        const std::int64_t left = keyXCoordinates[keyId];
        const std::int64_t top = keyYCoordinates[keyId];
        const std::int64_t right = left + keyWidths[keyId] + 1;
        const std::int64_t bottom = top + keyHeights[keyId];
        return left < right && top < bottom && x >= left && x < right && y >= top && y < bottom;
    }

    // Squared distance from (x, y) to the nearest point of the key's rectangle (0 inside and on
    // the edges); saturated at INT_MAX for points absurdly far away.
    static inline int squaredLengthToEdge(const int *const keyXCoordinates, const int *const keyYCoordinates,
                                          const int *const keyWidths, const int *const keyHeights,
                                          const int keyId, const int x, const int y) {
        if (keyId < 0) {
            return NO_KEY_SQUARED_LENGTH;
        }
        const std::int64_t left = keyXCoordinates[keyId];
        const std::int64_t top = keyYCoordinates[keyId];
        const std::int64_t right = left + keyWidths[keyId];
        const std::int64_t bottom = top + keyHeights[keyId];
        const std::int64_t edgeX = x < left ? left : (x > right ? right : x);
        const std::int64_t edgeY = y < top ? top : (y > bottom ? bottom : y);
        const std::int64_t dx = x - edgeX;
        const std::int64_t dy = y - edgeY;
        // A difference beyond the int range is farther than any key anyway; capping it keeps the
        // squares within 64 bits.
        const std::int64_t limit = INT32_MAX;
        if (dx > limit || dx < -limit || dy > limit || dy < -limit) {
            return INT32_MAX;
        }
        return GeometryUtils::saturateToInt(dx * dx + dy * dy);
    }

    static inline float getSquaredDistanceFloat(const float x1, const float y1, const float x2,
                                                const float y2) {
        return GeometryUtils::SQUARE_FLOAT(x1 - x2) + GeometryUtils::SQUARE_FLOAT(y1 - y2);
    }
};

}  // namespace vocabrix
