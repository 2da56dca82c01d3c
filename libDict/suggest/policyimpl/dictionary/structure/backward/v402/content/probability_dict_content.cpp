/*
 * Reads and writes fixed-size probability records, where a terminal id times the record size gives
 * the byte position. One field list, built by recordFields, drives both single writes and the bulk
 * filling of gaps, and getProbabilityEntry reads the fields back in that same order. The record
 * count is kept apart from the buffer's tail: ids below it are readable, and writing a higher id
 * first fills the ids between with empty records. Garbage collection and compaction both rebuild a
 * content through setProbabilityEntry, so they keep the same dense layout.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/probability_dict_content.h"

#include <vector>

#include "libDict/defines.h"
#include "libDict/suggest/policyimpl/dictionary/utils/byte_array_utils.h"

namespace vocabrix::backward::v402 {

namespace {

// Keeps a value inside its one-byte field: -1 becomes 0xFF, where a plain cast would give
// 0xFFFFFFFF.
uint32_t lowByte(const int value) {
    return static_cast<uint32_t>(value) & 0xFFu;
}

struct Field {
    uint32_t value;
    int size;
};

// A record's fields in file order: flags, probability, and with history timestamp, level and count.
std::vector<Field> recordFields(const ProbabilityEntry &entry, const bool hasHistoricalInfo) {
    std::vector<Field> fields = {
            {lowByte(entry.getFlags()), Ver4DictConstants::FLAGS_IN_PROBABILITY_FILE_SIZE},
            {lowByte(entry.getProbability()), Ver4DictConstants::PROBABILITY_SIZE}};
    // The history fields are added only when the content stores them, so the sizes listed here
    // must add up to getEntrySize(), or records would drift away from their ids.
    if (hasHistoricalInfo) {
        const HistoricalInfo *const historicalInfo = entry.getHistoricalInfo();
        fields.push_back({static_cast<uint32_t>(historicalInfo->getTimeStamp()),
                          Ver4DictConstants::TIME_STAMP_FIELD_SIZE});
        fields.push_back({lowByte(historicalInfo->getLevel()), Ver4DictConstants::WORD_LEVEL_FIELD_SIZE});
        fields.push_back({lowByte(historicalInfo->getCount()), Ver4DictConstants::WORD_COUNT_FIELD_SIZE});
    }
    return fields;
}

}  // namespace

// The record count is computed with getEntrySize(), which reads mHasHistoricalInfo, so that member
// has to stay declared before mSize. With history, a 24-byte file gives 24 / 8 = 3 records; a
// 25-byte file also gives 3, but the remainder of 1 marks the content invalid.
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
        return Ver4DictConstants::FLAGS_IN_PROBABILITY_FILE_SIZE + Ver4DictConstants::PROBABILITY_SIZE +
               Ver4DictConstants::TIME_STAMP_FIELD_SIZE + Ver4DictConstants::WORD_LEVEL_FIELD_SIZE +
               Ver4DictConstants::WORD_COUNT_FIELD_SIZE;
    }
    return Ver4DictConstants::FLAGS_IN_PROBABILITY_FILE_SIZE + Ver4DictConstants::PROBABILITY_SIZE;
}

const ProbabilityEntry ProbabilityDictContent::getProbabilityEntry(const int terminalId) const {
    if (terminalId < 0 || terminalId >= mSize) {
        return ProbabilityEntry();
    }
    const BufferWithExtendableBuffer *const buffer = getBuffer();
    int entryPos = getEntryPos(terminalId);
    // Checks the bytes really present as well as the count, so that a record is never read past
    // the buffer's tail.
    if (entryPos + getEntrySize() > buffer->getTailPosition()) {
        return ProbabilityEntry();
    }
    // Each read moves entryPos on to the next field, so the reads must keep the order of
    // recordFields.
    const int flags = static_cast<int>(
            buffer->readUintAndAdvancePosition(Ver4DictConstants::FLAGS_IN_PROBABILITY_FILE_SIZE, &entryPos));
    const int probability = static_cast<int>(
            buffer->readUintAndAdvancePosition(Ver4DictConstants::PROBABILITY_SIZE, &entryPos));
    if (!mHasHistoricalInfo) {
        return ProbabilityEntry(flags, probability);
    }
    // A stored 0xFFFFFFFF reads back as NO_TIMESTAMP.
    const int timestamp = static_cast<int>(
            buffer->readUintAndAdvancePosition(Ver4DictConstants::TIME_STAMP_FIELD_SIZE, &entryPos));
    const int level = static_cast<int>(
            buffer->readUintAndAdvancePosition(Ver4DictConstants::WORD_LEVEL_FIELD_SIZE, &entryPos));
    const int count = static_cast<int>(
            buffer->readUintAndAdvancePosition(Ver4DictConstants::WORD_COUNT_FIELD_SIZE, &entryPos));
    const HistoricalInfo historicalInfo(timestamp, level, count);
    return ProbabilityEntry(flags, probability, &historicalInfo);
}

bool ProbabilityDictContent::setProbabilityEntry(const int terminalId,
                                                 const ProbabilityEntry *const probabilityEntry) {
    if (terminalId < 0) {
        return false;
    }
    // Ids are dense: an id whose record could never fit the buffer is refused before any gap is filled.
    if (terminalId > Ver4DictConstants::MAX_DICTIONARY_SIZE / getEntrySize()) {
        return false;
    }
    // Gap records go at their own ids' places (size x record size), which is also the tail of any
    // content this class accepted: as many as fit in one go, then one at a time, which fails where
    // the buffer is full.
    const ProbabilityEntry emptyEntry;
    // Appending lands on the right ids only if the tail is exactly where record mSize belongs.
    // With 8-byte records, mSize 3 and terminalId 5, the tail must be 24; 5 + 1 - 3 = 3 empty
    // records then fill bytes 24 to 47, and the real record overwrites bytes 40 to 47 below.
    if (mSize <= terminalId && getEntryPos(mSize) == getBuffer()->getTailPosition()) {
        // Has to hold the largest record, which is the 8-byte one with history.
        uint8_t record[8];
        int recordSize = 0;
        for (const Field &field : recordFields(emptyEntry, mHasHistoricalInfo)) {
            ByteArrayUtils::writeUintAndAdvancePosition(record, field.value, field.size, &recordSize);
        }
        mSize += getWritableBuffer()->appendRepeatedly(record, recordSize, terminalId + 1 - mSize);
    }
    while (mSize <= terminalId) {
        if (!writeEntry(&emptyEntry, getEntryPos(mSize))) {
            return false;
        }
        // Counted only after the whole record is written, so a failed write leaves mSize at the
        // last complete record.
        ++mSize;
    }
    return writeEntry(probabilityEntry, getEntryPos(terminalId));
}

// Writes field by field and stops at the first failure, so the fields before it may already be in
// the buffer. It does not touch mSize; setProbabilityEntry keeps the count.
bool ProbabilityDictContent::writeEntry(const ProbabilityEntry *const probabilityEntry, const int entryPos) {
    BufferWithExtendableBuffer *const buffer = getWritableBuffer();
    int writingPos = entryPos;
    for (const Field &field : recordFields(*probabilityEntry, mHasHistoricalInfo)) {
        if (!buffer->writeUintAndAdvancePosition(field.value, field.size, &writingPos)) {
            return false;
        }
    }
    return true;
}

bool ProbabilityDictContent::flushToFile(const char *const dictPath) const {
    if (getEntryPos(mSize) >= getBuffer()->getTailPosition()) {
        return flush(dictPath, Ver4DictConstants::FREQ_FILE_EXTENSION);
    }
    // The buffer holds bytes beyond the counted records, as a write that failed partway through a
    // record can leave. Copying the counted records into a new content drops those bytes, so the
    // file length again gives the exact record count.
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
    // The map leads from old ids to new ones and comes in no fixed order, which the gap filling
    // allows for. With 7 to 1 and 4 to 0, if 7 comes first, record 0 is created empty and is
    // overwritten when 4 is reached.
    for (const auto &entry : *terminalIdMap) {
        const ProbabilityEntry probabilityEntry =
                originalProbabilityDictContent->getProbabilityEntry(entry.first);
        if (!setProbabilityEntry(entry.second, &probabilityEntry)) {
            return false;
        }
    }
    return true;
}

}  // namespace vocabrix::backward::v402
