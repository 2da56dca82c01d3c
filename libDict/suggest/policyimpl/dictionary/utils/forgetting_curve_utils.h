// The forgetting curve: turns the history of a word or n-gram (when it was last used, its level 0
// to 3 and the uses counted at that level) into a probability that fades with time, updates the
// history on use, lowers levels as time passes, and decides what garbage collection keeps and when a
// dictionary is due for a decay pass.
//
// The fading follows one of four curves, chosen per dictionary by the header's table id, precomputed
// into a table when the program loads and immutable afterwards; every operation is a pure function
// of its arguments, the header and the engine clock (TimeKeeper), and is re-entrant. The header
// policy guarantees a table id of 0 to 3, at least 16 seconds to level down and at least one
// occurrence to level up.
#pragma once

#include "libDict/suggest/core/dictionary/property/historical_info.h"

namespace vocabrix {

class HeaderPolicy;

class ForgettingCurveUtils {
  public:
    ForgettingCurveUtils() = delete;

    static const int MAX_LEVEL;
    static const int MIN_VISIBLE_LEVEL;
    static const int MAX_ELAPSED_TIME_STEP_COUNT;
    static const int DISCARD_LEVEL_ZERO_ENTRY_TIME_STEP_COUNT_THRESHOLD;
    static const int DECAY_INTERVAL_SECONDS;
    static const float UNIGRAM_COUNT_HARD_LIMIT_WEIGHT;
    static const float BIGRAM_COUNT_HARD_LIMIT_WEIGHT;
    static const int MULTIPLIER_TWO_IN_PROBABILITY_SCALE;

    // The history to store when an entry whose history is originalHistoricalInfo is used again with
    // newProbability (NO_PROBABILITY_VALUE for none) and the caller proposes newHistoricalInfo.
    static const HistoricalInfo createUpdatedHistoricalInfo(
            const HistoricalInfo *const originalHistoricalInfo, const int newProbability,
            const HistoricalInfo *const newHistoricalInfo, const HeaderPolicy *const headerPolicy);

    // The probability (0 to 255, or NO_PROBABILITY_VALUE at level 0) of an entry with this history.
    static int decodeProbability(const HistoricalInfo *const historicalInfo,
                                 const HeaderPolicy *const headerPolicy);

    // Combines a word's and an n-gram's probability; either may be NO_PROBABILITY_VALUE.
    static int getProbability(const int unigramProbability, const int bigramProbability);

    // Whether garbage collection keeps the entry.
    static bool needsToKeep(const HistoricalInfo *const historicalInfo,
                            const HeaderPolicy *const headerPolicy);

    // The history with the level-downs that the elapsed time has earned applied.
    static const HistoricalInfo createHistoricalInfoToSave(const HistoricalInfo *const originalHistoricalInfo,
                                                           const HeaderPolicy *const headerPolicy);

    // Whether a decay pass is due: the counts exceed their hard limits, or (unless only the counts
    // are to be looked at) the last decay lies more than DECAY_INTERVAL_SECONDS back.
    static bool needsToDecay(const bool checksCountsOnly, const int unigramCount, const int bigramCount,
                             const HeaderPolicy *const headerPolicy);

    class ProbabilityTable {
      public:
        ProbabilityTable();

        // The stored value; NO_PROBABILITY_VALUE for an index outside the table.
        int getProbability(const int tableId, const int level, const int elapsedTimeStepCount) const;

        // The probability of a level at time step 0 for a table; -1 for an unknown table id.
        static int getBaseProbabilityForLevel(const int tableId, const int level);

        static const int PROBABILITY_TABLE_COUNT;
        static const int WEAK_PROBABILITY_TABLE_ID;
        static const int MODEST_PROBABILITY_TABLE_ID;
        static const int STRONG_PROBABILITY_TABLE_ID;
        static const int AGGRESSIVE_PROBABILITY_TABLE_ID;
        static const int WEAK_MAX_PROBABILITY;
        static const int MODEST_BASE_PROBABILITY;
        static const int STRONG_BASE_PROBABILITY;
        static const int AGGRESSIVE_BASE_PROBABILITY;

      private:
        static constexpr int TABLE_COUNT = 4;
        static constexpr int LEVEL_COUNT = 4;
        static constexpr int TIME_STEP_COUNT = 16;

        // [table id][level][elapsed time steps].
        int mTables[TABLE_COUNT][LEVEL_COUNT][TIME_STEP_COUNT];
    };

  private:
    static const ProbabilityTable sProbabilityTable;

    static int clampToVisibleEntryLevelRange(const int level);
    static int clampToValidLevelRange(const int level);
    static int clampToValidCountRange(const int count, const HeaderPolicy *const headerPolicy);
    static int clampToValidTimeStepCountRange(const int timeStepCount);
    static int getElapsedTimeStepCount(const int timestamp, const int durationToLevelDownInSeconds);
    static int backoff(const int unigramProbability);
};

}  // namespace vocabrix
