/*
 * Stores each word's shortcuts as a run of entries, each a flags field holding the probability and
 * a has-next bit, followed by terminated code points. The address lookup table leads from a
 * terminal id to the first entry, and readers go on from there until has-next is clear. Entries
 * carry no length, so the next one is found only by reading through the current one. The same read
 * and write steps serve searching, copying within a content and garbage collection into a new one.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/shortcut_dict_content.h"

#include "libDict/defines.h"

namespace vocabrix::backward::v402 {

void ShortcutDictContent::getShortcutEntryAndAdvancePosition(const int maxCodePointCount,
                                                             int *const outCodePoint,
                                                             int *const outCodePointCount,
                                                             int *const outProbability, bool *const outhasNext,
                                                             int *const shortcutEntryPos) const {
    const BufferWithExtendableBuffer *const buffer = getContentBuffer();
    // Outside the buffer the position is left unmoved and has-next is cleared. Callers that loop
    // compare the position before and after the call to tell this case from an entry that was
    // read.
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
            buffer->readUintAndAdvancePosition(Ver4DictConstants::SHORTCUT_FLAGS_FIELD_SIZE, shortcutEntryPos));
    if (outProbability) {
        *outProbability = shortcutFlags & Ver4DictConstants::SHORTCUT_PROBABILITY_MASK;
    }
    if (outhasNext) {
        *outhasNext = (shortcutFlags & Ver4DictConstants::SHORTCUT_HAS_NEXT_MASK) != 0;
    }
    // The position reaches the next entry only when the code points are read too. If either output
    // is null, it stops just behind the flags.
    if (outCodePoint && outCodePointCount) {
        buffer->readCodePointsAndAdvancePosition(maxCodePointCount, outCodePoint, outCodePointCount,
                                                 shortcutEntryPos);
    }
}

// Gives the position of the list's first entry, or NO_DICT_POSITION for a word that has no list in
// the lookup table.
int ShortcutDictContent::getShortcutListHeadPos(const int terminalId) const {
    const SparseTable *const addressLookupTable = getAddressLookupTable();
    if (!addressLookupTable->contains(terminalId)) {
        return NO_DICT_POSITION;
    }
    return static_cast<int>(addressLookupTable->get(terminalId));
}

// Writes the flags, then the code points, and leaves the position behind the entry, ready for the
// next one. The caller must pass hasNext correctly, since nothing here checks that another entry
// follows. After a failure the flags may already be written.
bool ShortcutDictContent::writeShortcutEntryAndAdvancePosition(const int *const codePoint,
                                                               const int codePointCount, const int probability,
                                                               const bool hasNext,
                                                               int *const shortcutEntryPos) {
    BufferWithExtendableBuffer *const buffer = getWritableContentBuffer();
    const int shortcutFlags = createAndGetShortcutFlags(probability, hasNext);
    if (!buffer->writeUintAndAdvancePosition(static_cast<uint32_t>(shortcutFlags),
                                             Ver4DictConstants::SHORTCUT_FLAGS_FIELD_SIZE, shortcutEntryPos)) {
        return false;
    }
    // The terminator is what marks the end of the entry, as no code point count is stored.
    return buffer->writeCodePointsAndAdvancePosition(codePoint, codePointCount, true /* writesTerminator */,
                                                     shortcutEntryPos);
}

bool ShortcutDictContent::setProbability(const int probability, const int shortcutEntryPos) {
    BufferWithExtendableBuffer *const buffer = getWritableContentBuffer();
    if (shortcutEntryPos < 0 || shortcutEntryPos >= buffer->getTailPosition()) {
        return false;
    }
    const int originalFlags =
            static_cast<int>(buffer->readUint(Ver4DictConstants::SHORTCUT_FLAGS_FIELD_SIZE, shortcutEntryPos));
    // The flags field is rewritten as a whole, so the old has-next bit is carried over; losing it
    // would cut off the entries behind this one. The code points stay untouched.
    const bool hasNext = (originalFlags & Ver4DictConstants::SHORTCUT_HAS_NEXT_MASK) != 0;
    return buffer->writeUint(static_cast<uint32_t>(createAndGetShortcutFlags(probability, hasNext)),
                             Ver4DictConstants::SHORTCUT_FLAGS_FIELD_SIZE, shortcutEntryPos);
}

// Returns the position of the matching entry's flags, which is the position setProbability
// expects. A negative list position reads nothing and ends in NO_DICT_POSITION.
int ShortcutDictContent::findShortcutEntryAndGetPos(const int shortcutListPos,
                                                    const int *const targetCodePointsToFind,
                                                    const int codePointCount) const {
    bool hasNext = true;
    int readingPos = shortcutListPos;
    int targetCodePoints[WORD_CODE_POINT_LIMIT];
    while (hasNext) {
        // Kept because the read moves readingPos past the entry, while the result must be its
        // start.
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
            // Goes back to the loop condition, so a last entry of another length still ends the
            // search.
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

// Points the word at the current tail without writing an entry. The first entry must therefore be
// written at that position before anything else is appended; until then a read from the head finds
// nothing.
bool ShortcutDictContent::createNewShortcutList(const int terminalId) {
    const int shortcutListListPos = getContentBuffer()->getTailPosition();
    return getUpdatableAddressLookupTable()->set(terminalId, static_cast<uint32_t>(shortcutListListPos));
}

bool ShortcutDictContent::copyShortcutList(const int shortcutListPos, const int toPos) {
    return copyShortcutListFromDictContent(shortcutListPos, this, toPos);
}

// Copies entry by entry, keeping each has-next bit as read, so the copy ends where the source list
// does. On failure the entries copied so far stay in the buffer, and the lookup table is not
// changed here.
bool ShortcutDictContent::copyShortcutListFromDictContent(
        const int shortcutListPos, const ShortcutDictContent *const sourceShortcutDictContent, const int toPos) {
    bool hasNext = true;
    int readingPos = shortcutListPos;
    int writingPos = toPos;
    int codePoints[WORD_CODE_POINT_LIMIT];
    // A damaged list whose last entry claims a successor must not go on to read the copy being
    // written behind it.
    const int sourceTailPos = sourceShortcutDictContent->getContentBuffer()->getTailPosition();
    while (hasNext) {
        const int entryPos = readingPos;
        // If the tail was 120 at the start and the copy goes to 120, an entry that ends at 120 but
        // claims a successor fails here instead of reading the first copied entry.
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

// Copies the lists of the words in the map, which leads from old ids to new ones, and leaves out
// lists of words not in it. The map's order affects only where the lists lie in the buffer, since
// each is found through the lookup table.
bool ShortcutDictContent::runGC(const std::unordered_map<int, int> *const terminalIdMap,
                                const ShortcutDictContent *const originalShortcutDictContent) {
    for (const auto &entry : *terminalIdMap) {
        const int originalShortcutListPos = originalShortcutDictContent->getShortcutListHeadPos(entry.first);
        if (originalShortcutListPos == NO_DICT_POSITION) {
            continue;
        }
        // Taken before the copy, because copying moves the tail and the table needs the list's
        // start.
        const int shortcutListPos = getContentBuffer()->getTailPosition();
        if (!copyShortcutListFromDictContent(originalShortcutListPos, originalShortcutDictContent,
                                             shortcutListPos)) {
            return false;
        }
        // Set only after the whole list was copied, so the new id never points to a partly copied
        // list.
        if (!getUpdatableAddressLookupTable()->set(entry.second, static_cast<uint32_t>(shortcutListPos))) {
            return false;
        }
    }
    return true;
}

}  // namespace vocabrix::backward::v402
