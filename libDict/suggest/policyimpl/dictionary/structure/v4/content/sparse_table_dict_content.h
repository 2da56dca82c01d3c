// Base of the version-4 contents that keep one variable-length list per terminal id: a sparse
// table (index table and content table) from id to list position, and the buffer of lists.
#pragma once

#include <cstdint>
#include <cstdio>

#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_dict_constants.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/content_buffer_creation.h"
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"
#include "libDict/suggest/policyimpl/dictionary/utils/dict_file_writing_utils.h"
#include "libDict/suggest/policyimpl/dictionary/utils/sparse_table.h"

namespace vocabrix {

// The three buffers view three consecutive body sections (index table, content table, lists; the
// mapping must outlive the content) and grow by up to 1 MiB each; a new content starts empty with
// room for MAX_DICTIONARY_SIZE bytes each. Not thread-safe: owned by one dictionary's buffer set.
class SparseTableDictContent {
  public:
    SparseTableDictContent(uint8_t *const *const buffers, const int *const bufferSizes, const bool isUpdatable,
                           const int sparseTableBlockSize, const int sparseTableDataSize)
        : mExpandableLookupTableBuffer(ContentBufferCreation::createBuffer(
                  buffers[LOOKUP_TABLE_BUFFER_INDEX], bufferSizes[LOOKUP_TABLE_BUFFER_INDEX], isUpdatable,
                  BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE)),
          mExpandableAddressTableBuffer(ContentBufferCreation::createBuffer(
                  buffers[ADDRESS_TABLE_BUFFER_INDEX], bufferSizes[ADDRESS_TABLE_BUFFER_INDEX], isUpdatable,
                  BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE)),
          mExpandableContentBuffer(ContentBufferCreation::createBuffer(
                  buffers[CONTENT_BUFFER_INDEX], bufferSizes[CONTENT_BUFFER_INDEX], isUpdatable,
                  BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE)),
          mAddressLookupTable(&mExpandableLookupTableBuffer, &mExpandableAddressTableBuffer,
                              sparseTableBlockSize, sparseTableDataSize) {}

    SparseTableDictContent(const int sparseTableBlockSize, const int sparseTableDataSize)
        : mExpandableLookupTableBuffer(Ver4DictConstants::MAX_DICTIONARY_SIZE),
          mExpandableAddressTableBuffer(Ver4DictConstants::MAX_DICTIONARY_SIZE),
          mExpandableContentBuffer(Ver4DictConstants::MAX_DICTIONARY_SIZE),
          mAddressLookupTable(&mExpandableLookupTableBuffer, &mExpandableAddressTableBuffer,
                              sparseTableBlockSize, sparseTableDataSize) {}

    virtual ~SparseTableDictContent() {}

    SparseTableDictContent(const SparseTableDictContent &) = delete;
    SparseTableDictContent &operator=(const SparseTableDictContent &) = delete;

    bool isNearSizeLimit() const {
        return mExpandableLookupTableBuffer.isNearSizeLimit() || mExpandableAddressTableBuffer.isNearSizeLimit()
               || mExpandableContentBuffer.isNearSizeLimit();
    }

    const SparseTable *getAddressLookupTable() const { return &mAddressLookupTable; }
    SparseTable *getUpdatableAddressLookupTable() { return &mAddressLookupTable; }
    const BufferWithExtendableBuffer *getContentBuffer() const { return &mExpandableContentBuffer; }
    BufferWithExtendableBuffer *getWritableContentBuffer() { return &mExpandableContentBuffer; }

    // The three buffers as three length-prefixed sections: index table, content table, lists.
    bool flush(FILE *const file) const {
        return DictFileWritingUtils::writeBufferToFileTail(file, &mExpandableLookupTableBuffer)
               && DictFileWritingUtils::writeBufferToFileTail(file, &mExpandableAddressTableBuffer)
               && DictFileWritingUtils::writeBufferToFileTail(file, &mExpandableContentBuffer);
    }

  private:
    static constexpr int LOOKUP_TABLE_BUFFER_INDEX = 0;
    static constexpr int ADDRESS_TABLE_BUFFER_INDEX = 1;
    static constexpr int CONTENT_BUFFER_INDEX = 2;

    BufferWithExtendableBuffer mExpandableLookupTableBuffer;
    BufferWithExtendableBuffer mExpandableAddressTableBuffer;
    BufferWithExtendableBuffer mExpandableContentBuffer;
    SparseTable mAddressLookupTable;
};

}  // namespace vocabrix
