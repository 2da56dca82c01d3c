/*
 * Finds where a word belongs in the trie and makes one of four changes there: update or revive an
 * exactly matching node, split a node, start a child array, or append a sibling array. The
 * structural changes note the buffer's tail position, write their nodes there through the node
 * writer, and only then rewrite one field or flag state in existing data. Tail positions are
 * therefore taken before writing and must not be separated from the write by other appends. N-gram
 * and shortcut calls take node positions, turn them into terminal ids or node parameters with the
 * node reader, and leave the storing to the node writer.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_updating_helper.h"

#include "libDict/defines.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_reading_helper.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_reading_utils.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_writing_utils.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/patricia_trie_reading_utils.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_reader.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_writer.h"
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"

namespace vocabrix {

const int DynamicPtUpdatingHelper::CHILDREN_POSITION_FIELD_SIZE = 3;
// The structures pass one previous word; the room is for three.
const int DynamicPtUpdatingHelper::MAX_PREV_WORD_COUNT_FOR_N_GRAM = 3;

// Walks siblings and children, comparing code points, until one of the four changes applies. With
// only "car" stored, adding "cat" or "ca" splits the node, "cars" starts a child array under it,
// "dog" is appended to the root list, and "car" updates the node. The out flag is set before the
// change is attempted, so it means something only when the result is true.
bool DynamicPtUpdatingHelper::addUnigramWord(DynamicPtReadingHelper *const readingHelper,
                                             const int *const wordCodePoints, const int codePointCount,
                                             const UnigramProperty *const unigramProperty,
                                             bool *const outAddedNewUnigram) {
    if (!readingHelper || !wordCodePoints || codePointCount < 1 || codePointCount > WORD_CODE_POINT_LIMIT ||
        !unigramProperty || !outAddedNewUnigram) {
        return false;
    }
    // Stays at this value while the walk is in the root array, so a word inserted there is written
    // with no parent.
    int parentPos = NO_DICT_POSITION;
    while (!readingHelper->isAtEnd()) {
        const PtNodeParams currentPtNodeParams(readingHelper->fetchCurrentPtNode());
        if (!currentPtNodeParams.isValid()) {
            // Leaves the walker short of its end, which the check after the loop turns into a
            // failure.
            break;
        }
        // Code points matched by the ancestors of the current node; those of the node itself are
        // not included yet.
        const int matchedCodePointCount = readingHelper->getPathCodePointCount();
        if (matchedCodePointCount >= codePointCount) {
            // The walk only descends while the word goes on; anything else is a damaged trie.
            return false;
        }
        const int *const nodeCodePoints = currentPtNodeParams.getCodePoints();
        // The first code point alone decides between siblings. Once it matches, the walk never
        // returns to this list, so no two live siblings may start with the same code point.
        if (nodeCodePoints[0] != wordCodePoints[matchedCodePointCount]) {
            readingHelper->moveToNextSibling(currentPtNodeParams);
            continue;
        }
        const int nodeCodePointCount = currentPtNodeParams.getCodePointCount();
        for (int j = 1; j < nodeCodePointCount; ++j) {
            const int nextIndex = matchedCodePointCount + j;
            // The node must be split at j if the word ends inside it or differs from it there.
            // Against "car", the word "ca" stops at j = 2 because the word has run out, and "cat"
            // stops at j = 2 because 't' differs from 'r'.
            if (nextIndex >= codePointCount || nodeCodePoints[j] != wordCodePoints[nextIndex]) {
                *outAddedNewUnigram = true;
                // Word pointer and count are passed from the start of this node, not from the
                // split point, so that both are comparable with j.
                return reallocatePtNodeAndAddNewPtNodes(&currentPtNodeParams, j, unigramProperty,
                                                        wordCodePoints + matchedCodePointCount,
                                                        codePointCount - matchedCodePointCount);
            }
        }
        // The loop above has matched the whole node, so equal lengths mean that this node spells
        // exactly the word.
        if (codePointCount == matchedCodePointCount + nodeCodePointCount) {
            return setPtNodeProbability(&currentPtNodeParams, unigramProperty, outAddedNewUnigram);
        }
        // The word goes on but there is nothing to descend into. For "cars" at node "car", the
        // remainder passed on is "s", with a count of 4 - 0 - 3 = 1.
        if (!currentPtNodeParams.hasChildren()) {
            *outAddedNewUnigram = true;
            return createChildrenPtNodeArrayAndAChildPtNode(
                    &currentPtNodeParams, unigramProperty,
                    wordCodePoints + matchedCodePointCount + nodeCodePointCount,
                    codePointCount - matchedCodePointCount - nodeCodePointCount);
        }
        // Must be recorded before descending, since the walker then moves on to the children and
        // this node becomes the parent of whatever is inserted among them.
        parentPos = currentPtNodeParams.getHeadPos();
        readingHelper->moveToChildren(currentPtNodeParams);
    }
    if (readingHelper->hasReadingError() || !readingHelper->isAtEnd()) {
        // A node that cannot be read: the walk did not reach the end of its sibling list, so the
        // last forward link seen is not the list's last one.
        return false;
    }
    const int matchedCodePointCount = readingHelper->getPathCodePointCount();
    // At least one code point must be left, because a node cannot be written without any.
    if (matchedCodePointCount >= codePointCount) {
        return false;
    }
    *outAddedNewUnigram = true;
    // The last forward link is the one that ends the sibling list, so the new array becomes the
    // list's last one. Linking from an earlier field would cut off the arrays after it.
    return createAndInsertNodeIntoPtNodeArray(parentPos, wordCodePoints + matchedCodePointCount,
                                              codePointCount - matchedCodePointCount, unigramProperty,
                                              readingHelper->getLastForwardLinkFieldPos());
}

// Fetches each node and copies its terminal id, keeping the order of the context. The output array
// needs room for MAX_PREV_WORD_COUNT_FOR_N_GRAM ids, and neither output is written when the
// context is refused.
bool DynamicPtUpdatingHelper::getPrevWordsTerminalIds(const IntArrayView prevWordsPtNodePos,
                                                      int *const outTerminalIds, int *const outCount) const {
    // The size is tested before it is narrowed to int, and this test is what keeps the loop inside
    // the callers' fixed arrays.
    if (prevWordsPtNodePos.empty() || !prevWordsPtNodePos.data() ||
        prevWordsPtNodePos.size() > static_cast<unsigned long>(MAX_PREV_WORD_COUNT_FOR_N_GRAM)) {
        return false;
    }
    const int count = static_cast<int>(prevWordsPtNodePos.size());
    for (int i = 0; i < count; ++i) {
        outTerminalIds[i] =
                mPtNodeReader
                        ->fetchPtNodeParamsInBufferFromPtNodePos(prevWordsPtNodePos[static_cast<size_t>(i)])
                        .getTerminalId();
    }
    *outCount = count;
    return true;
}

// N-grams are keyed by terminal ids rather than by node positions, so the positions are translated
// here before the writer is called.
bool DynamicPtUpdatingHelper::addNgramEntry(const IntArrayView prevWordsPtNodePos, const int wordPos,
                                            const BigramProperty *const bigramProperty,
                                            bool *const outAddedNewEntry) {
    int prevWordTerminalIds[MAX_PREV_WORD_COUNT_FOR_N_GRAM];
    int prevWordCount = 0;
    if (!getPrevWordsTerminalIds(prevWordsPtNodePos, prevWordTerminalIds, &prevWordCount)) {
        return false;
    }
    const int wordTerminalId = mPtNodeReader->fetchPtNodeParamsInBufferFromPtNodePos(wordPos).getTerminalId();
    // The view points into the local array and is valid only for the duration of this call.
    return mPtNodeWriter->addNgramEntry(
            IntArrayView(prevWordTerminalIds, static_cast<unsigned long>(prevWordCount)), wordTerminalId,
            bigramProperty, outAddedNewEntry);
}

// Translates the positions in the same way as addNgramEntry, so that the ids name the same entry
// that was added.
bool DynamicPtUpdatingHelper::removeNgramEntry(const IntArrayView prevWordsPtNodePos, const int wordPos) {
    int prevWordTerminalIds[MAX_PREV_WORD_COUNT_FOR_N_GRAM];
    int prevWordCount = 0;
    if (!getPrevWordsTerminalIds(prevWordsPtNodePos, prevWordTerminalIds, &prevWordCount)) {
        return false;
    }
    const int wordTerminalId = mPtNodeReader->fetchPtNodeParamsInBufferFromPtNodePos(wordPos).getTerminalId();
    return mPtNodeWriter->removeNgramEntry(
            IntArrayView(prevWordTerminalIds, static_cast<unsigned long>(prevWordCount)), wordTerminalId);
}

bool DynamicPtUpdatingHelper::addShortcutTarget(const int wordPos, const int *const targetCodePoints,
                                                const int targetCodePointCount,
                                                const int shortcutProbability) {
    // The writer needs the parameters of the node as it stands in the buffer, hence the fetch from
    // its position.
    const PtNodeParams ptNodeParams(mPtNodeReader->fetchPtNodeParamsInBufferFromPtNodePos(wordPos));
    return mPtNodeWriter->addShortcutTarget(&ptNodeParams, targetCodePoints, targetCodePointCount,
                                            shortcutProbability);
}

// Handles a node that already spells the word. A live terminal is updated through the writer; a
// node that only joins longer words, or one that was deleted, is replaced by a new terminal copy.
bool DynamicPtUpdatingHelper::setPtNodeProbability(const PtNodeParams *const originalPtNodeParams,
                                                   const UnigramProperty *const unigramProperty,
                                                   bool *const outAddedNewUnigram) {
    // Both tests are needed: a deleted node may still carry its terminal flag, and updating it
    // directly would leave it deleted.
    if (originalPtNodeParams->isTerminal() && !originalPtNodeParams->isDeleted()) {
        *outAddedNewUnigram = false;
        return mPtNodeWriter->updatePtNodeUnigramProperty(originalPtNodeParams, unigramProperty);
    }
    // The node becomes a word: a terminal copy at the tail takes its place.
    *outAddedNewUnigram = true;
    const int movedPos = mBuffer->getTailPosition();
    int writingPos = movedPos;
    // Parent, code points and their count are those of the old node; only the word flags and the
    // probability come from the new property.
    const PtNodeParams ptNodeParamsToWrite(getUpdatedPtNodeParams(
            originalPtNodeParams, unigramProperty->isNotAWord(), unigramProperty->isBlacklisted(),
            true /* isTerminal */, originalPtNodeParams->getParentPos(),
            originalPtNodeParams->getCodePointCount(), originalPtNodeParams->getCodePoints(),
            unigramProperty->getProbability()));
    // Advances writingPos past the copy, while movedPos keeps pointing at its head for the
    // redirection below.
    if (!mPtNodeWriter->writeNewTerminalPtNodeAndAdvancePosition(&ptNodeParamsToWrite, unigramProperty,
                                                                 &writingPos)) {
        return false;
    }
    // Both positions are the same because, unlike in a split, one copy stands for the entire old
    // node.
    return mPtNodeWriter->markPtNodeAsMoved(originalPtNodeParams, movedPos, movedPos);
}

