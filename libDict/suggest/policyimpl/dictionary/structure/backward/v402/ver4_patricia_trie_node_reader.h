// Reads one format-402 PtNode: the writable node format with a 4-byte terminal id behind the code
// points of a terminal node (the same node layout as version 4), and the word's probability found
// by that id in the probability content.
#pragma once

#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_params.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_reader.h"

namespace vocabrix {
class BufferWithExtendableBuffer;
class HeaderPolicy;
}  // namespace vocabrix

namespace vocabrix::backward::v402 {

class ProbabilityDictContent;

// None of the three is owned; all belong to the buffer set, which outlives the reader. Every field
// read is checked against the region of the trie buffer that holds the node. Moved nodes are
// followed to their copies; a copy always lies behind the node it replaces (copies are appended),
// so a chain that does not move forward is damaged and reads as the empty node.
class Ver4PatriciaTrieNodeReader : public PtNodeReader {
  public:
    Ver4PatriciaTrieNodeReader(const BufferWithExtendableBuffer *const buffer,
                               const ProbabilityDictContent *const probabilityDictContent,
                               const HeaderPolicy *const headerPolicy)
        : mBuffer(buffer), mProbabilityDictContent(probabilityDictContent), mHeaderPolicy(headerPolicy) {}
    ~Ver4PatriciaTrieNodeReader() override {}

    PtNodeParams fetchPtNodeParamsInBufferFromPtNodePos(const int ptNodePos) const override {
        return fetchPtNodeInfoFromBufferAndProcessMovedPtNode(ptNodePos, NO_DICT_POSITION);
    }

  private:
    Ver4PatriciaTrieNodeReader(const Ver4PatriciaTrieNodeReader &) = delete;
    Ver4PatriciaTrieNodeReader &operator=(const Ver4PatriciaTrieNodeReader &) = delete;

    PtNodeParams fetchPtNodeInfoFromBufferAndProcessMovedPtNode(const int ptNodePos, const int siblingNodePos) const;

    const BufferWithExtendableBuffer *const mBuffer;
    const ProbabilityDictContent *const mProbabilityDictContent;
    const HeaderPolicy *const mHeaderPolicy;
};

}  // namespace vocabrix::backward::v402
