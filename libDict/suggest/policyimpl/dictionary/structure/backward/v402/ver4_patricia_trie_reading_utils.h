// Decoder of the terminal id field of a format-402 node, which has the version-4 layout.
#pragma once

#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_patricia_trie_reading_utils.h"

namespace vocabrix::backward::v402 {

using Ver4PatriciaTrieReadingUtils = ::vocabrix::Ver4PatriciaTrieReadingUtils;

}  // namespace vocabrix::backward::v402
