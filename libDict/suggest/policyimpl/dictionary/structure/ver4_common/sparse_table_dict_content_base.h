// What the contents of version 4 and format 402 that keep one variable-length list per terminal id
// (bigrams, shortcuts) share: a sparse table (lookup table and address table) from id to list
// position, and the buffer of lists. Where the three buffers' bytes lie and how they are written is
// the format's SparseTableDictContent, derived from this class.
#pragma once

#include <cstdint>

#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/content_buffer_creation.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_dict_constants_base.h"
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"
#include "libDict/suggest/policyimpl/dictionary/utils/sparse_table.h"

namespace vocabrix {

// Opened buffers view the bytes they were given (which must outlive the content) and grow by up to
// 1 MiB each; a new content starts empty with room for MAX_DICTIONARY_SIZE bytes each. Not
// thread-safe: owned by one dictionary's buffer set.
class SparseTableDictContentBase {
  public:
    SparseTableDictContentBase(const SparseTableDictContentBase &) = delete;
    SparseTableDictContentBase &operator=(const SparseTableDictContentBase &) = delete;

    // True when any of the three buffers is near its limit, tested in the order lookup table,
    // address table, lists.
    bool isNearSizeLimit() const {
        return mExpandableLookupTableBuffer.isNearSizeLimit() ||
               mExpandableAddressTableBuffer.isNearSizeLimit() || mExpandableContentBuffer.isNearSizeLimit();
    }

    const SparseTable *getAddressLookupTable() const { return &mAddressLookupTable; }
    SparseTable *getUpdatableAddressLookupTable() { return &mAddressLookupTable; }
    const BufferWithExtendableBuffer *getContentBuffer() const { return &mExpandableContentBuffer; }
    BufferWithExtendableBuffer *getWritableContentBuffer() { return &mExpandableContentBuffer; }

  protected:
    // Over the bytes of the lookup table, the address table and the lists, in that order; a null or
    // empty one gives an empty buffer.
    SparseTableDictContentBase(uint8_t *const *const buffers, const int *const bufferSizes,
                               const bool isUpdatable, const int sparseTableBlockSize,
                               const int sparseTableDataSize)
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
    // A new, empty content.
    SparseTableDictContentBase(const int sparseTableBlockSize, const int sparseTableDataSize)
        : mExpandableLookupTableBuffer(Ver4DictConstantsBase::MAX_DICTIONARY_SIZE),
          mExpandableAddressTableBuffer(Ver4DictConstantsBase::MAX_DICTIONARY_SIZE),
          mExpandableContentBuffer(Ver4DictConstantsBase::MAX_DICTIONARY_SIZE),
          mAddressLookupTable(&mExpandableLookupTableBuffer, &mExpandableAddressTableBuffer,
                              sparseTableBlockSize, sparseTableDataSize) {}
    ~SparseTableDictContentBase() {}

    const BufferWithExtendableBuffer *getLookupTableBuffer() const { return &mExpandableLookupTableBuffer; }
    const BufferWithExtendableBuffer *getAddressTableBuffer() const { return &mExpandableAddressTableBuffer; }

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
