// Final scores of typed-input results.
#pragma once

#include "libDict/suggest/core/policy/scoring.h"

namespace vocabrix {

// Stateless scoring policy used through its base class. The constructor and destructor are
// private, so code outside the class can neither create another instance nor delete the one it
// gets from getInstance.
class TypingScoring : public Scoring {
  public:
    static const TypingScoring *getInstance() { return &sInstance; }

    // containedErrorTypes is a bit set of ErrorTypeUtils flags, the same kind that
    // TypingWeighting::getErrorType returns for single steps.
    int calculateFinalScore(float compoundDistance, int inputSize, uint32_t containedErrorTypes,
                            bool forceCommit, bool boostExactMatches) const override;
    void getMostProbableString(const DicTraverseSession *traverseSession, float languageWeight,
                               SuggestionResults *outSuggestionResults) const override;
    float getAdjustedLanguageWeight(DicTraverseSession *traverseSession, DicNode *terminals,
                                    int size) const override;
    float getDoubleLetterDemotionDistanceCost(const DicNode *terminalDicNode) const override;
    bool autoCorrectsToMultiWordSuggestionIfTop() const override;
    bool sameAsTyped(const DicTraverseSession *traverseSession, const DicNode *dicNode) const override;

  private:
    // Defined in the .cpp file; getInstance merely takes its address.
    static const TypingScoring sInstance;

    TypingScoring() = default;
    ~TypingScoring() override = default;
};

}  // namespace vocabrix
