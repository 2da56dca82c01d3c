// The shortcut lists of a format-402 dictionary, kept in ".shortcut_lookup",
// ".shortcut_index_shortcut" and ".shortcut_shortcut" (layout in
// ver4_common/shortcut_dict_content_base.h).
#pragma once

#include <cstdint>

#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/sparse_table_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_dict_constants.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/shortcut_dict_content_base.h"

namespace vocabrix::backward::v402 {

// Ties the shared shortcut content to this format's constants and to the sparse-table base that
// maps and writes its three files.
class ShortcutDictContent : public ShortcutDictContentBase<SparseTableDictContent, Ver4DictConstants> {
  public:
    // The extensions go in the order lookup table, address table, lists. flushToFile must keep the
    // same order, or a written dictionary would be opened with its tables swapped.
    ShortcutDictContent(const char *const dictPath, const bool isUpdatable)
        : ShortcutDictContentBase(dictPath, Ver4DictConstants::SHORTCUT_LOOKUP_TABLE_FILE_EXTENSION,
                                  Ver4DictConstants::SHORTCUT_CONTENT_TABLE_FILE_EXTENSION,
                                  Ver4DictConstants::SHORTCUT_FILE_EXTENSION, isUpdatable) {}
    // Starts a content with no files behind it, as needed when lists are to be copied into a new
    // one.
    ShortcutDictContent() {}

    // Stops at the first file that fails; files written before it stay.
    bool flushToFile(const char *const dictPath) const {
        return flush(dictPath, Ver4DictConstants::SHORTCUT_LOOKUP_TABLE_FILE_EXTENSION,
                     Ver4DictConstants::SHORTCUT_CONTENT_TABLE_FILE_EXTENSION,
                     Ver4DictConstants::SHORTCUT_FILE_EXTENSION);
    }
};

}  // namespace vocabrix::backward::v402
