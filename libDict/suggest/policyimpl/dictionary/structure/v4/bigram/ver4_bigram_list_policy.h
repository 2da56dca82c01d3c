// The version-4 bigram list policy: the shared policy over this format's contents, whose lists grow
// by linking (see ver4_common/ver4_bigram_list_policy_base.h).
#pragma once

#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/bigram_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/terminal_position_lookup_table.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_bigram_list_policy_base.h"

namespace vocabrix {

class Ver4BigramListPolicy : public Ver4BigramListPolicyBase<BigramDictContent, TerminalPositionLookupTable> {
  public:
    using Ver4BigramListPolicyBase::Ver4BigramListPolicyBase;
};

}  // namespace vocabrix
