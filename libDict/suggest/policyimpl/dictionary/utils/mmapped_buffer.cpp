/*
 * Maps dictionary files, or regions of them, into memory and releases them again. The openBuffer
 * overloads form a chain: the suffix form joins the path, the whole-file form looks up the size,
 * and the region form checks the range and maps it. A failure after the file is opened closes the
 * descriptor before returning null; on success the object takes over mapping and descriptor, and
 * its destructor releases both.
 */
#include "libDict/suggest/policyimpl/dictionary/utils/mmapped_buffer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>

#include "libDict/suggest/policyimpl/dictionary/utils/file_utils.h"

namespace vocabrix {

const int MmappedBuffer::MAX_JOINED_PATH_BUFFER_SIZE = 1025;

std::unique_ptr<const MmappedBuffer> MmappedBuffer::openBuffer(const char *const path, const int bufferOffset,
                                                               const int bufferSize, const bool isUpdatable) {
    if (!path || bufferOffset < 0 || bufferSize < 0) {
        return nullptr;
    }
    // The file is opened read-only whatever isUpdatable says: the mapping is private, so writes
    // through an updatable mapping never reach the file.
    const int mmapFd = open(path, O_RDONLY | O_CLOEXEC);
    if (mmapFd < 0) {
        return nullptr;
    }
    struct stat statBuf;
    // The end of the region is computed in 64 bits because the sum of two large ints could
    // overflow and slip past the comparison.
    if (fstat(mmapFd, &statBuf) != 0 || statBuf.st_size < 0 || statBuf.st_size > INT_MAX ||
        static_cast<int64_t>(bufferOffset) + bufferSize > statBuf.st_size) {
        close(mmapFd);
        return nullptr;
    }
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pageSize <= 0) {
        close(mmapFd);
        return nullptr;
    }
    // mmap accepts only page-aligned file offsets, so the mapping starts at the page boundary at
    // or before the region. With 4096-byte pages and offset 5000, offsetInPage is 904, the mapping
    // begins at 4096 and the view starts 904 bytes into it.
    const int offsetInPage = static_cast<int>(bufferOffset % pageSize);
    const int alignedOffset = bufferOffset - offsetInPage;
    // Cannot overflow: offset + size <= file size <= INT_MAX.
    const int alignedSize = bufferSize + offsetInPage;
    const int protMode = isUpdatable ? (PROT_READ | PROT_WRITE) : PROT_READ;
    void *const mmappedBuffer =
            mmap(nullptr, static_cast<size_t>(alignedSize), protMode, MAP_PRIVATE, mmapFd, alignedOffset);
    if (mmappedBuffer == MAP_FAILED) {
        close(mmapFd);
        return nullptr;
    }
    uint8_t *const buffer = static_cast<uint8_t *>(mmappedBuffer) + offsetInPage;
    return std::unique_ptr<const MmappedBuffer>(
            new MmappedBuffer(ReadWriteByteArrayView(buffer, static_cast<uint64_t>(bufferSize)),
                              mmappedBuffer, alignedSize, mmapFd, isUpdatable));
}

std::unique_ptr<const MmappedBuffer> MmappedBuffer::openBuffer(const char *const path,
                                                               const bool isUpdatable) {
    const int fileSize = FileUtils::getFileSize(path);
    if (fileSize == -1) {
        return nullptr;
    }
    // mmap rejects a length of 0, so an empty file gets an object without a mapping. Its
    // mAlignedSize of 0 tells the destructor that there is nothing to release.
    if (fileSize == 0) {
        return std::unique_ptr<const MmappedBuffer>(new MmappedBuffer(isUpdatable));
    }
    return openBuffer(path, 0 /* bufferOffset */, fileSize, isUpdatable);
}

std::unique_ptr<const MmappedBuffer> MmappedBuffer::openBuffer(const char *const path,
                                                               const char *const suffix,
                                                               const bool isUpdatable) {
    if (!path || !suffix) {
        return nullptr;
    }
    char filePath[MAX_JOINED_PATH_BUFFER_SIZE];
    const int filePathLength = snprintf(filePath, sizeof(filePath), "%s%s", path, suffix);
    // snprintf returns the length the full path would have had, so 1025 or more means it was cut
    // short; a truncated path could name a different file.
    if (filePathLength < 0 || filePathLength >= MAX_JOINED_PATH_BUFFER_SIZE) {
        return nullptr;
    }
    return openBuffer(filePath, isUpdatable);
}

MmappedBuffer::~MmappedBuffer() {
    if (mAlignedSize == 0) {
        return;
    }
    // munmap needs the page-aligned start and the full mapped length, which is why both are kept
    // apart from the view.
    munmap(mMmappedBuffer, static_cast<size_t>(mAlignedSize));
    close(mMmapFd);
}

}  // namespace vocabrix
