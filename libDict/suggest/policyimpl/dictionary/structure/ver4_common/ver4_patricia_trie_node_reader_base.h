// Reads one PtNode of the updatable version-4 formats: the writable node format with a 4-byte
// terminal id behind the code points of a terminal node, and the word's probability found by that
// id in ProbabilityContent (the format's content that maps a terminal id to a probability entry).
// Constants is the format's constants class.
#pragma once

#include "libDict/defines.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/bounded_byte_cursor.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_reading_utils.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/patricia_trie_reading_utils.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_params.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_reader.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/probability_entry.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_patricia_trie_reading_utils.h"
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"
#include "libDict/suggest/policyimpl/dictionary/utils/forgetting_curve_utils.h"

namespace vocabrix {

class HeaderPolicy;

// None of the three is owned; all belong to the buffer set, which outlives the reader. Every field
// read is checked against the region of the trie buffer that holds the node. Moved nodes are
// followed to their copies; a copy always lies behind the node it replaces (copies are appended),
// so a chain that does not move forward is damaged and reads as the empty node.
template <class ProbabilityContent, class Constants>
class Ver4PatriciaTrieNodeReaderBase : public PtNodeReader {
  public:
    Ver4PatriciaTrieNodeReaderBase(const BufferWithExtendableBuffer *const buffer,
                                   const ProbabilityContent *const probabilityContent,
                                   const HeaderPolicy *const headerPolicy)
        : mBuffer(buffer), mProbabilityContent(probabilityContent), mHeaderPolicy(headerPolicy) {}
    ~Ver4PatriciaTrieNodeReaderBase() override {}

    PtNodeParams fetchPtNodeParamsInBufferFromPtNodePos(const int ptNodePos) const override {
        return fetchPtNodeInfoFromBufferAndProcessMovedPtNode(ptNodePos, NO_DICT_POSITION);
    }

  private:
    Ver4PatriciaTrieNodeReaderBase(const Ver4PatriciaTrieNodeReaderBase &) = delete;
    Ver4PatriciaTrieNodeReaderBase &operator=(const Ver4PatriciaTrieNodeReaderBase &) = delete;

    PtNodeParams fetchPtNodeInfoFromBufferAndProcessMovedPtNode(const int ptNodePos,
                                                                const int siblingNodePos) const;

    const BufferWithExtendableBuffer *const mBuffer;
    const ProbabilityContent *const mProbabilityContent;
    const HeaderPolicy *const mHeaderPolicy;
};

template <class ProbabilityContent, class Constants>
PtNodeParams
Ver4PatriciaTrieNodeReaderBase<ProbabilityContent, Constants>::fetchPtNodeInfoFromBufferAndProcessMovedPtNode(
        const int ptNodePos, const int siblingNodePos) const {
    int headPos = ptNodePos;
    int siblingPos = siblingNodePos;
    // Each step of a moved chain goes forward through the buffer, so the loop ends.
    while (true) {
        if (headPos < 0 || headPos >= mBuffer->getTailPosition()) {
            return PtNodeParams();
        }
        const bool usesAdditionalBuffer = mBuffer->isInAdditionalBuffer(headPos);
        const int regionStart = usesAdditionalBuffer ? mBuffer->getOriginalBufferSize() : 0;
        const int regionSize = usesAdditionalBuffer ? mBuffer->getUsedAdditionalBufferSize()
                                                    : mBuffer->getOriginalBufferSize();
        BoundedByteCursor cursor(mBuffer->getBuffer(usesAdditionalBuffer), regionSize, headPos - regionStart);
        const PatriciaTrieReadingUtils::NodeFlags flags =
                PatriciaTrieReadingUtils::getFlagsAndAdvancePosition(&cursor);
        const int parentPosOffset =
                DynamicPtReadingUtils::getParentPtNodePosOffsetAndAdvancePosition(&cursor);
        const int parentPos = DynamicPtReadingUtils::getParentPtNodePos(parentPosOffset, headPos);
        int codePoints[WORD_CODE_POINT_LIMIT];
        const int codePointCount = PatriciaTrieReadingUtils::getCharsAndAdvancePosition(
                flags, WORD_CODE_POINT_LIMIT, codePoints, &cursor);
        int terminalIdFieldPos = NO_DICT_POSITION;
        int terminalId = Constants::NOT_A_TERMINAL_ID;
        int probability = NO_PROBABILITY_VALUE;
        if (PatriciaTrieReadingUtils::isTerminal(flags)) {
            terminalIdFieldPos = regionStart + cursor.getPosition();
            terminalId = Ver4PatriciaTrieReadingUtils::getTerminalIdAndAdvancePosition(&cursor);
        }
        const int childrenPosFieldPos = regionStart + cursor.getPosition();
        const int childrenPos =
                DynamicPtReadingUtils::readChildrenPositionAndAdvancePosition(&cursor, regionStart);
        if (cursor.hasFailed()) {
            return PtNodeParams();
        }
        if (siblingPos == NO_DICT_POSITION) {
            siblingPos = regionStart + cursor.getPosition();
        }
        if (DynamicPtReadingUtils::isMoved(flags)) {
            if (parentPos == NO_DICT_POSITION || parentPos <= headPos) {
                return PtNodeParams();
            }
            headPos = parentPos;
            continue;
        }
        if (terminalId != Constants::NOT_A_TERMINAL_ID) {
            const ProbabilityEntry probabilityEntry = mProbabilityContent->getProbabilityEntry(terminalId);
            probability = probabilityEntry.hasHistoricalInfo()
                                  ? ForgettingCurveUtils::decodeProbability(
                                            probabilityEntry.getHistoricalInfo(), mHeaderPolicy)
                                  : probabilityEntry.getProbability();
        }
        return PtNodeParams(headPos, flags, parentPos, codePointCount, codePoints, terminalIdFieldPos,
                            terminalId, probability, childrenPosFieldPos, childrenPos, siblingPos);
    }
}

}  // namespace vocabrix
