// Hands the typing search its traversal, scoring and weighting singletons.
#pragma once

#include "libDict/suggest/core/policy/suggest_policy.h"

namespace vocabrix {

class TypingSuggestPolicy : public SuggestPolicy {
  public:
    static const TypingSuggestPolicy *getInstance() { return &sInstance; }

    TypingSuggestPolicy() = default;
    ~TypingSuggestPolicy() override = default;

    const Traversal *getTraversal() const override;
    const Scoring *getScoring() const override;
    const Weighting *getWeighting() const override;

  private:
    static const TypingSuggestPolicy sInstance;
};

}  // namespace vocabrix
