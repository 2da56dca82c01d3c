// Reads the head (node count) and the forward link of a node array of version 4 or format 402, which
// lay their arrays out alike.
#pragma once

#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_array_reader.h"

namespace vocabrix {

class BufferWithExtendableBuffer;

// The trie buffer is not owned; it belongs to the buffer set, which outlives the reader. Fields are
// read only when they lie wholly inside the region of the buffer that holds them.
class Ver4PtNodeArrayReader : public PtNodeArrayReader {
  public:
    explicit Ver4PtNodeArrayReader(const BufferWithExtendableBuffer *const buffer) : mBuffer(buffer) {}
    ~Ver4PtNodeArrayReader() override {}

    bool readPtNodeArrayInfoAndReturnIfValid(const int ptNodeArrayPos, int *const outPtNodeCount,
                                             int *const outFirstPtNodePos) const override;
    bool readForwardLinkAndReturnIfValid(const int forwordLinkPos,
                                         int *const outNextPtNodeArrayPosOffset) const override;

  private:
    Ver4PtNodeArrayReader(const Ver4PtNodeArrayReader &) = delete;
    Ver4PtNodeArrayReader &operator=(const Ver4PtNodeArrayReader &) = delete;

    const BufferWithExtendableBuffer *const mBuffer;
};

}  // namespace vocabrix
