// The structure of an updatable format-402 dictionary: lookups, child expansion, n-grams,
// shortcuts, word properties and enumeration, and the updates, flushes and garbage collection of
// DictionaryStructureWithBufferPolicy. It behaves as the version-4 structure over the format's own
// buffers, except that it cannot remove a word: words leave only through garbage collection.
#pragma once

#include <utility>

#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/bigram/ver4_bigram_list_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/bigram_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/probability_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/shortcut_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_dict_buffers.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_dict_constants.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_patricia_trie_node_reader.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_patricia_trie_node_writer.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_patricia_trie_writing_helper.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_pt_node_array_reader.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_shortcut_list_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_patricia_trie_policy_base.h"

namespace vocabrix::backward::v402 {

// The format's classes, for the shared structure.
struct Ver4PatriciaTriePolicyTraits {
    using DictConstants = Ver4DictConstants;
    using DictBuffers = Ver4DictBuffers;
    using BigramListPolicy = Ver4BigramListPolicy;
    using ShortcutListPolicy = Ver4ShortcutListPolicy;
    using NodeReader = Ver4PatriciaTrieNodeReader;
    using PtNodeArrayReader = Ver4PtNodeArrayReader;
    using NodeWriter = Ver4PatriciaTrieNodeWriter;
    using WritingHelper = Ver4PatriciaTrieWritingHelper;
    using BigramContent = BigramDictContent;
    using ShortcutContent = ShortcutDictContent;
    static constexpr bool CAN_REMOVE_WORDS = false;
};

// A node marked deleted can only come from a damaged file.
class Ver4PatriciaTriePolicy : public Ver4PatriciaTriePolicyBase<Ver4PatriciaTriePolicyTraits> {
  public:
    static constexpr int MARGIN_TO_REFUSE_DYNAMIC_OPERATIONS = 1024;

    explicit Ver4PatriciaTriePolicy(Ver4DictBuffers::Ver4DictBuffersPtr buffers)
        : Ver4PatriciaTriePolicyBase(std::move(buffers)) {}
};

}  // namespace vocabrix::backward::v402
