// Everything an open dictionary of version 4 or format 402 holds in memory: the mapped header file and
// the mapped file that holds the trie, the parsed header, the header and trie buffers and the four
// contents (terminal table, probabilities, bigrams, shortcuts). The formats differ only in where the
// bytes lie, which the format's own class (Traits::DictBuffers, derived from this template) knows:
// version 4 cuts every buffer from one body file, format 402 maps a file per buffer.
//
// The template is over the format's classes: DictBuffers itself, its constants, and its terminal
// table, probability content (where unigram probabilities live), bigram content and shortcut content.
// DictBuffers offers, to this template only:
//   static const std::vector<std::string> &getFileExtensions()  every file of a dictionary directory
//   bool writeDictFiles(const std::string &filePathPrefix) const  every file but the header, each as a
//                                                                  new file "<prefix><extension>"
//   bool areContentsValid() const  what the format checks of its opened contents beyond the mappings
//
// Ownership: the set owns every mapping, so the buffers viewing them live exactly as long as the set;
// the set is owned by one structure. Not thread-safe: the owning structure serialises every call. The
// member definitions are in ver4_dict_buffers_base_impl.h; each format instantiates the template once
// in its own source file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "libDict/suggest/policyimpl/dictionary/header/header_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/content_buffer_creation.h"
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"
#include "libDict/suggest/policyimpl/dictionary/utils/format_utils.h"
#include "libDict/suggest/policyimpl/dictionary/utils/mmapped_buffer.h"

namespace vocabrix {

template <class DictBuffers, class DictConstants, class TerminalPositionLookupTable, class ProbabilityContent,
          class BigramDictContent, class ShortcutDictContent>
class Ver4DictBuffersBase {
  public:
    typedef std::unique_ptr<DictBuffers> Ver4DictBuffersPtr;

    // Empty, updatable buffers for a new dictionary; copies the header policy.
    static Ver4DictBuffersPtr createVer4DictBuffers(const HeaderPolicy *const headerPolicy,
                                                    const int maxTrieSize) {
        return Ver4DictBuffersPtr(new DictBuffers(headerPolicy, maxTrieSize));
    }

    // Empty, updatable buffers for a new dictionary; copies the header policy.
    Ver4DictBuffersBase(const HeaderPolicy *const headerPolicy, const int maxTrieSize)
        : mHeaderBuffer(nullptr),
          mDictBuffer(nullptr),
          mHeaderPolicy(headerPolicy),
          mExpandableHeaderBuffer(DictConstants::MAX_DICTIONARY_SIZE),
          mExpandableTrieBuffer(maxTrieSize),
          mTerminalPositionLookupTable(),
          mProbabilityContent(headerPolicy->hasHistoricalInfo()),
          mBigramDictContent(headerPolicy->hasHistoricalInfo()),
          mShortcutDictContent(),
          mIsUpdatable(1) {}

    Ver4DictBuffersBase(const Ver4DictBuffersBase &) = delete;
    Ver4DictBuffersBase &operator=(const Ver4DictBuffersBase &) = delete;

    // Both files are mapped, a decaying dictionary keeps historical information, and the format
    // accepts its opened contents.
    bool isValid() const;
    // Some buffer has used 90 % of its room to grow.
    bool isNearSizeLimit() const {
        return mExpandableTrieBuffer.isNearSizeLimit() || mTerminalPositionLookupTable.isNearSizeLimit() ||
               mProbabilityContent.isNearSizeLimit() || mBigramDictContent.isNearSizeLimit() ||
               mShortcutDictContent.isNearSizeLimit();
    }
    bool isUpdatable() const { return mIsUpdatable != 0; }

