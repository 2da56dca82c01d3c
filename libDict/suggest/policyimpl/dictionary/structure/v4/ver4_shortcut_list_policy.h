// The search's reader of version-4 shortcut lists: the shared policy over this format's contents.
#pragma once

#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/shortcut_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/terminal_position_lookup_table.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_shortcut_list_policy_base.h"

namespace vocabrix {

class Ver4ShortcutListPolicy
    : public Ver4ShortcutListPolicyBase<ShortcutDictContent, TerminalPositionLookupTable> {
  public:
    using Ver4ShortcutListPolicyBase::Ver4ShortcutListPolicyBase;
};

}  // namespace vocabrix
