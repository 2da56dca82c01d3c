// The structure shared by the updatable version-4 formats: lookups, child expansion, n-grams,
// shortcuts, word properties and enumeration, and the updates, flushes and garbage collection of
// DictionaryStructureWithBufferPolicy.
//
// Traits names the format's classes (DictConstants, DictBuffers, BigramListPolicy,
// ShortcutListPolicy, NodeReader, PtNodeArrayReader, NodeWriter, WritingHelper, BigramContent,
// ShortcutContent) and what sets the formats apart:
//   static constexpr bool CAN_REMOVE_WORDS                          whether a word can be removed
// The member definitions are in ver4_patricia_trie_policy_base_impl.h; each format instantiates
// the template once in its own source file.
#pragma once

#include <memory>
#include <vector>

#include "libDict/suggest/core/dictionary/property/word_property.h"
#include "libDict/suggest/core/policy/dictionary_structure_with_buffer_policy.h"
#include "libDict/suggest/policyimpl/dictionary/header/header_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_updating_helper.h"
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"

namespace vocabrix {

// Owns the buffer set; the readers, list policies, writer and helpers hold pointers into it and
// into each other, so they are built after it, in declaration order, and released before it.
// A deleted word is not found by any word-level operation (lookup, removal, n-grams, property).
// Not thread-safe: the caller serialises every call, reading ones included
// (they may set the corruption flag and change the enumeration list).
template <class Traits>
class Ver4PatriciaTriePolicyBase : public DictionaryStructureWithBufferPolicy {
  protected:
    using Ver4DictConstants = typename Traits::DictConstants;
    using Ver4DictBuffers = typename Traits::DictBuffers;
    using Ver4DictBuffersPtr = typename Traits::DictBuffers::Ver4DictBuffersPtr;
    using Ver4BigramListPolicy = typename Traits::BigramListPolicy;
    using Ver4ShortcutListPolicy = typename Traits::ShortcutListPolicy;
    using Ver4PatriciaTrieNodeReader = typename Traits::NodeReader;
    using Ver4PtNodeArrayReader = typename Traits::PtNodeArrayReader;
    using Ver4PatriciaTrieNodeWriter = typename Traits::NodeWriter;
    using Ver4PatriciaTrieWritingHelper = typename Traits::WritingHelper;
    using BigramDictContent = typename Traits::BigramContent;
    using ShortcutDictContent = typename Traits::ShortcutContent;

  public:
    // A trie this large refuses to grow (1024 bytes short of MAX_DICTIONARY_SIZE).
    static const int MIN_DICT_SIZE_TO_REFUSE_DYNAMIC_OPERATIONS;

    explicit Ver4PatriciaTriePolicyBase(Ver4DictBuffersPtr buffers);
    ~Ver4PatriciaTriePolicyBase() override {}

    int getRootPosition() const override { return 0; }
    void createAndGetAllChildDicNodes(const DicNode *const dicNode,
                                      DicNodeVector *const childDicNodes) const override;
    int getCodePointsAndProbabilityAndReturnCodePointCount(const int terminalPtNodePos,
                                                           const int maxCodePointCount,
                                                           int *const outCodePoints,
                                                           int *const outUnigramProbability) const override;
    int getTerminalPtNodePositionOfWord(const int *const inWord, const int length,
                                        const bool forceLowerCaseSearch) const override;
    int getProbability(const int unigramProbability, const int bigramProbability) const override;
    int getProbabilityOfPtNode(const int *const prevWordsPtNodePos, const int ptNodePos) const override;
    void iterateNgramEntries(const int *const prevWordsPtNodePos,
                             NgramListener *const listener) const override;
    int getShortcutPositionOfPtNode(const int ptNodePos) const override;
    const DictionaryHeaderStructurePolicy *getHeaderStructurePolicy() const override { return mHeaderPolicy; }
    const DictionaryShortcutsStructurePolicy *getShortcutsStructurePolicy() const override {
        return &mShortcutPolicy;
    }

    bool addUnigramEntry(const int *const word, const int length,
                         const UnigramProperty *const unigramProperty) override;
    // Always false where the format cannot remove a word.
    bool removeUnigramEntry(const int *const word, const int length) override;
    bool addNgramEntry(const PrevWordsInfo *const prevWordsInfo,
                       const BigramProperty *const bigramProperty) override;
    bool removeNgramEntry(const PrevWordsInfo *const prevWordsInfo, const int *const word,
                          const int length) override;
    bool flush(const char *const filePath) override;
    bool flushWithGC(const char *const filePath) override;
    bool needsToRunGC(const bool mindsBlockByGC) const override;
    void getProperty(const char *const query, const int queryLength, char *const outResult,
                     const int maxResultLength) override;
    int getNextWordAndNextToken(const int token, int *const outCodePoints,
                                int *const outCodePointCount) override;
    bool isCorrupted() const override { return mIsCorrupted; }

    int getBigramsPositionOfPtNode(const int ptNodePos) const;
    const WordProperty getWordProperty(const int *const codePoints, const int codePointCount) const;

  private:
    static constexpr const char *UNIGRAM_COUNT_QUERY = "UNIGRAM_COUNT";
    static constexpr const char *BIGRAM_COUNT_QUERY = "BIGRAM_COUNT";
    static constexpr const char *MAX_UNIGRAM_COUNT_QUERY = "MAX_UNIGRAM_COUNT";
    static constexpr const char *MAX_BIGRAM_COUNT_QUERY = "MAX_BIGRAM_COUNT";

    Ver4PatriciaTriePolicyBase(const Ver4PatriciaTriePolicyBase &) = delete;
    Ver4PatriciaTriePolicyBase &operator=(const Ver4PatriciaTriePolicyBase &) = delete;

    // Whether additions are refused: a read-only set, or a trie at its size limit.
    bool refusesGrowth() const;
    // The previous word's terminal node, NO_DICT_POSITION when absent or deleted.
    int getPrevWordPtNodePos(const PrevWordsInfo *const prevWordsInfo) const;
    static bool isNonWordInfo(const PtNodeParams &ptNodeParams);

    const Ver4DictBuffersPtr mBuffers;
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

}  // namespace vocabrix
