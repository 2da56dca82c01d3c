// Search nodes as the trie and the search would make them, for the tests of the queues and policies.
#pragma once

#include <cstdint>
#include <vector>

#include "libDict/defines.h"
#include "libDict/suggest/core/dicnode/dic_node.h"
#include "libDict/suggest/core/dicnode/dic_node_vector.h"

namespace vocabrix::node_testing {

// The nodes of one PtNode holding `word`, one per code point from the root's child down to the node
// at the word's last code point, whose depth is the word's length.
inline std::vector<DicNode> wordNodeChain(const std::vector<int> &word, const int probability = 100) {
    DicNode root;
    root.initAsRoot(0, nullptr);
    DicNodeVector children;
    children.pushLeavingChild(&root, 10, 20, probability, true, true, false, static_cast<int>(word.size()),
                              word.data());
    std::vector<DicNode> chain = {*children[0]};
    while (!chain.back().isLeavingNode()) {
        DicNodeVector next;
        next.pushPassingChild(&chain.back());
        chain.push_back(*next[0]);
    }
    return chain;
}

// The node at the word's last code point, as the trie gives it.
inline DicNode makeWordNode(const std::vector<int> &word, const int probability = 100) {
    return wordNodeChain(word, probability).back();
}

// That node after a step that cost `cost` and made the given errors, as the queues compare it.
inline DicNode makeCostedNode(const std::vector<int> &word, const float cost, const uint32_t errors) {
    DicNode node = makeWordNode(word);
    node.addCost(cost, 0.0f, false, 1, errors);
    return node;
}

}  // namespace vocabrix::node_testing
