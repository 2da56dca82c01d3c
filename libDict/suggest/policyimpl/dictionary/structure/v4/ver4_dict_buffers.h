// Everything an open version-4 dictionary holds in memory: the two mapped files, the parsed header,
// the header and trie buffers and the four contents cut from the body (layout in
// ver4_dict_constants.h). The only place that knows the directory layout.
//
// Ownership: every buffer of an opened set views the one body mapping (the header buffer the header
// mapping); nothing is copied. The set owns the mappings, so they live exactly as long as the set;
// the set is owned by one structure. Not thread-safe: the owning structure serialises every call.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "libDict/suggest/policyimpl/dictionary/header/header_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/bigram_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/language_model_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/shortcut_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/terminal_position_lookup_table.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_dict_constants.h"
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"
#include "libDict/suggest/policyimpl/dictionary/utils/format_utils.h"
#include "libDict/suggest/policyimpl/dictionary/utils/mmapped_buffer.h"

namespace vocabrix {

class Ver4DictBuffers {
  public:
    typedef std::unique_ptr<Ver4DictBuffers> Ver4DictBuffersPtr;

    // dictPath is the header file's path without ".header" ("<dir>/<name>"). Maps "<dictPath>.body"
    // (updatable exactly when the header mapping is) and slices it into its nine sections. Empty when
    // the header mapping is empty or not a known header, the body cannot be mapped, its sections are
    // not exactly nine back to back filling the file, or the language-model section is too short for
    // its trie map.
    static Ver4DictBuffersPtr openVer4DictBuffers(const char *const dictPath,
                                                  std::unique_ptr<const MmappedBuffer> &&headerBuffer,
                                                  const FormatUtils::FORMAT_VERSION formatVersion);

    // Empty, updatable buffers for a new dictionary; copies the header policy.
    static Ver4DictBuffersPtr createVer4DictBuffers(const HeaderPolicy *const headerPolicy,
                                                    const int maxTrieSize) {
        return Ver4DictBuffersPtr(new Ver4DictBuffers(headerPolicy, maxTrieSize));
    }
    Ver4DictBuffers(const HeaderPolicy *const headerPolicy, const int maxTrieSize);

    Ver4DictBuffers(const Ver4DictBuffers &) = delete;
    Ver4DictBuffers &operator=(const Ver4DictBuffers &) = delete;

    // Both files are mapped, and a decaying dictionary keeps historical information.
    bool isValid() const;
    bool isNearSizeLimit() const;

    const HeaderPolicy *getHeaderPolicy() const { return &mHeaderPolicy; }
    BufferWithExtendableBuffer *getWritableHeaderBuffer() { return &mExpandableHeaderBuffer; }
    const BufferWithExtendableBuffer *getHeaderBuffer() const { return &mExpandableHeaderBuffer; }
    BufferWithExtendableBuffer *getWritableTrieBuffer() { return &mExpandableTrieBuffer; }
    const BufferWithExtendableBuffer *getTrieBuffer() const { return &mExpandableTrieBuffer; }
    TerminalPositionLookupTable *getMutableTerminalPositionLookupTable() { return &mTerminalPositionLookupTable; }
    const TerminalPositionLookupTable *getTerminalPositionLookupTable() const { return &mTerminalPositionLookupTable; }
    LanguageModelDictContent *getMutableLanguageModelDictContent() { return &mLanguageModelDictContent; }
    const LanguageModelDictContent *getLanguageModelDictContent() const { return &mLanguageModelDictContent; }
    BigramDictContent *getMutableBigramDictContent() { return &mBigramDictContent; }
    const BigramDictContent *getBigramDictContent() const { return &mBigramDictContent; }
    ShortcutDictContent *getMutableShortcutDictContent() { return &mShortcutDictContent; }
    const ShortcutDictContent *getShortcutDictContent() const { return &mShortcutDictContent; }
    bool isUpdatable() const { return mIsUpdatable; }

    // Writes the set, with its own header buffer, as the dictionary directory dictDirPath.
    bool flush(const char *const dictDirPath) const {
        return flushHeaderAndDictBuffers(dictDirPath, &mExpandableHeaderBuffer);
    }
    // The same with the caller's header. The files are written into "<dir>.tmp" (which must not be a
    // symbolic link nor hold anything but this dictionary's two files) with modes 0600 and 0700;
    // only when both are complete is the old directory renamed aside to "<dir>.old", the new one
    // renamed into place and the old one removed. On failure the old dictionary stays in place.
    // A trailing '/' of dictDirPath is ignored.
    bool flushHeaderAndDictBuffers(const char *const dictDirPath,
                                   const BufferWithExtendableBuffer *const headerBuffer) const;
    // The nine body sections, in order.
    bool flushDictBuffers(FILE *const file) const;

  private:
    Ver4DictBuffers(std::unique_ptr<const MmappedBuffer> &&headerBuffer,
                    std::unique_ptr<const MmappedBuffer> &&bodyBuffer, const FormatUtils::FORMAT_VERSION formatVersion,
                    const std::vector<uint8_t *> &contentBuffers, const std::vector<int> &contentBufferSizes);

    bool writeBodyFile(const std::string &bodyFilePath) const;

    const std::unique_ptr<const MmappedBuffer> mHeaderBuffer;
    const std::unique_ptr<const MmappedBuffer> mDictBuffer;
    const HeaderPolicy mHeaderPolicy;
    BufferWithExtendableBuffer mExpandableHeaderBuffer;
    BufferWithExtendableBuffer mExpandableTrieBuffer;
    TerminalPositionLookupTable mTerminalPositionLookupTable;
    LanguageModelDictContent mLanguageModelDictContent;
    BigramDictContent mBigramDictContent;
    ShortcutDictContent mShortcutDictContent;
    const int mIsUpdatable;
};

}  // namespace vocabrix
