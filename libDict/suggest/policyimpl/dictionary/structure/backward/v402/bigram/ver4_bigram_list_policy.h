// The format-402 bigram list policy: the shared policy over this format's contents, whose lists grow
// in place at the tail or by copying (see ver4_common/ver4_bigram_list_policy_base.h).
#pragma once

#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/bigram_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/terminal_position_lookup_table.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_bigram_list_policy_base.h"

namespace vocabrix::backward::v402 {

class Ver4BigramListPolicy : public Ver4BigramListPolicyBase<BigramDictContent, TerminalPositionLookupTable> {
  public:
    using Ver4BigramListPolicyBase::Ver4BigramListPolicyBase;
};

}  // namespace vocabrix::backward::v402
