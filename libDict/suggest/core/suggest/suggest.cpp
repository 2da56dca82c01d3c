/*
 * Runs one typing request as a series of passes over the active nodes in the session's cache.
 * getSuggestions sets up the session, seeds or resumes the cache, expands until no node is active
 * and then hands the result to the output step. Within a pass, children are sifted by code point,
 * built, charged, and given to processExpandedDicNode, which may store a finished word, start a
 * next word and queue the node for the following pass. The scratch nodes and child lists belong to
 * the session and are reused, so a nested step must not refill a list that its caller is still
 * walking.
 */
#include "libDict/suggest/core/suggest/suggest.h"

#include "libDict/suggest/core/dicnode/dic_node.h"
#include "libDict/suggest/core/dicnode/dic_node_utils.h"
#include "libDict/suggest/core/dictionary/digraph_utils.h"
#include "libDict/suggest/core/layout/proximity_info_state.h"
#include "libDict/suggest/core/policy/dictionary_structure_with_buffer_policy.h"
#include "libDict/suggest/core/policy/scoring.h"
#include "libDict/suggest/core/policy/traversal.h"
#include "libDict/suggest/core/policy/weighting.h"
#include "libDict/suggest/core/result/suggestions_output_utils.h"
#include "libDict/suggest/core/session/dic_traverse_session.h"

