// Tuning constants of the touch proximity model, in one place. The typing path uses only the
// first few; the rest weigh the gesture path's sampling, speeds and key probabilities.
#pragma once

namespace vocabrix {

class ProximityInfoParams {
  public:
    ProximityInfoParams() = delete;

    // Answer of a distance that cannot be measured (no key, no sweet spot, no coordinate).
    static constexpr float NOT_A_DISTANCE_FLOAT = -1.0f;
    // How far the geometric sweet-spot centre moves from the key centre towards the given one.
    static constexpr float VERTICAL_SWEET_SPOT_SCALE_G = 0.5f;

    // Gesture sampling: which keys count as near a raw point, and how a point is scored.
    static constexpr float NEAR_KEY_THRESHOLD_FOR_DISTANCE = 2.0f;
    static constexpr float MARGIN_FOR_PREV_LOCAL_MIN = 0.01f;
    static constexpr int DISTANCE_BASE_SCALE = 100;
    static constexpr float NEAR_KEY_THRESHOLD_FOR_POINT_SCORE = 0.6f;
    static constexpr int CORNER_CHECK_DISTANCE_THRESHOLD_SCALE = 25;
    static constexpr float NOT_LOCALMIN_DISTANCE_SCORE = -1.0f;
    static constexpr float LOCALMIN_DISTANCE_AND_NEAR_TO_KEY_SCORE = 1.0f;
    static constexpr float CORNER_ANGLE_THRESHOLD_FOR_POINT_SCORE = 2.0943952f;  // 2π/3
    static constexpr float CORNER_SUM_ANGLE_THRESHOLD = 0.7853982f;              // π/4
    static constexpr float CORNER_SCORE = 1.0f;
    // A last raw point closer than a quarter key width to the last sampled point adds nothing.
    static constexpr int LAST_POINT_SKIP_DISTANCE_SCALE = 4;

    // Gesture speeds.
    static constexpr int NUM_POINTS_FOR_SPEED_CALCULATION = 2;
    static constexpr int LOOKUP_RADIUS_PERCENTILE = 50;
    static constexpr int FIRST_POINT_TIME_OFFSET_MILLIS = 150;
    // A finger resting this long within half a key width reads as a deliberate stop.
    static constexpr int STRONG_DOUBLE_LETTER_TIME_MILLIS = 600;

    // Gesture alignment probabilities.
    static constexpr float MIN_PROBABILITY = 0.000005f;
    static constexpr float MAX_SKIP_PROBABILITY = 0.95f;
    static constexpr float SKIP_FIRST_POINT_PROBABILITY = 0.01f;
    static constexpr float SKIP_LAST_POINT_PROBABILITY = 0.1f;
    static constexpr float MIN_SPEED_RATE_FOR_SKIP_PROBABILITY = 0.15f;
    static constexpr float SPEED_WEIGHT_FOR_SKIP_PROBABILITY = 0.9f;
    static constexpr float SLOW_STRAIGHT_WEIGHT_FOR_SKIP_PROBABILITY = 0.6f;
    static constexpr float NEAREST_DISTANCE_WEIGHT = 0.5f;
    static constexpr float NEAREST_DISTANCE_BIAS = 0.5f;
    static constexpr float NEAREST_DISTANCE_WEIGHT_FOR_LAST = 0.6f;
    static constexpr float NEAREST_DISTANCE_BIAS_FOR_LAST = 0.4f;
    static constexpr float ANGLE_WEIGHT = 0.9f;
    static constexpr float DEEP_CORNER_ANGLE_THRESHOLD = 1.0471976f;  // π/3
    static constexpr float SKIP_DEEP_CORNER_PROBABILITY = 0.1f;
    static constexpr float CORNER_ANGLE_THRESHOLD = 0.5235988f;    // π/6
    static constexpr float STRAIGHT_ANGLE_THRESHOLD = 0.2617994f;  // π/12
    static constexpr float SKIP_CORNER_PROBABILITY = 0.4f;
    static constexpr float SPEED_MARGIN = 0.1f;
    static constexpr float SPEEDxANGLE_WEIGHT_FOR_STANDARD_DEVIATION = 0.3f;
    static constexpr float MAX_SPEEDxANGLE_RATE_FOR_STANDARD_DEVIATION = 0.25f;
    static constexpr float SPEEDxNEAREST_WEIGHT_FOR_STANDARD_DEVIATION = 0.5f;
    static constexpr float MAX_SPEEDxNEAREST_RATE_FOR_STANDARD_DEVIATION = 0.15f;
    static constexpr float MIN_STANDARD_DEVIATION = 0.37f;
    static constexpr float STANDARD_DEVIATION_X_WEIGHT_FOR_FIRST = 1.25f;
    static constexpr float STANDARD_DEVIATION_Y_WEIGHT_FOR_FIRST = 0.85f;
    static constexpr float STANDARD_DEVIATION_X_WEIGHT_FOR_LAST = 1.4f;
    static constexpr float STANDARD_DEVIATION_Y_WEIGHT_FOR_LAST = 0.95f;
    static constexpr float STANDARD_DEVIATION_X_WEIGHT = 1.1f;
    static constexpr float STANDARD_DEVIATION_Y_WEIGHT = 0.95f;
    static constexpr float SUPPRESSION_LENGTH_WEIGHT = 1.5f;
    static constexpr float MIN_SUPPRESSION_RATE = 0.1f;
    static constexpr float SUPPRESSION_WEIGHT = 0.5f;
    static constexpr float SUPPRESSION_WEIGHT_FOR_PROBABILITY_GAIN = 0.1f;
    static constexpr float SKIP_PROBABALITY_WEIGHT_FOR_PROBABILITY_GAIN = 0.3f;
    static constexpr float DEMOTION_LOG_PROBABILITY = 0.3f;
    // Share of the keyboard diagonal ahead of a point whose keys the search may still meet.
    static constexpr float SEARCH_KEY_RADIUS_RATIO = 0.95f;
};

}  // namespace vocabrix
