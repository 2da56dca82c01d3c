// The terminal position table shared by the updatable version-4 formats: terminal id -> head
// position of the word's terminal PtNode.
//
// Layout: entry i is 3 bytes, big-endian, at byte 3 * i; 0 marks an id not in use. Ids are dense
// from 0 to the entry count - 1, which is also the next free id; the count of an opened table is the
// stored length / 3. Positions are 24-bit: a node position of 2^24 or more cannot be recorded and is
// refused.
//
// Content is the format's single-buffer content (where the bytes live and how they are written);
// Constants is the format's constants class.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "libDict/defines.h"
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"

namespace vocabrix {

template <class Content, class Constants>
class TerminalPositionLookupTableBase : public Content {
  public:
    using TerminalIdMap = std::unordered_map<int, int>;

    // The content's own arguments; the entry count follows from the stored length.
    template <class... ContentArgs>
    explicit TerminalPositionLookupTableBase(ContentArgs &&...contentArgs)
        : Content(std::forward<ContentArgs>(contentArgs)...),
          mSize(this->getBuffer()->getTailPosition() / Constants::TERMINAL_ADDRESS_TABLE_ADDRESS_SIZE) {}
    TerminalPositionLookupTableBase() : Content(), mSize(0) {}

    // NO_DICT_POSITION for an id outside the table or not in use.
    int getTerminalPtNodePosition(const int terminalId) const {
        if (terminalId < 0 || terminalId >= mSize) {
            return NO_DICT_POSITION;
        }
        const int entryPos = getEntryPos(terminalId);
        if (entryPos + Constants::TERMINAL_ADDRESS_TABLE_ADDRESS_SIZE >
            this->getBuffer()->getTailPosition()) {
            return NO_DICT_POSITION;
        }
        const int terminalPos = static_cast<int>(
                this->getBuffer()->readUint(Constants::TERMINAL_ADDRESS_TABLE_ADDRESS_SIZE, entryPos));
        return terminalPos == Constants::NOT_A_TERMINAL_ADDRESS ? NO_DICT_POSITION : terminalPos;
    }

    // A negative id is accepted and changes nothing. NO_DICT_POSITION clears the entry. False when
    // the buffer is full or the position does not fit 24 bits.
    bool setTerminalPtNodePosition(const int terminalId, const int terminalPtNodePos) {
        if (terminalId < 0) {
            return true;
        }
        // Refused rather than wrapped: a wrapped position would send the id to another node.
        if (terminalPtNodePos != NO_DICT_POSITION &&
            (terminalPtNodePos <= 0 || terminalPtNodePos > MAX_TERMINAL_PT_NODE_POS)) {
            return false;
        }
        // Ids are dense: a table of ids that could never be reached by the buffer is refused up front.
        if (terminalId > Constants::MAX_DICTIONARY_SIZE / Constants::TERMINAL_ADDRESS_TABLE_ADDRESS_SIZE) {
            return false;
        }
        // Unused entries up to the id: where the table ends the buffer, as many as fit in one go,
        // then one at a time, which fails where the buffer is full.
        if (terminalId >= mSize && getEntryPos(mSize) == this->getBuffer()->getTailPosition()) {
            mSize += this->getWritableBuffer()->appendUintRepeatedly(
                    Constants::NOT_A_TERMINAL_ADDRESS, Constants::TERMINAL_ADDRESS_TABLE_ADDRESS_SIZE,
                    terminalId + 1 - mSize);
        }
        while (terminalId >= mSize) {
            if (!this->getWritableBuffer()->writeUint(Constants::NOT_A_TERMINAL_ADDRESS,
                                                      Constants::TERMINAL_ADDRESS_TABLE_ADDRESS_SIZE,
                                                      getEntryPos(mSize))) {
                return false;
            }
            ++mSize;
        }
        const uint32_t value = terminalPtNodePos == NO_DICT_POSITION
                                       ? static_cast<uint32_t>(Constants::NOT_A_TERMINAL_ADDRESS)
                                       : static_cast<uint32_t>(terminalPtNodePos);
        return this->getWritableBuffer()->writeUint(value, Constants::TERMINAL_ADDRESS_TABLE_ADDRESS_SIZE,
                                                    getEntryPos(terminalId));
    }

    int getNextTerminalId() const { return mSize; }
    int getEntryPos(const int terminalId) const {
        return terminalId * Constants::TERMINAL_ADDRESS_TABLE_ADDRESS_SIZE;
    }

    // Renumbers the ids in use densely in ascending order, recording old -> new in the map.
    bool runGCTerminalIds(TerminalIdMap *const terminalIdMap) {
        int nextNewTerminalId = 0;
        for (int i = 0; i < mSize; ++i) {
            // A damaged id can leave millions of unused entries: those are passed over by looking at
            // their bytes alone.
            if (isUnusedEntryInOneRegion(i)) {
                continue;
            }
            const int terminalPos = getTerminalPtNodePosition(i);
            if (terminalPos == NO_DICT_POSITION) {
                continue;
            }
            // In place: the new id never passes the old one.
            if (!this->getWritableBuffer()->writeUint(static_cast<uint32_t>(terminalPos),
                                                      Constants::TERMINAL_ADDRESS_TABLE_ADDRESS_SIZE,
                                                      getEntryPos(nextNewTerminalId))) {
                return false;
            }
            terminalIdMap->insert(TerminalIdMap::value_type(i, nextNewTerminalId));
            ++nextNewTerminalId;
        }
        mSize = nextNewTerminalId;
        return true;
    }

  protected:
    // Writes exactly the live entries through the content's flush(flushArgs...), compacting away
    // any bytes behind them.
    template <class... FlushArgs>
    bool flushLiveEntries(const FlushArgs &...flushArgs) const {
        if (getEntryPos(mSize) >= this->getBuffer()->getTailPosition()) {
            return this->flush(flushArgs...);
        }
        TerminalPositionLookupTableBase compacted;
        for (int terminalId = 0; terminalId < mSize; ++terminalId) {
            if (!compacted.setTerminalPtNodePosition(terminalId, getTerminalPtNodePosition(terminalId))) {
                return false;
            }
        }
        return compacted.flush(flushArgs...);
    }

  private:
    // Whether the entry lies wholly inside one region of the buffer and holds 0.
    bool isUnusedEntryInOneRegion(const int terminalId) const {
        const BufferWithExtendableBuffer *const buffer = this->getBuffer();
        const int entryPos = getEntryPos(terminalId);
        const int originalSize = buffer->getOriginalBufferSize();
        const bool inAdditional = entryPos >= originalSize;
        const int posInRegion = inAdditional ? entryPos - originalSize : entryPos;
        const int regionSize = inAdditional ? buffer->getUsedAdditionalBufferSize() : originalSize;
        if (posInRegion + Constants::TERMINAL_ADDRESS_TABLE_ADDRESS_SIZE > regionSize) {
            return false;
        }
        const uint8_t *const bytes = buffer->getBuffer(inAdditional) + posInRegion;
        for (int i = 0; i < Constants::TERMINAL_ADDRESS_TABLE_ADDRESS_SIZE; ++i) {
            if (bytes[i] != 0) {
                return false;
            }
        }
        return true;
    }

    // Positions are stored in 24 bits.
    static constexpr int MAX_TERMINAL_PT_NODE_POS = 0xFFFFFF;

    int mSize;
};

}  // namespace vocabrix
