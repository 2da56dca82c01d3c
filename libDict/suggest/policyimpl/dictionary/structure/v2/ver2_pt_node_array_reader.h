// Node-array decoder of the format-2 trie, whose arrays have no forward links.
#pragma once

#include <cstdint>

#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_array_reader.h"

namespace vocabrix {

// Reads inside the trie area [dictBuf, dictBuf + dictSize) only.
class Ver2PtNodeArrayReader : public PtNodeArrayReader {
  public:
    Ver2PtNodeArrayReader(const uint8_t *const dictBuf, const int dictSize)
        : mDictBuffer(dictBuf), mDictSize(dictSize) {}
    ~Ver2PtNodeArrayReader() override {}

    // False when the array head lies outside the area or its count field is cut short.
    bool readPtNodeArrayInfoAndReturnIfValid(const int ptNodeArrayPos, int *const outPtNodeCount,
                                             int *const outFirstPtNodePos) const override;
    // A format-2 array is never continued: the answer is always "no further array". The link
    // position may equal the area size, where the last array of the file ends.
    bool readForwardLinkAndReturnIfValid(const int forwordLinkPos,
                                         int *const outNextPtNodeArrayPos) const override;

  private:
    Ver2PtNodeArrayReader(const Ver2PtNodeArrayReader &) = delete;
    Ver2PtNodeArrayReader &operator=(const Ver2PtNodeArrayReader &) = delete;

    const uint8_t *const mDictBuffer;
    const int mDictSize;
};

}  // namespace vocabrix
