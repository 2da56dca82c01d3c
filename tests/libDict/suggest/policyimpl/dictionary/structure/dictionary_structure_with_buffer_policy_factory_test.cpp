/*
 * Checks which inputs the factory turns into a dictionary policy and which it answers with null,
 * for single files, directories and in-memory dictionaries. The single-file cases start from one
 * compiled format-2 dictionary that is read back as bytes, altered and written out again, so a
 * refusal can be traced to a known change. The directory cases depend on the header path built
 * from the directory name, whose reported length stays the full length even when the buffer cuts
 * the text.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/dictionary_structure_with_buffer_policy_factory.h"

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/libDict/suggest/facade/suggest_test_support.h"

namespace vocabrix {
namespace {

using Factory = DictionaryStructureWithBufferPolicyFactory;
using namespace testing_support;

// A file that cannot be opened gives an empty vector, not an error.
std::vector<char> readAll(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Truncating matters because the cases reuse one path: without it a short case could keep the tail
// of a longer one. The path is returned so that the call can stand where the path is needed.
std::string writeAll(const std::string &path, const std::vector<char> &bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

TEST(DictionaryStructureFactoryTest, SingleFileOpensOnlyAsReadOnlyFormatTwo) {
    TempDir dir;
    DictionaryContents contents;
    contents.words = {{"hello", 100}, {"world", 90}};
    ASSERT_TRUE(compileDictionary(contents, dir.file("v2.dict")));
    const std::vector<char> good = readAll(dir.file("v2.dict"));
    // Bytes 4 and 5 hold the version, high byte first: 403 is 0x0193, so they become 0x01 and
    // 0x93. Working on a copy leaves the good bytes untouched for the next case.
    auto withVersion = [&](const int version) {
        std::vector<char> bytes = good;
        bytes[4] = static_cast<char>(version >> 8);
        bytes[5] = static_cast<char>(version & 0xFF);
        return bytes;
    };
    std::vector<char> badMagic = good;
    // Byte 3 lies in the magic number in front of the version, so this file keeps a valid version
    // and fails on the magic number alone.
    badMagic[3] = 0;
    struct Case {
        const char *name;
        std::vector<char> bytes;
        bool updatable;
        bool opens;
    };
    // The second row differs from the first in the updatable flag alone. The 11-byte row keeps
    // magic number and version intact and loses what follows them.
    const std::vector<Case> cases = {
            {"format 2", good, false, true},
            {"format 2 asked for updating", good, true, false},
            {"a version-4 header as a single file", withVersion(403), false, false},
            {"a format-402 header as a single file", withVersion(402), false, false},
            {"version 399 as a single file", withVersion(399), false, false},
            {"an unknown version", withVersion(7), false, false},
            {"no magic number", badMagic, false, false},
            {"11 bytes", std::vector<char>(good.begin(), good.begin() + 11), false, false},
            {"empty", {}, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writeAll(dir.file("case.dict"), c.bytes);
        const auto policy = Factory::newPolicyForExistingDictFile(
                path.c_str(), 0, static_cast<int>(c.bytes.size()), c.updatable);
        EXPECT_EQ(policy != nullptr, c.opens);
    }
    EXPECT_EQ(Factory::newPolicyForExistingDictFile(dir.file("missing").c_str(), 0, 100, false), nullptr);
    EXPECT_EQ(Factory::newPolicyForExistingDictFile(nullptr, 0, 100, false), nullptr);
}

TEST(DictionaryStructureFactoryTest, HeaderFilePathInDictionaryDirectory) {
    struct Case {
        const char *dir;
        const char *expected;
    };
    const std::vector<Case> cases = {
            {"/data/en_US", "/data/en_US/en_US.header"},
            {"/data/en_US/", "/data/en_US//en_US.header"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dir);
        // Room for 1024 characters and the terminator.
        char path[1025];
        const int length = Factory::getHeaderFilePathInDictDir(c.dir, sizeof(path), path);
        EXPECT_STREQ(path, c.expected);
        EXPECT_EQ(length, static_cast<int>(std::string(c.expected).size()));
    }
    // A path that does not fit reports its full length, so that the caller can tell it was cut.
    char small[8];
    // "/data/en_US" has 11 characters and "/en_US.header" has 13, which makes 24. The 8-byte
    // buffer keeps seven of them and the terminator.
    EXPECT_EQ(Factory::getHeaderFilePathInDictDir("/data/en_US", sizeof(small), small), 24);
    EXPECT_STREQ(small, "/data/e");
}

TEST(DictionaryStructureFactoryTest, DirectoriesThatCannotOpen) {
    TempDir dir;
    // A directory holding a format-2 header is not a dictionary directory.
    const std::string dictDir = dir.file("en_US");
    ASSERT_EQ(mkdir(dictDir.c_str(), 0700), 0);
    DictionaryContents contents;
    contents.words = {{"hello", 100}};
    // The header file is named after its directory, so the factory can find it and the refusal
    // comes from its format, not from a missing file.
    ASSERT_TRUE(compileDictionary(contents, dictDir + "/en_US.header"));
    EXPECT_EQ(Factory::newPolicyForExistingDictFile(dictDir.c_str(), 0, 0, false), nullptr);
    EXPECT_EQ(Factory::newPolicyForExistingDictFile(dictDir.c_str(), 0, 0, true), nullptr);

    // A directory whose header path would pass 1024 characters is refused, not cut.
    std::string longDir = dir.path();
    const std::string component(200, 'd');
    // Each round adds 201 characters and creates one level, since mkdir makes no parents. The loop
    // ends at 824 characters or more, so the component added after it takes the directory path to
    // at least 1025, before the header name is even appended.
    while (longDir.size() < 1024 - 200) {
        longDir += "/" + component;
        ASSERT_EQ(mkdir(longDir.c_str(), 0700), 0);
    }
    longDir += "/" + component;
    ASSERT_EQ(mkdir(longDir.c_str(), 0700), 0);
    char headerPath[1025];
    EXPECT_GT(Factory::getHeaderFilePathInDictDir(longDir.c_str(), sizeof(headerPath), headerPath), 1024);
    EXPECT_EQ(Factory::newPolicyForExistingDictFile(longDir.c_str(), 0, 0, false), nullptr);
}

TEST(DictionaryStructureFactoryTest, OnMemoryDictionaryNeedsAnUpdatableFormat) {
    for (const int version : {2, 400, -1, 0}) {
        SCOPED_TRACE(version);
        EXPECT_EQ(Factory::newPolicyForOnMemoryDict(version, {'e', 'n'}, nullptr), nullptr);
    }
}

}  // namespace
}  // namespace vocabrix
