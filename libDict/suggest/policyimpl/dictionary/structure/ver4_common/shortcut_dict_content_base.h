// The shortcut lists shared by the updatable version-4 formats, one per terminal id that has
// shortcuts.
//
// Layout: a sparse table (64 ids per block, 4-byte list positions) and the lists. A list is entries
// back to back; each entry is a flags byte (bits 0-3 probability, 15 = whitelist; bit 7 = another
// entry follows) and the target's code points ended by 0x1F. Lists are only appended; a replaced
// list stays behind as garbage until the next garbage collection.
//
// SparseContent is the format's sparse-table content (where the three buffers live and how they
// are written); Constants is the format's constants class.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "libDict/defines.h"
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"
#include "libDict/suggest/policyimpl/dictionary/utils/sparse_table.h"

namespace vocabrix {

template <class SparseContent, class Constants>
class ShortcutDictContentBase : public SparseContent {
  public:
    using TerminalIdMap = std::unordered_map<int, int>;

    // The content's own arguments (where the three buffers live) followed by the sparse table shape.
    template <class... ContentArgs>
    explicit ShortcutDictContentBase(ContentArgs &&...contentArgs)
        : SparseContent(std::forward<ContentArgs>(contentArgs)...,
                        Constants::SHORTCUT_ADDRESS_TABLE_BLOCK_SIZE,
                        Constants::SHORTCUT_ADDRESS_TABLE_DATA_SIZE) {}

