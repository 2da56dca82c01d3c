/*
 * Instantiates the shared dictionary structure with this format's classes, so its member code is
 * generated in one place.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_patricia_trie_policy.h"

#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_patricia_trie_policy_base_impl.h"

namespace vocabrix {

template class Ver4PatriciaTriePolicyBase<backward::v402::Ver4PatriciaTriePolicyTraits>;

}  // namespace vocabrix
