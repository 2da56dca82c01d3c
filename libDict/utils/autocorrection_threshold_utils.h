// The two numbers on which the provider decides whether the best suggestion may replace the typed
// word: a score normalised by how many edits separate it from the typed word, and the edit
// distance itself.
#pragma once

namespace vocabrix {

class EditDistancePolicy;

class AutocorrectionThresholdUtils {
  public:
    AutocorrectionThresholdUtils() = delete;

    // before: the typed word; after: the suggestion; score: its final score scaled by 1000000.
    static float calcNormalizedScore(const int *before, int beforeLength, const int *after, int afterLength,
                                     int score);
    // Restricted Damerau-Levenshtein distance, ignoring case and accents.
    static int editDistance(const int *before, int beforeLength, const int *after, int afterLength);
    // The distance under any edit-cost policy.
    static float computeEditDistance(const EditDistancePolicy *policy);

  private:
    static constexpr float SUGGEST_INTERFACE_OUTPUT_SCALE = 1000000.0f;
};

}  // namespace vocabrix
