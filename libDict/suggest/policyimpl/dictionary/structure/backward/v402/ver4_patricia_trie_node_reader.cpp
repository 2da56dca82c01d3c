/*
 * Decodes one trie node into a PtNodeParams. When a node is marked as moved, its parent field
 * leads to the newer copy and decoding starts again there, so a caller holding an old position
 * still gets the current node. A terminal node's id then selects its probability record. A
 * position or field that fails its check yields a default PtNodeParams instead of partial data.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_patricia_trie_node_reader.h"

#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/bounded_byte_cursor.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_reading_utils.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/patricia_trie_reading_utils.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/probability_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_dict_constants.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_patricia_trie_reading_utils.h"
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"
#include "libDict/suggest/policyimpl/dictionary/utils/forgetting_curve_utils.h"

namespace vocabrix::backward::v402 {

PtNodeParams Ver4PatriciaTrieNodeReader::fetchPtNodeInfoFromBufferAndProcessMovedPtNode(
        const int ptNodePos, const int siblingNodePos) const {
    int headPos = ptNodePos;
    int siblingPos = siblingNodePos;
    // Each step of a moved chain goes forward through the buffer, so the loop ends.
    while (true) {
        // This also covers positions reached through a moved node, since each pass of the loop
        // starts here.
        if (headPos < 0 || headPos >= mBuffer->getTailPosition()) {
            return PtNodeParams();
        }
        // The cursor works with offsets inside one region, while the rest of the code uses
        // positions over both. With an original buffer of 1000 bytes, headPos 1040 starts the
        // cursor at 40, and a field found at 52 is reported as 1052.
        const bool usesAdditionalBuffer = mBuffer->isInAdditionalBuffer(headPos);
        const int regionStart = usesAdditionalBuffer ? mBuffer->getOriginalBufferSize() : 0;
        const int regionSize = usesAdditionalBuffer ? mBuffer->getUsedAdditionalBufferSize()
                                                    : mBuffer->getOriginalBufferSize();
        BoundedByteCursor cursor(mBuffer->getBuffer(usesAdditionalBuffer), regionSize, headPos - regionStart);
        const PatriciaTrieReadingUtils::NodeFlags flags = PatriciaTrieReadingUtils::getFlagsAndAdvancePosition(&cursor);
        const int parentPosOffset = DynamicPtReadingUtils::getParentPtNodePosOffsetAndAdvancePosition(&cursor);
        const int parentPos = DynamicPtReadingUtils::getParentPtNodePos(parentPosOffset, headPos);
        int codePoints[WORD_CODE_POINT_LIMIT];
        const int codePointCount =
                PatriciaTrieReadingUtils::getCharsAndAdvancePosition(flags, WORD_CODE_POINT_LIMIT, codePoints, &cursor);
        int terminalIdFieldPos = NO_DICT_POSITION;
        int terminalId = Ver4DictConstants::NOT_A_TERMINAL_ID;
        int probability = NO_PROBABILITY_VALUE;
        // The id field exists only in terminal nodes; reading it for others would shift the
        // children field that follows.
        if (PatriciaTrieReadingUtils::isTerminal(flags)) {
            terminalIdFieldPos = regionStart + cursor.getPosition();
            terminalId = Ver4PatriciaTrieReadingUtils::getTerminalIdAndAdvancePosition(&cursor);
        }
        const int childrenPosFieldPos = regionStart + cursor.getPosition();
        const int childrenPos = DynamicPtReadingUtils::readChildrenPositionAndAdvancePosition(&cursor, regionStart);
        // Tested once after the last field and before the decoded values are acted on.
        if (cursor.hasFailed()) {
            return PtNodeParams();
        }
        // Set only on the first pass, unless the caller supplied it. The next sibling follows the
        // node's place in its array, not its moved copy: if the first node ends at 118 and its
        // copy is at 500, the sibling stays 118.
        if (siblingPos == NO_DICT_POSITION) {
            siblingPos = regionStart + cursor.getPosition();
        }
        if (DynamicPtReadingUtils::isMoved(flags)) {
            // Equality is refused too, because a node pointing at itself would be read forever.
            if (parentPos == NO_DICT_POSITION || parentPos <= headPos) {
                return PtNodeParams();
            }
            headPos = parentPos;
            continue;
        }
        // Historical information has to be decoded with the header's settings to give a
        // probability; other entries store it directly. A node without a terminal id keeps
        // NO_PROBABILITY_VALUE.
        if (terminalId != Ver4DictConstants::NOT_A_TERMINAL_ID) {
            const ProbabilityEntry probabilityEntry = mProbabilityDictContent->getProbabilityEntry(terminalId);
            probability = probabilityEntry.hasHistoricalInfo()
                                  ? ForgettingCurveUtils::decodeProbability(probabilityEntry.getHistoricalInfo(),
                                                                            mHeaderPolicy)
                                  : probabilityEntry.getProbability();
        }
        // headPos and the field positions belong to the final copy, so updates made through them
        // reach the current node.
        return PtNodeParams(headPos, flags, parentPos, codePointCount, codePoints, terminalIdFieldPos, terminalId,
                            probability, childrenPosFieldPos, childrenPos, siblingPos);
    }
}

}  // namespace vocabrix::backward::v402
