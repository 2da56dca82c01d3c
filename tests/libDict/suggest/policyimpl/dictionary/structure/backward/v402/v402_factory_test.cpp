// Format-402 dictionaries through the structure factory: created empty, opened, updated, flushed
// with and without garbage collection and reopened; and the dictionary made in memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "libDict/suggest/policyimpl/dictionary/structure/dictionary_structure_with_buffer_policy_factory.h"
#include "tests/libDict/suggest/policyimpl/dictionary/structure/backward/v402/v402_test_support.h"

namespace vocabrix::testing_support {
namespace {

// The arguments after the path are an offset and a byte size, which matter for a single file; a
// dictionary directory is opened with both at 0.
std::unique_ptr<DictionaryStructureWithBufferPolicy> openThroughFactory(const std::string &dictDir,
                                                                        const bool isUpdatable = true) {
    return DictionaryStructureWithBufferPolicyFactory::newPolicyForExistingDictFile(dictDir.c_str(), 0, 0,
                                                                                    isUpdatable);
}

TEST(V402FactoryTest, CreatedUpdatedFlushedAndReopened) {
    TempDir tempDir;
    // Neither version can be created, and the check after the loop shows that a refusal leaves
    // nothing behind on disk.
    for (const int refusedVersion : {2, 400}) {
        EXPECT_FALSE(DictFileWritingUtils::createEmptyDictFile(tempDir.file("refused").c_str(),
                                                               refusedVersion, cps("en"), nullptr));
    }
    EXPECT_FALSE(std::filesystem::exists(tempDir.file("refused")));
    const std::string dictDir = createDict402(tempDir);
    ASSERT_FALSE(dictDir.empty());
    auto dict = openThroughFactory(dictDir);
    ASSERT_TRUE(dict);
    EXPECT_EQ(0, property(dict.get(), "UNIGRAM_COUNT"));
    ASSERT_TRUE(addWord(dict.get(), "hello", 120));
    ASSERT_TRUE(addWord(dict.get(), "help", 110));
    ASSERT_TRUE(addNgram(dict.get(), prevWord("hello"), "help", 90));
    ASSERT_TRUE(dict->flush(dictDir.c_str()));
    // Replacing the policy makes the checks below read what flush wrote, not what the first object
    // still had in memory.
    dict = openThroughFactory(dictDir);
    ASSERT_TRUE(dict);
    EXPECT_EQ(120, wordProbability(dict.get(), "hello"));
    EXPECT_EQ(90, ngramProbability(dict.get(), prevWord("hello"), "help"));
    EXPECT_EQ(2, property(dict.get(), "UNIGRAM_COUNT"));
    // A word added after reopening shows that a dictionary loaded from disk still takes updates;
    // the count goes from 2 to 3 across the collection.
    ASSERT_TRUE(addWord(dict.get(), "world", 100));
    ASSERT_TRUE(dict->flushWithGC(dictDir.c_str()));
    // Opened as not updatable: reading works as before, and the attempt to add "more" must return
    // false.
    dict = openThroughFactory(dictDir, false);
    ASSERT_TRUE(dict);
    EXPECT_EQ(100, wordProbability(dict.get(), "world"));
    EXPECT_EQ(90, ngramProbability(dict.get(), prevWord("hello"), "help"));
    EXPECT_EQ(3, property(dict.get(), "UNIGRAM_COUNT"));
    EXPECT_FALSE(addWord(dict.get(), "more", 10));
    // A directory without one of its files is not opened.
    dict.reset();
    // The policy is released first, so no open dictionary is using the directory when one of its
    // files disappears.
    std::filesystem::remove(dictDir + "/dict.bigram_freq");
    EXPECT_FALSE(openThroughFactory(dictDir));
}

TEST(V402FactoryTest, InMemoryDictionaryWritesADirectory) {
    TempDir tempDir;
    auto dict = DictionaryStructureWithBufferPolicyFactory::newPolicyForOnMemoryDict(402, cps("en"), nullptr);
    ASSERT_TRUE(dict);
    ASSERT_TRUE(addWord(dict.get(), "abc", 50));
    // The word exists, yet removal is expected to return false here; the probability of 50 read
    // after reopening confirms that the word stayed.
    EXPECT_FALSE(removeWord(dict.get(), "abc"));
    const std::string dictDir = tempDir.file("mem");
    ASSERT_TRUE(dict->flush(dictDir.c_str()));
    auto reopened = openThroughFactory(dictDir);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(50, wordProbability(reopened.get(), "abc"));
}

}  // namespace
}  // namespace vocabrix::testing_support
