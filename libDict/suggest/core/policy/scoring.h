// Turns a finished search node into an integer score and answers the output step's questions.
#pragma once

#include <cstdint>

namespace vocabrix {

// Abstract scoring side of a suggestion search: an implementation turns distances and session data
// into integer scores, a language weight and yes/no answers. The methods are const and take the
// session, nodes and result list as arguments, so this base class keeps no state between calls.
class DicNode;
class DicTraverseSession;
class SuggestionResults;

class Scoring {
  public:
    virtual int calculateFinalScore(float compoundDistance, int inputSize, uint32_t containedErrorTypes,
                                    bool forceCommit, bool boostExactMatches) const = 0;
    virtual void getMostProbableString(const DicTraverseSession *traverseSession, float languageWeight,
                                       SuggestionResults *outSuggestionResults) const = 0;
    // Unlike the other methods, this one receives the session and the terminals as non-const
    // pointers, so callers must allow for changes to both.
    virtual float getAdjustedLanguageWeight(DicTraverseSession *traverseSession, DicNode *terminals,
                                            int size) const = 0;
    virtual float getDoubleLetterDemotionDistanceCost(const DicNode *terminalDicNode) const = 0;
    virtual bool autoCorrectsToMultiWordSuggestionIfTop() const = 0;
    virtual bool sameAsTyped(const DicTraverseSession *traverseSession, const DicNode *dicNode) const = 0;

    Scoring(const Scoring &) = delete;
    Scoring &operator=(const Scoring &) = delete;

  protected:
    Scoring() = default;
    // Being protected, it prevents deletion through a Scoring pointer; users only borrow the
    // object.
    virtual ~Scoring() = default;
};

}  // namespace vocabrix
