/*
 * Maps each terminal id to the buffer position of its trie node through fixed-width entries
 * indexed by id. Lookups give NO_DICT_POSITION for ids that are out of range or empty, and writes
 * extend the table without gaps. Garbage collection closes up the empty entries and records the
 * renumbering. After that the buffer can be longer than its live part, which a flush handles by
 * copying the live entries first.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/terminal_position_lookup_table.h"

#include "libDict/defines.h"

namespace vocabrix::backward::v402 {

// The largest value a three-byte entry can hold, 16777215.
const int TerminalPositionLookupTable::MAX_TERMINAL_PT_NODE_POS = 0xFFFFFF;

int TerminalPositionLookupTable::getTerminalPtNodePosition(const int terminalId) const {
    if (terminalId < 0 || terminalId >= mSize) {
        return NO_DICT_POSITION;
    }
    const int entryPos = getEntryPos(terminalId);
    // mSize alone does not prove that the bytes exist, so an entry reaching past the tail reads as
    // absent; one ending exactly at the tail is accepted.
    if (entryPos + Ver4DictConstants::TERMINAL_ADDRESS_TABLE_ADDRESS_SIZE > getBuffer()->getTailPosition()) {
        return NO_DICT_POSITION;
    }
    const int terminalPos = static_cast<int>(
            getBuffer()->readUint(Ver4DictConstants::TERMINAL_ADDRESS_TABLE_ADDRESS_SIZE, entryPos));
    return terminalPos == Ver4DictConstants::NOT_A_TERMINAL_ADDRESS ? NO_DICT_POSITION : terminalPos;
}

bool TerminalPositionLookupTable::setTerminalPtNodePosition(const int terminalId, const int terminalPtNodePos) {
    // A negative id has no entry, so nothing is written and the call counts as a success.
    if (terminalId < 0) {
        return true;
    }
    // Refused rather than wrapped: a wrapped position would send the id to another node.
    if (terminalPtNodePos != NO_DICT_POSITION
        && (terminalPtNodePos <= 0 || terminalPtNodePos > MAX_TERMINAL_PT_NODE_POS)) {
        return false;
    }
    // Ids are dense: a table of ids that could never be reached by the buffer is refused up front.
    if (terminalId > Ver4DictConstants::MAX_DICTIONARY_SIZE / Ver4DictConstants::TERMINAL_ADDRESS_TABLE_ADDRESS_SIZE) {
        return false;
    }
    // Fills up to and including the new id with the empty marker, so skipped ids read as
    // NO_DICT_POSITION. With mSize 3 and terminalId 5, entries 3, 4 and 5 are written and mSize
    // becomes 6. mSize grows only after a successful write.
    while (terminalId >= mSize) {
        if (!getWritableBuffer()->writeUint(Ver4DictConstants::NOT_A_TERMINAL_ADDRESS,
                                            Ver4DictConstants::TERMINAL_ADDRESS_TABLE_ADDRESS_SIZE,
                                            getEntryPos(mSize))) {
            return false;
        }
        ++mSize;
    }
    const uint32_t value = terminalPtNodePos == NO_DICT_POSITION
                                   ? static_cast<uint32_t>(Ver4DictConstants::NOT_A_TERMINAL_ADDRESS)
                                   : static_cast<uint32_t>(terminalPtNodePos);
    return getWritableBuffer()->writeUint(value, Ver4DictConstants::TERMINAL_ADDRESS_TABLE_ADDRESS_SIZE,
                                          getEntryPos(terminalId));
}

bool TerminalPositionLookupTable::flushToFile(const char *const dictPath) const {
    if (getEntryPos(mSize) >= getBuffer()->getTailPosition()) {
        return flush(dictPath, Ver4DictConstants::TERMINAL_ADDRESS_TABLE_FILE_EXTENSION);
    }
    // Ids keep their numbers in the copy, empty ones included; only the bytes behind the last
    // entry are dropped.
    TerminalPositionLookupTable compacted;
    for (int terminalId = 0; terminalId < mSize; ++terminalId) {
        if (!compacted.setTerminalPtNodePosition(terminalId, getTerminalPtNodePosition(terminalId))) {
            return false;
        }
    }
    return compacted.flush(dictPath, Ver4DictConstants::TERMINAL_ADDRESS_TABLE_FILE_EXTENSION);
}

// Entries 100, empty, 250 become 100, 250 with mSize 2, and the map receives 0 to 0 and 2 to 1. An
// id without a position gets no map entry.
bool TerminalPositionLookupTable::runGCTerminalIds(TerminalIdMap *const terminalIdMap) {
    int nextNewTerminalId = 0;
    for (int i = 0; i < mSize; ++i) {
        const int terminalPos = getTerminalPtNodePosition(i);
        if (terminalPos == NO_DICT_POSITION) {
            continue;
        }
        // In place: the new id never passes the old one.
        if (!getWritableBuffer()->writeUint(static_cast<uint32_t>(terminalPos),
                                            Ver4DictConstants::TERMINAL_ADDRESS_TABLE_ADDRESS_SIZE,
                                            getEntryPos(nextNewTerminalId))) {
            return false;
        }
        terminalIdMap->insert(TerminalIdMap::value_type(i, nextNewTerminalId));
        ++nextNewTerminalId;
    }
    // The old bytes stay in the buffer; lowering mSize is what takes them out of the table.
    mSize = nextNewTerminalId;
    return true;
}

}  // namespace vocabrix::backward::v402
