// The best-first typing search: passes over the input, each advancing the active nodes by the next
// touch in every way the traversal allows, charging the weighting's costs, and collecting the nodes
// that end a word. Holds no state of its own; everything that lasts is in the traverse session.
#pragma once

#include "libDict/suggest/core/policy/suggest_policy.h"
#include "libDict/suggest/core/suggest/suggest_interface.h"

namespace vocabrix {

class DicNode;
class DicTraverseSession;
class Scoring;
class Traversal;
class Weighting;

class Suggest : public SuggestInterface {
  public:
    // A request resumes from the previous request's saved nodes only above this input size.
    static const int MIN_CONTINUOUS_SUGGESTION_INPUT_SIZE;

    // policy may be null: the engine then has no policies and answers every request with nothing.
    explicit Suggest(const SuggestPolicy *const suggestPolicy)
        : TRAVERSAL(suggestPolicy ? suggestPolicy->getTraversal() : nullptr),
          SCORING(suggestPolicy ? suggestPolicy->getScoring() : nullptr),
          WEIGHTING(suggestPolicy ? suggestPolicy->getWeighting() : nullptr) {}
    ~Suggest() override = default;

    void getSuggestions(ProximityInfo *pInfo, void *traverseSession, int *inputXs, int *inputYs, int *times,
                        int *pointerIds, int *inputCodePoints, int inputSize, float languageWeight,
                        SuggestionResults *outSuggestionResults) const override;

  private:
    void createNextWordDicNode(DicTraverseSession *traverseSession, DicNode *dicNode,
                               bool spaceSubstitution) const;
    void initializeSearch(DicTraverseSession *traverseSession) const;
    void expandCurrentDicNodes(DicTraverseSession *traverseSession) const;
    void processTerminalDicNode(DicTraverseSession *traverseSession, DicNode *dicNode) const;
    void processExpandedDicNode(DicTraverseSession *traverseSession, DicNode *dicNode) const;
    void weightChildNode(DicTraverseSession *traverseSession, DicNode *dicNode) const;
    void processDicNodeAsOmission(DicTraverseSession *traverseSession, const DicNode *dicNode) const;
    void processDicNodeAsDigraph(DicTraverseSession *traverseSession, DicNode *dicNode) const;
    void processDicNodeAsTransposition(DicTraverseSession *traverseSession, DicNode *dicNode) const;
    void processDicNodeAsInsertion(DicTraverseSession *traverseSession, DicNode *dicNode) const;
    void processDicNodeAsAdditionalProximityChar(DicTraverseSession *traverseSession, DicNode *dicNode,
                                                 DicNode *childDicNode) const;
    void processDicNodeAsSubstitution(DicTraverseSession *traverseSession, DicNode *dicNode,
                                      DicNode *childDicNode) const;
    void processDicNodeAsMatch(DicTraverseSession *traverseSession, DicNode *childDicNode) const;

    const Traversal *const TRAVERSAL;
    const Scoring *const SCORING;
    const Weighting *const WEIGHTING;
};

}  // namespace vocabrix
