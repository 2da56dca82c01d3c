// How a version-4 content builds a buffer over one section of the body mapping.
#pragma once

#include <cstdint>

#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"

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
};

}  // namespace vocabrix