// Appends a sibling by writing a one-node array at the tail and pointing the list's final forward
// link at it. The parent position is NO_DICT_POSITION for a word inserted at root level.
bool DynamicPtUpdatingHelper::createAndInsertNodeIntoPtNodeArray(const int parentPos,
                                                                 const int *const nodeCodePoints,
                                                                 const int nodeCodePointCount,
                                                                 const UnigramProperty *const unigramProperty,
                                                                 const int forwardLinkFieldPos) {
    // Without a link field there is no place to attach the array, so this is refused before
    // anything is written.
    if (forwardLinkFieldPos == NO_DICT_POSITION) {
        return false;
    }
    // The new array is complete before the link that makes it reachable is rewritten.
    const int newPtNodeArrayPos = mBuffer->getTailPosition();
    if (!createNewPtNodeArrayWithAChildPtNode(parentPos, nodeCodePoints, nodeCodePointCount,
                                              unigramProperty)) {
        return false;
    }
    // The writer measures the offset from this position and then advances it, so it works on a
    // copy of the parameter.
    int forwardLinkPos = forwardLinkFieldPos;
    return DynamicPtWritingUtils::writeForwardLinkPositionAndAdvancePosition(mBuffer, newPtNodeArrayPos,
                                                                             &forwardLinkPos);
}

