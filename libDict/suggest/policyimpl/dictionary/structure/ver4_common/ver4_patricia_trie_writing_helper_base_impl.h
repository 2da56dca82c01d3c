// Member definitions of Ver4PatriciaTrieWritingHelperBase. Included only by the source file of each
// format, which instantiates the template for its traits.
#pragma once

#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_patricia_trie_writing_helper_base.h"

#include <queue>
#include <vector>

#include "libDict/suggest/policyimpl/dictionary/header/header_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_gc_event_listeners.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_writer.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/bigram_entry.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/probability_entry.h"
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"
#include "libDict/suggest/policyimpl/dictionary/utils/forgetting_curve_utils.h"
#include "libDict/utils/char_utils.h"

namespace vocabrix {

namespace ver4_writing_helper_detail {

// The sentence-start entry: not a word, and its first code point lies outside Unicode.
inline bool representsNonWordInfo(const PtNodeParams &ptNodeParams) {
    // The count is tested first because the first code point may be read only when there is one.
    // An entry that is not a word but starts with a Unicode code point does not match, so
    // truncation can still drop it.
    return ptNodeParams.getCodePointCount() > 0 &&
           !CharUtils::isInUnicodeSpace(ptNodeParams.getCodePoints()[0]) && ptNodeParams.isNotAWord();
}

}  // namespace ver4_writing_helper_detail

// Saves the open buffers as they stand. The counts go into the header exactly as the caller passes
// them; nothing here recounts the entries.
template <class Traits>
bool Ver4PatriciaTrieWritingHelperBase<Traits>::writeToDictFile(const char *const dictDirPath,
                                                                const int unigramCount,
                                                                const int bigramCount) const {
    const HeaderPolicy *const headerPolicy = mBuffers->getHeaderPolicy();
    BufferWithExtendableBuffer headerBuffer(BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE);
    // The region grows from save to save: the size already recorded in the header plus the trie
    // bytes now in the additional buffer. With 1000 recorded and 200 in use, the new header says
    // 1200.
    const int extendedRegionSize =
            headerPolicy->getExtendedRegionSize() + mBuffers->getTrieBuffer()->getUsedAdditionalBufferSize();
    // No entry is aged on this path, so the last decayed time must stay as it is. The header is
    // built before the flush, so a failure here returns without writing the dictionary.
    if (!headerPolicy->fillInAndWriteHeaderToBuffer(false /* updatesLastDecayedTime */, unigramCount,
                                                    bigramCount, extendedRegionSize, &headerBuffer)) {
        return false;
    }
    return mBuffers->flushHeaderAndDictBuffers(dictDirPath, &headerBuffer);
}

// Collects into fresh buffers and flushes those instead of mBuffers. After success the open
// dictionary still has its old positions and terminal ids, which do not match the files just
// written.
template <class Traits>
bool Ver4PatriciaTrieWritingHelperBase<Traits>::writeToDictFileWithGC(const int rootPtNodeArrayPos,
                                                                      const char *const dictDirPath) {
    const HeaderPolicy *const headerPolicy = mBuffers->getHeaderPolicy();
    typename Ver4DictBuffers::Ver4DictBuffersPtr dictBuffers(
            Ver4DictBuffers::createVer4DictBuffers(headerPolicy, Ver4DictConstants::MAX_DICTIONARY_SIZE));
    int unigramCount = 0;
    int bigramCount = 0;
    // The header needs the counts of surviving entries, so the collection has to finish before the
    // header is filled in.
    if (!runGC(rootPtNodeArrayPos, headerPolicy, dictBuffers.get(), &unigramCount, &bigramCount)) {
        return false;
    }
    BufferWithExtendableBuffer headerBuffer(BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE);
    // Ageing has just run, so the last decayed time is updated with it. The extended region
    // restarts at 0 because the trie was written compactly into new buffers.
    if (!headerPolicy->fillInAndWriteHeaderToBuffer(true /* updatesLastDecayedTime */, unigramCount,
                                                    bigramCount, 0 /* extendedRegionSize */, &headerBuffer)) {
        return false;
    }
    return dictBuffers->flushHeaderAndDictBuffers(dictDirPath, &headerBuffer);
}

// Works in two halves: first it ages and marks entries in the open buffers, then it copies the
// survivors into buffersToWrite and repairs their positions and ids. A failure returns at once and
// undoes nothing, so ageing and marks already made stay in the open buffers, and the output counts
// must not be used.
template <class Traits>
bool Ver4PatriciaTrieWritingHelperBase<Traits>::runGC(const int rootPtNodeArrayPos,
                                                      const HeaderPolicy *const headerPolicy,
                                                      Ver4DictBuffers *const buffersToWrite,
                                                      int *const outUnigramCount, int *const outBigramCount) {
    Ver4PatriciaTrieNodeReader ptNodeReader(mBuffers->getTrieBuffer(), mBuffers->getProbabilityContent(),
                                            headerPolicy);
    Ver4PtNodeArrayReader ptNodeArrayReader(mBuffers->getTrieBuffer());
    Ver4BigramListPolicy bigramPolicy(mBuffers->getMutableBigramDictContent(),
                                      mBuffers->getTerminalPositionLookupTable(), headerPolicy);
    Ver4ShortcutListPolicy shortcutPolicy(mBuffers->getMutableShortcutDictContent(),
                                          mBuffers->getTerminalPositionLookupTable());
    // This writer is bound to the open buffers, so the ageing and truncation steps below change
    // them in place.
    Ver4PatriciaTrieNodeWriter ptNodeWriter(mBuffers->getWritableTrieBuffer(), mBuffers, headerPolicy,
                                            &ptNodeReader, &ptNodeArrayReader, &bigramPolicy,
                                            &shortcutPolicy);

    DynamicPtReadingHelper readingHelper(&ptNodeReader, &ptNodeArrayReader);
    readingHelper.startAtPtNodeArray(rootPtNodeArrayPos);
    DynamicPtGcEventListeners::TraversePolicyToUpdateUnigramProbabilityAndMarkUselessPtNodesAsDeleted
            traversePolicyToUpdateUnigramProbabilityAndMarkUselessPtNodesAsDeleted(&ptNodeWriter);
    // Postorder reaches children before their parent, so the state of a subtree is settled before
    // the node above it is judged.
    if (!readingHelper.traverseAllPtNodesInPostorderDepthFirstManner(
                &traversePolicyToUpdateUnigramProbabilityAndMarkUselessPtNodesAsDeleted)) {
        return false;
    }
    // The valid count is known only after the pass above has aged the entries. A count equal to
    // the maximum is left alone: with a maximum of 10000, truncation starts at 10001.
    if (headerPolicy->isDecayingDict() &&
        traversePolicyToUpdateUnigramProbabilityAndMarkUselessPtNodesAsDeleted.getValidUnigramCount() >
                headerPolicy->getMaxUnigramCount()) {
        if (!truncateUnigrams(&ptNodeReader, &ptNodeWriter, headerPolicy->getMaxUnigramCount())) {
            return false;
        }
    }

    // The helper has walked to the end of the trie and must be put back at the root before each
    // new pass. Bigrams are aged after unigram truncation, so this pass sees the nodes marked
    // there.
    readingHelper.startAtPtNodeArray(rootPtNodeArrayPos);
    DynamicPtGcEventListeners::TraversePolicyToUpdateBigramProbability
            traversePolicyToUpdateBigramProbability(&ptNodeWriter);
    if (!readingHelper.traverseAllPtNodesInPostorderDepthFirstManner(
                &traversePolicyToUpdateBigramProbability)) {
        return false;
    }
    // Bigrams have their own limit, checked against the entries still valid after ageing.
    if (headerPolicy->isDecayingDict() && traversePolicyToUpdateBigramProbability.getValidBigramEntryCount() >
                                                  headerPolicy->getMaxBigramCount()) {
        if (!truncateBigrams(headerPolicy->getMaxBigramCount())) {
            return false;
        }
    }

    // Mapping from positions in mBuffer to positions in bufferToWrite.
    PtNodeWriter::DictPositionRelocationMap dictPositionRelocationMap;
    readingHelper.startAtPtNodeArray(rootPtNodeArrayPos);
    // The target is the new trie, but the reader and list policies are still those of the open
    // buffers, because the nodes being copied are read from there.
    Ver4PatriciaTrieNodeWriter ptNodeWriterForNewBuffers(buffersToWrite->getWritableTrieBuffer(),
                                                         buffersToWrite, headerPolicy, &ptNodeReader,
                                                         &ptNodeArrayReader, &bigramPolicy, &shortcutPolicy);
    DynamicPtGcEventListeners::TraversePolicyToPlaceAndWriteValidPtNodesToBuffer
            traversePolicyToPlaceAndWriteValidPtNodesToBuffer(&ptNodeWriterForNewBuffers,
                                                              buffersToWrite->getWritableTrieBuffer(),
                                                              &dictPositionRelocationMap);
    // This pass fills the relocation map while it places the nodes. Parent and child links can be
    // corrected only afterwards, once the new place of each copied node is known.
    if (!readingHelper.traverseAllPtNodesInPtNodeArrayLevelPreorderDepthFirstManner(
                &traversePolicyToPlaceAndWriteValidPtNodesToBuffer)) {
        return false;
    }

    // Create policy instances for the GCed dictionary.
    Ver4PatriciaTrieNodeReader newPtNodeReader(buffersToWrite->getTrieBuffer(),
                                               buffersToWrite->getProbabilityContent(), headerPolicy);
    // From here on the trie being read is the new one, so the readers, policies and writer are
    // built again over buffersToWrite. Using the earlier ones would read old positions.
    Ver4PtNodeArrayReader newPtNodeArrayreader(buffersToWrite->getTrieBuffer());
    Ver4BigramListPolicy newBigramPolicy(buffersToWrite->getMutableBigramDictContent(),
                                         buffersToWrite->getTerminalPositionLookupTable(), headerPolicy);
    Ver4ShortcutListPolicy newShortcutPolicy(buffersToWrite->getMutableShortcutDictContent(),
                                             buffersToWrite->getTerminalPositionLookupTable());
    Ver4PatriciaTrieNodeWriter newPtNodeWriter(buffersToWrite->getWritableTrieBuffer(), buffersToWrite,
                                               headerPolicy, &newPtNodeReader, &newPtNodeArrayreader,
                                               &newBigramPolicy, &newShortcutPolicy);
    // Re-assign terminal IDs for valid terminal PtNodes.
    TerminalIdMap terminalIdMap;
    // Fills the map from old terminal ids to new ones, which the three content collections and the
    // last pass depend on. If ids 0, 2 and 5 survive, three consecutive ids replace them. The
    // nodes in the new trie keep their old ids until the last pass.
    if (!buffersToWrite->getMutableTerminalPositionLookupTable()->runGCTerminalIds(&terminalIdMap)) {
        return false;
    }
    // Run GC for probability dict content.
    if (!Traits::runProbabilityContentGC(buffersToWrite, &terminalIdMap, mBuffers)) {
        return false;
    }
    // Run GC for bigram dict content.
    if (!buffersToWrite->getMutableBigramDictContent()->runGC(
                &terminalIdMap, mBuffers->getBigramDictContent(), outBigramCount)) {
        return false;
    }
    // Run GC for shortcut dict content.
    if (!buffersToWrite->getMutableShortcutDictContent()->runGC(&terminalIdMap,
                                                                mBuffers->getShortcutDictContent())) {
        return false;
    }
    DynamicPtReadingHelper newDictReadingHelper(&newPtNodeReader, &newPtNodeArrayreader);
    // The same root position is used for both tries, so the root array must sit at the same place
    // in the new buffer as in the old one.
    newDictReadingHelper.startAtPtNodeArray(rootPtNodeArrayPos);
    DynamicPtGcEventListeners::TraversePolicyToUpdateAllPositionFields
            traversePolicyToUpdateAllPositionFields(&newPtNodeWriter, &dictPositionRelocationMap);
    // Translates the links through the relocation map. It has to come before the id pass, whose
    // traversal follows the links of the new trie.
    if (!newDictReadingHelper.traverseAllPtNodesInPtNodeArrayLevelPreorderDepthFirstManner(
                &traversePolicyToUpdateAllPositionFields)) {
        return false;
    }
    newDictReadingHelper.startAtPtNodeArray(rootPtNodeArrayPos);
    // Runs last because formats that keep list flags derive them from the bigram and shortcut
    // contents, which must already be rebuilt under the new ids.
    TraversePolicyToUpdateAllPtNodeFlagsAndTerminalIds traversePolicyToUpdateAllPtNodeFlagsAndTerminalIds(
            &newPtNodeWriter, &terminalIdMap);
    if (!newDictReadingHelper.traverseAllPtNodesInPostorderDepthFirstManner(
                &traversePolicyToUpdateAllPtNodeFlagsAndTerminalIds)) {
        return false;
    }
    *outUnigramCount = traversePolicyToUpdateAllPositionFields.getUnigramCount();
    // The unigram count comes from walking the new trie, so it describes what will be saved. The
    // bigram count was set earlier by the bigram collection.
    return true;
}

template <class Traits>
bool Ver4PatriciaTrieWritingHelperBase<Traits>::TraversePolicyToUpdateAllPtNodeFlagsAndTerminalIds::
        onVisitingPtNode(const PtNodeParams *const ptNodeParams) {
    // Nodes without a terminal id have nothing to renumber, and returning true lets the traversal
    // go on.
    if (!ptNodeParams->isTerminal()) {
        return true;
    }
    const auto it = mTerminalIdMap->find(ptNodeParams->getTerminalId());
    // A terminal node whose old id is not in the map has no content under a new id. Returning
    // false stops the traversal and fails the whole collection.
    if (it == mTerminalIdMap->end()) {
        return false;
    }
    if (!mPtNodeWriter->updateTerminalId(ptNodeParams, it->second)) {
        return false;
    }
    if constexpr (Traits::KEEPS_LIST_FLAGS) {
        // ptNodeParams was read before the id was rewritten and still holds the old one. The copy
        // differs only in the terminal id, so if 5 became 2, the flags are worked out for 2, the
        // id the rebuilt contents use.
        const PtNodeParams renumberedPtNodeParams(
                ptNodeParams->getHeadPos(), ptNodeParams->getFlags(), ptNodeParams->getParentPos(),
                ptNodeParams->getCodePointCount(), ptNodeParams->getCodePoints(),
                ptNodeParams->getTerminalIdFieldPos(), it->second, ptNodeParams->getProbability(),
                ptNodeParams->getChildrenPosFieldPos(), ptNodeParams->getChildrenPos(),
                ptNodeParams->getSiblingNodePos());
        return mPtNodeWriter->updatePtNodeHasBigramsAndShortcutTargetsFlags(&renumberedPtNodeParams);
    }
    return true;
}

// Ranks the terminal nodes by their current probability and marks the weakest until the queue is
// down to the maximum. It works through the terminal id table, so no trie traversal is needed.
template <class Traits>
bool Ver4PatriciaTrieWritingHelperBase<Traits>::truncateUnigrams(
        const Ver4PatriciaTrieNodeReader *const ptNodeReader, Ver4PatriciaTrieNodeWriter *const ptNodeWriter,
        const int maxUnigramCount) {
    const TerminalPositionLookupTable *const terminalPosLookupTable =
            mBuffers->getTerminalPositionLookupTable();
    const int nextTerminalId = terminalPosLookupTable->getNextTerminalId();
    std::priority_queue<DictProbability, std::vector<DictProbability>, DictProbabilityComparator>
            priorityQueue;
    for (int i = 0; i < nextTerminalId; ++i) {
        const int terminalPos = terminalPosLookupTable->getTerminalPtNodePosition(i);
        // An id that has no node takes no place in the queue and does not count towards the limit.
        if (terminalPos == NO_DICT_POSITION) {
            continue;
        }
        const ProbabilityEntry probabilityEntry = mBuffers->getProbabilityContent()->getProbabilityEntry(i);
        // Entries with historical info have their probability decoded from it; the others use the
        // stored value. Both kinds then compete in one ranking.
        const int probability =
                probabilityEntry.hasHistoricalInfo()
                        ? ForgettingCurveUtils::decodeProbability(probabilityEntry.getHistoricalInfo(),
                                                                  mBuffers->getHeaderPolicy())
                        : probabilityEntry.getProbability();
        priorityQueue.push(DictProbability(terminalPos, probability,
                                           probabilityEntry.getHistoricalInfo()->getTimeStamp()));
    }

    // Delete unigrams.
    while (static_cast<int>(priorityQueue.size()) > maxUnigramCount) {
        // With a maximum of 2 and entries (position 40, probability 7, time 100), (60, 3, 90) and
        // (80, 3, 95), the one at 80 is taken: it ties for the lowest probability and is newer
        // than the one at 60.
        const int ptNodePos = priorityQueue.top().getDictPos();
        priorityQueue.pop();
        const PtNodeParams ptNodeParams = ptNodeReader->fetchPtNodeParamsInBufferFromPtNodePos(ptNodePos);
        // The entry has left the queue but is not marked, so it survives whatever its probability.
        // No other word is taken in its place, so the dictionary may end up above the maximum by
        // such entries.
        if (ver4_writing_helper_detail::representsNonWordInfo(ptNodeParams)) {
            continue;
        }
        // The node is not deleted outright, because longer words may still run through it; it just
        // stops ending a word.
        if (!ptNodeWriter->markPtNodeAsWillBecomeNonTerminal(&ptNodeParams)) {
            return false;
        }
    }
    return true;
}

// Does for bigram entries what truncateUnigrams does for words. The limit covers the lists of all
// terminals together, so one word may lose many bigrams and another none.
template <class Traits>
bool Ver4PatriciaTrieWritingHelperBase<Traits>::truncateBigrams(const int maxBigramCount) {
    const TerminalPositionLookupTable *const terminalPosLookupTable =
            mBuffers->getTerminalPositionLookupTable();
    const int nextTerminalId = terminalPosLookupTable->getNextTerminalId();
    std::priority_queue<DictProbability, std::vector<DictProbability>, DictProbabilityComparator>
            priorityQueue;
    auto *const bigramDictContent = mBuffers->getMutableBigramDictContent();
    for (int i = 0; i < nextTerminalId; ++i) {
        // Each terminal id can have one list, and an id without a list is passed over.
        const int bigramListPos = bigramDictContent->getBigramListHeadPos(i);
        if (bigramListPos == NO_DICT_POSITION) {
            continue;
        }
        // A damaged list offers the entries read before the damage; the collection refuses it later.
        bigramDictContent->forEachEntryInList(
                bigramListPos, [&](const BigramEntry &bigramEntry, const int entryPos) {
                    // Entries already invalid are left out, so they do not use up the limit.
                    if (!bigramEntry.isValid()) {
                        return true;
                    }
                    const int probability =
                            bigramEntry.hasHistoricalInfo()
                                    ? ForgettingCurveUtils::decodeProbability(bigramEntry.getHistoricalInfo(),
                                                                              mBuffers->getHeaderPolicy())
                                    : bigramEntry.getProbability();
                    // Here the queued position is that of the entry in the bigram content, not a
                    // node position in the trie.
                    priorityQueue.push(DictProbability(entryPos, probability,
                                                       bigramEntry.getHistoricalInfo()->getTimeStamp()));
                    return true;
                });
    }

    // Delete bigrams.
    while (static_cast<int>(priorityQueue.size()) > maxBigramCount) {
        const int entryPos = priorityQueue.top().getDictPos();
        // The queue holds just a position and the ranking values, so the full entry is read again
        // before it is changed.
        const BigramEntry bigramEntry = bigramDictContent->getBigramEntry(entryPos);
        const BigramEntry invalidatedBigramEntry = bigramEntry.getInvalidatedEntry();
        // The invalidated entry overwrites the old one at the same position. Nothing moves, so the
        // positions still in the queue stay correct; the space is reclaimed when the content is
        // collected into the new buffers.
        if (!bigramDictContent->writeBigramEntry(&invalidatedBigramEntry, entryPos)) {
            return false;
        }
        priorityQueue.pop();
    }
    return true;
}

}  // namespace vocabrix
