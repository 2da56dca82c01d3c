/*
 * Models how typed words gain and lose weight. An entry carries a timestamp, a level from 0 to 3
 * and a count within the level; use raises the count and then the level, while elapsed time lowers
 * the probability and, when the entry is saved, the level. Probabilities are not stored but looked
 * up by table, level and elapsed time steps in a table filled once at load and only read
 * afterwards. The header policy supplies the tuning values, such as the duration of one
 * level-down, and TimeKeeper supplies the current time.
 */
#include "libDict/suggest/policyimpl/dictionary/utils/forgetting_curve_utils.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "libDict/defines.h"
#include "libDict/suggest/policyimpl/dictionary/header/header_policy.h"
#include "libDict/utils/time_keeper.h"

namespace vocabrix {

const int ForgettingCurveUtils::MAX_LEVEL = 3;
// Level 0 has no probability in the table, so 1 is the lowest level at which an entry counts as a
// word.
const int ForgettingCurveUtils::MIN_VISIBLE_LEVEL = 1;
// One level-down is 16 time steps; steps 0 to 15 are told apart.
const int ForgettingCurveUtils::MAX_ELAPSED_TIME_STEP_COUNT = 15;
// With 16 steps to a level-down, a level 0 entry is given up after 14/16 of that duration.
const int ForgettingCurveUtils::DISCARD_LEVEL_ZERO_ENTRY_TIME_STEP_COUNT_THRESHOLD = 14;
// Two hours.
const int ForgettingCurveUtils::DECAY_INTERVAL_SECONDS = 2 * 60 * 60;
// Lets the counts run 20 percent over the configured maximum before a decay is forced: a maximum
// of 10000 triggers at 12000.
const float ForgettingCurveUtils::UNIGRAM_COUNT_HARD_LIMIT_WEIGHT = 1.2f;
const float ForgettingCurveUtils::BIGRAM_COUNT_HARD_LIMIT_WEIGHT = 1.2f;
// Added to a bigram probability in getProbability, not multiplied with it.
const int ForgettingCurveUtils::MULTIPLIER_TWO_IN_PROBABILITY_SCALE = 8;

const int ForgettingCurveUtils::ProbabilityTable::PROBABILITY_TABLE_COUNT = 4;
const int ForgettingCurveUtils::ProbabilityTable::WEAK_PROBABILITY_TABLE_ID = 0;
const int ForgettingCurveUtils::ProbabilityTable::MODEST_PROBABILITY_TABLE_ID = 1;
const int ForgettingCurveUtils::ProbabilityTable::STRONG_PROBABILITY_TABLE_ID = 2;
const int ForgettingCurveUtils::ProbabilityTable::AGGRESSIVE_PROBABILITY_TABLE_ID = 3;
// The weak table is defined from its top level downwards, the other three from level 0 upwards.
const int ForgettingCurveUtils::ProbabilityTable::WEAK_MAX_PROBABILITY = 127;
// Gives 32, 64, 96 and 128 for levels 0 to 3; the strong table gives 35 to 140 and the aggressive
// one 40 to 160.
const int ForgettingCurveUtils::ProbabilityTable::MODEST_BASE_PROBABILITY = 32;
const int ForgettingCurveUtils::ProbabilityTable::STRONG_BASE_PROBABILITY = 35;
const int ForgettingCurveUtils::ProbabilityTable::AGGRESSIVE_BASE_PROBABILITY = 40;

// Built when the program loads, before any dictionary opens; the constants it reads are constant-
// initialised, so the order of static initialisation does not matter.
const ForgettingCurveUtils::ProbabilityTable ForgettingCurveUtils::sProbabilityTable;

namespace {

constexpr int MAX_PROBABILITY = 255;
constexpr int MIN_TABLE_PROBABILITY = 1;

}  // namespace

// Works out an entry's history after one more use and returns it as a new value; the original is
// not changed. There are three outcomes: a level 0 entry that now has a probability is made
// visible, an entry at least as far along as the new information counts one more use, and
// otherwise the new information replaces the old. The timestamp is the new one in each case, which
// restarts the fading.
const HistoricalInfo ForgettingCurveUtils::createUpdatedHistoricalInfo(
        const HistoricalInfo *const originalHistoricalInfo, const int newProbability,
        const HistoricalInfo *const newHistoricalInfo, const HeaderPolicy *const headerPolicy) {
    const int timestamp = newHistoricalInfo->getTimeStamp();
    if (newProbability != NO_PROBABILITY_VALUE && originalHistoricalInfo->getLevel() == 0) {
        // The entry becomes a visible word.
        return HistoricalInfo(timestamp, clampToVisibleEntryLevelRange(newHistoricalInfo->getLevel()),
                              clampToValidCountRange(newHistoricalInfo->getCount(), headerPolicy));
    }
    // Compares level first and count second. An original at level 2, count 1 stays the base
    // against level 1, count 3, but gives way to level 2, count 3.
    if (originalHistoricalInfo->isValid() &&
        originalHistoricalInfo->getLevel() >= newHistoricalInfo->getLevel() &&
        !(originalHistoricalInfo->getLevel() == newHistoricalInfo->getLevel() &&
          originalHistoricalInfo->getCount() < newHistoricalInfo->getCount())) {
        const int count = originalHistoricalInfo->getCount() + 1;
        // With 4 occurrences to level up, counts 1 to 3 stay in the level, and the use that would
        // make 4 moves the entry up with count 0.
        if (count < headerPolicy->getForgettingCurveOccurrencesToLevelUp()) {
            return HistoricalInfo(timestamp, originalHistoricalInfo->getLevel(), count);
        }
        if (originalHistoricalInfo->getLevel() < MAX_LEVEL) {
            return HistoricalInfo(timestamp, originalHistoricalInfo->getLevel() + 1, 0 /* count */);
        }
        // At the top level the count stays put, since raising it would break the rule that a count
        // is below the occurrences needed to level up. Only the timestamp is renewed.
        return HistoricalInfo(timestamp, MAX_LEVEL, originalHistoricalInfo->getCount());
    }
    return HistoricalInfo(timestamp, clampToValidLevelRange(newHistoricalInfo->getLevel()),
                          clampToValidCountRange(newHistoricalInfo->getCount(), headerPolicy));
}

// Combines the stored level with the time passed since the timestamp. Level and step are clamped,
// so an entry older than 15 steps keeps the probability of step 15 until
// createHistoricalInfoToSave lowers its level. The table id is not clamped; an id outside the
// table gives NO_PROBABILITY_VALUE.
int ForgettingCurveUtils::decodeProbability(const HistoricalInfo *const historicalInfo,
                                            const HeaderPolicy *const headerPolicy) {
    const int elapsedTimeStepCount = getElapsedTimeStepCount(
            historicalInfo->getTimeStamp(), headerPolicy->getForgettingCurveDurationToLevelDownInSeconds());
    return sProbabilityTable.getProbability(headerPolicy->getForgettingCurveProbabilityValuesTableId(),
                                            clampToValidLevelRange(historicalInfo->getLevel()),
                                            clampToValidTimeStepCountRange(elapsedTimeStepCount));
}

// A missing word probability wins over any bigram. Otherwise a bigram can only raise the result:
// word 120 with bigram 100 gives max(120, 108) = 120, and bigram 250 gives 258, cut to 255.
int ForgettingCurveUtils::getProbability(const int unigramProbability, const int bigramProbability) {
    if (unigramProbability == NO_PROBABILITY_VALUE) {
        return NO_PROBABILITY_VALUE;
    }
    if (bigramProbability == NO_PROBABILITY_VALUE) {
        return std::min(backoff(unigramProbability), MAX_PROBABILITY);
    }
    return std::min(std::max(unigramProbability, bigramProbability + MULTIPLIER_TWO_IN_PROBABILITY_SCALE),
                    MAX_PROBABILITY);
}

// Age matters only at level 0. If a level-down takes 16 hours, a step is one hour and such an
// entry is kept until 14 hours have passed. A timestamp in the future gives no positive step
// count, so the entry is kept.
bool ForgettingCurveUtils::needsToKeep(const HistoricalInfo *const historicalInfo,
                                       const HeaderPolicy *const headerPolicy) {
    return historicalInfo->getLevel() > 0 ||
           getElapsedTimeStepCount(historicalInfo->getTimeStamp(),
                                   headerPolicy->getForgettingCurveDurationToLevelDownInSeconds()) <
                   DISCARD_LEVEL_ZERO_ENTRY_TIME_STEP_COUNT_THRESHOLD;
}

// Turns elapsed time into lost levels. Entries within 15 steps come back unchanged, count
// included; older ones lose one level per 16 full steps, and their count starts again at 0.
const HistoricalInfo ForgettingCurveUtils::createHistoricalInfoToSave(
        const HistoricalInfo *const originalHistoricalInfo, const HeaderPolicy *const headerPolicy) {
    if (originalHistoricalInfo->getTimeStamp() == NO_TIMESTAMP) {
        return HistoricalInfo();
    }
    const int durationToLevelDownInSeconds = headerPolicy->getForgettingCurveDurationToLevelDownInSeconds();
    const int elapsedTimeStepCount =
            getElapsedTimeStepCount(originalHistoricalInfo->getTimeStamp(), durationToLevelDownInSeconds);
    if (elapsedTimeStepCount <= MAX_ELAPSED_TIME_STEP_COUNT) {
        return *originalHistoricalInfo;
    }
    // Bounded by the level so that it cannot go below 0. With a duration of 1600 seconds and 35
    // steps passed, 35 / 16 = 2: level 3 becomes level 1, the timestamp moves 3200 seconds forward
    // and 3 steps remain. From level 1 only one level is lost and 19 steps remain.
    const int levelDownCount = std::min(elapsedTimeStepCount / (MAX_ELAPSED_TIME_STEP_COUNT + 1),
                                        originalHistoricalInfo->getLevel());
    // Moves the timestamp forward by the whole durations used up, so that the remaining elapsed time
    // still counts. Computed wide: a damaged timestamp must not overflow.
    const int64_t newTimestamp = static_cast<int64_t>(originalHistoricalInfo->getTimeStamp()) +
                                 static_cast<int64_t>(levelDownCount) * durationToLevelDownInSeconds;
    return HistoricalInfo(static_cast<int>(std::clamp<int64_t>(newTimestamp, INT_MIN, INT_MAX)),
                          originalHistoricalInfo->getLevel() - levelDownCount, 0 /* count */);
}

// Full counts call for a decay regardless of the time; the interval since the last decay is looked
// at only when checksCountsOnly is false.
bool ForgettingCurveUtils::needsToDecay(const bool checksCountsOnly, const int unigramCount,
                                        const int bigramCount, const HeaderPolicy *const headerPolicy) {
    if (unigramCount >= static_cast<int>(static_cast<float>(headerPolicy->getMaxUnigramCount()) *
                                         UNIGRAM_COUNT_HARD_LIMIT_WEIGHT)) {
        return true;
    }
    if (bigramCount >= static_cast<int>(static_cast<float>(headerPolicy->getMaxBigramCount()) *
                                        BIGRAM_COUNT_HARD_LIMIT_WEIGHT)) {
        return true;
    }
    if (checksCountsOnly) {
        return false;
    }
    // Widened before the addition so that a large stored time cannot overflow. Exactly two hours
    // is not yet enough.
    return static_cast<int64_t>(headerPolicy->getLastDecayedTime()) + DECAY_INTERVAL_SECONDS <
           TimeKeeper::peekCurrentTime();
}

// Raises level 0 to 1, because an entry that becomes a word must land on a level that has a
// probability.
int ForgettingCurveUtils::clampToVisibleEntryLevelRange(const int level) {
    return std::min(std::max(level, MIN_VISIBLE_LEVEL), MAX_LEVEL);
}

int ForgettingCurveUtils::clampToValidLevelRange(const int level) {
    return std::min(std::max(level, 0), MAX_LEVEL);
}

int ForgettingCurveUtils::clampToValidCountRange(const int count, const HeaderPolicy *const headerPolicy) {
    // The upper bound is one below the level-up threshold, so the next use can still reach it:
    // with 4 occurrences the range is 0 to 3.
    return std::min(std::max(count, 0), headerPolicy->getForgettingCurveOccurrencesToLevelUp() - 1);
}

int ForgettingCurveUtils::clampToValidTimeStepCountRange(const int timeStepCount) {
    return std::min(std::max(timeStepCount, 0), MAX_ELAPSED_TIME_STEP_COUNT);
}

// A duration of 57600 seconds makes steps of 3600, so a timestamp 9000 seconds old gives 2. The
// result is not limited to the table's range and may be negative for a future timestamp; a caller
// that indexes the table has to clamp it first.
int ForgettingCurveUtils::getElapsedTimeStepCount(const int timestamp,
                                                  const int durationToLevelDownInSeconds) {
    const int timeStepDurationInSeconds = durationToLevelDownInSeconds / (MAX_ELAPSED_TIME_STEP_COUNT + 1);
    if (timeStepDurationInSeconds <= 0) {
        // The header policy never hands out such a duration; no time step has then passed.
        return 0;
    }
    // Computed wide: a damaged timestamp must not overflow the subtraction.
    const int64_t elapsedTimeStepCount =
            (static_cast<int64_t>(TimeKeeper::peekCurrentTime()) - timestamp) / timeStepDurationInSeconds;
    return static_cast<int>(std::clamp<int64_t>(elapsedTimeStepCount, INT_MIN, INT_MAX));
}

int ForgettingCurveUtils::backoff(const int unigramProbability) {
    // No back-off is applied to a word's probability when there is no n-gram.
    return unigramProbability;
}

// Fills all tables with geometric curves, so that a level fades smoothly into the one below. For
// the modest table at level 1 the values start at 64 and head for 32: step 8 gives 45, step 15
// gives 33.
ForgettingCurveUtils::ProbabilityTable::ProbabilityTable() {
    for (int tableId = 0; tableId < TABLE_COUNT; ++tableId) {
        for (int timeStepCount = 0; timeStepCount < TIME_STEP_COUNT; ++timeStepCount) {
            // Level 0 entries are not shown as words.
            mTables[tableId][0][timeStepCount] = NO_PROBABILITY_VALUE;
        }
        for (int level = 1; level < LEVEL_COUNT; ++level) {
            const float probability = static_cast<float>(getBaseProbabilityForLevel(tableId, level));
            // Level 0 has a base probability only for this purpose, as the target of level 1; its
            // own row holds no probabilities.
            const float lowerLevelProbability =
                    static_cast<float>(getBaseProbabilityForLevel(tableId, level - 1));
            for (int timeStepCount = 0; timeStepCount < TIME_STEP_COUNT; ++timeStepCount) {
                // Falls from the level's probability at step 0 towards the level below at step 16.
                const int value =
                        static_cast<int>(probability * powf(probability / lowerLevelProbability,
                                                            -1.0f * static_cast<float>(timeStepCount) /
                                                                    static_cast<float>(TIME_STEP_COUNT)));
                mTables[tableId][level][timeStepCount] =
                        std::min(std::max(value, MIN_TABLE_PROBABILITY), MAX_PROBABILITY);
            }
        }
    }
}

int ForgettingCurveUtils::ProbabilityTable::getProbability(const int tableId, const int level,
                                                           const int elapsedTimeStepCount) const {
    // The indices are checked here because the table id comes from the header policy.
    if (tableId < 0 || tableId >= TABLE_COUNT || level < 0 || level >= LEVEL_COUNT ||
        elapsedTimeStepCount < 0 || elapsedTimeStepCount >= TIME_STEP_COUNT) {
        return NO_PROBABILITY_VALUE;
    }
    return mTables[tableId][level][elapsedTimeStepCount];
}

// Source of the curves' end points. A table added without a branch here would get -1 for each
// level, which the constructor would turn into a flat row of 1.
int ForgettingCurveUtils::ProbabilityTable::getBaseProbabilityForLevel(const int tableId, const int level) {
    if (level < 0 || level > MAX_LEVEL) {
        return -1;
    }
    if (tableId == WEAK_PROBABILITY_TABLE_ID) {
        // Halves with each level below the top: 127 / 2^(3 - level).
        return WEAK_MAX_PROBABILITY / (1 << (MAX_LEVEL - level));
    } else if (tableId == MODEST_PROBABILITY_TABLE_ID) {
        return MODEST_BASE_PROBABILITY * (level + 1);
    } else if (tableId == STRONG_PROBABILITY_TABLE_ID) {
        return STRONG_BASE_PROBABILITY * (level + 1);
    } else if (tableId == AGGRESSIVE_PROBABILITY_TABLE_ID) {
        return AGGRESSIVE_BASE_PROBABILITY * (level + 1);
    }
    return -1;
}

}  // namespace vocabrix
