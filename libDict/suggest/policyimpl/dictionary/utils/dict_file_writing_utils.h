// Where the updatable dictionary formats touch the file system when they save: writing the contents
// of a BufferWithExtendableBuffer to a new file, bare or preceded by its size.
//
// Files are created exclusively (a file that already exists makes the write fail rather than be
// overwritten) with owner-only permissions (0600); the process umask is never changed. A write that
// fails part-way removes the file it created. Nothing is logged; the caller serialises calls.
#pragma once

#include <cstdio>
#include <vector>

#include "libDict/suggest/policyimpl/dictionary/header/header_policy.h"
#include "libDict/suggest/policyimpl/dictionary/utils/format_utils.h"

namespace vocabrix {

class BufferWithExtendableBuffer;

class DictFileWritingUtils {
  public:
    DictFileWritingUtils() = delete;

    // Suffix of the temporary directory into which a dictionary directory is written before it
    // replaces the old one.
    static const char *const TEMP_FILE_SUFFIX_FOR_WRITING_DICT_FILE;
    // Width of the size prefix written by writeBufferToFileTail.
    static const int SIZE_OF_BUFFER_SIZE_FIELD;

    // Writes the buffer bare to the new file basePath + suffix.
    static bool flushBufferToFileWithSuffix(const char *const basePath, const char *const suffix,
                                            const BufferWithExtendableBuffer *const buffer);
    // Writes the buffer bare to the new file filePath.
    static bool flushBufferToFile(const char *const filePath, const BufferWithExtendableBuffer *const buffer);
    // Writes the buffer's size (4 bytes, big-endian) and then the buffer to an open stream.
    static bool writeBufferToFileTail(FILE *const file, const BufferWithExtendableBuffer *const buffer);
    // Writes the original region's bytes and then the used bytes of the additional region.
    static bool writeBufferToFile(FILE *const file, const BufferWithExtendableBuffer *const buffer);

    // Creates a new, empty dictionary of format 399, 402 or 403 at the directory path: a header with the
    // locale and attributes (counts 0, dates now) and an empty trie. Any other version is refused
    // without touching the file system. Defined with the dictionary formats it creates (it needs
    // their buffers), not in the storage layer.
    static bool createEmptyDictFile(const char *const filePath, const int dictVersion,
                                    const std::vector<int> localeAsCodePoints,
                                    const HeaderPolicy::AttributeMap *const attributeMap);

    // The work of createEmptyDictFile for one family of updatable formats: DictConstants supplies
    // MAX_DICT_EXTENDED_REGION_SIZE; DictBuffers is built from (const HeaderPolicy *, int) and offers
    // getWritableHeaderBuffer(), getWritableTrieBuffer() and flush(const char *) const; DictBuffersPtr
    // is the sole-owner pointer to it. Defined, and instantiated for each family, beside
    // createEmptyDictFile: storage knows nothing of the formats or of the trie it writes.
    template <class DictConstants, class DictBuffers, class DictBuffersPtr>
    static bool createEmptyV4DictFile(const char *const filePath, const std::vector<int> localeAsCodePoints,
                                      const HeaderPolicy::AttributeMap *const attributeMap,
                                      const FormatUtils::FORMAT_VERSION formatVersion);
};

}  // namespace vocabrix
