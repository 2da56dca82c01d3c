// Member definitions of Ver4PatriciaTrieNodeWriterBase. Included only by the source file of each
// format, which instantiates the template for its traits.
#pragma once

#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_patricia_trie_node_writer_base.h"

#include "libDict/suggest/policyimpl/dictionary/header/header_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_reading_utils.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_writing_utils.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/patricia_trie_reading_utils.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_reader.h"
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"
#include "libDict/suggest/policyimpl/dictionary/utils/forgetting_curve_utils.h"

namespace vocabrix {

// Changes PtNodes in the trie buffer and keeps the terminal lookup table, probabilities, bigrams
// and shortcuts in step with them. Existing nodes are edited in place, through their flags byte or
// a fixed-width field, while new nodes and copies are written field by field at a position that
// advances. The terminal id joins the two sides: the node stores it, the table maps it back to the
// node, and the contents use it as their key. Methods return false at the first step that fails
// and do not undo the steps already done.
template <class Traits>
bool Ver4PatriciaTrieNodeWriterBase<Traits>::writeNodeState(const PtNodeParams *const ptNodeParams,
                                                            const uint8_t state) {
    const int headPos = ptNodeParams->getHeadPos();
    // A negative position, or one at or past the tail, holds no node, so this is checked before
    // the flags are read.
    if (headPos < 0 || headPos >= mTrieBuffer->getTailPosition()) {
        return false;
    }
    const uint8_t originalFlags =
            static_cast<uint8_t>(mTrieBuffer->readUint(DynamicPtWritingUtils::NODE_FLAG_FIELD_SIZE, headPos));
    // The old state is cleared before the new one is set, so two states never mix in one byte.
    // Bits outside the mask keep their values, which matters because the reader uses the flags to
    // work out the layout of the fields that follow.
    const uint8_t updatedFlags = static_cast<uint8_t>(
            (originalFlags & static_cast<uint8_t>(~DynamicPtReadingUtils::MASK_MOVED)) | state);
    return DynamicPtWritingUtils::writeFlags(mTrieBuffer, updatedFlags, headPos);
}

// Deletes a word by marking its node and emptying its slot in the lookup table. The node's bytes
// stay where they are, so the positions of its siblings and children do not change. A non-terminal
// node has no slot, so for it the flag is the whole change.
template <class Traits>
bool Ver4PatriciaTrieNodeWriterBase<Traits>::markPtNodeAsDeleted(
        const PtNodeParams *const toBeUpdatedPtNodeParams) {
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

// Turns the old node into a forward link to its copy and gives the children their new parent. The
// reader follows the link only when it leads forward, so movedPos has to be greater than the old
// node's head position; otherwise the node reads as empty.
template <class Traits>
bool Ver4PatriciaTrieNodeWriterBase<Traits>::markPtNodeAsMoved(
        const PtNodeParams *const toBeUpdatedPtNodeParams, const int movedPos,
        const int bigramLinkedNodePos) {
    if (!writeNodeState(toBeUpdatedPtNodeParams, DynamicPtReadingUtils::FLAG_IS_MOVED)) {
        return false;
    }
    // The parent field comes directly after the flags, so the writing position starts just past
    // them.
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
            // The children receive bigramLinkedNodePos, not movedPos; the two are separate
            // arguments and may differ. The offset is measured from the child's own head, so it
            // has to be computed for each child: with the parent at 500, children at 300 and 320
            // lie 200 and 180 bytes away from it.
            int parentOffsetFieldPos =
                    childPtNodeParams.getHeadPos() + DynamicPtWritingUtils::NODE_FLAG_FIELD_SIZE;
            if (!DynamicPtWritingUtils::writeParentPosOffsetAndAdvancePosition(
                        mTrieBuffer, bigramLinkedNodePos, childPtNodeParams.getHeadPos(),
                        &parentOffsetFieldPos)) {
                return false;
            }
            mReadingHelper.moveToNextSibling(childPtNodeParams);
        }
        // The loop also ends when a child cannot be read, so the helper is asked whether the walk
        // ended because of an error.
        if (mReadingHelper.hasReadingError()) {
            return false;
        }
    }
    return true;
}

