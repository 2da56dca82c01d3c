#include "libDict/suggest/policyimpl/dictionary/structure/v2/ver2_pt_node_array_reader.h"

#include "libDict/defines.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/bounded_byte_cursor.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/patricia_trie_reading_utils.h"

namespace vocabrix {

bool Ver2PtNodeArrayReader::readPtNodeArrayInfoAndReturnIfValid(const int ptNodeArrayPos,
                                                                int *const outPtNodeCount,
                                                                int *const outFirstPtNodePos) const {
    if (ptNodeArrayPos < 0 || ptNodeArrayPos >= mDictSize) {
        return false;
    }
    BoundedByteCursor cursor(mDictBuffer, mDictSize, ptNodeArrayPos);
    const int count = PatriciaTrieReadingUtils::getPtNodeArraySizeAndAdvancePosition(&cursor);
    if (cursor.hasFailed()) {
        return false;
    }
    *outPtNodeCount = count;
    *outFirstPtNodePos = cursor.getPosition();
    return true;
}

bool Ver2PtNodeArrayReader::readForwardLinkAndReturnIfValid(const int forwordLinkPos,
                                                            int *const outNextPtNodeArrayPos) const {
    // The byte behind the last node of the last array is the end of the area: a walk that gets
    // there has simply read everything.
    if (forwordLinkPos < 0 || forwordLinkPos > mDictSize) {
        return false;
    }
    *outNextPtNodeArrayPos = NO_DICT_POSITION;
    return true;
}

}  // namespace vocabrix
