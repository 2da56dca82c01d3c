/*
 * Instantiates the shared bigram list policy for the version-4 contents, so its members are
 * compiled here.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/v4/bigram/ver4_bigram_list_policy.h"

#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_bigram_list_policy_base_impl.h"

namespace vocabrix {

template class Ver4BigramListPolicyBase<BigramDictContent, TerminalPositionLookupTable>;

}  // namespace vocabrix