// Ends the node's life as a word while the node itself stays in the trie. Its terminal id field is
// not removed here, so the node keeps its size. The id is left out later, when
// writePtNodeAndGetTerminalIdAndAdvancePosition() copies the node and sees this state.
template <class Traits>
bool Ver4PatriciaTrieNodeWriterBase<Traits>::markPtNodeAsWillBecomeNonTerminal(
        const PtNodeParams *const toBeUpdatedPtNodeParams) {
    // The id leaves the table first, so that a failure never leaves it pointing at a non-word.
    if (!mBuffers->getMutableTerminalPositionLookupTable()->setTerminalPtNodePosition(
                toBeUpdatedPtNodeParams->getTerminalId(), NO_DICT_POSITION)) {
        return false;
    }
    return writeNodeState(toBeUpdatedPtNodeParams, DynamicPtReadingUtils::FLAG_WILL_BECOME_NON_TERMINAL);
}

template <class Traits>
bool Ver4PatriciaTrieNodeWriterBase<Traits>::updatePtNodeUnigramProperty(
        const PtNodeParams *const toBeUpdatedPtNodeParams, const UnigramProperty *const unigramProperty) {
    // Update probability and historical information.
    if (!toBeUpdatedPtNodeParams->isTerminal() || toBeUpdatedPtNodeParams->getTerminalId() < 0) {
        return false;
    }
    auto *const probabilityContent = mBuffers->getMutableProbabilityContent();
    // The stored entry is the starting point, because an update of historical information builds
    // on what was recorded before. The result goes back under the same id, and the trie buffer is
    // not touched.
    const ProbabilityEntry originalProbabilityEntry =
            probabilityContent->getProbabilityEntry(toBeUpdatedPtNodeParams->getTerminalId());
    const ProbabilityEntry probabilityEntry =
            createUpdatedEntryFrom(&originalProbabilityEntry, unigramProperty);
    return probabilityContent->setProbabilityEntry(toBeUpdatedPtNodeParams->getTerminalId(),
                                                   &probabilityEntry);
}

// Brings a word's history up to date during a garbage collection and decides whether the word
// survives. The output is set on every path that returns true; after a false return the caller
// must not rely on it.
template <class Traits>
bool Ver4PatriciaTrieNodeWriterBase<Traits>::updatePtNodeProbabilityAndGetNeedsToKeepPtNodeAfterGC(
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
    auto *const probabilityContent = mBuffers->getMutableProbabilityContent();
    const ProbabilityEntry originalProbabilityEntry =
            probabilityContent->getProbabilityEntry(toBeUpdatedPtNodeParams->getTerminalId());
    // Without historical information there is nothing to decay, so the word is kept and its entry
    // stays as it is.
    if (!originalProbabilityEntry.hasHistoricalInfo()) {
        *outNeedsToKeepPtNode = true;
        return true;
    }
    // The history is first converted to the form to be saved, and needsToKeep() below judges that
    // new form. The decision therefore matches what the dictionary will contain, not the state
    // before the collection.
    const HistoricalInfo historicalInfo = ForgettingCurveUtils::createHistoricalInfoToSave(
            originalProbabilityEntry.getHistoricalInfo(), mHeaderPolicy);
    const ProbabilityEntry probabilityEntry =
            originalProbabilityEntry.createEntryWithUpdatedHistoricalInfo(&historicalInfo);
    if (!probabilityContent->setProbabilityEntry(toBeUpdatedPtNodeParams->getTerminalId(),
                                                 &probabilityEntry)) {
        return false;
    }
    const bool isValid = ForgettingCurveUtils::needsToKeep(&historicalInfo, mHeaderPolicy);
    // A word that has decayed too far is treated like a removed one: it loses its slot in the
    // table, and its node may live on as a non-terminal.
    if (!isValid) {
        if (!markPtNodeAsWillBecomeNonTerminal(toBeUpdatedPtNodeParams)) {
            return false;
        }
    }
    *outNeedsToKeepPtNode = isValid;
    return true;
}

