/*
 * Decodes the single node at a given position into a PtNodeParams value, answering a position
 * outside the area or an undecodable node with a default-constructed one, so callers must test
 * isValid() before relying on the fields.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/v2/ver2_patricia_trie_node_reader.h"

#include "libDict/defines.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/patricia_trie_reading_utils.h"

namespace vocabrix {

PtNodeParams Ver2ParticiaTrieNodeReader::fetchPtNodeParamsInBufferFromPtNodePos(const int ptNodePos) const {
    if (ptNodePos < 0 || ptNodePos >= mDictSize) {
        return PtNodeParams();
    }
    PatriciaTrieReadingUtils::NodeFlags flags = 0;
    int codePointCount = 0;
    int codePoints[WORD_CODE_POINT_LIMIT] = {};
    int probability = NO_PROBABILITY_VALUE;
    int childrenPos = NO_DICT_POSITION;
    int shortcutPos = NO_DICT_POSITION;
    int bigramPos = NO_DICT_POSITION;
    int siblingPos = NO_DICT_POSITION;
    // A node without characters is refused as well: the walk from position to word relies on each
    // level adding at least one code point.
    if (!PatriciaTrieReadingUtils::readPtNodeInfo(
                mDictBuffer, mDictSize, ptNodePos, mShortcutsPolicy, mBigramsPolicy, &flags, &codePointCount,
                codePoints, &probability, &childrenPos, &shortcutPos, &bigramPos, &siblingPos) ||
        codePointCount <= 0) {
        return PtNodeParams();
    }
    return PtNodeParams(ptNodePos, flags, codePointCount, codePoints, probability, childrenPos, shortcutPos,
                        bigramPos, siblingPos);
}

}  // namespace vocabrix
