// Base of the format-402 contents that keep one variable-length list per terminal id (bigrams,
// shortcuts): the shared sparse-table content over three files of their own (lookup table, address
// table, lists).
#pragma once

#include <cstdint>
#include <memory>

#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/sparse_table_dict_content_base.h"
#include "libDict/suggest/policyimpl/dictionary/utils/dict_file_writing_utils.h"
#include "libDict/suggest/policyimpl/dictionary/utils/mmapped_buffer.h"

namespace vocabrix::backward::v402 {

// The three mapped files, held in a base of their own so that they exist before the buffers that
// view them.
class SparseTableFiles {
  protected:
    SparseTableFiles(const char *const dictPath, const char *const lookupTableFileName,
                     const char *const addressTableFileName, const char *const contentFileName,
                     const bool isUpdatable)
        : mMappings{MmappedBuffer::openBuffer(dictPath, lookupTableFileName, isUpdatable),
                    MmappedBuffer::openBuffer(dictPath, addressTableFileName, isUpdatable),
                    MmappedBuffer::openBuffer(dictPath, contentFileName, isUpdatable)} {
        for (int i = 0; i < FILE_COUNT; ++i) {
            if (mMappings[i]) {
                const ReadWriteByteArrayView view = mMappings[i]->getReadWriteByteArrayView();
                mStarts[i] = view.data();
                mSizes[i] = static_cast<int>(view.size());
            }
        }
    }
    SparseTableFiles() {}

    bool areAllMapped() const { return mMappings[0] && mMappings[1] && mMappings[2]; }

    static constexpr int FILE_COUNT = 3;
    const std::unique_ptr<const MmappedBuffer> mMappings[FILE_COUNT];
    uint8_t *mStarts[FILE_COUNT] = {nullptr, nullptr, nullptr};
    int mSizes[FILE_COUNT] = {0, 0, 0};
};

// The content is valid only when all three files were mapped. Mappings are owned here, so they live
// as long as the content.
class SparseTableDictContent : public DictContent,
                               private SparseTableFiles,
                               public SparseTableDictContentBase {
  public:
    SparseTableDictContent(const char *const dictPath, const char *const lookupTableFileName,
                           const char *const addressTableFileName, const char *const contentFileName,
                           const bool isUpdatable, const int sparseTableBlockSize,
                           const int sparseTableDataSize)
        : SparseTableFiles(dictPath, lookupTableFileName, addressTableFileName, contentFileName, isUpdatable),
          SparseTableDictContentBase(mStarts, mSizes, isUpdatable, sparseTableBlockSize, sparseTableDataSize),
          mIsValid(areAllMapped()) {}
    SparseTableDictContent(const int sparseTableBlockSize, const int sparseTableDataSize)
        : SparseTableDictContentBase(sparseTableBlockSize, sparseTableDataSize), mIsValid(true) {}
    ~SparseTableDictContent() override {}

    bool isValid() const override { return mIsValid; }
    using SparseTableDictContentBase::getLookupTableBuffer;

  protected:
    // The lookup table, the address table and the lists, in that order, each as a new bare file.
    bool flush(const char *const dictPath, const char *const lookupTableFileName,
               const char *const addressTableFileName, const char *const contentFileName) const {
        return DictFileWritingUtils::flushBufferToFileWithSuffix(dictPath, lookupTableFileName,
                                                                 getLookupTableBuffer()) &&
               DictFileWritingUtils::flushBufferToFileWithSuffix(dictPath, addressTableFileName,
                                                                 getAddressTableBuffer()) &&
               DictFileWritingUtils::flushBufferToFileWithSuffix(dictPath, contentFileName,
                                                                 getContentBuffer());
    }

  private:
    const bool mIsValid;
};

}  // namespace vocabrix::backward::v402
