// The shortcut lists of a format-402 dictionary, one per terminal id that has shortcuts.
//
// Layout (".shortcut_lookup", ".shortcut_index_shortcut": a sparse table of 64 ids per block and
// 4-byte list positions; ".shortcut_shortcut": the lists). A list is entries back to back; each
// entry is a flags byte (bits 0-3 probability, 15 = whitelist; bit 7 = another entry follows) and
// the target's code points ended by 0x1F. Lists are
// only appended; a replaced list stays behind as garbage until the next garbage collection.
#pragma once

#include <unordered_map>

#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/sparse_table_dict_content.h"

namespace vocabrix::backward::v402 {

class ShortcutDictContent : public SparseTableDictContent {
  public:
    ShortcutDictContent(const char *const dictPath, const bool isUpdatable)
        : SparseTableDictContent(dictPath, Ver4DictConstants::SHORTCUT_LOOKUP_TABLE_FILE_EXTENSION,
                                 Ver4DictConstants::SHORTCUT_CONTENT_TABLE_FILE_EXTENSION,
                                 Ver4DictConstants::SHORTCUT_FILE_EXTENSION, isUpdatable,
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
    // Points the id's list at a position that already holds it.
    bool setShortcutListHeadPos(const int terminalId, const int shortcutListPos) {
        if (terminalId < 0 || shortcutListPos < 0) {
            return false;
        }
        return getUpdatableAddressLookupTable()->set(terminalId, static_cast<uint32_t>(shortcutListPos));
    }
    bool copyShortcutList(const int shortcutListPos, const int toPos);
    // Fills this (new, empty) content with the lists of the original one under the new ids.
    bool runGC(const std::unordered_map<int, int> *const terminalIdMap,
               const ShortcutDictContent *const originalShortcutDictContent);
    bool flushToFile(const char *const dictPath) const {
        return flush(dictPath, Ver4DictConstants::SHORTCUT_LOOKUP_TABLE_FILE_EXTENSION,
                     Ver4DictConstants::SHORTCUT_CONTENT_TABLE_FILE_EXTENSION,
                     Ver4DictConstants::SHORTCUT_FILE_EXTENSION);
    }

    static int createAndGetShortcutFlags(const int probability, const bool hasNext) {
        return (probability & Ver4DictConstants::SHORTCUT_PROBABILITY_MASK)
               | (hasNext ? Ver4DictConstants::SHORTCUT_HAS_NEXT_MASK : 0);
    }

    bool copyShortcutListFromDictContent(const int shortcutListPos,
                                         const ShortcutDictContent *const sourceShortcutDictContent,
                                         const int toPos);
};

}  // namespace vocabrix::backward::v402