namespace vocabrix {

// The comparison in initializeSearch is strict: a request of 2 points starts from the root, and 3
// points is the smallest that may resume.
const int Suggest::MIN_CONTINUOUS_SUGGESTION_INPUT_SIZE = 2;

namespace {
// A node at or past this compound distance is dead: neither output nor continued.
constexpr float MAX_VALUE_FOR_WEIGHTING = 10000000.0f;
}  // namespace

// On the early returns outSuggestionResults is left as the caller passed it. Otherwise the session
// is set up first, because both initializeSearch and the passes take the input size, the
// dictionary and the proximity state from it rather than from these arguments.
void Suggest::getSuggestions(ProximityInfo *pInfo, void *traverseSession, int *inputXs, int *inputYs,
                             int *times, int *pointerIds, int *inputCodePoints, int inputSize,
                             const float languageWeight, SuggestionResults *outSuggestionResults) const {
    if (TRAVERSAL == nullptr || SCORING == nullptr || WEIGHTING == nullptr || traverseSession == nullptr) {
        // An engine without policies (the gesture engine) cannot search: no results.
        return;
    }
    DicTraverseSession *tSession = static_cast<DicTraverseSession *>(traverseSession);
    if (tSession->getDictionaryStructurePolicy() == nullptr) {
        return;
    }
    // A negative size counts as no input. Such a request cannot resume, since 0 is not above the
    // minimum, so it searches from the root.
    if (inputSize < 0) {
        inputSize = 0;
    }
    tSession->setupForGetSuggestions(pInfo, inputCodePoints, inputSize, inputXs, inputYs, times, pointerIds,
                                     TRAVERSAL->getMaxSpatialDistance(), TRAVERSAL->getMaxPointerCount());
    initializeSearch(tSession);
    DicNodesCache *const cache = tSession->getDicTraverseCache();
    // A pass empties the active queue and collects its survivors for the next one. The rotation
    // makes those survivors active, so the loop ends after the first pass that keeps nothing.
    while (cache->activeSize() > 0) {
        expandCurrentDicNodes(tSession);
        cache->rotateActiveQueues();
        cache->advanceInputIndex(tSession->getInputSize());
    }
    SuggestionsOutputUtils::outputSuggestions(SCORING, tSession, languageWeight, outSuggestionResults);
}

// Leaves the cache ready for the first pass, either with the nodes saved by the previous request
// or with a single root node built from the previous words' positions.
void Suggest::initializeSearch(DicTraverseSession *traverseSession) const {
    if (traverseSession->getInputSize() > MIN_CONTINUOUS_SUGGESTION_INPUT_SIZE &&
        traverseSession->isContinuousSuggestionPossible()) {
        // Resuming must skip the reset below, because the saved nodes live in the same cache.
        traverseSession->getDicTraverseCache()->resumeContinuousSuggestion();
        return;
    }
    // The capacity depends on the input size, so the cache is set up anew for this request before
    // the root goes in.
    traverseSession->resetCache(TRAVERSAL->getMaxCacheSize(traverseSession->getInputSize()),
                                TRAVERSAL->getTerminalCacheSize());
    DicNode rootNode;
    DicNodeUtils::initAsRoot(traverseSession->getDictionaryStructurePolicy(),
                             traverseSession->getPrevWordsPtNodePos(), &rootNode);
    traverseSession->getDicTraverseCache()->admitActive(&rootNode);
}

// Performs one pass: pops each active node, saves it for a later request if the traversal wants
// that, then expands it in one of three ways. A node inside a digraph takes its pending letter, a
// node kept back from the pass before tries the two-point corrections, and any other node is tried
// against its children.
void Suggest::expandCurrentDicNodes(DicTraverseSession *traverseSession) const {
    const int inputSize = traverseSession->getInputSize();
    DicNodesCache *const cache = traverseSession->getDicTraverseCache();
    const DictionaryStructureWithBufferPolicy *const structure =
            traverseSession->getDictionaryStructurePolicy();
    PtNodeArrayCache *const arrayCache = traverseSession->getPtNodeArrayCache();
    DicNodeChildList &children = *traverseSession->getChildren();
    DicNode &correctionDicNode = *traverseSession->getCorrectionDicNode();

    // The same for every node of the pass.
    const DictionaryHeaderStructurePolicy *const header = structure->getHeaderStructurePolicy();
    // Asked once per pass, so that a dictionary without digraphs skips the lookup for each child.
    const bool hasDigraphs =
            DigraphUtils::getDigraphTypeForDictionary(header) != DigraphUtils::DIGRAPH_TYPE_NONE;
    const bool shouldDepthLevelCache = TRAVERSAL->shouldDepthLevelCache(traverseSession);
    const bool sharesCompletionCharges = WEIGHTING->chargesSiblingCompletionsAlike();
    if (shouldDepthLevelCache) {
        cache->markContinuationInputIndex();
    }
    while (cache->activeSize() > 0) {
        // Read in place: nothing enters the active queue during a pass.
        DicNode &dicNode = *cache->popActive();
        // After the pop, the front of the queue is the node the next round will expand. It is null
        // when the current node is the last one.
        if (const DicNode *const nextDicNode = cache->peekActive()) {
            arrayCache->prefetchChildren(nextDicNode);
        }
        if (dicNode.isTotalInputSizeExceedingLimit()) {
            // Deeper than any output can hold: end the pass; the rotation drains what is left.
            return;
        }
        const int point0Index = dicNode.getInputIndex(0);
        const bool canDoLookAheadCorrection = TRAVERSAL->canDoLookAheadCorrection(traverseSession, &dicNode);
        // Both tests are needed: the node must be able to look ahead, and its input index must be
        // the one the cache marks as lagging. A node that passes only the first is expanded
        // normally and kept for the next pass at the end of this loop.
        const bool isLookAheadCorrection =
                canDoLookAheadCorrection && cache->isLookAheadCorrectionInputIndex(point0Index);
        const bool isCompletion = dicNode.isCompletion(inputSize);
        const bool shouldNodeLevelCache = TRAVERSAL->shouldNodeLevelCache(traverseSession, &dicNode);
        // The node is saved before anything is done with it, so a request that resumes can expand
        // it again with its longer input. Depth-level caching saves each node that reaches this
        // point, node-level caching only those the traversal picks.
        if (shouldDepthLevelCache || shouldNodeLevelCache) {
            cache->admitContinuousSuggestion(&dicNode);
        }
        if (dicNode.isInDigraph()) {
            // The second letter of a digraph.
            processDicNodeAsDigraph(traverseSession, &dicNode);
        } else if (isLookAheadCorrection) {
            // A node carried over one point behind takes only the two-point corrections.
            processDicNodeAsTransposition(traverseSession, &dicNode);
            // Transposition and insertion fill the same correction list, so they have to run one
            // after the other.
            processDicNodeAsInsertion(traverseSession, &dicNode);
        } else {
            const bool allowsErrorCorrections = TRAVERSAL->allowsErrorCorrections(&dicNode);
            // This concerns the node itself, not its children: the word may end here, with the
            // current touch read as a space.
            if (allowsErrorCorrections && TRAVERSAL->isSpaceSubstitutionTerminal(traverseSession, &dicNode)) {
                createNextWordDicNode(traverseSession, &dicNode, true /* spaceSubstitution */);
            }
            children.fill(&dicNode, arrayCache, structure);
            const int size = children.size();
            // The children of a completion, when the weighting charges them alike, are charged once.
            bool hasSiblingCharge = false;
            DicNode::Charge siblingCharge;
            for (int i = 0; i < size; ++i) {
                // A completion has no touch left to compare with, so its children skip the
                // digraph, omission and proximity questions and are only charged and passed on.
                if (isCompletion) {
                    DicNode *const childDicNode = children.build(i);
                    // With five children and shared charges, the first is weighted and the other
                    // four copy its charge. Without sharing, hasSiblingCharge stays false and all
                    // five are weighted.
                    if (hasSiblingCharge) {
                        childDicNode->setCharge(siblingCharge);
                    } else {
                        weightChildNode(traverseSession, childDicNode);
                        // Taken before processExpandedDicNode gets the child, so the siblings
                        // receive exactly what the weighting gave.
                        siblingCharge = childDicNode->getCharge();
                        hasSiblingCharge = sharesCompletionCharges;
                    }
                    processExpandedDicNode(traverseSession, childDicNode);
                    continue;
                }
                // Every question about the child before it is charged reads only its code point and the
                // node, and none changes what the others answer: they are all asked first, so that a
                // child nothing would be done with is never built.
                const int codePoint = children.getNodeCodePoint(i);
                const bool isDigraph = hasDigraphs && DigraphUtils::hasDigraphForCodePoint(header, codePoint);
                const bool isOmission = TRAVERSAL->isOmissionOfCodePoint(traverseSession, &dicNode, codePoint,
                                                                         allowsErrorCorrections);
                const int proximityType =
                        TRAVERSAL->getProximityTypeOfCodePoint(traverseSession, &dicNode, codePoint);
                // Has to agree with the switch below. A type handled there but left out here would
                // be dropped whenever the child is neither a digraph nor an omission. For example,
                // type 3 counts only with error corrections allowed; without them the child is
                // skipped unbuilt.
                const bool isCharged = proximityType == 0 || proximityType == 1 ||
                                       ((proximityType == 2 || proximityType == 3) && allowsErrorCorrections);
                if (!isDigraph && !isOmission && !isCharged) {
                    continue;
                }
                DicNode *const childDicNode = children.build(i);
                // Digraph and omission come before the switch because the switch charges the child
                // in place, and both need it as it was built.
                if (isDigraph) {
                    // The digraph branch charges and advances its node, so it works on a copy. The
                    // index moves once here to enter the digraph and again in
                    // processDicNodeAsDigraph after the charge.
                    correctionDicNode.initByCopy(childDicNode);
                    correctionDicNode.advanceDigraphIndex();
                    processDicNodeAsDigraph(traverseSession, &correctionDicNode);
                }
                if (isOmission) {
                    // The omission reads the child and leaves it as it is, so it needs no copy.
                    processDicNodeAsOmission(traverseSession, childDicNode);
                }
                switch (proximityType) {
                    case 0:  // the touched key
                    case 1:  // one of its neighbours
                        processDicNodeAsMatch(traverseSession, childDicNode);
                        break;
                    case 2:  // an additional proximity character
                        // Tested again although isCharged covers it, because a child built only
                        // for its digraph or omission also reaches this switch.
                        if (allowsErrorCorrections) {
                            processDicNodeAsAdditionalProximityChar(traverseSession, &dicNode, childDicNode);
                        }
                        break;
                    case 3:  // not near the touch at all
                        if (allowsErrorCorrections) {
                            processDicNodeAsSubstitution(traverseSession, &dicNode, childDicNode);
                        }
                        break;
                    default:
                        break;
                }
            }
            if (allowsErrorCorrections && canDoLookAheadCorrection) {
                // Kept unchanged for the next pass, where it tries transposition and insertion.
                cache->admitNextActive(&dicNode);
            }
        }
    }
}

// Stores dicNode as a finished word if it passes every test below. The final charges go on a copy,
// because processExpandedDicNode may go on to extend the same node into longer words.
void Suggest::processTerminalDicNode(DicTraverseSession *traverseSession, DicNode *dicNode) const {
    if (dicNode->getCompoundDistance() >= MAX_VALUE_FOR_WEIGHTING) {
        return;
    }
    if (!dicNode->isTerminal()) {
        return;
    }
    const int codePointCount = dicNode->getNodeCodePointCount();
    // The word needs at least one code point and exactly as many as the leaving depth. A count of
    // 3 at leaving depth 5 is turned away, and so is a count of 0.
    if (codePointCount <= 0 || codePointCount != dicNode->getLeavingDepth()) {
        return;
    }
    if (dicNode->shouldBeFilteredBySafetyNetForBigram()) {
        return;
    }
    if (!dicNode->hasMatchedOrProximityCodePoints()) {
        return;
    }
    DicNode &terminalDicNode = *traverseSession->getTerminalDicNode();
    terminalDicNode.initByCopy(dicNode);
    // Touches the word did not use are paid for here. With 5 points, a word that stopped at index
    // 3 gets this charge as well as the terminal one, while a word at index 5 gets only the
    // terminal one.
    if (TRAVERSAL->needsToTraverseAllUserInput() &&
        dicNode->getInputIndex(0) < traverseSession->getInputSize()) {
        Weighting::addCostAndForwardInputIndex(WEIGHTING, CT_TERMINAL_INSERTION, traverseSession, nullptr,
                                               &terminalDicNode, traverseSession->getMultiBigramMap());
    }
    // The bigram map is passed for the word-end charges and the next-word charge; the other
    // corrections in this search pass null.
    Weighting::addCostAndForwardInputIndex(WEIGHTING, CT_TERMINAL, traverseSession, nullptr, &terminalDicNode,
                                           traverseSession->getMultiBigramMap());
    if (terminalDicNode.getCompoundDistance() >= MAX_VALUE_FOR_WEIGHTING) {
        // The terminal charge made the word impossible (an invalid multi-word candidate).
        return;
    }
    traverseSession->getDicTraverseCache()->admitTerminal(&terminalDicNode);
}

// The common last step for a charged node: offer it as a word, try a following word, then queue it
// for the next pass. It fills no child list, so callers may use it in the middle of walking
// theirs.
void Suggest::processExpandedDicNode(DicTraverseSession *traverseSession, DicNode *dicNode) const {
    processTerminalDicNode(traverseSession, dicNode);
    // processTerminalDicNode returns nothing, so the limit is tested again here to stop a dead
    // node from being continued.
    if (dicNode->getCompoundDistance() >= MAX_VALUE_FOR_WEIGHTING) {
        return;
    }
    if (TRAVERSAL->isSpaceOmissionTerminal(traverseSession, dicNode)) {
        createNextWordDicNode(traverseSession, dicNode, false /* spaceSubstitution */);
    }
    // A node that already holds several words and has used up the input is not extended. It could
    // still be stored as a word above, whereas a single word in the same position goes on being
    // completed.
    const bool allowsLookAhead =
            !(dicNode->hasMultipleWords() && dicNode->isCompletion(traverseSession->getInputSize()));
    if (dicNode->hasChildren() && allowsLookAhead) {
        traverseSession->getDicTraverseCache()->admitNextActive(dicNode);
    }
}

void Suggest::processDicNodeAsMatch(DicTraverseSession *traverseSession, DicNode *childDicNode) const {
    weightChildNode(traverseSession, childDicNode);
    processExpandedDicNode(traverseSession, childDicNode);
}

// The child pays twice: first the extra cost for being only an additional proximity character,
// then the ordinary match or completion cost from weightChildNode.
void Suggest::processDicNodeAsAdditionalProximityChar(DicTraverseSession *traverseSession, DicNode *dicNode,
                                                      DicNode *childDicNode) const {
    Weighting::addCostAndForwardInputIndex(WEIGHTING, CT_ADDITIONAL_PROXIMITY, traverseSession, dicNode,
                                           childDicNode, nullptr);
    weightChildNode(traverseSession, childDicNode);
    processExpandedDicNode(traverseSession, childDicNode);
}

// Works like the additional proximity step but with the substitution cost, for a letter that is
// not near the touch.
void Suggest::processDicNodeAsSubstitution(DicTraverseSession *traverseSession, DicNode *dicNode,
                                           DicNode *childDicNode) const {
    Weighting::addCostAndForwardInputIndex(WEIGHTING, CT_SUBSTITUTION, traverseSession, dicNode, childDicNode,
                                           nullptr);
    weightChildNode(traverseSession, childDicNode);
    processExpandedDicNode(traverseSession, childDicNode);
}

// Serves both letters of a digraph: the first through the copy made in expandCurrentDicNodes, the
// second when the queued node is popped again. The index moves only after the charge, so the
// weighting still sees the letter being paid for.
void Suggest::processDicNodeAsDigraph(DicTraverseSession *traverseSession, DicNode *childDicNode) const {
    weightChildNode(traverseSession, childDicNode);
    childDicNode->advanceDigraphIndex();
    processExpandedDicNode(traverseSession, childDicNode);
}

// Treats dicNode as a letter the user left out and matches its children against the touch it would
// have taken. For the touches h, l, l, o and the word hello, dicNode is the e and its child l
// takes the second touch. The correction list is used because the caller is still walking the main
// one.
void Suggest::processDicNodeAsOmission(DicTraverseSession *traverseSession, const DicNode *dicNode) const {
    DicNodeChildList &children = *traverseSession->getCorrectionChildren();
    children.fill(dicNode, traverseSession->getPtNodeArrayCache(),
                  traverseSession->getDictionaryStructurePolicy());
    const int size = children.size();
    for (int i = 0; i < size; ++i) {
        // The test reads the parent's input index and the child's code point only, neither of which
        // the weighting changes, so it comes first and spares building the children it drops.
        if (!TRAVERSAL->isPossibleOmissionChildCodePoint(traverseSession, dicNode,
                                                         children.getNodeCodePoint(i))) {
            continue;
        }
        DicNode *const childDicNode = children.build(i);
        // The omission cost pays for the skipped letter; weightChildNode then charges the child
        // for its own touch.
        Weighting::addCostAndForwardInputIndex(WEIGHTING, CT_OMISSION, traverseSession, dicNode, childDicNode,
                                               nullptr);
        weightChildNode(traverseSession, childDicNode);
        processExpandedDicNode(traverseSession, childDicNode);
    }
}

// Treats the current touch as an extra one and matches a child to the touch after it. For the
// touches h, x, e with the node at h, pointIndex is 1, typedNext is e, and the child e is
// accepted. It is reached only when canDoLookAheadCorrection holds, which the reading of
// pointIndex + 1 relies on.
void Suggest::processDicNodeAsInsertion(DicTraverseSession *traverseSession, DicNode *dicNode) const {
    const int16_t pointIndex = dicNode->getInputIndex(0);
    DicNodeChildList &children = *traverseSession->getCorrectionChildren();
    children.fill(dicNode, traverseSession->getPtNodeArrayCache(),
                  traverseSession->getDictionaryStructurePolicy());
    const int size = children.size();
    const int typedNext = traverseSession->getProximityInfoState(0)->getPrimaryCodePointAt(pointIndex + 1);
    for (int i = 0; i < size; ++i) {
        // The child must equal the key's primary code point; a neighbouring key is not enough
        // here.
        if (typedNext != children.getNodeCodePoint(i)) {
            continue;
        }
        DicNode *const childDicNode = children.build(i);
        // The insertion cost stands alone: no weightChildNode call follows, unlike in the omission
        // and substitution steps.
        Weighting::addCostAndForwardInputIndex(WEIGHTING, CT_INSERTION, traverseSession, dicNode,
                                               childDicNode, nullptr);
        processExpandedDicNode(traverseSession, childDicNode);
    }
}

// Tries the current two touches in swapped order, the child against the later touch and the
// grandchild against the earlier one. For the touches t, e, h with the node at t and pointIndex 1,
// the child h fits touch 2 and its child e fits touch 1, which gives "the".
void Suggest::processDicNodeAsTransposition(DicTraverseSession *traverseSession, DicNode *dicNode) const {
    const int16_t pointIndex = dicNode->getInputIndex(0);
    const ProximityInfoState *const state = traverseSession->getProximityInfoState(0);
    const DictionaryStructureWithBufferPolicy *const structure =
            traverseSession->getDictionaryStructurePolicy();
    PtNodeArrayCache *const arrayCache = traverseSession->getPtNodeArrayCache();
    DicNodeChildList &children1 = *traverseSession->getCorrectionChildren();
    DicNodeChildList &children2 = *traverseSession->getSecondCorrectionChildren();
    children1.fill(dicNode, arrayCache, structure);
    const int childSize1 = children1.size();
    for (int i = 0; i < childSize1; ++i) {
        const int type1 = static_cast<int>(
                state->getProximityType(pointIndex + 1, children1.getNodeCodePoint(i), true, nullptr));
        // Types 0 to 2 pass, so either swapped letter may also be a neighbour or an additional
        // proximity character of its key.
        if (type1 < 0 || type1 > 2) {
            continue;
        }
        DicNode *const childDicNode1 = children1.build(i);
        // Without children there is no second letter to swap with.
        if (!childDicNode1->hasChildren()) {
            continue;
        }
        // A second list is needed because children1 is still being walked and childDicNode1 is the
        // parent of everything built here.
        children2.fill(childDicNode1, arrayCache, structure);
        const int childSize2 = children2.size();
        for (int j = 0; j < childSize2; ++j) {
            const int type2 = static_cast<int>(
                    state->getProximityType(pointIndex, children2.getNodeCodePoint(j), true, nullptr));
            if (type2 < 0 || type2 > 2) {
                continue;
            }
            DicNode *const childDicNode2 = children2.build(j);
            // One charge on the grandchild covers both letters. The child in between is never
            // charged or queued itself.
            Weighting::addCostAndForwardInputIndex(WEIGHTING, CT_TRANSPOSITION, traverseSession,
                                                   childDicNode1, childDicNode2, nullptr);
            processExpandedDicNode(traverseSession, childDicNode2);
        }
    }
}

// Adds the ordinary cost of a letter, as a completion when the node is beyond the input and as a
// match otherwise. The choice is made from the node's state at the time of the call, after any
// correction cost already added.
void Suggest::weightChildNode(DicTraverseSession *traverseSession, DicNode *dicNode) const {
    const int inputSize = traverseSession->getInputSize();
    if (dicNode->isCompletion(inputSize)) {
        Weighting::addCostAndForwardInputIndex(WEIGHTING, CT_COMPLETION, traverseSession, nullptr, dicNode,
                                               nullptr);
    } else {
        Weighting::addCostAndForwardInputIndex(WEIGHTING, CT_MATCH, traverseSession, nullptr, dicNode,
                                               nullptr);
    }
}

// Ends the current word at dicNode and queues a new root that carries it as the previous word. The
// two callers differ only in the cost: a touch taken as a space, or a space that was never typed.
void Suggest::createNextWordDicNode(DicTraverseSession *traverseSession, DicNode *dicNode,
                                    const bool spaceSubstitution) const {
    if (!TRAVERSAL->isGoodToTraverseNextWord(dicNode)) {
        return;
    }
    // Has its own scratch node because dicNode may itself be the session's correction node, which
    // arrives here through the digraph step.
    DicNode &newDicNode = *traverseSession->getNextWordDicNode();
    DicNodeUtils::initAsRootWithPreviousWord(traverseSession->getDictionaryStructurePolicy(), dicNode,
                                             &newDicNode);
    const CorrectionType correctionType =
            spaceSubstitution ? CT_NEW_WORD_SPACE_SUBSTITUTION : CT_NEW_WORD_SPACE_OMISSION;
    Weighting::addCostAndForwardInputIndex(WEIGHTING, correctionType, traverseSession, dicNode, &newDicNode,
                                           traverseSession->getMultiBigramMap());
    // The new root does not pass through processExpandedDicNode, so the distance limit is applied
    // here.
    if (newDicNode.getCompoundDistance() < MAX_VALUE_FOR_WEIGHTING) {
        traverseSession->getDicTraverseCache()->admitNextActive(&newDicNode);
    }
}

}  // namespace vocabrix
