/*
 * Instantiates the shared bigram list policy for the format-402 contents, with the member
 * definitions taken from the included impl header.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/bigram/ver4_bigram_list_policy.h"

#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_bigram_list_policy_base_impl.h"

namespace vocabrix {

template class Ver4BigramListPolicyBase<backward::v402::BigramDictContent,
                                        backward::v402::TerminalPositionLookupTable>;

}  // namespace vocabrix
