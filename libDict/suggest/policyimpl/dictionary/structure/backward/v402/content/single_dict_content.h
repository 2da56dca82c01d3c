// Base of the format-402 contents that live in one file (terminal position table, probabilities).
#pragma once

#include <memory>

#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_dict_constants.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/content_buffer_creation.h"
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"
#include "libDict/suggest/policyimpl/dictionary/utils/dict_file_writing_utils.h"
#include "libDict/suggest/policyimpl/dictionary/utils/mmapped_buffer.h"

namespace vocabrix::backward::v402 {

// The buffer views the mapped file (owned here, so it lives as long as the content) and grows by up
// to 1 MiB; a new content starts empty with room for MAX_DICTIONARY_SIZE bytes. A file that cannot
// be mapped leaves an empty buffer and an invalid content. Not thread-safe: owned by one
// dictionary's buffer set.
class SingleDictContent : public DictContent {
  public:
    SingleDictContent(const char *const dictPath, const char *const contentFileName, const bool isUpdatable)
        : mMmappedBuffer(MmappedBuffer::openBuffer(dictPath, contentFileName, isUpdatable)),
          mExpandableContentBuffer(ContentBufferCreation::createBuffer(mMmappedBuffer.get(), isUpdatable)),
          mIsValid(mMmappedBuffer != nullptr) {}
    SingleDictContent()
        : mMmappedBuffer(nullptr),
          mExpandableContentBuffer(Ver4DictConstants::MAX_DICTIONARY_SIZE),
          mIsValid(true) {}
    ~SingleDictContent() override {}

    bool isValid() const override { return mIsValid; }
    bool isNearSizeLimit() const { return mExpandableContentBuffer.isNearSizeLimit(); }
    BufferWithExtendableBuffer *getWritableBuffer() { return &mExpandableContentBuffer; }
    const BufferWithExtendableBuffer *getBuffer() const { return &mExpandableContentBuffer; }

  protected:
    // The buffer, bare, as the new file dictPath + contentFileName.
    bool flush(const char *const dictPath, const char *const contentFileName) const {
        return DictFileWritingUtils::flushBufferToFileWithSuffix(dictPath, contentFileName,
                                                                 &mExpandableContentBuffer);
    }
    // Marks a content whose file is mapped but cannot be used as it stands.
    void invalidate() { mIsValid = false; }

  private:
    const std::unique_ptr<const MmappedBuffer> mMmappedBuffer;
    BufferWithExtendableBuffer mExpandableContentBuffer;
    bool mIsValid;
};

}  // namespace vocabrix::backward::v402