    const HeaderPolicy *getHeaderPolicy() const { return &mHeaderPolicy; }
    BufferWithExtendableBuffer *getWritableHeaderBuffer() { return &mExpandableHeaderBuffer; }
    const BufferWithExtendableBuffer *getHeaderBuffer() const { return &mExpandableHeaderBuffer; }
    BufferWithExtendableBuffer *getWritableTrieBuffer() { return &mExpandableTrieBuffer; }
    const BufferWithExtendableBuffer *getTrieBuffer() const { return &mExpandableTrieBuffer; }
    TerminalPositionLookupTable *getMutableTerminalPositionLookupTable() {
        return &mTerminalPositionLookupTable;
    }
    const TerminalPositionLookupTable *getTerminalPositionLookupTable() const {
        return &mTerminalPositionLookupTable;
    }
    ProbabilityContent *getMutableProbabilityContent() { return &mProbabilityContent; }
    const ProbabilityContent *getProbabilityContent() const { return &mProbabilityContent; }
    BigramDictContent *getMutableBigramDictContent() { return &mBigramDictContent; }
    const BigramDictContent *getBigramDictContent() const { return &mBigramDictContent; }
    ShortcutDictContent *getMutableShortcutDictContent() { return &mShortcutDictContent; }
    const ShortcutDictContent *getShortcutDictContent() const { return &mShortcutDictContent; }

    // Writes the set, with its own header buffer, as the dictionary directory dictDirPath.
    bool flush(const char *const dictDirPath) const {
        return flushHeaderAndDictBuffers(dictDirPath, &mExpandableHeaderBuffer);
    }
    // The same with the caller's header. The files are written into "<dir>.tmp" (which must not be a
    // symbolic link nor hold anything but this dictionary's files) with modes 0600 and 0700; only when
    // all are complete is the old directory renamed aside to "<dir>.old", the new one renamed into
    // place and the old one removed. On failure the old dictionary stays in place. A trailing '/' of
    // dictDirPath is ignored.
    bool flushHeaderAndDictBuffers(const char *const dictDirPath,
                                   const BufferWithExtendableBuffer *const headerBuffer) const;

  protected:
    // An opened set: the header mapping (which must be a header that format detection accepts), the
    // mapping that holds the trie, whether the files were mapped updatable, and `opening`, which builds
    // the trie buffer and every content over the format's files:
    //   BufferWithExtendableBuffer openTrieBuffer(const MmappedBuffer *trieMapping) const
    //   TerminalPositionLookupTable openTerminalPositionLookupTable() const
    //   ProbabilityContent openProbabilityContent(bool hasHistoricalInfo) const
    //   BigramDictContent openBigramContent(bool hasHistoricalInfo) const
    //   ShortcutDictContent openShortcutContent() const
    template <class Opening>
    Ver4DictBuffersBase(std::unique_ptr<const MmappedBuffer> &&headerBuffer,
                        std::unique_ptr<const MmappedBuffer> &&trieMapping,
                        const FormatUtils::FORMAT_VERSION formatVersion, const bool isUpdatable,
                        const Opening &opening)
        : mHeaderBuffer(std::move(headerBuffer)),
          mDictBuffer(std::move(trieMapping)),
          mHeaderPolicy(mHeaderBuffer->getReadOnlyByteArrayView().data(), formatVersion),
          mExpandableHeaderBuffer(
                  ContentBufferCreation::createBuffer(mHeaderBuffer.get(), mHeaderBuffer->isUpdatable())),
          mExpandableTrieBuffer(opening.openTrieBuffer(mDictBuffer.get())),
          mTerminalPositionLookupTable(opening.openTerminalPositionLookupTable()),
          mProbabilityContent(opening.openProbabilityContent(mHeaderPolicy.hasHistoricalInfo())),
          mBigramDictContent(opening.openBigramContent(mHeaderPolicy.hasHistoricalInfo())),
          mShortcutDictContent(opening.openShortcutContent()),
          mIsUpdatable(isUpdatable ? 1 : 0) {}
    ~Ver4DictBuffersBase() {}

    // Whether the header mapping holds a header that format detection accepts: the header parser
    // trusts the header's size field, so no other header is handed to it.
    static bool isKnownHeader(const MmappedBuffer *const headerBuffer);

  private:
    const std::unique_ptr<const MmappedBuffer> mHeaderBuffer;
    const std::unique_ptr<const MmappedBuffer> mDictBuffer;
    const HeaderPolicy mHeaderPolicy;
    BufferWithExtendableBuffer mExpandableHeaderBuffer;
    BufferWithExtendableBuffer mExpandableTrieBuffer;
    TerminalPositionLookupTable mTerminalPositionLookupTable;
    ProbabilityContent mProbabilityContent;
    BigramDictContent mBigramDictContent;
    ShortcutDictContent mShortcutDictContent;
    const int mIsUpdatable;
};

}  // namespace vocabrix
