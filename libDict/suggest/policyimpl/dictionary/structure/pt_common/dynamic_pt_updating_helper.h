// Inserts words into a writable trie and forwards n-gram and shortcut changes to the format's node
// writer.
//
// A node's code points are never edited in place: a node that has to be split or turned into a word
// is rewritten at the buffer's tail and the old node marked moved, so that readers of the old
// position are redirected; a new sibling is a one-node array appended at the tail and linked from the
// end of its sibling list. New data is always complete at the tail before the link that makes it
// reachable is rewritten, so an insertion that fails part-way leaves the trie as it was, with at most
// some unreachable bytes at the tail for the next garbage collection to drop.
#pragma once

#include "libDict/suggest/core/dictionary/property/bigram_property.h"
#include "libDict/suggest/core/dictionary/property/int_array_view.h"
#include "libDict/suggest/core/dictionary/property/unigram_property.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/pt_node_params.h"

namespace vocabrix {

class BufferWithExtendableBuffer;
class DynamicPtReadingHelper;
class PtNodeReader;
class PtNodeWriter;

// Holds nothing it owns: the trie buffer, the node reader and the node writer belong to the structure,
// which outlives the helper. Not thread-safe.
class DynamicPtUpdatingHelper {
  public:
    // The children-field width from which the flags of every node built here are derived.
    static const int CHILDREN_POSITION_FIELD_SIZE;
    // The previous words an n-gram context may hold; a longer context is refused.
    static const int MAX_PREV_WORD_COUNT_FOR_N_GRAM;

    DynamicPtUpdatingHelper(BufferWithExtendableBuffer *const buffer, const PtNodeReader *const ptNodeReader,
                            PtNodeWriter *const ptNodeWriter)
        : mBuffer(buffer), mPtNodeReader(ptNodeReader), mPtNodeWriter(ptNodeWriter) {}

    ~DynamicPtUpdatingHelper() {}

    // Adds the word or updates it. The walker must have been started at the root array. The word
    // holds 1 to WORD_CODE_POINT_LIMIT code points (refused otherwise). *outAddedNewUnigram is false
    // when an existing word was updated, true when a word was created (an existing node included).
    bool addUnigramWord(DynamicPtReadingHelper *const readingHelper, const int *const wordCodePoints,
                        const int codePointCount, const UnigramProperty *const unigramProperty,
                        bool *const outAddedNewUnigram);

    // Positions of the previous words' terminal nodes (1 to MAX_PREV_WORD_COUNT_FOR_N_GRAM of them)
    // and of the word's terminal node.
    bool addNgramEntry(const IntArrayView prevWordsPtNodePos, const int wordPos,
                       const BigramProperty *const bigramProperty, bool *const outAddedNewEntry);

    bool removeNgramEntry(const IntArrayView prevWordsPtNodePos, const int wordPos);

    bool addShortcutTarget(const int wordPos, const int *const targetCodePoints,
                           const int targetCodePointCount, const int shortcutProbability);

  private:
    DynamicPtUpdatingHelper(const DynamicPtUpdatingHelper &) = delete;
    DynamicPtUpdatingHelper &operator=(const DynamicPtUpdatingHelper &) = delete;

    bool setPtNodeProbability(const PtNodeParams *const originalPtNodeParams,
                              const UnigramProperty *const unigramProperty, bool *const outAddedNewUnigram);

    bool createAndInsertNodeIntoPtNodeArray(const int parentPos, const int *const nodeCodePoints,
                                            const int nodeCodePointCount,
                                            const UnigramProperty *const unigramProperty,
                                            const int forwardLinkFieldPos);

    bool createChildrenPtNodeArrayAndAChildPtNode(const PtNodeParams *const parentPtNodeParams,
                                                  const UnigramProperty *const unigramProperty,
                                                  const int *const codePoints, const int codePointCount);

    bool createNewPtNodeArrayWithAChildPtNode(const int parentPos, const int *const nodeCodePoints,
                                              const int nodeCodePointCount,
                                              const UnigramProperty *const unigramProperty);

    bool reallocatePtNodeAndAddNewPtNodes(const PtNodeParams *const reallocatingPtNodeParams,
                                          const int overlappingCodePointCount,
                                          const UnigramProperty *const unigramProperty,
                                          const int *const newNodeCodePoints,
                                          const int newNodeCodePointCount);

    // Collects the terminal ids of the previous words' nodes; false for an empty context or one longer
    // than MAX_PREV_WORD_COUNT_FOR_N_GRAM.
    bool getPrevWordsTerminalIds(const IntArrayView prevWordsPtNodePos, int *const outTerminalIds,
                                 int *const outCount) const;

    const PtNodeParams getPtNodeParamsForNewPtNode(const bool isNotAWord, const bool isBlacklisted,
                                                   const bool isTerminal, const int parentPos,
                                                   const int codePointCount, const int *const codePoints,
                                                   const int probability) const;

    const PtNodeParams getUpdatedPtNodeParams(const PtNodeParams *const originalPtNodeParams,
                                              const bool isNotAWord, const bool isBlacklisted,
                                              const bool isTerminal, const int parentPos,
                                              const int codePointCount, const int *const codePoints,
                                              const int probability) const;

    BufferWithExtendableBuffer *const mBuffer;
    const PtNodeReader *const mPtNodeReader;
    PtNodeWriter *const mPtNodeWriter;
};

}  // namespace vocabrix
