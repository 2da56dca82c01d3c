/*
 * Lets callers obtain the typing policy as a plain SuggestPolicy pointer; the object is a shared
 * static one.
 */
#pragma once

#include "libDict/suggest/policyimpl/typing/typing_suggest_policy.h"

namespace vocabrix {

class SuggestPolicy;

class TypingSuggestPolicyFactory {
  public:
    TypingSuggestPolicyFactory() = delete;

    static const SuggestPolicy *getTypingSuggestPolicy() { return TypingSuggestPolicy::getInstance(); }
};

}  // namespace vocabrix
