#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/bigram_dict_content.h"

#include "libDict/defines.h"

namespace vocabrix {

const int BigramDictContent::INVALID_LINKED_ENTRY_POS = Ver4DictConstants::NOT_A_TERMINAL_ID;

int BigramDictContent::getBigramListHeadPos(const int terminalId) const {
    const SparseTable *const addressLookupTable = getAddressLookupTable();
    if (!addressLookupTable->contains(terminalId)) {
        return NO_DICT_POSITION;
    }
    return static_cast<int>(addressLookupTable->get(terminalId));
}

bool BigramDictContent::isTerminatorAt(const int pos) const {
    const BufferWithExtendableBuffer *const buffer = getContentBuffer();
    if (pos < 0 || pos > getContentTailPos() - getBigramEntrySize()) {
        return false;
    }
    const int flags = static_cast<int>(buffer->readUint(Ver4DictConstants::BIGRAM_FLAGS_FIELD_SIZE, pos));
    const int targetPos = pos + getBigramEntrySize() - Ver4DictConstants::BIGRAM_TARGET_TERMINAL_ID_FIELD_SIZE;
    const int target = static_cast<int>(
            buffer->readUint(Ver4DictConstants::BIGRAM_TARGET_TERMINAL_ID_FIELD_SIZE, targetPos));
    return (flags & Ver4DictConstants::BIGRAM_IS_LINK_MASK) != 0
           && target == Ver4DictConstants::INVALID_BIGRAM_TARGET_TERMINAL_ID;
}

const BigramEntry BigramDictContent::getBigramEntryAndAdvancePosition(int *const bigramEntryPos) const {
    const BufferWithExtendableBuffer *const buffer = getContentBuffer();
    const BigramEntry endOfList(false /* hasNext */, NO_PROBABILITY_VALUE, Ver4DictConstants::NOT_A_TERMINAL_ID);
    const int entrySize = getBigramEntrySize();
    const int maxLinkCount = getMaxEntryCountInList();
    int readingPos = *bigramEntryPos;
    for (int linkCount = 0; linkCount <= maxLinkCount; ++linkCount) {
        if (readingPos < 0 || readingPos > getContentTailPos() - entrySize) {
            return endOfList;
        }
        const int bigramFlags = static_cast<int>(
                buffer->readUintAndAdvancePosition(Ver4DictConstants::BIGRAM_FLAGS_FIELD_SIZE, &readingPos));
        const bool isLink = (bigramFlags & Ver4DictConstants::BIGRAM_IS_LINK_MASK) != 0;
        int probability = NO_PROBABILITY_VALUE;
        int timestamp = NO_TIMESTAMP;
        int level = 0;
        int count = 0;
        if (mHasHistoricalInfo) {
            timestamp = static_cast<int>(
                    buffer->readUintAndAdvancePosition(Ver4DictConstants::TIME_STAMP_FIELD_SIZE, &readingPos));
            level = static_cast<int>(
                    buffer->readUintAndAdvancePosition(Ver4DictConstants::WORD_LEVEL_FIELD_SIZE, &readingPos));
            count = static_cast<int>(
                    buffer->readUintAndAdvancePosition(Ver4DictConstants::WORD_COUNT_FIELD_SIZE, &readingPos));
        } else {
            probability = static_cast<int>(
                    buffer->readUintAndAdvancePosition(Ver4DictConstants::PROBABILITY_SIZE, &readingPos));
        }
        const int encodedTargetTerminalId = static_cast<int>(buffer->readUintAndAdvancePosition(
                Ver4DictConstants::BIGRAM_TARGET_TERMINAL_ID_FIELD_SIZE, &readingPos));
        const int targetTerminalId = encodedTargetTerminalId == Ver4DictConstants::INVALID_BIGRAM_TARGET_TERMINAL_ID
                                             ? Ver4DictConstants::NOT_A_TERMINAL_ID
                                             : encodedTargetTerminalId;
        if (isLink) {
            if (targetTerminalId == INVALID_LINKED_ENTRY_POS) {
                *bigramEntryPos = readingPos;
                return endOfList;
            }
            readingPos = targetTerminalId;
            continue;
        }
        *bigramEntryPos = readingPos;
        if (mHasHistoricalInfo) {
            const HistoricalInfo historicalInfo(timestamp, level, count);
            return BigramEntry(true /* hasNext */, NO_PROBABILITY_VALUE, &historicalInfo, targetTerminalId);
        }
        return BigramEntry(true /* hasNext */, probability, targetTerminalId);
    }
    // The links go round in a circle.
    return endOfList;
}

bool BigramDictContent::writeBigramEntryAndAdvancePosition(const BigramEntry *const bigramEntryToWrite,
                                                           int *const entryWritingPos) {
    return writeBigramEntryAttributesAndAdvancePosition(
            false /* isLink */, bigramEntryToWrite->getProbability(), bigramEntryToWrite->getTargetTerminalId(),
            bigramEntryToWrite->getHistoricalInfo()->getTimeStamp(),
            bigramEntryToWrite->getHistoricalInfo()->getLevel(), bigramEntryToWrite->getHistoricalInfo()->getCount(),
            entryWritingPos);
}

bool BigramDictContent::writeLink(const int linkedEntryPos, const int writingPos) {
    int pos = writingPos;
    return writeBigramEntryAttributesAndAdvancePosition(true /* isLink */, NO_PROBABILITY_VALUE, linkedEntryPos,
                                                        NO_TIMESTAMP, 0 /* level */, 0 /* count */, &pos);
}

bool BigramDictContent::writeBigramEntryAttributesAndAdvancePosition(const bool isLink, const int probability,
                                                                     const int targetTerminalId,
                                                                     const int timestamp, const int level,
                                                                     const int count, int *const entryWritingPos) {
    // The target field is 24 bits and its all-ones value means "none": a target id or link position
    // that does not fit is refused rather than wrapped onto another word or list.
    if (targetTerminalId != Ver4DictConstants::NOT_A_TERMINAL_ID
        && (targetTerminalId < 0 || targetTerminalId >= Ver4DictConstants::INVALID_BIGRAM_TARGET_TERMINAL_ID)) {
        return false;
    }
    BufferWithExtendableBuffer *const buffer = getWritableContentBuffer();
    const int flags = isLink ? Ver4DictConstants::BIGRAM_IS_LINK_MASK : 0;
    if (!buffer->writeUintAndAdvancePosition(static_cast<uint32_t>(flags), Ver4DictConstants::BIGRAM_FLAGS_FIELD_SIZE,
                                             entryWritingPos)) {
        return false;
    }
    if (mHasHistoricalInfo) {
        if (!buffer->writeUintAndAdvancePosition(static_cast<uint32_t>(timestamp),
                                                 Ver4DictConstants::TIME_STAMP_FIELD_SIZE, entryWritingPos)
            || !buffer->writeUintAndAdvancePosition(static_cast<uint32_t>(level),
                                                    Ver4DictConstants::WORD_LEVEL_FIELD_SIZE, entryWritingPos)
            || !buffer->writeUintAndAdvancePosition(static_cast<uint32_t>(count),
                                                    Ver4DictConstants::WORD_COUNT_FIELD_SIZE, entryWritingPos)) {
            return false;
        }
    } else {
        if (!buffer->writeUintAndAdvancePosition(static_cast<uint32_t>(probability),
                                                 Ver4DictConstants::PROBABILITY_SIZE, entryWritingPos)) {
            return false;
        }
    }
    const int targetTerminalIdToWrite = targetTerminalId == Ver4DictConstants::NOT_A_TERMINAL_ID
                                                ? Ver4DictConstants::INVALID_BIGRAM_TARGET_TERMINAL_ID
                                                : targetTerminalId;
    return buffer->writeUintAndAdvancePosition(static_cast<uint32_t>(targetTerminalIdToWrite),
                                               Ver4DictConstants::BIGRAM_TARGET_TERMINAL_ID_FIELD_SIZE,
                                               entryWritingPos);
}

bool BigramDictContent::createNewBigramList(const int terminalId) {
    const int bigramListPos = getContentTailPos();
    return getUpdatableAddressLookupTable()->set(terminalId, static_cast<uint32_t>(bigramListPos));
}

bool BigramDictContent::runGC(const TerminalPositionLookupTable::TerminalIdMap *const terminalIdMap,
                              const BigramDictContent *const originalBigramDictContent,
                              int *const outBigramEntryCount) {
    for (const auto &entry : *terminalIdMap) {
        const int originalBigramListPos = originalBigramDictContent->getBigramListHeadPos(entry.first);
        if (originalBigramListPos == NO_DICT_POSITION) {
            continue;
        }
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
        if (!getUpdatableAddressLookupTable()->set(entry.second, static_cast<uint32_t>(bigramListPos))) {
            return false;
        }
    }
    return true;
}

bool BigramDictContent::runGCBigramList(const int bigramListPos,
                                        const BigramDictContent *const sourceBigramDictContent, const int toPos,
                                        const TerminalPositionLookupTable::TerminalIdMap *const terminalIdMap,
                                        int *const outEntryCount) {
    bool hasNext = true;
    int readingPos = bigramListPos;
    int writingPos = toPos;
    int writtenEntryCount = 0;
    const int maxEntryCount = sourceBigramDictContent->getMaxEntryCountInList();
    for (int readCount = 0; hasNext; ++readCount) {
        if (readCount > maxEntryCount) {
            // Entries that lead back to one another: a damaged list.
            return false;
        }
        const BigramEntry originalBigramEntry = sourceBigramDictContent->getBigramEntryAndAdvancePosition(&readingPos);
        hasNext = originalBigramEntry.hasNext();
        if (!originalBigramEntry.isValid()) {
            continue;
        }
        const auto it = terminalIdMap->find(originalBigramEntry.getTargetTerminalId());
        if (it == terminalIdMap->end()) {
            // Target word has been removed.
            continue;
        }
        const BigramEntry updatedBigramEntry = originalBigramEntry.updateTargetTerminalIdAndGetEntry(it->second);
        if (!writeBigramEntryAndAdvancePosition(&updatedBigramEntry, &writingPos)) {
            return false;
        }
        ++writtenEntryCount;
    }
    if (writtenEntryCount > 0) {
        if (!writeTerminator(writingPos)) {
            return false;
        }
        *outEntryCount += writtenEntryCount;
    }
    return true;
}

}  // namespace vocabrix
