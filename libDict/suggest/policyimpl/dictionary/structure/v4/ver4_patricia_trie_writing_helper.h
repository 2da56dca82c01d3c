// Writes an open version-4 dictionary back to its directory, as it is or after a garbage
// collection into fresh buffers: the shared writing helper over the version-4 buffers.
#pragma once

#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/terminal_position_lookup_table.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_patricia_trie_node_reader.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_patricia_trie_node_writer.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_patricia_trie_writing_helper_base.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_pt_node_array_reader.h"

namespace vocabrix {

// The format's classes, for the shared writing helper.
struct Ver4PatriciaTrieWritingHelperTraits : Ver4PatriciaTrieNodeWriterTraits {
    using NodeReader = Ver4PatriciaTrieNodeReader;
    using PtNodeArrayReader = Ver4PtNodeArrayReader;
    using NodeWriter = Ver4PatriciaTrieNodeWriter;
    using TerminalPositionLookupTable = ::vocabrix::TerminalPositionLookupTable;
    // The n-gram count of the language model is not wanted: the bigram content counts the bigrams.
    static bool runProbabilityContentGC(Ver4DictBuffers *const buffersToWrite,
                                        const TerminalPositionLookupTable::TerminalIdMap *const terminalIdMap,
                                        const Ver4DictBuffers *const originalBuffers) {
        return buffersToWrite->getMutableProbabilityContent()->runGC(
                terminalIdMap, originalBuffers->getProbabilityContent(), nullptr /* outNgramCount */);
    }
};

class Ver4PatriciaTrieWritingHelper
    : public Ver4PatriciaTrieWritingHelperBase<Ver4PatriciaTrieWritingHelperTraits> {
  public:
    using Ver4PatriciaTrieWritingHelperBase::Ver4PatriciaTrieWritingHelperBase;
};

}  // namespace vocabrix
