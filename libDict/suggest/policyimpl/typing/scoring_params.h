// The typing cost model in one place. Costs are added along a search path, so larger is worse;
// final scores are the float score scaled by 1000000.
#pragma once

namespace vocabrix {

class ScoringParams {
  public:
    ScoringParams() = delete;

    // A touch farther than this from every key is not on the keyboard at all (normalised units).
    static const float MAX_SPATIAL_DISTANCE;
    // A word must be at least this probable to be followed by another word in one suggestion.
    static const int THRESHOLD_NEXT_WORD_PROBABILITY;
    // Short capitalised words (likely abbreviations or names) need more before a next word follows.
    static const int THRESHOLD_NEXT_WORD_PROBABILITY_FOR_CAPPED;
    // Added to the float score of a result the keyboard should commit without asking.
    static const float AUTOCORRECT_OUTPUT_THRESHOLD;
    // Exact matches are lifted above every correction when the dictionary asks for it...
    static const float EXACT_MATCH_PROMOTION;
    // ...less a little for each kind of inexactness that still counts as exact.
    static const float CASE_ERROR_PENALTY_FOR_EXACT_MATCH;
    static const float ACCENT_ERROR_PENALTY_FOR_EXACT_MATCH;
    static const float DIGRAPH_PENALTY_FOR_EXACT_MATCH;

    // Node-queue limits of a pass: a single touch fans out widely, so it gets the larger queue.
    static const int MAX_CACHE_DIC_NODE_SIZE;
    static const int MAX_CACHE_DIC_NODE_SIZE_FOR_SINGLE_POINT;
    static const int THRESHOLD_SHORT_WORD_LENGTH;

    // Spatial weights.
    static const float DISTANCE_WEIGHT_LENGTH;
    static const float PROXIMITY_COST;
    static const float FIRST_CHAR_PROXIMITY_COST;
    static const float FIRST_PROXIMITY_COST;
    static const float INTENTIONAL_OMISSION_COST;
    static const float OMISSION_COST;
    static const float OMISSION_COST_SAME_CHAR;
    static const float OMISSION_COST_FIRST_CHAR;
    static const float INSERTION_COST;
    static const float TERMINAL_INSERTION_COST;
    static const float INSERTION_COST_SAME_CHAR;
    static const float INSERTION_COST_PROXIMITY_CHAR;
    static const float INSERTION_COST_FIRST_CHAR;
    static const float TRANSPOSITION_COST;
    static const float SPACE_SUBSTITUTION_COST;
    static const float ADDITIONAL_PROXIMITY_COST;
    static const float SUBSTITUTION_COST;
    static const float COST_NEW_WORD;
    static const float COST_SECOND_OR_LATER_WORD_FIRST_CHAR_UPPERCASE;
    // Weight of the language cost (improbability) against the spatial cost.
    static const float DISTANCE_WEIGHT_LANGUAGE;
    static const float COST_FIRST_COMPLETION;
    static const float COST_COMPLETION;
    static const float HAS_PROXIMITY_TERMINAL_COST;
    static const float HAS_EDIT_CORRECTION_TERMINAL_COST;
    static const float HAS_MULTI_WORD_TERMINAL_COST;
    // Final score: 1.0 minus the distance relative to a maximum that grows with the input length.
    static const float TYPING_BASE_OUTPUT_SCORE;
    static const float TYPING_MAX_OUTPUT_SCORE_PER_INPUT;
    // Above this mean spatial distance per touch the input is too sloppy to try edit corrections.
    static const float NORMALIZED_SPATIAL_DISTANCE_THRESHOLD_FOR_EDIT;
};

}  // namespace vocabrix
