// Base of the version-4 contents that keep one variable-length list per terminal id: the shared
// sparse-table content over three consecutive body sections (lookup table, address table, lists).
#pragma once

#include <cstdint>
#include <cstdio>

#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/sparse_table_dict_content_base.h"
#include "libDict/suggest/policyimpl/dictionary/utils/dict_file_writing_utils.h"

namespace vocabrix {

// The body mapping must outlive the content.
class SparseTableDictContent : public SparseTableDictContentBase {
  public:
    SparseTableDictContent(uint8_t *const *const buffers, const int *const bufferSizes,
                           const bool isUpdatable, const int sparseTableBlockSize,
                           const int sparseTableDataSize)
        : SparseTableDictContentBase(buffers, bufferSizes, isUpdatable, sparseTableBlockSize,
                                     sparseTableDataSize) {}
    SparseTableDictContent(const int sparseTableBlockSize, const int sparseTableDataSize)
        : SparseTableDictContentBase(sparseTableBlockSize, sparseTableDataSize) {}
    virtual ~SparseTableDictContent() {}

    // The three buffers as three length-prefixed sections: lookup table, address table, lists.
    bool flush(FILE *const file) const {
        return DictFileWritingUtils::writeBufferToFileTail(file, getLookupTableBuffer()) &&
               DictFileWritingUtils::writeBufferToFileTail(file, getAddressTableBuffer()) &&
               DictFileWritingUtils::writeBufferToFileTail(file, getContentBuffer());
    }
};

}  // namespace vocabrix
