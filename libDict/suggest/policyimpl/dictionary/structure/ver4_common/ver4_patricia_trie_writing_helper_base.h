// Writes an open dictionary of an updatable version-4 format back to its directory, as it is or
// after a garbage collection into fresh buffers (ageing by the forgetting curve, truncation of a
// decaying dictionary to its maxima, compaction of the trie, dense renumbering of terminal ids).
//
// Traits is the format's node writer traits (see ver4_patricia_trie_node_writer_base.h), with
// KEEPS_LIST_FLAGS also deciding whether the renumbering refreshes each terminal node's has-bigrams
// and has-shortcut-targets flags, extended by the format's NodeReader, PtNodeArrayReader,
// NodeWriter and TerminalPositionLookupTable, and by:
//   static bool runProbabilityContentGC(DictBuffers *buffersToWrite, const TerminalIdMap *,
//                                       const DictBuffers *originalBuffers)
//       fills the fresh probability content from the original one under the new ids
// The member definitions are in ver4_patricia_trie_writing_helper_base_impl.h; each format
// instantiates the template once in its own source file.
#pragma once

#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_reading_helper.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_params.h"

namespace vocabrix {

class HeaderPolicy;

// The buffers are not owned; the structure that owns them owns the helper. Every call builds its
// readers, writers and maps for itself. A garbage collection changes the open buffers in place
// (aged entries, truncation marks) but never compacts them; the compacted copy goes to disk only.
template <class Traits>
class Ver4PatriciaTrieWritingHelperBase {
  protected:
    using Ver4DictConstants = typename Traits::DictConstants;
    using Ver4DictBuffers = typename Traits::DictBuffers;
    using Ver4BigramListPolicy = typename Traits::BigramListPolicy;
    using Ver4ShortcutListPolicy = typename Traits::ShortcutListPolicy;
    using Ver4PatriciaTrieNodeReader = typename Traits::NodeReader;
    using Ver4PtNodeArrayReader = typename Traits::PtNodeArrayReader;
    using Ver4PatriciaTrieNodeWriter = typename Traits::NodeWriter;
    using TerminalPositionLookupTable = typename Traits::TerminalPositionLookupTable;
    using TerminalIdMap = typename TerminalPositionLookupTable::TerminalIdMap;

  public:
    explicit Ver4PatriciaTrieWritingHelperBase(Ver4DictBuffers *const buffers) : mBuffers(buffers) {}

    bool writeToDictFile(const char *const dictDirPath, const int unigramCount, const int bigramCount) const;
    bool writeToDictFileWithGC(const int rootPtNodeArrayPos, const char *const dictDirPath);

  private:
    // An entry of the truncation queues.
    class DictProbability {
      public:
        DictProbability(const int dictPos, const int probability, const int timestamp)
            : mDictPos(dictPos), mProbability(probability), mTimestamp(timestamp) {}
        int getDictPos() const { return mDictPos; }
        int getProbability() const { return mProbability; }
        int getTimestamp() const { return mTimestamp; }

      private:
        int mDictPos;
        int mProbability;
        int mTimestamp;
    };

    // Orders the queues so that the first element taken is the lowest probability, then the newest
    // timestamp, then the smallest position.
    class DictProbabilityComparator {
      public:
        bool operator()(const DictProbability &left, const DictProbability &right) const {
            if (left.getProbability() != right.getProbability()) {
                return left.getProbability() > right.getProbability();
            }
            if (left.getTimestamp() != right.getTimestamp()) {
                return left.getTimestamp() < right.getTimestamp();
            }
            return left.getDictPos() > right.getDictPos();
        }
    };

    // Rewrites every terminal node's id through the map of the renumbering (and, where the format
    // keeps them, its has-bigrams and has-shortcut-targets flags from the rebuilt contents).
    class TraversePolicyToUpdateAllPtNodeFlagsAndTerminalIds
        : public DynamicPtReadingHelper::TraversingEventListener {
      public:
        TraversePolicyToUpdateAllPtNodeFlagsAndTerminalIds(Ver4PatriciaTrieNodeWriter *const ptNodeWriter,
                                                           const TerminalIdMap *const terminalIdMap)
            : mPtNodeWriter(ptNodeWriter), mTerminalIdMap(terminalIdMap) {}
        bool onAscend() override { return true; }
        bool onDescend(const int /* ptNodeArrayPos */) override { return true; }
        bool onReadingPtNodeArrayTail() override { return true; }
        bool onVisitingPtNode(const PtNodeParams *const ptNodeParams) override;

      private:
        Ver4PatriciaTrieNodeWriter *const mPtNodeWriter;
        const TerminalIdMap *const mTerminalIdMap;
    };

    bool runGC(const int rootPtNodeArrayPos, const HeaderPolicy *const headerPolicy,
               Ver4DictBuffers *const buffersToWrite, int *const outUnigramCount, int *const outBigramCount);
    bool truncateUnigrams(const Ver4PatriciaTrieNodeReader *const ptNodeReader,
                          Ver4PatriciaTrieNodeWriter *const ptNodeWriter, const int maxUnigramCount);
    bool truncateBigrams(const int maxBigramCount);

    Ver4DictBuffers *const mBuffers;
};

}  // namespace vocabrix
