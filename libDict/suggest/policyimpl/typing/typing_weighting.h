// The typing cost model: how far the touches lie from the keys a word needs, how unlikely the word
// is, and what each correction costs.
#pragma once

#include "libDict/suggest/core/policy/weighting.h"

namespace vocabrix {

// Stateless and final, with a private constructor and destructor, so all callers share sInstance.
// Costs are returned, never stored: adding them up along a path is the caller's job.
class TypingWeighting final : public Weighting {
  public:
    static const TypingWeighting *getInstance() { return &sInstance; }

    // Flat surcharges for a finished word, added to what its single steps have already cost.
    float getTerminalSpatialCost(const DicTraverseSession *traverseSession,
                                 const DicNode *dicNode) const override;
    // parentDicNode holds the letter that was skipped, dicNode the letter after it.
    float getOmissionCost(const DicNode *parentDicNode, const DicNode *dicNode) const override;
    // This implementation ignores inputStateG and writes nothing to it; the same goes for
    // getNewWordSpatialCost.
    float getMatchedCost(const DicTraverseSession *traverseSession, const DicNode *dicNode,
                         DicNode_InputStateG *inputStateG) const override;
    // True when the node's letter differs from the primary key of its touch, with case and accents
    // left aside.
    bool isProximityDicNode(const DicTraverseSession *traverseSession, const DicNode *dicNode) const override;
    // Reads the parent's touch and the one after it, so the parent must not stand on the last
    // touch.
    float getTranspositionCost(const DicTraverseSession *traverseSession, const DicNode *parentDicNode,
                               const DicNode *dicNode) const override;
    // parentDicNode gives the index of the extra touch; dicNode is matched against the following
    // one.
    float getInsertionCost(const DicTraverseSession *traverseSession, const DicNode *parentDicNode,
                           const DicNode *dicNode) const override;
    float getNewWordSpatialCost(const DicTraverseSession *traverseSession, const DicNode *dicNode,
                                DicNode_InputStateG *inputStateG) const override;
    float getNewWordBigramLanguageCost(const DicTraverseSession *traverseSession, const DicNode *dicNode,
                                       MultiBigramMap *multiBigramMap) const override;
    float getCompletionCost(const DicTraverseSession *traverseSession, const DicNode *dicNode) const override;
    // Grows with the number of touches left over after the word's last letter.
    float getTerminalInsertionCost(const DicTraverseSession *traverseSession,
                                   const DicNode *dicNode) const override;
    float getTerminalLanguageCost(const DicTraverseSession *traverseSession, const DicNode *dicNode,
                                  float dicNodeLanguageImprobability) const override;
    bool needsToNormalizeCompoundDistance() const override;
    // True promises that completing with any child of the same parent costs the same and gives the
    // same error type.
    bool chargesSiblingCompletionsAlike() const override;
    float getAdditionalProximityCost() const override;
    float getSubstitutionCost() const override;
    float getSpaceSubstitutionCost(const DicTraverseSession *traverseSession,
                                   const DicNode *dicNode) const override;
    // Returns ErrorTypeUtils flags, which may be combined: a match can carry the case and accent
    // flags together. parentDicNode is read for omissions alone.
    uint32_t getErrorType(CorrectionType correctionType, const DicTraverseSession *traverseSession,
                          const DicNode *parentDicNode, const DicNode *dicNode) const override;

  private:
    // Defined in the .cpp file and handed out by getInstance; callers must not delete it.
    static const TypingWeighting sInstance;

    TypingWeighting() = default;
    ~TypingWeighting() override = default;
};

}  // namespace vocabrix
