/*
 * Matches a typed word against the dictionary by walking its tree one typed code point at a time.
 * It keeps the set of all nodes that fit the input so far, and each step replaces that set with
 * the matching children. After the last code point the best probability among the terminal nodes
 * is the answer. A set is needed because one input can fit several spellings at once, differing in
 * case, accents, skipped characters or digraphs.
 */
#include "libDict/suggest/core/dictionary/dictionary_utils.h"

#include "libDict/defines.h"
#include "libDict/suggest/core/dicnode/dic_node.h"
#include "libDict/suggest/core/dicnode/dic_node_utils.h"
#include "libDict/suggest/core/dicnode/dic_node_vector.h"
#include "libDict/suggest/core/dictionary/digraph_utils.h"
#include "libDict/suggest/core/policy/dictionary_structure_with_buffer_policy.h"
#include "libDict/suggest/core/session/prev_words_info.h"
#include "libDict/utils/char_utils.h"

namespace vocabrix {

int DictionaryUtils::getMaxProbabilityOfExactMatches(
        const DictionaryStructureWithBufferPolicy *const dictionaryStructurePolicy,
        const int *const codePoints, const int codePointCount) {
    // A null word is accepted when the count is zero or less. The loop then does not run, and the
    // root alone yields no match.
    if (dictionaryStructurePolicy == nullptr || (codePointCount > 0 && codePoints == nullptr)) {
        return NO_PROBABILITY_VALUE;
    }
    std::vector<DicNode> current;
    std::vector<DicNode> next;
    current.emplace_back();
    // The search starts with an empty context, so the probabilities compared at the end do not
    // depend on a previous word.
    const PrevWordsInfo emptyPrevWordsInfo;
    int prevWordsPtNodePos[1] = {NO_DICT_POSITION};
    emptyPrevWordsInfo.getPrevWordsTerminalPtNodePos(dictionaryStructurePolicy, prevWordsPtNodePos,
                                                     false /* tryLowerCaseSearch */);
    DicNodeUtils::initAsRoot(dictionaryStructurePolicy, prevWordsPtNodePos, &current.front());
    for (int i = 0; i < codePointCount; ++i) {
        // The typed side is folded here once per position, and the dictionary side is folded for
        // each child, so the two compare equal whatever their case or accents.
        const int codePoint = CharUtils::toBaseLowerCase(codePoints[i]);
        for (const DicNode &dicNode : current) {
            // This node has already consumed the first letter of a digraph and now stands for the
            // second. A match finishes the digraph on the same node, without descending: for an
            // umlaut typed as "ae", the "a" reached the node and the "e" completes it.
            if (dicNode.isInDigraph() && dicNode.getNodeCodePoint() == codePoint) {
                next.push_back(dicNode);
                next.back().advanceDigraphIndex();
                continue;
            }
            processChildDicNodes(dictionaryStructurePolicy, codePoint, &dicNode, &next);
        }
        // After the swap, current holds the new matches and next is the emptied vector, ready for
        // the following code point.
        current.clear();
        current.swap(next);
    }
    // Several nodes may survive, for instance words differing only in accents, so the highest
    // value is kept. Nodes that are merely a prefix of longer words are not terminal and are
    // skipped.
    int maxProbability = NO_PROBABILITY_VALUE;
    for (const DicNode &dicNode : current) {
        if (!dicNode.isTerminal()) {
            continue;
        }
        const int depth = dicNode.getNodeCodePointCount();
        if (depth > 0 && depth == dicNode.getLeavingDepth() && dicNode.getProbability() > maxProbability) {
            maxProbability = dicNode.getProbability();
        }
    }
    return maxProbability;
}

void DictionaryUtils::processChildDicNodes(
        const DictionaryStructureWithBufferPolicy *const dictionaryStructurePolicy, const int inputCodePoint,
        const DicNode *const parentDicNode, std::vector<DicNode> *const outDicNodes) {
    DicNodeVector childDicNodes;
    DicNodeUtils::getAllChildDicNodes(parentDicNode, dictionaryStructurePolicy, &childDicNodes);
    for (int childIndex = 0; childIndex < childDicNodes.getSizeAndLock(); ++childIndex) {
        DicNode *const childDicNode = childDicNodes[childIndex];
        const int codePoint = CharUtils::toBaseLowerCase(childDicNode->getNodeCodePoint());
        if (inputCodePoint == codePoint) {
            outDicNodes->push_back(*childDicNode);
        }
        // A character that may be left out consumes no input, so the same code point is sought
        // among its children: typed "dont" passes over the apostrophe to reach the "t" of "don't".
        // This happens only while a typed code point is being matched, so a trailing apostrophe is
        // not skipped.
        if (childDicNode->canBeIntentionalOmission()) {
            processChildDicNodes(dictionaryStructurePolicy, inputCodePoint, childDicNode, outDicNodes);
        }
        // This must come last, because it changes the child in place, and the plain match and the
        // omission above need it unchanged. With umlaut digraphs on, a typed "a" can therefore add
        // the same child twice: once as a folded plain letter and once waiting for the "e".
        if (DigraphUtils::hasDigraphForCodePoint(dictionaryStructurePolicy->getHeaderStructurePolicy(),
                                                 childDicNode->getNodeCodePoint())) {
            childDicNode->advanceDigraphIndex();
            if (childDicNode->getNodeCodePoint() == inputCodePoint) {
                childDicNode->advanceDigraphIndex();
                outDicNodes->push_back(*childDicNode);
            }
        }
    }
}

}  // namespace vocabrix
