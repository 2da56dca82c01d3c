// The terminal position table of a format-402 dictionary, kept in the ".tat" file (layout in
// ver4_common/terminal_position_lookup_table_base.h).
#pragma once

#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/single_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_dict_constants.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/terminal_position_lookup_table_base.h"

namespace vocabrix::backward::v402 {

class TerminalPositionLookupTable
    : public TerminalPositionLookupTableBase<SingleDictContent, Ver4DictConstants> {
  public:
    TerminalPositionLookupTable(const char *const dictPath, const bool isUpdatable)
        : TerminalPositionLookupTableBase(dictPath, Ver4DictConstants::TERMINAL_ADDRESS_TABLE_FILE_EXTENSION,
                                          isUpdatable) {}
    TerminalPositionLookupTable() {}

    // Writes exactly the live entries to dictPath + ".tat", leaving out any bytes behind them.
    bool flushToFile(const char *const dictPath) const {
        return flushLiveEntries(dictPath, Ver4DictConstants::TERMINAL_ADDRESS_TABLE_FILE_EXTENSION);
    }
};

}  // namespace vocabrix::backward::v402
