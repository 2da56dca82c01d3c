// Reads the head (node count) and the forward link of a format-402 node array. Arrays have the
// version-4 layout, so the reader both formats share serves.
#pragma once

#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_pt_node_array_reader.h"

namespace vocabrix::backward::v402 {

using Ver4PtNodeArrayReader = ::vocabrix::Ver4PtNodeArrayReader;

}  // namespace vocabrix::backward::v402
