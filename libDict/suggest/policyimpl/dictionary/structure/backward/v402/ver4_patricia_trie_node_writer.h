// The format-402 node writer: the shared node writer over the format's buffers, with unigram
// probabilities in the probability content. Unlike the version-4 writer it keeps the node's
// has-bigrams (0x04) and has-shortcut-targets (0x08) flags in step with the contents.
#pragma once

#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/bigram/ver4_bigram_list_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/probability_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_dict_buffers.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_dict_constants.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_shortcut_list_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_patricia_trie_node_writer_base.h"

namespace vocabrix::backward::v402 {

// The format's classes, for the shared node writer.
struct Ver4PatriciaTrieNodeWriterTraits {
    using DictConstants = Ver4DictConstants;
    using DictBuffers = Ver4DictBuffers;
    using BigramListPolicy = Ver4BigramListPolicy;
    using ShortcutListPolicy = Ver4ShortcutListPolicy;
    static constexpr bool KEEPS_LIST_FLAGS = true;
};

class Ver4PatriciaTrieNodeWriter : public Ver4PatriciaTrieNodeWriterBase<Ver4PatriciaTrieNodeWriterTraits> {
  public:
    using Ver4PatriciaTrieNodeWriterBase::Ver4PatriciaTrieNodeWriterBase;

    // Sets 0x04 and 0x08 to whether the bigram and shortcut contents hold a list for the node's id.
    bool updatePtNodeHasBigramsAndShortcutTargetsFlags(const PtNodeParams *const ptNodeParams);
};

}  // namespace vocabrix::backward::v402
