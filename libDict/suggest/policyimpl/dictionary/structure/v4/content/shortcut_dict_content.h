// The shortcut lists of a version-4 dictionary, one per terminal id that has shortcuts.
//
// Layout (body sections 6, 7, 8): a sparse table (64 ids per block, 4-byte list positions) and the
// lists. A list is entries back to back; each entry is a flags byte (bits 0-3 probability, 15 =
// whitelist; bit 7 = another entry follows) and the target's code points ended by 0x1F. Lists are
// only appended; a replaced list stays behind as garbage until the next garbage collection.
#pragma once

#include <cstdint>
#include <cstdio>

#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/sparse_table_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/terminal_position_lookup_table.h"

namespace vocabrix {

class ShortcutDictContent : public SparseTableDictContent {
  public:
    ShortcutDictContent(uint8_t *const *const buffers, const int *const bufferSizes, const bool isUpdatable)
        : SparseTableDictContent(buffers, bufferSizes, isUpdatable,
                                 Ver4DictConstants::SHORTCUT_ADDRESS_TABLE_BLOCK_SIZE,
                                 Ver4DictConstants::SHORTCUT_ADDRESS_TABLE_DATA_SIZE) {}
    ShortcutDictContent()
        : SparseTableDictContent(Ver4DictConstants::SHORTCUT_ADDRESS_TABLE_BLOCK_SIZE,
                                 Ver4DictConstants::SHORTCUT_ADDRESS_TABLE_DATA_SIZE) {}

    // Reads the entry at *shortcutEntryPos and moves behind it; any output may be null, and the code
    // points are read only when both code-point outputs are given. An invalid position reads as an
    // empty entry with has-next false and leaves the position alone.
    void getShortcutEntryAndAdvancePosition(const int maxCodePointCount, int *const outCodePoint,
                                            int *const outCodePointCount, int *const outProbability,
                                            bool *const outhasNext, int *const shortcutEntryPos) const;
    void getShortcutEntry(const int maxCodePointCount, int *const outCodePoint, int *const outCodePointCount,
                          int *const outProbability, bool *const outhasNext, const int shortcutEntryPos) const {
        int readingPos = shortcutEntryPos;
        getShortcutEntryAndAdvancePosition(maxCodePointCount, outCodePoint, outCodePointCount, outProbability,
                                           outhasNext, &readingPos);
    }

    // NO_DICT_POSITION when the id has no list.
    int getShortcutListHeadPos(const int terminalId) const;

    bool writeShortcutEntryAndAdvancePosition(const int *const codePoint, const int codePointCount,
                                              const int probability, const bool hasNext,
                                              int *const shortcutEntryPos);
    bool writeShortcutEntry(const int *const codePoint, const int codePointCount, const int probability,
                            const bool hasNext, const int shortcutEntryPos) {
        int writingPos = shortcutEntryPos;
        return writeShortcutEntryAndAdvancePosition(codePoint, codePointCount, probability, hasNext,
                                                    &writingPos);
    }

    // Rewrites the probability of the entry at the position, keeping its has-next bit.
    bool setProbability(const int probability, const int shortcutEntryPos);
    // The entry of the list at shortcutListPos whose target is exactly these code points.
    int findShortcutEntryAndGetPos(const int shortcutListPos, const int *const targetCodePointsToFind,
                                   const int codePointCount) const;
    // The id's list now starts at the tail of the lists.
    bool createNewShortcutList(const int terminalId);
    bool copyShortcutList(const int shortcutListPos, const int toPos);
    // Fills this (new, empty) content with the lists of the original one under the new ids.
    bool runGC(const TerminalPositionLookupTable::TerminalIdMap *const terminalIdMap,
               const ShortcutDictContent *const originalShortcutDictContent);
    bool flushToFile(FILE *const file) const { return flush(file); }

    static int createAndGetShortcutFlags(const int probability, const bool hasNext) {
        return (probability & Ver4DictConstants::SHORTCUT_PROBABILITY_MASK)
               | (hasNext ? Ver4DictConstants::SHORTCUT_HAS_NEXT_MASK : 0);
    }

  private:
    bool copyShortcutListFromDictContent(const int shortcutListPos,
                                         const ShortcutDictContent *const sourceShortcutDictContent,
                                         const int toPos);
};

}  // namespace vocabrix
