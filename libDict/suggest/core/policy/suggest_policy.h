// The source of one search engine's traversal, scoring and weighting policies.
#pragma once

namespace vocabrix {

class Traversal;
class Scoring;
class Weighting;

class SuggestPolicy {
  public:
    SuggestPolicy() = default;
    virtual ~SuggestPolicy() = default;
    SuggestPolicy(const SuggestPolicy &) = delete;
    SuggestPolicy &operator=(const SuggestPolicy &) = delete;

    // Non-owning; the objects live for the whole program.
    virtual const Traversal *getTraversal() const = 0;
    virtual const Scoring *getScoring() const = 0;
    virtual const Weighting *getWeighting() const = 0;
};

}  // namespace vocabrix