// Gives a childless node its first child, which holds the rest of the word. The child's parent
// offset leads to the head of the given node.
bool DynamicPtUpdatingHelper::createChildrenPtNodeArrayAndAChildPtNode(
        const PtNodeParams *const parentPtNodeParams, const UnigramProperty *const unigramProperty,
        const int *const codePoints, const int codePointCount) {
    // The new array is complete before the children field that makes it reachable is rewritten.
    const int newPtNodeArrayPos = mBuffer->getTailPosition();
    if (!createNewPtNodeArrayWithAChildPtNode(parentPtNodeParams->getHeadPos(), codePoints, codePointCount,
                                              unigramProperty)) {
        return false;
    }
    return mPtNodeWriter->updateChildrenPosition(parentPtNodeParams, newPtNodeArrayPos);
}

// Writes a complete array at the tail: the size field, one terminal node, and an empty forward
// link. It reads the tail position itself, and its callers have noted the same value just before
// as the array's address, so nothing may be appended between the two.
bool DynamicPtUpdatingHelper::createNewPtNodeArrayWithAChildPtNode(
        const int parentPtNodePos, const int *const nodeCodePoints, const int nodeCodePointCount,
        const UnigramProperty *const unigramProperty) {
    int writingPos = mBuffer->getTailPosition();
    if (!DynamicPtWritingUtils::writePtNodeArraySizeAndAdvancePosition(mBuffer, 1 /* arraySize */,
                                                                       &writingPos)) {
        return false;
    }
    const PtNodeParams ptNodeParamsToWrite(getPtNodeParamsForNewPtNode(
            unigramProperty->isNotAWord(), unigramProperty->isBlacklisted(), true /* isTerminal */,
            parentPtNodePos, nodeCodePointCount, nodeCodePoints, unigramProperty->getProbability()));
    if (!mPtNodeWriter->writeNewTerminalPtNodeAndAdvancePosition(&ptNodeParamsToWrite, unigramProperty,
                                                                 &writingPos)) {
        return false;
    }
    // Ends the sibling list. This field is also where a later insertion into the list will attach
    // its array.
    return DynamicPtWritingUtils::writeForwardLinkPositionAndAdvancePosition(mBuffer, NO_DICT_POSITION,
                                                                             &writingPos);
}

