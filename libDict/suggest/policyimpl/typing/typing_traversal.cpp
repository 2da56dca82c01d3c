/*
 * Decides which steps the typing search may take from a dictionary node: skipping a letter,
 * reading a touch as a space, starting another word, or caching the current depth. The answers
 * combine the node's own state with the session's input size and the proximity info of pointer 0.
 * Methods that take a child node pass its code point to a variant that works on the bare code
 * point, so both forms give the same answer. The remaining methods return fixed limits that size
 * the search. The class keeps no state between calls; everything that changes lives in the session
 * and the nodes.
 */
#include "libDict/suggest/policyimpl/typing/typing_traversal.h"

#include "libDict/suggest/core/dicnode/dic_node.h"
#include "libDict/suggest/core/layout/proximity_info_state.h"
#include "libDict/suggest/core/session/dic_traverse_session.h"
#include "libDict/suggest/policyimpl/typing/scoring_params.h"
#include "libDict/utils/char_utils.h"

namespace vocabrix {

// Both sizes are private and reach the search through getDefaultExpandDicNodeSize and
// getTerminalCacheSize.
const int TypingTraversal::DEFAULT_MAX_EXPAND_DIC_NODE_SIZE = 60;
const int TypingTraversal::TERMINAL_CACHE_SIZE = 18;
const TypingTraversal TypingTraversal::sInstance;

namespace {
// The node stands on the last code point of a word.
bool endsWord(const DicNode *dicNode) {
    return dicNode->isTerminal() && dicNode->getNodeCodePointCount() > 0 && dicNode->isLeavingNode();
}
}  // namespace

int TypingTraversal::getMaxPointerCount() const {
    // The rest of this class reads input index 0 and proximity state 0 alone, so a larger count
    // would leave the other pointers unread.
    return 1;
}

bool TypingTraversal::allowsErrorCorrections(const DicNode *const dicNode) const {
    // The comparison is strict: a node exactly at the threshold gets no more edit corrections.
    // Since the distance is normalized, the limit is not tied to the raw cost total.
    return dicNode->getNormalizedSpatialDistance() <
           ScoringParams::NORMALIZED_SPATIAL_DISTANCE_THRESHOLD_FOR_EDIT;
}

bool TypingTraversal::isOmission(const DicTraverseSession *const traverseSession,
                                 const DicNode *const dicNode, const DicNode *const childDicNode,
                                 const bool allowsErrorCorrections) const {
    return isOmissionOfCodePoint(traverseSession, dicNode, childDicNode->getNodeCodePoint(),
                                 allowsErrorCorrections);
}

bool TypingTraversal::isOmissionOfCodePoint(const DicTraverseSession *const traverseSession,
                                            const DicNode *const dicNode, const int childCodePoint,
                                            const bool allowsErrorCorrections) const {
    // With corrections switched off, a letter can still be skipped if it belongs to the
    // intentional omission code points. That is tested on the child, while the later
    // canBeIntentionalOmission test looks at the node before it.
    if (!allowsErrorCorrections && !DicNode::isIntentionalOmissionCodePoint(childCodePoint)) {
        return false;
    }
    // A node in completion is already past the typed input, so there is no touch left against
    // which a letter could count as skipped.
    if (dicNode->isCompletion(traverseSession->getInputSize())) {
        return false;
    }
    if (dicNode->canBeIntentionalOmission()) {
        return true;
    }
    const int point0Index = dicNode->getInputIndex(0);
    const int currentBaseLowerCodePoint = CharUtils::toBaseLowerCase(childCodePoint);
    const int typedBaseLowerCodePoint =
            traverseSession->getProximityInfoState(0)->getPrimaryBaseLowerCodePointAt(point0Index);
    // A child that equals the typed letter is a match, not an omission. With e typed, a child e is
    // refused here while a child a may be skipped. Both sides are in base lower case, so a mere
    // difference in case does not make an omission.
    return currentBaseLowerCodePoint != typedBaseLowerCodePoint;
}

bool TypingTraversal::isSpaceSubstitutionTerminal(const DicTraverseSession *const traverseSession,
                                                  const DicNode *const dicNode) const {
    // Proximity info is read last, so the touch at the node's input index is looked up only for
    // nodes that pass both the look-ahead and the word-end test.
    if (!canDoLookAheadCorrection(traverseSession, dicNode)) {
        return false;
    }
    if (!endsWord(dicNode)) {
        return false;
    }
    return traverseSession->getProximityInfoState(0)->hasSpaceProximity(dicNode->getInputIndex(0));
}

bool TypingTraversal::isSpaceOmissionTerminal(const DicTraverseSession *const traverseSession,
                                              const DicNode *const dicNode) const {
    const int inputSize = traverseSession->getInputSize();
    // Unlike space substitution, this check looks at no touch: the space was never typed, so it is
    // enough that the word ends here, that input is left and that the size and bigram limits still
    // hold.
    if (dicNode->isCompletion(inputSize)) {
        return false;
    }
    if (!endsWord(dicNode)) {
        return false;
    }
    return dicNode->getInputIndex(0) <= inputSize && !dicNode->isTotalInputSizeExceedingLimit() &&
           !dicNode->shouldBeFilteredBySafetyNetForBigram();
}

bool TypingTraversal::shouldDepthLevelCache(const DicTraverseSession *const traverseSession) const {
    const DicNodesCache *const cache = traverseSession->getDicTraverseCache();
    // Caching happens at one depth only, three touches before the end: with 8 touches that is
    // index 5. Inputs shorter than 3 give a negative index. The second comparison stops the search
    // from caching again at the depth it has just continued from.
    const int cacheInputIndex = traverseSession->getInputSize() - 3;
    return cacheInputIndex == cache->getCurrentInputIndex() &&
           cacheInputIndex != cache->getContinuationInputIndex();
}

bool TypingTraversal::shouldNodeLevelCache(const DicTraverseSession *const, const DicNode *const) const {
    return false;
}

bool TypingTraversal::canDoLookAheadCorrection(const DicTraverseSession *const traverseSession,
                                               const DicNode *const dicNode) const {
    return dicNode->canDoLookAheadCorrection(traverseSession->getInputSize());
}

int TypingTraversal::getProximityType(const DicTraverseSession *const traverseSession,
                                      const DicNode *const dicNode, const DicNode *const childDicNode) const {
    return getProximityTypeOfCodePoint(traverseSession, dicNode, childDicNode->getNodeCodePoint());
}

int TypingTraversal::getProximityTypeOfCodePoint(const DicTraverseSession *const traverseSession,
                                                 const DicNode *const dicNode,
                                                 const int childCodePoint) const {
    // The type is returned as a plain int, which isPossibleOmissionChildCodePoint compares with
    // literal values; a change to the numbering of the types has to be carried over there.
    return static_cast<int>(traverseSession->getProximityInfoState(0)->getProximityType(
            dicNode->getInputIndex(0), childCodePoint, true /* checkProximityChars */, nullptr));
}

bool TypingTraversal::needsToTraverseAllUserInput() const {
    return true;
}

float TypingTraversal::getMaxSpatialDistance() const {
    return ScoringParams::MAX_SPATIAL_DISTANCE;
}

int TypingTraversal::getDefaultExpandDicNodeSize() const {
    return DEFAULT_MAX_EXPAND_DIC_NODE_SIZE;
}

int TypingTraversal::getMaxCacheSize(const int inputSize) const {
    // Empty input takes the single-point limit as well.
    return inputSize <= 1 ? ScoringParams::MAX_CACHE_DIC_NODE_SIZE_FOR_SINGLE_POINT
                          : ScoringParams::MAX_CACHE_DIC_NODE_SIZE;
}

int TypingTraversal::getTerminalCacheSize() const {
    return TERMINAL_CACHE_SIZE;
}

bool TypingTraversal::isPossibleOmissionChildNode(const DicTraverseSession *const traverseSession,
                                                  const DicNode *const parentDicNode,
                                                  const DicNode *const dicNode) const {
    return isPossibleOmissionChildCodePoint(traverseSession, parentDicNode, dicNode->getNodeCodePoint());
}

bool TypingTraversal::isPossibleOmissionChildCodePoint(const DicTraverseSession *const traverseSession,
                                                       const DicNode *const parentDicNode,
                                                       const int codePoint) const {
    // The touch is taken from the parent's input index, because skipping a letter uses up no
    // touch: the letter after the skipped one has to fit the touch that is still waiting.
    const int proximityType = getProximityTypeOfCodePoint(traverseSession, parentDicNode, codePoint);
    // Any other proximity type rules the child out, which keeps an omission from branching into
    // every following letter.
    return proximityType == 0 || proximityType == 1 || proximityType == 2;
}

bool TypingTraversal::isGoodToTraverseNextWord(const DicNode *const dicNode) const {
    const int probability = dicNode->getProbability();
    // This floor applies to every word; the test for capitalized words below comes on top of it
    // and never replaces it.
    if (probability < ScoringParams::THRESHOLD_NEXT_WORD_PROBABILITY) {
        return false;
    }
    const bool shortCappedWord =
            dicNode->getNodeCodePointCount() < ScoringParams::THRESHOLD_SHORT_WORD_LENGTH &&
            dicNode->isFirstCharUppercase();
    // A word that is both short and capitalized must also reach the second threshold. A long
    // capitalized word or a short lower-case one passes with the first alone.
    return !shortCappedWord || probability >= ScoringParams::THRESHOLD_NEXT_WORD_PROBABILITY_FOR_CAPPED;
}

}  // namespace vocabrix
