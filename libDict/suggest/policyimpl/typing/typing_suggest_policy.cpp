/*
 * Connects the abstract policy to the typing classes: each getter returns the address of a shared
 * static object, so repeated calls give the same pointer and the caller must not delete it.
 */
#include "libDict/suggest/policyimpl/typing/typing_suggest_policy.h"

#include "libDict/suggest/policyimpl/typing/typing_scoring.h"
#include "libDict/suggest/policyimpl/typing/typing_traversal.h"
#include "libDict/suggest/policyimpl/typing/typing_weighting.h"

namespace vocabrix {

const TypingSuggestPolicy TypingSuggestPolicy::sInstance;

const Traversal *TypingSuggestPolicy::getTraversal() const {
    return TypingTraversal::getInstance();
}

const Scoring *TypingSuggestPolicy::getScoring() const {
    return TypingScoring::getInstance();
}

const Weighting *TypingSuggestPolicy::getWeighting() const {
    return TypingWeighting::getInstance();
}

}  // namespace vocabrix