template <class Traits>
bool Ver4PatriciaTrieNodeWriterBase<Traits>::updateChildrenPosition(
        const PtNodeParams *const toBeUpdatedPtNodeParams, const int newChildrenPosition) {
    // The position is copied to a local because the writing function advances it; the advanced
    // value is not needed. The new children position may be NO_DICT_POSITION, which
    // updateAllPositionFields() passes on for a node without children.
    int childrenPosFieldPos = toBeUpdatedPtNodeParams->getChildrenPosFieldPos();
    if (childrenPosFieldPos == NO_DICT_POSITION) {
        return false;
    }
    return DynamicPtWritingUtils::writeChildrenPositionAndAdvancePosition(mTrieBuffer, newChildrenPosition,
                                                                          &childrenPosFieldPos);
}

// Overwrites the 4-byte id inside the node and nothing else. The lookup table and the contents are
// still keyed by the old id afterwards, so a caller that renumbers words has to bring them in line
// itself.
template <class Traits>
bool Ver4PatriciaTrieNodeWriterBase<Traits>::updateTerminalId(
        const PtNodeParams *const toBeUpdatedPtNodeParams, const int newTerminalId) {
    // A node without an id field has no room for one, and writing there would hit other data. A
    // negative id is refused because the cast would turn -1 into 0xFFFFFFFF.
    if (toBeUpdatedPtNodeParams->getTerminalIdFieldPos() == NO_DICT_POSITION || newTerminalId < 0) {
        return false;
    }
    return mTrieBuffer->writeUint(static_cast<uint32_t>(newTerminalId),
                                  Ver4DictConstants::TERMINAL_ID_FIELD_SIZE,
                                  toBeUpdatedPtNodeParams->getTerminalIdFieldPos());
}

template <class Traits>
bool Ver4PatriciaTrieNodeWriterBase<Traits>::writePtNodeAndAdvancePosition(
        const PtNodeParams *const ptNodeParams, int *const ptNodeWritingPos) {
    // The caller does not need the id, so null is passed for it. No probability is written either:
    // a node that already has an id keeps its entry, since the entry is found by id and not by
    // position.
    return writePtNodeAndGetTerminalIdAndAdvancePosition(ptNodeParams, nullptr, ptNodeWritingPos);
}

template <class Traits>
bool Ver4PatriciaTrieNodeWriterBase<Traits>::writeNewTerminalPtNodeAndAdvancePosition(
        const PtNodeParams *const ptNodeParams, const UnigramProperty *const unigramProperty,
        int *const ptNodeWritingPos) {
    int terminalId = Ver4DictConstants::NOT_A_TERMINAL_ID;
    if (!writePtNodeAndGetTerminalIdAndAdvancePosition(ptNodeParams, &terminalId, ptNodeWritingPos)) {
        return false;
    }
    // The id is still unset when the parameters describe a node that is not terminal or is about
    // to stop being so. Such a node has no key under which a probability could be stored.
    if (terminalId == Ver4DictConstants::NOT_A_TERMINAL_ID) {
        return false;
    }
    // Write probability.
    const ProbabilityEntry newProbabilityEntry;
    // A new word starts from a default entry and takes the same path as an update, so the header
    // decides in both cases whether history or a plain probability is stored.
    const ProbabilityEntry probabilityEntryToWrite =
            createUpdatedEntryFrom(&newProbabilityEntry, unigramProperty);
    return mBuffers->getMutableProbabilityContent()->setProbabilityEntry(terminalId,
                                                                         &probabilityEntryToWrite);
}

