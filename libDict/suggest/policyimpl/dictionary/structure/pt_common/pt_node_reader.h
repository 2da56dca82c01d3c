// Decoder of one trie node, used by the shared trie walkers.
#pragma once

#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_params.h"

namespace vocabrix {

// Owned by its structure; callers never delete it.
class PtNodeReader {
  public:
    virtual ~PtNodeReader() {}
    // The decoded node at `ptNodePos`; the empty PtNodeParams when the position is outside the buffer
    // or the node cannot be decoded.
    virtual PtNodeParams fetchPtNodeParamsInBufferFromPtNodePos(const int ptNodePos) const = 0;

  protected:
    PtNodeReader() {}
};

}  // namespace vocabrix
