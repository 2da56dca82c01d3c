/*
 * Starts, copies and expands search nodes, and turns a word's probability into a language cost.
 * Root setup combines the structure's root position with the previous-word context. Expansion
 * appends to the caller's vector, either stepping within the current PtNode or asking the
 * structure for children. The functions keep no state of their own.
 */
#include "libDict/suggest/core/dicnode/dic_node_utils.h"

#include "libDict/defines.h"
#include "libDict/suggest/core/dicnode/dic_node.h"
#include "libDict/suggest/core/dicnode/dic_node_vector.h"
#include "libDict/suggest/core/dictionary/multi_bigram_map.h"
#include "libDict/suggest/core/policy/dictionary_structure_with_buffer_policy.h"

namespace vocabrix {

void DicNodeUtils::initAsRoot(const DictionaryStructureWithBufferPolicy *const dictionaryStructurePolicy,
                              const int *const prevWordsPtNodePos, DicNode *const newRootDicNode) {
    newRootDicNode->initAsRoot(dictionaryStructurePolicy->getRootPosition(), prevWordsPtNodePos);
}

void DicNodeUtils::initAsRootWithPreviousWord(
        const DictionaryStructureWithBufferPolicy *const dictionaryStructurePolicy,
        const DicNode *const prevWordLastDicNode, DicNode *const newRootDicNode) {
    newRootDicNode->initAsRootWithPreviousWord(prevWordLastDicNode,
                                               dictionaryStructurePolicy->getRootPosition());
}

void DicNodeUtils::initByCopy(const DicNode *const srcDicNode, DicNode *const destDicNode) {
    destDicNode->initByCopy(srcDicNode);
}

void DicNodeUtils::getAllChildDicNodes(
        const DicNode *const dicNode,
        const DictionaryStructureWithBufferPolicy *const dictionaryStructurePolicy,
        DicNodeVector *const childDicNodes) {
    if (dicNode->isTotalInputSizeExceedingLimit()) {
        return;
    }
    // A node still inside its PtNode has a single continuation, so this branch needs no dictionary
    // access and works even with a null structure.
    if (!dicNode->isLeavingNode()) {
        childDicNodes->pushPassingChild(dicNode);
        return;
    }
    if (dictionaryStructurePolicy) {
        dictionaryStructurePolicy->createAndGetAllChildDicNodes(dicNode, childDicNodes);
    }
}

float DicNodeUtils::getBigramNodeImprobability(
        const DictionaryStructureWithBufferPolicy *const dictionaryStructurePolicy,
        const DicNode *const dicNode, MultiBigramMap *const multiBigramMap) {
    // Tested before the lookup, so a rejected candidate costs no probability query.
    if (dicNode->hasMultipleWords() && !dicNode->isValidMultipleWordSuggestion()) {
        return DicNode::INVALID_MULTIPLE_WORD_COST;
    }
    const int probability = getBigramNodeProbability(dictionaryStructurePolicy, dicNode, multiBigramMap);
    // Both operands are converted before dividing, since integer division would lose the fraction:
    // a probability of 204 gives 51 / 255 = 0.2, and 255 gives 0.
    return static_cast<float>(MAX_PROBABILITY - probability) / static_cast<float>(MAX_PROBABILITY);
}

int DicNodeUtils::getBigramNodeProbability(
        const DictionaryStructureWithBufferPolicy *const dictionaryStructurePolicy,
        const DicNode *const dicNode, MultiBigramMap *const multiBigramMap) {
    const int unigramProbability = dicNode->getProbability();
    if (multiBigramMap) {
        return multiBigramMap->getBigramProbability(dictionaryStructurePolicy,
                                                    dicNode->getPrevWordsTerminalPtNodePos(),
                                                    dicNode->getPtNodePos(), unigramProbability);
    }
    // Without a map no bigram is looked up: NO_PROBABILITY_VALUE is passed in its place, and the
    // structure derives the result from the unigram probability. This path requires a non-null
    // structure.
    return dictionaryStructurePolicy->getProbability(unigramProbability, NO_PROBABILITY_VALUE);
}

}  // namespace vocabrix