// Splits a node after its first overlappingCodePointCount code points, which must be at least 1
// and fewer than the node has. Splitting "car" for "cat" writes "ca" with children "r" and "t";
// splitting it for "ca" writes the word "ca" with the single child "r". At the tail the first part
// comes first, directly followed by its child array.
bool DynamicPtUpdatingHelper::reallocatePtNodeAndAddNewPtNodes(
        const PtNodeParams *const reallocatingPtNodeParams, const int overlappingCodePointCount,
        const UnigramProperty *const unigramProperty, const int *const newNodeCodePoints,
        const int newNodeCodePointCount) {
    // When the new word goes on past the split point, the shared part is not a word and gets two
    // children; otherwise the shared part is the new word and keeps the old node as its only child.
    const bool addsExtraChild = newNodeCodePointCount > overlappingCodePointCount;
    // Kept apart from writingPos because it serves as the parent of the children and as the target
    // of the redirection.
    const int firstPartOfReallocatedPtNodePos = mBuffer->getTailPosition();
    int writingPos = firstPartOfReallocatedPtNodePos;
    // The first part takes over the old node's parent and leading code points. If it is only a
    // junction, it must not inherit the new word's flags or probability, which belong to the extra
    // child.
    const PtNodeParams firstPartOfReallocatedPtNodeParams(getPtNodeParamsForNewPtNode(
            addsExtraChild ? false : unigramProperty->isNotAWord(),
            addsExtraChild ? false : unigramProperty->isBlacklisted(), !addsExtraChild /* isTerminal */,
            reallocatingPtNodeParams->getParentPos(), overlappingCodePointCount,
            reallocatingPtNodeParams->getCodePoints(),
            addsExtraChild ? NO_PROBABILITY_VALUE : unigramProperty->getProbability()));
    if (addsExtraChild) {
        if (!mPtNodeWriter->writePtNodeAndAdvancePosition(&firstPartOfReallocatedPtNodeParams, &writingPos)) {
            return false;
        }
    } else if (!mPtNodeWriter->writeNewTerminalPtNodeAndAdvancePosition(&firstPartOfReallocatedPtNodeParams,
                                                                        unigramProperty, &writingPos)) {
        return false;
    }
    // Known only now that the first part has been written, so that node's children field is filled
    // in at the end.
    const int actualChildrenPos = writingPos;
    if (!DynamicPtWritingUtils::writePtNodeArraySizeAndAdvancePosition(mBuffer, addsExtraChild ? 2 : 1,
                                                                       &writingPos)) {
        return false;
    }
    // The rest of the old node keeps its terminal id, children and lists.
    const int secondPartOfReallocatedPtNodePos = writingPos;
    // For "car" split at 2, the count is 3 - 2 = 1 and the code points start at "r". The word
    // attributes stay those of the old node, and the parent becomes the first part.
    const PtNodeParams updatedSecondPartParams(
            getUpdatedPtNodeParams(reallocatingPtNodeParams, reallocatingPtNodeParams->isNotAWord(),
                                   reallocatingPtNodeParams->isBlacklisted(),
                                   reallocatingPtNodeParams->isTerminal(), firstPartOfReallocatedPtNodePos,
                                   reallocatingPtNodeParams->getCodePointCount() - overlappingCodePointCount,
                                   reallocatingPtNodeParams->getCodePoints() + overlappingCodePointCount,
                                   reallocatingPtNodeParams->getProbability()));
    // A rewrite never brings a removed word back: a deleted node (or one already being dropped) is
    // rewritten in the state that makes the writer drop its terminal id and terminal flag.
    const bool dropsWord =
            reallocatingPtNodeParams->isDeleted() || reallocatingPtNodeParams->willBecomeNonTerminal();
    // Clears the top two bits and keeps the low six. A one-code-point terminal without other flags
    // ends up as 0x10, whatever state bits it had before.
    const PtNodeParams secondPartOfReallocatedPtNodeParams =
            dropsWord
                    ? PtNodeParams(&updatedSecondPartParams,
                                   static_cast<uint8_t>((updatedSecondPartParams.getFlags() &
                                                         ~DynamicPtReadingUtils::MASK_MOVED) |
                                                        DynamicPtReadingUtils::FLAG_WILL_BECOME_NON_TERMINAL),
                                   updatedSecondPartParams.getParentPos(),
                                   updatedSecondPartParams.getCodePointCount(),
                                   updatedSecondPartParams.getCodePoints(),
                                   updatedSecondPartParams.getProbability())
                    : updatedSecondPartParams;
    if (!mPtNodeWriter->writePtNodeAndAdvancePosition(&secondPartOfReallocatedPtNodeParams, &writingPos)) {
        return false;
    }
    if (addsExtraChild) {
        // Holds what the new word has beyond the split point: for "cat" at 2, the single code
        // point "t". It hangs from the same first part as the rest of the old node.
        const PtNodeParams extraChildPtNodeParams(getPtNodeParamsForNewPtNode(
                unigramProperty->isNotAWord(), unigramProperty->isBlacklisted(), true /* isTerminal */,
                firstPartOfReallocatedPtNodePos, newNodeCodePointCount - overlappingCodePointCount,
                newNodeCodePoints + overlappingCodePointCount, unigramProperty->getProbability()));
        if (!mPtNodeWriter->writeNewTerminalPtNodeAndAdvancePosition(&extraChildPtNodeParams, unigramProperty,
                                                                     &writingPos)) {
            return false;
        }
    }
    // Both children sit back to back in one array, so a single link closes the list after the last
    // of them.
    if (!DynamicPtWritingUtils::writeForwardLinkPositionAndAdvancePosition(mBuffer, NO_DICT_POSITION,
                                                                           &writingPos)) {
        return false;
    }
    // The first part gets its children while it is still unreachable; the old node is redirected to
    // it last, so a failure before that leaves the old node in place.
    const PtNodeParams ptNodeParams(
            mPtNodeReader->fetchPtNodeParamsInBufferFromPtNodePos(firstPartOfReallocatedPtNodePos));
    // The parameters built above in memory were given no buffer position, so the node is read back
    // to obtain one that its children field can be updated through.
    if (!ptNodeParams.isValid() || !mPtNodeWriter->updateChildrenPosition(&ptNodeParams, actualChildrenPos)) {
        return false;
    }
    // Readers of the old position are sent to the first part, while the second position names the
    // node that now holds the old node's children and lists.
    return mPtNodeWriter->markPtNodeAsMoved(reallocatingPtNodeParams, firstPartOfReallocatedPtNodePos,
                                            secondPartOfReallocatedPtNodePos);
}

