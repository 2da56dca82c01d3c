// Member definitions of Ver4BigramListPolicyBase. Included only by the source file of each format,
// which instantiates the template for its contents.
#pragma once

#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_bigram_list_policy_base.h"

#include "libDict/suggest/core/dictionary/property/historical_info.h"
#include "libDict/suggest/policyimpl/dictionary/header/header_policy.h"
#include "libDict/suggest/policyimpl/dictionary/utils/forgetting_curve_utils.h"

namespace vocabrix {

// The entry position must not be null, as it carries the walk: each call reads one entry there and
// moves it on for the next call. The three outputs may each be null.
template <class BigramDictContent, class TerminalPositionLookupTable>
void Ver4BigramListPolicyBase<BigramDictContent, TerminalPositionLookupTable>::getNextBigram(
        int *const outBigramPos, int *const outProbability, bool *const outHasNext,
        int *const bigramEntryPos) const {
    const BigramEntry bigramEntry = mBigramDictContent->getBigramEntryAndAdvancePosition(bigramEntryPos);
    // An entry names its target by terminal id, so the trie position has to be looked up in the
    // terminal table on every read.
    if (outBigramPos) {
        *outBigramPos =
                mTerminalPositionLookupTable->getTerminalPtNodePosition(bigramEntry.getTargetTerminalId());
    }
    // The choice is made by what the entry itself carries: a history is decoded into a probability
    // under the header's settings, while an entry without one gives its stored probability.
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

template <class BigramDictContent, class TerminalPositionLookupTable>
bool Ver4BigramListPolicyBase<BigramDictContent, TerminalPositionLookupTable>::addNewEntry(
        const int terminalId, const int newTargetTerminalId, const BigramProperty *const bigramProperty,
        bool *const outAddedNewEntry) {
    // Cleared before any work, so that updating a live pair, or failing before a slot is chosen,
    // leaves it false.
    if (outAddedNewEntry) {
        *outAddedNewEntry = false;
    }
    // The branch not taken is discarded for each instantiation, and instantiating the class does
    // not instantiate its member templates. A content class therefore needs only the calls of its
    // own way to grow, such as writeLink for linked lists or copyBigramList for flagged ones.
    if constexpr (LINKS_ENTRIES) {
        return addNewEntryByLinking(terminalId, newTargetTerminalId, bigramProperty, outAddedNewEntry);
    } else {
        return addNewEntryByCopying(terminalId, newTargetTerminalId, bigramProperty, outAddedNewEntry);
    }
}

// Works in two steps: a walk finds the position of the pair, then the entry there is read again
// and written back invalidated. Nothing is moved, so the positions of the other entries stay as
// they were.
template <class BigramDictContent, class TerminalPositionLookupTable>
bool Ver4BigramListPolicyBase<BigramDictContent, TerminalPositionLookupTable>::removeEntry(
        const int terminalId, const int targetTerminalId) {
    const int bigramListPos = mBigramDictContent->getBigramListHeadPos(terminalId);
    if (bigramListPos == NO_DICT_POSITION) {
        return false;
    }
    int entryPos = NO_DICT_POSITION;
    mBigramDictContent->forEachEntryInList(bigramListPos, [&](const BigramEntry &bigramEntry, const int pos) {
        // The visitor returns true to go on and false to stop, so only the first entry with this
        // target is taken.
        if (bigramEntry.getTargetTerminalId() != targetTerminalId) {
            return true;
        }
        entryPos = pos;
        return false;
    });
    // The position tells whether the pair was found; the result of the walk is not used, since a
    // match ends the walk early.
    if (entryPos == NO_DICT_POSITION) {
        return false;
    }
    const BigramEntry invalidatedBigramEntry =
            mBigramDictContent->getBigramEntry(entryPos).getInvalidatedEntry();
    return mBigramDictContent->writeBigramEntry(&invalidatedBigramEntry, entryPos);
}

// Rewrites entries in place during a single walk over the list. outBigramCount must not be null
// and is added to, not reset, so one counter can run over many words. When the result is false, it
// already includes the entries kept before the failure.
template <class BigramDictContent, class TerminalPositionLookupTable>
bool Ver4BigramListPolicyBase<BigramDictContent, TerminalPositionLookupTable>::
        updateAllBigramEntriesAndDeleteUselessEntries(const int terminalId, int *const outBigramCount) {
    const int bigramListPos = mBigramDictContent->getBigramListHeadPos(terminalId);
    if (bigramListPos == NO_DICT_POSITION) {
        return true;
    }
    return mBigramDictContent->forEachEntryInList(bigramListPos, [&](const BigramEntry &bigramEntry,
                                                                     const int entryPos) {
        // An entry removed earlier is neither counted nor written again.
        if (!bigramEntry.isValid()) {
            return true;
        }
        if (mTerminalPositionLookupTable->getTerminalPtNodePosition(bigramEntry.getTargetTerminalId()) ==
            NO_DICT_POSITION) {
            // The target word is gone.
            const BigramEntry invalidatedBigramEntry = bigramEntry.getInvalidatedEntry();
            // The result of the write is what the visitor returns: a successful removal goes on to
            // the next entry, a failed one ends the walk and makes the whole call fail.
            return mBigramDictContent->writeBigramEntry(&invalidatedBigramEntry, entryPos);
        }
        // Without history there is nothing to age, so the entry is kept as it stands and no write
        // is needed.
        if (!bigramEntry.hasHistoricalInfo()) {
            ++(*outBigramCount);
            return true;
        }
        // The history is aged first and the aged values decide, so an entry is judged by the same
        // state that would be saved for it.
        const HistoricalInfo historicalInfo = ForgettingCurveUtils::createHistoricalInfoToSave(
                bigramEntry.getHistoricalInfo(), mHeaderPolicy);
        if (!ForgettingCurveUtils::needsToKeep(&historicalInfo, mHeaderPolicy)) {
            const BigramEntry invalidatedBigramEntry = bigramEntry.getInvalidatedEntry();
            return mBigramDictContent->writeBigramEntry(&invalidatedBigramEntry, entryPos);
        }
        const BigramEntry updatedBigramEntry = bigramEntry.updateHistoricalInfoAndGetEntry(&historicalInfo);
        if (!mBigramDictContent->writeBigramEntry(&updatedBigramEntry, entryPos)) {
            return false;
        }
        // Counted only after the write has succeeded, so the count holds no entry whose aged
        // history was not stored.
        ++(*outBigramCount);
        return true;
    });
}

template <class BigramDictContent, class TerminalPositionLookupTable>
int Ver4BigramListPolicyBase<BigramDictContent, TerminalPositionLookupTable>::getBigramEntryConut(
        const int terminalId) {
    const int bigramListPos = mBigramDictContent->getBigramListHeadPos(terminalId);
    if (bigramListPos == NO_DICT_POSITION) {
        return 0;
    }
    int bigramCount = 0;
    // A damaged list counts the entries read before the damage.
    mBigramDictContent->forEachEntryInList(bigramListPos, [&](const BigramEntry &bigramEntry, const int) {
        // Removed entries still occupy places in the list, so the result can be smaller than the
        // number of entries walked.
        if (bigramEntry.isValid()) {
            ++bigramCount;
        }
        return true;
    });
    return bigramCount;
}

// Tries three places in turn: a new list for a word without one, the pair's own or a removed slot,
// and last a new entry at the end of the list. Only the last two need the search by
// getSlotToUpdate.
template <class BigramDictContent, class TerminalPositionLookupTable>
template <bool LinksEntries>
bool Ver4BigramListPolicyBase<BigramDictContent, TerminalPositionLookupTable>::addNewEntryByLinking(
        const int terminalId, const int newTargetTerminalId, const BigramProperty *const bigramProperty,
        bool *const outAddedNewEntry) {
    // NO_PROBABILITY_VALUE is only a starting value; createUpdatedBigramEntryFrom puts in the
    // probability or the history of the property.
    const BigramEntry newBigramEntry(false /* hasNext */, NO_PROBABILITY_VALUE, newTargetTerminalId);
    const BigramEntry bigramEntryToWrite = createUpdatedBigramEntryFrom(&newBigramEntry, bigramProperty);
    const int bigramListPos = mBigramDictContent->getBigramListHeadPos(terminalId);
    if (bigramListPos == NO_DICT_POSITION) {
        // A new list: the entry and its terminator at the tail.
        if (!mBigramDictContent->createNewBigramList(terminalId)) {
            return false;
        }
        // The head is looked up again because the word had none until createNewBigramList gave it
        // one.
        int writingPos = mBigramDictContent->getBigramListHeadPos(terminalId);
        if (!mBigramDictContent->writeBigramEntryAndAdvancePosition(&bigramEntryToWrite, &writingPos) ||
            !mBigramDictContent->writeTerminator(writingPos)) {
            return false;
        }
        if (outAddedNewEntry) {
            *outAddedNewEntry = true;
        }
        return true;
    }

    const SlotSearchResult slot = getSlotToUpdate(newTargetTerminalId, bigramListPos);
    if (!slot.mIsWellFormed) {
        // The list cannot be read to its end: there is no tail that is safe to write after.
        return false;
    }
    if (slot.mEntryPosToUpdate != NO_DICT_POSITION) {
        // The pair's entry, or a removed one that is reused.
        const BigramEntry originalBigramEntry = mBigramDictContent->getBigramEntry(slot.mEntryPosToUpdate);
        // Reusing a removed slot gives the list one more live entry, while updating the pair's own
        // entry does not, so only the first is reported as added.
        if (!originalBigramEntry.isValid() && outAddedNewEntry) {
            *outAddedNewEntry = true;
        }
        // This changes nothing for the pair's own entry; a reused slot needs it to stand for the
        // new target.
        const BigramEntry updatedBigramEntry =
                originalBigramEntry.updateTargetTerminalIdAndGetEntry(newTargetTerminalId);
        const BigramEntry updatedBigramEntryToWrite =
                createUpdatedBigramEntryFrom(&updatedBigramEntry, bigramProperty);
        return mBigramDictContent->writeBigramEntry(&updatedBigramEntryToWrite, slot.mEntryPosToUpdate);
    }

    // Over the terminator when the list ends the content, else at the content's tail behind a link
    // from the old terminator.
    const int contentTailPos = mBigramDictContent->getContentTailPos();
    // For example, with entries of 10 bytes and the terminator at 40, a content tail of 50 means
    // the list comes last: the entry goes to 40 and the new terminator to 50. With the tail at 90,
    // the entry goes to 90, its terminator to 100, and the slot at 40 becomes a link to 90.
    const bool writesOverTerminator =
            contentTailPos == slot.mTailPos + mBigramDictContent->getBigramEntrySize();
    const int entryPos = writesOverTerminator ? slot.mTailPos : contentTailPos;
    int writingPos = entryPos;
    if (!mBigramDictContent->writeBigramEntryAndAdvancePosition(&bigramEntryToWrite, &writingPos) ||
        !mBigramDictContent->writeTerminator(writingPos)) {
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

// Walks the list once, looking for the target and remembering a removed slot on the way. mTailPos
// is set only when the terminator is reached, so it must not be used when the target itself was
// found.
template <class BigramDictContent, class TerminalPositionLookupTable>
template <bool LinksEntries>
typename Ver4BigramListPolicyBase<BigramDictContent, TerminalPositionLookupTable>::SlotSearchResult
Ver4BigramListPolicyBase<BigramDictContent, TerminalPositionLookupTable>::getSlotToUpdate(
        const int targetTerminalIdToFind, const int bigramListPos) const {
    SlotSearchResult result;
    const int entrySize = mBigramDictContent->getBigramEntrySize();
    const int maxEntryCount = mBigramDictContent->getMaxEntryCountInList();
    int invalidEntryPos = NO_DICT_POSITION;
    int readingPos = bigramListPos;
    // The bound ends the walk on a list that never reaches a terminator: with a maximum of 3, at
    // most 4 reads are made before the list is given up as damaged.
    for (int readCount = 0; readCount <= maxEntryCount; ++readCount) {
        const int previousPos = readingPos;
        const BigramEntry bigramEntry = mBigramDictContent->getBigramEntryAndAdvancePosition(&readingPos);
        if (readingPos == previousPos) {
            // Nothing could be read here: the list is damaged.
            return result;
        }
        // Counted back from where the read ended, not taken from previousPos: a read that starts
        // on a link ends behind the entry the link leads to, and that entry is the one to update.
        const int entryPos = readingPos - entrySize;
        if (!bigramEntry.hasNext()) {
            // An entry without a successor is accepted as the end only if a terminator really
            // stands there; otherwise the result stays not well formed and the caller writes
            // nothing.
            if (!mBigramDictContent->isTerminatorAt(entryPos)) {
                return result;
            }
            result.mTailPos = entryPos;
            // Handed out only at the terminator, because the target could still follow a removed
            // slot, and reusing the slot too early would put the pair in the list twice.
            result.mEntryPosToUpdate = invalidEntryPos;
            result.mIsWellFormed = true;
            return result;
        }
        if (bigramEntry.getTargetTerminalId() == targetTerminalIdToFind) {
            result.mEntryPosToUpdate = entryPos;
            result.mIsWellFormed = true;
            return result;
        }
        if (!bigramEntry.isValid()) {
            invalidEntryPos = entryPos;
        }
    }
    // More entries than the content can hold: the links go round in a circle.
    return result;
}

// getEntryPosToUpdate decides the way: an entry position without a tail position means a write in
// place, a tail position means growing where the list lies, and neither means copying the list
// first, provided something in it could be read.
template <class BigramDictContent, class TerminalPositionLookupTable>
template <bool LinksEntries>
bool Ver4BigramListPolicyBase<BigramDictContent, TerminalPositionLookupTable>::addNewEntryByCopying(
        const int terminalId, const int newTargetTerminalId, const BigramProperty *const bigramProperty,
        bool *const outAddedNewEntry) {
    const BigramEntry newEntry(false /* hasNext */, NO_PROBABILITY_VALUE, newTargetTerminalId);
    const BigramEntry newEntryToWrite = createUpdatedBigramEntryFrom(&newEntry, bigramProperty);
    const int bigramListPos = mBigramDictContent->getBigramListHeadPos(terminalId);
    int tailEntryPos = NO_DICT_POSITION;
    int readEntryCount = 0;
    if (bigramListPos != NO_DICT_POSITION) {
        const int entryPosToUpdate =
                getEntryPosToUpdate(newTargetTerminalId, bigramListPos, &tailEntryPos, &readEntryCount);
        // A list that ends at the tail grows even if it has a removed slot, since appending there
        // needs no copy.
        if (tailEntryPos == NO_DICT_POSITION && entryPosToUpdate != NO_DICT_POSITION) {
            // The pair exists, or a removed slot of a list that would otherwise be copied is reused.
            const BigramEntry originalBigramEntry = mBigramDictContent->getBigramEntry(entryPosToUpdate);
            if (!originalBigramEntry.isValid() && outAddedNewEntry) {
                *outAddedNewEntry = true;
            }
            // Built from the stored entry and not from newEntryToWrite, whose "has next" is clear:
            // written into the middle of a list, that would cut off every entry behind it.
            const BigramEntry updatedEntry =
                    createUpdatedBigramEntryFrom(&originalBigramEntry, bigramProperty)
                            .updateTargetTerminalIdAndGetEntry(newTargetTerminalId);
            return mBigramDictContent->writeBigramEntry(&updatedEntry, entryPosToUpdate);
        }
    }
    if (bigramListPos == NO_DICT_POSITION || readEntryCount == 0) {
        // No list, or a head at which nothing can be read (a list whose first entry was never
        // written): a one-entry list at the tail, "has next" clear, named by the table only once it
        // is written.
        const int newListPos = mBigramDictContent->getContentTailPos();
        if (!mBigramDictContent->writeBigramEntryAtTail(&newEntryToWrite) ||
            !mBigramDictContent->setBigramListHeadPos(terminalId, newListPos)) {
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
        // The copy also sets tailEntryPos to its own last entry, so the steps below work the same
        // for a copied list and for one that was at the tail already.
        if (!mBigramDictContent->copyBigramList(bigramListPos, newListPos, &tailEntryPos)) {
            return false;
        }
    }
    // The entry is written before the flag that leads to it. With entries of 10 bytes at 40 and 50
    // and the tail at 60, the new one goes to 60 and then the entry at 50 gets "has next"; if the
    // first write fails, the list still ends at 50.
    if (!mBigramDictContent->writeBigramEntryAtTail(&newEntryToWrite) ||
        !updateHasNextFlag(true /* hasNext */, tailEntryPos)) {
        return false;
    }
    // The table moves to the copy only now, so any earlier failure leaves the word with its old
    // list. A list grown in place keeps its head.
    if (newListPos != NO_DICT_POSITION && !mBigramDictContent->setBigramListHeadPos(terminalId, newListPos)) {
        return false;
    }
    if (outAddedNewEntry) {
        *outAddedNewEntry = true;
    }
    return true;
}

// The returned position and *outTailEntryPos must be read together: a removed entry's position can
// come back along with a tail position, but the target's own position never does.
template <class BigramDictContent, class TerminalPositionLookupTable>
template <bool LinksEntries>
int Ver4BigramListPolicyBase<BigramDictContent, TerminalPositionLookupTable>::getEntryPosToUpdate(
        const int targetTerminalIdToFind, const int bigramListPos, int *const outTailEntryPos,
        int *const outReadEntryCount) const {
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
    // Ends at the entry whose "has next" is clear, or at the bound if the flags never end the list
    // within the number of entries it may have.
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
        // Returns before the tail check below, so a target that is the last entry at the tail is
        // updated in place and not appended a second time.
        if (bigramEntry.getTargetTerminalId() == targetTerminalIdToFind) {
            return entryPos;
        }
        if (!bigramEntry.isValid()) {
            invalidEntryPos = entryPos;
        }
        // Both conditions are needed: the entry must be the last of its list, and the position
        // behind it must be the content's tail, or an appended entry would not directly follow it.
        if (!hasNext && mBigramDictContent->isContentTailPos(readingPos) && outTailEntryPos) {
            *outTailEntryPos = entryPos;
        }
    }
    return invalidEntryPos;
}

template <class BigramDictContent, class TerminalPositionLookupTable>
template <bool LinksEntries>
bool Ver4BigramListPolicyBase<BigramDictContent, TerminalPositionLookupTable>::updateHasNextFlag(
        const bool hasNext, const int bigramEntryPos) {
    int readingPos = bigramEntryPos;
    const BigramEntry bigramEntry = mBigramDictContent->getBigramEntryAndAdvancePosition(&readingPos);
    // A position that did not advance means nothing was read, and writing the entry back would
    // store contents that never came from the list.
    if (readingPos == bigramEntryPos) {
        return false;
    }
    const BigramEntry updatedBigramEntry = bigramEntry.updateHasNextAndGetEntry(hasNext);
    return mBigramDictContent->writeBigramEntry(&updatedBigramEntry, bigramEntryPos);
}

// Returns a new entry and leaves the original untouched; the callers write the result themselves.
template <class BigramDictContent, class TerminalPositionLookupTable>
const BigramEntry
Ver4BigramListPolicyBase<BigramDictContent, TerminalPositionLookupTable>::createUpdatedBigramEntryFrom(
        const BigramEntry *const originalBigramEntry, const BigramProperty *const bigramProperty) const {
    // The header decides here, for the whole dictionary. With history, the property's timestamp,
    // level and count are combined with the entry's earlier history, so repeated additions build
    // on each other; without it, the new probability simply replaces the old one.
    if (mHeaderPolicy->hasHistoricalInfo()) {
        const HistoricalInfo historicalInfoForUpdate(bigramProperty->getTimestamp(),
                                                     bigramProperty->getLevel(), bigramProperty->getCount());
        const HistoricalInfo updatedHistoricalInfo = ForgettingCurveUtils::createUpdatedHistoricalInfo(
                originalBigramEntry->getHistoricalInfo(), bigramProperty->getProbability(),
                &historicalInfoForUpdate, mHeaderPolicy);
        return originalBigramEntry->updateHistoricalInfoAndGetEntry(&updatedHistoricalInfo);
    }
    return originalBigramEntry->updateProbabilityAndGetEntry(bigramProperty->getProbability());
}

}  // namespace vocabrix
