// Base of the version-4 contents that live in one buffer (the terminal position table).
#pragma once

#include <cstdint>
#include <cstdio>

#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_dict_constants.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/content_buffer_creation.h"
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"
#include "libDict/suggest/policyimpl/dictionary/utils/dict_file_writing_utils.h"

namespace vocabrix {

// The buffer views one body section (the mapping must outlive the content) and grows by up to
// 1 MiB; a new content starts empty with room for MAX_DICTIONARY_SIZE bytes. Not thread-safe:
// owned by one dictionary's buffer set.
class SingleDictContent {
  public:
    SingleDictContent(uint8_t *const buffer, const int bufferSize, const bool isUpdatable)
        : mExpandableContentBuffer(ContentBufferCreation::createBuffer(
                  buffer, bufferSize, isUpdatable,
                  BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE)) {}
    SingleDictContent() : mExpandableContentBuffer(Ver4DictConstants::MAX_DICTIONARY_SIZE) {}
    virtual ~SingleDictContent() {}

    SingleDictContent(const SingleDictContent &) = delete;
    SingleDictContent &operator=(const SingleDictContent &) = delete;

    bool isNearSizeLimit() const { return mExpandableContentBuffer.isNearSizeLimit(); }
    BufferWithExtendableBuffer *getWritableBuffer() { return &mExpandableContentBuffer; }
    const BufferWithExtendableBuffer *getBuffer() const { return &mExpandableContentBuffer; }

  protected:
    // One length-prefixed section.
    bool flush(FILE *const file) const {
        return DictFileWritingUtils::writeBufferToFileTail(file, &mExpandableContentBuffer);
    }

  private:
    BufferWithExtendableBuffer mExpandableContentBuffer;
};

}  // namespace vocabrix