template <class Traits>
bool Ver4PatriciaTrieNodeWriterBase<Traits>::addNgramEntry(const IntArrayView prevWordIds, const int wordId,
                                                           const BigramProperty *const bigramProperty,
                                                           bool *const outAddedNewEntry) {
    // The size is tested first, so element 0 is read only when it exists. A context of two words
    // is refused here, before anything is written.
    if (prevWordIds.size() != 1 || prevWordIds[0] < 0 || wordId < 0) {
        return false;
    }
    if (!mBigramPolicy->addNewEntry(prevWordIds[0], wordId, bigramProperty, outAddedNewEntry)) {
        return false;
    }
    // For a format that keeps list flags, the previous word's node has to show that it now has
    // bigrams. Only the id is known here, so the table gives the position and the reader fetches
    // the node with its current flags.
    if constexpr (Traits::KEEPS_LIST_FLAGS) {
        const PtNodeParams prevWordPtNodeParams = mPtNodeReader->fetchPtNodeParamsInBufferFromPtNodePos(
                mBuffers->getTerminalPositionLookupTable()->getTerminalPtNodePosition(prevWordIds[0]));
        if (!prevWordPtNodeParams.isValid()) {
            return false;
        }
        if (PatriciaTrieReadingUtils::hasBigrams(prevWordPtNodeParams.getFlags())) {
            return true;
        }
        // updatePtNodeFlags() builds the whole byte anew, so the other properties are passed along
        // unchanged; one left out would be cleared.
        return updatePtNodeFlags(
                prevWordPtNodeParams.getHeadPos(), prevWordPtNodeParams.isBlacklisted(),
                prevWordPtNodeParams.isNotAWord(), prevWordPtNodeParams.isTerminal(),
                PatriciaTrieReadingUtils::hasShortcutTargets(prevWordPtNodeParams.getFlags()),
                true /* hasBigrams */, prevWordPtNodeParams.getCodePointCount() > 1);
    }
    return true;
}

template <class Traits>
bool Ver4PatriciaTrieNodeWriterBase<Traits>::removeNgramEntry(const IntArrayView prevWordIds,
                                                              const int wordId) {
    if (prevWordIds.size() != 1 || prevWordIds[0] < 0 || wordId < 0) {
        return false;
    }
    // The first id names the word that owns the list, the second the target to take out of it.
    // Swapping them would address another word's list.
    return mBigramPolicy->removeEntry(prevWordIds[0], wordId);
}

template <class Traits>
bool Ver4PatriciaTrieNodeWriterBase<Traits>::updateAllBigramEntriesAndDeleteUselessEntries(
        const PtNodeParams *const sourcePtNodeParams, int *const outBigramEntryCount) {
    // Bigram lists are keyed by terminal id, so this needs neither the node's position nor a
    // relocation map.
    return mBigramPolicy->updateAllBigramEntriesAndDeleteUselessEntries(sourcePtNodeParams->getTerminalId(),
                                                                        outBigramEntryCount);
}

