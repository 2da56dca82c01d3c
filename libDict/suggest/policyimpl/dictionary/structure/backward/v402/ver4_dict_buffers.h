// Everything an open format-402 dictionary holds in memory: the mapped header and trie files, the
// parsed header, the header and trie buffers and the four contents, each of which maps its own
// files. The only place that knows the directory layout (ver4_dict_constants.h).
//
// Ownership: the set owns every mapping, so the buffers viewing them live exactly as long as the
// set; the set is owned by one structure. Mappings are private: edits reach the files only through
// a flush, which writes a new directory. Not thread-safe: the owning structure serialises every call.
#pragma once

#include <memory>

#include "libDict/suggest/policyimpl/dictionary/header/header_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/bigram_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/probability_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/shortcut_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/terminal_position_lookup_table.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_dict_constants.h"
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"
#include "libDict/suggest/policyimpl/dictionary/utils/format_utils.h"
#include "libDict/suggest/policyimpl/dictionary/utils/mmapped_buffer.h"

namespace vocabrix::backward::v402 {

class Ver4DictBuffers {
  public:
    typedef std::unique_ptr<Ver4DictBuffers> Ver4DictBuffersPtr;

    // dictPath is the header file's path without ".header" ("<dir>/<name>"). Maps the other nine
    // files beside it, updatable exactly when the header mapping is. Empty for an empty header
    // mapping or one that is not a known header; otherwise the set, which the caller must still
    // put to isValid().
    static Ver4DictBuffersPtr openVer4DictBuffers(const char *const dictPath,
                                                  std::unique_ptr<const MmappedBuffer> &&headerBuffer,
                                                  const FormatUtils::FORMAT_VERSION formatVersion);

    // Empty, updatable buffers for a new dictionary; copies the header policy.
    static Ver4DictBuffersPtr createVer4DictBuffers(const HeaderPolicy *const headerPolicy, const int maxTrieSize) {
        return Ver4DictBuffersPtr(new Ver4DictBuffers(headerPolicy, maxTrieSize));
    }
    Ver4DictBuffers(const HeaderPolicy *const headerPolicy, const int maxTrieSize);

    Ver4DictBuffers(const Ver4DictBuffers &) = delete;
    Ver4DictBuffers &operator=(const Ver4DictBuffers &) = delete;

    // Both files are mapped, a decaying dictionary keeps historical information, and the
    // probability content, terminal table, bigram content and shortcut content are valid.
    bool isValid() const;
    bool isNearSizeLimit() const;
    bool isUpdatable() const { return mIsUpdatable != 0; }

    const HeaderPolicy *getHeaderPolicy() const { return &mHeaderPolicy; }
    BufferWithExtendableBuffer *getWritableHeaderBuffer() { return &mExpandableHeaderBuffer; }
    const BufferWithExtendableBuffer *getHeaderBuffer() const { return &mExpandableHeaderBuffer; }
    BufferWithExtendableBuffer *getWritableTrieBuffer() { return &mExpandableTrieBuffer; }
    const BufferWithExtendableBuffer *getTrieBuffer() const { return &mExpandableTrieBuffer; }
    TerminalPositionLookupTable *getMutableTerminalPositionLookupTable() { return &mTerminalPositionLookupTable; }
    const TerminalPositionLookupTable *getTerminalPositionLookupTable() const { return &mTerminalPositionLookupTable; }
    ProbabilityDictContent *getMutableProbabilityDictContent() { return &mProbabilityDictContent; }
    const ProbabilityDictContent *getProbabilityDictContent() const { return &mProbabilityDictContent; }
    BigramDictContent *getMutableBigramDictContent() { return &mBigramDictContent; }
    const BigramDictContent *getBigramDictContent() const { return &mBigramDictContent; }
    ShortcutDictContent *getMutableShortcutDictContent() { return &mShortcutDictContent; }
    const ShortcutDictContent *getShortcutDictContent() const { return &mShortcutDictContent; }

    // Writes the set, with its own header buffer, as the dictionary directory dictDirPath.
    bool flush(const char *const dictDirPath) const {
        return flushHeaderAndDictBuffers(dictDirPath, &mExpandableHeaderBuffer);
    }
    // The same with the caller's header. The ten files are written into "<dir>.tmp" (which must not
    // be a symbolic link nor hold anything but this dictionary's files) with modes 0600 and 0700;
    // only when all are complete does the new directory replace the old one, which is removed last.
    // On failure the old dictionary stays in place. A trailing '/' of dictDirPath is ignored.
    bool flushHeaderAndDictBuffers(const char *const dictDirPath,
                                   const BufferWithExtendableBuffer *const headerBuffer) const;

  private:
    Ver4DictBuffers(const char *const dictPath, std::unique_ptr<const MmappedBuffer> &&headerBuffer,
                    const bool isUpdatable, const FormatUtils::FORMAT_VERSION formatVersion);

    // The nine files other than the header, with the path prefix "<dir>/<name>".
    bool flushDictBuffers(const char *const dictPath) const;

    const std::unique_ptr<const MmappedBuffer> mHeaderBuffer;
    const std::unique_ptr<const MmappedBuffer> mDictBuffer;
    const HeaderPolicy mHeaderPolicy;
    BufferWithExtendableBuffer mExpandableHeaderBuffer;
    BufferWithExtendableBuffer mExpandableTrieBuffer;
    TerminalPositionLookupTable mTerminalPositionLookupTable;
    ProbabilityDictContent mProbabilityDictContent;
    BigramDictContent mBigramDictContent;
    ShortcutDictContent mShortcutDictContent;
    const int mIsUpdatable;
};

}  // namespace vocabrix::backward::v402
