/*
 * Checks that a region of a file is mapped with exact bounds, that regions which do not fit are
 * refused, and that writes to a mapping stay private. The fixture writes a file of two and a half
 * pages before each of its tests. Sizes and offsets are expressed in system pages because a
 * mapping has to start on a page boundary while a requested offset need not. The path-length test
 * does without the fixture and builds its own directory chain.
 */
#include "libDict/suggest/policyimpl/dictionary/utils/mmapped_buffer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/libDict/suggest/policyimpl/dictionary/utils/storage_test_support.h"

namespace vocabrix {
namespace {

using testing_support::TempDir;
using testing_support::writeFile;

class MmappedBufferTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mPageSize = static_cast<int>(sysconf(_SC_PAGESIZE));
        // Two and a half pages of bytes that tell their own position.
        mFileSize = mPageSize * 2 + mPageSize / 2;
        mContent.resize(static_cast<size_t>(mFileSize));
        for (int i = 0; i < mFileSize; ++i) {
            // 7 is odd, so the values repeat only after 256 bytes: byte 0 is 3, byte 1 is 10, byte
            // 36 is 255 and byte 37 wraps to 6. A view shifted by a few bytes therefore compares
            // unequal.
            mContent[static_cast<size_t>(i)] = static_cast<uint8_t>(i * 7 + 3);
        }
        mPath = mDir.file("dict");
        writeFile(mPath, mContent);
    }

    TempDir mDir;
    std::string mPath;
    std::vector<uint8_t> mContent;
    int mPageSize = 0;
    int mFileSize = 0;
};

TEST_F(MmappedBufferTest, MapsExactlyTheRequestedRegion) {
    const struct {
        const char *name;
        int offset;
        int size;
    } cases[] = {
            {"whole file", 0, mFileSize},
            {"offset not page-aligned", mPageSize + 123, 200},
            {"region crossing a page boundary", mPageSize - 5, 10},
            {"region ending at the file's end", mFileSize - 17, 17},
            {"empty region inside a page", 5, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool updatable : {false, true}) {
            const auto buffer = MmappedBuffer::openBuffer(mPath.c_str(), c.offset, c.size, updatable);
            ASSERT_NE(nullptr, buffer);
            const ReadOnlyByteArrayView view = buffer->getReadOnlyByteArrayView();
            ASSERT_EQ(static_cast<uint64_t>(c.size), view.size());
            // The view starts exactly at the offset; the mapping at the page boundary below it.
            const uintptr_t address = reinterpret_cast<uintptr_t>(view.data());
            // With 4096-byte pages, offset 4219 must give an address with remainder 123. The empty
            // region at offset 5 is held to this as well, so its data pointer is not null.
            EXPECT_EQ(static_cast<uintptr_t>(c.offset % mPageSize),
                      address % static_cast<uintptr_t>(mPageSize));
            EXPECT_EQ(std::vector<uint8_t>(mContent.begin() + c.offset, mContent.begin() + c.offset + c.size),
                      std::vector<uint8_t>(view.data(), view.data() + view.size()));
            // Only the addresses are compared, since nothing may be written through a mapping that
            // is not updatable.
            EXPECT_EQ(view.data(), buffer->getReadWriteByteArrayView().data());
            EXPECT_EQ(updatable, buffer->isUpdatable());
        }
    }
}

TEST_F(MmappedBufferTest, RefusesRegionsOutsideTheFile) {
    // mmap accepts a region that runs past the file's end, so the bounds must be compared with the
    // file size beforehand. The first case overshoots by one byte inside the last page, where
    // reading would not even fault. In the last case a 32-bit sum of offset and size would wrap to
    // -2 and look small enough.
    const struct {
        const char *name;
        int offset;
        int size;
    } cases[] = {
            {"one byte past the end", mFileSize - 16, 17},
            {"starting past the end", mFileSize + 1, 1},
            {"whole pages past the end", mPageSize * 4, mPageSize},
            {"negative offset", -1, 10},
            {"negative size", 0, -1},
            {"offset and size overflowing", INT_MAX, INT_MAX},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nullptr, MmappedBuffer::openBuffer(mPath.c_str(), c.offset, c.size, false));
    }
    const std::string missing = mDir.file("missing");
    EXPECT_EQ(nullptr, MmappedBuffer::openBuffer(missing.c_str(), 0, 1, false));
    EXPECT_EQ(nullptr, MmappedBuffer::openBuffer(missing.c_str(), false));
}

TEST_F(MmappedBufferTest, WholeFileAndEmptyFile) {
    const auto whole = MmappedBuffer::openBuffer(mPath.c_str(), false);
    ASSERT_NE(nullptr, whole);
    EXPECT_EQ(static_cast<uint64_t>(mFileSize), whole->getReadOnlyByteArrayView().size());

    const std::string emptyPath = mDir.file("empty");
    // mmap rejects a length of zero, so an empty file needs its own path: a valid buffer whose
    // view has no data.
    writeFile(emptyPath, {});
    const auto empty = MmappedBuffer::openBuffer(emptyPath.c_str(), true);
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(0u, empty->getReadOnlyByteArrayView().size());
    EXPECT_EQ(nullptr, empty->getReadOnlyByteArrayView().data());
}

TEST_F(MmappedBufferTest, UpdatableMappingNeverChangesTheFile) {
    {
        const auto buffer = MmappedBuffer::openBuffer(mPath.c_str(), 10, 4, true);
        ASSERT_NE(nullptr, buffer);
        // Index 0 of the view is file offset 10, which holds 73, so a write that reached the file
        // would be noticed.
        buffer->getReadWriteByteArrayView().data()[0] = 0xEE;
        EXPECT_EQ(0xEE, buffer->getReadOnlyByteArrayView().data()[0]);
    }
    // The buffer is already destroyed here, so a write-back during unmapping would show too.
    EXPECT_EQ(mContent, testing_support::readFile(mPath));
}

// The joined path is formatted into 1025 bytes, terminator included.
TEST(MmappedBufferPathTest, JoinedPathOf1024BytesOpensAnd1025DoesNot) {
    TempDir dir;
    // Build a directory chain so that the joined path reaches the wanted length with file names
    // below the file system's component limit.
    std::string base = dir.path();
    // Each round adds 101 characters, so a base that starts below 800 ends between 800 and 900.
    // That leaves the file name at most 219 characters plus the suffix, within the usual limit of
    // 255.
    while (base.size() < 800) {
        base += "/" + std::string(100, 'd');
        ASSERT_EQ(0, mkdir(base.c_str(), 0700));
    }
    const std::string suffix = ".dict";
    for (const size_t joinedLength : {size_t(1024), size_t(1025)}) {
        SCOPED_TRACE(joinedLength);
        // The 1 is the slash. With a base of 850 characters, a joined length of 1025 leaves 1025 -
        // 850 - 1 - 5 = 169 for the name.
        const size_t nameLength = joinedLength - base.size() - 1 - suffix.size();
        const std::string stem = base + "/" + std::string(nameLength, 'f');
        ASSERT_EQ(joinedLength, stem.size() + suffix.size());
        // The file is written in both rounds, so the refusal at 1025 comes from the length and not
        // from a missing file.
        writeFile(stem + suffix, {1, 2, 3});
        const auto buffer = MmappedBuffer::openBuffer(stem.c_str(), suffix.c_str(), false);
        if (joinedLength == 1024) {
            ASSERT_NE(nullptr, buffer);
            EXPECT_EQ(3u, buffer->getReadOnlyByteArrayView().size());
        } else {
            EXPECT_EQ(nullptr, buffer);
        }
    }
}

}  // namespace
}  // namespace vocabrix
