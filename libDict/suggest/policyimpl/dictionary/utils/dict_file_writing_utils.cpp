// Buffer files.
//
// A buffer written bare is its n bytes: the original region, then the used bytes of the additional
// region. A buffer written with its size prefix is stored as
//
//   offset  size  content
//   0       4     n = original size + used additional size, unsigned, big-endian
//   4       n     the original region's bytes, then the used bytes of the additional region

#include "libDict/suggest/policyimpl/dictionary/utils/dict_file_writing_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"
#include "libDict/suggest/policyimpl/dictionary/utils/file_utils.h"

namespace vocabrix {

const char *const DictFileWritingUtils::TEMP_FILE_SUFFIX_FOR_WRITING_DICT_FILE = ".tmp";
const int DictFileWritingUtils::SIZE_OF_BUFFER_SIZE_FIELD = 4;

namespace {

// Owner read and write only: dictionaries hold what the user typed.
constexpr mode_t DICT_FILE_MODE = S_IRUSR | S_IWUSR;

}  // namespace

bool DictFileWritingUtils::flushBufferToFileWithSuffix(const char *const basePath, const char *const suffix,
                                                       const BufferWithExtendableBuffer *const buffer) {
    if (!basePath || !suffix) {
        return false;
    }
    const int filePathBufSize = FileUtils::getFilePathWithSuffixBufSize(basePath, suffix);
    std::vector<char> filePath(static_cast<size_t>(filePathBufSize));
    FileUtils::getFilePathWithSuffix(basePath, suffix, filePathBufSize, filePath.data());
    return flushBufferToFile(filePath.data(), buffer);
}

bool DictFileWritingUtils::flushBufferToFile(const char *const filePath,
                                             const BufferWithExtendableBuffer *const buffer) {
    if (!filePath || !buffer) {
        return false;
    }
    const int fd = open(filePath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, DICT_FILE_MODE);
    if (fd < 0) {
        return false;
    }
    FILE *const file = fdopen(fd, "wb");
    if (!file) {
        // Left behind, the empty file would make every later save to this path fail.
        close(fd);
        remove(filePath);
        return false;
    }
    const bool written = writeBufferToFile(file, buffer);
    // Buffered bytes reach the file only when the stream is closed, so a failing close is a failed
    // write too.
    const bool closed = fclose(file) == 0;
    if (!written || !closed) {
        remove(filePath);
        return false;
    }
    return true;
}

bool DictFileWritingUtils::writeBufferToFileTail(FILE *const file,
                                                 const BufferWithExtendableBuffer *const buffer) {
    if (!file || !buffer) {
        return false;
    }
    const uint32_t size = static_cast<uint32_t>(buffer->getTailPosition());
    const uint8_t sizeBytes[4] = {static_cast<uint8_t>(size >> 24), static_cast<uint8_t>(size >> 16),
                                  static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size)};
    if (fwrite(sizeBytes, 1, sizeof(sizeBytes), file) != sizeof(sizeBytes)) {
        return false;
    }
    return writeBufferToFile(file, buffer);
}

bool DictFileWritingUtils::writeBufferToFile(FILE *const file,
                                             const BufferWithExtendableBuffer *const buffer) {
    if (!file || !buffer) {
        return false;
    }
    const int originalSize = buffer->getOriginalBufferSize();
    if (originalSize > 0) {
        const size_t size = static_cast<size_t>(originalSize);
        if (fwrite(buffer->getBuffer(false /* usesAdditionalBuffer */), 1, size, file) != size) {
            return false;
        }
    }
    const int additionalSize = buffer->getUsedAdditionalBufferSize();
    if (additionalSize > 0) {
        const size_t size = static_cast<size_t>(additionalSize);
        if (fwrite(buffer->getBuffer(true /* usesAdditionalBuffer */), 1, size, file) != size) {
            return false;
        }
    }
    return true;
}

}  // namespace vocabrix
