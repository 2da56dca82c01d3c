// Decoder of a node array's head (its node count) and of the forward link behind its last node.
#pragma once

namespace vocabrix {

// Owned by its structure; callers never delete it.
class PtNodeArrayReader {
  public:
    virtual ~PtNodeArrayReader() {}
    // False when `ptNodeArrayPos` is outside the buffer; otherwise writes the node count and the
    // position of the first node.
    virtual bool readPtNodeArrayInfoAndReturnIfValid(const int ptNodeArrayPos, int *const outPtNodeCount,
                                                     int *const outFirstPtNodePos) const = 0;
    // False when `forwordLinkPos` is outside the buffer; otherwise writes the next array of the same
    // level, or NO_DICT_POSITION when there is none.
    virtual bool readForwardLinkAndReturnIfValid(const int forwordLinkPos,
                                                 int *const outNextPtNodeArrayPos) const = 0;

  protected:
    PtNodeArrayReader() {}
};

}  // namespace vocabrix
