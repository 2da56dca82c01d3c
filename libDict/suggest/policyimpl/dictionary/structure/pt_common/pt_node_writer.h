// The format-specific half of every change to a writable trie: the shared trie code (the updating
// helper and the garbage-collection listeners) decides what to change, a PtNodeWriter knows where the
// format keeps each field and which change goes to which of its contents.
#pragma once

#include <unordered_map>

#include "libDict/suggest/core/dictionary/property/bigram_property.h"
#include "libDict/suggest/core/dictionary/property/int_array_view.h"
#include "libDict/suggest/core/dictionary/property/unigram_property.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_params.h"

namespace vocabrix {

// Implementations belong to their dictionary structure or garbage collection, which outlives every
// helper it hands them to. Every operation returns true on success; a failure stops at the first
// refused write and leaves what was already written.
class PtNodeWriter {
  public:
    typedef std::unordered_map<int, int> PtNodeArrayPositionRelocationMap;
    typedef std::unordered_map<int, int> PtNodePositionRelocationMap;

    // Where a garbage collection moved each node array and node. An entry, once made, is never
    // overwritten; a deleted node maps to NO_DICT_POSITION.
    struct DictPositionRelocationMap {
      public:
        DictPositionRelocationMap() : mPtNodeArrayPositionRelocationMap(), mPtNodePositionRelocationMap() {}

        // Old head position of a node array -> its head position in the new buffer.
        PtNodeArrayPositionRelocationMap mPtNodeArrayPositionRelocationMap;
        // Old head position of a node -> its head position in the new buffer.
        PtNodePositionRelocationMap mPtNodePositionRelocationMap;

      private:
        DictPositionRelocationMap(const DictPositionRelocationMap &) = delete;
        DictPositionRelocationMap &operator=(const DictPositionRelocationMap &) = delete;
    };

    virtual ~PtNodeWriter() {}

    // The node's state becomes deleted; a terminal node's word leaves the terminal position table.
    virtual bool markPtNodeAsDeleted(const PtNodeParams *const toBeUpdatedPtNodeParams) = 0;

    // The node's state becomes moved, its parent-offset field points to movedPos, and every node of
    // its child array chain gets bigramLinkedNodePos as parent.
    virtual bool markPtNodeAsMoved(const PtNodeParams *const toBeUpdatedPtNodeParams, const int movedPos,
                                   const int bigramLinkedNodePos) = 0;

    virtual bool markPtNodeAsWillBecomeNonTerminal(const PtNodeParams *const toBeUpdatedPtNodeParams) = 0;

    // The existing word takes the property's probability (and history); the node is not moved.
    virtual bool updatePtNodeUnigramProperty(const PtNodeParams *const toBeUpdatedPtNodeParams,
                                             const UnigramProperty *const unigramProperty) = 0;

    // Brings the word's probability up to date for a garbage collection and tells whether the word
    // survives it.
    virtual bool updatePtNodeProbabilityAndGetNeedsToKeepPtNodeAfterGC(
            const PtNodeParams *const toBeUpdatedPtNodeParams, bool *const outNeedsToKeepPtNode) = 0;

    // Rewrites the node's children field in place (NO_DICT_POSITION writes none).
    virtual bool updateChildrenPosition(const PtNodeParams *const toBeUpdatedPtNodeParams,
                                        const int newChildrenPosition) = 0;

    // Writes the whole node at *ptNodeWritingPos in the normal state and advances past it. A terminal
    // node keeps its terminal id or gets a new one; a node about to become non-terminal is written as
    // non-terminal.
    virtual bool writePtNodeAndAdvancePosition(const PtNodeParams *const ptNodeParams,
                                               int *const ptNodeWritingPos) = 0;

    // As writePtNodeAndAdvancePosition, then stores the unigram property under the terminal id.
    virtual bool writeNewTerminalPtNodeAndAdvancePosition(const PtNodeParams *const ptNodeParams,
                                                          const UnigramProperty *const unigramProperty,
                                                          int *const ptNodeWritingPos) = 0;

    virtual bool addNgramEntry(const IntArrayView prevWordsTerminalIds, const int wordTerminalId,
                               const BigramProperty *const bigramProperty, bool *const outAddedNewEntry) = 0;

    virtual bool removeNgramEntry(const IntArrayView prevWordsTerminalIds, const int wordTerminalId) = 0;

    // Brings the node's n-gram entries up to date for a garbage collection, removes the useless ones
    // and reports how many were kept.
    virtual bool updateAllBigramEntriesAndDeleteUselessEntries(const PtNodeParams *const sourcePtNodeParams,
                                                               int *const outBigramEntryCount) = 0;

    // After a garbage collection rewrote the trie: translates the node's parent and children fields
    // through the maps and reports the number of its n-gram entries.
    virtual bool updateAllPositionFields(const PtNodeParams *const toBeUpdatedPtNodeParams,
                                         const DictPositionRelocationMap *const dictPositionRelocationMap,
                                         int *const outBigramEntryCount) = 0;

    virtual bool addShortcutTarget(const PtNodeParams *const ptNodeParams, const int *const targetCodePoint,
                                   const int targetCodePointCount, const int shortcutProbability) = 0;

  protected:
    PtNodeWriter() {}

  private:
    PtNodeWriter(const PtNodeWriter &) = delete;
    PtNodeWriter &operator=(const PtNodeWriter &) = delete;
};

}  // namespace vocabrix
