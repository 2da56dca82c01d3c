// How the contents of version 4 and format 402 build a buffer over the bytes they were opened on: a
// section of the version-4 body mapping, or a whole mapped file of format 402.
#pragma once

#include <cstdint>

#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"
#include "libDict/suggest/policyimpl/dictionary/utils/mmapped_buffer.h"

namespace vocabrix {

class ContentBufferCreation {
  public:
    ContentBufferCreation() = delete;

    // The section (which must outlive the buffer) as the original region. A section of a mapping
    // opened without write access is viewed read-only, so that a stray write fails instead of
    // faulting. A null or empty section gives an empty original region.
    static BufferWithExtendableBuffer createBuffer(uint8_t *const section, const int sectionSize,
                                                   const bool isUpdatable, const int maxAdditionalSize) {
        if (section == nullptr || sectionSize <= 0) {
            return BufferWithExtendableBuffer(maxAdditionalSize);
        }
        if (isUpdatable) {
            return BufferWithExtendableBuffer(
                    ReadWriteByteArrayView(section, static_cast<uint64_t>(sectionSize)), maxAdditionalSize);
        }
        return BufferWithExtendableBuffer(ReadOnlyByteArrayView(section, static_cast<uint64_t>(sectionSize)),
                                          maxAdditionalSize);
    }

    // The whole mapped file (which must outlive the buffer) as the original region, with the
    // default room to grow; no mapping gives an empty original region.
    static BufferWithExtendableBuffer createBuffer(const MmappedBuffer *const mapping,
                                                   const bool isUpdatable) {
        if (mapping == nullptr) {
            return BufferWithExtendableBuffer(BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE);
        }
        const ReadWriteByteArrayView view = mapping->getReadWriteByteArrayView();
        return createBuffer(view.data(), static_cast<int>(view.size()), isUpdatable,
                            BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE);
    }
};

}  // namespace vocabrix
