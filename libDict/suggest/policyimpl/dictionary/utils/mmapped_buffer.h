// A memory map of a dictionary file, or of a region of one, with the open descriptor behind it.
//
// Dictionaries are read in place from the mapping, never copied. The mapping is private: a buffer
// opened updatable is mapped read-write, and writes through its view change only this process's
// copy; the file on disk changes only when a writer creates a new file. Writing through the view of
// a buffer that was not opened updatable faults, so only updatable buffers may be written.
//
// Created only by openBuffer, which returns a sole-owner pointer; the owner (a dictionary structure
// or a set of dictionary buffers) keeps it for the dictionary's lifetime, and the views it hands
// out must not outlive it. No thread-safety of its own: it is immutable after creation.
#pragma once

#include <memory>

#include "libDict/suggest/policyimpl/dictionary/utils/byte_array_view.h"

namespace vocabrix {

class MmappedBuffer {
  public:
    // Maps exactly [offset, offset + size) of the file. Null when the file cannot be opened or
    // mapped, when offset or size is negative, when the region does not lie within the file (touching
    // mapped pages past a file's end raises SIGBUS) or when the file is 2 GiB or larger.
    static std::unique_ptr<const MmappedBuffer> openBuffer(const char *const path, const int bufferOffset,
                                                           const int bufferSize, const bool isUpdatable);

    // Maps the whole file. Null when its size cannot be read; an empty buffer (empty view, nothing
    // mapped) for an empty file.
    static std::unique_ptr<const MmappedBuffer> openBuffer(const char *const path, const bool isUpdatable);

    // Maps the whole file whose path is `path` directly followed by `suffix`; null when the
    // joined path is longer than 1024 bytes.
    static std::unique_ptr<const MmappedBuffer> openBuffer(const char *const path, const char *const suffix,
                                                           const bool isUpdatable);

    MmappedBuffer(const MmappedBuffer &) = delete;
    MmappedBuffer &operator=(const MmappedBuffer &) = delete;
    ~MmappedBuffer();

    ReadOnlyByteArrayView getReadOnlyByteArrayView() const {
        return ReadOnlyByteArrayView(mByteArrayView.data(), mByteArrayView.size());
    }
    // Writable bytes even through a const buffer; write through them only when opened updatable.
    ReadWriteByteArrayView getReadWriteByteArrayView() const { return mByteArrayView; }
    // Whether the mapping is writable; a BufferWithExtendableBuffer over a mapping that is not is
    // built from the read-only view, so that writes into it fail instead of faulting.
    bool isUpdatable() const { return mIsUpdatable; }

  private:
    // Size in bytes of the buffer that holds a joined path, terminator included.
    static const int MAX_JOINED_PATH_BUFFER_SIZE;

    MmappedBuffer(const ReadWriteByteArrayView byteArrayView, void *const mmappedBuffer,
                  const int alignedSize, const int mmapFd, const bool isUpdatable)
        : mByteArrayView(byteArrayView),
          mMmappedBuffer(mmappedBuffer),
          mAlignedSize(alignedSize),
          mMmapFd(mmapFd),
          mIsUpdatable(isUpdatable) {}

    // An empty file: nothing mapped, nothing opened.
    explicit MmappedBuffer(const bool isUpdatable)
        : mByteArrayView(), mMmappedBuffer(nullptr), mAlignedSize(0), mMmapFd(0), mIsUpdatable(isUpdatable) {}

    const ReadWriteByteArrayView mByteArrayView;
    void *const mMmappedBuffer;
    const int mAlignedSize;
    const int mMmapFd;
    const bool mIsUpdatable;
};

}  // namespace vocabrix
