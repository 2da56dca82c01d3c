/*
 * Checks directory listing and JSON loading against real files in temporary directories. Listing
 * reports bare names in no fixed order, so the checks compare without regard to order, and a
 * directory that cannot be read yields an empty list instead of an error. Loading does the
 * opposite: it throws, and the message has to name the file.
 */
#include "SuggestionProvider/file_utils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/SuggestionProvider/provider_test_support.h"

namespace {

using provider_testing::TempDir;
using provider_testing::writeFile;
using testing::UnorderedElementsAre;
using testing::UnorderedElementsAreArray;

// Takes a copy, so the caller's list stays as it is. Listing order depends on the file system, so
// sort before comparing with a fixed list.
std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// The names are chosen to be near misses: one has an extra letter in front of the pattern, one
// differs in case only, and one directory carries the pattern too.
TEST(FileUtilsTest, ListsFilesAndDirectoriesByNameAndKind) {
    TempDir dir;
    for (const char *name : {"en_US_P_81.json", "ar_SA_P.json", "xen_US_P_", "EN_US_P_1.json", "notes"}) {
        writeFile(dir.file(name), "{}");
    }
    for (const char *name : {"en_US_P_extra", "plain", "with.dot"})
        std::filesystem::create_directory(dir.file(name));
    // The link points to a directory but is expected among the files, and not among the
    // directories below.
    std::filesystem::create_directory_symlink(dir.file("plain"), dir.file("link_en_US_P_"));

    struct Case {
        bool filter;
        const char *pattern;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
            // Directories are never listed; symbolic links (even to a directory) are; case matters; the
            // pattern may stand anywhere in the name.
            {true, "en_US_P_", {"en_US_P_81.json", "xen_US_P_", "link_en_US_P_"}},
            {true, "ar_SA_P", {"ar_SA_P.json"}},
            {true,
             "",
             {"en_US_P_81.json", "ar_SA_P.json", "xen_US_P_", "EN_US_P_1.json", "notes", "link_en_US_P_"}},
            {false,
             "ignored",
             {"en_US_P_81.json", "ar_SA_P.json", "xen_US_P_", "EN_US_P_1.json", "notes", "link_en_US_P_"}},
    };
    // With the filter off the pattern has no effect, so "ignored" matches no name and still the
    // full list comes back.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "filter " << c.filter << " pattern " << c.pattern);
        EXPECT_THAT(FileUtils::getFiles(dir.path(), c.filter, c.pattern),
                    UnorderedElementsAreArray(c.expected));
    }
    // Two entries are left out on purpose: the directory with a dot in its name and the link to a
    // directory.
    EXPECT_THAT(FileUtils::getDirs(dir.path()), UnorderedElementsAre("en_US_P_extra", "plain"));

    // An empty directory still has the entries "." and "..", and neither list may show them.
    TempDir empty;
    EXPECT_TRUE(FileUtils::getFiles(empty.path(), false, "").empty());
    EXPECT_TRUE(FileUtils::getDirs(empty.path()).empty());
}

TEST(FileUtilsTest, ADirectoryThatCannotBeReadListsNothing) {
    TempDir dir;
    EXPECT_TRUE(FileUtils::getFiles(dir.file("missing"), false, "").empty());
    EXPECT_TRUE(FileUtils::getDirs(dir.file("missing")).empty());
    // A path that names a regular file cannot be opened as a directory and is treated like a
    // missing one.
    writeFile(dir.file("file"), "x");
    EXPECT_TRUE(FileUtils::getFiles(dir.file("file"), false, "").empty());
    if (geteuid() != 0) {  // root reads every directory
        std::filesystem::create_directory(dir.file("locked"));
        writeFile(dir.file("locked/a.json"), "{}");
        // Mode 0 takes reading away from the owner too, so the file inside must not show up.
        chmod(dir.file("locked").c_str(), 0);
        EXPECT_TRUE(FileUtils::getFiles(dir.file("locked"), false, "").empty());
        // Gives access back, as the file inside could not be deleted while the directory is
        // locked.
        chmod(dir.file("locked").c_str(), 0700);
    }
    // "locked" is a directory, so "file" is the only name listed whether or not the block above
    // ran.
    EXPECT_EQ(sorted(FileUtils::getFiles(dir.path(), false, "")), std::vector<std::string>{"file"});
}

TEST(FileUtilsTest, LoadJsonReturnsTheDocumentOrFailsWithTheFileNamed) {
    TempDir dir;
    writeFile(dir.file("ok.json"), R"({"gridWidth": 32})");
    const Json::Value value = FileUtils::loadJson(dir.file("ok.json"));
    // Stops here if the document is not an object, since the lookup by key below needs one.
    ASSERT_TRUE(value.isObject());
    EXPECT_EQ(value.size(), 1u);
    EXPECT_EQ(value["gridWidth"].asInt(), 32);

    struct Case {
        const char *name;
        const char *contents;  // null: no file
    };
    const std::vector<Case> cases = {
            {"empty.json", ""},         {"truncated.json", "[1, 2, 3"},
            {"missing.json", nullptr},  {"not-json.json", "gridWidth = 32"},
            {"too-deep.json", nullptr},
    };
    // Written outside the table; the null in its row then keeps the loop from replacing it.
    // Nesting this deep has to end in an error and not in a stack overflow from recursive parsing.
    writeFile(dir.file("too-deep.json"), std::string(100000, '['));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.name);
        if (c.contents != nullptr) writeFile(path, c.contents);
        try {
            // Other exception types are not caught here and would fail the test too, so the loader
            // has to turn the reader's errors into std::runtime_error.
            FileUtils::loadJson(path);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error &error) {
            // Only the start is compared, because the rest depends on what went wrong.
            EXPECT_THAT(error.what(), testing::StartsWith("reading file : " + path + " has failed : "));
        }
    }
    // A file the reader finds no document in is reported by the inner message once more.
    try {
        // Uses the file that the loop has left in dir, so this block must come after it.
        FileUtils::loadJson(dir.file("empty.json"));
    } catch (const std::runtime_error &error) {
        const std::string path = dir.file("empty.json");
        EXPECT_EQ(error.what(),
                  "reading file : " + path + " has failed : reading file : " + path + " has failed!");
    }
}

}  // namespace
