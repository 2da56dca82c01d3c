// The shortcut lists of a version-4 dictionary, kept in body sections 6, 7 and 8 (layout in
// ver4_common/shortcut_dict_content_base.h).
#pragma once

#include <cstdint>
#include <cstdio>

#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/sparse_table_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/terminal_position_lookup_table.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/shortcut_dict_content_base.h"

namespace vocabrix {

class ShortcutDictContent : public ShortcutDictContentBase<SparseTableDictContent, Ver4DictConstants> {
  public:
    ShortcutDictContent(uint8_t *const *const buffers, const int *const bufferSizes, const bool isUpdatable)
        : ShortcutDictContentBase(buffers, bufferSizes, isUpdatable) {}
    ShortcutDictContent() {}

    bool flushToFile(FILE *const file) const { return flush(file); }
};

}  // namespace vocabrix
