#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_patricia_trie_node_writer.h"

#include "libDict/suggest/policyimpl/dictionary/header/header_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_reading_utils.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_writing_utils.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/patricia_trie_reading_utils.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_reader.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/bigram/ver4_bigram_list_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_dict_buffers.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_dict_constants.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_shortcut_list_policy.h"
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"
#include "libDict/suggest/policyimpl/dictionary/utils/forgetting_curve_utils.h"

namespace vocabrix::backward::v402 {

bool Ver4PatriciaTrieNodeWriter::writeNodeState(const PtNodeParams *const ptNodeParams, const uint8_t state) {
    const int headPos = ptNodeParams->getHeadPos();
    if (headPos < 0 || headPos >= mTrieBuffer->getTailPosition()) {
        return false;
    }
    const uint8_t originalFlags = static_cast<uint8_t>(mTrieBuffer->readUint(DynamicPtWritingUtils::NODE_FLAG_FIELD_SIZE, headPos));
    const uint8_t updatedFlags =
            static_cast<uint8_t>((originalFlags & static_cast<uint8_t>(~DynamicPtReadingUtils::MASK_MOVED)) | state);
    return DynamicPtWritingUtils::writeFlags(mTrieBuffer, updatedFlags, headPos);
}

bool Ver4PatriciaTrieNodeWriter::markPtNodeAsDeleted(const PtNodeParams *const toBeUpdatedPtNodeParams) {
    if (!writeNodeState(toBeUpdatedPtNodeParams, DynamicPtReadingUtils::FLAG_IS_DELETED)) {
        return false;
    }
    if (toBeUpdatedPtNodeParams->isTerminal()) {
        // The word's probability and lists are dropped by the next garbage collection.
        return mBuffers->getMutableTerminalPositionLookupTable()->setTerminalPtNodePosition(
                toBeUpdatedPtNodeParams->getTerminalId(), NO_DICT_POSITION);
    }
    return true;
}

bool Ver4PatriciaTrieNodeWriter::markPtNodeAsMoved(const PtNodeParams *const toBeUpdatedPtNodeParams,
                                                   const int movedPos, const int bigramLinkedNodePos) {
    if (!writeNodeState(toBeUpdatedPtNodeParams, DynamicPtReadingUtils::FLAG_IS_MOVED)) {
        return false;
    }
    int writingPos = toBeUpdatedPtNodeParams->getHeadPos() + DynamicPtWritingUtils::NODE_FLAG_FIELD_SIZE;
    // The parent field of a moved node leads to its copy.
    if (!DynamicPtWritingUtils::writeParentPosOffsetAndAdvancePosition(
                mTrieBuffer, movedPos, toBeUpdatedPtNodeParams->getHeadPos(), &writingPos)) {
        return false;
    }
    if (toBeUpdatedPtNodeParams->hasChildren()) {
        // Every child of the chain now has the copy as its parent.
        mReadingHelper.startAtPtNodeArray(toBeUpdatedPtNodeParams->getChildrenPos());
        while (!mReadingHelper.isAtEnd()) {
            const PtNodeParams childPtNodeParams(mReadingHelper.fetchCurrentPtNode());
            if (!childPtNodeParams.isValid()) {
                break;
            }
            int parentOffsetFieldPos = childPtNodeParams.getHeadPos() + DynamicPtWritingUtils::NODE_FLAG_FIELD_SIZE;
            if (!DynamicPtWritingUtils::writeParentPosOffsetAndAdvancePosition(
                        mTrieBuffer, bigramLinkedNodePos, childPtNodeParams.getHeadPos(), &parentOffsetFieldPos)) {
                return false;
            }
            mReadingHelper.moveToNextSibling(childPtNodeParams);
        }
        if (mReadingHelper.hasReadingError()) {
            return false;
        }
    }
    return true;
}

bool Ver4PatriciaTrieNodeWriter::markPtNodeAsWillBecomeNonTerminal(const PtNodeParams *const toBeUpdatedPtNodeParams) {
    // The id leaves the table first, so that a failure never leaves it pointing at a non-word.
    if (!mBuffers->getMutableTerminalPositionLookupTable()->setTerminalPtNodePosition(
                toBeUpdatedPtNodeParams->getTerminalId(), NO_DICT_POSITION)) {
        return false;
    }
    return writeNodeState(toBeUpdatedPtNodeParams, DynamicPtReadingUtils::FLAG_WILL_BECOME_NON_TERMINAL);
}

bool Ver4PatriciaTrieNodeWriter::updatePtNodeUnigramProperty(const PtNodeParams *const toBeUpdatedPtNodeParams,
                                                             const UnigramProperty *const unigramProperty) {
    // Update probability and historical information.
    if (!toBeUpdatedPtNodeParams->isTerminal() || toBeUpdatedPtNodeParams->getTerminalId() < 0) {
        return false;
    }
    ProbabilityDictContent *const probabilityContent = mBuffers->getMutableProbabilityDictContent();
    const ProbabilityEntry originalProbabilityEntry =
            probabilityContent->getProbabilityEntry(toBeUpdatedPtNodeParams->getTerminalId());
    const ProbabilityEntry probabilityEntry = createUpdatedEntryFrom(&originalProbabilityEntry, unigramProperty);
    return probabilityContent->setProbabilityEntry(toBeUpdatedPtNodeParams->getTerminalId(), &probabilityEntry);
}

bool Ver4PatriciaTrieNodeWriter::updatePtNodeProbabilityAndGetNeedsToKeepPtNodeAfterGC(
        const PtNodeParams *const toBeUpdatedPtNodeParams, bool *const outNeedsToKeepPtNode) {
    if (!toBeUpdatedPtNodeParams->isTerminal()) {
        return false;
    }
    if (toBeUpdatedPtNodeParams->isDeleted()) {
        // A removed word is not kept. Its node becomes a plain non-terminal, so that when longer words
        // below it survive, the collection copies it (without terminal id) instead of dropping it
        // together with the way to those words; when nothing below survives it is deleted again.
        if (!markPtNodeAsWillBecomeNonTerminal(toBeUpdatedPtNodeParams)) {
            return false;
        }
        *outNeedsToKeepPtNode = false;
        return true;
    }
    if (toBeUpdatedPtNodeParams->getTerminalId() < 0) {
        return false;
    }
    ProbabilityDictContent *const probabilityContent = mBuffers->getMutableProbabilityDictContent();
    const ProbabilityEntry originalProbabilityEntry =
            probabilityContent->getProbabilityEntry(toBeUpdatedPtNodeParams->getTerminalId());
    if (!originalProbabilityEntry.hasHistoricalInfo()) {
        *outNeedsToKeepPtNode = true;
        return true;
    }
    const HistoricalInfo historicalInfo =
            ForgettingCurveUtils::createHistoricalInfoToSave(originalProbabilityEntry.getHistoricalInfo(), mHeaderPolicy);
    const ProbabilityEntry probabilityEntry =
            originalProbabilityEntry.createEntryWithUpdatedHistoricalInfo(&historicalInfo);
    if (!probabilityContent->setProbabilityEntry(toBeUpdatedPtNodeParams->getTerminalId(), &probabilityEntry)) {
        return false;
    }
    const bool isValid = ForgettingCurveUtils::needsToKeep(&historicalInfo, mHeaderPolicy);
    if (!isValid) {
        if (!markPtNodeAsWillBecomeNonTerminal(toBeUpdatedPtNodeParams)) {
            return false;
        }
    }
    *outNeedsToKeepPtNode = isValid;
    return true;
}

bool Ver4PatriciaTrieNodeWriter::updateChildrenPosition(const PtNodeParams *const toBeUpdatedPtNodeParams,
                                                        const int newChildrenPosition) {
    int childrenPosFieldPos = toBeUpdatedPtNodeParams->getChildrenPosFieldPos();
    if (childrenPosFieldPos == NO_DICT_POSITION) {
        return false;
    }
    return DynamicPtWritingUtils::writeChildrenPositionAndAdvancePosition(mTrieBuffer, newChildrenPosition,
                                                                         &childrenPosFieldPos);
}

bool Ver4PatriciaTrieNodeWriter::updateTerminalId(const PtNodeParams *const toBeUpdatedPtNodeParams,
                                                  const int newTerminalId) {
    if (toBeUpdatedPtNodeParams->getTerminalIdFieldPos() == NO_DICT_POSITION || newTerminalId < 0) {
        return false;
    }
    return mTrieBuffer->writeUint(static_cast<uint32_t>(newTerminalId), Ver4DictConstants::TERMINAL_ID_FIELD_SIZE,
                                  toBeUpdatedPtNodeParams->getTerminalIdFieldPos());
}

bool Ver4PatriciaTrieNodeWriter::writePtNodeAndAdvancePosition(const PtNodeParams *const ptNodeParams,
                                                               int *const ptNodeWritingPos) {
    return writePtNodeAndGetTerminalIdAndAdvancePosition(ptNodeParams, nullptr, ptNodeWritingPos);
}

bool Ver4PatriciaTrieNodeWriter::writeNewTerminalPtNodeAndAdvancePosition(const PtNodeParams *const ptNodeParams,
                                                                          const UnigramProperty *const unigramProperty,
                                                                          int *const ptNodeWritingPos) {
    int terminalId = Ver4DictConstants::NOT_A_TERMINAL_ID;
    if (!writePtNodeAndGetTerminalIdAndAdvancePosition(ptNodeParams, &terminalId, ptNodeWritingPos)) {
        return false;
    }
    if (terminalId == Ver4DictConstants::NOT_A_TERMINAL_ID) {
        return false;
    }
    // Write probability.
    const ProbabilityEntry newProbabilityEntry;
    const ProbabilityEntry probabilityEntryToWrite = createUpdatedEntryFrom(&newProbabilityEntry, unigramProperty);
    return mBuffers->getMutableProbabilityDictContent()->setProbabilityEntry(terminalId, &probabilityEntryToWrite);
}

bool Ver4PatriciaTrieNodeWriter::addNgramEntry(const IntArrayView prevWordIds, const int wordId,
                                               const BigramProperty *const bigramProperty,
                                               bool *const outAddedNewEntry) {
    if (prevWordIds.size() != 1 || prevWordIds[0] < 0 || wordId < 0) {
        return false;
    }
    if (!mBigramPolicy->addNewEntry(prevWordIds[0], wordId, bigramProperty, outAddedNewEntry)) {
        return false;
    }
    const PtNodeParams prevWordPtNodeParams = mPtNodeReader->fetchPtNodeParamsInBufferFromPtNodePos(
            mBuffers->getTerminalPositionLookupTable()->getTerminalPtNodePosition(prevWordIds[0]));
    if (!prevWordPtNodeParams.isValid()) {
        return false;
    }
    if (PatriciaTrieReadingUtils::hasBigrams(prevWordPtNodeParams.getFlags())) {
        return true;
    }
    return updatePtNodeFlags(prevWordPtNodeParams.getHeadPos(), prevWordPtNodeParams.isBlacklisted(),
                             prevWordPtNodeParams.isNotAWord(), prevWordPtNodeParams.isTerminal(),
                             PatriciaTrieReadingUtils::hasShortcutTargets(prevWordPtNodeParams.getFlags()),
                             true /* hasBigrams */, prevWordPtNodeParams.getCodePointCount() > 1);
}

bool Ver4PatriciaTrieNodeWriter::removeNgramEntry(const IntArrayView prevWordIds, const int wordId) {
    if (prevWordIds.size() != 1 || prevWordIds[0] < 0 || wordId < 0) {
        return false;
    }
    return mBigramPolicy->removeEntry(prevWordIds[0], wordId);
}

bool Ver4PatriciaTrieNodeWriter::updateAllBigramEntriesAndDeleteUselessEntries(
        const PtNodeParams *const sourcePtNodeParams, int *const outBigramEntryCount) {
    return mBigramPolicy->updateAllBigramEntriesAndDeleteUselessEntries(sourcePtNodeParams->getTerminalId(),
                                                                        outBigramEntryCount);
}

bool Ver4PatriciaTrieNodeWriter::updateAllPositionFields(const PtNodeParams *const toBeUpdatedPtNodeParams,
                                                         const DictPositionRelocationMap *const dictPositionRelocationMap,
                                                         int *const outBigramEntryCount) {
    int parentPos = toBeUpdatedPtNodeParams->getParentPos();
    if (parentPos != NO_DICT_POSITION) {
        const auto it = dictPositionRelocationMap->mPtNodePositionRelocationMap.find(parentPos);
        if (it != dictPositionRelocationMap->mPtNodePositionRelocationMap.end()) {
            parentPos = it->second;
        }
    }
    int writingPos = toBeUpdatedPtNodeParams->getHeadPos() + DynamicPtWritingUtils::NODE_FLAG_FIELD_SIZE;
    // Write updated parent offset.
    if (!DynamicPtWritingUtils::writeParentPosOffsetAndAdvancePosition(mTrieBuffer, parentPos,
                                                                       toBeUpdatedPtNodeParams->getHeadPos(),
                                                                       &writingPos)) {
        return false;
    }
    // Updates children position.
    int childrenPos = toBeUpdatedPtNodeParams->getChildrenPos();
    if (childrenPos != NO_DICT_POSITION) {
        const auto it = dictPositionRelocationMap->mPtNodeArrayPositionRelocationMap.find(childrenPos);
        if (it != dictPositionRelocationMap->mPtNodeArrayPositionRelocationMap.end()) {
            childrenPos = it->second;
        }
    }
    if (!updateChildrenPosition(toBeUpdatedPtNodeParams, childrenPos)) {
        return false;
    }
    if (outBigramEntryCount) {
        *outBigramEntryCount = mBigramPolicy->getBigramEntryConut(toBeUpdatedPtNodeParams->getTerminalId());
    }
    return true;
}

bool Ver4PatriciaTrieNodeWriter::addShortcutTarget(const PtNodeParams *const ptNodeParams,
                                                   const int *const targetCodePoint, const int targetCodePointCount,
                                                   const int shortcutProbability) {
    if (ptNodeParams->getTerminalId() < 0) {
        return false;
    }
    if (!mShortcutPolicy->addNewShortcut(ptNodeParams->getTerminalId(), targetCodePoint, targetCodePointCount,
                                         shortcutProbability)) {
        return false;
    }
    if (PatriciaTrieReadingUtils::hasShortcutTargets(ptNodeParams->getFlags())) {
        return true;
    }
    return updatePtNodeFlags(ptNodeParams->getHeadPos(), ptNodeParams->isBlacklisted(), ptNodeParams->isNotAWord(),
                             ptNodeParams->isTerminal(), true /* hasShortcutTargets */,
                             PatriciaTrieReadingUtils::hasBigrams(ptNodeParams->getFlags()),
                             ptNodeParams->getCodePointCount() > 1);
}

bool Ver4PatriciaTrieNodeWriter::updatePtNodeHasBigramsAndShortcutTargetsFlags(const PtNodeParams *const ptNodeParams) {
    const bool hasBigrams =
            mBuffers->getBigramDictContent()->getBigramListHeadPos(ptNodeParams->getTerminalId()) != NO_DICT_POSITION;
    const bool hasShortcutTargets =
            mBuffers->getShortcutDictContent()->getShortcutListHeadPos(ptNodeParams->getTerminalId())
            != NO_DICT_POSITION;
    return updatePtNodeFlags(ptNodeParams->getHeadPos(), ptNodeParams->isBlacklisted(), ptNodeParams->isNotAWord(),
                             ptNodeParams->isTerminal(), hasShortcutTargets, hasBigrams,
                             ptNodeParams->getCodePointCount() > 1);
}

bool Ver4PatriciaTrieNodeWriter::updatePtNodeFlags(const int ptNodePos, const bool isBlacklisted,
                                                   const bool isNotAWord, const bool isTerminal,
                                                   const bool hasShortcutTargets, const bool hasBigrams,
                                                   const bool hasMultipleChars) {
    // Create node flags and write them.
    uint8_t flags = PatriciaTrieReadingUtils::FLAG_CHILDREN_POSITION_TYPE_THREEBYTES;
    if (hasMultipleChars) {
        flags |= PatriciaTrieReadingUtils::FLAG_HAS_MULTIPLE_CHARS;
    }
    if (isTerminal) {
        flags |= PatriciaTrieReadingUtils::FLAG_IS_TERMINAL;
    }
    if (hasShortcutTargets) {
        flags |= PatriciaTrieReadingUtils::FLAG_HAS_SHORTCUT_TARGETS;
    }
    if (hasBigrams) {
        flags |= PatriciaTrieReadingUtils::FLAG_HAS_BIGRAMS;
    }
    if (isNotAWord) {
        flags |= PatriciaTrieReadingUtils::FLAG_IS_NOT_A_WORD;
    }
    if (isBlacklisted) {
        flags |= PatriciaTrieReadingUtils::FLAG_IS_BLACKLISTED;
    }
    return DynamicPtWritingUtils::writeFlags(mTrieBuffer, flags, ptNodePos);
}

bool Ver4PatriciaTrieNodeWriter::writePtNodeAndGetTerminalIdAndAdvancePosition(const PtNodeParams *const ptNodeParams,
                                                                               int *const outTerminalId,
                                                                               int *const ptNodeWritingPos) {
    const int nodePos = *ptNodeWritingPos;
    // Write placeholder for flags. The real flags will be written at the end of this function.
    if (!DynamicPtWritingUtils::writeFlagsAndAdvancePosition(mTrieBuffer, 0 /* nodeFlags */, ptNodeWritingPos)) {
        return false;
    }
    if (!DynamicPtWritingUtils::writeParentPosOffsetAndAdvancePosition(mTrieBuffer, ptNodeParams->getParentPos(),
                                                                       nodePos, ptNodeWritingPos)) {
        return false;
    }
    if (!DynamicPtWritingUtils::writeCodePointsAndAdvancePosition(mTrieBuffer, ptNodeParams->getCodePoints(),
                                                                  ptNodeParams->getCodePointCount(),
                                                                  ptNodeWritingPos)) {
        return false;
    }
    int terminalId = Ver4DictConstants::NOT_A_TERMINAL_ID;
    if (!ptNodeParams->willBecomeNonTerminal()) {
        if (ptNodeParams->getTerminalId() != Ver4DictConstants::NOT_A_TERMINAL_ID) {
            terminalId = ptNodeParams->getTerminalId();
        } else if (ptNodeParams->isTerminal()) {
            // Write terminal information using a new terminal id.
            terminalId = mBuffers->getTerminalPositionLookupTable()->getNextTerminalId();
        }
    }
    const bool isTerminal = terminalId != Ver4DictConstants::NOT_A_TERMINAL_ID;
    if (isTerminal) {
        // Update the lookup table.
        if (terminalId < 0
            || !mBuffers->getMutableTerminalPositionLookupTable()->setTerminalPtNodePosition(terminalId, nodePos)) {
            return false;
        }
        // Write terminal Id.
        if (!mTrieBuffer->writeUintAndAdvancePosition(static_cast<uint32_t>(terminalId),
                                                      Ver4DictConstants::TERMINAL_ID_FIELD_SIZE, ptNodeWritingPos)) {
            return false;
        }
        if (outTerminalId) {
            *outTerminalId = terminalId;
        }
    }
    if (!DynamicPtWritingUtils::writeChildrenPositionAndAdvancePosition(mTrieBuffer, ptNodeParams->getChildrenPos(),
                                                                        ptNodeWritingPos)) {
        return false;
    }
    return updatePtNodeFlags(nodePos, ptNodeParams->isBlacklisted(), ptNodeParams->isNotAWord(), isTerminal,
                             PatriciaTrieReadingUtils::hasShortcutTargets(ptNodeParams->getFlags()),
                             PatriciaTrieReadingUtils::hasBigrams(ptNodeParams->getFlags()),
                             ptNodeParams->getCodePointCount() > 1 /* hasMultipleChars */);
}

const ProbabilityEntry Ver4PatriciaTrieNodeWriter::createUpdatedEntryFrom(
        const ProbabilityEntry *const originalProbabilityEntry, const UnigramProperty *const unigramProperty) const {
    if (mHeaderPolicy->hasHistoricalInfo()) {
        const HistoricalInfo historicalInfoForUpdate(unigramProperty->getTimestamp(), unigramProperty->getLevel(),
                                                     unigramProperty->getCount());
        const HistoricalInfo updatedHistoricalInfo = ForgettingCurveUtils::createUpdatedHistoricalInfo(
                originalProbabilityEntry->getHistoricalInfo(), unigramProperty->getProbability(),
                &historicalInfoForUpdate, mHeaderPolicy);
        return originalProbabilityEntry->createEntryWithUpdatedHistoricalInfo(&updatedHistoricalInfo);
    }
    return originalProbabilityEntry->createEntryWithUpdatedProbability(unigramProperty->getProbability());
}

}  // namespace vocabrix::backward::v402
