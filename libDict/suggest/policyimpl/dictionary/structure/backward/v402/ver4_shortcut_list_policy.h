// The search's reader of format-402 shortcut lists: the shared policy over this format's contents.
#pragma once

#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/shortcut_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/terminal_position_lookup_table.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_shortcut_list_policy_base.h"

namespace vocabrix::backward::v402 {

class Ver4ShortcutListPolicy
    : public Ver4ShortcutListPolicyBase<ShortcutDictContent, TerminalPositionLookupTable> {
  public:
    using Ver4ShortcutListPolicyBase::Ver4ShortcutListPolicyBase;
};

}  // namespace vocabrix::backward::v402
