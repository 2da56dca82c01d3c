#include "libDict/suggest/policyimpl/dictionary/utils/dict_file_writing_utils.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"
#include "tests/libDict/suggest/policyimpl/dictionary/utils/storage_test_support.h"

namespace {

// When set, opening a stream on a descriptor fails as it would when memory runs out.
bool gFailFdopen = false;

}  // namespace

// Stands in for the C library's fdopen in this test binary, so that the failure can be provoked.
extern "C" FILE *fdopen(int fd, const char *modes) noexcept {
    if (gFailFdopen) {
        errno = ENOMEM;
        return nullptr;
    }
    using FdopenFunction = FILE *(*)(int, const char *);
    static const FdopenFunction realFdopen = reinterpret_cast<FdopenFunction>(dlsym(RTLD_NEXT, "fdopen"));
    return realFdopen ? realFdopen(fd, modes) : nullptr;
}

namespace vocabrix {
namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// A buffer of 3 original bytes and 2 appended ones.
class DictFileWritingUtilsTest : public ::testing::Test {
  protected:
    DictFileWritingUtilsTest()
        : mOriginal{0x0A, 0x0B, 0x0C},
          mBuffer(ReadWriteByteArrayView(mOriginal, sizeof(mOriginal)),
                  BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE) {
        mBuffer.writeUint(0x0D0E, 2, 3);
    }
    void TearDown() override { gFailFdopen = false; }

    TempDir mDir;
    uint8_t mOriginal[3];
    BufferWithExtendableBuffer mBuffer;
};

TEST_F(DictFileWritingUtilsTest, WritesBareOrWithSizePrefix) {
    BufferWithExtendableBuffer empty(BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE);
    const struct {
        const char *name;
        const BufferWithExtendableBuffer *buffer;
        bool withSizePrefix;
        std::vector<uint8_t> expected;
    } cases[] = {
            {"empty, bare", &empty, false, {}},
            {"empty, with size", &empty, true, {0, 0, 0, 0}},
            {"both regions, bare", &mBuffer, false, {0x0A, 0x0B, 0x0C, 0x0D, 0x0E}},
            {"both regions, with size", &mBuffer, true, {0, 0, 0, 5, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E}},
    };
    int fileIndex = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = mDir.file("f" + std::to_string(fileIndex++));
        FILE *const file = fopen(path.c_str(), "wb");
        ASSERT_NE(nullptr, file);
        EXPECT_TRUE(c.withSizePrefix ? DictFileWritingUtils::writeBufferToFileTail(file, c.buffer)
                                     : DictFileWritingUtils::writeBufferToFile(file, c.buffer));
        fclose(file);
        EXPECT_EQ(c.expected, readFile(path));
    }
}

TEST_F(DictFileWritingUtilsTest, FlushCreatesANewOwnerOnlyFile) {
    const std::string base = mDir.file("dict");
    ASSERT_TRUE(DictFileWritingUtils::flushBufferToFileWithSuffix(base.c_str(), ".body", &mBuffer));
    const std::string path = base + ".body";
    EXPECT_EQ((std::vector<uint8_t>{0x0A, 0x0B, 0x0C, 0x0D, 0x0E}), readFile(path));
    struct stat statBuf;
    ASSERT_EQ(0, stat(path.c_str(), &statBuf));
    EXPECT_EQ(static_cast<mode_t>(0600), statBuf.st_mode & 0777);
}

TEST_F(DictFileWritingUtilsTest, NeverOverwritesAnExistingFile) {
    const std::string path = mDir.file("existing");
    writeFile(path, {1, 2, 3, 4, 5, 6, 7});
    EXPECT_FALSE(DictFileWritingUtils::flushBufferToFile(path.c_str(), &mBuffer));
    EXPECT_EQ((std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7}), readFile(path));
}

TEST_F(DictFileWritingUtilsTest, StreamThatCannotBeOpenedLeavesNoFile) {
    const std::string path = mDir.file("dict.body");
    gFailFdopen = true;
    EXPECT_FALSE(DictFileWritingUtils::flushBufferToFile(path.c_str(), &mBuffer));
    gFailFdopen = false;
    EXPECT_NE(0, access(path.c_str(), F_OK));
    // The next save to the same path is not blocked by a left-over empty file.
    EXPECT_TRUE(DictFileWritingUtils::flushBufferToFile(path.c_str(), &mBuffer));
}

// A file-size limit makes the write fail part-way (the buffered bytes are written when the stream is
// closed); it runs in a child process so that the limit does not outlive the test.
TEST_F(DictFileWritingUtilsTest, WriteThatFailsPartWayLeavesNoFile) {
    BufferWithExtendableBuffer large(BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE);
    ASSERT_TRUE(large.extend(64 * 1024));
    const std::string path = mDir.file("large.body");
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const struct rlimit limit = {1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool written = DictFileWritingUtils::flushBufferToFile(path.c_str(), &large);
        _exit(written ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status)) << "the failed write was reported as a success";
    EXPECT_NE(0, access(path.c_str(), F_OK));
}

}  // namespace
}  // namespace vocabrix
