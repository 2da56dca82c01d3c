// A non-owning, read-only view of ints (previous-word ids, positions). The view never outlives
// the array it points into; copying it copies the pointer only.
#pragma once

#include <cstddef>

namespace vocabrix {

class IntArrayView {
  public:
    IntArrayView() = default;
    IntArrayView(const int *const ptr, const unsigned long size) : mPtr(ptr), mSize(size) {}

    bool empty() const { return mSize == 0; }
    unsigned long size() const { return mSize; }
    const int *data() const { return mPtr; }

    // The caller keeps index below size().
    int operator[](const std::size_t index) const { return mPtr[index]; }

    const int *begin() const { return mPtr; }
    const int *end() const { return mSize == 0 ? mPtr : mPtr + mSize; }

  private:
    const int *mPtr = nullptr;
    unsigned long mSize = 0;
};

}  // namespace vocabrix
