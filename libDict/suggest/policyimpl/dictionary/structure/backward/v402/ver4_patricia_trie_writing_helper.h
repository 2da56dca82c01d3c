// Writes an open format-402 dictionary back to its directory, as it is or after a garbage
// collection into fresh buffers: the shared writing helper over the format's buffers. The
// renumbering of terminal ids also refreshes each terminal node's has-bigrams and
// has-shortcut-targets flags from the rebuilt contents.
#pragma once

#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/terminal_position_lookup_table.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_patricia_trie_node_reader.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_patricia_trie_node_writer.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_pt_node_array_reader.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_patricia_trie_writing_helper_base.h"

namespace vocabrix::backward::v402 {

// The format's classes, for the shared writing helper.
struct Ver4PatriciaTrieWritingHelperTraits : Ver4PatriciaTrieNodeWriterTraits {
    using NodeReader = Ver4PatriciaTrieNodeReader;
    using PtNodeArrayReader = Ver4PtNodeArrayReader;
    using NodeWriter = Ver4PatriciaTrieNodeWriter;
    using TerminalPositionLookupTable = ::vocabrix::backward::v402::TerminalPositionLookupTable;

    static bool runProbabilityContentGC(Ver4DictBuffers *const buffersToWrite,
                                        const TerminalPositionLookupTable::TerminalIdMap *const terminalIdMap,
                                        const Ver4DictBuffers *const originalBuffers) {
        return buffersToWrite->getMutableProbabilityContent()->runGC(
                terminalIdMap, originalBuffers->getProbabilityContent());
    }
};

class Ver4PatriciaTrieWritingHelper
    : public Ver4PatriciaTrieWritingHelperBase<Ver4PatriciaTrieWritingHelperTraits> {
  public:
    using Ver4PatriciaTrieWritingHelperBase::Ver4PatriciaTrieWritingHelperBase;
};

}  // namespace vocabrix::backward::v402
