// The terminal position table of a version-4 dictionary, kept in body section 1 (layout in
// ver4_common/terminal_position_lookup_table_base.h).
#pragma once

#include <cstdint>
#include <cstdio>

#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/single_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_dict_constants.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/terminal_position_lookup_table_base.h"

namespace vocabrix {

class TerminalPositionLookupTable
    : public TerminalPositionLookupTableBase<SingleDictContent, Ver4DictConstants> {
  public:
    TerminalPositionLookupTable(uint8_t *const buffer, const int bufferSize, const bool isUpdatable)
        : TerminalPositionLookupTableBase(buffer, bufferSize, isUpdatable) {}
    TerminalPositionLookupTable() {}

    // Writes exactly the live entries as one section, compacting away any bytes behind them.
    bool flushToFile(FILE *const file) const { return flushLiveEntries(file); }
};

}  // namespace vocabrix