// Describes a node with no predecessor: nothing but the given values goes in, so there are no
// children or lists to carry over.
const PtNodeParams DynamicPtUpdatingHelper::getPtNodeParamsForNewPtNode(
        const bool isNotAWord, const bool isBlacklisted, const bool isTerminal, const int parentPos,
        const int codePointCount, const int *const codePoints, const int probability) const {
    // The several-code-points flag follows the count, and must agree with whether a terminator is
    // written after the code points.
    const uint8_t flags = static_cast<uint8_t>(
            (isBlacklisted ? PatriciaTrieReadingUtils::FLAG_IS_BLACKLISTED : 0) |
            (isNotAWord ? PatriciaTrieReadingUtils::FLAG_IS_NOT_A_WORD : 0) |
            (isTerminal ? PatriciaTrieReadingUtils::FLAG_IS_TERMINAL : 0) |
            (codePointCount > 1 ? PatriciaTrieReadingUtils::FLAG_HAS_MULTIPLE_CHARS : 0) |
            PatriciaTrieReadingUtils::FLAG_CHILDREN_POSITION_TYPE_THREEBYTES);
    return PtNodeParams(flags, parentPos, codePointCount, codePoints, probability);
}

// Like getPtNodeParamsForNewPtNode, but starts from an existing node, so that what is not passed
// here comes from the original.
const PtNodeParams DynamicPtUpdatingHelper::getUpdatedPtNodeParams(
        const PtNodeParams *const originalPtNodeParams, const bool isNotAWord, const bool isBlacklisted,
        const bool isTerminal, const int parentPos, const int codePointCount, const int *const codePoints,
        const int probability) const {
    // Recomputed rather than copied, since a split can leave one code point where there were
    // several, and an old moved or deleted state must not reach the copy.
    const uint8_t flags = static_cast<uint8_t>(
            (isBlacklisted ? PatriciaTrieReadingUtils::FLAG_IS_BLACKLISTED : 0) |
            (isNotAWord ? PatriciaTrieReadingUtils::FLAG_IS_NOT_A_WORD : 0) |
            (isTerminal ? PatriciaTrieReadingUtils::FLAG_IS_TERMINAL : 0) |
            (codePointCount > 1 ? PatriciaTrieReadingUtils::FLAG_HAS_MULTIPLE_CHARS : 0) |
            PatriciaTrieReadingUtils::FLAG_CHILDREN_POSITION_TYPE_THREEBYTES);
    return PtNodeParams(originalPtNodeParams, flags, parentPos, codePointCount, codePoints, probability);
}

}  // namespace vocabrix
