// Traversal answers for typing on a keyboard: one pointer, edit corrections while the touches stay
// reasonably close to the keys, and space omission/substitution at plausible word ends.
#pragma once

#include "libDict/suggest/core/policy/traversal.h"

namespace vocabrix {

// Stateless and final; the private constructor and destructor leave sInstance as the one object,
// shared by all callers. Its methods are const and work on the session and nodes passed in.
class TypingTraversal final : public Traversal {
  public:
    static const TypingTraversal *getInstance() { return &sInstance; }

    int getMaxPointerCount() const override;
    // The result is meant to be passed on as the allowsErrorCorrections argument of isOmission and
    // isOmissionOfCodePoint, which do not work it out themselves.
    bool allowsErrorCorrections(const DicNode *dicNode) const override;
    // dicNode supplies the input index and childDicNode the letter that may be skipped.
    bool isOmission(const DicTraverseSession *traverseSession, const DicNode *dicNode,
                    const DicNode *childDicNode, bool allowsErrorCorrections) const override;
    bool isSpaceSubstitutionTerminal(const DicTraverseSession *traverseSession,
                                     const DicNode *dicNode) const override;
    bool isSpaceOmissionTerminal(const DicTraverseSession *traverseSession,
                                 const DicNode *dicNode) const override;
    // True at a single input depth, and false there if the search has just continued from that
    // depth.
    bool shouldDepthLevelCache(const DicTraverseSession *traverseSession) const override;
    bool shouldNodeLevelCache(const DicTraverseSession *traverseSession,
                              const DicNode *dicNode) const override;
    bool canDoLookAheadCorrection(const DicTraverseSession *traverseSession,
                                  const DicNode *dicNode) const override;
    int getProximityType(const DicTraverseSession *traverseSession, const DicNode *dicNode,
                         const DicNode *childDicNode) const override;
    bool needsToTraverseAllUserInput() const override;
    float getMaxSpatialDistance() const override;
    int getDefaultExpandDicNodeSize() const override;
    // Depends on the input size: up to one touch uses a different limit from longer input.
    int getMaxCacheSize(int inputSize) const override;
    int getTerminalCacheSize() const override;
    // Here parentDicNode supplies the input index and dicNode the letter to be tested against that
    // touch.
    bool isPossibleOmissionChildNode(const DicTraverseSession *traverseSession, const DicNode *parentDicNode,
                                     const DicNode *dicNode) const override;
    bool isGoodToTraverseNextWord(const DicNode *dicNode) const override;
    // The code point variants let a caller judge a child before a node for it exists. The node
    // variants forward to them, so a rule changed in one place holds for both.
    bool isOmissionOfCodePoint(const DicTraverseSession *traverseSession, const DicNode *dicNode,
                               int childCodePoint, bool allowsErrorCorrections) const override;
    // Returns the proximity type as an int; see isPossibleOmissionChildCodePoint for the values
    // that count as near enough.
    int getProximityTypeOfCodePoint(const DicTraverseSession *traverseSession, const DicNode *dicNode,
                                    int childCodePoint) const override;
    bool isPossibleOmissionChildCodePoint(const DicTraverseSession *traverseSession,
                                          const DicNode *parentDicNode, int codePoint) const override;

  private:
    // Children made per expansion are reserved up front so that a typical expansion does not grow.
    static const int DEFAULT_MAX_EXPAND_DIC_NODE_SIZE;
    // Returned by getTerminalCacheSize; its value is set in the .cpp file.
    static const int TERMINAL_CACHE_SIZE;
    static const TypingTraversal sInstance;

    TypingTraversal() = default;
    ~TypingTraversal() override = default;
};

}  // namespace vocabrix
