#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/bigram_dict_content.h"

#include "libDict/defines.h"

namespace vocabrix::backward::v402 {

int BigramDictContent::getBigramListHeadPos(const int terminalId) const {
    const SparseTable *const addressLookupTable = getAddressLookupTable();
    if (!addressLookupTable->contains(terminalId)) {
        return NO_DICT_POSITION;
    }
    return static_cast<int>(addressLookupTable->get(terminalId));
}

bool BigramDictContent::createNewBigramList(const int terminalId) {
    return setBigramListHeadPos(terminalId, getContentTailPos());
}

bool BigramDictContent::setBigramListHeadPos(const int terminalId, const int bigramListPos) {
    if (terminalId < 0 || bigramListPos < 0) {
        return false;
    }
    return getUpdatableAddressLookupTable()->set(terminalId, static_cast<uint32_t>(bigramListPos));
}

const BigramEntry BigramDictContent::getBigramEntryAndAdvancePosition(int *const bigramEntryPos) const {
    const BufferWithExtendableBuffer *const buffer = getContentBuffer();
    const int entrySize = getBigramEntrySize();
    if (*bigramEntryPos < 0 || *bigramEntryPos > getContentTailPos() - entrySize) {
        return BigramEntry(false /* hasNext */, NO_PROBABILITY_VALUE, Ver4DictConstants::NOT_A_TERMINAL_ID);
    }
    int readingPos = *bigramEntryPos;
    const int bigramFlags = static_cast<int>(
            buffer->readUintAndAdvancePosition(Ver4DictConstants::BIGRAM_FLAGS_FIELD_SIZE, &readingPos));
    const bool hasNext = (bigramFlags & Ver4DictConstants::BIGRAM_HAS_NEXT_MASK) != 0;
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
        probability =
                static_cast<int>(buffer->readUintAndAdvancePosition(Ver4DictConstants::PROBABILITY_SIZE, &readingPos));
    }
    const int encodedTargetTerminalId = static_cast<int>(buffer->readUintAndAdvancePosition(
            Ver4DictConstants::BIGRAM_TARGET_TERMINAL_ID_FIELD_SIZE, &readingPos));
    const int targetTerminalId = encodedTargetTerminalId == Ver4DictConstants::INVALID_BIGRAM_TARGET_TERMINAL_ID
                                         ? Ver4DictConstants::NOT_A_TERMINAL_ID
                                         : encodedTargetTerminalId;
    *bigramEntryPos = readingPos;
    if (mHasHistoricalInfo) {
        const HistoricalInfo historicalInfo(timestamp, level, count);
        return BigramEntry(hasNext, NO_PROBABILITY_VALUE, &historicalInfo, targetTerminalId);
    }
    return BigramEntry(hasNext, probability, targetTerminalId);
}

bool BigramDictContent::writeBigramEntryAndAdvancePosition(const BigramEntry *const bigramEntryToWrite,
                                                           int *const entryWritingPos) {
    const int targetTerminalId = bigramEntryToWrite->getTargetTerminalId();
    // The target field is 24 bits and its all-ones value means "invalidated": an id that does not
    // fit is refused rather than wrapped onto another word.
    if (targetTerminalId != Ver4DictConstants::NOT_A_TERMINAL_ID
        && (targetTerminalId < 0 || targetTerminalId >= Ver4DictConstants::INVALID_BIGRAM_TARGET_TERMINAL_ID)) {
        return false;
    }
    BufferWithExtendableBuffer *const buffer = getWritableContentBuffer();
    if (!buffer->writeUintAndAdvancePosition(static_cast<uint32_t>(createAndGetBigramFlags(bigramEntryToWrite->hasNext())),
                                             Ver4DictConstants::BIGRAM_FLAGS_FIELD_SIZE, entryWritingPos)) {
        return false;
    }
    if (mHasHistoricalInfo) {
        const HistoricalInfo *const historicalInfo = bigramEntryToWrite->getHistoricalInfo();
        if (!buffer->writeUintAndAdvancePosition(static_cast<uint32_t>(historicalInfo->getTimeStamp()),
                                                 Ver4DictConstants::TIME_STAMP_FIELD_SIZE, entryWritingPos)
            || !buffer->writeUintAndAdvancePosition(static_cast<uint32_t>(historicalInfo->getLevel()) & 0xFFu,
                                                    Ver4DictConstants::WORD_LEVEL_FIELD_SIZE, entryWritingPos)
            || !buffer->writeUintAndAdvancePosition(static_cast<uint32_t>(historicalInfo->getCount()) & 0xFFu,
                                                    Ver4DictConstants::WORD_COUNT_FIELD_SIZE, entryWritingPos)) {
            return false;
        }
    } else if (!buffer->writeUintAndAdvancePosition(static_cast<uint32_t>(bigramEntryToWrite->getProbability()) & 0xFFu,
                                                    Ver4DictConstants::PROBABILITY_SIZE, entryWritingPos)) {
        return false;
    }
    const int targetTerminalIdToWrite = targetTerminalId == Ver4DictConstants::NOT_A_TERMINAL_ID
                                                ? Ver4DictConstants::INVALID_BIGRAM_TARGET_TERMINAL_ID
                                                : targetTerminalId;
    return buffer->writeUintAndAdvancePosition(static_cast<uint32_t>(targetTerminalIdToWrite),
                                               Ver4DictConstants::BIGRAM_TARGET_TERMINAL_ID_FIELD_SIZE,
                                               entryWritingPos);
}

