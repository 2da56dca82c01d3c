// Reads one version-4 PtNode; the word's probability is found by its terminal id in the language
// model.
#pragma once

#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/language_model_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_dict_constants.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_patricia_trie_node_reader_base.h"

namespace vocabrix {

class Ver4PatriciaTrieNodeReader
    : public Ver4PatriciaTrieNodeReaderBase<LanguageModelDictContent, Ver4DictConstants> {
  public:
    using Ver4PatriciaTrieNodeReaderBase::Ver4PatriciaTrieNodeReaderBase;
};

}  // namespace vocabrix
