// The terminal position table of a format-402 dictionary: terminal id -> head position of the
// word's terminal PtNode.
//
// Layout (".tat" file): entry i is 3 bytes, big-endian, at byte 3 * i; 0 marks an id not in use.
// Ids are dense from 0 to the entry count - 1, which is also the next free id; the count of an
// opened table is the file's length / 3. Positions are 24-bit: a node position of 2^24 or more
// cannot be recorded and is refused.
#pragma once

#include <unordered_map>

#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/single_dict_content.h"

namespace vocabrix::backward::v402 {

class TerminalPositionLookupTable : public SingleDictContent {
  public:
    using TerminalIdMap = std::unordered_map<int, int>;

    TerminalPositionLookupTable(const char *const dictPath, const bool isUpdatable)
        : SingleDictContent(dictPath, Ver4DictConstants::TERMINAL_ADDRESS_TABLE_FILE_EXTENSION, isUpdatable),
          mSize(getBuffer()->getTailPosition() / Ver4DictConstants::TERMINAL_ADDRESS_TABLE_ADDRESS_SIZE) {}
    TerminalPositionLookupTable() : mSize(0) {}

    // NO_DICT_POSITION for an id outside the table or not in use.
    int getTerminalPtNodePosition(const int terminalId) const;
    // A negative id is accepted and changes nothing. NO_DICT_POSITION clears the entry. False when
    // the buffer is full or the position does not fit 24 bits.
    bool setTerminalPtNodePosition(const int terminalId, const int terminalPtNodePos);
    int getNextTerminalId() const { return mSize; }
    int getEntryPos(const int terminalId) const {
        return terminalId * Ver4DictConstants::TERMINAL_ADDRESS_TABLE_ADDRESS_SIZE;
    }
    // Writes exactly the live entries to dictPath + ".tat", leaving out any bytes behind them.
    bool flushToFile(const char *const dictPath) const;
    // Renumbers the ids in use densely in ascending order, recording old -> new in the map.
    bool runGCTerminalIds(TerminalIdMap *const terminalIdMap);

  private:
    static const int MAX_TERMINAL_PT_NODE_POS;

    int mSize;
};

}  // namespace vocabrix::backward::v402
