// Base of the format-402 contents that keep one variable-length list per terminal id (bigrams,
// shortcuts): a sparse table (lookup table and address table) from id to list position, and the
// buffer of lists, each in its own file.
#pragma once

#include <memory>

#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_dict_constants.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/content_buffer_creation.h"
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"
#include "libDict/suggest/policyimpl/dictionary/utils/dict_file_writing_utils.h"
#include "libDict/suggest/policyimpl/dictionary/utils/mmapped_buffer.h"
#include "libDict/suggest/policyimpl/dictionary/utils/sparse_table.h"

namespace vocabrix::backward::v402 {

// The three buffers view the three mapped files (owned here) and grow by up to 1 MiB each; a new
// content starts empty with room for MAX_DICTIONARY_SIZE bytes each. The content is valid only when
// all three files were mapped. Not thread-safe: owned by one dictionary's buffer set.
class SparseTableDictContent : public DictContent {
  public:
    SparseTableDictContent(const char *const dictPath, const char *const lookupTableFileName,
                           const char *const addressTableFileName, const char *const contentFileName,
                           const bool isUpdatable, const int sparseTableBlockSize,
                           const int sparseTableDataSize)
        : mLookupTableBuffer(MmappedBuffer::openBuffer(dictPath, lookupTableFileName, isUpdatable)),
          mAddressTableBuffer(MmappedBuffer::openBuffer(dictPath, addressTableFileName, isUpdatable)),
          mContentBuffer(MmappedBuffer::openBuffer(dictPath, contentFileName, isUpdatable)),
          mExpandableLookupTableBuffer(
                  ContentBufferCreation::createBuffer(mLookupTableBuffer.get(), isUpdatable)),
          mExpandableAddressTableBuffer(
                  ContentBufferCreation::createBuffer(mAddressTableBuffer.get(), isUpdatable)),
          mExpandableContentBuffer(ContentBufferCreation::createBuffer(mContentBuffer.get(), isUpdatable)),
          mAddressLookupTable(&mExpandableLookupTableBuffer, &mExpandableAddressTableBuffer,
                              sparseTableBlockSize, sparseTableDataSize),
          mIsValid(mLookupTableBuffer && mAddressTableBuffer && mContentBuffer) {}

    SparseTableDictContent(const int sparseTableBlockSize, const int sparseTableDataSize)
        : mLookupTableBuffer(nullptr),
          mAddressTableBuffer(nullptr),
          mContentBuffer(nullptr),
          mExpandableLookupTableBuffer(Ver4DictConstants::MAX_DICTIONARY_SIZE),
          mExpandableAddressTableBuffer(Ver4DictConstants::MAX_DICTIONARY_SIZE),
          mExpandableContentBuffer(Ver4DictConstants::MAX_DICTIONARY_SIZE),
          mAddressLookupTable(&mExpandableLookupTableBuffer, &mExpandableAddressTableBuffer, sparseTableBlockSize,
                              sparseTableDataSize),
          mIsValid(true) {}

    ~SparseTableDictContent() override {}

    bool isValid() const override { return mIsValid; }
    bool isNearSizeLimit() const {
        return mExpandableLookupTableBuffer.isNearSizeLimit() || mExpandableAddressTableBuffer.isNearSizeLimit()
               || mExpandableContentBuffer.isNearSizeLimit();
    }

    const SparseTable *getAddressLookupTable() const { return &mAddressLookupTable; }
    SparseTable *getUpdatableAddressLookupTable() { return &mAddressLookupTable; }
    const BufferWithExtendableBuffer *getContentBuffer() const { return &mExpandableContentBuffer; }
    BufferWithExtendableBuffer *getWritableContentBuffer() { return &mExpandableContentBuffer; }
    // For tests and the size test of the dictionary.
    const BufferWithExtendableBuffer *getLookupTableBuffer() const { return &mExpandableLookupTableBuffer; }

  protected:
    // The lookup table, the address table and the lists, in that order, each as a new bare file.
    bool flush(const char *const dictPath, const char *const lookupTableFileName,
               const char *const addressTableFileName, const char *const contentFileName) const {
        return DictFileWritingUtils::flushBufferToFileWithSuffix(dictPath, lookupTableFileName,
                                                                 &mExpandableLookupTableBuffer)
               && DictFileWritingUtils::flushBufferToFileWithSuffix(dictPath, addressTableFileName,
                                                                    &mExpandableAddressTableBuffer)
               && DictFileWritingUtils::flushBufferToFileWithSuffix(dictPath, contentFileName,
                                                                    &mExpandableContentBuffer);
    }

  private:
    const std::unique_ptr<const MmappedBuffer> mLookupTableBuffer;
    const std::unique_ptr<const MmappedBuffer> mAddressTableBuffer;
    const std::unique_ptr<const MmappedBuffer> mContentBuffer;
    BufferWithExtendableBuffer mExpandableLookupTableBuffer;
    BufferWithExtendableBuffer mExpandableAddressTableBuffer;
    BufferWithExtendableBuffer mExpandableContentBuffer;
    SparseTable mAddressLookupTable;
    const bool mIsValid;
};

}  // namespace vocabrix::backward::v402
