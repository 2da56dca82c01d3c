/*
 * Compiles the shared node writer's member definitions once for the version-4 traits, through an
 * explicit template instantiation.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_patricia_trie_node_writer.h"

#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_patricia_trie_node_writer_base_impl.h"

namespace vocabrix {

template class Ver4PatriciaTrieNodeWriterBase<Ver4PatriciaTrieNodeWriterTraits>;

}  // namespace vocabrix
