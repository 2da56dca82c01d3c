// One decoded patricia-trie node, as every node reader returns it and every node writer takes it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "libDict/defines.h"

namespace vocabrix {

// A plain value, copied freely. Which fields carry meaning depends on where the node came from:
// format-2 nodes carry their list positions directly; nodes of the updatable formats find their lists
// through the terminal id and carry a node state in the top two flag bits (hasStateBits()).
class PtNodeParams {
  public:
    // The empty node: what readers return for a position outside the buffer or an undecodable node.
    PtNodeParams() {}

    // A format-2 node as read.
    PtNodeParams(const int headPos, const uint8_t flags, const int codePointCount,
                 const int *const codePoints, const int probability, const int childrenPos,
                 const int shortcutPos, const int bigramPos, const int siblingPos)
        : mHeadPos(headPos),
          mFlags(flags),
          mCodePointCount(clampCount(codePointCount)),
          mProbability(probability),
          mChildrenPos(childrenPos),
          mShortcutPos(shortcutPos),
          mBigramPos(bigramPos),
          mSiblingPos(siblingPos) {
        copyCodePoints(codePoints);
    }

    // A node of an updatable format as read: both list positions are the terminal id, by which those
    // formats find a word's lists.
    PtNodeParams(const int headPos, const uint8_t flags, const int parentPos, const int codePointCount,
                 const int *const codePoints, const int terminalIdFieldPos, const int terminalId,
                 const int probability, const int childrenPosFieldPos, const int childrenPos,
                 const int siblingPos)
        : mHeadPos(headPos),
          mFlags(flags),
          mHasStateBits(true),
          mParentPos(parentPos),
          mCodePointCount(clampCount(codePointCount)),
          mTerminalIdFieldPos(terminalIdFieldPos),
          mTerminalId(terminalId),
          mProbability(probability),
          mChildrenPosFieldPos(childrenPosFieldPos),
          mChildrenPos(childrenPos),
          mShortcutPos(terminalId),
          mBigramPos(terminalId),
          mSiblingPos(siblingPos) {
        copyCodePoints(codePoints);
    }

    // A new node, to be written.
    PtNodeParams(const uint8_t flags, const int parentPos, const int codePointCount,
                 const int *const codePoints, const int probability)
        : mFlags(flags),
          mHasStateBits(true),
          mParentPos(parentPos),
          mCodePointCount(clampCount(codePointCount)),
          mProbability(probability) {
        copyCodePoints(codePoints);
    }

    // A node that replaces `ptNodeParams`: keeps its place in the trie (head, terminal id, children,
    // lists, sibling) and takes the new content.
    PtNodeParams(const PtNodeParams *const ptNodeParams, const uint8_t flags, const int parentPos,
                 const int codePointCount, const int *const codePoints, const int probability)
        : mHeadPos(ptNodeParams->mHeadPos),
          mFlags(flags),
          mHasStateBits(true),
          mParentPos(parentPos),
          mCodePointCount(clampCount(codePointCount)),
          mTerminalIdFieldPos(ptNodeParams->mTerminalIdFieldPos),
          mTerminalId(ptNodeParams->mTerminalId),
          mProbability(probability),
          mChildrenPosFieldPos(ptNodeParams->mChildrenPosFieldPos),
          mChildrenPos(ptNodeParams->mChildrenPos),
          mShortcutPos(ptNodeParams->mShortcutPos),
          mBigramPos(ptNodeParams->mBigramPos),
          mSiblingPos(ptNodeParams->mSiblingPos) {
        copyCodePoints(codePoints);
    }

    bool isValid() const { return mCodePointCount > 0; }
    bool isTerminal() const { return (mFlags & FLAG_IS_TERMINAL) != 0; }
    bool isDeleted() const { return mHasStateBits && (mFlags & MASK_STATE) == STATE_DELETED; }
    bool willBecomeNonTerminal() const {
        return mHasStateBits && (mFlags & MASK_STATE) == STATE_WILL_BECOME_NON_TERMINAL;
    }
    bool hasChildren() const { return mChildrenPos != NO_DICT_POSITION; }
    bool isBlacklisted() const { return (mFlags & FLAG_IS_BLACKLISTED) != 0; }
    bool isNotAWord() const { return (mFlags & FLAG_IS_NOT_A_WORD) != 0; }

    int getHeadPos() const { return mHeadPos; }
    uint8_t getFlags() const { return mFlags; }
    bool hasStateBits() const { return mHasStateBits; }
    int getParentPos() const { return mParentPos; }
    int getCodePointCount() const { return mCodePointCount; }
    const int *getCodePoints() const { return mCodePoints; }
    int getTerminalIdFieldPos() const { return mTerminalIdFieldPos; }
    int getTerminalId() const { return mTerminalId; }
    int getProbability() const { return mProbability; }
    int getChildrenPosFieldPos() const { return mChildrenPosFieldPos; }
    int getChildrenPos() const { return mChildrenPos; }
    int getShortcutPos() const { return mShortcutPos; }
    int getBigramsPos() const { return mBigramPos; }
    int getSiblingNodePos() const { return mSiblingPos; }

  private:
    // Flag bits whose meaning is the same in every format.
    static constexpr uint8_t FLAG_IS_TERMINAL = 0x10;
    static constexpr uint8_t FLAG_IS_NOT_A_WORD = 0x02;
    static constexpr uint8_t FLAG_IS_BLACKLISTED = 0x01;
    // The node state of the updatable formats; in format 2 the same bits give a field width.
    static constexpr uint8_t MASK_STATE = 0xC0;
    static constexpr uint8_t STATE_DELETED = 0x80;
    static constexpr uint8_t STATE_WILL_BECOME_NON_TERMINAL = 0x00;

    static int clampCount(const int count) { return std::clamp(count, 0, WORD_CODE_POINT_LIMIT); }

    void copyCodePoints(const int *const codePoints) {
        if (codePoints == nullptr) {
            mCodePointCount = 0;
            return;
        }
        std::copy(codePoints, codePoints + mCodePointCount, mCodePoints);
    }

    int mHeadPos = NO_DICT_POSITION;
    uint8_t mFlags = 0;
    bool mHasStateBits = false;
    int mParentPos = NO_DICT_POSITION;
    int mCodePointCount = 0;
    int mCodePoints[WORD_CODE_POINT_LIMIT] = {};
    int mTerminalIdFieldPos = NO_DICT_POSITION;
    int mTerminalId = NOT_A_TERMINAL_ID;
    int mProbability = NO_PROBABILITY_VALUE;
    int mChildrenPosFieldPos = NO_DICT_POSITION;
    int mChildrenPos = NO_DICT_POSITION;
    int mShortcutPos = NO_DICT_POSITION;
    int mBigramPos = NO_DICT_POSITION;
    int mSiblingPos = NO_DICT_POSITION;
};

}  // namespace vocabrix
