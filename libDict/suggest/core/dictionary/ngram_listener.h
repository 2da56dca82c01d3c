// Receives the n-gram entries of one word from DictionaryStructureWithBufferPolicy::iterateNgramEntries.
#pragma once

namespace vocabrix {

class NgramListener {
  public:
    // Called once per entry, in the list's stored order, all within the one iterateNgramEntries call.
    // The target may be NO_DICT_POSITION and the probability NO_PROBABILITY_VALUE (damaged entries).
    virtual void onVisitEntry(const int ngramProbability, const int targetPtNodePos) = 0;
    virtual ~NgramListener() {}

  protected:
    NgramListener() {}
    NgramListener(const NgramListener &) = default;
    NgramListener &operator=(const NgramListener &) = default;
};

}  // namespace vocabrix
