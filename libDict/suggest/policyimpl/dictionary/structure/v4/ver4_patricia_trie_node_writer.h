// The version-4 node writer: the shared node writer over the version-4 buffers, with unigram
// probabilities in the language model. A rewritten node carries neither the has-bigrams nor the
// has-shortcut-targets flag.
#pragma once

#include "libDict/suggest/policyimpl/dictionary/structure/v4/bigram/ver4_bigram_list_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/language_model_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_dict_buffers.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_dict_constants.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_shortcut_list_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_patricia_trie_node_writer_base.h"

namespace vocabrix {

// The format's classes, for the shared node writer.
struct Ver4PatriciaTrieNodeWriterTraits {
    using DictConstants = Ver4DictConstants;
    using DictBuffers = Ver4DictBuffers;
    using BigramListPolicy = Ver4BigramListPolicy;
    using ShortcutListPolicy = Ver4ShortcutListPolicy;
    static constexpr bool KEEPS_LIST_FLAGS = false;
};

class Ver4PatriciaTrieNodeWriter : public Ver4PatriciaTrieNodeWriterBase<Ver4PatriciaTrieNodeWriterTraits> {
  public:
    using Ver4PatriciaTrieNodeWriterBase::Ver4PatriciaTrieNodeWriterBase;
};

}  // namespace vocabrix
