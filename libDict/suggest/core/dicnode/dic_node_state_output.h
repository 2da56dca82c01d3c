// The code points a search node has produced: the previous words, each followed by a space, then
// the current word. Fixed size, so that nodes copy without allocation.
#pragma once

#include <cstdint>
#include <cstring>

#include "libDict/defines.h"

namespace vocabrix {

class DicNodeStateOutput {
  public:
    // A multi-word candidate stops counting previous words here.
    static constexpr int MAX_PREV_WORD_COUNT = 18;
    static constexpr int WORD_SEPARATOR = 0x20;

    DicNodeStateOutput() = default;

    void init() {
        mOutputtedCodePointCount = 0;
        mCodePointBuf[0] = 0;
        mPrevWordCount = 0;
        mPrevWordsLength = 0;
        mPrevWordStart = 0;
        mSecondWordFirstInputIndex = NO_INDEX;
    }

    // Output of the root that starts the word after prev's current word: prev's code points and a
    // separating space. When prev's buffer is already full there is no room for the space; the new
    // root then holds the 48 code points as previous words and has no room for a current word, so
    // it can only be a dead end (its consumed count exceeds the expansion limit).
    void initAsRootWithPreviousWord(const DicNodeStateOutput *const prev) {
        const int prevCount = prev->mOutputtedCodePointCount < WORD_CODE_POINT_LIMIT
                                      ? prev->mOutputtedCodePointCount
                                      : WORD_CODE_POINT_LIMIT;
        for (int i = 0; i < prevCount; ++i) {
            mCodePointBuf[i] = prev->mCodePointBuf[i];
        }
        int count = prevCount;
        if (count < WORD_CODE_POINT_LIMIT) {
            mCodePointBuf[count] = WORD_SEPARATOR;
            ++count;
        }
        if (count < WORD_CODE_POINT_LIMIT) {
            mCodePointBuf[count] = 0;
        }
        mOutputtedCodePointCount = static_cast<std::uint16_t>(count);
        mPrevWordsLength = static_cast<std::int16_t>(count);
        mPrevWordCount = static_cast<std::int16_t>(prev->mPrevWordCount + 1 < MAX_PREV_WORD_COUNT
                                                           ? prev->mPrevWordCount + 1
                                                           : MAX_PREV_WORD_COUNT);
        mPrevWordStart = prev->mPrevWordsLength;
        mSecondWordFirstInputIndex = prev->mSecondWordFirstInputIndex;
    }

    // Copies the counters and the used part of the buffer: the code points and, while there are fewer
    // than 48, the 0 after them. Nothing reads the entries beyond, and the search copies nodes so often
    // that carrying the whole buffer would cost more than everything else a copy does.
    void initByCopy(const DicNodeStateOutput *const src) {
        copyCountersFrom(src);
        const int used = mOutputtedCodePointCount < WORD_CODE_POINT_LIMIT ? mOutputtedCodePointCount + 1
                                                                          : WORD_CODE_POINT_LIMIT;
        std::memcpy(mCodePointBuf, src->mCodePointBuf, static_cast<std::size_t>(used) * sizeof(int));
    }

    // initByCopy for an output whose buffer already starts with src's code points: only the counters
    // and the entry after src's code points are written.
    void initByCopyOfSameCodePoints(const DicNodeStateOutput *const src) {
        copyCountersFrom(src);
        if (mOutputtedCodePointCount < WORD_CODE_POINT_LIMIT) {
            mCodePointBuf[mOutputtedCodePointCount] = src->mCodePointBuf[mOutputtedCodePointCount];
        }
    }

    // Appends a PtNode's code points. Whatever would take the buffer past 48 is dropped. A negative
    // count (only a damaged node can give one) appends nothing, like a null array.
    void addMergedNodeCodePoints(const int mergedNodeCodePointCount, const int *const mergedNodeCodePoints) {
        if (!mergedNodeCodePoints || mergedNodeCodePointCount <= 0) {
            return;
        }
        const int room = WORD_CODE_POINT_LIMIT - mOutputtedCodePointCount;
        const int count = mergedNodeCodePointCount < room ? mergedNodeCodePointCount : room;
        for (int i = 0; i < count; ++i) {
            mCodePointBuf[mOutputtedCodePointCount + i] = mergedNodeCodePoints[i];
        }
        mOutputtedCodePointCount = static_cast<std::uint16_t>(mOutputtedCodePointCount + count);
        if (mOutputtedCodePointCount < WORD_CODE_POINT_LIMIT) {
            mCodePointBuf[mOutputtedCodePointCount] = 0;
        }
    }

    const int *getCodePointBuf() const { return mCodePointBuf; }

    std::uint16_t getOutputtedCodePointCount() const { return mOutputtedCodePointCount; }

    // NO_CODE_POINT for an index outside the buffer.
    int getCurrentWordCodePointAt(const int index) const {
        const int bufIndex = mPrevWordsLength + index;
        if (index < 0 || bufIndex < 0 || bufIndex >= WORD_CODE_POINT_LIMIT) {
            return NO_CODE_POINT;
        }
        return mCodePointBuf[bufIndex];
    }

    std::int16_t getPrevWordCount() const { return mPrevWordCount; }
    std::int16_t getPrevWordsLength() const { return mPrevWordsLength; }
    std::int16_t getPrevWordStart() const { return mPrevWordStart; }
    int getSecondWordFirstInputIndex() const { return mSecondWordFirstInputIndex; }
    void setSecondWordFirstInputIndex(const int inputIndex) { mSecondWordFirstInputIndex = inputIndex; }

  private:
    // Everything but the buffer.
    void copyCountersFrom(const DicNodeStateOutput *const src) {
        mOutputtedCodePointCount = src->mOutputtedCodePointCount;
        mPrevWordCount = src->mPrevWordCount;
        mPrevWordsLength = src->mPrevWordsLength;
        mPrevWordStart = src->mPrevWordStart;
        mSecondWordFirstInputIndex = src->mSecondWordFirstInputIndex;
    }

    std::uint16_t mOutputtedCodePointCount = 0;
    std::int16_t mPrevWordCount = 0;
    // The current word starts at this index; the separating spaces are included.
    std::int16_t mPrevWordsLength = 0;
    std::int16_t mPrevWordStart = 0;
    int mSecondWordFirstInputIndex = NO_INDEX;
    // While the count is below 48 the entry after the last code point holds 0; the entries beyond are
    // undefined (initByCopy does not carry them).
    int mCodePointBuf[WORD_CODE_POINT_LIMIT] = {};
};

}  // namespace vocabrix
