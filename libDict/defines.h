// Engine-wide sentinels and limits shared by every layer of the dictionary engine.
#pragma once

#include <climits>

namespace vocabrix {

// A word never holds more code points than this; every fixed word array in the engine is this long.
inline constexpr int WORD_CODE_POINT_LIMIT = 48;
// Candidate keys kept per input point by the proximity model and the search.
inline constexpr int PROXIMITY_CODE_POINT_LIMIT = 16;
// Keys one keyboard geometry model holds; the search key sets of a touch point are 64-bit sets.
inline constexpr int KEY_COUNT_LIMIT = 64;

inline constexpr int NO_CODE_POINT = -1;
inline constexpr int NO_DICT_POSITION = INT_MIN;
inline constexpr int NO_PROBABILITY_VALUE = -1;
inline constexpr int NO_TIMESTAMP = -1;
inline constexpr int NO_INDEX = -1;
inline constexpr int NOT_A_TERMINAL_ID = -1;

// Put in front of a previous word that starts a sentence; one past the last Unicode scalar value,
// so it can never collide with typed text.
inline constexpr int BEGINNING_OF_SENTENCE_CODE_POINT = 0x110000;

}  // namespace vocabrix
