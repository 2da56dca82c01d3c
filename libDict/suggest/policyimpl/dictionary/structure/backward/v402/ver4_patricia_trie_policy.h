// The structure of an updatable format-402 dictionary: lookups, child expansion, n-grams,
// shortcuts, word properties and enumeration, and the updates, flushes and garbage collection of
// DictionaryStructureWithBufferPolicy. It behaves as the version-4 structure over the format's own
// buffers, except that it cannot remove a word: words leave only through garbage collection.
#pragma once

#include <memory>
#include <vector>

#include "libDict/suggest/core/dictionary/property/word_property.h"
#include "libDict/suggest/core/policy/dictionary_structure_with_buffer_policy.h"
#include "libDict/suggest/policyimpl/dictionary/header/header_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_updating_helper.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/bigram/ver4_bigram_list_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_dict_buffers.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_patricia_trie_node_reader.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_patricia_trie_node_writer.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_patricia_trie_writing_helper.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_pt_node_array_reader.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_shortcut_list_policy.h"
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"

namespace vocabrix::backward::v402 {

// Owns the buffer set; the readers, list policies, writer and helpers hold pointers into it and
// into each other, so they are built after it, in declaration order, and released before it.
// A node marked deleted (only a damaged file can hold one) is not found by any word-level
// operation. Not thread-safe: the caller serialises every call, reading ones included
// (they may set the corruption flag and change the enumeration list).
class Ver4PatriciaTriePolicy : public DictionaryStructureWithBufferPolicy {
  public:
    static const int MARGIN_TO_REFUSE_DYNAMIC_OPERATIONS;
    // A trie this large refuses to grow (1024 bytes short of MAX_DICTIONARY_SIZE).
    static const int MIN_DICT_SIZE_TO_REFUSE_DYNAMIC_OPERATIONS;

    explicit Ver4PatriciaTriePolicy(Ver4DictBuffers::Ver4DictBuffersPtr buffers);
    ~Ver4PatriciaTriePolicy() override {}

    int getRootPosition() const override { return 0; }
    void createAndGetAllChildDicNodes(const DicNode *const dicNode, DicNodeVector *const childDicNodes) const override;
    int getCodePointsAndProbabilityAndReturnCodePointCount(const int terminalPtNodePos, const int maxCodePointCount,
                                                           int *const outCodePoints,
                                                           int *const outUnigramProbability) const override;
    int getTerminalPtNodePositionOfWord(const int *const inWord, const int length,
                                        const bool forceLowerCaseSearch) const override;
    int getProbability(const int unigramProbability, const int bigramProbability) const override;
    int getProbabilityOfPtNode(const int *const prevWordsPtNodePos, const int ptNodePos) const override;
    void iterateNgramEntries(const int *const prevWordsPtNodePos, NgramListener *const listener) const override;
    int getShortcutPositionOfPtNode(const int ptNodePos) const override;
    const DictionaryHeaderStructurePolicy *getHeaderStructurePolicy() const override { return mHeaderPolicy; }
    const DictionaryShortcutsStructurePolicy *getShortcutsStructurePolicy() const override {
        return &mShortcutPolicy;
    }

    bool addUnigramEntry(const int *const word, const int length,
                         const UnigramProperty *const unigramProperty) override;
    // Always false: a format-402 dictionary cannot remove a word.
    bool removeUnigramEntry(const int *const word, const int length) override;
    bool addNgramEntry(const PrevWordsInfo *const prevWordsInfo, const BigramProperty *const bigramProperty) override;
    bool removeNgramEntry(const PrevWordsInfo *const prevWordsInfo, const int *const word, const int length) override;
    bool flush(const char *const filePath) override;
    bool flushWithGC(const char *const filePath) override;
    bool needsToRunGC(const bool mindsBlockByGC) const override;
    void getProperty(const char *const query, const int queryLength, char *const outResult,
                     const int maxResultLength) override;
    int getNextWordAndNextToken(const int token, int *const outCodePoints, int *const outCodePointCount) override;
    bool isCorrupted() const override { return mIsCorrupted; }

    int getBigramsPositionOfPtNode(const int ptNodePos) const;
    const WordProperty getWordProperty(const int *const codePoints, const int codePointCount) const;

  private:
    static const char *const UNIGRAM_COUNT_QUERY;
    static const char *const BIGRAM_COUNT_QUERY;
    static const char *const MAX_UNIGRAM_COUNT_QUERY;
    static const char *const MAX_BIGRAM_COUNT_QUERY;

    Ver4PatriciaTriePolicy(const Ver4PatriciaTriePolicy &) = delete;
    Ver4PatriciaTriePolicy &operator=(const Ver4PatriciaTriePolicy &) = delete;

    // Whether additions are refused: a read-only set, or a trie at its size limit.
    bool refusesGrowth() const;
    // The previous word's terminal node, NO_DICT_POSITION when absent or deleted.
    int getPrevWordPtNodePos(const PrevWordsInfo *const prevWordsInfo) const;
    static bool isNonWordInfo(const PtNodeParams &ptNodeParams);

    const Ver4DictBuffers::Ver4DictBuffersPtr mBuffers;
    const HeaderPolicy *const mHeaderPolicy;
    BufferWithExtendableBuffer *const mDictBuffer;
    Ver4BigramListPolicy mBigramPolicy;
    Ver4ShortcutListPolicy mShortcutPolicy;
    Ver4PatriciaTrieNodeReader mNodeReader;
    Ver4PtNodeArrayReader mPtNodeArrayReader;
    Ver4PatriciaTrieNodeWriter mNodeWriter;
    DynamicPtUpdatingHelper mUpdatingHelper;
    Ver4PatriciaTrieWritingHelper mWritingHelper;
    int mUnigramCount;
    int mBigramCount;
    std::vector<int> mTerminalPtNodePositionsForIteratingWords;
    mutable bool mIsCorrupted;
};

}  // namespace vocabrix::backward::v402
