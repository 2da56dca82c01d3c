// Creating, copying and expanding search nodes against a dictionary structure, and the language
// cost of a node that ends a word.
#pragma once

namespace vocabrix {

class DicNode;
class DicNodeVector;
class DictionaryStructureWithBufferPolicy;
class MultiBigramMap;

class DicNodeUtils {
  public:
    // Probabilities run from 0 to this; the language cost is the distance from it.
    static constexpr int MAX_PROBABILITY = 255;

    DicNodeUtils() = delete;

    static void initAsRoot(const DictionaryStructureWithBufferPolicy *const dictionaryStructurePolicy,
                           const int *const prevWordsPtNodePos, DicNode *const newRootDicNode);
    static void initAsRootWithPreviousWord(
            const DictionaryStructureWithBufferPolicy *const dictionaryStructurePolicy,
            const DicNode *const prevWordLastDicNode, DicNode *const newRootDicNode);
    static void initByCopy(const DicNode *const srcDicNode, DicNode *const destDicNode);

    // Nothing for a node past the consumed-code-point limit; the one passing child of a passing node;
    // otherwise every child the structure reports for the node's children array.
    static void getAllChildDicNodes(
            const DicNode *const dicNode,
            const DictionaryStructureWithBufferPolicy *const dictionaryStructurePolicy,
            DicNodeVector *const childDicNodes);

    // (255 - p) / 255 for the word's probability p after the previous word; 1e7 for a multi-word
    // candidate that must not be offered.
    static float getBigramNodeImprobability(
            const DictionaryStructureWithBufferPolicy *const dictionaryStructurePolicy,
            const DicNode *const dicNode, MultiBigramMap *const multiBigramMap);

    // The word's probability after the previous word; through the cache when one is given.
    static int getBigramNodeProbability(
            const DictionaryStructureWithBufferPolicy *const dictionaryStructurePolicy,
            const DicNode *const dicNode, MultiBigramMap *const multiBigramMap);
};

}  // namespace vocabrix
