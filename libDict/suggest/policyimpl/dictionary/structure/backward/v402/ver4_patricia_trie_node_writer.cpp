/*
 * Instantiates the shared node writer for this format and adds the step that brings a node's list
 * flags in line with the bigram and shortcut contents.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_patricia_trie_node_writer.h"

#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_patricia_trie_node_writer_base_impl.h"

namespace vocabrix {

template class Ver4PatriciaTrieNodeWriterBase<backward::v402::Ver4PatriciaTrieNodeWriterTraits>;

}  // namespace vocabrix

namespace vocabrix::backward::v402 {

bool Ver4PatriciaTrieNodeWriter::updatePtNodeHasBigramsAndShortcutTargetsFlags(
        const PtNodeParams *const ptNodeParams) {
    const Ver4DictBuffers *const buffers = getBuffers();
    const bool hasBigrams = buffers->getBigramDictContent()->getBigramListHeadPos(
                                    ptNodeParams->getTerminalId()) != NO_DICT_POSITION;
    const bool hasShortcutTargets = buffers->getShortcutDictContent()->getShortcutListHeadPos(
                                            ptNodeParams->getTerminalId()) != NO_DICT_POSITION;
    // The flags are written together, so those not looked up here are carried over from
    // ptNodeParams, which must therefore describe the node's current state. The last argument is
    // true for a node with two or more code points.
    return updatePtNodeFlags(ptNodeParams->getHeadPos(), ptNodeParams->isBlacklisted(),
                             ptNodeParams->isNotAWord(), ptNodeParams->isTerminal(), hasShortcutTargets,
                             hasBigrams, ptNodeParams->getCodePointCount() > 1);
}

}  // namespace vocabrix::backward::v402