bool BigramDictContent::copyBigramList(const int bigramListPos, const int toPos, int *const outTailEntryPos) {
    // Fixed before anything is written, so that a list whose last entry claims a successor never
    // reads on into the copy being written behind it.
    const int sourceTailPos = getContentTailPos();
    const int maxEntryCount = getMaxEntryCountInList();
    bool hasNext = true;
    int readingPos = bigramListPos;
    int writingPos = toPos;
    for (int readCount = 0; hasNext; ++readCount) {
        const int entryPos = readingPos;
        if (readCount > maxEntryCount || entryPos > sourceTailPos - getBigramEntrySize()) {
            return false;
        }
        const BigramEntry bigramEntry = getBigramEntryAndAdvancePosition(&readingPos);
        if (readingPos == entryPos) {
            return false;
        }
        hasNext = bigramEntry.hasNext();
        if (!hasNext && outTailEntryPos) {
            *outTailEntryPos = writingPos;
        }
        if (!writeBigramEntryAndAdvancePosition(&bigramEntry, &writingPos)) {
            return false;
        }
    }
    return true;
}

bool BigramDictContent::runGC(const std::unordered_map<int, int> *const terminalIdMap,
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
        if (!setBigramListHeadPos(entry.second, bigramListPos)) {
            return false;
        }
    }
    return true;
}

bool BigramDictContent::runGCBigramList(const int bigramListPos,
                                        const BigramDictContent *const sourceBigramDictContent, const int toPos,
                                        const std::unordered_map<int, int> *const terminalIdMap,
                                        int *const outEntryCount) {
    bool hasNext = true;
    int readingPos = bigramListPos;
    int writingPos = toPos;
    int lastOpenEntryPos = NO_DICT_POSITION;
    const int maxEntryCount = sourceBigramDictContent->getMaxEntryCountInList();
    for (int readCount = 0; hasNext && readCount <= maxEntryCount; ++readCount) {
        const BigramEntry originalBigramEntry = sourceBigramDictContent->getBigramEntryAndAdvancePosition(&readingPos);
        hasNext = originalBigramEntry.hasNext();
        if (!originalBigramEntry.isValid()) {
            continue;
        }
        const auto it = terminalIdMap->find(originalBigramEntry.getTargetTerminalId());
        if (it == terminalIdMap->end()) {
            // The target word is gone.
            continue;
        }
        lastOpenEntryPos = originalBigramEntry.hasNext() ? writingPos : NO_DICT_POSITION;
        const BigramEntry updatedBigramEntry = originalBigramEntry.updateTargetTerminalIdAndGetEntry(it->second);
        if (!writeBigramEntryAndAdvancePosition(&updatedBigramEntry, &writingPos)) {
            return false;
        }
        ++(*outEntryCount);
    }
    if (lastOpenEntryPos != NO_DICT_POSITION) {
        // Every entry after it was dropped: the kept list ends here.
        const BigramEntry lastEntry = getBigramEntry(lastOpenEntryPos).updateHasNextAndGetEntry(false);
        if (!writeBigramEntry(&lastEntry, lastOpenEntryPos)) {
            return false;
        }
    }
    return true;
}

}  // namespace vocabrix::backward::v402
