// The word before the one being typed (or the mark that a sentence begins there), and its
// resolution to the terminal PtNode of that word in an opened dictionary.
//
// A plain copyable value without heap memory, holding one previous word. The engine keeps only
// non-owning pointers to it, for the length of one request.
#pragma once

#include "libDict/defines.h"

namespace vocabrix {

class DictionaryStructureWithBufferPolicy;

class PrevWordsInfo {
  public:
    // Only the word just before is held; accessors taking a word number accept n = 1 alone.
    static constexpr int MAX_PREV_WORD_COUNT = 1;

    PrevWordsInfo() { clear(); }

    // Copies the word only when the array is given and 0 <= count <= 48; otherwise the value is
    // empty and the beginning-of-sentence flag is false too.
    PrevWordsInfo(const int *const prevWordCodePoints, const int prevWordCodePointCount,
                  const bool isBeginningOfSentence);

    void clear() {
        mPrevWordCodePointCount[0] = 0;
        mIsBeginningOfSentence[0] = false;
    }

    // Writes the terminal PtNode position of the previous word to prevWordsPtNodePos[0] (room for
    // one). With tryLowerCaseSearch, a word not found as given is looked up again in lower case.
    void getPrevWordsTerminalPtNodePos(const DictionaryStructureWithBufferPolicy *const dictStructurePolicy,
                                       int *const prevWordsPtNodePos, const bool tryLowerCaseSearch) const;

    // True when the previous word has a code point or stands for the beginning of a sentence.
    bool isValid() const { return mPrevWordCodePointCount[0] > 0 || mIsBeginningOfSentence[0]; }

    bool isNthPrevWordBeginningOfSentence(const int n) const {
        return isValidWordNumber(n) && mIsBeginningOfSentence[n - 1];
    }

    const int *getNthPrevWordCodePoints(const int n) const {
        return isValidWordNumber(n) ? mPrevWordCodePoints[n - 1] : nullptr;
    }

    int getNthPrevWordCodePointCount(const int n) const {
        return isValidWordNumber(n) ? mPrevWordCodePointCount[n - 1] : 0;
    }

    // The terminal position of the word, NO_DICT_POSITION when the structure does not hold it or
    // the arguments cannot name a word (null structure or array, count outside 0..48). A sentence
    // start is looked up with the marker BEGINNING_OF_SENTENCE_CODE_POINT in front.
    static int getTerminalPtNodePosOfWord(
            const DictionaryStructureWithBufferPolicy *const dictStructurePolicy,
            const int *const wordCodePoints, const int wordCodePointCount, const bool isBeginningOfSentence,
            const bool tryLowerCaseSearch);

  private:
    static bool isValidWordNumber(const int n) { return n >= 1 && n <= MAX_PREV_WORD_COUNT; }

    // Entries at and past the count are meaningless.
    int mPrevWordCodePoints[MAX_PREV_WORD_COUNT][WORD_CODE_POINT_LIMIT] = {};
    int mPrevWordCodePointCount[MAX_PREV_WORD_COUNT] = {};
    bool mIsBeginningOfSentence[MAX_PREV_WORD_COUNT] = {};
};

}  // namespace vocabrix
