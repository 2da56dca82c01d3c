#include "libDict/suggest/policyimpl/dictionary/structure/v4/bigram/ver4_bigram_list_policy.h"

#include "libDict/suggest/policyimpl/dictionary/header/header_policy.h"
#include "libDict/suggest/policyimpl/dictionary/utils/forgetting_curve_utils.h"

namespace vocabrix {

void Ver4BigramListPolicy::getNextBigram(int *const outBigramPos, int *const outProbability,
                                         bool *const outHasNext, int *const bigramEntryPos) const {
    const BigramEntry bigramEntry = mBigramDictContent->getBigramEntryAndAdvancePosition(bigramEntryPos);
    if (outBigramPos) {
        // Lookup target PtNode position.
        *outBigramPos = mTerminalPositionLookupTable->getTerminalPtNodePosition(bigramEntry.getTargetTerminalId());
    }
    if (outProbability) {
        if (bigramEntry.hasHistoricalInfo()) {
            *outProbability = ForgettingCurveUtils::decodeProbability(bigramEntry.getHistoricalInfo(), mHeaderPolicy);
        } else {
            *outProbability = bigramEntry.getProbability();
        }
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
    const int bigramListPos = mBigramDictContent->getBigramListHeadPos(terminalId);
    if (bigramListPos == NO_DICT_POSITION) {
        // Updating PtNode that doesn't have a bigram list.
        // Create new bigram list.
        if (!mBigramDictContent->createNewBigramList(terminalId)) {
            return false;
        }
        const BigramEntry newBigramEntry(false /* hasNext */, NO_PROBABILITY_VALUE, newTargetTerminalId);
        const BigramEntry bigramEntryToWrite = createUpdatedBigramEntryFrom(&newBigramEntry, bigramProperty);
        int writingPos = mBigramDictContent->getBigramListHeadPos(terminalId);
        if (!mBigramDictContent->writeBigramEntryAndAdvancePosition(&bigramEntryToWrite, &writingPos)) {
            return false;
        }
        if (!mBigramDictContent->writeTerminator(writingPos)) {
            return false;
        }
        if (outAddedNewEntry) {
            *outAddedNewEntry = true;
        }
        return true;
    }

    const SlotSearchResult slot = getEntryPosToUpdate(newTargetTerminalId, bigramListPos);
    if (!slot.mIsWellFormed) {
        // The list cannot be read to its end: there is no tail that is safe to write after.
        return false;
    }
    if (slot.mEntryPosToUpdate != NO_DICT_POSITION) {
        // Overwrite existing entry.
        const BigramEntry originalBigramEntry = mBigramDictContent->getBigramEntry(slot.mEntryPosToUpdate);
        if (!originalBigramEntry.isValid()) {
            // Reuse invalid entry.
            if (outAddedNewEntry) {
                *outAddedNewEntry = true;
            }
        }
        const BigramEntry updatedBigramEntry =
                originalBigramEntry.updateTargetTerminalIdAndGetEntry(newTargetTerminalId);
        const BigramEntry bigramEntryToWrite = createUpdatedBigramEntryFrom(&updatedBigramEntry, bigramProperty);
        return mBigramDictContent->writeBigramEntry(&bigramEntryToWrite, slot.mEntryPosToUpdate);
    }

    // Add new entry to the bigram list: over the terminator when the list ends the content, else at
    // the content's tail behind a link from the old terminator.
    const int contentTailPos = mBigramDictContent->getContentTailPos();
    const int entrySize = mBigramDictContent->getBigramEntrySize();
    const bool writesOverTerminator = contentTailPos == slot.mTailPos + entrySize;
    const int entryPos = writesOverTerminator ? slot.mTailPos : contentTailPos;
    int writingPos = entryPos;
    const BigramEntry newBigramEntry(false /* hasNext */, NO_PROBABILITY_VALUE, newTargetTerminalId);
    const BigramEntry bigramEntryToWrite = createUpdatedBigramEntryFrom(&newBigramEntry, bigramProperty);
    if (!mBigramDictContent->writeBigramEntryAndAdvancePosition(&bigramEntryToWrite, &writingPos)) {
        return false;
    }
    if (!mBigramDictContent->writeTerminator(writingPos)) {
        return false;
    }
    // The old terminator is re-pointed last, once the entry it leads to is complete.
    if (!writesOverTerminator && !mBigramDictContent->writeLink(entryPos, slot.mTailPos)) {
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
        // Bigram list doesn't exist.
        return false;
    }
    const SlotSearchResult slot = getEntryPosToUpdate(targetTerminalId, bigramListPos);
    if (slot.mEntryPosToUpdate == NO_DICT_POSITION) {
        // Bigram entry doesn't exist.
        return false;
    }
    const BigramEntry bigramEntry = mBigramDictContent->getBigramEntry(slot.mEntryPosToUpdate);
    if (targetTerminalId != bigramEntry.getTargetTerminalId()) {
        // Valid entry doesn't exist.
        return false;
    }
    const BigramEntry updatedBigramEntry = bigramEntry.getInvalidatedEntry();
    return mBigramDictContent->writeBigramEntry(&updatedBigramEntry, slot.mEntryPosToUpdate);
}

bool Ver4BigramListPolicy::updateAllBigramEntriesAndDeleteUselessEntries(const int terminalId,
                                                                         int *const outBigramCount) {
    const int bigramListPos = mBigramDictContent->getBigramListHeadPos(terminalId);
    if (bigramListPos == NO_DICT_POSITION) {
        // No bigram list.
        return true;
    }
    const int entrySize = mBigramDictContent->getBigramEntrySize();
    const int maxEntryCount = mBigramDictContent->getMaxEntryCountInList();
    bool hasNext = true;
    int readingPos = bigramListPos;
    for (int readCount = 0; hasNext; ++readCount) {
        if (readCount > maxEntryCount) {
            return false;
        }
        const BigramEntry bigramEntry = mBigramDictContent->getBigramEntryAndAdvancePosition(&readingPos);
        const int entryPos = readingPos - entrySize;
        hasNext = bigramEntry.hasNext();
        if (!bigramEntry.isValid()) {
            continue;
        }
        const int targetPtNodePos =
                mTerminalPositionLookupTable->getTerminalPtNodePosition(bigramEntry.getTargetTerminalId());
        if (targetPtNodePos == NO_DICT_POSITION) {
            // Invalidate bigram entry.
            const BigramEntry updatedBigramEntry = bigramEntry.getInvalidatedEntry();
            if (!mBigramDictContent->writeBigramEntry(&updatedBigramEntry, entryPos)) {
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
                *outBigramCount += 1;
            } else {
                // Remove entry.
                const BigramEntry updatedBigramEntry = bigramEntry.getInvalidatedEntry();
                if (!mBigramDictContent->writeBigramEntry(&updatedBigramEntry, entryPos)) {
                    return false;
                }
            }
        } else {
            *outBigramCount += 1;
        }
    }
    return true;
}

int Ver4BigramListPolicy::getBigramEntryConut(const int terminalId) {
    const int bigramListPos = mBigramDictContent->getBigramListHeadPos(terminalId);
    if (bigramListPos == NO_DICT_POSITION) {
        // No bigram list.
        return 0;
    }
    int bigramCount = 0;
    bool hasNext = true;
    int readingPos = bigramListPos;
    const int maxEntryCount = mBigramDictContent->getMaxEntryCountInList();
    for (int readCount = 0; hasNext && readCount <= maxEntryCount; ++readCount) {
        const BigramEntry bigramEntry = mBigramDictContent->getBigramEntryAndAdvancePosition(&readingPos);
        hasNext = bigramEntry.hasNext();
        if (bigramEntry.isValid()) {
            bigramCount++;
        }
    }
    return bigramCount;
}

Ver4BigramListPolicy::SlotSearchResult Ver4BigramListPolicy::getEntryPosToUpdate(const int targetTerminalIdToFind,
                                                                                 const int bigramListPos) const {
    SlotSearchResult result;
    const int entrySize = mBigramDictContent->getBigramEntrySize();
    const int maxEntryCount = mBigramDictContent->getMaxEntryCountInList();
    int invalidEntryPos = NO_DICT_POSITION;
    int readingPos = bigramListPos;
    for (int readCount = 0; readCount <= maxEntryCount; ++readCount) {
        const int previousPos = readingPos;
        const BigramEntry bigramEntry = mBigramDictContent->getBigramEntryAndAdvancePosition(&readingPos);
        if (readingPos == previousPos) {
            // Nothing could be read here: the list is damaged.
            return result;
        }
        const int entryPos = readingPos - entrySize;
        if (!bigramEntry.hasNext()) {
            if (!mBigramDictContent->isTerminatorAt(entryPos)) {
                return result;
            }
            result.mTailPos = entryPos;
            result.mEntryPosToUpdate = invalidEntryPos;
            result.mIsWellFormed = true;
            return result;
        }
        if (bigramEntry.getTargetTerminalId() == targetTerminalIdToFind) {
            // Entry with same target is found.
            result.mEntryPosToUpdate = entryPos;
            result.mIsWellFormed = true;
            return result;
        } else if (!bigramEntry.isValid()) {
            // Invalid entry that can be reused is found.
            invalidEntryPos = entryPos;
        }
    }
    // More entries than the content can hold: the links go round in a circle.
    return result;
}

const BigramEntry Ver4BigramListPolicy::createUpdatedBigramEntryFrom(const BigramEntry *const originalBigramEntry,
                                                                     const BigramProperty *const bigramProperty) const {
    if (mHeaderPolicy->hasHistoricalInfo()) {
        const HistoricalInfo historicalInfoForUpdate(bigramProperty->getTimestamp(), bigramProperty->getLevel(),
                                                     bigramProperty->getCount());
        const HistoricalInfo updatedHistoricalInfo = ForgettingCurveUtils::createUpdatedHistoricalInfo(
                originalBigramEntry->getHistoricalInfo(), bigramProperty->getProbability(),
                &historicalInfoForUpdate, mHeaderPolicy);
        return originalBigramEntry->updateHistoricalInfoAndGetEntry(&updatedHistoricalInfo);
    }
    return originalBigramEntry->updateProbabilityAndGetEntry(bigramProperty->getProbability());
}

}  // namespace vocabrix
