// Small geometric computations of the proximity model, all in single precision like the rest of
// the model. Touch coordinates come from outside the engine, so every integer result is computed
// wide and saturated: an absurd coordinate gives an absurd distance, never an overflow.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

namespace vocabrix {

class GeometryUtils {
  public:
    GeometryUtils() = delete;

    static constexpr float PI_FLOAT = 3.1415927f;
    static constexpr float TWO_PI_FLOAT = 6.2831855f;

    static inline float SQUARE_FLOAT(const float x) { return x * x; }

    // Truncation toward zero; values beyond the int range saturate and NaN gives 0.
    static inline int truncateToInt(const float value) {
        if (std::isnan(value)) {
            return 0;
        }
        if (value >= 2147483648.0f) {
            return INT_MAX;
        }
        if (value <= -2147483648.0f) {
            return INT_MIN;
        }
        return static_cast<int>(value);
    }

    static inline int saturateToInt(const std::int64_t value) {
        if (value > INT_MAX) {
            return INT_MAX;
        }
        if (value < INT_MIN) {
            return INT_MIN;
        }
        return static_cast<int>(value);
    }

    // Straight distance between two points, truncated to an int.
    static inline int getDistanceInt(const int x1, const int y1, const int x2, const int y2) {
        const float dx = static_cast<float>(static_cast<std::int64_t>(x1) - x2);
        const float dy = static_cast<float>(static_cast<std::int64_t>(y1) - y2);
        return truncateToInt(hypotf(dx, dy));
    }

    // Angle of the segment from (x1, y1) to (x2, y2), measured on the vector pointing back from
    // the second point to the first; 0 for two equal points.
    static inline float getAngle(const int x1, const int y1, const int x2, const int y2) {
        const std::int64_t dx = static_cast<std::int64_t>(x1) - x2;
        const std::int64_t dy = static_cast<std::int64_t>(y1) - y2;
        if (dx == 0 && dy == 0) {
            return 0.0f;
        }
        return atan2f(static_cast<float>(dy), static_cast<float>(dx));
    }

    // Unsigned difference of two angles folded into [0, π], cut to four decimals so that tiny
    // float noise does not flip the corner thresholds.
    static inline float getAngleDiff(const float a1, const float a2) {
        const float deltaA = fabsf(a1 - a2);
        const float diff = roundFloat(deltaA);
        if (diff > PI_FLOAT) {
            return roundFloat(TWO_PI_FLOAT - diff);
        }
        return diff;
    }

  private:
    static inline float roundFloat(const float f) {
        return (f < 1000.0f && f > 0.001f) ? (floorf(f * 10000.0f) / 10000.0f) : f;
    }
};

}  // namespace vocabrix
