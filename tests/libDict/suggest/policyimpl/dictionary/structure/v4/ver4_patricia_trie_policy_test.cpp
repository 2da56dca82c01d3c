// The version-4 structure as its callers see it: words, n-grams, shortcuts, properties, flushes,
// garbage collection and reopening, against the edge cases of the format.
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_patricia_trie_policy.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "libDict/utils/time_keeper.h"
#include "tests/libDict/suggest/policyimpl/dictionary/structure/v4/ver4_test_support.h"

namespace vocabrix::testing_support {
namespace {

// Checks both sides of the length limit. A plain word may have 48 code points, while a
// beginning-of-sentence entry may have one fewer: 47 are accepted and 48 refused.
TEST(Ver4PatriciaTriePolicyTest, WordsOfAtMost48CodePointsAreStored) {
    struct Case {
        int length;
        bool beginningOfSentence;
        bool added;
    };
    const Case cases[] = {{48, false, true}, {49, false, false}, {47, true, true}, {48, true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        TempDir tempDir;
        auto dict = openDict(createDict(tempDir, "dict"));
        ASSERT_TRUE(dict);
        const std::vector<int> word(static_cast<size_t>(c.length), 'a');
        const UnigramProperty property(c.beginningOfSentence, c.beginningOfSentence, false, 100, NO_TIMESTAMP,
                                       0, 0, nullptr);
        EXPECT_EQ(c.added, dict->addUnigramEntry(word.data(), c.length, &property));
        // For beginning-of-sentence entries the result of the add is the whole check; plain words
        // are also looked up, so that a refused word is shown to have left nothing behind.
        if (!c.beginningOfSentence) {
            EXPECT_EQ(c.added, dict->getTerminalPtNodePositionOfWord(word.data(), c.length, false) !=
                                       NO_DICT_POSITION);
        }
    }
}

// The order of the additions decides which changes the trie goes through. "abc" comes first, "ab"
// then ends inside it, "abx" branches off after "ab", and "abcd" continues below "abc".
TEST(Ver4PatriciaTriePolicyTest, SplittingAndMovingNodesKeepEveryWord) {
    TempDir tempDir;
    const std::string dictDir = createDict(tempDir, "dict");
    auto dict = openDict(dictDir);
    ASSERT_TRUE(dict);
    ASSERT_TRUE(addWord(dict.get(), "abc", 10));
    // Added before the other words, so that the later changes to the trie happen while an n-gram
    // already hangs on "abc" at both ends.
    ASSERT_TRUE(addNgram(dict.get(), prevWord("abc"), "abc", 7));
    ASSERT_TRUE(addWord(dict.get(), "ab", 20));
    ASSERT_TRUE(addWord(dict.get(), "abx", 30));
    ASSERT_TRUE(addWord(dict.get(), "abcd", 40));
    const std::vector<std::pair<std::string, int>> expected = {
            {"abc", 10}, {"ab", 20}, {"abx", 30}, {"abcd", 40}};
    // Run on the dictionary in memory, after a plain flush and after a collecting flush, so all
    // three have to give the same answers.
    auto check = [&](DictionaryStructureWithBufferPolicy *const d) {
        for (const auto &[word, probability] : expected) {
            EXPECT_EQ(probability, wordProbability(d, word)) << word;
        }
        // "a" is a mere prefix of stored words and "abcde" runs on past one; neither may be taken
        // for a word.
        EXPECT_EQ(NO_DICT_POSITION, findWord(d, "a"));
        EXPECT_EQ(NO_DICT_POSITION, findWord(d, "abcde"));
        // The n-gram follows its words through their moves.
        EXPECT_EQ(7, ngramProbability(d, prevWord("abc"), "abc"));
        // Splitting makes additional nodes, but the count has to stay at the four words added.
        EXPECT_EQ(4, property(d, "UNIGRAM_COUNT"));
        EXPECT_FALSE(d->isCorrupted());
    };
    check(dict.get());
    ASSERT_TRUE(dict->flush(dictDir.c_str()));
    // The temporary returned by openDict lives until the end of the full expression, so the raw
    // pointer is valid throughout check.
    check(openDict(dictDir).get());
    ASSERT_TRUE(dict->flushWithGC(dictDir.c_str()));
    check(openDict(dictDir).get());
}

TEST(Ver4PatriciaTriePolicyTest, DeletedWordsAreNotFoundByWordOperations) {
    TempDir tempDir;
    const std::string dictDir = createDict(tempDir, "dict");
    auto dict = openDict(dictDir);
    ASSERT_TRUE(dict);
    ASSERT_TRUE(addWord(dict.get(), "cat", 100));
    ASSERT_TRUE(addWord(dict.get(), "dog", 100));
    ASSERT_TRUE(addNgram(dict.get(), prevWord("cat"), "dog", 50));
    ASSERT_EQ(2, property(dict.get(), "UNIGRAM_COUNT"));

    EXPECT_TRUE(removeWord(dict.get(), "cat"));
    // A second removal finds no word and reports failure, and the count below shows that it was
    // not lowered twice.
    EXPECT_FALSE(removeWord(dict.get(), "cat"));
    EXPECT_EQ(1, property(dict.get(), "UNIGRAM_COUNT"));
    EXPECT_EQ(NO_DICT_POSITION, findWord(dict.get(), "cat"));
    const std::vector<int> cat = cps("cat");
    // A word that is not found is reported as a property without code points.
    EXPECT_TRUE(dict->getWordProperty(cat.data(), 3).getCodePoints().empty());
    // A deleted word is refused on either side of an n-gram, as the previous word here and as the
    // target in the next line.
    EXPECT_FALSE(addNgram(dict.get(), prevWord("cat"), "dog", 60));
    EXPECT_FALSE(addNgram(dict.get(), prevWord("dog"), "cat", 60));
    EXPECT_EQ(NO_PROBABILITY_VALUE, ngramProbability(dict.get(), prevWord("cat"), "dog"));

    // Adding the word again counts as a new word, so the count returns from 1 to 2, and n-grams
    // from it are accepted once more.
    EXPECT_TRUE(addWord(dict.get(), "cat", 90));
    EXPECT_EQ(2, property(dict.get(), "UNIGRAM_COUNT"));
    EXPECT_EQ(90, wordProbability(dict.get(), "cat"));
    EXPECT_TRUE(addNgram(dict.get(), prevWord("cat"), "dog", 60));
    EXPECT_EQ(60, ngramProbability(dict.get(), prevWord("cat"), "dog"));
}

// Removes two words in different situations: "ab" still has "abc" below it, so the path through it
// must survive the collection, while nothing hangs below "xy".
TEST(Ver4PatriciaTriePolicyTest, RemovedWordKeepsTheLongerWordsBelowItThroughGarbageCollection) {
    TempDir tempDir;
    const std::string dictDir = createDict(tempDir, "dict");
    auto dict = openDict(dictDir);
    ASSERT_TRUE(dict);
    ASSERT_TRUE(addWord(dict.get(), "ab", 10));
    ASSERT_TRUE(addWord(dict.get(), "abc", 20));
    ASSERT_TRUE(addWord(dict.get(), "xy", 30));
    ASSERT_TRUE(removeWord(dict.get(), "ab"));
    ASSERT_TRUE(removeWord(dict.get(), "xy"));
    ASSERT_TRUE(dict->flushWithGC(dictDir.c_str()));
    auto reopened = openDict(dictDir);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(20, wordProbability(reopened.get(), "abc"));
    EXPECT_EQ(NO_DICT_POSITION, findWord(reopened.get(), "ab"));
    EXPECT_EQ(NO_DICT_POSITION, findWord(reopened.get(), "xy"));
    // The whole list is compared, so a removed word that the enumeration still gave would fail
    // here even if lookups missed it.
    EXPECT_EQ(std::vector<std::string>{"abc"}, allWords(reopened.get()));
    EXPECT_EQ(1, property(reopened.get(), "UNIGRAM_COUNT"));
}

TEST(Ver4PatriciaTriePolicyTest, BeginningOfSentenceNgramsCreateAHiddenEntry) {
    TempDir tempDir;
    const std::string dictDir = createDict(tempDir, "dict");
    auto dict = openDict(dictDir);
    ASSERT_TRUE(dict);
    ASSERT_TRUE(addWord(dict.get(), "hello", 100));
    const PrevWordsInfo sentenceStart = prevWord("", true /* isBeginningOfSentence */);
    // No entry for the start of a sentence was added beforehand, yet this succeeds, because the
    // entry is made on demand. An unknown ordinary word gets no such treatment, as the refusal
    // further down shows.
    ASSERT_TRUE(addNgram(dict.get(), sentenceStart, "hello", 80));
    // The count stays at 1, for "hello"; the entry made for the sentence start is left out of it.
    EXPECT_EQ(1, property(dict.get(), "UNIGRAM_COUNT"));
    EXPECT_EQ(1, property(dict.get(), "BIGRAM_COUNT"));
    EXPECT_EQ(80, ngramProbability(dict.get(), sentenceStart, "hello"));
    // Neither the enumeration's words nor an unknown previous word see the marker entry.
    const std::vector<std::string> words = allWords(dict.get());
    // Counts how often "hello" appears and leaves open what else the list holds.
    EXPECT_EQ(1, std::count(words.begin(), words.end(), std::string("hello")));
    EXPECT_FALSE(addNgram(dict.get(), prevWord("nothere"), "hello", 80));
    EXPECT_EQ(1, property(dict.get(), "BIGRAM_COUNT"));
    ASSERT_TRUE(dict->flushWithGC(dictDir.c_str()));
    auto reopened = openDict(dictDir);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(80, ngramProbability(reopened.get(), sentenceStart, "hello"));
    EXPECT_EQ(100, wordProbability(reopened.get(), "hello"));
}

TEST(Ver4PatriciaTriePolicyTest, ShortcutTargetsAreKeptNewestFirst) {
    TempDir tempDir;
    const std::string dictDir = createDict(tempDir, "dict");
    auto dict = openDict(dictDir);
    ASSERT_TRUE(dict);
    const std::vector<int> a = cps("alpha"), b = cps("beta"), c = cps("gamma"), longTarget(49, 'z');
    // Gives one target per call to the same word, so the list grows over several additions. "beta"
    // comes twice: the second time it must neither be listed again nor move to the front, which
    // leaves gamma, beta, alpha.
    for (const auto *target : {&a, &b, &c, &b}) {
        const std::vector<UnigramProperty::ShortcutProperty> shortcuts = {
                UnigramProperty::ShortcutProperty(target, target == &b ? 15 : 3)};
        const UnigramProperty p = unigram(100, false, &shortcuts);
        const std::vector<int> word = cps("word");
        ASSERT_TRUE(dict->addUnigramEntry(word.data(), 4, &p));
    }
    const std::vector<UnigramProperty::ShortcutProperty> tooLong = {
            UnigramProperty::ShortcutProperty(&longTarget, 3)};
    const UnigramProperty p = unigram(100, false, &tooLong);
    const std::vector<int> other = cps("other");
    // A target of 49 code points is over the limit and fails the whole addition; the lookup that
    // follows shows that the word was not stored without its shortcut.
    EXPECT_FALSE(dict->addUnigramEntry(other.data(), 5, &p));
    EXPECT_EQ(NO_DICT_POSITION, findWord(dict.get(), "other"));

    ASSERT_TRUE(dict->flushWithGC(dictDir.c_str()));
    auto reopened = openDict(dictDir);
    const std::vector<int> word = cps("word");
    const WordProperty property = reopened->getWordProperty(word.data(), 4);
    const auto &shortcuts = property.getUnigramProperty().getShortcuts();
    // Four additions leave three entries, since the repeated target is matched with the one
    // already stored.
    ASSERT_EQ(3u, shortcuts.size());
    EXPECT_EQ(c, shortcuts[0].getTargetCodePoints());
    EXPECT_EQ(b, shortcuts[1].getTargetCodePoints());
    EXPECT_EQ(15, shortcuts[1].getProbability());
    EXPECT_EQ(a, shortcuts[2].getTargetCodePoints());
}

// A query is matched over exactly the length given, and the answer is cut to fit the buffer. The
// full value of MAX_BIGRAM_COUNT here is 8388608, so a buffer of 3 receives "83" and the
// terminating zero.
TEST(Ver4PatriciaTriePolicyTest, PropertyQueriesMatchWholeKeysOnly) {
    TempDir tempDir;
    auto dict = openDict(createDict(tempDir, "dict"));
    ASSERT_TRUE(dict);
    ASSERT_TRUE(addWord(dict.get(), "one", 1));
    struct Case {
        std::string query;
        int queryLength;
        int bufferSize;
        std::string expected;
    };
    const Case cases[] = {
            {"UNIGRAM_COUNT", 13, 32, "1"},
            {"UNIGRAM", 7, 32, "untouched"},
            // The length given is the query's: a longer text after it does not make a match.
            {"UNIGRAM_COUNTX", 13, 32, "1"},
            {"UNIGRAM_COUNT", 12, 32, "untouched"},
            {"UNIGRAM_COUNTS", 14, 32, "untouched"},
            {"MAX_BIGRAM_COUNT", 16, 3, "83"},
            {"MAX_UNIGRAM_COUNT", 17, 0, "untouched"},
            {"BIGRAM_COUNT", 12, -4, "untouched"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.query + "/" + std::to_string(c.queryLength));
        // Filled anew for each case, so that "untouched" in the result proves nothing was written.
        // This is expected for unknown keys and for buffer sizes of zero or less.
        char result[32] = "untouched";
        dict->getProperty(c.query.c_str(), c.queryLength, result, c.bufferSize);
        EXPECT_EQ(c.expected, std::string(result));
    }
}

TEST(Ver4PatriciaTriePolicyTest, DecayingDictionaryReportsWeightedMaximumCounts) {
    TempDir tempDir;
    auto dict = openDict(createDict(tempDir, "dict", 403,
                                    {{"USES_FORGETTING_CURVE", "1"},
                                     {"HAS_HISTORICAL_INFO", "1"},
                                     {"MAX_BIGRAM_COUNT", "10000"},
                                     {"MAX_UNIGRAM_COUNT", "100"}}));
    ASSERT_TRUE(dict);
    // The limits reported by a decaying dictionary lie a fifth above those in its header: 10000
    // gives 12000, and 100 gives 120.
    EXPECT_EQ(12000, property(dict.get(), "MAX_BIGRAM_COUNT"));
    EXPECT_EQ(120, property(dict.get(), "MAX_UNIGRAM_COUNT"));
    TempDir otherDir;
    auto plain = openDict(createDict(otherDir, "dict"));
    // A dictionary without decay reports its limit without the added fifth; 8388608 is 2 to the
    // power of 23.
    EXPECT_EQ(8388608, property(plain.get(), "MAX_BIGRAM_COUNT"));
}

TEST(Ver4PatriciaTriePolicyTest, DecayingDictionaryWithoutHistoryIsRefused) {
    TempDir tempDir;
    const std::string dictDir =
            createDict(tempDir, "dict", 403, {{"USES_FORGETTING_CURVE", "1"}, {"HAS_HISTORICAL_INFO", "0"}});
    // Creating the files succeeds with this combination and only opening refuses it. Checking the
    // path first keeps a failed creation from passing as the expected refusal.
    ASSERT_FALSE(dictDir.empty());
    EXPECT_FALSE(openDict(dictDir));
}

TEST(Ver4PatriciaTriePolicyTest, DecayingDictionaryIsTruncatedToItsMaximum) {
    TempDir tempDir;
    // The clock stands at the same time the words are given below, so they have no age when the
    // collection runs and the limit of 2 alone decides what is dropped.
    TimeKeeper::startTestModeWithForceCurrentTime(1000000);
    const std::string dictDir = createDict(
            tempDir, "dict", 403,
            {{"USES_FORGETTING_CURVE", "1"}, {"HAS_HISTORICAL_INFO", "1"}, {"MAX_UNIGRAM_COUNT", "2"}});
    auto dict = openDict(dictDir);
    ASSERT_TRUE(dict);
    // Three words used at the same time.
    for (const char *word : {"aa", "bb", "cc"}) {
        const std::vector<int> codePoints = cps(word);
        // All three words get the same probability, time and remaining values, which leaves their
        // position as the tie-breaker.
        const UnigramProperty property(false, false, false, 100, 1000000, 1, 1, nullptr);
        ASSERT_TRUE(dict->addUnigramEntry(codePoints.data(), 2, &property));
    }
    ASSERT_TRUE(dict->flushWithGC(dictDir.c_str()));
    // The forced time is state shared by the whole process, so it is given back once the
    // collection is done.
    TimeKeeper::stopTestMode();
    auto reopened = openDict(dictDir);
    ASSERT_TRUE(reopened);
    const std::vector<std::string> words = allWords(reopened.get());
    // Counts the three known words rather than the length of the list, so another entry in the
    // enumeration would not disturb the result.
    int wordCount = 0;
    for (const std::string &word : words) {
        wordCount += (word == "aa" || word == "bb" || word == "cc") ? 1 : 0;
    }
    // Equal probabilities and times go by position: the first word written goes first.
    EXPECT_EQ(2, wordCount);
    // With two words left, "aa" gone and "cc" present, the other survivor must be "bb".
    EXPECT_EQ(NO_DICT_POSITION, findWord(reopened.get(), "aa"));
    EXPECT_NE(NO_DICT_POSITION, findWord(reopened.get(), "cc"));
}

TEST(Ver4PatriciaTriePolicyTest, ReadOnlyDictionaryRefusesEveryChange) {
    TempDir tempDir;
    const std::string dictDir = createDict(tempDir, "dict");
    {
        // The writing dictionary lives in its own block, so it is gone before the same files are
        // opened read-only.
        auto dict = openDict(dictDir);
        ASSERT_TRUE(addWord(dict.get(), "word", 100));
        ASSERT_TRUE(dict->flush(dictDir.c_str()));
    }
    auto dict = openDict(dictDir, false /* isUpdatable */);
    ASSERT_TRUE(dict);
    EXPECT_EQ(100, wordProbability(dict.get(), "word"));
    EXPECT_FALSE(addWord(dict.get(), "other", 100));
    EXPECT_FALSE(removeWord(dict.get(), "word"));
    EXPECT_FALSE(addNgram(dict.get(), prevWord("word"), "word", 10));
    // Both kinds of flush are refused as well, even though no change is waiting to be written.
    EXPECT_FALSE(dict->flush(dictDir.c_str()));
    EXPECT_FALSE(dict->flushWithGC(dictDir.c_str()));
    // Collecting would need a flush, which this dictionary refuses, so it must not ask for one.
    EXPECT_FALSE(dict->needsToRunGC(true));
    EXPECT_EQ(100, wordProbability(dict.get(), "word"));
}

TEST(Ver4PatriciaTriePolicyTest, FlushWritesExactlyTwoPrivateFilesAndAcceptsATrailingSlash) {
    // All three spellings must name the same directory. If the slash were kept, a name formed by
    // appending ".tmp" would lie inside the dictionary as "dict/.tmp" instead of beside it as
    // "dict.tmp".
    for (const std::string suffix : {"", "/", "//"}) {
        SCOPED_TRACE(suffix);
        TempDir tempDir;
        const std::string dictDir = createDict(tempDir, "dict");
        auto dict = openDict(dictDir);
        ASSERT_TRUE(addWord(dict.get(), "word", 100));
        // A leftover temporary directory of this dictionary is cleared first.
        ASSERT_EQ(0, mkdir((dictDir + ".tmp").c_str(), 0700));
        ASSERT_TRUE(dict->flush((dictDir + suffix).c_str()));
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(dictDir)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        // The directory listing is compared as a whole, so a stray file left by the flush would
        // fail the test. The names are sorted first because directory iteration has no set order.
        EXPECT_EQ((std::vector<std::string>{"dict.body", "dict.header"}), names);
        EXPECT_EQ(0700, fileMode(dictDir));
        EXPECT_EQ(0600, fileMode(dictDir + "/dict.header"));
        EXPECT_EQ(0600, fileMode(dictDir + "/dict.body"));
        // The helper directories beside the dictionary must be gone after a successful flush,
        // including the one planted above.
        EXPECT_FALSE(std::filesystem::exists(dictDir + ".tmp"));
        EXPECT_FALSE(std::filesystem::exists(dictDir + ".old"));
        EXPECT_EQ(100, wordProbability(openDict(dictDir).get(), "word"));
    }
}

// Puts something in the way of the flush that it may not clear, then checks three things: the
// flush reports failure, the files of the earlier flush still open, and data outside the
// dictionary is unchanged.
TEST(Ver4PatriciaTriePolicyTest, FailedFlushLeavesOldDictionaryAndForeignFilesAlone) {
    enum class Obstacle { ForeignFileInTemp, SymlinkTemp, SubdirectoryInOld };
    for (const Obstacle obstacle :
         {Obstacle::ForeignFileInTemp, Obstacle::SymlinkTemp, Obstacle::SubdirectoryInOld}) {
        SCOPED_TRACE(static_cast<int>(obstacle));
        TempDir tempDir;
        const std::string dictDir = createDict(tempDir, "dict");
        {
            // "kept" is on disk before the obstacle is set up, so it marks the state that has to
            // survive.
            auto dict = openDict(dictDir);
            ASSERT_TRUE(addWord(dict.get(), "kept", 100));
            ASSERT_TRUE(dict->flush(dictDir.c_str()));
        }
        // Lies beside the dictionary and becomes the target of the link in the SymlinkTemp case.
        // Clearing or filling the temporary directory through that link would change its contents.
        const std::string precious = tempDir.file("precious");
        ASSERT_EQ(0, mkdir(precious.c_str(), 0700));
        writeFile(precious + "/data", {1, 2, 3});
        switch (obstacle) {
            case Obstacle::ForeignFileInTemp:
                ASSERT_EQ(0, mkdir((dictDir + ".tmp").c_str(), 0700));
                writeFile(dictDir + ".tmp/notes.txt", {1});
                break;
            case Obstacle::SymlinkTemp:
                ASSERT_EQ(0, symlink(precious.c_str(), (dictDir + ".tmp").c_str()));
                break;
            // Here the temporary name is free and the trouble lies in the ".old" directory, whose
            // subdirectory stands in the way.
            case Obstacle::SubdirectoryInOld:
                ASSERT_EQ(0, mkdir((dictDir + ".old").c_str(), 0700));
                ASSERT_EQ(0, mkdir((dictDir + ".old/inner").c_str(), 0700));
                break;
        }
        auto dict = openDict(dictDir);
        ASSERT_TRUE(addWord(dict.get(), "lost", 100));
        EXPECT_FALSE(dict->flush(dictDir.c_str()));
        // After the failed flush the open dictionary reports itself corrupted, which tells its
        // holder not to go on as if "lost" had been saved.
        EXPECT_TRUE(dict->isCorrupted());
        EXPECT_EQ(std::vector<uint8_t>({1, 2, 3}), readFile(precious + "/data"));
        // A fresh opening reads what is on disk, independent of the instance that failed: "kept"
        // is there and "lost" is not.
        auto old = openDict(dictDir);
        ASSERT_TRUE(old);
        EXPECT_EQ(100, wordProbability(old.get(), "kept"));
        EXPECT_EQ(NO_DICT_POSITION, findWord(old.get(), "lost"));
    }
}

TEST(Ver4PatriciaTriePolicyTest, EnumerationGoesThroughEveryWordOnce) {
    TempDir tempDir;
    auto dict = openDict(createDict(tempDir, "dict"));
    ASSERT_TRUE(dict);
    int codePoints[WORD_CODE_POINT_LIMIT];
    int count = -1;
    // Token 0 starts an enumeration, and a returned 0 means that nothing follows. On an empty
    // dictionary both meet, and the count changes from -1 to 0, which shows that it is written
    // even without a word.
    EXPECT_EQ(0, dict->getNextWordAndNextToken(0, codePoints, &count));
    EXPECT_EQ(0, count);
    for (const char *word : {"b", "a", "ab"}) {
        ASSERT_TRUE(addWord(dict.get(), word, 10));
    }
    // With three words the tokens run 0, 1, 2 and then back to 0: each call gives the word for its
    // token and returns the next token, or 0 after the last.
    EXPECT_EQ(1, dict->getNextWordAndNextToken(0, codePoints, &count));
    // A token beyond the three words ends the enumeration with a count of 0, and the valid token 1
    // still works afterwards.
    EXPECT_EQ(0, dict->getNextWordAndNextToken(5, codePoints, &count));
    EXPECT_EQ(0, count);
    EXPECT_EQ(2, dict->getNextWordAndNextToken(1, codePoints, &count));
    EXPECT_EQ(0, dict->getNextWordAndNextToken(2, codePoints, &count));
    std::vector<std::string> words = allWords(dict.get());
    // Sorted because the test fixes which words appear and how often, not the order in which they
    // come.
    std::sort(words.begin(), words.end());
    EXPECT_EQ((std::vector<std::string>{"a", "ab", "b"}), words);
}

}  // namespace
}  // namespace vocabrix::testing_support
