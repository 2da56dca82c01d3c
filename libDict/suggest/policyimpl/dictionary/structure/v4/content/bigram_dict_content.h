// The bigram lists of a version-4 dictionary, one per terminal id that has bigrams.
//
// Layout (body sections 3, 4, 5): a sparse table (16 ids per block, 4-byte list heads) and the
// lists. Entries have a fixed size per content:
//   without history (5 bytes)  flags 1 | probability 1 | target terminal id 3
//   with history (10 bytes)    flags 1 | timestamp 4 | level 1 | count 1 | target terminal id 3
// Flag 0x80 marks a link: its target field is the content position where the list goes on. A link
// whose target is 0xFFFFFF is the terminator that ends every list. A removed entry keeps its slot
// with target 0xFFFFFF. Lists grow only by appending at the tail and linking; only the garbage
// collection rewrites them, contiguous and without links.
//
// Lists come from a file: every read is bounds-checked, and a walk that follows more links or
// entries than the content can hold reports the list as damaged instead of looping.
#pragma once

#include <cstdint>
#include <cstdio>

#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/sparse_table_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/terminal_position_lookup_table.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/bigram_entry.h"

namespace vocabrix {

class BigramDictContent : public SparseTableDictContent {
  public:
    static const int INVALID_LINKED_ENTRY_POS;

    BigramDictContent(uint8_t *const *const buffers, const int *const bufferSizes, const bool isUpdatable,
                      const bool hasHistoricalInfo)
        : SparseTableDictContent(buffers, bufferSizes, isUpdatable, Ver4DictConstants::BIGRAM_ADDRESS_TABLE_BLOCK_SIZE,
                                 Ver4DictConstants::BIGRAM_ADDRESS_TABLE_DATA_SIZE),
          mHasHistoricalInfo(hasHistoricalInfo) {}
    explicit BigramDictContent(const bool hasHistoricalInfo)
        : SparseTableDictContent(Ver4DictConstants::BIGRAM_ADDRESS_TABLE_BLOCK_SIZE,
                                 Ver4DictConstants::BIGRAM_ADDRESS_TABLE_DATA_SIZE),
          mHasHistoricalInfo(hasHistoricalInfo) {}

    // NO_DICT_POSITION when the id has no list.
    int getBigramListHeadPos(const int terminalId) const;

    // Reads the entry at *bigramEntryPos, following links, and moves behind it. A position outside
    // the content, or a chain of links longer than the content can hold, reads as the end of a list
    // (has-next false, target -1) and leaves the position alone.
    const BigramEntry getBigramEntryAndAdvancePosition(int *const bigramEntryPos) const;
    const BigramEntry getBigramEntry(const int bigramEntryPos) const {
        int readingPos = bigramEntryPos;
        return getBigramEntryAndAdvancePosition(&readingPos);
    }
    // True when a terminator lies wholly inside the content at the position.
    bool isTerminatorAt(const int pos) const;

    bool writeBigramEntryAndAdvancePosition(const BigramEntry *const bigramEntryToWrite, int *const entryWritingPos);
    bool writeBigramEntry(const BigramEntry *const bigramEntryToWrite, const int entryWritingPos) {
        int writingPos = entryWritingPos;
        return writeBigramEntryAndAdvancePosition(bigramEntryToWrite, &writingPos);
    }
    bool writeLink(const int linkedEntryPos, const int writingPos);
    bool writeTerminator(const int writingPos) { return writeLink(INVALID_LINKED_ENTRY_POS, writingPos); }

    // The id's list now starts at the content's tail.
    bool createNewBigramList(const int terminalId);

    int getBigramEntrySize() const {
        if (mHasHistoricalInfo) {
            return Ver4DictConstants::BIGRAM_FLAGS_FIELD_SIZE + Ver4DictConstants::TIME_STAMP_FIELD_SIZE
                   + Ver4DictConstants::WORD_LEVEL_FIELD_SIZE + Ver4DictConstants::WORD_COUNT_FIELD_SIZE
                   + Ver4DictConstants::BIGRAM_TARGET_TERMINAL_ID_FIELD_SIZE;
        }
        return Ver4DictConstants::BIGRAM_FLAGS_FIELD_SIZE + Ver4DictConstants::PROBABILITY_SIZE
               + Ver4DictConstants::BIGRAM_TARGET_TERMINAL_ID_FIELD_SIZE;
    }
    int getContentTailPos() const { return getContentBuffer()->getTailPosition(); }
    // More entries than this cannot be read from one list without revisiting one: a longer walk
    // means a damaged content.
    int getMaxEntryCountInList() const { return getContentTailPos() / getBigramEntrySize() + 1; }

    // Copies the live lists of the old content into this (empty) one under the new ids; the number
    // of entries copied is added to *outBigramEntryCount.
    bool runGC(const TerminalPositionLookupTable::TerminalIdMap *const terminalIdMap,
               const BigramDictContent *const originalBigramDictContent, int *const outBigramEntryCount);

    bool flushToFile(FILE *const file) const { return flush(file); }

  private:
    bool writeBigramEntryAttributesAndAdvancePosition(const bool isLink, const int probability,
                                                      const int targetTerminalId, const int timestamp,
                                                      const int level, const int count, int *const entryWritingPos);
    bool runGCBigramList(const int bigramListPos, const BigramDictContent *const sourceBigramDictContent,
                         const int toPos, const TerminalPositionLookupTable::TerminalIdMap *const terminalIdMap,
                         int *const outEntryCount);

    const bool mHasHistoricalInfo;
};

}  // namespace vocabrix
