// Format-402 dictionaries as a whole: the ten-file directory (missing, empty, ragged and damaged
// files), the flush exchange and its refusals, updates with their node flags, the refused word
// removal and garbage collection. The reference model runs over both formats in ver4_common.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/patricia_trie_reading_utils.h"
#include "libDict/utils/time_keeper.h"
#include "tests/libDict/suggest/policyimpl/dictionary/structure/backward/v402/v402_test_support.h"

namespace vocabrix::testing_support {
namespace {

using Bytes = std::vector<uint8_t>;

// The bare names go into a set because the directory iterator gives no particular order.
std::set<std::string> directoryEntries(const std::string &dir) {
    std::set<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(V402DirectoryTest, EveryFileMustBePresentButMayBeEmpty) {
    TempDir tempDir;
    const std::string dictDir = createFilledDict402(tempDir);
    ASSERT_FALSE(dictDir.empty());
    const std::vector<std::string> names = dictFileNames();
    // Comparing whole sets also catches a file too many, such as a leftover of the flush, and not
    // just a missing one.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), directoryEntries(dictDir));
    EXPECT_EQ(0700, fileMode(dictDir));
    for (const std::string &name : names) {
        EXPECT_EQ(0600, fileMode(dictDir + "/" + name)) << name;
    }
    ASSERT_TRUE(openDict402(dictDir));
    for (const std::string &name : names) {
        SCOPED_TRACE("without " + name);
        const Bytes original = readFile(dictDir + "/" + name);
        std::filesystem::remove(dictDir + "/" + name);
        EXPECT_FALSE(openDict402(dictDir));
        // The file is put back before the next round, so each round lacks exactly one file.
        writeFile(dictDir + "/" + name, original);
    }
    // Every content file empty: the dictionary opens (and holds no words).
    for (size_t i = 1; i < names.size(); ++i) {
        // The loop starts at 1 to spare the header, which dictFileNames has to list first: without
        // a readable header the dictionary would not open at all.
        writeFile(dictDir + "/" + names[i], {});
    }
    auto dict = openDict402(dictDir);
    ASSERT_TRUE(dict);
    EXPECT_TRUE(allWords(dict.get()).empty());
    EXPECT_EQ(NO_PROBABILITY_VALUE, wordProbability(dict.get(), "the"));
}

// The combination that is refused is a forgetting curve without historical info. Creating such a
// directory still succeeds; the refusal comes from opening it, which is why the two steps are
// checked apart.
TEST(V402DirectoryTest, HeaderFlagsDecideValidityAndUpdatability) {
    struct Case {
        const char *name;
        Attributes attributes;
        bool opens;
    };
    const Case cases[] = {
            {"plain", {}, true},
            {"decaying with history", {{"USES_FORGETTING_CURVE", "1"}, {"HAS_HISTORICAL_INFO", "1"}}, true},
            {"decaying without history",
             {{"USES_FORGETTING_CURVE", "1"}, {"HAS_HISTORICAL_INFO", "0"}},
             false},
            {"history only", {{"USES_FORGETTING_CURVE", "0"}, {"HAS_HISTORICAL_INFO", "1"}}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tempDir;
        const std::string dictDir = createDict402(tempDir, "dict", c.attributes);
        ASSERT_FALSE(dictDir.empty());
        EXPECT_EQ(c.opens, openDict402(dictDir) != nullptr);
    }
    TempDir tempDir;
    const std::string dictDir = createFilledDict402(tempDir);
    // The second argument opens the dictionary without updates. Lookups work as usual, while
    // adding and flushing report failure and a collection is never asked for.
    auto readOnly = openDict402(dictDir, false);
    ASSERT_TRUE(readOnly);
    EXPECT_EQ(100, wordProbability(readOnly.get(), "there"));
    EXPECT_FALSE(addWord(readOnly.get(), "new", 10));
    EXPECT_FALSE(readOnly->flush(dictDir.c_str()));
    EXPECT_FALSE(readOnly->needsToRunGC(false));
}

TEST(V402DirectoryTest, RaggedProbabilityFileIsRefused) {
    TempDir tempDir;
    const std::string dictDir = createFilledDict402(tempDir);
    Bytes freq = readFile(dictDir + "/dict.freq");
    // Plain probability records are two bytes long, so a single extra byte cannot be a whole
    // record. Taking it off again shows that the length alone caused the refusal.
    freq.push_back(0);
    writeFile(dictDir + "/dict.freq", freq);
    EXPECT_FALSE(openDict402(dictDir));
    freq.pop_back();
    writeFile(dictDir + "/dict.freq", freq);
    EXPECT_TRUE(openDict402(dictDir));
}

TEST(V402DirectoryTest, FlushExchangeRefusesForeignWorkDirectories) {
    struct Case {
        const char *name;
        // Sets up what the flush will find at its work directory, the dictionary path plus ".tmp".
        // The second path lies beside the dictionary and serves as the target of the symbolic
        // link.
        std::function<void(const std::string &tmpDir, const std::string &outside)> prepare;
        bool flushes;
    };
    const Case cases[] = {
            {"no leftover", [](const std::string &, const std::string &) {}, true},
            {"leftover of own files",
             [](const std::string &tmp, const std::string &) {
                 std::filesystem::create_directory(tmp);
                 // The name is one of the dictionary's own and the content is junk, so this
                 // leftover may be replaced, and none of its bytes may reach the new dictionary.
                 writeFile(tmp + "/dict.trie", {1, 2});
             },
             true},
            {"leftover holding a subdirectory",
             [](const std::string &tmp, const std::string &) {
                 std::filesystem::create_directories(tmp + "/sub");
             },
             false},
            {"leftover holding a foreign file",
             [](const std::string &tmp, const std::string &) {
                 std::filesystem::create_directory(tmp);
                 writeFile(tmp + "/notes.txt", {1});
             },
             false},
            {"symbolic link",
             [](const std::string &tmp, const std::string &outside) {
                 std::filesystem::create_directory(outside);
                 // The link target holds a file with one of the dictionary's own names, so a flush
                 // that followed the link would take it for an ordinary leftover and clear it. The
                 // check for outside/dict.trie further down would then fail.
                 writeFile(outside + "/dict.trie", {1});
                 std::filesystem::create_directory_symlink(outside, tmp);
             },
             false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tempDir;
        const std::string dictDir = createFilledDict402(tempDir);
        const std::string outside = tempDir.file("outside");
        c.prepare(dictDir + ".tmp", outside);
        auto dict = openDict402(dictDir);
        ASSERT_TRUE(dict);
        ASSERT_TRUE(addWord(dict.get(), "new", 42));
        // The trailing slash is deliberate: the path must still name the same directory, with the
        // work directory beside it and not inside it.
        EXPECT_EQ(c.flushes, dict->flush((dictDir + "/").c_str()));
        auto reopened = openDict402(dictDir);
        ASSERT_TRUE(reopened);
        // The reopened dictionary shows what reached the disk. After a refused flush the new word
        // is missing but the old words are intact, so a refusal leaves the previous files usable.
        EXPECT_EQ(c.flushes ? 42 : NO_PROBABILITY_VALUE, wordProbability(reopened.get(), "new"));
        EXPECT_EQ(100, wordProbability(reopened.get(), "there"));
        if (std::filesystem::exists(outside)) {
            EXPECT_TRUE(std::filesystem::exists(outside + "/dict.trie"));
        }
        // The old directory may exist under this name during the exchange, but it must not remain,
        // whether the flush succeeded or was refused.
        EXPECT_FALSE(std::filesystem::exists(dictDir + ".old"));
    }
}

// The has-bigrams and has-shortcut-targets bits of "ab", "abx" and "abc" as written to the trie file
// (a plain flush writes the trie as it stands, so the open dictionary's positions hold).
void expectListFlags(V402Policy *const dict, const std::string &dictDir) {
    // The flags are read from the file, so the dictionary must have been written to dictDir and
    // its node positions must still match that file. The callers ensure this with a flush or by
    // reopening after the collection.
    const Bytes trie = readFile(dictDir + "/dict.trie");
    const std::vector<std::pair<std::string, int>> expectations = {
            {"ab", PatriciaTrieReadingUtils::FLAG_HAS_BIGRAMS},
            {"abx", PatriciaTrieReadingUtils::FLAG_HAS_SHORTCUT_TARGETS},
            {"abc", 0}};
    for (const auto &[word, bits] : expectations) {
        SCOPED_TRACE(word);
        const int pos = findWord(dict, word);
        ASSERT_NE(NO_DICT_POSITION, pos);
        ASSERT_LT(static_cast<size_t>(pos), trie.size());
        // The byte at a node's position holds its flags. Masking with both bits checks the
        // unwanted one too: "ab" has to show bigrams and no shortcuts, "abx" the reverse, and
        // "abc" neither.
        EXPECT_EQ(bits,
                  trie[static_cast<size_t>(pos)] & (PatriciaTrieReadingUtils::FLAG_HAS_BIGRAMS |
                                                    PatriciaTrieReadingUtils::FLAG_HAS_SHORTCUT_TARGETS));
    }
}

TEST(V402DictionaryTest, UpdatesKeepNodeFlagsAndRemovalIsRefused) {
    TempDir tempDir;
    const std::string dictDir = createDict402(tempDir);
    auto dict = openDict402(dictDir);
    ASSERT_TRUE(dict);
    ASSERT_TRUE(addWord(dict.get(), "abc", 100));
    // "ab" is a prefix of the stored "abc", so the trie has to split that node, and "abx" then
    // branches off behind it. The flag checks therefore run on nodes that have been restructured.
    ASSERT_TRUE(addWord(dict.get(), "ab", 90));
    ASSERT_TRUE(addWord(dict.get(), "abx", 80));
    // Despite its name this reads no flag bits: it returns whether the word has bigrams and
    // whether it has shortcuts, judged by the lists themselves. The local named property hides the
    // helper function of that name inside the lambda.
    const auto nodeFlags = [](V402Policy *const d, const std::string &word) {
        const std::vector<int> codePoints = cps(word);
        const WordProperty property =
                d->getWordProperty(codePoints.data(), static_cast<int>(codePoints.size()));
        return std::make_pair(!property.getBigramProperties().empty(),
                              !property.getUnigramProperty().getShortcuts().empty());
    };
    ASSERT_TRUE(addNgram(dict.get(), prevWord("ab"), "abc", 60));
    // "abx" exists already, so this is an update of its node that attaches a shortcut list; the
    // unigram count below stays at 3.
    ASSERT_TRUE(addWordWithShortcut(dict.get(), "abx", 80, "abc", 15));
    EXPECT_EQ(std::make_pair(true, false), nodeFlags(dict.get(), "ab"));
    EXPECT_EQ(std::make_pair(false, true), nodeFlags(dict.get(), "abx"));
    ASSERT_TRUE(dict->flush(dictDir.c_str()));
    expectListFlags(dict.get(), dictDir);
    EXPECT_EQ(3, property(dict.get(), "UNIGRAM_COUNT"));
    EXPECT_EQ(1, property(dict.get(), "BIGRAM_COUNT"));
    // A word cannot be removed; it stays readable and counted.
    EXPECT_FALSE(removeWord(dict.get(), "abc"));
    EXPECT_EQ(100, wordProbability(dict.get(), "abc"));
    EXPECT_EQ(3, property(dict.get(), "UNIGRAM_COUNT"));
    // A sentence start becomes a not-a-word entry that is not counted as a word.
    ASSERT_TRUE(addNgram(dict.get(), prevWord("", true), "ab", 70));
    EXPECT_EQ(3, property(dict.get(), "UNIGRAM_COUNT"));
    EXPECT_EQ(2, property(dict.get(), "BIGRAM_COUNT"));
    EXPECT_EQ(70, ngramProbability(dict.get(), prevWord("", true), "ab"));
    // No maximum was given when the dictionary was created, so this is the default, 2 to the power
    // of 23.
    EXPECT_EQ(8388608, property(dict.get(), "MAX_UNIGRAM_COUNT"));
    ASSERT_TRUE(dict->flushWithGC(dictDir.c_str()));
    auto reopened = openDict402(dictDir);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(60, ngramProbability(reopened.get(), prevWord("ab"), "abc"));
    EXPECT_EQ(70, ngramProbability(reopened.get(), prevWord("", true), "ab"));
    // The collection counts every terminal node of the rebuilt trie, the sentence start included.
    EXPECT_EQ(4, property(reopened.get(), "UNIGRAM_COUNT"));
    EXPECT_EQ(2, property(reopened.get(), "BIGRAM_COUNT"));
    // The flag bits of the rebuilt trie match the lists.
    expectListFlags(reopened.get(), dictDir);
}

// Aged words are written under a pinned clock, and a collection then has to cut six words down to
// a maximum of three. The probabilities are checked before the collection as well, because they
// decide the ranking: a 160, c 120, d and e 80, b 56, f 45. The first two places go to a and c,
// and the third is settled between d and e by age.
TEST(V402DictionaryTest, DecayingDictionaryTrimsToItsMaximum) {
    constexpr int NOW = 1700000000;
    // A time step of the default curve: 30 days to a level down, in 16 steps.
    constexpr int STEP = 2592000 / 16;
    // Pinned until the test ends, however it ends.
    struct PinnedClock {
        // The object is built before the directory and the dictionary and is therefore destroyed
        // after them, so the pinned time covers their whole lives.
        PinnedClock() { TimeKeeper::startTestModeWithForceCurrentTime(NOW); }
        ~PinnedClock() { TimeKeeper::stopTestMode(); }
    } pinnedClock;
    TempDir tempDir;
    const std::string dictDir = createDict402(
            tempDir, "dict",
            {{"USES_FORGETTING_CURVE", "1"}, {"HAS_HISTORICAL_INFO", "1"}, {"MAX_UNIGRAM_COUNT", "3"}});
    auto dict = openDict402(dictDir);
    ASSERT_TRUE(dict);
    EXPECT_EQ(3, property(dict.get(), "MAX_UNIGRAM_COUNT"));
    struct Word {
        const char *word;
        // Level and age together give the probability: at level 1 it is 80 when fresh, 56 after 8
        // steps and 45 after 13. The 1000 seconds of "e" are far less than a step of 162000, so it
        // still reads 80 and ties with "d".
        int level;
        int secondsAgo;
        // As the default curve reads it.
        int probability;
        bool stays;
    };
    // Six words for three places, all young enough for the ageing to keep them: the lowest
    // probabilities go, and of the two equal ones the newer.
    const Word words[] = {
            {"a", 3, 0, 160, true}, {"b", 1, 8 * STEP, 56, false}, {"c", 2, 0, 120, true},
            {"d", 1, 0, 80, false}, {"e", 1, 1000, 80, true},      {"f", 1, 13 * STEP, 45, false},
    };
    for (const Word &w : words) {
        const std::vector<int> codePoints = cps(w.word);
        // The probability of 200 passed here never shows up in a reading: in a decaying dictionary
        // the value is worked out from the level and the time stamp.
        const UnigramProperty unigramProperty = unigram(200, false, nullptr, NOW - w.secondsAgo, w.level);
        ASSERT_TRUE(dict->addUnigramEntry(codePoints.data(), 1, &unigramProperty));
        ASSERT_EQ(w.probability, wordProbability(dict.get(), w.word)) << w.word;
    }
    ASSERT_TRUE(dict->flushWithGC(dictDir.c_str()));
    auto reopened = openDict402(dictDir);
    ASSERT_TRUE(reopened);
    std::vector<std::string> staying;
    for (const Word &w : words) {
        // The clock has not moved, so a word that stays must read exactly as before the
        // collection; a different value would mean that its level or time stamp was lost.
        EXPECT_EQ(w.stays ? w.probability : NO_PROBABILITY_VALUE, wordProbability(reopened.get(), w.word))
                << w.word;
        if (w.stays) {
            // The table lists its words in alphabetical order, so this list is sorted as it grows
            // and only the enumerated words need sorting before the comparison.
            staying.emplace_back(w.word);
        }
    }
    std::vector<std::string> enumerated = allWords(reopened.get());
    std::sort(enumerated.begin(), enumerated.end());
    EXPECT_EQ(staying, enumerated);
    EXPECT_EQ(3, property(reopened.get(), "UNIGRAM_COUNT"));
}

// Every file of the directory with its bytes.
std::map<std::string, Bytes> directorySnapshot(const std::string &dir) {
    // Keyed by name, two snapshots differ when a file was added, removed or changed, whatever
    // order the directory was listed in.
    std::map<std::string, Bytes> files;
    for (const auto &entry : std::filesystem::directory_iterator(dir)) {
        files[entry.path().filename().string()] = readFile(entry.path().string());
    }
    return files;
}

// What the filled dictionary answers.
struct Answers {
    // The two probability lists run parallel to WORDS, so entry i answers for WORDS[i]. A new word
    // there needs a new value at the same place in the expectations.
    std::vector<int> wordProbabilities;
    std::vector<int> ngramProbabilities;
    std::vector<std::string> words;
    int shortcutTargetCount;
};
const char *const WORDS[] = {"the", "then", "there", "a", "ab", "abc", "xyz"};

Answers answersOf(V402Policy *const dict) {
    Answers answers;
    for (const char *word : WORDS) {
        answers.wordProbabilities.push_back(wordProbability(dict, word));
        // The previous word is "the" throughout, so just the bigrams that follow "the" are
        // observed.
        answers.ngramProbabilities.push_back(ngramProbability(dict, prevWord("the"), word));
    }
    answers.words = allWords(dict);
    std::sort(answers.words.begin(), answers.words.end());
    const std::vector<int> xyz = cps("xyz");
    answers.shortcutTargetCount =
            static_cast<int>(dict->getWordProperty(xyz.data(), 3).getUnigramProperty().getShortcuts().size());
    return answers;
}

TEST(V402CorruptionTest, DamagedFilesGiveEmptyAnswersAndAreNeverWritten) {
    const std::vector<int> noProbabilities(std::size(WORDS), NO_PROBABILITY_VALUE);
    const std::vector<int> wordsAsFilled = {100, 100, 100, 100, 100, 100, 90};
    // In the order of WORDS, the filled dictionary has two bigrams behind "the": "there" at index
    // 2 with 50 and "abc" at index 5 with 60.
    const std::vector<int> ngramsAsFilled = {-1, -1, 50, -1, -1, 60, -1};
    const std::vector<std::string> allFilledWords = {"a", "ab", "abc", "the", "then", "there", "xyz"};
    struct Case {
        const char *name;
        const char *extension;
        std::function<Bytes(const Bytes &)> damage;
        bool opens;
        // What is lost depends on which file others lean on. Without probability records the words
        // are still enumerated from the trie, but their probabilities and the bigram answers are
        // gone. Without terminal positions a bigram's target id leads to no node, so bigrams
        // vanish while words keep their values. Without shortcut lists nothing but the shortcut of
        // "xyz" is missing.
        Answers expected;
        bool isCorrupted;
    };
    const auto empty = [](const Bytes &) { return Bytes(); };
    const Case cases[] = {
            {"header cut short",
             ".header",
             [](const Bytes &b) { return Bytes(b.begin(), b.begin() + 10); },
             false,
             {},
             false},
            // The root array promises nodes that are not there: nothing is found, and the reader says why.
            {"trie cut after the root array's head",
             ".trie",
             [](const Bytes &b) { return Bytes(b.begin(), b.begin() + 2); },
             true,
             {noProbabilities, noProbabilities, {}, 0},
             true},
            {"no probability records",
             ".freq",
             empty,
             true,
             {noProbabilities, {-1, -1, -1, -1, -1, -1, -1}, allFilledWords, 1},
             false},
            {"no bigram lists",
             ".bigram_freq",
             empty,
             true,
             {wordsAsFilled, noProbabilities, allFilledWords, 1},
             false},
            {"no terminal positions",
             ".tat",
             empty,
             true,
             {wordsAsFilled, noProbabilities, allFilledWords, 1},
             false},
            {"no shortcut lists",
             ".shortcut_shortcut",
             empty,
             true,
             {wordsAsFilled, ngramsAsFilled, allFilledWords, 0},
             false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tempDir;
        const std::string dictDir = createFilledDict402(tempDir);
        ASSERT_FALSE(dictDir.empty());
        const std::string path = dictDir + "/dict" + c.extension;
        writeFile(path, c.damage(readFile(path)));
        // The snapshot is taken after the damage and before the opening, so a write made by the
        // opening itself would show up as well.
        const auto filesBefore = directorySnapshot(dictDir);
        auto dict = openDict402(dictDir);
        ASSERT_EQ(c.opens, dict != nullptr);
        if (!dict) {
            // A dictionary that does not open has nothing to ask, so the expected answers of such
            // a case are left empty and are not compared.
            continue;
        }
        const Answers answers = answersOf(dict.get());
        EXPECT_EQ(c.expected.wordProbabilities, answers.wordProbabilities);
        EXPECT_EQ(c.expected.ngramProbabilities, answers.ngramProbabilities);
        EXPECT_EQ(c.expected.words, answers.words);
        EXPECT_EQ(c.expected.shortcutTargetCount, answers.shortcutTargetCount);
        // This is checked after the lookups, so that damage noticed while reading counts too. An
        // empty content file is not corruption; a trie that promises nodes it does not have is.
        EXPECT_EQ(c.isCorrupted, dict->isCorrupted());
        // Changes to a damaged dictionary stay in memory; its files change only by a flush.
        TempDir scratch;
        // The exercise gets a scratch directory for its output, so a difference in the
        // dictionary's own directory can only come from an unwanted write.
        exercise(dict.get(), scratch.path());
        EXPECT_EQ(filesBefore, directorySnapshot(dictDir));
    }
}

TEST(V402CorruptionTest, RandomlyDamagedFilesAreAnsweredAndNeverWritten) {
    TempDir tempDir;
    const std::string dictDir = createFilledDict402(tempDir);
    ASSERT_FALSE(dictDir.empty());
    // The fixed seed makes the damage the same on each run, and the raw generator output is used
    // instead of a distribution because the standard fixes the former and not the latter. A
    // failure can thus be repeated from the file and round in the trace.
    std::mt19937 random(402);
    for (const std::string &name : dictFileNames()) {
        const std::string path = dictDir + "/" + name;
        const Bytes original = readFile(path);
        for (int round = 0; round < 16; ++round) {
            SCOPED_TRACE(name + " round " + std::to_string(round));
            Bytes damaged = original;
            // An empty file has no byte to damage, and the remainder by its size below would
            // divide by zero.
            if (!damaged.empty()) {
                const int flips = 1 + static_cast<int>(random() % 4);
                for (int i = 0; i < flips; ++i) {
                    const size_t pos = random() % damaged.size();
                    // Rounds 0, 3, 6, 9, 12 and 15 replace whole bytes, which gives wild values;
                    // the other ten flip single bits, which gives values close to plausible ones.
                    // One to four places are hit, and they may coincide.
                    damaged[pos] = (round % 3 == 0)
                                           ? static_cast<uint8_t>(random())
                                           : static_cast<uint8_t>(damaged[pos] ^ (1u << (random() % 8)));
                }
                // Rounds 3, 7, 11 and 15 also cut the file. The new length is below the old one,
                // from 0 up to one byte short, so these rounds cover empty and ragged files too.
                if (round % 4 == 3) {
                    damaged.resize(random() % damaged.size());
                }
            }
            writeFile(path, damaged);
            const auto filesBefore = directorySnapshot(dictDir);
            auto dict = openDict402(dictDir);
            // Either outcome is accepted here: the damage may be refused at opening or carried
            // into the exercise. The files are compared in both cases.
            if (dict) {
                TempDir scratch;
                exercise(dict.get(), scratch.path());
            }
            EXPECT_EQ(filesBefore, directorySnapshot(dictDir));
        }
        // Restoring the file keeps the damage to one file at a time. The opening after the loops
        // confirms it, since the bigram from "the" to "there" reads 50 again.
        writeFile(path, original);
    }
    auto dict = openDict402(dictDir);
    ASSERT_TRUE(dict);
    EXPECT_EQ(50, ngramProbability(dict.get(), prevWord("the"), "there"));
}

}  // namespace
}  // namespace vocabrix::testing_support
