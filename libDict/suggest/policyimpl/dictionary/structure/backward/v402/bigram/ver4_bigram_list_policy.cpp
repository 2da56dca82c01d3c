#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/bigram/ver4_bigram_list_policy.h"

#include "libDict/suggest/policyimpl/dictionary/header/header_policy.h"
#include "libDict/suggest/policyimpl/dictionary/utils/forgetting_curve_utils.h"

namespace vocabrix::backward::v402 {

void Ver4BigramListPolicy::getNextBigram(int *const outBigramPos, int *const outProbability, bool *const outHasNext,
                                         int *const bigramEntryPos) const {
    const int entryPos = *bigramEntryPos;
    const BigramEntry bigramEntry = mBigramDictContent->getBigramEntryAndAdvancePosition(bigramEntryPos);
    if (*bigramEntryPos == entryPos) {
        // Nothing could be read: the list ends here.
        if (outProbability) {
            *outProbability = NO_PROBABILITY_VALUE;
        }
        if (outHasNext) {
            *outHasNext = false;
        }
        return;
    }
    if (outBigramPos) {
        *outBigramPos = mTerminalPositionLookupTable->getTerminalPtNodePosition(bigramEntry.getTargetTerminalId());
    }
    if (outProbability) {
        *outProbability = bigramEntry.hasHistoricalInfo()
                                  ? ForgettingCurveUtils::decodeProbability(bigramEntry.getHistoricalInfo(),
                                                                            mHeaderPolicy)
                                  : bigramEntry.getProbability();
    }
    if (outHasNext) {
        *outHasNext = bigramEntry.hasNext();
    }
}

bool Ver4BigramListPolicy::addNewEntry(const int terminalId, const int newTargetTerminalId,
                                       const BigramProperty *const bigramProperty, bool *const outAddedNewEntry) {
    if (outAddedNewEntry) {
        *outAddedNewEntry = false;
    }
    const BigramEntry newEntry(false /* hasNext */, NO_PROBABILITY_VALUE, newTargetTerminalId);
    const BigramEntry newEntryToWrite = createUpdatedBigramEntryFrom(&newEntry, bigramProperty);
    const int bigramListPos = mBigramDictContent->getBigramListHeadPos(terminalId);
    int tailEntryPos = NO_DICT_POSITION;
    int readEntryCount = 0;
    if (bigramListPos != NO_DICT_POSITION) {
        const int entryPosToUpdate =
                getEntryPosToUpdate(newTargetTerminalId, bigramListPos, &tailEntryPos, &readEntryCount);
        if (tailEntryPos == NO_DICT_POSITION && entryPosToUpdate != NO_DICT_POSITION) {
            // The pair exists, or an invalidated slot of a list that would otherwise be copied is reused.
            const BigramEntry originalBigramEntry = mBigramDictContent->getBigramEntry(entryPosToUpdate);
            if (!originalBigramEntry.isValid() && outAddedNewEntry) {
                *outAddedNewEntry = true;
            }
            const BigramEntry updatedEntry = createUpdatedBigramEntryFrom(
                    &originalBigramEntry, bigramProperty).updateTargetTerminalIdAndGetEntry(newTargetTerminalId);
            return mBigramDictContent->writeBigramEntry(&updatedEntry, entryPosToUpdate);
        }
    }
    if (bigramListPos == NO_DICT_POSITION || readEntryCount == 0) {
        // No list, or a head at which nothing can be read (a list whose first entry was never
        // written): a one-entry list at the tail, "has next" clear, named by the table only once it
        // is written.
        const int newListPos = mBigramDictContent->getContentTailPos();
        if (!mBigramDictContent->writeBigramEntryAtTail(&newEntryToWrite)
            || !mBigramDictContent->setBigramListHeadPos(terminalId, newListPos)) {
            return false;
        }
        if (outAddedNewEntry) {
            *outAddedNewEntry = true;
        }
        return true;
    }
    int newListPos = NO_DICT_POSITION;
    if (tailEntryPos == NO_DICT_POSITION) {
        // The list does not end at the tail: copy it there first.
        newListPos = mBigramDictContent->getContentTailPos();
        if (!mBigramDictContent->copyBigramList(bigramListPos, newListPos, &tailEntryPos)) {
            return false;
        }
    }
    if (!mBigramDictContent->writeBigramEntryAtTail(&newEntryToWrite)
        || !updateHasNextFlag(true /* hasNext */, tailEntryPos)) {
        return false;
    }
    if (newListPos != NO_DICT_POSITION && !mBigramDictContent->setBigramListHeadPos(terminalId, newListPos)) {
        return false;
    }
    if (outAddedNewEntry) {
        *outAddedNewEntry = true;
    }
    return true;
}

bool Ver4BigramListPolicy::removeEntry(const int terminalId, const int targetTerminalId) {
    const int bigramListPos = mBigramDictContent->getBigramListHeadPos(terminalId);
    if (bigramListPos == NO_DICT_POSITION) {
        return false;
    }
    const int entryPosToUpdate = getEntryPosToUpdate(targetTerminalId, bigramListPos, nullptr, nullptr);
    if (entryPosToUpdate == NO_DICT_POSITION) {
        return false;
    }
    const BigramEntry bigramEntry = mBigramDictContent->getBigramEntry(entryPosToUpdate);
    if (bigramEntry.getTargetTerminalId() != targetTerminalId) {
        // An invalidated entry: the pair is not in the list.
        return false;
    }
    const BigramEntry invalidatedBigramEntry = bigramEntry.getInvalidatedEntry();
    return mBigramDictContent->writeBigramEntry(&invalidatedBigramEntry, entryPosToUpdate);
}

bool Ver4BigramListPolicy::updateAllBigramEntriesAndDeleteUselessEntries(const int terminalId,
                                                                         int *const outBigramCount) {
    const int bigramListPos = mBigramDictContent->getBigramListHeadPos(terminalId);
    if (bigramListPos == NO_DICT_POSITION) {
        return true;
    }
    const int maxEntryCount = mBigramDictContent->getMaxEntryCountInList();
    bool hasNext = true;
    int readingPos = bigramListPos;
    for (int readCount = 0; hasNext && readCount <= maxEntryCount; ++readCount) {
        const int entryPos = readingPos;
        const BigramEntry bigramEntry = mBigramDictContent->getBigramEntryAndAdvancePosition(&readingPos);
        if (readingPos == entryPos) {
            break;
        }
        hasNext = bigramEntry.hasNext();
        if (!bigramEntry.isValid()) {
            continue;
        }
        if (mTerminalPositionLookupTable->getTerminalPtNodePosition(bigramEntry.getTargetTerminalId())
            == NO_DICT_POSITION) {
            // The target word is gone.
            const BigramEntry invalidatedBigramEntry = bigramEntry.getInvalidatedEntry();
            if (!mBigramDictContent->writeBigramEntry(&invalidatedBigramEntry, entryPos)) {
                return false;
            }
        } else if (bigramEntry.hasHistoricalInfo()) {
            const HistoricalInfo historicalInfo =
                    ForgettingCurveUtils::createHistoricalInfoToSave(bigramEntry.getHistoricalInfo(), mHeaderPolicy);
            if (ForgettingCurveUtils::needsToKeep(&historicalInfo, mHeaderPolicy)) {
                const BigramEntry updatedBigramEntry = bigramEntry.updateHistoricalInfoAndGetEntry(&historicalInfo);
                if (!mBigramDictContent->writeBigramEntry(&updatedBigramEntry, entryPos)) {
                    return false;
                }
                ++(*outBigramCount);
            } else {
                const BigramEntry invalidatedBigramEntry = bigramEntry.getInvalidatedEntry();
                if (!mBigramDictContent->writeBigramEntry(&invalidatedBigramEntry, entryPos)) {
                    return false;
                }
            }
        } else {
            ++(*outBigramCount);
        }
    }
    return true;
}

int Ver4BigramListPolicy::getBigramEntryConut(const int terminalId) {
    const int bigramListPos = mBigramDictContent->getBigramListHeadPos(terminalId);
    if (bigramListPos == NO_DICT_POSITION) {
        return 0;
    }
    int bigramCount = 0;
    const int maxEntryCount = mBigramDictContent->getMaxEntryCountInList();
    bool hasNext = true;
    int readingPos = bigramListPos;
    for (int readCount = 0; hasNext && readCount <= maxEntryCount; ++readCount) {
        const int entryPos = readingPos;
        const BigramEntry bigramEntry = mBigramDictContent->getBigramEntryAndAdvancePosition(&readingPos);
        if (readingPos == entryPos) {
            break;
        }
        hasNext = bigramEntry.hasNext();
        if (bigramEntry.isValid()) {
            ++bigramCount;
        }
    }
    return bigramCount;
}

int Ver4BigramListPolicy::getEntryPosToUpdate(const int targetTerminalIdToFind, const int bigramListPos,
                                              int *const outTailEntryPos, int *const outReadEntryCount) const {
    if (outTailEntryPos) {
        *outTailEntryPos = NO_DICT_POSITION;
    }
    if (outReadEntryCount) {
        *outReadEntryCount = 0;
    }
    int invalidEntryPos = NO_DICT_POSITION;
    const int maxEntryCount = mBigramDictContent->getMaxEntryCountInList();
    bool hasNext = true;
    int readingPos = bigramListPos;
    for (int readCount = 0; hasNext && readCount <= maxEntryCount; ++readCount) {
        const int entryPos = readingPos;
        const BigramEntry bigramEntry = mBigramDictContent->getBigramEntryAndAdvancePosition(&readingPos);
        if (readingPos == entryPos) {
            // Nothing more can be read: the list is broken here and has no last entry to write after.
            break;
        }
        if (outReadEntryCount) {
            ++(*outReadEntryCount);
        }
        hasNext = bigramEntry.hasNext();
        if (bigramEntry.getTargetTerminalId() == targetTerminalIdToFind) {
            // Entry with same target is found.
            return entryPos;
        }
        if (!bigramEntry.isValid()) {
            // Invalid entry that can be reused is found.
            invalidEntryPos = entryPos;
        }
        if (!hasNext && mBigramDictContent->isContentTailPos(readingPos) && outTailEntryPos) {
            *outTailEntryPos = entryPos;
        }
    }
    return invalidEntryPos;
}

const BigramEntry Ver4BigramListPolicy::createUpdatedBigramEntryFrom(const BigramEntry *const originalBigramEntry,
                                                                     const BigramProperty *const bigramProperty) const {
    if (mHeaderPolicy->hasHistoricalInfo()) {
        const HistoricalInfo historicalInfoForUpdate(bigramProperty->getTimestamp(), bigramProperty->getLevel(),
                                                     bigramProperty->getCount());
        const HistoricalInfo updatedHistoricalInfo = ForgettingCurveUtils::createUpdatedHistoricalInfo(
                originalBigramEntry->getHistoricalInfo(), bigramProperty->getProbability(), &historicalInfoForUpdate,
                mHeaderPolicy);
        return originalBigramEntry->updateHistoricalInfoAndGetEntry(&updatedHistoricalInfo);
    }
    return originalBigramEntry->updateProbabilityAndGetEntry(bigramProperty->getProbability());
}

bool Ver4BigramListPolicy::updateHasNextFlag(const bool hasNext, const int bigramEntryPos) {
    int readingPos = bigramEntryPos;
    const BigramEntry bigramEntry = mBigramDictContent->getBigramEntryAndAdvancePosition(&readingPos);
    if (readingPos == bigramEntryPos) {
        return false;
    }
    const BigramEntry updatedBigramEntry = bigramEntry.updateHasNextAndGetEntry(hasNext);
    return mBigramDictContent->writeBigramEntry(&updatedBigramEntry, bigramEntryPos);
}

}  // namespace vocabrix::backward::v402
