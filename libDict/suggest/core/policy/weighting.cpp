/*
 * Charges one correction step to a search node by dispatching on the correction type. The spatial
 * cost, language cost and error bits are worked out first, while the node still has its old input
 * index. The index is then moved, and the costs are added to the node last. The switches hold no
 * weights of their own: amounts come from the Weighting implementation, while the default input
 * advance is fixed here.
 */
#include "libDict/suggest/core/policy/weighting.h"

#include "libDict/suggest/core/dicnode/dic_node.h"
#include "libDict/suggest/core/dicnode/dic_node_utils.h"
#include "libDict/suggest/core/session/dic_traverse_session.h"

namespace vocabrix {

void Weighting::addCostAndForwardInputIndex(const Weighting *const weighting,
                                            const CorrectionType correctionType,
                                            const DicTraverseSession *const traverseSession,
                                            const DicNode *const parentDicNode, DicNode *const dicNode,
                                            MultiBigramMap *const multiBigramMap) {
    const int inputSize = traverseSession->getInputSize();
    DicNode_InputStateG inputStateG;
    // Only the match and space-omission steps hand inputStateG to the weighting; for other types
    // it stays cleared and the index moves by the fixed count below.
    const float spatialCost =
            getSpatialCost(weighting, correctionType, traverseSession, parentDicNode, dicNode, &inputStateG);
    const float languageCost = getLanguageCost(weighting, correctionType, traverseSession, parentDicNode,
                                               dicNode, multiBigramMap);
    const uint32_t errorType =
            weighting->getErrorType(correctionType, traverseSession, parentDicNode, dicNode);
    // An index chosen by the weighting replaces the fixed advance; applying both would move the
    // node twice.
    if (inputStateG.mNeedsToUpdateInputStateG) {
        dicNode->updateInputIndexG(inputStateG.mPointerId, inputStateG.mInputIndex);
    } else {
        dicNode->forwardInputIndex(0, getForwardInputCount(correctionType));
    }
    dicNode->addCost(spatialCost, languageCost, weighting->needsToNormalizeCompoundDistance(), inputSize,
                     errorType);
    // Comes after addCost so that the saved distance takes in this step's charge. A space
    // substitution also starts a new word but saves nothing here.
    if (correctionType == CT_NEW_WORD_SPACE_OMISSION) {
        dicNode->saveNormalizedCompoundDistanceAfterFirstWordIfNoneYet();
    }
}

float Weighting::getSpatialCost(const Weighting *const weighting, const CorrectionType correctionType,
                                const DicTraverseSession *const traverseSession,
                                const DicNode *const parentDicNode, const DicNode *const dicNode,
                                DicNode_InputStateG *const inputStateG) {
    switch (correctionType) {
        case CT_MATCH:
            return weighting->getMatchedCost(traverseSession, dicNode, inputStateG);
        case CT_ADDITIONAL_PROXIMITY:
            return weighting->getAdditionalProximityCost();
        case CT_SUBSTITUTION:
            return weighting->getSubstitutionCost();
        case CT_OMISSION:
            // Omission is priced from the two nodes alone; the session is not passed on.
            return weighting->getOmissionCost(parentDicNode, dicNode);
        case CT_INSERTION:
            return weighting->getInsertionCost(traverseSession, parentDicNode, dicNode);
        case CT_TRANSPOSITION:
            return weighting->getTranspositionCost(traverseSession, parentDicNode, dicNode);
        case CT_COMPLETION:
            return weighting->getCompletionCost(traverseSession, dicNode);
        case CT_TERMINAL:
            return weighting->getTerminalSpatialCost(traverseSession, dicNode);
        case CT_TERMINAL_INSERTION:
            return weighting->getTerminalInsertionCost(traverseSession, dicNode);
        case CT_NEW_WORD_SPACE_OMISSION:
            return weighting->getNewWordSpatialCost(traverseSession, dicNode, inputStateG);
        case CT_NEW_WORD_SPACE_SUBSTITUTION:
            return weighting->getSpaceSubstitutionCost(traverseSession, dicNode);
        // CT_COMPLETION_UNUSED ends up here and costs nothing.
        default:
            return 0.0f;
    }
}

// Language cost arises only where a word ends or a new one begins; steps inside a word get 0,
// which is why their multiBigramMap may be null.
float Weighting::getLanguageCost(const Weighting *const weighting, const CorrectionType correctionType,
                                 const DicTraverseSession *const traverseSession,
                                 const DicNode *const parentDicNode, const DicNode *const dicNode,
                                 MultiBigramMap *const multiBigramMap) {
    switch (correctionType) {
        // The braces give languageImprobability its own scope; without them the later case labels
        // would jump over its initialization, which C++ rejects.
        case CT_TERMINAL: {
            const float languageImprobability = DicNodeUtils::getBigramNodeImprobability(
                    traverseSession->getDictionaryStructurePolicy(), dicNode, multiBigramMap);
            return weighting->getTerminalLanguageCost(traverseSession, dicNode, languageImprobability);
        }
        case CT_NEW_WORD_SPACE_OMISSION:
        case CT_NEW_WORD_SPACE_SUBSTITUTION:
            // The parent node, not the new one, fills the weighting's dicNode parameter here.
            return weighting->getNewWordBigramLanguageCost(traverseSession, parentDicNode, multiBigramMap);
        default:
            return 0.0f;
    }
}

// Number of input positions a step consumes when the weighting has not placed the index itself.
// From index 3, a match moves the node to 4 and a transposition to 5.
int Weighting::getForwardInputCount(const CorrectionType correctionType) {
    switch (correctionType) {
        case CT_MATCH:
        case CT_COMPLETION:
        case CT_TERMINAL_INSERTION:
        case CT_NEW_WORD_SPACE_SUBSTITUTION:
            return 1;
        case CT_INSERTION:
        case CT_TRANSPOSITION:
            // Two positions are used up: the swapped pair for a transposition, or the extra input
            // letter and its neighbour for an insertion.
            return 2;
        default:
            // Omission, terminal and space omission consume no input. Additional proximity and
            // substitution also land here, so charging one of them alone leaves the index in
            // place; it advances only if a counting step such as CT_MATCH is charged as well.
            return 0;
    }
}

}  // namespace vocabrix
