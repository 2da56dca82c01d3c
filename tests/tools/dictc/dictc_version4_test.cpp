// dictc --format 403: the directory opens through the structure factory as an updatable dictionary
// holding exactly the compiled words, bigrams and shortcuts; the output is replaced atomically; and
// the same word lists compiled as format 2 and as format 403 give the same suggestions.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "libDict/defines.h"
#include "libDict/suggest/core/policy/dictionary_header_structure_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v2/patricia_trie_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_patricia_trie_policy.h"
#include "tests/libDict/suggest/facade/suggest_test_support.h"
#include "tools/dictc/dictc_command.h"

namespace vocabrix {
namespace {

using namespace testing_support;

// One row of the word list. The fields are written to the file as they stand, so nothing here
// checks a probability or a flag; judging them is left to dictc. The field order matters, because
// the tables below fill the struct by position, as in {"xxx", 5, "blacklisted"}.
struct WordRow {
    std::string word;
    int probability;
    std::string flags;  // as in the word list: "", "not_a_word", "blacklisted"
};
using PairRow = std::tuple<std::string, std::string, int>;  // word, next word or target, probability

// The input of one dictc run. Rows keep their order on the way into the files, and both words of a
// bigram must also be in `words`, or dictc refuses the input. A shortcut target need not be: "OK"
// and "for" are targets without a row of their own.
struct WordLists {
    std::vector<WordRow> words;
    std::vector<PairRow> bigrams;
    std::vector<PairRow> shortcuts;
};

// A small list whose exact numbers the tests below repeat, so a change here also changes the
// expected header counts, probabilities and shortcuts.
WordLists readableLists() {
    WordLists lists;
    // There are 21 rows, flagged ones included, which is the UNIGRAM_COUNT expected below. "xxx"
    // and "fo" stand for the two kinds of flagged word.
    lists.words = {{"hello", 180, ""},     {"help", 120, ""},  {"held", 100, ""}, {"hell", 90, ""},
                   {"the", 200, ""},       {"tea", 120, ""},   {"ten", 110, ""},  {"cat", 150, ""},
                   {"car", 140, ""},       {"world", 120, ""}, {"word", 130, ""}, {"we", 160, ""},
                   {"a", 180, ""},         {"I", 170, ""},     {"dog", 120, ""},  {"don't", 130, ""},
                   {"and", 240, ""},       {"ok", 100, ""},    {"okay", 110, ""}, {"xxx", 5, "blacklisted"},
                   {"fo", 0, "not_a_word"}};
    // Seven pairs, the BIGRAM_COUNT expected below. The steps run from 0 to 15 with both ends
    // present, and two pairs lead to flagged words.
    lists.bigrams = {{"the", "cat", 12}, {"the", "world", 9}, {"the", "car", 3}, {"the", "dog", 0},
                     {"and", "the", 15}, {"the", "xxx", 12},  {"the", "fo", 3}};
    lists.shortcuts = {{"ok", "okay", 15}, {"ok", "OK", 3}, {"fo", "for", 14}};
    return lists;
}

// Some thousands of lower-case words (so that every letter can be typed), with flags, bigrams that
// mostly start at a few popular words, and shortcuts.
WordLists generatedLists(unsigned seed) {
    // The standard fixes the output sequence of mt19937, and the draws below use a plain remainder
    // instead of a distribution class, whose results may differ between libraries. One seed
    // therefore gives the same lists everywhere, and adding or moving a draw changes everything
    // after it.
    std::mt19937 random(seed);
    WordLists lists = readableLists();
    std::set<std::string> listed;
    // The readable words count as taken, so a random word cannot repeat one of them.
    for (const WordRow &row : lists.words) listed.insert(row.word);
    // Index of the first generated word. The draws below count from here to leave the readable
    // rows alone.
    const std::size_t readableCount = lists.words.size();
    while (lists.words.size() < readableCount + 3000) {
        std::string word;
        // random() % 8 is 0 to 7, so a word has 2 to 9 letters. The typing test relies on the
        // minimum of 2 when it swaps or drops a letter.
        const int length = 2 + static_cast<int>(random() % 8);
        for (int i = 0; i < length; ++i) word += static_cast<char>('a' + random() % 26);
        // There are only 26 * 26 = 676 two-letter words, so repeats do turn up. A repeat is
        // dropped before its flags and probability are drawn, and the loop goes on until 3000 new
        // words are in.
        if (!listed.insert(word).second) continue;
        // Of the 50 values, 0 and 1 set a flag, so about one word in 50 is not a word and as many
        // are blacklisted.
        const unsigned flags = random() % 50;
        lists.words.push_back({word, static_cast<int>(random() % 256),
                               flags == 0 ? "not_a_word" : (flags == 1 ? "blacklisted" : "")});
    }
    std::set<std::pair<std::string, std::string>> pairs;
    for (const auto &[word, next, probability] : lists.bigrams) pairs.insert({word, next});
    // The 6000 include the seven readable pairs. A pair drawn twice is skipped, so each (word,
    // next word) occurs once.
    while (lists.bigrams.size() < 6000) {
        const std::size_t a = readableCount + random() % (lists.words.size() - readableCount);
        // Half of the draws are folded onto the first 20 generated words. With readableCount 21
        // and a = 1234, a % 20 is 14 and the pair starts at word 35. These few words thus get long
        // bigram lists, while the other draws spread over all generated words.
        const std::size_t from = random() % 2 == 0 ? readableCount + a % 20 : a;
        const std::size_t to = random() % lists.words.size();
        if (!pairs.insert({lists.words[from].word, lists.words[to].word}).second) continue;
        lists.bigrams.emplace_back(lists.words[from].word, lists.words[to].word,
                                   static_cast<int>(random() % 16));
    }
    std::set<std::pair<std::string, std::string>> shortcuts;
    for (const auto &[word, target, probability] : lists.shortcuts) shortcuts.insert({word, target});
    while (lists.shortcuts.size() < 400) {
        // Shortcuts hang on the first 300 generated words only, so some words get several. The
        // references stay valid because this loop adds to `shortcuts` and leaves `words`
        // unchanged.
        const std::string &word = lists.words[readableCount + random() % 300].word;
        const std::string &target = lists.words[random() % lists.words.size()].word;
        // No listed word contains "!", so the suffix makes each target a text that is not itself a
        // word of the dictionary.
        if (!shortcuts.insert({word, target + "!"}).second) continue;
        lists.shortcuts.emplace_back(word, target + "!", static_cast<int>(random() % 16));
    }
    return lists;
}

// The stream is a temporary that is flushed and closed at the end of the statement, so the text is
// on disk before the caller goes on. An existing file is truncated, and binary mode keeps the
// bytes as given.
void writeFile(const std::string &path, const std::string &text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Writes the three lists into `dir` and runs dictc on them; the exit code.
int runDictcOn(const TempDir &dir, const WordLists &lists, const std::string &format,
               const std::string &output, std::string *errors = nullptr,
               const std::vector<std::string> &moreOptions = {}) {
    std::ostringstream words, bigrams, shortcuts;
    for (const WordRow &row : lists.words) {
        // The tab before the flags is written only when there are flags: "hello" gives two fields
        // and "fo" gives three.
        words << row.word << '\t' << row.probability << (row.flags.empty() ? "" : "\t" + row.flags) << '\n';
    }
    for (const auto &[word, next, probability] : lists.bigrams)
        bigrams << word << '\t' << next << '\t' << probability << '\n';
    for (const auto &[word, target, probability] : lists.shortcuts) {
        shortcuts << word << '\t' << target << '\t' << probability << '\n';
    }
    // The names are fixed, so a second run in the same directory overwrites the lists of the
    // first. The files stay there afterwards, and the replacement test counts them among the
    // expected entries.
    writeFile(dir.file("w.tsv"), words.str());
    writeFile(dir.file("b.tsv"), bigrams.str());
    writeFile(dir.file("s.tsv"), shortcuts.str());
    std::ostringstream out, err;
    // Locale, date and description are constants, because the header checks compare against them
    // and two runs must give equal bytes.
    std::vector<std::string> args = {"--words",
                                     dir.file("w.tsv"),
                                     "--bigrams",
                                     dir.file("b.tsv"),
                                     "--shortcuts",
                                     dir.file("s.tsv"),
                                     "--locale",
                                     "en_US",
                                     "--date",
                                     "1700000000",
                                     "--description",
                                     "Test",
                                     "--format",
                                     format,
                                     "-o",
                                     output};
    args.insert(args.end(), moreOptions.begin(), moreOptions.end());
    // dictc runs inside the test process with string streams, so its exit code and messages can be
    // checked directly.
    const int exitCode = dictc::runDictc(args, out, err);
    // Overwritten on success as well, so a string reused for several runs holds the messages of
    // the last one only.
    if (errors != nullptr) *errors = err.str();
    return exitCode;
}

std::vector<int> cps(const std::string &text) {
    return toCodePoints(text);
}

// The length passed is the number of code points, not of UTF-8 bytes. A word that is not in the
// dictionary gives NO_DICT_POSITION.
int positionOf(const DictionaryStructureWithBufferPolicy *dict, const std::string &word) {
    const std::vector<int> codePoints = cps(word);
    return dict->getTerminalPtNodePositionOfWord(codePoints.data(), static_cast<int>(codePoints.size()),
                                                 false);
}

// An empty `prev` asks for the word alone, otherwise for the word after `prev`. The position is
// passed on even when the word was not found; the cases for "hel" and "cats" rely on that giving
// NO_PROBABILITY_VALUE.
int probabilityOf(const DictionaryStructureWithBufferPolicy *dict, const std::string &prev,
                  const std::string &word) {
    const int position = positionOf(dict, word);
    if (prev.empty()) return dict->getProbabilityOfPtNode(nullptr, position);
    const int prevPosition[1] = {positionOf(dict, prev)};
    return dict->getProbabilityOfPtNode(prevPosition, position);
}

// Gives "?" when the header lacks the key, which the demotion rate test uses to tell an absent
// value from a stored one. Each code point is cut down to one char, so this suits ASCII values
// only.
std::string headerValue(const DictionaryStructureWithBufferPolicy *dict, const char *key) {
    // Zeroed first, so that a value shorter than the array is followed by the 0 that ends the loop
    // below.
    int value[64] = {};
    dict->getHeaderStructurePolicy()->readHeaderValueOrQuestionMark(key, value, 64);
    std::string text;
    for (int i = 0; value[i] != 0; ++i) text += static_cast<char>(value[i]);
    return text;
}

int modeOf(const std::string &path) {
    struct stat status {};
    // lstat looks at the path itself and does not follow a symbolic link. The mask drops the file
    // type bits, so a regular file with mode 0100644 gives 0644; -1 cannot equal any mode and
    // marks a failed call.
    return ::lstat(path.c_str(), &status) == 0 ? static_cast<int>(status.st_mode & 0777) : -1;
}

// Lists one level, without descending. Directory order is unspecified, hence the sort, and callers
// must write their expected names in sorted order. Hidden entries are included, so a temporary
// directory left behind would show.
std::vector<std::string> entriesOf(const std::string &dir) {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A file that cannot be opened reads as an empty string, so compare against text known not to be
// empty.
std::string contentsOf(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Compiles the readable list once, then checks the result from the outside in: type and header,
// probabilities, word properties, files and modes, and finally a second compile that must give the
// same bytes.
TEST(DictcVersion4Test, OpensThroughTheFactoryWithTheCompiledContents) {
    TempDir dir;
    const std::string output = dir.file("en_US");
    std::string errors;
    ASSERT_EQ(runDictcOn(dir, readableLists(), "403", output, &errors), dictc::EXIT_OK) << errors;
    const auto dict = DictionaryStructureWithBufferPolicyFactory::newPolicyForExistingDictFile(output.c_str(),
                                                                                               0, 0, false);
    ASSERT_NE(dict, nullptr);
    // The cast shows that the factory chose the version 4 structure, and the getWordProperty calls
    // below go through this pointer. It does not own anything and is valid only as long as `dict`.
    const auto *const v4 = dynamic_cast<const Ver4PatriciaTriePolicy *>(dict.get());
    ASSERT_NE(v4, nullptr);
    EXPECT_FALSE(dict->isCorrupted());
    EXPECT_EQ(dict->getHeaderStructurePolicy()->getFormatVersionNumber(), 403);
    EXPECT_EQ(headerValue(dict.get(), "date"), "1700000000");
    EXPECT_EQ(headerValue(dict.get(), "locale"), "en_US");
    EXPECT_EQ(headerValue(dict.get(), "description"), "Test");
    EXPECT_EQ(headerValue(dict.get(), "UNIGRAM_COUNT"), "21");
    EXPECT_EQ(headerValue(dict.get(), "BIGRAM_COUNT"), "7");
    // Updatable opening works too: the compiled directory is a normal updatable dictionary.
    EXPECT_NE(DictionaryStructureWithBufferPolicyFactory::newPolicyForExistingDictFile(output.c_str(), 0, 0,
                                                                                       true),
              nullptr);

    // A word pair's probability is the one format 2 computes from the bigram's 0..15 step.
    const auto combined = [](int unigram, int bigram) {
        // The step lifts the word's own probability part of the way to 255. For "the cat", 150 and
        // 12 give 13 * (105 / 16.5) = 82.7, cut to 82, so 232. Step 0 still adds 1 / 16.5 of the
        // gap: "the dog" gives 120 + 8 = 128. Step 15 adds 16 / 16.5 of it, so "and the" gives 200
        // + 53 = 253, short of 255.
        return unigram +
               static_cast<int>(static_cast<float>(bigram + 1) * (static_cast<float>(255 - unigram) / 16.5f));
    };
    struct Case {
        const char *prev;
        const char *word;
        int probability;
    };
    // The last two rows differ in cause. "the hello" has no bigram and must not fall back to the
    // 180 of "hello" alone, while "the xxx" is in the bigram list with step 12 but ends in a
    // blacklisted word.
    const std::vector<Case> cases = {
            {"", "the", 200},
            {"", "hello", 180},
            {"", "I", 170},
            {"", "don't", 130},
            {"", "xxx", NO_PROBABILITY_VALUE},  // blacklisted
            {"", "fo", NO_PROBABILITY_VALUE},   // not a word
            {"", "hel", NO_PROBABILITY_VALUE},  // a prefix only
            {"", "cats", NO_PROBABILITY_VALUE},
            {"the", "cat", combined(150, 12)},
            {"the", "dog", combined(120, 0)},
            {"and", "the", combined(200, 15)},
            {"the", "hello", NO_PROBABILITY_VALUE},  // no such pair
            {"the", "xxx", NO_PROBABILITY_VALUE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.prev) + " " + c.word);
        EXPECT_EQ(probabilityOf(dict.get(), c.prev, c.word), c.probability);
    }

    // The temporary from cps lives until the end of the full expression, so its data pointer holds
    // for the call. The 2 is the length in code points.
    const WordProperty ok = v4->getWordProperty(cps("ok").data(), 2);
    std::vector<std::pair<std::string, int>> shortcuts;
    for (const auto &shortcut : ok.getUnigramProperty().getShortcuts()) {
        shortcuts.emplace_back(toUtf8(shortcut.getTargetCodePoints().data(),
                                      static_cast<int>(shortcut.getTargetCodePoints().size())),
                               shortcut.getProbability());
    }
    // The comparison covers the order too. Shortcut probabilities stay the plain 0 to 15 values of
    // the list and are not combined with the word's, unlike those of bigrams.
    EXPECT_EQ(shortcuts, (std::vector<std::pair<std::string, int>>{{"okay", 15}, {"OK", 3}}));
    // "fo" and "xxx" gave no probability above, yet both are stored: their flags can be read back,
    // and "fo" keeps its shortcut to "for".
    const WordProperty fo = v4->getWordProperty(cps("fo").data(), 2);
    EXPECT_TRUE(fo.getUnigramProperty().isNotAWord());
    EXPECT_TRUE(v4->getWordProperty(cps("xxx").data(), 3).getUnigramProperty().isBlacklisted());
    EXPECT_EQ(fo.getUnigramProperty().getShortcuts().size(), 1u);

    // A compiled dictionary is a resource anyone may read.
    EXPECT_EQ(modeOf(output), 0755);
    // The files inside take the name of the directory, here en_US. Comparing the whole listing
    // also shows that nothing else was left in it.
    EXPECT_EQ(entriesOf(output), (std::vector<std::string>{"en_US.body", "en_US.header"}));
    EXPECT_EQ(modeOf(output + "/en_US.header"), 0644);
    EXPECT_EQ(modeOf(output + "/en_US.body"), 0644);

    // The engine's clock is pinned to the given date while compiling, so nothing depends on the time.
    std::filesystem::create_directory(dir.file("again"));
    // The second output has the same last name, since the file names inside follow it, but another
    // parent. Its trailing slash is part of the test: the result must still be again/en_US with
    // en_US.header and en_US.body.
    ASSERT_EQ(runDictcOn(dir, readableLists(), "403", dir.file("again/en_US/")), dictc::EXIT_OK);
    for (const char *file : {"/en_US.header", "/en_US.body"}) {
        EXPECT_EQ(contentsOf(dir.file("again/en_US") + file), contentsOf(output + file)) << file;
    }
}

// Either format keeps the given demotion rate in its header, and the engine makes of it the multiplier
// of the cost of a word break, 100 / rate: the lower the rate, the lower a split such as "the cat" for
// "thecat" scores. Without the option the header holds no rate and the engine takes 100; a rate of 0
// puts every split after the words of one.
TEST(DictcHeaderTest, EitherFormatCarriesTheMultipleWordsDemotionRate) {
    struct Case {
        std::vector<std::string> options;
        const char *stored;  // "?": absent
        // The expected 100 / rate: 200 gives 0.5 and 25 gives 4. Rate 0 cannot be divided by and
        // has the fixed large multiplier 10000000 instead.
        float multiplier;
    };
    // From the highest rate to the lowest: each split scores below the one before, or the same.
    const std::vector<Case> cases = {
            {{"--multiple-words-demotion-rate", "200"}, "200", 0.5f},
            {{"--multiple-words-demotion-rate", "100"}, "100", 1.0f},
            {{}, "?", 1.0f},
            {{"--multiple-words-demotion-rate", "25"}, "25", 4.0f},
            {{"--multiple-words-demotion-rate", "0"}, "0", 10000000.0f},
    };
    for (const char *format : {"2", "403"}) {
        std::vector<std::vector<Result>> answers;
        // answers[i] belongs to cases[i]. A failed ASSERT leaves the whole test, so the score
        // checks after the loop run only when all five answers are there.
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << "format " << format << ", rate " << c.stored);
            TempDir dir;
            const std::string output = dir.file("en_US");
            std::string errors;
            ASSERT_EQ(runDictcOn(dir, readableLists(), format, output, &errors, c.options), dictc::EXIT_OK)
                    << errors;
            // Declared after `dir`, so the engine is destroyed before the directory it was opened
            // from.
            Engine engine(output);
            ASSERT_TRUE(engine.hasStructure());
            const DictionaryStructureWithBufferPolicy *dict =
                    engine.dictionary().getDictionaryStructurePolicy();
            EXPECT_EQ(headerValue(dict, "MULTIPLE_WORDS_DEMOTION_RATE"), c.stored);
            EXPECT_FLOAT_EQ(dict->getHeaderStructurePolicy()->getMultiWordCostMultiplier(), c.multiplier);
            answers.push_back(engine.suggest("thecat"));
            // Read from the session that has just answered, to show that the header's value
            // reached the search and not only the header policy.
            EXPECT_FLOAT_EQ(engine.session().getMultiWordCostMultiplier(), c.multiplier);
            // This must be fatal: splitScore uses the rank as an index, and -1 turned into a
            // size_t would lie far outside the vector.
            ASSERT_NE(rankOf(answers.back(), "the cat"), -1)
                    << testing::PrintToString(wordsOf(answers.back()));
        }
        SCOPED_TRACE(testing::Message() << "format " << format);
        const auto splitScore = [&answers](std::size_t i) {
            return answers[i][static_cast<std::size_t>(rankOf(answers[i], "the cat"))].score;
        };
        EXPECT_GT(splitScore(0), splitScore(1));
        // Case 2 gives no option and must score exactly as an explicit rate of 100 does.
        EXPECT_EQ(splitScore(1), splitScore(2));
        EXPECT_GT(splitScore(2), splitScore(3));
        EXPECT_GT(splitScore(3), splitScore(4));
        // Rank 0 is the best suggestion, so by default the split comes first; at rate 0 the single
        // word "the" has to come before it.
        EXPECT_EQ(rankOf(answers[2], "the cat"), 0);
        EXPECT_LT(rankOf(answers[4], "the"), rankOf(answers[4], "the cat"));
    }
}

// The output is replaced only when compiling succeeded, only when it is a dictionary directory of
// the same name, and no temporary directory stays behind either way.
TEST(DictcVersion4Test, ReplacesTheOutputAtomically) {
    // What stands at the output path before the run under test.
    enum class Existing { NOTHING, DICTIONARY, FOREIGN_DIRECTORY, FILE };
    struct Case {
        const char *name;
        Existing existing;
        bool badInput;
        int exitCode;
        const char *message;
    };
    // An empty message means that none is expected. The check below then passes by itself, because
    // find("") gives 0, so the successful rows are judged by exit code and contents.
    const std::vector<Case> cases = {
            {"new", Existing::NOTHING, false, dictc::EXIT_OK, ""},
            {"over an older dictionary", Existing::DICTIONARY, false, dictc::EXIT_OK, ""},
            {"bad input, nothing there", Existing::NOTHING, true, dictc::EXIT_INPUT_ERROR,
             "is not in the word list"},
            {"bad input over a dictionary", Existing::DICTIONARY, true, dictc::EXIT_INPUT_ERROR,
             "is not in the word list"},
            {"over a directory of other files", Existing::FOREIGN_DIRECTORY, false, dictc::EXIT_INPUT_ERROR,
             "exists and is not a dictionary directory"},
            {"over a file", Existing::FILE, false, dictc::EXIT_INPUT_ERROR,
             "exists and is not a dictionary directory"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string output = dir.file("en");
        // "old" is not in readableLists and "hello" is not in this list, so looking up either word
        // tells which dictionary is at the output path.
        WordLists older;
        older.words = {{"old", 10, ""}};
        switch (c.existing) {
            case Existing::NOTHING:
                break;
            case Existing::DICTIONARY:
                ASSERT_EQ(runDictcOn(dir, older, "403", output), dictc::EXIT_OK);
                break;
            case Existing::FOREIGN_DIRECTORY:
                std::filesystem::create_directory(output);
                writeFile(output + "/notes.txt", "keep");
                break;
            case Existing::FILE:
                writeFile(output, "keep");
                break;
        }
        WordLists lists = readableLists();
        // "then" has no row in the word list, so this one extra pair makes the whole input
        // invalid.
        if (c.badInput) lists.bigrams.emplace_back("the", "then", 1);
        std::string errors;
        // Not fatal on purpose: the state of the output is worth checking even when the exit code
        // is wrong.
        EXPECT_EQ(runDictcOn(dir, lists, "403", output, &errors), c.exitCode);
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        // "en" is missing only when nothing was there and compiling failed; in the other cases the
        // old or the new output stands. The three lists come from runDictcOn, which writes them
        // next to the output, so a leftover temporary directory in this place would be an extra
        // name.
        const std::vector<std::string> expectedEntries =
                c.existing == Existing::NOTHING && c.exitCode != dictc::EXIT_OK
                        ? std::vector<std::string>{"b.tsv", "s.tsv", "w.tsv"}
                        : std::vector<std::string>{"b.tsv", "en", "s.tsv", "w.tsv"};
        EXPECT_EQ(entriesOf(dir.path()), expectedEntries);
        // The result may be null here. Only the branches where a dictionary must exist require it
        // and look into it.
        const auto dict = DictionaryStructureWithBufferPolicyFactory::newPolicyForExistingDictFile(
                output.c_str(), 0, 0, false);
        if (c.exitCode == dictc::EXIT_OK) {
            ASSERT_NE(dict, nullptr);
            EXPECT_EQ(probabilityOf(dict.get(), "", "hello"), 180);
            // The new dictionary replaces the older one as a whole, so the older word must not be
            // found.
            EXPECT_EQ(positionOf(dict.get(), "old"), NO_DICT_POSITION);
        } else if (c.existing == Existing::DICTIONARY) {
            ASSERT_NE(dict, nullptr);
            EXPECT_EQ(probabilityOf(dict.get(), "", "old"), 10);
        } else if (c.existing == Existing::FOREIGN_DIRECTORY) {
            EXPECT_EQ(contentsOf(output + "/notes.txt"), "keep");
        } else if (c.existing == Existing::FILE) {
            EXPECT_EQ(contentsOf(output), "keep");
        }
    }
}

// The lists themselves are valid, so only the format can cause the refusal. It is a usage error,
// distinct from the input error for bad lists, and nothing may appear at the output path.
TEST(DictcVersion4Test, RefusesAnUnknownFormat) {
    TempDir dir;
    // "402" is next to a valid number, and "403x" starts with one, so accepting a numeric prefix
    // would fail here.
    for (const char *format : {"3", "399", "402", "", "403x"}) {
        SCOPED_TRACE(format);
        std::string errors;
        EXPECT_EQ(runDictcOn(dir, readableLists(), format, dir.file("out"), &errors),
                  dictc::EXIT_USAGE_ERROR);
        EXPECT_NE(errors.find("--format must be 2 or 403"), std::string::npos) << errors;
        EXPECT_FALSE(std::filesystem::exists(dir.file("out")));
    }
}

// Both formats store the same probabilities for every word and word pair (format 403 keeps the
// combined bigram probability that format 2 computes), so the search ranks and scores alike.
class CrossFormatTest : public testing::Test {
  protected:
    // Must be called inside ASSERT_NO_FATAL_FAILURE: a failed ASSERT returns from this method
    // only, and the test would go on with null engines.
    void compile(const WordLists &lists) {
        std::string errors;
        ASSERT_EQ(runDictcOn(mDir, lists, "2", mDir.file("en.dict"), &errors), dictc::EXIT_OK) << errors;
        ASSERT_EQ(runDictcOn(mDir, lists, "403", mDir.file("en_403"), &errors), dictc::EXIT_OK) << errors;
        mFormat2 = std::make_unique<Engine>(mDir.file("en.dict"));
        mFormat403 = std::make_unique<Engine>(mDir.file("en_403"));
        ASSERT_TRUE(mFormat2->hasStructure());
        ASSERT_TRUE(mFormat403->hasStructure());
        // Without this check, two engines of the same format would agree with each other and the
        // comparison would prove nothing.
        ASSERT_NE(dynamic_cast<const Ver4PatriciaTriePolicy *>(
                          mFormat403->dictionary().getDictionaryStructurePolicy()),
                  nullptr);
    }

    // `kind` only labels failures. `typed` decides between predict and suggest, so a typing case
    // must never have it empty.
    struct Typed {
        std::string kind;
        std::string typed;  // empty: a prediction after `prev`
        std::string prev;
    };

    // Every typed word gives the same ranked words with the same scores and kinds from both.
    void expectSameSuggestions(const std::vector<Typed> &cases) {
        for (const Typed &c : cases) {
            SCOPED_TRACE(c.kind + ": \"" + c.typed + "\" after \"" + c.prev + "\"");
            const std::vector<Result> format2 =
                    c.typed.empty() ? mFormat2->predict(c.prev) : mFormat2->suggest(c.typed, c.prev);
            const std::vector<Result> format403 =
                    c.typed.empty() ? mFormat403->predict(c.prev) : mFormat403->suggest(c.typed, c.prev);
            EXPECT_EQ(wordsOf(format403), wordsOf(format2));
            // The word check above does not stop the test, so the lists may differ in length here;
            // the smaller size keeps both indexes in range. When the words agree, all results are
            // compared.
            for (std::size_t i = 0; i < std::min(format2.size(), format403.size()); ++i) {
                EXPECT_EQ(format403[i].score, format2[i].score) << format2[i].word;
                EXPECT_EQ(format403[i].type, format2[i].type) << format2[i].word;
            }
        }
    }

    // Members are destroyed in reverse order, so the engines go before the directory that holds
    // their dictionaries.
    TempDir mDir;
    std::unique_ptr<Engine> mFormat2;
    std::unique_ptr<Engine> mFormat403;
};

TEST_F(CrossFormatTest, ReadableListGivesTheSameSuggestions) {
    ASSERT_NO_FATAL_FAILURE(compile(readableLists()));
    const std::vector<Result> expected = mFormat2->suggest("helo");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(expected.front().word, "hello");  // the comparison below compares real suggestions
    // The rows demand agreement, not particular words, so cases such as "xxx" or a prediction
    // after "hello" hold even if both engines answer with nothing.
    expectSameSuggestions({{"exact", "hello", ""},
                           {"capitalised", "Hello", ""},
                           {"omission", "helo", ""},
                           {"transposition", "teh", ""},
                           {"proximity", "thw", ""},
                           {"insertion", "helllo", ""},
                           {"apostrophe", "dont", ""},
                           {"completion", "hel", ""},
                           {"shortcut", "ok", ""},
                           {"not a word with a shortcut", "fo", ""},
                           {"blacklisted", "xxx", ""},
                           {"omitted space", "thecat", ""},
                           {"after a previous word", "ca", "the"},
                           {"after a previous word", "wor", "the"},
                           {"prediction", "", "the"},
                           {"prediction", "", "and"},
                           {"prediction without bigrams", "", "hello"}});
}

TEST_F(CrossFormatTest, GeneratedListGivesTheSameSuggestions) {
    const WordLists lists = generatedLists(20240611);
    ASSERT_NO_FATAL_FAILURE(compile(lists));
    static const char *const ROWS[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    // Gives the next key in the row, such as q to w, and for the last key of a row the one before
    // it: p to o, l to k, m to n. A character outside the rows comes back unchanged.
    const auto rightNeighbour = [](char c) {
        for (const char *row : ROWS) {
            const char *at = std::strchr(row, c);
            if (at != nullptr) return at[1] != '\0' ? at[1] : at[-1];
        }
        return c;
    };
    std::mt19937 random(5);
    std::vector<Typed> cases;
    // Skips the 21 readable words, so only generated ones are drawn; these are all lower-case
    // letters that rightNeighbour knows.
    const std::size_t first = readableLists().words.size();
    for (int i = 0; i < 40; ++i) {
        const std::string word = lists.words[first + random() % (lists.words.size() - first)].word;
        const std::size_t at = random() % word.size();
        std::string omitted = word;
        omitted.erase(at, 1);
        std::string transposed = word;
        // Swaps with the next letter, or with the one before when `at` is the last: "cat" gives
        // "act" for 0 and "cta" for 2. Index at - 1 exists because generated words have at least
        // two letters. Two equal letters leave the word as it was.
        std::swap(transposed[at], transposed[at + 1 < word.size() ? at + 1 : at - 1]);
        std::string near = word;
        near[at] = rightNeighbour(near[at]);
        cases.push_back({"exact", word, ""});
        // An empty text would turn this typing case into a prediction without a previous word.
        if (!omitted.empty()) cases.push_back({"omission", omitted, ""});
        cases.push_back({"transposition", transposed, ""});
        cases.push_back({"proximity", near, ""});
        // substr stops at the end, so a word of two or three letters is typed in full here.
        cases.push_back({"completion", word.substr(0, 3), ""});
    }
    // Bigrams start mostly at the first twenty generated words.
    for (std::size_t i = 0; i < 10; ++i) {
        const std::string &prev = lists.words[first + i].word;
        cases.push_back({"prediction", "", prev});
        // The two letters come from words 100 to 109 of the generated ones, outside the twenty
        // popular words, so the word being typed need not follow `prev` in any bigram.
        cases.push_back({"after a previous word", lists.words[first + 100 + i].word.substr(0, 2), prev});
    }
    expectSameSuggestions(cases);
}

}  // namespace
}  // namespace vocabrix
