// The bigram lists of a format-402 dictionary, one per terminal id that has bigrams.
//
// Layout (".bigram_lookup", ".bigram_index_freq": a sparse table of 16 ids per block and 4-byte
// list heads; ".bigram_freq": the lists). Entries have a fixed size per content:
//   without history (5 bytes)  flags 1 | probability 1 | target terminal id 3
//   with history (10 bytes)    flags 1 | timestamp 4 | level 1 | count 1 | target terminal id 3
// Flag 0x80: another entry of the same list follows directly. A removed entry keeps its slot and
// its has-next bit with target 0xFFFFFF. A list that must grow while it does not end at the tail is
// copied to the tail; the old copy stays behind as garbage until the next garbage collection.
//
// Lists come from a file: every read is bounds-checked, and no walk reads more entries than the
// content can hold.
#pragma once

#include <unordered_map>

#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/bigram_entry.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/sparse_table_dict_content.h"

namespace vocabrix::backward::v402 {

class BigramDictContent : public SparseTableDictContent {
  public:
    BigramDictContent(const char *const dictPath, const bool hasHistoricalInfo, const bool isUpdatable)
        : SparseTableDictContent(dictPath, Ver4DictConstants::BIGRAM_LOOKUP_TABLE_FILE_EXTENSION,
                                 Ver4DictConstants::BIGRAM_CONTENT_TABLE_FILE_EXTENSION,
                                 Ver4DictConstants::BIGRAM_FILE_EXTENSION, isUpdatable,
                                 Ver4DictConstants::BIGRAM_ADDRESS_TABLE_BLOCK_SIZE,
                                 Ver4DictConstants::BIGRAM_ADDRESS_TABLE_DATA_SIZE),
          mHasHistoricalInfo(hasHistoricalInfo) {}
    explicit BigramDictContent(const bool hasHistoricalInfo)
        : SparseTableDictContent(Ver4DictConstants::BIGRAM_ADDRESS_TABLE_BLOCK_SIZE,
                                 Ver4DictConstants::BIGRAM_ADDRESS_TABLE_DATA_SIZE),
          mHasHistoricalInfo(hasHistoricalInfo) {}

    // NO_DICT_POSITION when the id has no list.
    int getBigramListHeadPos(const int terminalId) const;
    // The id's list now starts at the content's tail; nothing is written into the lists.
    bool createNewBigramList(const int terminalId);
    // Points the id's list at a position that already holds it.
    bool setBigramListHeadPos(const int terminalId, const int bigramListPos);

    // Reads the entry at *bigramEntryPos and moves behind it. A position outside the content, or an
    // entry that would run past its tail, reads as an invalidated entry without next and leaves the
    // position alone.
    const BigramEntry getBigramEntryAndAdvancePosition(int *const bigramEntryPos) const;
    const BigramEntry getBigramEntry(const int bigramEntryPos) const {
        int readingPos = bigramEntryPos;
        return getBigramEntryAndAdvancePosition(&readingPos);
    }

    // A target id that does not fit the 24-bit field (or would read as "invalidated") is refused.
    bool writeBigramEntryAndAdvancePosition(const BigramEntry *const bigramEntryToWrite, int *const entryWritingPos);
    bool writeBigramEntry(const BigramEntry *const bigramEntryToWrite, const int entryWritingPos) {
        int writingPos = entryWritingPos;
        return writeBigramEntryAndAdvancePosition(bigramEntryToWrite, &writingPos);
    }
    bool writeBigramEntryAtTail(const BigramEntry *const bigramEntryToWrite) {
        int writingPos = getContentTailPos();
        return writeBigramEntryAndAdvancePosition(bigramEntryToWrite, &writingPos);
    }

    static int createAndGetBigramFlags(const bool hasNext) {
        return hasNext ? Ver4DictConstants::BIGRAM_HAS_NEXT_MASK : 0;
    }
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
    bool isContentTailPos(const int pos) const { return pos == getContentTailPos(); }
    // More entries than this cannot be read from one list: a longer walk means a damaged content.
    int getMaxEntryCountInList() const { return getContentTailPos() / getBigramEntrySize() + 1; }

    // Copies the list at bigramListPos, entry for entry, to toPos (normally the tail); the position
    // of the copied last entry goes to *outTailEntryPos. False for a list that cannot be read to
    // its end (it is not copied on, so a damaged list never runs into the copy).
    bool copyBigramList(const int bigramListPos, const int toPos, int *const outTailEntryPos);

    // Fills this (new, empty) content with the kept entries of the original one under the new ids;
    // the number of entries kept is added to *outBigramEntryCount.
    bool runGC(const std::unordered_map<int, int> *const terminalIdMap,
               const BigramDictContent *const originalBigramDictContent, int *const outBigramEntryCount);

    bool flushToFile(const char *const dictPath) const {
        return flush(dictPath, Ver4DictConstants::BIGRAM_LOOKUP_TABLE_FILE_EXTENSION,
                     Ver4DictConstants::BIGRAM_CONTENT_TABLE_FILE_EXTENSION, Ver4DictConstants::BIGRAM_FILE_EXTENSION);
    }

  private:
    bool runGCBigramList(const int bigramListPos, const BigramDictContent *const sourceBigramDictContent,
                         const int toPos, const std::unordered_map<int, int> *const terminalIdMap,
                         int *const outEntryCount);

    const bool mHasHistoricalInfo;
};

}  // namespace vocabrix::backward::v402
