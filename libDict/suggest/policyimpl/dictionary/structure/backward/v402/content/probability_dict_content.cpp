#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/probability_dict_content.h"

#include "libDict/defines.h"

namespace vocabrix::backward::v402 {

namespace {

uint32_t lowByte(const int value) { return static_cast<uint32_t>(value) & 0xFFu; }

}  // namespace

ProbabilityDictContent::ProbabilityDictContent(const char *const dictPath, const bool hasHistoricalInfo,
                                               const bool isUpdatable)
    : SingleDictContent(dictPath, Ver4DictConstants::FREQ_FILE_EXTENSION, isUpdatable),
      mHasHistoricalInfo(hasHistoricalInfo),
      mSize(getBuffer()->getTailPosition() / getEntrySize()) {
    if (getBuffer()->getTailPosition() % getEntrySize() != 0) {
        invalidate();
    }
}

int ProbabilityDictContent::getEntrySize() const {
    if (mHasHistoricalInfo) {
        return Ver4DictConstants::FLAGS_IN_PROBABILITY_FILE_SIZE + Ver4DictConstants::PROBABILITY_SIZE
               + Ver4DictConstants::TIME_STAMP_FIELD_SIZE + Ver4DictConstants::WORD_LEVEL_FIELD_SIZE
               + Ver4DictConstants::WORD_COUNT_FIELD_SIZE;
    }
    return Ver4DictConstants::FLAGS_IN_PROBABILITY_FILE_SIZE + Ver4DictConstants::PROBABILITY_SIZE;
}

const ProbabilityEntry ProbabilityDictContent::getProbabilityEntry(const int terminalId) const {
    if (terminalId < 0 || terminalId >= mSize) {
        return ProbabilityEntry();
    }
    const BufferWithExtendableBuffer *const buffer = getBuffer();
    int entryPos = getEntryPos(terminalId);
    if (entryPos + getEntrySize() > buffer->getTailPosition()) {
        return ProbabilityEntry();
    }
    const int flags = static_cast<int>(
            buffer->readUintAndAdvancePosition(Ver4DictConstants::FLAGS_IN_PROBABILITY_FILE_SIZE, &entryPos));
    const int probability =
            static_cast<int>(buffer->readUintAndAdvancePosition(Ver4DictConstants::PROBABILITY_SIZE, &entryPos));
    if (!mHasHistoricalInfo) {
        return ProbabilityEntry(flags, probability);
    }
    // A stored 0xFFFFFFFF reads back as NO_TIMESTAMP.
    const int timestamp =
            static_cast<int>(buffer->readUintAndAdvancePosition(Ver4DictConstants::TIME_STAMP_FIELD_SIZE, &entryPos));
    const int level =
            static_cast<int>(buffer->readUintAndAdvancePosition(Ver4DictConstants::WORD_LEVEL_FIELD_SIZE, &entryPos));
    const int count =
            static_cast<int>(buffer->readUintAndAdvancePosition(Ver4DictConstants::WORD_COUNT_FIELD_SIZE, &entryPos));
    const HistoricalInfo historicalInfo(timestamp, level, count);
    return ProbabilityEntry(flags, probability, &historicalInfo);
}

bool ProbabilityDictContent::setProbabilityEntry(const int terminalId, const ProbabilityEntry *const probabilityEntry) {
    if (terminalId < 0) {
        return false;
    }
    // Ids are dense: an id whose record could never fit the buffer is refused before any gap is filled.
    if (terminalId > Ver4DictConstants::MAX_DICTIONARY_SIZE / getEntrySize()) {
        return false;
    }
    // Gap records go at their own ids' places (size x record size), which is also the tail of any
    // content this class accepted.
    const ProbabilityEntry emptyEntry;
    while (mSize <= terminalId) {
        if (!writeEntry(&emptyEntry, getEntryPos(mSize))) {
            return false;
        }
        ++mSize;
    }
    return writeEntry(probabilityEntry, getEntryPos(terminalId));
}

bool ProbabilityDictContent::writeEntry(const ProbabilityEntry *const probabilityEntry, const int entryPos) {
    BufferWithExtendableBuffer *const buffer = getWritableBuffer();
    int writingPos = entryPos;
    if (!buffer->writeUintAndAdvancePosition(lowByte(probabilityEntry->getFlags()),
                                             Ver4DictConstants::FLAGS_IN_PROBABILITY_FILE_SIZE, &writingPos)
        || !buffer->writeUintAndAdvancePosition(lowByte(probabilityEntry->getProbability()),
                                                Ver4DictConstants::PROBABILITY_SIZE, &writingPos)) {
        return false;
    }
    if (!mHasHistoricalInfo) {
        return true;
    }
    const HistoricalInfo *const historicalInfo = probabilityEntry->getHistoricalInfo();
    return buffer->writeUintAndAdvancePosition(static_cast<uint32_t>(historicalInfo->getTimeStamp()),
                                               Ver4DictConstants::TIME_STAMP_FIELD_SIZE, &writingPos)
           && buffer->writeUintAndAdvancePosition(lowByte(historicalInfo->getLevel()),
                                                  Ver4DictConstants::WORD_LEVEL_FIELD_SIZE, &writingPos)
           && buffer->writeUintAndAdvancePosition(lowByte(historicalInfo->getCount()),
                                                  Ver4DictConstants::WORD_COUNT_FIELD_SIZE, &writingPos);
}

bool ProbabilityDictContent::flushToFile(const char *const dictPath) const {
    if (getEntryPos(mSize) >= getBuffer()->getTailPosition()) {
        return flush(dictPath, Ver4DictConstants::FREQ_FILE_EXTENSION);
    }
    ProbabilityDictContent compacted(mHasHistoricalInfo);
    for (int terminalId = 0; terminalId < mSize; ++terminalId) {
        const ProbabilityEntry entry = getProbabilityEntry(terminalId);
        if (!compacted.setProbabilityEntry(terminalId, &entry)) {
            return false;
        }
    }
    return compacted.flush(dictPath, Ver4DictConstants::FREQ_FILE_EXTENSION);
}

bool ProbabilityDictContent::runGC(const std::unordered_map<int, int> *const terminalIdMap,
                                   const ProbabilityDictContent *const originalProbabilityDictContent) {
    mSize = 0;
    for (const auto &entry : *terminalIdMap) {
        const ProbabilityEntry probabilityEntry = originalProbabilityDictContent->getProbabilityEntry(entry.first);
        if (!setProbabilityEntry(entry.second, &probabilityEntry)) {
            return false;
        }
    }
    return true;
}

}  // namespace vocabrix::backward::v402
