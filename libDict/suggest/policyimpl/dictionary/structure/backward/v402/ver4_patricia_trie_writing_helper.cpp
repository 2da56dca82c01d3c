/*
 * Instantiates the shared writing helper, which flushes and garbage-collects dictionaries, for the
 * classes named in this format's traits.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_patricia_trie_writing_helper.h"

#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_patricia_trie_writing_helper_base_impl.h"

namespace vocabrix {

template class Ver4PatriciaTrieWritingHelperBase<backward::v402::Ver4PatriciaTrieWritingHelperTraits>;

}  // namespace vocabrix
