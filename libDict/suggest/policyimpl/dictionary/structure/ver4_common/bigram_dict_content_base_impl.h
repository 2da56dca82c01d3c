// Member definitions of BigramDictContentBase. Included only by the source file of each format, which
// instantiates the template for its traits.
#pragma once

#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/bigram_dict_content_base.h"

#include <cstdint>

#include "libDict/suggest/core/dictionary/property/historical_info.h"
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"
#include "libDict/suggest/policyimpl/dictionary/utils/sparse_table.h"

namespace vocabrix {

// The table is asked with contains() before get(), so that an id without a list gives
// NO_DICT_POSITION; runGC relies on that value to skip words without bigrams.
template <class Traits>
int BigramDictContentBase<Traits>::getBigramListHeadPos(const int terminalId) const {
    const SparseTable *const addressLookupTable = this->getAddressLookupTable();
    if (!addressLookupTable->contains(terminalId)) {
        return NO_DICT_POSITION;
    }
    return static_cast<int>(addressLookupTable->get(terminalId));
}

// Negative arguments are refused before the cast: a position of -1 would otherwise become
// 0xFFFFFFFF and be stored as a list head.
template <class Traits>
bool BigramDictContentBase<Traits>::setBigramListHeadPos(const int terminalId, const int bigramListPos) {
    if (terminalId < 0 || bigramListPos < 0) {
        return false;
    }
    return this->getUpdatableAddressLookupTable()->set(terminalId, static_cast<uint32_t>(bigramListPos));
}

// Works on a local position and stores it back only after a whole entry or a terminator was read;
// forEachEntryInList and copyBigramList take an unmoved position as a failed read. After a link
// the position follows the entry it led to: with 5-byte entries, a link at 10 to an entry at 40
// returns that entry and leaves the position at 45.
template <class Traits>
const BigramEntry BigramDictContentBase<Traits>::getBigramEntryAndAdvancePosition(
        int *const bigramEntryPos) const {
    const BufferWithExtendableBuffer *const buffer = this->getContentBuffer();
    // Returned for a terminator and for a failed read alike; only the caller's position, moved or
    // not, tells the two apart.
    const BigramEntry endOfList(false /* hasNext */, NO_PROBABILITY_VALUE, DictConstants::NOT_A_TERMINAL_ID);
    const int entrySize = getBigramEntrySize();
    // Bounds the chain of links. With a tail of 20 and 5-byte entries this is 20 / 5 + 1 = 5, so
    // the loop makes at most six reads where only four separate entries fit.
    const int maxLinkCount = getMaxEntryCountInList();
    int readingPos = *bigramEntryPos;
    // Each turn reads one stored entry; only a link (version 4) goes round again.
    for (int linkCount = 0; linkCount <= maxLinkCount; ++linkCount) {
        // Tested on every turn, so it covers link targets as well as the caller's position. With a
        // tail of 20 and 5-byte entries, 15 is the last readable position; in an empty content the
        // limit is negative and every position fails.
        if (readingPos < 0 || readingPos > getContentTailPos() - entrySize) {
            return endOfList;
        }
        const int flags = static_cast<int>(
                buffer->readUintAndAdvancePosition(DictConstants::BIGRAM_FLAGS_FIELD_SIZE, &readingPos));
        int probability = NO_PROBABILITY_VALUE;
        int timestamp = NO_TIMESTAMP;
        int level = 0;
        int count = 0;
        // The fields must be read in the order and widths in which
        // writeBigramEntryAttributesAndAdvancePosition writes them, because nothing stored in the
        // entry tells which of the two layouts it has.
        if (mHasHistoricalInfo) {
            timestamp = static_cast<int>(
                    buffer->readUintAndAdvancePosition(DictConstants::TIME_STAMP_FIELD_SIZE, &readingPos));
            level = static_cast<int>(
                    buffer->readUintAndAdvancePosition(DictConstants::WORD_LEVEL_FIELD_SIZE, &readingPos));
            count = static_cast<int>(
                    buffer->readUintAndAdvancePosition(DictConstants::WORD_COUNT_FIELD_SIZE, &readingPos));
        } else {
            probability = static_cast<int>(
                    buffer->readUintAndAdvancePosition(DictConstants::PROBABILITY_SIZE, &readingPos));
        }
        const int encodedTargetTerminalId = static_cast<int>(buffer->readUintAndAdvancePosition(
                DictConstants::BIGRAM_TARGET_TERMINAL_ID_FIELD_SIZE, &readingPos));
        // The stored all-ones value becomes NOT_A_TERMINAL_ID, the value by which
        // BigramEntry::isValid recognises a removed entry.
        const int targetTerminalId =
                encodedTargetTerminalId == DictConstants::INVALID_BIGRAM_TARGET_TERMINAL_ID
                        ? DictConstants::NOT_A_TERMINAL_ID
                        : encodedTargetTerminalId;
        // In linked lists a regular entry always reports a successor, since even the last one is
        // followed by a terminator.
        bool hasNext = true;
        if constexpr (Traits::LINKS_ENTRIES) {
            if ((flags & DictConstants::BIGRAM_IS_LINK_MASK) != 0) {
                if (targetTerminalId == INVALID_LINKED_ENTRY_POS) {
                    *bigramEntryPos = readingPos;
                    return endOfList;
                }
                // In a link the target field holds a content position, not a terminal id. The
                // bounds test of the next turn checks it before anything is read there.
                readingPos = targetTerminalId;
                continue;
            }
        } else {
            hasNext = (flags & DictConstants::BIGRAM_HAS_NEXT_MASK) != 0;
        }
        *bigramEntryPos = readingPos;
        // This layout stores no probability, so the entry reports NO_PROBABILITY_VALUE. Passing
        // the address of a local is fine because BigramEntry copies the historical info.
        if (mHasHistoricalInfo) {
            const HistoricalInfo historicalInfo(timestamp, level, count);
            return BigramEntry(hasNext, NO_PROBABILITY_VALUE, &historicalInfo, targetTerminalId);
        }
        return BigramEntry(hasNext, probability, targetTerminalId);
    }
    // The links go round in a circle.
    return endOfList;
}

// For linked lists the flags stay 0 and the entry's hasNext is not stored, so whoever ends such a
// list must write the terminator separately.
template <class Traits>
bool BigramDictContentBase<Traits>::writeBigramEntryAndAdvancePosition(
        const BigramEntry *const bigramEntryToWrite, int *const entryWritingPos) {
    int flags = 0;
    if constexpr (!Traits::LINKS_ENTRIES) {
        flags = createAndGetBigramFlags(bigramEntryToWrite->hasNext());
    }
    const HistoricalInfo *const historicalInfo = bigramEntryToWrite->getHistoricalInfo();
    return writeBigramEntryAttributesAndAdvancePosition(
            flags, bigramEntryToWrite->getProbability(), bigramEntryToWrite->getTargetTerminalId(),
            historicalInfo->getTimeStamp(), historicalInfo->getLevel(), historicalInfo->getCount(),
            entryWritingPos);
}

// The target is checked before the first write, so a refused one leaves the content untouched:
// 0xFFFFFE is the largest accepted, 0xFFFFFF is refused. A buffer write that fails later can leave
// part of an entry behind.
template <class Traits>
bool BigramDictContentBase<Traits>::writeBigramEntryAttributesAndAdvancePosition(
        const int flags, const int probability, const int targetTerminalId, const int timestamp,
        const int level, const int count, int *const entryWritingPos) {
    // The target field is 24 bits and its all-ones value means "none": a target id or link position
    // that does not fit is refused rather than wrapped onto another word or list.
    if (targetTerminalId != DictConstants::NOT_A_TERMINAL_ID &&
        (targetTerminalId < 0 || targetTerminalId >= DictConstants::INVALID_BIGRAM_TARGET_TERMINAL_ID)) {
        return false;
    }
    BufferWithExtendableBuffer *const buffer = this->getWritableContentBuffer();
    if (!buffer->writeUintAndAdvancePosition(static_cast<uint32_t>(flags),
                                             DictConstants::BIGRAM_FLAGS_FIELD_SIZE, entryWritingPos)) {
        return false;
    }
    if (mHasHistoricalInfo) {
        if (!buffer->writeUintAndAdvancePosition(static_cast<uint32_t>(timestamp),
                                                 DictConstants::TIME_STAMP_FIELD_SIZE, entryWritingPos) ||
            !buffer->writeUintAndAdvancePosition(static_cast<uint32_t>(level),
                                                 DictConstants::WORD_LEVEL_FIELD_SIZE, entryWritingPos) ||
            !buffer->writeUintAndAdvancePosition(static_cast<uint32_t>(count),
                                                 DictConstants::WORD_COUNT_FIELD_SIZE, entryWritingPos)) {
            return false;
        }
    } else if (!buffer->writeUintAndAdvancePosition(static_cast<uint32_t>(probability),
                                                    DictConstants::PROBABILITY_SIZE, entryWritingPos)) {
        return false;
    }
    // Serves two cases: a removed entry, whose flags lack the link bit, and the terminator, which
    // writeTerminator sends here with the link bit set.
    const int targetTerminalIdToWrite = targetTerminalId == DictConstants::NOT_A_TERMINAL_ID
                                                ? DictConstants::INVALID_BIGRAM_TARGET_TERMINAL_ID
                                                : targetTerminalId;
    return buffer->writeUintAndAdvancePosition(static_cast<uint32_t>(targetTerminalIdToWrite),
                                               DictConstants::BIGRAM_TARGET_TERMINAL_ID_FIELD_SIZE,
                                               entryWritingPos);
}

// The map leads from old to new terminal ids: lists are looked up in the original content by the
// old id and entered here under the new one. After a false return this content may hold only some
// of the lists.
template <class Traits>
bool BigramDictContentBase<Traits>::runGC(const TerminalIdMap *const terminalIdMap,
                                          const BigramDictContentBase *const originalBigramDictContent,
                                          int *const outBigramEntryCount) {
    for (const auto &entry : *terminalIdMap) {
        const int originalBigramListPos = originalBigramDictContent->getBigramListHeadPos(entry.first);
        if (originalBigramListPos == NO_DICT_POSITION) {
            continue;
        }
        // Taken before the list is written, because this is where its first entry goes. If nothing
        // is kept the tail does not move, and the next list starts at the same position.
        const int bigramListPos = getContentTailPos();
        int bigramEntryCount = 0;
        if (!runGCBigramList(originalBigramListPos, originalBigramDictContent, bigramListPos, terminalIdMap,
                             &bigramEntryCount)) {
            return false;
        }
        if (bigramEntryCount == 0) {
            continue;
        }
        *outBigramEntryCount += bigramEntryCount;
        // The head is entered only once the list is complete, so the table never points at a list
        // whose copying failed.
        if (!setBigramListHeadPos(entry.second, bigramListPos)) {
            return false;
        }
    }
    return true;
}

// Copies one list to toPos, leaving out removed entries and those whose target is not in the map.
// Take a has-next list A, B, C written from 0 with 5-byte entries, where C is dropped: A goes to 0
// and B to 5, both still promising a successor, so B is rewritten at the end without has-next.
template <class Traits>
bool BigramDictContentBase<Traits>::runGCBigramList(
        const int bigramListPos, const BigramDictContentBase *const sourceBigramDictContent, const int toPos,
        const TerminalIdMap *const terminalIdMap, int *const outEntryCount) {
    int writingPos = toPos;
    int writtenEntryCount = 0;
    // Where entries carry has-next: the last entry written while its successors may all be dropped.
    int lastOpenEntryPos = NO_DICT_POSITION;
    const bool isCopied = sourceBigramDictContent->forEachEntryInList(
            bigramListPos, [&](const BigramEntry &originalBigramEntry, const int /* entryPos */) {
                // Returning true here only skips the entry and lets the walk go on; false would
                // abort the whole collection.
                if (!originalBigramEntry.isValid()) {
                    return true;
                }
                // The same map decides about the list's owner and its targets, so a bigram is kept
                // only when both words have a new id.
                const auto it = terminalIdMap->find(originalBigramEntry.getTargetTerminalId());
                if (it == terminalIdMap->end()) {
                    // The target word is gone.
                    return true;
                }
                if constexpr (!Traits::LINKS_ENTRIES) {
                    // Kept entries alone update this. If the last kept one had no successor in the
                    // original, its flag is already right and nothing needs rewriting.
                    lastOpenEntryPos = originalBigramEntry.hasNext() ? writingPos : NO_DICT_POSITION;
                }
                const BigramEntry updatedBigramEntry =
                        originalBigramEntry.updateTargetTerminalIdAndGetEntry(it->second);
                if (!writeBigramEntryAndAdvancePosition(&updatedBigramEntry, &writingPos)) {
                    return false;
                }
                ++writtenEntryCount;
                return true;
            });
    if (!isCopied) {
        return false;
    }
    // A list that kept nothing gets no terminator either, so it takes no space. Two kept 5-byte
    // entries written from 100 fill 100 to 109, and the terminator goes to 110.
    if constexpr (Traits::LINKS_ENTRIES) {
        if (writtenEntryCount > 0 && !writeTerminator(writingPos)) {
            return false;
        }
    } else if (lastOpenEntryPos != NO_DICT_POSITION) {
        // Every entry after it was dropped: the kept list ends here.
        const BigramEntry lastEntry = getBigramEntry(lastOpenEntryPos).updateHasNextAndGetEntry(false);
        // Entries have a fixed size, so this overwrites the entry in place and leaves the tail
        // where the next list will start.
        if (!writeBigramEntry(&lastEntry, lastOpenEntryPos)) {
            return false;
        }
    }
    *outEntryCount += writtenEntryCount;
    return true;
}

}  // namespace vocabrix
