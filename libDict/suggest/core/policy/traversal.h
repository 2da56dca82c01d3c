// The gates and limits of a suggestion search: which corrections it may try from a node, when a
// word may end with an assumed space, how large its queues are.
#pragma once

namespace vocabrix {

class DicNode;
class DicTraverseSession;

class Traversal {
  public:
    virtual int getMaxPointerCount() const = 0;
    virtual bool allowsErrorCorrections(const DicNode *dicNode) const = 0;
    virtual bool isOmission(const DicTraverseSession *traverseSession, const DicNode *dicNode,
                            const DicNode *childDicNode, bool allowsErrorCorrections) const = 0;
    virtual bool isSpaceSubstitutionTerminal(const DicTraverseSession *traverseSession,
                                             const DicNode *dicNode) const = 0;
    virtual bool isSpaceOmissionTerminal(const DicTraverseSession *traverseSession,
                                         const DicNode *dicNode) const = 0;
    virtual bool shouldDepthLevelCache(const DicTraverseSession *traverseSession) const = 0;
    virtual bool shouldNodeLevelCache(const DicTraverseSession *traverseSession,
                                      const DicNode *dicNode) const = 0;
    virtual bool canDoLookAheadCorrection(const DicTraverseSession *traverseSession,
                                          const DicNode *dicNode) const = 0;
    // 0 match, 1 proximity, 2 additional proximity, 3 substitution.
    virtual int getProximityType(const DicTraverseSession *traverseSession, const DicNode *dicNode,
                                 const DicNode *childDicNode) const = 0;
    virtual bool needsToTraverseAllUserInput() const = 0;
    virtual float getMaxSpatialDistance() const = 0;
    virtual int getDefaultExpandDicNodeSize() const = 0;
    virtual int getMaxCacheSize(int inputSize) const = 0;
    virtual int getTerminalCacheSize() const = 0;
    virtual bool isPossibleOmissionChildNode(const DicTraverseSession *traverseSession,
                                             const DicNode *parentDicNode, const DicNode *dicNode) const = 0;
    virtual bool isGoodToTraverseNextWord(const DicNode *dicNode) const = 0;

    // isOmission, getProximityType and isPossibleOmissionChildNode asked of the code point a child
    // would consume (its getNodeCodePoint()) rather than of the child: an implementation must answer
    // exactly as for a child with that code point, so that the search can pass over the children it
    // would do nothing with without building them.
    virtual bool isOmissionOfCodePoint(const DicTraverseSession *traverseSession, const DicNode *dicNode,
                                       int childCodePoint, bool allowsErrorCorrections) const = 0;
    virtual int getProximityTypeOfCodePoint(const DicTraverseSession *traverseSession, const DicNode *dicNode,
                                            int childCodePoint) const = 0;
    virtual bool isPossibleOmissionChildCodePoint(const DicTraverseSession *traverseSession,
                                                  const DicNode *parentDicNode, int codePoint) const = 0;

    Traversal(const Traversal &) = delete;
    Traversal &operator=(const Traversal &) = delete;

  protected:
    Traversal() = default;
    virtual ~Traversal() = default;
};

}  // namespace vocabrix
