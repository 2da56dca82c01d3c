#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_gc_event_listeners.h"

#include "libDict/defines.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_writing_utils.h"
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"
#include "libDict/utils/char_utils.h"

namespace vocabrix {

namespace {

// The beginning-of-sentence entry: a terminal not-a-word whose first code point lies outside Unicode.
// It is always kept, and never counted as a word.
bool isBeginningOfSentenceEntry(const PtNodeParams *const ptNodeParams) {
    return ptNodeParams->isTerminal() && ptNodeParams->getCodePointCount() > 0 &&
           !CharUtils::isInUnicodeSpace(ptNodeParams->getCodePoints()[0]) && ptNodeParams->isNotAWord();
}

}  // namespace

bool DynamicPtGcEventListeners::TraversePolicyToUpdateUnigramProbabilityAndMarkUselessPtNodesAsDeleted ::
        onAscend() {
    if (mValueStack.empty()) {
        return false;
    }
    mChildrenValue = mValueStack.back();
    mValueStack.pop_back();
    return true;
}

bool DynamicPtGcEventListeners::TraversePolicyToUpdateUnigramProbabilityAndMarkUselessPtNodesAsDeleted ::
        onDescend(const int /* ptNodeArrayPos */) {
    mValueStack.push_back(0);
    mChildrenValue = 0;
    return true;
}

bool DynamicPtGcEventListeners::TraversePolicyToUpdateUnigramProbabilityAndMarkUselessPtNodesAsDeleted ::
        onVisitingPtNode(const PtNodeParams *const ptNodeParams) {
    const bool isBeginningOfSentence = isBeginningOfSentenceEntry(ptNodeParams);
    // A removed word never survives; its node may, as a plain prefix of kept words.
    const bool isRemovedWord = ptNodeParams->isDeleted();
    bool isUselessPtNode = !ptNodeParams->isTerminal() || isRemovedWord;
    if (ptNodeParams->isTerminal() && !isBeginningOfSentence && !isRemovedWord) {
        bool needsToKeepPtNode = true;
        if (!mPtNodeWriter->updatePtNodeProbabilityAndGetNeedsToKeepPtNodeAfterGC(ptNodeParams,
                                                                                  &needsToKeepPtNode)) {
            return false;
        }
        if (!needsToKeepPtNode) {
            isUselessPtNode = true;
        }
    }
    if (mChildrenValue > 0) {
        isUselessPtNode = false;
        // Copied as it stands, a deleted node would be dropped together with the kept words below
        // it; in this state it is copied as a node that holds no word.
        if (isRemovedWord && !mPtNodeWriter->markPtNodeAsWillBecomeNonTerminal(ptNodeParams)) {
            return false;
        }
    } else if (ptNodeParams->isTerminal()) {
        // None of its children were kept.
        if (!mPtNodeWriter->updateChildrenPosition(ptNodeParams, NO_DICT_POSITION)) {
            return false;
        }
    }
    if (isUselessPtNode) {
        if (!mPtNodeWriter->markPtNodeAsDeleted(ptNodeParams)) {
            return false;
        }
    } else {
        if (!mValueStack.empty()) {
            mValueStack.back() += 1;
        }
        if (ptNodeParams->isTerminal() && !isBeginningOfSentence && !isRemovedWord) {
            mValidUnigramCount += 1;
        }
    }
    // The next node of the chain, when it has no children, is visited without a descend and an
    // ascend and must not inherit this node's children.
    mChildrenValue = 0;
    return true;
}

bool DynamicPtGcEventListeners::TraversePolicyToUpdateBigramProbability::onVisitingPtNode(
        const PtNodeParams *const ptNodeParams) {
    if (!ptNodeParams->isDeleted()) {
        int bigramEntryCount = 0;
        if (!mPtNodeWriter->updateAllBigramEntriesAndDeleteUselessEntries(ptNodeParams, &bigramEntryCount)) {
            return false;
        }
        mValidBigramEntryCount += bigramEntryCount;
    }
    return true;
}

bool DynamicPtGcEventListeners::TraversePolicyToPlaceAndWriteValidPtNodesToBuffer::onDescend(
        const int ptNodeArrayPos) {
    mValidPtNodeCount = 0;
    int writingPos = mBufferToWrite->getTailPosition();
    mDictPositionRelocationMap->mPtNodeArrayPositionRelocationMap.emplace(ptNodeArrayPos, writingPos);
    // A placeholder, patched once the chain's surviving nodes are counted.
    mPtNodeArraySizeFieldPos = writingPos;
    return DynamicPtWritingUtils::writePtNodeArraySizeAndAdvancePosition(mBufferToWrite, 0 /* arraySize */,
                                                                         &writingPos);
}

bool DynamicPtGcEventListeners::TraversePolicyToPlaceAndWriteValidPtNodesToBuffer ::
        onReadingPtNodeArrayTail() {
    // The whole old chain becomes one array: no forward link.
    int writingPos = mBufferToWrite->getTailPosition();
    if (!DynamicPtWritingUtils::writeForwardLinkPositionAndAdvancePosition(mBufferToWrite, NO_DICT_POSITION,
                                                                           &writingPos)) {
        return false;
    }
    int sizeFieldPos = mPtNodeArraySizeFieldPos;
    return DynamicPtWritingUtils::writePtNodeArraySizeAndAdvancePosition(
            mBufferToWrite, static_cast<size_t>(mValidPtNodeCount), &sizeFieldPos);
}

bool DynamicPtGcEventListeners::TraversePolicyToPlaceAndWriteValidPtNodesToBuffer ::onVisitingPtNode(
        const PtNodeParams *const ptNodeParams) {
    if (ptNodeParams->isDeleted()) {
        mDictPositionRelocationMap->mPtNodePositionRelocationMap.emplace(ptNodeParams->getHeadPos(),
                                                                         NO_DICT_POSITION);
        return true;
    }
    int writingPos = mBufferToWrite->getTailPosition();
    mDictPositionRelocationMap->mPtNodePositionRelocationMap.emplace(ptNodeParams->getHeadPos(), writingPos);
    mValidPtNodeCount += 1;
    return mPtNodeWriter->writePtNodeAndAdvancePosition(ptNodeParams, &writingPos);
}

bool DynamicPtGcEventListeners::TraversePolicyToUpdateAllPositionFields::onVisitingPtNode(
        const PtNodeParams *const ptNodeParams) {
    int bigramEntryCount = 0;
    if (!mPtNodeWriter->updateAllPositionFields(ptNodeParams, mDictPositionRelocationMap,
                                                &bigramEntryCount)) {
        return false;
    }
    if (ptNodeParams->isTerminal()) {
        mUnigramCount += 1;
    }
    return true;
}

}  // namespace vocabrix
