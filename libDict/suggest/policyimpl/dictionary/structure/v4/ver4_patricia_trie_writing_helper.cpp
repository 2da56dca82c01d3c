/*
 * Compiles the shared writing helper's member definitions for the version-4 traits by explicitly
 * instantiating the base template.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_patricia_trie_writing_helper.h"

#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_patricia_trie_writing_helper_base_impl.h"

namespace vocabrix {

template class Ver4PatriciaTrieWritingHelperBase<Ver4PatriciaTrieWritingHelperTraits>;

}  // namespace vocabrix