    // Reads the entry at *shortcutEntryPos and moves behind it; any output may be null, and the code
    // points are read only when both code-point outputs are given. An invalid position reads as an
    // empty entry with has-next false and leaves the position alone.
    void getShortcutEntryAndAdvancePosition(const int maxCodePointCount, int *const outCodePoint,
                                            int *const outCodePointCount, int *const outProbability,
                                            bool *const outhasNext, int *const shortcutEntryPos) const;
    void getShortcutEntry(const int maxCodePointCount, int *const outCodePoint, int *const outCodePointCount,
                          int *const outProbability, bool *const outhasNext,
                          const int shortcutEntryPos) const {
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
    // Points the id's list at a position that already holds it.
    bool setShortcutListHeadPos(const int terminalId, const int shortcutListPos);
    bool copyShortcutList(const int shortcutListPos, const int toPos);
    // Fills this (new, empty) content with the lists of the original one under the new ids.
    bool runGC(const TerminalIdMap *const terminalIdMap,
               const ShortcutDictContentBase *const originalShortcutDictContent);

    static int createAndGetShortcutFlags(const int probability, const bool hasNext) {
        return (probability & Constants::SHORTCUT_PROBABILITY_MASK) |
               (hasNext ? Constants::SHORTCUT_HAS_NEXT_MASK : 0);
    }

  private:
    bool copyShortcutListFromDictContent(const int shortcutListPos,
                                         const ShortcutDictContentBase *const sourceShortcutDictContent,
                                         const int toPos);
};

template <class SparseContent, class Constants>
void ShortcutDictContentBase<SparseContent, Constants>::getShortcutEntryAndAdvancePosition(
        const int maxCodePointCount, int *const outCodePoint, int *const outCodePointCount,
        int *const outProbability, bool *const outhasNext, int *const shortcutEntryPos) const {
    const BufferWithExtendableBuffer *const buffer = this->getContentBuffer();
    if (*shortcutEntryPos < 0 || *shortcutEntryPos >= buffer->getTailPosition()) {
        if (outCodePointCount) {
            *outCodePointCount = 0;
        }
        if (outhasNext) {
            *outhasNext = false;
        }
        if (outProbability) {
            *outProbability = NO_PROBABILITY_VALUE;
        }
        return;
    }
    const int shortcutFlags = static_cast<int>(
            buffer->readUintAndAdvancePosition(Constants::SHORTCUT_FLAGS_FIELD_SIZE, shortcutEntryPos));
    if (outProbability) {
        *outProbability = shortcutFlags & Constants::SHORTCUT_PROBABILITY_MASK;
    }
    if (outhasNext) {
        *outhasNext = (shortcutFlags & Constants::SHORTCUT_HAS_NEXT_MASK) != 0;
    }
    if (outCodePoint && outCodePointCount) {
        buffer->readCodePointsAndAdvancePosition(maxCodePointCount, outCodePoint, outCodePointCount,
                                                 shortcutEntryPos);
    }
}

template <class SparseContent, class Constants>
int ShortcutDictContentBase<SparseContent, Constants>::getShortcutListHeadPos(const int terminalId) const {
    const SparseTable *const addressLookupTable = this->getAddressLookupTable();
    if (!addressLookupTable->contains(terminalId)) {
        return NO_DICT_POSITION;
    }
    return static_cast<int>(addressLookupTable->get(terminalId));
}

template <class SparseContent, class Constants>
bool ShortcutDictContentBase<SparseContent, Constants>::writeShortcutEntryAndAdvancePosition(
        const int *const codePoint, const int codePointCount, const int probability, const bool hasNext,
        int *const shortcutEntryPos) {
    BufferWithExtendableBuffer *const buffer = this->getWritableContentBuffer();
    const int shortcutFlags = createAndGetShortcutFlags(probability, hasNext);
    if (!buffer->writeUintAndAdvancePosition(static_cast<uint32_t>(shortcutFlags),
                                             Constants::SHORTCUT_FLAGS_FIELD_SIZE, shortcutEntryPos)) {
        return false;
    }
    return buffer->writeCodePointsAndAdvancePosition(codePoint, codePointCount, true /* writesTerminator */,
                                                     shortcutEntryPos);
}

template <class SparseContent, class Constants>
bool ShortcutDictContentBase<SparseContent, Constants>::setProbability(const int probability,
                                                                       const int shortcutEntryPos) {
    BufferWithExtendableBuffer *const buffer = this->getWritableContentBuffer();
    if (shortcutEntryPos < 0 || shortcutEntryPos >= buffer->getTailPosition()) {
        return false;
    }
    const int originalFlags =
            static_cast<int>(buffer->readUint(Constants::SHORTCUT_FLAGS_FIELD_SIZE, shortcutEntryPos));
    const bool hasNext = (originalFlags & Constants::SHORTCUT_HAS_NEXT_MASK) != 0;
    return buffer->writeUint(static_cast<uint32_t>(createAndGetShortcutFlags(probability, hasNext)),
                             Constants::SHORTCUT_FLAGS_FIELD_SIZE, shortcutEntryPos);
}

template <class SparseContent, class Constants>
int ShortcutDictContentBase<SparseContent, Constants>::findShortcutEntryAndGetPos(
        const int shortcutListPos, const int *const targetCodePointsToFind, const int codePointCount) const {
    bool hasNext = true;
    int readingPos = shortcutListPos;
    int targetCodePoints[WORD_CODE_POINT_LIMIT];
    while (hasNext) {
        const int entryPos = readingPos;
        int probability = NO_PROBABILITY_VALUE;
        int targetCodePointCount = 0;
        getShortcutEntryAndAdvancePosition(WORD_CODE_POINT_LIMIT, targetCodePoints, &targetCodePointCount,
                                           &probability, &hasNext, &readingPos);
        if (readingPos == entryPos) {
            // Nothing could be read: the list ends here.
            break;
        }
        if (targetCodePointCount != codePointCount) {
            continue;
        }
        bool isSameCodePoints = true;
        for (int i = 0; i < codePointCount; ++i) {
            if (targetCodePointsToFind[i] != targetCodePoints[i]) {
                isSameCodePoints = false;
                break;
            }
        }
        if (isSameCodePoints) {
            return entryPos;
        }
    }
    return NO_DICT_POSITION;
}

template <class SparseContent, class Constants>
bool ShortcutDictContentBase<SparseContent, Constants>::setShortcutListHeadPos(const int terminalId,
                                                                               const int shortcutListPos) {
    if (terminalId < 0 || shortcutListPos < 0) {
        return false;
    }
    return this->getUpdatableAddressLookupTable()->set(terminalId, static_cast<uint32_t>(shortcutListPos));
}

template <class SparseContent, class Constants>
bool ShortcutDictContentBase<SparseContent, Constants>::copyShortcutList(const int shortcutListPos,
                                                                         const int toPos) {
    return copyShortcutListFromDictContent(shortcutListPos, this, toPos);
}

template <class SparseContent, class Constants>
bool ShortcutDictContentBase<SparseContent, Constants>::copyShortcutListFromDictContent(
        const int shortcutListPos, const ShortcutDictContentBase *const sourceShortcutDictContent,
        const int toPos) {
    bool hasNext = true;
    int readingPos = shortcutListPos;
    int writingPos = toPos;
    int codePoints[WORD_CODE_POINT_LIMIT];
    // A damaged list whose last entry claims a successor must not go on to read the copy being
    // written behind it.
    const int sourceTailPos = sourceShortcutDictContent->getContentBuffer()->getTailPosition();
    while (hasNext) {
        const int entryPos = readingPos;
        if (entryPos >= sourceTailPos) {
            return false;
        }
        int probability = NO_PROBABILITY_VALUE;
        int codePointCount = 0;
        sourceShortcutDictContent->getShortcutEntryAndAdvancePosition(
                WORD_CODE_POINT_LIMIT, codePoints, &codePointCount, &probability, &hasNext, &readingPos);
        if (readingPos == entryPos) {
            // A list that runs off its buffer is damaged: copying stops rather than guessing.
            return false;
        }
        if (!writeShortcutEntryAndAdvancePosition(codePoints, codePointCount, probability, hasNext,
                                                  &writingPos)) {
            return false;
        }
    }
    return true;
}

template <class SparseContent, class Constants>
bool ShortcutDictContentBase<SparseContent, Constants>::runGC(
        const TerminalIdMap *const terminalIdMap,
        const ShortcutDictContentBase *const originalShortcutDictContent) {
    for (const auto &entry : *terminalIdMap) {
        const int originalShortcutListPos = originalShortcutDictContent->getShortcutListHeadPos(entry.first);
        if (originalShortcutListPos == NO_DICT_POSITION) {
            continue;
        }
        const int shortcutListPos = this->getContentBuffer()->getTailPosition();
        if (!copyShortcutListFromDictContent(originalShortcutListPos, originalShortcutDictContent,
                                             shortcutListPos)) {
            return false;
        }
        if (!this->getUpdatableAddressLookupTable()->set(entry.second,
                                                         static_cast<uint32_t>(shortcutListPos))) {
            return false;
        }
    }
    return true;
}

}  // namespace vocabrix
