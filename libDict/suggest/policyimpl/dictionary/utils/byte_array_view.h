// Non-owning (pointer, byte count) views through which all storage code sees bytes.
//
// A view owns nothing: it stays valid as long as the memory it points into (a MmappedBuffer, or a
// BufferWithExtendableBuffer) is alive and unmoved. Views are plain values, copied freely.
#pragma once

#include <cstdint>

namespace vocabrix {

class ReadWriteByteArrayView {
  public:
    ReadWriteByteArrayView() = default;
    ReadWriteByteArrayView(uint8_t *const data, const uint64_t size) : mData(data), mSize(size) {}

    uint8_t *data() const { return mData; }
    uint64_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }

    // The caller guarantees start + size <= this view's size; nothing is checked here.
    ReadWriteByteArrayView subView(const uint64_t start, const uint64_t size) const {
        return ReadWriteByteArrayView(mData + start, size);
    }

  private:
    uint8_t *mData = nullptr;
    uint64_t mSize = 0;
};

class ReadOnlyByteArrayView {
  public:
    ReadOnlyByteArrayView() = default;
    ReadOnlyByteArrayView(const uint8_t *const data, const uint64_t size) : mData(data), mSize(size) {}

    const uint8_t *data() const { return mData; }
    uint64_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }

  private:
    const uint8_t *mData = nullptr;
    uint64_t mSize = 0;
};

}  // namespace vocabrix
