// Shapes the touch-to-key distance: with sweet-spot data a touch near the key's centre costs
// little and the cost rises steeply past the key's edge; without it the distance is only capped.
#pragma once

namespace vocabrix {

class TouchPositionCorrectionUtils {
  public:
    TouchPositionCorrectionUtils() = delete;

    static float getSweetSpotFactor(const bool isTouchPositionCorrectionEnabled,
                                    const float normalizedSquaredDistance) {
        // The factor never exceeds C, so one far touch cannot outweigh the rest of the word.
        static constexpr float A = 0.0f;
        static constexpr float B = 0.24f;
        static constexpr float C = 1.2f;
        static constexpr float R0 = 0.0f;
        static constexpr float R1 = 0.25f;  // sweet-spot radius
        static constexpr float R2 = 1.0f;   // key edge
        const float x = normalizedSquaredDistance;
        if (!isTouchPositionCorrectionEnabled) {
            return x < C ? x : C;
        }
        if (x < R0) {
            return A;
        }
        if (x < R1) {
            return (A * (R1 - x) + B * (x - R0)) / (R1 - R0);
        }
        if (x < R2) {
            return (B * (R2 - x) + C * (x - R1)) / (R2 - R1);
        }
        return C;
    }
};

}  // namespace vocabrix
