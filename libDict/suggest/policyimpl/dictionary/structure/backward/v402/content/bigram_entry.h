// One entry of a format-402 bigram list, in memory: the value both updatable formats share
// (ver4_common/bigram_entry.h); in this format its has-next bit is stored in the entry's flags.
#pragma once

#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/bigram_entry.h"

namespace vocabrix::backward::v402 {

using BigramEntry = ::vocabrix::BigramEntry;

}  // namespace vocabrix::backward::v402