// Corrects a node's links after nodes and arrays were given new positions. Parents are looked up
// in the map of node positions and children in the map of array positions, since a parent link
// names a node but a children link names the start of an array. A position missing from its map is
// written back as it was.
template <class Traits>
bool Ver4PatriciaTrieNodeWriterBase<Traits>::updateAllPositionFields(
        const PtNodeParams *const toBeUpdatedPtNodeParams,
        const DictPositionRelocationMap *const dictPositionRelocationMap, int *const outBigramEntryCount) {
    int parentPos = toBeUpdatedPtNodeParams->getParentPos();
    if (parentPos != NO_DICT_POSITION) {
        const auto it = dictPositionRelocationMap->mPtNodePositionRelocationMap.find(parentPos);
        if (it != dictPositionRelocationMap->mPtNodePositionRelocationMap.end()) {
            parentPos = it->second;
        }
    }
    // The parent is stored as a distance from this node's head. If the map moves the parent from
    // 400 to 250 and this node stands at 300, the field must now express the distance between 250
    // and 300.
    int writingPos = toBeUpdatedPtNodeParams->getHeadPos() + DynamicPtWritingUtils::NODE_FLAG_FIELD_SIZE;
    // Write updated parent offset.
    if (!DynamicPtWritingUtils::writeParentPosOffsetAndAdvancePosition(
                mTrieBuffer, parentPos, toBeUpdatedPtNodeParams->getHeadPos(), &writingPos)) {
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
    // The count is optional; a caller that does not need it passes null and the list is not
    // consulted.
    if (outBigramEntryCount) {
        *outBigramEntryCount = mBigramPolicy->getBigramEntryConut(toBeUpdatedPtNodeParams->getTerminalId());
    }
    return true;
}

template <class Traits>
bool Ver4PatriciaTrieNodeWriterBase<Traits>::addShortcutTarget(const PtNodeParams *const ptNodeParams,
                                                               const int *const targetCodePoint,
                                                               const int targetCodePointCount,
                                                               const int shortcutProbability) {
    // Shortcuts are stored under the terminal id, so a node without one cannot have any.
    if (ptNodeParams->getTerminalId() < 0) {
        return false;
    }
    if (!mShortcutPolicy->addNewShortcut(ptNodeParams->getTerminalId(), targetCodePoint, targetCodePointCount,
                                         shortcutProbability)) {
        return false;
    }
    // Here the flags come from the caller's parameters and not from a fresh read, unlike in
    // addNgramEntry(). The parameters must therefore match the node as it is now, or an outdated
    // has-bigrams value is written back.
    if constexpr (Traits::KEEPS_LIST_FLAGS) {
        if (PatriciaTrieReadingUtils::hasShortcutTargets(ptNodeParams->getFlags())) {
            return true;
        }
        return updatePtNodeFlags(ptNodeParams->getHeadPos(), ptNodeParams->isBlacklisted(),
                                 ptNodeParams->isNotAWord(), ptNodeParams->isTerminal(),
                                 true /* hasShortcutTargets */,
                                 PatriciaTrieReadingUtils::hasBigrams(ptNodeParams->getFlags()),
                                 ptNodeParams->getCodePointCount() > 1);
    }
    return true;
}

// Builds the flags byte from nothing and overwrites the old one in place. The children position is
// always marked as three bytes wide. Two arguments must agree with the bytes already in the node,
// because the reader parses by them: hasMultipleChars tells it how the code points are stored, and
// isTerminal whether a 4-byte id follows. A wrong value would make it read the children position
// from the wrong place.
template <class Traits>
bool Ver4PatriciaTrieNodeWriterBase<Traits>::updatePtNodeFlags(const int ptNodePos, const bool isBlacklisted,
                                                               const bool isNotAWord, const bool isTerminal,
                                                               const bool hasShortcutTargets,
                                                               const bool hasBigrams,
                                                               const bool hasMultipleChars) {
    // Create node flags and write them.
    uint8_t flags = PatriciaTrieReadingUtils::FLAG_CHILDREN_POSITION_TYPE_THREEBYTES;
    if (hasMultipleChars) {
        flags |= PatriciaTrieReadingUtils::FLAG_HAS_MULTIPLE_CHARS;
    }
    if (isTerminal) {
        flags |= PatriciaTrieReadingUtils::FLAG_IS_TERMINAL;
    }
    // For a terminal node with one code point and bigrams but no shortcuts, the terminal and
    // has-bigrams flags are added to the children type, and the other flags stay clear.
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

// Writes a node in the order in which the reader expects its fields: flags, parent offset, code
// points, terminal id for a word, children position. The writing position ends just behind the
// node, ready for the next one.
template <class Traits>
bool Ver4PatriciaTrieNodeWriterBase<Traits>::writePtNodeAndGetTerminalIdAndAdvancePosition(
        const PtNodeParams *const ptNodeParams, int *const outTerminalId, int *const ptNodeWritingPos) {
    // The start is remembered because the writing position moves on with each field. It is needed
    // as the base of the parent offset, as the node's position in the lookup table and as the
    // place of the final flags.
    const int nodePos = *ptNodeWritingPos;
    // Write placeholder for flags. The real flags will be written at the end of this function.
    if (!DynamicPtWritingUtils::writeFlagsAndAdvancePosition(mTrieBuffer, 0 /* nodeFlags */,
                                                             ptNodeWritingPos)) {
        return false;
    }
    if (!DynamicPtWritingUtils::writeParentPosOffsetAndAdvancePosition(
                mTrieBuffer, ptNodeParams->getParentPos(), nodePos, ptNodeWritingPos)) {
        return false;
    }
    if (!DynamicPtWritingUtils::writeCodePointsAndAdvancePosition(mTrieBuffer, ptNodeParams->getCodePoints(),
                                                                  ptNodeParams->getCodePointCount(),
                                                                  ptNodeWritingPos)) {
        return false;
    }
    int terminalId = Ver4DictConstants::NOT_A_TERMINAL_ID;
    // The node's state is checked before its id, so a word that is being dropped gets no id in its
    // copy even though the old node still holds one. An existing id is reused, which keeps the
    // word's probability, bigrams and shortcuts attached to the copy. Only a terminal node that
    // has no id yet takes the next free one.
    if (!ptNodeParams->willBecomeNonTerminal()) {
        if (ptNodeParams->getTerminalId() != Ver4DictConstants::NOT_A_TERMINAL_ID) {
            terminalId = ptNodeParams->getTerminalId();
        } else if (ptNodeParams->isTerminal()) {
            // Write terminal information using a new terminal id.
            terminalId = mBuffers->getTerminalPositionLookupTable()->getNextTerminalId();
        }
    }
    const bool isTerminal = terminalId != Ver4DictConstants::NOT_A_TERMINAL_ID;
    // The table now leads to this node, which for a copied word replaces the position of the old
    // one. A non-terminal node skips the block and is 4 bytes shorter.
    if (isTerminal) {
        // Update the lookup table.
        if (terminalId < 0 || !mBuffers->getMutableTerminalPositionLookupTable()->setTerminalPtNodePosition(
                                      terminalId, nodePos)) {
            return false;
        }
        // Write terminal Id.
        if (!mTrieBuffer->writeUintAndAdvancePosition(static_cast<uint32_t>(terminalId),
                                                      Ver4DictConstants::TERMINAL_ID_FIELD_SIZE,
                                                      ptNodeWritingPos)) {
            return false;
        }
        // The output is written only for a terminal node, so a caller that passes it sets it to
        // NOT_A_TERMINAL_ID beforehand.
        if (outTerminalId) {
            *outTerminalId = terminalId;
        }
    }
    if (!DynamicPtWritingUtils::writeChildrenPositionAndAdvancePosition(
                mTrieBuffer, ptNodeParams->getChildrenPos(), ptNodeWritingPos)) {
        return false;
    }
    // The terminal flag comes from the id chosen above and not from the parameters, which may
    // still call the node terminal when it has just lost its id. The code point count decides the
    // multiple-characters flag: 1 leaves it clear, 2 or more set it.
    return updatePtNodeFlags(
            nodePos, ptNodeParams->isBlacklisted(), ptNodeParams->isNotAWord(), isTerminal,
            Traits::KEEPS_LIST_FLAGS &&
                    PatriciaTrieReadingUtils::hasShortcutTargets(ptNodeParams->getFlags()),
            Traits::KEEPS_LIST_FLAGS && PatriciaTrieReadingUtils::hasBigrams(ptNodeParams->getFlags()),
            ptNodeParams->getCodePointCount() > 1 /* hasMultipleChars */);
}

// Derives a new entry from an old one and a word's new values; the old entry is not modified, and
// storing the result is left to the caller.
template <class Traits>
const ProbabilityEntry Ver4PatriciaTrieNodeWriterBase<Traits>::createUpdatedEntryFrom(
        const ProbabilityEntry *const originalProbabilityEntry,
        const UnigramProperty *const unigramProperty) const {
    // The header, not the entry, decides which form is used, so a default entry without history
    // also gets one in a dictionary that records it. The stored history is then combined with the
    // new probability, timestamp, level and count.
    if (mHeaderPolicy->hasHistoricalInfo()) {
        const HistoricalInfo historicalInfoForUpdate(
                unigramProperty->getTimestamp(), unigramProperty->getLevel(), unigramProperty->getCount());
        const HistoricalInfo updatedHistoricalInfo = ForgettingCurveUtils::createUpdatedHistoricalInfo(
                originalProbabilityEntry->getHistoricalInfo(), unigramProperty->getProbability(),
                &historicalInfoForUpdate, mHeaderPolicy);
        return originalProbabilityEntry->createEntryWithUpdatedHistoricalInfo(&updatedHistoricalInfo);
    }
    // Without history the new probability simply takes the place of the old one; timestamp, level
    // and count are not used.
    return originalProbabilityEntry->createEntryWithUpdatedProbability(unigramProperty->getProbability());
}

}  // namespace vocabrix
