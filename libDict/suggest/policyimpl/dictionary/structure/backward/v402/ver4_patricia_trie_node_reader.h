// Reads one format-402 PtNode (the same node layout as version 4); the word's probability is found
// by its terminal id in the probability content.
#pragma once

#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/probability_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_dict_constants.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_patricia_trie_node_reader_base.h"

namespace vocabrix::backward::v402 {

class Ver4PatriciaTrieNodeReader
    : public Ver4PatriciaTrieNodeReaderBase<ProbabilityDictContent, Ver4DictConstants> {
  public:
    using Ver4PatriciaTrieNodeReaderBase::Ver4PatriciaTrieNodeReaderBase;
};

}  // namespace vocabrix::backward::v402
