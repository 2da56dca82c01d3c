// The node writer shared by the updatable version-4 formats: where a PtNode keeps each field and
// which change goes to which content. A node holds only flags, parent offset, code points, terminal
// id and children position; probability and history, bigrams and shortcuts live in the contents,
// keyed by the terminal id.
//
// Traits names the format's classes (DictConstants, DictBuffers, BigramListPolicy,
// ShortcutListPolicy) and what sets the formats apart:
//   static constexpr bool KEEPS_LIST_FLAGS                    whether a node's has-bigrams (0x04) and
//       has-shortcut-targets (0x08) flags are kept in step with the contents; where they are not,
//       a rewritten node carries neither
// The member definitions are in ver4_patricia_trie_node_writer_base_impl.h; each format
// instantiates the template once in its own source file.
#pragma once

#include <cstdint>

#include "libDict/suggest/core/dictionary/property/bigram_property.h"
#include "libDict/suggest/core/dictionary/property/int_array_view.h"
#include "libDict/suggest/core/dictionary/property/unigram_property.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_reading_helper.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_params.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_writer.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/probability_entry.h"

namespace vocabrix {

class BufferWithExtendableBuffer;
class HeaderPolicy;
class PtNodeArrayReader;
class PtNodeReader;

// Nothing given to the constructor is owned; the structure (or one garbage collection) that builds
// the writer owns all of it and outlives the writer.
template <class Traits>
class Ver4PatriciaTrieNodeWriterBase : public PtNodeWriter {
  protected:
    using Ver4DictConstants = typename Traits::DictConstants;
    using Ver4DictBuffers = typename Traits::DictBuffers;
    using Ver4BigramListPolicy = typename Traits::BigramListPolicy;
    using Ver4ShortcutListPolicy = typename Traits::ShortcutListPolicy;

  public:
    Ver4PatriciaTrieNodeWriterBase(BufferWithExtendableBuffer *const trieBuffer,
                                   Ver4DictBuffers *const buffers, const HeaderPolicy *const headerPolicy,
                                   const PtNodeReader *const ptNodeReader,
                                   const PtNodeArrayReader *const ptNodeArrayReader,
                                   Ver4BigramListPolicy *const bigramPolicy,
                                   Ver4ShortcutListPolicy *const shortcutPolicy)
        : mTrieBuffer(trieBuffer),
          mBuffers(buffers),
          mHeaderPolicy(headerPolicy),
          mPtNodeReader(ptNodeReader),
          mReadingHelper(ptNodeReader, ptNodeArrayReader),
          mBigramPolicy(bigramPolicy),
          mShortcutPolicy(shortcutPolicy) {}
    ~Ver4PatriciaTrieNodeWriterBase() override {}

    bool markPtNodeAsDeleted(const PtNodeParams *const toBeUpdatedPtNodeParams) override;
    bool markPtNodeAsMoved(const PtNodeParams *const toBeUpdatedPtNodeParams, const int movedPos,
                           const int bigramLinkedNodePos) override;
    bool markPtNodeAsWillBecomeNonTerminal(const PtNodeParams *const toBeUpdatedPtNodeParams) override;
    bool updatePtNodeUnigramProperty(const PtNodeParams *const toBeUpdatedPtNodeParams,
                                     const UnigramProperty *const unigramProperty) override;
    bool updatePtNodeProbabilityAndGetNeedsToKeepPtNodeAfterGC(
            const PtNodeParams *const toBeUpdatedPtNodeParams, bool *const outNeedsToKeepPtNode) override;
    bool updateChildrenPosition(const PtNodeParams *const toBeUpdatedPtNodeParams,
                                const int newChildrenPosition) override;
    bool writePtNodeAndAdvancePosition(const PtNodeParams *const ptNodeParams,
                                       int *const ptNodeWritingPos) override;
    bool writeNewTerminalPtNodeAndAdvancePosition(const PtNodeParams *const ptNodeParams,
                                                  const UnigramProperty *const unigramProperty,
                                                  int *const ptNodeWritingPos) override;
    // The formats keep one previous word: a context of any other length is refused, as is a word
    // without terminal id.
    bool addNgramEntry(const IntArrayView prevWordIds, const int wordId,
                       const BigramProperty *const bigramProperty, bool *const outAddedNewEntry) override;
    bool removeNgramEntry(const IntArrayView prevWordIds, const int wordId) override;
    bool updateAllBigramEntriesAndDeleteUselessEntries(const PtNodeParams *const sourcePtNodeParams,
                                                       int *const outBigramEntryCount) override;
    bool updateAllPositionFields(const PtNodeParams *const toBeUpdatedPtNodeParams,
                                 const DictPositionRelocationMap *const dictPositionRelocationMap,
                                 int *const outBigramEntryCount) override;
    bool addShortcutTarget(const PtNodeParams *const ptNodeParams, const int *const targetCodePoint,
                           const int targetCodePointCount, const int shortcutProbability) override;

    bool updateTerminalId(const PtNodeParams *const toBeUpdatedPtNodeParams, const int newTerminalId);

  protected:
    // hasShortcutTargets and hasBigrams are written only where the format keeps those flags.
    bool updatePtNodeFlags(const int ptNodePos, const bool isBlacklisted, const bool isNotAWord,
                           const bool isTerminal, const bool hasShortcutTargets, const bool hasBigrams,
                           const bool hasMultipleChars);

    Ver4DictBuffers *getBuffers() const { return mBuffers; }

  private:
    Ver4PatriciaTrieNodeWriterBase(const Ver4PatriciaTrieNodeWriterBase &) = delete;
    Ver4PatriciaTrieNodeWriterBase &operator=(const Ver4PatriciaTrieNodeWriterBase &) = delete;

    bool writePtNodeAndGetTerminalIdAndAdvancePosition(const PtNodeParams *const ptNodeParams,
                                                       int *const outTerminalId, int *const ptNodeWritingPos);
    // Rewrites the state bits of the node's flags byte.
    bool writeNodeState(const PtNodeParams *const ptNodeParams, const uint8_t state);
    const ProbabilityEntry createUpdatedEntryFrom(const ProbabilityEntry *const originalProbabilityEntry,
                                                  const UnigramProperty *const unigramProperty) const;

    BufferWithExtendableBuffer *const mTrieBuffer;
    Ver4DictBuffers *const mBuffers;
    const HeaderPolicy *const mHeaderPolicy;
    const PtNodeReader *const mPtNodeReader;
    DynamicPtReadingHelper mReadingHelper;
    Ver4BigramListPolicy *const mBigramPolicy;
    Ver4ShortcutListPolicy *const mShortcutPolicy;
};

}  // namespace vocabrix
