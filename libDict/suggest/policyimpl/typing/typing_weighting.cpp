/*
 * Prices each step of the typing search and names the kind of error it stands for. Spatial costs
 * come from the distance between a touch and the key of the wanted letter, plus fixed surcharges
 * from ScoringParams; language costs are improbabilities multiplied by one common weight. Letters
 * are folded to base lower case before a key distance is looked up, so case does not affect the
 * distance. getErrorType and getMatchedCost share isProximityDicNode, so the cost and the error
 * flag agree on what counts as a neighbouring key. No method changes the object, and everything is
 * read from the session and the nodes.
 */
#include "libDict/suggest/policyimpl/typing/typing_weighting.h"

#include "libDict/suggest/core/dicnode/dic_node.h"
#include "libDict/suggest/core/dicnode/dic_node_utils.h"
#include "libDict/suggest/core/layout/proximity_info_state.h"
#include "libDict/suggest/core/session/dic_traverse_session.h"
#include "libDict/suggest/policyimpl/typing/scoring_params.h"
#include "libDict/suggest/policyimpl/typing/touch_position_correction_utils.h"
#include "libDict/utils/char_utils.h"

namespace vocabrix {

const TypingWeighting TypingWeighting::sInstance;

namespace {
// True when code point c is listed in the (positive, at most PROXIMITY_CODE_POINT_LIMIT long)
// proximity list of input point `index`.
bool isInProximityListAt(const ProximityInfoState *state, const int index, const int c) {
    // Callers may pass the index before the first touch or after the last one, as getInsertionCost
    // does for neighbours; such an index simply has no list.
    if (index < 0 || index >= state->size()) {
        return false;
    }
    const int *const codePoints = state->getProximityCodePointsAt(index);
    if (codePoints == nullptr) {
        return false;
    }
    // The list ends at the first value that is not positive, or at the limit when it is full, so a
    // full list needs no end marker.
    for (int i = 0; i < PROXIMITY_CODE_POINT_LIMIT && codePoints[i] > 0; ++i) {
        if (codePoints[i] == c) {
            return true;
        }
    }
    return false;
}
}  // namespace

float TypingWeighting::getTerminalSpatialCost(const DicTraverseSession *const,
                                              const DicNode *const dicNode) const {
    // The surcharges add up, but each is flat: a word with three proximity corrections pays the
    // same here as a word with one. The price of the single corrections was charged along the way.
    float cost = 0.0f;
    if (dicNode->hasMultipleWords()) {
        cost += ScoringParams::HAS_MULTI_WORD_TERMINAL_COST;
    }
    if (dicNode->getProximityCorrectionCount() > 0) {
        cost += ScoringParams::HAS_PROXIMITY_TERMINAL_COST;
    }
    if (dicNode->getEditCorrectionCount() > 0) {
        cost += ScoringParams::HAS_EDIT_CORRECTION_TERMINAL_COST;
    }
    return cost;
}

float TypingWeighting::getOmissionCost(const DicNode *const parentDicNode,
                                       const DicNode *const dicNode) const {
    // parentDicNode is the skipped letter and dicNode the one after it. The order of the tests
    // sets the price: free and intentional omissions come before the ordinary ones, and the
    // first-letter case comes before the doubled letter. For eel typed as el with the first e
    // skipped, the node count is 2, so the first-letter cost applies although both letters are e.
    if (parentDicNode->isZeroCostOmission()) {
        return 0.0f;
    }
    if (parentDicNode->canBeIntentionalOmission()) {
        return ScoringParams::INTENTIONAL_OMISSION_COST;
    }
    if (dicNode->getNodeCodePointCount() == 2) {
        // The user left out the first letter of the word.
        return ScoringParams::OMISSION_COST_FIRST_CHAR;
    }
    // The code points are compared as they are, without folding case. For hello typed as helo, the
    // skipped l is followed by another l and gets this cost.
    if (dicNode->getDicNodeProperties().getDicNodeCodePoint() ==
        parentDicNode->getDicNodeProperties().getDicNodeCodePoint()) {
        // A doubled letter typed once.
        return ScoringParams::OMISSION_COST_SAME_CHAR;
    }
    return ScoringParams::OMISSION_COST;
}

float TypingWeighting::getMatchedCost(const DicTraverseSession *const traverseSession,
                                      const DicNode *const dicNode, DicNode_InputStateG *const) const {
    const int pointIndex = dicNode->getInputIndex(0);
    // The length is already squared and normalized to the key, as getSweetSpotFactor expects.
    const float normalizedSquaredLength = traverseSession->getProximityInfoState(0)->getPointToKeyLength(
            pointIndex, CharUtils::toBaseLowerCase(dicNode->getNodeCodePoint()));
    // With touch correction on, 0.125 becomes 0.12 and 0.625 becomes 0.72; with it off, both stay
    // as they are. In either case the factor stops at 1.2, which bounds the distance part of the
    // cost of one letter.
    const float normalizedDistance = TouchPositionCorrectionUtils::getSweetSpotFactor(
            traverseSession->isTouchPositionCorrectionEnabled(), normalizedSquaredLength);
    const float weightedDistance = ScoringParams::DISTANCE_WEIGHT_LENGTH * normalizedDistance;

    float cost = 0.0f;
    // A neighbouring key costs extra on top of its distance, with a separate amount for the first
    // touch of the input.
    if (isProximityDicNode(traverseSession, dicNode)) {
        cost += (pointIndex == 0) ? ScoringParams::FIRST_CHAR_PROXIMITY_COST : ScoringParams::PROXIMITY_COST;
        // Charged while the node has no proximity correction on record, so the count must not yet
        // include the current touch; otherwise this cost would never apply.
        if (dicNode->getProximityCorrectionCount() == 0) {
            cost += ScoringParams::FIRST_PROXIMITY_COST;
        }
    }
    // Checked at one depth of the word, so the surcharge is not repeated for each later letter.
    if (dicNode->getNodeCodePointCount() == 2) {
        // A capital at the start of a second word rarely means what was typed.
        const bool isSecondOrLaterWordFirstCharUppercase =
                dicNode->hasMultipleWords() && dicNode->isFirstCharUppercase();
        if (isSecondOrLaterWordFirstCharUppercase) {
            cost += ScoringParams::COST_SECOND_OR_LATER_WORD_FIRST_CHAR_UPPERCASE;
        }
    }
    return weightedDistance + cost;
}

bool TypingWeighting::isProximityDicNode(const DicTraverseSession *const traverseSession,
                                         const DicNode *const dicNode) const {
    const int pointIndex = dicNode->getInputIndex(0);
    const int primaryCodePoint =
            traverseSession->getProximityInfoState(0)->getPrimaryBaseLowerCodePointAt(pointIndex);
    const int dicNodeChar = CharUtils::toBaseLowerCase(dicNode->getNodeCodePoint());
    // Both sides are folded to base lower case, so typing e for E is no proximity correction.
    // getErrorType relies on this: once this test is false, only case or accent differences are
    // left to tell apart.
    return primaryCodePoint != dicNodeChar;
}

float TypingWeighting::getTranspositionCost(const DicTraverseSession *const traverseSession,
                                            const DicNode *const parentDicNode,
                                            const DicNode *const dicNode) const {
    // The two letters are measured crosswise. For the typed as hte, the parent is t at index 0: t
    // is measured against touch 1 and h against touch 0, so both distances are short. A touch
    // after the parent's is needed for this.
    const int16_t parentPointIndex = parentDicNode->getInputIndex(0);
    const ProximityInfoState *const state = traverseSession->getProximityInfoState(0);
    const float distance1 = state->getPointToKeyLength(
            parentPointIndex + 1, CharUtils::toBaseLowerCase(parentDicNode->getNodeCodePoint()));
    const float distance2 = state->getPointToKeyLength(
            parentPointIndex, CharUtils::toBaseLowerCase(dicNode->getNodeCodePoint()));
    // The raw key lengths are used here, without the sweet-spot curve or its cap, so a far touch
    // raises this cost more than it would raise a match.
    return ScoringParams::TRANSPOSITION_COST +
           (distance1 + distance2) * ScoringParams::DISTANCE_WEIGHT_LENGTH;
}

float TypingWeighting::getInsertionCost(const DicTraverseSession *const traverseSession,
                                        const DicNode *const parentDicNode,
                                        const DicNode *const dicNode) const {
    // The touch at the parent's index is taken as the extra one, and the node's letter is measured
    // against the touch after it. For the typed as thhe, with t as parent, touch 1 is the extra h
    // and the letter h is measured against touch 2.
    const int16_t insertedPointIndex = parentDicNode->getInputIndex(0);
    const ProximityInfoState *const state = traverseSession->getProximityInfoState(0);
    const int prevCodePoint = state->getPrimaryCodePointAt(insertedPointIndex);
    const float distance = state->getPointToKeyLength(
            insertedPointIndex + 1, CharUtils::toBaseLowerCase(dicNode->getNodeCodePoint()));
    // The extra touch repeats the wanted letter, as in a key pressed twice. This is an exact
    // comparison with no case folding in this method.
    const bool sameCodePoint = prevCodePoint == dicNode->getNodeCodePoint();
    bool existsAdjacentProximityChars = false;
    if (insertedPointIndex >= 0 && insertedPointIndex < state->size()) {
        // Asks whether the extra key lies next to the key touched before or after it, as when one
        // press catches two keys. At either end of the input the missing neighbour counts as not
        // near.
        existsAdjacentProximityChars = isInProximityListAt(state, insertedPointIndex - 1, prevCodePoint) ||
                                       isInProximityListAt(state, insertedPointIndex + 1, prevCodePoint);
    }
    const float dist = distance * ScoringParams::DISTANCE_WEIGHT_LENGTH;
    // The first-letter surcharge is added to the insertion cost chosen below it, not used in its
    // place. Among those, a repeated letter takes precedence over a neighbouring key.
    return (dicNode->getNodeCodePointCount() == 1 ? ScoringParams::INSERTION_COST_FIRST_CHAR : 0.0f) +
           (sameCodePoint ? ScoringParams::INSERTION_COST_SAME_CHAR
                          : (existsAdjacentProximityChars ? ScoringParams::INSERTION_COST_PROXIMITY_CHAR
                                                          : ScoringParams::INSERTION_COST)) +
           dist;
}

float TypingWeighting::getNewWordSpatialCost(const DicTraverseSession *const traverseSession,
                                             const DicNode *const, DicNode_InputStateG *const) const {
    // The session's multiplier scales every new word, so raising it makes all multi-word results
    // dearer at once.
    return ScoringParams::COST_NEW_WORD * traverseSession->getMultiWordCostMultiplier();
}

float TypingWeighting::getNewWordBigramLanguageCost(const DicTraverseSession *const traverseSession,
                                                    const DicNode *const dicNode,
                                                    MultiBigramMap *const multiBigramMap) const {
    // Uses the same weight as getTerminalLanguageCost, so the language cost of a word inside a
    // phrase and that of a final word are on one scale.
    return DicNodeUtils::getBigramNodeImprobability(traverseSession->getDictionaryStructurePolicy(), dicNode,
                                                    multiBigramMap) *
           ScoringParams::DISTANCE_WEIGHT_LANGUAGE;
}

float TypingWeighting::getCompletionCost(const DicTraverseSession *const traverseSession,
                                         const DicNode *const dicNode) const {
    // The first letter past the input is the costly guess; the rest of the word follows cheaply.
    const bool isFirstCompletion = dicNode->getInputIndex(0) == traverseSession->getInputSize();
    // With 5 touches, input index 5 gives the first-completion cost and index 6 the cheaper one
    // for the rest.
    return isFirstCompletion ? ScoringParams::COST_FIRST_COMPLETION : ScoringParams::COST_COMPLETION;
}

float TypingWeighting::getTerminalInsertionCost(const DicTraverseSession *const traverseSession,
                                                const DicNode *const dicNode) const {
    const int inputIndex = dicNode->getInputIndex(0);
    const int inputSize = traverseSession->getInputSize();
    // Charges every touch the word left unused: with 7 touches and the node at index 5, two
    // insertions are paid. A node that used all input pays nothing.
    return ScoringParams::TERMINAL_INSERTION_COST * static_cast<float>(inputSize - inputIndex);
}

float TypingWeighting::getTerminalLanguageCost(const DicTraverseSession *const, const DicNode *const,
                                               const float dicNodeLanguageImprobability) const {
    return dicNodeLanguageImprobability * ScoringParams::DISTANCE_WEIGHT_LANGUAGE;
}

bool TypingWeighting::needsToNormalizeCompoundDistance() const {
    // The distance stays unnormalized at this point; TypingScoring::calculateFinalScore divides by
    // a maximum that already depends on the input size.
    return false;
}

// getCompletionCost reads the input index, which a child takes from its parent, and the error type
// is fixed.
bool TypingWeighting::chargesSiblingCompletionsAlike() const {
    // This has to turn false if the completion cost ever depends on the child's own letter or
    // probability.
    return true;
}

float TypingWeighting::getAdditionalProximityCost() const {
    return ScoringParams::ADDITIONAL_PROXIMITY_COST;
}

float TypingWeighting::getSubstitutionCost() const {
    return ScoringParams::SUBSTITUTION_COST;
}

float TypingWeighting::getSpaceSubstitutionCost(const DicTraverseSession *const traverseSession,
                                                const DicNode *const) const {
    // Contains the same new-word cost as getNewWordSpatialCost, so a mistyped space always differs
    // from a left-out one by the substitution part, scaled by the same multiplier.
    const float cost = ScoringParams::SPACE_SUBSTITUTION_COST + ScoringParams::COST_NEW_WORD;
    return cost * traverseSession->getMultiWordCostMultiplier();
}

uint32_t TypingWeighting::getErrorType(const CorrectionType correctionType,
                                       const DicTraverseSession *const traverseSession,
                                       const DicNode *const parentDicNode,
                                       const DicNode *const dicNode) const {
    switch (correctionType) {
        case CT_MATCH: {
            // The order matters: a neighbouring key is reported as such before digraphs, case and
            // accents are looked at, and the comparisons below assume that the base letters agree.
            if (isProximityDicNode(traverseSession, dicNode)) {
                return ErrorTypeUtils::PROXIMITY_CORRECTION;
            }
            // Decided before the letters are compared, so a letter inside a digraph carries the
            // digraph flag and no case or accent flag.
            if (dicNode->isInDigraph()) {
                return ErrorTypeUtils::MATCH_WITH_DIGRAPH;
            }
            // Compare the code point as typed, in its original case.
            const int primaryOriginalCodePoint =
                    traverseSession->getProximityInfoState(0)->getPrimaryOriginalCodePointAt(
                            dicNode->getInputIndex(0));
            const int nodeCodePoint = dicNode->getNodeCodePoint();
            if (primaryOriginalCodePoint == nodeCodePoint) {
                return ErrorTypeUtils::NOT_AN_ERROR;
            }
            // For a typed e, the letter E differs in case alone and stops here, while é differs in
            // its accent and is caught by the next test.
            if (CharUtils::toLowerCase(primaryOriginalCodePoint) == CharUtils::toLowerCase(nodeCodePoint)) {
                return ErrorTypeUtils::MATCH_WITH_CASE_ERROR;
            }
            if (CharUtils::toBaseCodePoint(primaryOriginalCodePoint) ==
                CharUtils::toBaseCodePoint(nodeCodePoint)) {
                return ErrorTypeUtils::MATCH_WITH_ACCENT_ERROR;
            }
            // Neither folding alone made the letters equal, as with e typed for É, so both flags
            // are set. For an exact match, calculateFinalScore then subtracts both penalties.
            return ErrorTypeUtils::MATCH_WITH_ACCENT_ERROR | ErrorTypeUtils::MATCH_WITH_CASE_ERROR;
        }
        case CT_COMPLETION_UNUSED:
            return ErrorTypeUtils::NOT_AN_ERROR;
        case CT_ADDITIONAL_PROXIMITY:
            return ErrorTypeUtils::PROXIMITY_CORRECTION;
        case CT_SUBSTITUTION:
            return ErrorTypeUtils::EDIT_CORRECTION;
        case CT_OMISSION:
            // Uses the same test on the skipped letter as getOmissionCost, so an omission priced
            // as intentional is also flagged as intentional. Keep the two in step.
            return parentDicNode->canBeIntentionalOmission() ? ErrorTypeUtils::INTENTIONAL_OMISSION
                                                             : ErrorTypeUtils::EDIT_CORRECTION;
        case CT_INSERTION:
        case CT_TRANSPOSITION:
            return ErrorTypeUtils::EDIT_CORRECTION;
        // The flag is the same for every letter, which chargesSiblingCompletionsAlike depends on.
        case CT_COMPLETION:
            return ErrorTypeUtils::COMPLETION;
        case CT_TERMINAL:
            return ErrorTypeUtils::NOT_AN_ERROR;
        case CT_TERMINAL_INSERTION:
            return ErrorTypeUtils::EDIT_CORRECTION;
        case CT_NEW_WORD_SPACE_OMISSION:
        case CT_NEW_WORD_SPACE_SUBSTITUTION:
            return ErrorTypeUtils::NEW_WORD;
        default:
            return ErrorTypeUtils::NOT_AN_ERROR;
    }
}

}  // namespace vocabrix
