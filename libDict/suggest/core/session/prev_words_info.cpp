/*
 * Holds at most one previous word and finds the terminal position a dictionary gives it. The
 * constructor takes a word whole or not at all. The static lookup checks its arguments again,
 * since it can be called with an array that never went through the constructor, then adds the
 * sentence marker where needed and asks the structure, at most twice.
 */
#include "libDict/suggest/core/session/prev_words_info.h"

#include "libDict/suggest/core/policy/dictionary_structure_with_buffer_policy.h"

namespace vocabrix {

namespace {

// A count that can name a stored word. A negative count is as meaningless as one past the limit:
// both would otherwise size a copy.
bool isValidCodePointCount(const int count) {
    return count >= 0 && count <= WORD_CODE_POINT_LIMIT;
}

}  // namespace

PrevWordsInfo::PrevWordsInfo(const int *const prevWordCodePoints, const int prevWordCodePointCount,
                             const bool isBeginningOfSentence) {
    clear();
    // A rejected word takes its flag with it: 49 code points at a sentence start leave isValid()
    // false, not a bare sentence start.
    if (!prevWordCodePoints || !isValidCodePointCount(prevWordCodePointCount)) {
        return;
    }
    for (int i = 0; i < prevWordCodePointCount; ++i) {
        mPrevWordCodePoints[0][i] = prevWordCodePoints[i];
    }
    mPrevWordCodePointCount[0] = prevWordCodePointCount;
    mIsBeginningOfSentence[0] = isBeginningOfSentence;
}

void PrevWordsInfo::getPrevWordsTerminalPtNodePos(
        const DictionaryStructureWithBufferPolicy *const dictStructurePolicy, int *const prevWordsPtNodePos,
        const bool tryLowerCaseSearch) const {
    if (!prevWordsPtNodePos) {
        return;
    }
    prevWordsPtNodePos[0] = getTerminalPtNodePosOfWord(dictStructurePolicy, mPrevWordCodePoints[0],
                                                       mPrevWordCodePointCount[0], mIsBeginningOfSentence[0],
                                                       tryLowerCaseSearch);
}

int PrevWordsInfo::getTerminalPtNodePosOfWord(
        const DictionaryStructureWithBufferPolicy *const dictStructurePolicy, const int *const wordCodePoints,
        const int wordCodePointCount, const bool isBeginningOfSentence, const bool tryLowerCaseSearch) {
    // A count of 0 passes, which lets a sentence start without a word be looked up by its marker
    // alone.
    if (!dictStructurePolicy || !wordCodePoints || !isValidCodePointCount(wordCodePointCount)) {
        return NO_DICT_POSITION;
    }
    // Never change the caller's array: the marker goes into a copy.
    int codePoints[WORD_CODE_POINT_LIMIT];
    int codePointCount = wordCodePointCount;
    for (int i = 0; i < codePointCount; ++i) {
        codePoints[i] = wordCodePoints[i];
    }
    if (isBeginningOfSentence) {
        // A word that already starts with the marker is left alone, as a second marker would name
        // a different entry.
        const bool hasMarker = codePointCount > 0 && codePoints[0] == BEGINNING_OF_SENTENCE_CODE_POINT;
        if (!hasMarker) {
            if (codePointCount < WORD_CODE_POINT_LIMIT) {
                // Moves from the end so that nothing is overwritten before it is copied: {a, b}
                // becomes {a, a, b}, then {marker, a, b} with a count of 3.
                for (int i = codePointCount; i > 0; --i) {
                    codePoints[i] = codePoints[i - 1];
                }
                codePoints[0] = BEGINNING_OF_SENTENCE_CODE_POINT;
                ++codePointCount;
            } else {
                // No room for the marker: the sentence start cannot be named.
                codePointCount = 0;
            }
        }
        // Reached with 0 only for a full 48 code points without the marker.
        if (codePointCount < 1) {
            return NO_DICT_POSITION;
        }
    }
    const int wordPtNodePos =
            dictStructurePolicy->getTerminalPtNodePositionOfWord(codePoints, codePointCount, false);
    // The form as given wins; lower case is tried only after it fails, with the marker still in
    // front.
    if (wordPtNodePos != NO_DICT_POSITION || !tryLowerCaseSearch) {
        return wordPtNodePos;
    }
    return dictStructurePolicy->getTerminalPtNodePositionOfWord(codePoints, codePointCount, true);
}

}  // namespace vocabrix
