// The highest probability of a dictionary word that matches a typed word exactly, up to case and
// accents, untyped apostrophes and hyphens, and the two-letter form of digraph letters.
#pragma once

#include <vector>

namespace vocabrix {

class DicNode;
class DictionaryStructureWithBufferPolicy;

class DictionaryUtils {
  public:
    DictionaryUtils() = delete;

    // NO_PROBABILITY_VALUE when no word matches (and for an empty input).
    static int getMaxProbabilityOfExactMatches(
            const DictionaryStructureWithBufferPolicy *dictionaryStructurePolicy, const int *codePoints,
            int codePointCount);

  private:
    // Appends copies of the parent's children that match codePoint (already in base lower case).
    static void processChildDicNodes(const DictionaryStructureWithBufferPolicy *dictionaryStructurePolicy,
                                     int inputCodePoint, const DicNode *parentDicNode,
                                     std::vector<DicNode> *outDicNodes);
};

}  // namespace vocabrix
