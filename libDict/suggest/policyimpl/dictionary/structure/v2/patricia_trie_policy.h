// The read-only structure of a single-file (format 2) dictionary. Layout: doc/format2.md.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "libDict/defines.h"
#include "libDict/suggest/core/dictionary/property/word_property.h"
#include "libDict/suggest/core/policy/dictionary_structure_with_buffer_policy.h"
#include "libDict/suggest/policyimpl/dictionary/header/header_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/bigram/bigram_list_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/shortcut/shortcut_list_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v2/ver2_patricia_trie_node_reader.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v2/ver2_pt_node_array_reader.h"
#include "libDict/suggest/policyimpl/dictionary/utils/mmapped_buffer.h"

namespace vocabrix {

class DicNode;
class DicNodeVector;

// Reads the mapped file in place and never writes it: every editing, flushing and collecting
// operation answers false. Every read is bounded by the trie area; malformed data met on the way
// sets the corruption flag, which stays set. Not thread-safe: the caller serialises all calls
// (reading operations change only the corruption flag and the word enumeration's list).
class PatriciaTriePolicy : public DictionaryStructureWithBufferPolicy {
  public:
    // Takes the mapping of a whole file that the caller found to hold format 2. A mapping that does
    // not start with a sound format-2 header gives an empty, corrupted structure.
    explicit PatriciaTriePolicy(std::unique_ptr<const MmappedBuffer> mmappedBuffer);
    ~PatriciaTriePolicy() override {}

    int getRootPosition() const override { return 0; }

    void createAndGetAllChildDicNodes(const DicNode *const dicNode,
                                      DicNodeVector *const childDicNodes) const override;

    int getCodePointsAndProbabilityAndReturnCodePointCount(const int ptNodePos, const int maxCodePointCount,
                                                           int *const outCodePoints,
                                                           int *const outUnigramProbability) const override;

    int getTerminalPtNodePositionOfWord(const int *const inWord, const int length,
                                        const bool forceLowerCaseSearch) const override;

    int getProbability(const int unigramProbability, const int bigramProbability) const override;

    int getProbabilityOfPtNode(const int *const prevWordsPtNodePos, const int ptNodePos) const override;

    void iterateNgramEntries(const int *const prevWordsPtNodePos,
                             NgramListener *const listener) const override;

    int getShortcutPositionOfPtNode(const int ptNodePos) const override;

    const DictionaryHeaderStructurePolicy *getHeaderStructurePolicy() const override {
        return &mHeaderPolicy;
    }

    const DictionaryShortcutsStructurePolicy *getShortcutsStructurePolicy() const override {
        return &mShortcutListPolicy;
    }

    bool addUnigramEntry(const int *const, const int, const UnigramProperty *const) override { return false; }
    bool removeUnigramEntry(const int *const, const int) override { return false; }
    bool addNgramEntry(const PrevWordsInfo *const, const BigramProperty *const) override { return false; }
    bool removeNgramEntry(const PrevWordsInfo *const, const int *const, const int) override { return false; }
    bool flush(const char *const) override { return false; }
    bool flushWithGC(const char *const) override { return false; }
    bool needsToRunGC(const bool) const override { return false; }

    // No query is known: the answer is the empty string.
    void getProperty(const char *const query, const int queryLength, char *const outResult,
                     const int maxResultLength) override;

    int getNextWordAndNextToken(const int token, int *const outCodePoints,
                                int *const outCodePointCount) override;

    bool isCorrupted() const override { return mIsCorrupted; }

    // Decodes the child at ptNodePos and pushes it unless it is hidden; returns its sibling's
    // position (NO_DICT_POSITION when the node cannot be decoded).
    int createAndGetLeavingChildNode(const DicNode *const dicNode, const int ptNodePos,
                                     DicNodeVector *const childDicNodes) const;

    // First entry of the node's bigram list, or NO_DICT_POSITION.
    int getBigramsPositionOfPtNode(const int ptNodePos) const;

    const WordProperty getWordProperty(const int *const codePoints, const int codePointCount) const;

  private:
    PatriciaTriePolicy(const PatriciaTriePolicy &) = delete;
    PatriciaTriePolicy &operator=(const PatriciaTriePolicy &) = delete;

    static HeaderPolicy readHeaderPolicy(const MmappedBuffer *const mmappedBuffer);
    static bool hasSoundHeader(const MmappedBuffer *const mmappedBuffer);

    const std::unique_ptr<const MmappedBuffer> mMmappedBuffer;
    const HeaderPolicy mHeaderPolicy;
    const uint8_t *const mDictRoot;
    const int mDictBufferSize;
    const BigramListPolicy mBigramListPolicy;
    const ShortcutListPolicy mShortcutListPolicy;
    const Ver2ParticiaTrieNodeReader mPtNodeReader;
    const Ver2PtNodeArrayReader mPtNodeArrayReader;
    std::vector<int> mTerminalPtNodePositionsForIteratingWords;
    mutable bool mIsCorrupted;
};

}  // namespace vocabrix
