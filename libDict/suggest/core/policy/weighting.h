// Turns one search step (a correction type applied to a node) into costs, error bits and the
// advance of the node's input index.
#pragma once

#include <cstdint>

namespace vocabrix {

class DicNode;
class DicTraverseSession;
class MultiBigramMap;

// The steps a search charges; the values are fixed because they index the cost table.
enum CorrectionType : int {
    CT_MATCH = 0,
    CT_COMPLETION_UNUSED = 1,  // never charged by the typing search
    CT_ADDITIONAL_PROXIMITY = 2,
    CT_SUBSTITUTION = 3,
    CT_OMISSION = 4,
    CT_INSERTION = 5,
    CT_TRANSPOSITION = 6,
    CT_COMPLETION = 7,
    CT_TERMINAL = 8,
    CT_TERMINAL_INSERTION = 9,
    CT_NEW_WORD_SPACE_OMISSION = 10,
    CT_NEW_WORD_SPACE_SUBSTITUTION = 11,
};

// Lets a weighting place a node's input index itself instead of forwarding it by the step's count.
// Created cleared for every step; the typing weighting never fills it.
struct DicNode_InputStateG {
    bool mNeedsToUpdateInputStateG = false;
    int mPointerId = 0;
    int16_t mInputIndex = 0;
};

class Weighting {
  public:
    // Applies one step to dicNode: costs, error bits, input advance. multiBigramMap is used by the
    // terminal and new-word steps only and may be null for the others.
    static void addCostAndForwardInputIndex(const Weighting *weighting, CorrectionType correctionType,
                                            const DicTraverseSession *traverseSession,
                                            const DicNode *parentDicNode, DicNode *dicNode,
                                            MultiBigramMap *multiBigramMap);

    virtual float getTerminalSpatialCost(const DicTraverseSession *traverseSession,
                                         const DicNode *dicNode) const = 0;
    virtual float getOmissionCost(const DicNode *parentDicNode, const DicNode *dicNode) const = 0;
    virtual float getMatchedCost(const DicTraverseSession *traverseSession, const DicNode *dicNode,
                                 DicNode_InputStateG *inputStateG) const = 0;
    virtual bool isProximityDicNode(const DicTraverseSession *traverseSession,
                                    const DicNode *dicNode) const = 0;
    virtual float getTranspositionCost(const DicTraverseSession *traverseSession,
                                       const DicNode *parentDicNode, const DicNode *dicNode) const = 0;
    virtual float getInsertionCost(const DicTraverseSession *traverseSession, const DicNode *parentDicNode,
                                   const DicNode *dicNode) const = 0;
    virtual float getNewWordSpatialCost(const DicTraverseSession *traverseSession, const DicNode *dicNode,
                                        DicNode_InputStateG *inputStateG) const = 0;
    virtual float getNewWordBigramLanguageCost(const DicTraverseSession *traverseSession,
                                               const DicNode *dicNode,
                                               MultiBigramMap *multiBigramMap) const = 0;
    virtual float getCompletionCost(const DicTraverseSession *traverseSession,
                                    const DicNode *dicNode) const = 0;
    virtual float getTerminalInsertionCost(const DicTraverseSession *traverseSession,
                                           const DicNode *dicNode) const = 0;
    virtual float getTerminalLanguageCost(const DicTraverseSession *traverseSession, const DicNode *dicNode,
                                          float dicNodeLanguageImprobability) const = 0;
    virtual bool needsToNormalizeCompoundDistance() const = 0;
    // Whether the completion step charges every child of one node alike: its cost, error types and
    // input advance read the node's input and costs only, never the child's own letter or place. The
    // search then charges one child of a node and gives its siblings that same charge.
    virtual bool chargesSiblingCompletionsAlike() const = 0;
    virtual float getAdditionalProximityCost() const = 0;
    virtual float getSubstitutionCost() const = 0;
    virtual float getSpaceSubstitutionCost(const DicTraverseSession *traverseSession,
                                           const DicNode *dicNode) const = 0;
    virtual uint32_t getErrorType(CorrectionType correctionType, const DicTraverseSession *traverseSession,
                                  const DicNode *parentDicNode, const DicNode *dicNode) const = 0;

    Weighting(const Weighting &) = delete;
    Weighting &operator=(const Weighting &) = delete;

  protected:
    Weighting() = default;
    virtual ~Weighting() = default;

  private:
    static float getSpatialCost(const Weighting *weighting, CorrectionType correctionType,
                                const DicTraverseSession *traverseSession, const DicNode *parentDicNode,
                                const DicNode *dicNode, DicNode_InputStateG *inputStateG);
    static float getLanguageCost(const Weighting *weighting, CorrectionType correctionType,
                                 const DicTraverseSession *traverseSession, const DicNode *parentDicNode,
                                 const DicNode *dicNode, MultiBigramMap *multiBigramMap);
    static int getForwardInputCount(CorrectionType correctionType);
};

}  // namespace vocabrix
