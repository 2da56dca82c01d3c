/*
 * Checks the path string helpers and the file system helpers of FileUtils. The string tests fill
 * the output with a known text first, so that a refused call can be told from one that wrote
 * something, and they pass sizes on both sides of the exact fit. The file system tests work on
 * real files below a TempDir and look at the disk after the call as well as at the return value.
 */
#include "libDict/suggest/policyimpl/dictionary/utils/file_utils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/libDict/suggest/policyimpl/dictionary/utils/storage_test_support.h"

namespace vocabrix {
namespace {

using testing_support::TempDir;
using testing_support::writeFile;

constexpr const char *UNTOUCHED = "untouched";

// The buffer has at least 16 bytes even if the case passes a smaller size, because the marker text
// needs 10 with its terminating null. The function under test is still told the smaller size.
std::vector<char> untouchedBuffer(const size_t size) {
    std::vector<char> buffer(std::max<size_t>(size, 16), 0);
    snprintf(buffer.data(), buffer.size(), "%s", UNTOUCHED);
    return buffer;
}

// The size has to cover the terminating null: "ab" fits in 3 bytes but not in 2. A path that
// consists of the suffix alone is refused, as no stem would be left. In the refused rows the
// output stays as it was.
TEST(FileUtilsTest, CutsSuffixesOnlyWhenTheyAreThereAndFit) {
    const struct {
        const char *name;
        const char *path;
        const char *suffix;
        int outSize;
        bool expectedResult;
        const char *expectedOut;
    } cases[] = {
            {"stem and suffix", "/d/en.header", ".header", 64, true, "/d/en"},
            {"path equal to the suffix", ".header", ".header", 64, false, UNTOUCHED},
            {"path not ending with it", "/d/en.body", ".header", 64, false, UNTOUCHED},
            {"exact room", "ab.x", ".x", 3, true, "ab"},
            {"one byte short", "ab.x", ".x", 2, false, UNTOUCHED},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char> out = untouchedBuffer(static_cast<size_t>(c.outSize));
        EXPECT_EQ(c.expectedResult,
                  FileUtils::getFilePathWithoutSuffix(c.path, c.suffix, c.outSize, out.data()));
        EXPECT_STREQ(c.expectedOut, out.data());
    }
}

// The two functions treat a trailing slash differently: the directory is cut at the last slash,
// giving "/data/en_US", while the base name ignores that slash and gives "en_US". Without a slash
// the directory output is not written at all, whereas "/en_US" writes an empty string.
TEST(FileUtilsTest, DirPathAndBasename) {
    const struct {
        const char *name;
        const char *path;
        int outSize;
        const char *expectedDir;
        const char *expectedBase;
    } cases[] = {
            {"plain path", "/data/en_US/en_US.header", 64, "/data/en_US", "en_US.header"},
            {"no slash", "en_US", 64, UNTOUCHED, "en_US"},
            {"only slash first", "/en_US", 64, "", "en_US"},
            {"trailing slash", "/data/en_US/", 64, "/data/en_US", "en_US"},
            {"too small for either", "/data/en_US", 5, UNTOUCHED, "en_US" /* 5 < 6 */},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char> dir = untouchedBuffer(static_cast<size_t>(c.outSize));
        FileUtils::getDirPath(c.path, c.outSize, dir.data());
        EXPECT_STREQ(c.expectedDir, dir.data());
        std::vector<char> base = untouchedBuffer(static_cast<size_t>(c.outSize));
        FileUtils::getBasename(c.path, c.outSize, base.data());
        // The expected name applies only if it fits with its null. For "en_US" and size 5 the test
        // 5 < 5 is false, so the marker must survive.
        EXPECT_STREQ(std::string(c.expectedBase).size() < static_cast<size_t>(c.outSize) ? c.expectedBase
                                                                                         : UNTOUCHED,
                     base.data());
    }
}

TEST(FileUtilsTest, BuildsPathsSizedByTheirBufSizeHelpers) {
    const int joinedSize = FileUtils::getFilePathBufSize("/data", "en.body");
    // Directory, slash, name and terminating null make 14 bytes. The suffix variant below adds no
    // separator, hence 8 + 4 + 1 = 13.
    EXPECT_EQ(5 + 1 + 7 + 1, joinedSize);
    std::vector<char> joined(static_cast<size_t>(joinedSize));
    FileUtils::getFilePath("/data", "en.body", joinedSize, joined.data());
    EXPECT_STREQ("/data/en.body", joined.data());

    const int suffixedSize = FileUtils::getFilePathWithSuffixBufSize("/data/en", ".tmp");
    EXPECT_EQ(8 + 4 + 1, suffixedSize);
    std::vector<char> suffixed(static_cast<size_t>(suffixedSize));
    FileUtils::getFilePathWithSuffix("/data/en", ".tmp", suffixedSize, suffixed.data());
    EXPECT_STREQ("/data/en.tmp", suffixed.data());

    // A buffer too small cuts the result.
    char cut[6];
    // Six bytes hold "/data" and the null, so the slash and the name are lost. Unlike the suffix
    // and directory functions above, this one writes a shortened result instead of leaving the
    // buffer alone.
    FileUtils::getFilePath("/data", "en.body", sizeof(cut), cut);
    EXPECT_STREQ("/data", cut);
}

TEST(FileUtilsTest, FileSizeAndDirectoryExistence) {
    TempDir dir;
    const std::string file = dir.file("f");
    writeFile(file, std::vector<uint8_t>(1234, 1));
    EXPECT_EQ(1234, FileUtils::getFileSize(file.c_str()));
    // A missing file gives -1, which keeps it distinct from an empty file of size 0.
    EXPECT_EQ(-1, FileUtils::getFileSize(dir.file("missing").c_str()));
    EXPECT_TRUE(FileUtils::existsDir(dir.path().c_str()));
    EXPECT_FALSE(FileUtils::existsDir(file.c_str()));
    EXPECT_FALSE(FileUtils::existsDir(dir.file("missing").c_str()));
}

TEST(FileUtilsTest, RemovesADictionaryDirectoryButNeverASubdirectory) {
    TempDir dir;
    const std::string withFiles = dir.file("withFiles");
    ASSERT_EQ(0, mkdir(withFiles.c_str(), 0700));
    writeFile(withFiles + "/a.body", {1});
    writeFile(withFiles + "/a.header", {2});
    EXPECT_TRUE(FileUtils::removeDirAndFiles(withFiles.c_str()));
    EXPECT_FALSE(FileUtils::existsDir(withFiles.c_str()));

    // Removing a directory that does not exist counts as success, so a caller may repeat the
    // removal.
    EXPECT_TRUE(FileUtils::removeDirAndFiles(dir.file("missing").c_str()));

    // Removal is not all or nothing: the call returns false because of the subdirectory, yet the
    // plain file next to it is gone afterwards. The subdirectory and its content stay.
    const std::string withSubdir = dir.file("withSubdir");
    ASSERT_EQ(0, mkdir(withSubdir.c_str(), 0700));
    ASSERT_EQ(0, mkdir((withSubdir + "/sub").c_str(), 0700));
    writeFile(withSubdir + "/sub/kept", {3});
    writeFile(withSubdir + "/removed", {4});
    EXPECT_FALSE(FileUtils::removeDirAndFiles(withSubdir.c_str()));
    EXPECT_TRUE(FileUtils::existsDir((withSubdir + "/sub").c_str()));
    EXPECT_EQ(1, FileUtils::getFileSize((withSubdir + "/sub/kept").c_str()));
    EXPECT_EQ(-1, FileUtils::getFileSize((withSubdir + "/removed").c_str()));
}

}  // namespace
}  // namespace vocabrix
