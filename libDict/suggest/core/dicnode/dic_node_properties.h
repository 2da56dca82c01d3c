// Where in the dictionary trie a search node stands: its PtNode, how far into that PtNode's code
// points it has got, and the previous word it follows.
#pragma once

#include <cstdint>

#include "libDict/defines.h"

namespace vocabrix {

class DicNodeProperties {
  public:
    DicNodeProperties() = default;

    // Root of a search: it stands on no PtNode and its children are the array at rootPtNodeArrayPos.
    // A null prevWordsPtNodePos means there is no previous word.
    void initForRoot(const int rootPtNodeArrayPos, const int *const prevWordsPtNodePos) {
        mPtNodePos = NO_DICT_POSITION;
        mChildrenPtNodeArrayPos = rootPtNodeArrayPos;
        mProbability = NO_PROBABILITY_VALUE;
        mDicNodeCodePoint = NO_CODE_POINT;
        mIsTerminal = false;
        mHasChildren = true;
        mIsBlacklistedOrNotAWord = false;
        mDepth = 0;
        mLeavingDepth = 0;
        mPrevWordsTerminalPtNodePos[0] = prevWordsPtNodePos ? prevWordsPtNodePos[0] : NO_DICT_POSITION;
    }

    // Root of the word that follows the word whose terminal PtNode is at prevWordTerminalPtNodePos.
    void initForRootWithPrevWord(const int rootPtNodeArrayPos, const int prevWordTerminalPtNodePos) {
        initForRoot(rootPtNodeArrayPos, &prevWordTerminalPtNodePos);
    }

    // Child for a PtNode: it consumes the first of the PtNode's code points.
    void initForChild(const int ptNodePos, const int childrenPtNodeArrayPos, const int nodeCodePoint,
                      const int probability, const bool isTerminal, const bool hasChildren,
                      const bool isBlacklistedOrNotAWord, const std::uint16_t depth,
                      const std::uint16_t leavingDepth, const int *const prevWordsPtNodePos) {
        mPtNodePos = ptNodePos;
        mChildrenPtNodeArrayPos = childrenPtNodeArrayPos;
        mProbability = probability;
        mDicNodeCodePoint = nodeCodePoint;
        mIsTerminal = isTerminal;
        mHasChildren = hasChildren;
        mIsBlacklistedOrNotAWord = isBlacklistedOrNotAWord;
        mDepth = depth;
        mLeavingDepth = leavingDepth;
        mPrevWordsTerminalPtNodePos[0] = prevWordsPtNodePos ? prevWordsPtNodePos[0] : NO_DICT_POSITION;
    }

    // Passing child: the same PtNode, one code point further.
    void initForPassingChild(const DicNodeProperties *const parent, const int codePoint) {
        *this = *parent;
        mDicNodeCodePoint = codePoint;
        mDepth = static_cast<std::uint16_t>(parent->mDepth + 1);
    }

    void initByCopy(const DicNodeProperties *const src) { *this = *src; }

    int getPtNodePos() const { return mPtNodePos; }
    int getChildrenPtNodeArrayPos() const { return mChildrenPtNodeArrayPos; }
    int getProbability() const { return mProbability; }
    int getDicNodeCodePoint() const { return mDicNodeCodePoint; }
    bool isTerminal() const { return mIsTerminal; }
    bool hasChildren() const { return mHasChildren; }
    bool isBlacklistedOrNotAWord() const { return mIsBlacklistedOrNotAWord; }
    std::uint16_t getDepth() const { return mDepth; }
    std::uint16_t getLeavingDepth() const { return mLeavingDepth; }
    const int *getPrevWordsTerminalPtNodePos() const { return mPrevWordsTerminalPtNodePos; }

  private:
    int mPtNodePos = NO_DICT_POSITION;
    int mChildrenPtNodeArrayPos = NO_DICT_POSITION;
    int mProbability = NO_PROBABILITY_VALUE;
    int mDicNodeCodePoint = NO_CODE_POINT;
    bool mIsTerminal = false;
    bool mHasChildren = false;
    bool mIsBlacklistedOrNotAWord = false;
    std::uint16_t mDepth = 0;
    std::uint16_t mLeavingDepth = 0;
    // Only the word just before is tracked.
    int mPrevWordsTerminalPtNodePos[1] = {NO_DICT_POSITION};
};

}  // namespace vocabrix
