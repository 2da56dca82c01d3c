// One word's probability record in memory: flags, probability and history, the value both updatable
// formats share (ver4_common/probability_entry.h); only its storage differs (fixed-size records in
// the ".freq" file, written by ProbabilityDictContent).
#pragma once

#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/probability_entry.h"

namespace vocabrix::backward::v402 {

using ProbabilityEntry = ::vocabrix::ProbabilityEntry;

}  // namespace vocabrix::backward::v402
