// Compiles word lists with dictc and reads them back through the engine's format-2 structure,
// comparing every lookup, rebuild, enumeration, bigram and shortcut with a model of the input.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "libDict/defines.h"
#include "libDict/suggest/core/dictionary/ngram_listener.h"
#include "libDict/suggest/core/policy/dictionary_header_structure_policy.h"
#include "libDict/suggest/core/policy/dictionary_shortcuts_structure_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v2/patricia_trie_policy.h"
#include "libDict/suggest/policyimpl/dictionary/utils/mmapped_buffer.h"
#include "libDict/utils/char_utils.h"
#include "tests/tools/dictc/dictc_test_support.h"
#include "tools/dictc/code_point_text.h"
#include "tools/dictc/dictc_command.h"

namespace vocabrix::dictc {
namespace {

using testing_support::TempDir;

// One line of the word list and, at the same time, the model that later lookups are compared with.
// The flags default to false, so a plain row needs just the word and its probability.
struct WordRow {
    std::string word;
    int probability;
    bool isNotAWord = false;
    bool isBlacklisted = false;
};
// Serves both pair lists. The word must be in the word list for both; the second must be listed
// for a bigram, while a shortcut target may be any text.
struct PairRow {
    std::string word;
    std::string second;  // next word or shortcut target
    int probability;
};

// Input and expected result in one. Words must be unique, since rows are looked up by word and
// each must get its own position. The order of pairs with the same first word matters, because the
// tests expect the lists back in that order. No absent word may occur among the words.
struct Dataset {
    std::vector<WordRow> words;
    std::vector<PairRow> bigrams;
    std::vector<PairRow> shortcuts;
    std::vector<std::string> absentWords;
};

Dataset readableDataset() {
    Dataset d;
    // The words share prefixes at many depths: "the" ends inside "they", "then", "there" and
    // "these", and 47 times "l" ends one letter before the 48-letter word. Others differ by an
    // accent or contain a space or capitals. "fo" has probability 0 and must still be found, and
    // all combinations of the two flags occur.
    d.words = {{"the", 255},
               {"they", 200},
               {"then", 180},
               {"there", 170},
               {"these", 120},
               {"a", 250},
               {"an", 160},
               {"and", 240},
               {"ant", 40},
               {"caf\xC3\xA9", 90},
               {"na\xC3\xAFve", 30},
               {"naive", 31},
               {"Paris", 80},
               {"NASA", 50},
               {"ok", 100},
               {"okay", 110},
               {"new york", 45},
               {"\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A", 70},  // Arabic
               {"\xE6\x97\xA5\xE6\x9C\xAC", 60},          // CJK
               {"\xF0\x9F\x98\x80", 20},                  // beyond the 16-bit range
               {"xxx", 5, false, true},
               {"fo", 0, true, false},
               {"zz", 1, true, true},
               {std::string(48, 'l'), 7},
               {std::string(47, 'l'), 8}};
    // Covers both ends of the probability range, 0 and 15, a word that follows itself ("a"), and
    // targets that carry a flag ("xxx", "fo"). The list of "and" has the stronger entry first and
    // the list of "the" has mixed values, so any reordering on the way shows up.
    d.bigrams = {{"and", "the", 15},
                 {"and", "then", 0},
                 {"the", "and", 7},
                 {"then", "the", 5},
                 {"caf\xC3\xA9", "na\xC3\xAFve", 9},
                 {"\xE6\x97\xA5\xE6\x9C\xAC", "\xF0\x9F\x98\x80", 4},
                 {"the", "xxx", 12},
                 {"the", "fo", 3},
                 {"a", "a", 1}};
    // "OK", "for" and the accented target of "the" are not in the word list, so they must come
    // back from the shortcut entry itself. The values 15 and 14 lie on either side of the
    // whitelist mark.
    d.shortcuts = {{"ok", "okay", 15},
                   {"ok", "OK", 3},
                   {"na\xC3\xAFve", "naive", 15},
                   {"the", "\xC3\xBE\xC3\xA9", 0},
                   {"fo", "for", 14}};
    // Near misses for the lookup: prefixes that end inside a listed word ("th", "thes"), strings
    // that run past one ("ants", "thesex"), the empty word, other capitals, a missing accent, a
    // neighbouring emoji, and runs of "l" one longer and one shorter than the listed ones.
    d.absentWords = {"th",
                     "thes",
                     "thesex",
                     "b",
                     "",
                     "ants",
                     "caf",
                     "cafe",
                     "PARIS",
                     "Nasa",
                     "z",
                     "zzz",
                     std::string(49, 'l'),
                     std::string(46, 'l'),
                     "\xF0\x9F\x98\x81",
                     "\xE6\x97\xA5"};
    return d;
}

// A few thousand random words over an alphabet that mixes one-byte and three-byte code points, with
// random flags, bigrams and shortcuts; absent words are random strings that were not drawn.
Dataset generatedDataset(unsigned seed) {
    // Each entry is one code point, whatever its UTF-8 length, so the number of entries drawn is
    // the word length that the dictionary sees. With a space among them, words may also begin or
    // end with one.
    static const std::vector<std::string> ALPHABET = {"a",
                                                      "b",
                                                      "c",
                                                      "d",
                                                      "e",
                                                      "n",
                                                      "o",
                                                      "s",
                                                      "t",
                                                      "\xC3\xA9",
                                                      "\xC3\x9F",
                                                      "\xCE\xB1",
                                                      "\xD0\xB4",
                                                      "\xE3\x81\x82",
                                                      "\xF0\x9F\x98\x80",
                                                      " ",
                                                      "'"};
    // The standard fixes the number sequence of mt19937 for a given seed, and the draws below use
    // plain remainders and no library distribution, so a failing data set can be produced again on
    // another platform.
    std::mt19937 random(seed);
    const auto randomWord = [&]() {
        // One word in ten gets 40 to 48 code points, up to the longest length in the readable set;
        // the others get 1 to 9, short enough to share many prefixes.
        const int length =
                random() % 10 == 0 ? 40 + static_cast<int>(random() % 9) : 1 + static_cast<int>(random() % 9);
        std::string word;
        for (int i = 0; i < length; ++i) word += ALPHABET[random() % ALPHABET.size()];
        return word;
    };
    Dataset d;
    std::set<std::string> listed;
    // A word drawn twice is skipped and drawn anew, which keeps the words unique and ends the loop
    // at exactly 3000.
    while (listed.size() < 3000) {
        const std::string word = randomWord();
        if (!listed.insert(word).second) continue;
        // About one word in 40 becomes "not a word" and another one in 40 blacklisted. Both flags
        // together do not occur here; the readable set has that case.
        const unsigned flags = random() % 40;
        d.words.push_back({word, static_cast<int>(random() % 256), flags == 0, flags == 1});
    }
    std::set<std::pair<int, int>> pairs;
    // Half of the draws fold the previous word into the first 20 rows, which gives these roughly
    // 150 entries each out of 6000. Repeated pairs are drawn again, so a target occurs once at
    // most in each list.
    while (d.bigrams.size() < 6000) {
        const int a = static_cast<int>(random() % d.words.size());
        // Mostly a few popular previous words, so that long lists with far targets occur too.
        const int from = random() % 2 == 0 ? a % 20 : a;
        const int to = static_cast<int>(random() % d.words.size());
        if (!pairs.insert({from, to}).second) continue;
        d.bigrams.push_back({d.words[from].word, d.words[to].word, static_cast<int>(random() % 16)});
    }
    std::set<std::pair<int, std::string>> shortcuts;
    // Owners come from the first 300 words, so some get several shortcuts and most of the 3000
    // words get none. Targets are fresh random strings and need not be listed.
    while (d.shortcuts.size() < 400) {
        const int from = static_cast<int>(random() % d.words.size()) % 300;
        const std::string target = randomWord();
        if (!shortcuts.insert({from, target}).second) continue;
        d.shortcuts.push_back({d.words[from].word, target, static_cast<int>(random() % 16)});
    }
    while (d.absentWords.size() < 1000) {
        const std::string word = randomWord();
        if (listed.count(word) == 0) d.absentWords.push_back(word);
    }
    return d;
}

// Text that is not valid UTF-8 is reported as a failure with the text itself, but the caller goes
// on with whatever was decoded.
std::vector<int> codePointsOf(const std::string &utf8) {
    std::vector<int> codePoints;
    EXPECT_TRUE(decodeUtf8(utf8, &codePoints)) << utf8;
    return codePoints;
}

// Changes a to z alone: "café" becomes "CAFé". Other letters keep their case, so a forced
// lower-case lookup still has to match them as they are.
std::vector<int> asciiUpperCase(std::vector<int> word) {
    for (int &c : word) {
        if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    }
    return word;
}

// The combination of a unigram and a bigram probability, computed here independently of the engine.
int combinedProbability(int unigram, int bigram) {
    // Splits the distance to 255 into 16.5 steps and climbs bigram + 1 of them, so even 15 stays
    // below the top unless the unigram is already there. Unigram 180 with bigram 0: the step is 75
    // / 16.5 = 4.54, which truncates to 4 and gives 184. Unigram 0 with bigram 15 gives 247.
    const float step = static_cast<float>(255 - unigram) / 16.5f;
    return unigram + static_cast<int>(static_cast<float>(bigram + 1) * step);
}

// Keeps the visited entries in visiting order, as (probability, target position). The expected
// list is built with the same order inside the pair, so the two compare directly.
class CollectingListener : public NgramListener {
  public:
    void onVisitEntry(const int probability, const int target) override {
        entries.emplace_back(probability, target);
    }
    std::vector<std::pair<int, int>> entries;
};

// Holds a function and not the data, so a data set is built in SetUp of the test that uses it.
struct DatasetCase {
    const char *name;
    Dataset (*make)();
};

// Names the case in failure messages.
void PrintTo(const DatasetCase &c, std::ostream *os) {
    *os << c.name;
}

// Writes the data set as three text files, compiles them through the command and opens the result
// with the engine's reader. The tests then compare mPolicy with mData; they share nothing between
// them, since each test gets its own fixture object and compiles again.
class RoundTripTest : public ::testing::TestWithParam<DatasetCase> {
  protected:
    void SetUp() override {
        mData = GetParam().make();
        std::ostringstream words;
        for (const WordRow &w : mData.words) {
            // Points into mData.words, so that vector must not be changed or reallocated after
            // this loop.
            mRows[w.word] = &w;
            // The flags column is written for every row, so a word without flags ends in a tab and
            // an empty third field, which the reader has to accept.
            const char *flags = w.isNotAWord && w.isBlacklisted ? "not_a_word,blacklisted"
                                : w.isNotAWord                  ? "not_a_word"
                                : w.isBlacklisted               ? "blacklisted"
                                                                : "";
            words << w.word << '\t' << w.probability << '\t' << flags << '\n';
        }
        std::ostringstream bigrams;
        for (const PairRow &b : mData.bigrams)
            bigrams << b.word << '\t' << b.second << '\t' << b.probability << '\n';
        std::ostringstream shortcuts;
        for (const PairRow &s : mData.shortcuts) {
            shortcuts << s.word << '\t' << s.second << '\t' << s.probability << '\n';
        }

        std::ostringstream out;
        std::ostringstream err;
        const int exitCode =
                runDictc({"--words", mDir.write("words.tsv", words.str()), "--bigrams",
                          mDir.write("bigrams.tsv", bigrams.str()), "--shortcuts",
                          mDir.write("shortcuts.tsv", shortcuts.str()), "--locale", "en_US", "--date",
                          "1700000000", "--description", "round trip", "-o", mDir.file("main.dic")},
                         out, err);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // mPolicy without checking it.
        ASSERT_EQ(exitCode, EXIT_OK) << err.str();
        std::unique_ptr<const MmappedBuffer> buffer =
                MmappedBuffer::openBuffer(mDir.file("main.dic").c_str(), false);
        ASSERT_NE(buffer, nullptr);
        // The policy takes over the mapped buffer, so the mapping lives as long as the policy.
        mPolicy = std::make_unique<PatriciaTriePolicy>(std::move(buffer));
        ASSERT_FALSE(mPolicy->isCorrupted());
    }

    void TearDown() override {
        // TearDown also runs after a failed SetUp, when there may be no policy. Asking again here
        // catches a dictionary that was marked as corrupted while the test was reading it.
        if (mPolicy) {
            EXPECT_FALSE(mPolicy->isCorrupted());
        }
    }

    int positionOf(const std::vector<int> &word, bool forceLowerCase = false) const {
        return mPolicy->getTerminalPtNodePositionOfWord(word.data(), static_cast<int>(word.size()),
                                                        forceLowerCase);
    }

    int positionOf(const std::string &word) const { return positionOf(codePointsOf(word)); }

    // at() throws for a word outside the data set, so a wrong bigram target in the test data ends
    // the test and does not create an empty row.
    const WordRow &wordRow(const std::string &word) const { return *mRows.at(word); }

    // Members are destroyed in reverse order: the policy with its mapping goes first, then the row
    // pointers, then the rows they point to, and the directory object last.
    TempDir mDir;
    Dataset mData;
    std::map<std::string, const WordRow *> mRows;
    std::unique_ptr<PatriciaTriePolicy> mPolicy;
};

TEST_P(RoundTripTest, FindsAndRebuildsEveryWord) {
    // Each word needs a position of its own; two words that share one would otherwise pass as long
    // as their probabilities were equal.
    std::set<int> positions;
    for (const WordRow &w : mData.words) {
        SCOPED_TRACE(w.word);
        const std::vector<int> word = codePointsOf(w.word);
        const int pos = positionOf(word);
        ASSERT_NE(pos, NO_DICT_POSITION);
        EXPECT_TRUE(positions.insert(pos).second);

        // A lower-case word is also found from its upper-case spelling when lower case is forced.
        bool isLowerCase = true;
        // Scripts without case count as lower case, because their code points map to themselves.
        for (const int c : word) isLowerCase = isLowerCase && CharUtils::toLowerCase(c) == c;
        if (isLowerCase) {
            EXPECT_EQ(positionOf(asciiUpperCase(word), true), pos);
        }
        // Forcing lower case folds the input, not the stored word. "paris" is what gets looked up
        // for "Paris", so the entry with the capital must not be the result.
        EXPECT_EQ(positionOf(word, true) == pos, isLowerCase);

        int rebuilt[WORD_CODE_POINT_LIMIT];
        // A value that no row has, so a call that leaves the output untouched is noticed.
        int probability = -2;
        const int count = mPolicy->getCodePointsAndProbabilityAndReturnCodePointCount(
                pos, WORD_CODE_POINT_LIMIT, rebuilt, &probability);
        EXPECT_EQ(std::vector<int>(rebuilt, rebuilt + count), word);
        EXPECT_EQ(probability, w.probability);

        // A flagged word yields no probability from the node lookup, while the rebuild above and
        // the word property below still give the stored one: "xxx" reports 5 there and
        // NO_PROBABILITY_VALUE here.
        const bool hidden = w.isNotAWord || w.isBlacklisted;
        EXPECT_EQ(mPolicy->getProbabilityOfPtNode(nullptr, pos),
                  hidden ? NO_PROBABILITY_VALUE : w.probability);
        const WordProperty property = mPolicy->getWordProperty(word.data(), static_cast<int>(word.size()));
        EXPECT_EQ(property.getUnigramProperty().getProbability(), w.probability);
        EXPECT_EQ(property.getUnigramProperty().isNotAWord(), w.isNotAWord);
        EXPECT_EQ(property.getUnigramProperty().isBlacklisted(), w.isBlacklisted);
        EXPECT_FALSE(property.getUnigramProperty().representsBeginningOfSentence());
    }
}

TEST_P(RoundTripTest, EnumeratesEveryWordOnce) {
    // A multiset keeps duplicates, so a word returned twice differs from the expected collection.
    std::multiset<std::vector<int>> enumerated;
    // Token 0 both starts the enumeration and marks its end, so the loop has to call first and
    // test afterwards.
    int token = 0;
    do {
        int word[WORD_CODE_POINT_LIMIT];
        int count = -1;
        token = mPolicy->getNextWordAndNextToken(token, word, &count);
        ASSERT_GT(count, 0);
        enumerated.insert(std::vector<int>(word, word + count));
        // Stops the loop when the tokens run in a circle and never return to 0.
        ASSERT_LE(enumerated.size(), mData.words.size());
    } while (token != 0);
    std::multiset<std::vector<int>> expected;
    for (const WordRow &w : mData.words) expected.insert(codePointsOf(w.word));
    EXPECT_EQ(enumerated, expected);
}

TEST_P(RoundTripTest, BigramsComeBackInOrderWithCombinedProbabilities) {
    std::map<std::string, std::vector<PairRow>> lists;
    // Grouping keeps the input order within each previous word, which is the order expected from
    // the engine.
    for (const PairRow &b : mData.bigrams) lists[b.word].push_back(b);
    for (const WordRow &w : mData.words) {
        SCOPED_TRACE(w.word);
        const int previous = positionOf(w.word);
        ASSERT_NE(previous, NO_DICT_POSITION);
        // The operator creates an empty list for a word without bigrams, so the checks below also
        // require that such a word yields no entries.
        const std::vector<PairRow> &list = lists[w.word];

        CollectingListener listener;
        mPolicy->iterateNgramEntries(&previous, &listener);
        std::vector<std::pair<int, int>> expected;
        std::set<int> targets;
        for (const PairRow &b : list) {
            // The listener receives the raw value from 0 to 15. The combined value appears just in
            // the word property and in the probability lookup further down.
            expected.emplace_back(b.probability, positionOf(b.second));
            targets.insert(positionOf(b.second));
        }
        EXPECT_EQ(listener.entries, expected);

        const std::vector<int> word = codePointsOf(w.word);
        const std::vector<BigramProperty> properties =
                mPolicy->getWordProperty(word.data(), static_cast<int>(word.size())).getBigramProperties();
        // Must hold before the loop, which indexes both lists with the same i.
        ASSERT_EQ(properties.size(), list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const WordRow &next = wordRow(list[i].second);
            const int combined = combinedProbability(next.probability, list[i].probability);
            EXPECT_EQ(properties[i].getTargetCodePoints(), codePointsOf(next.word));
            EXPECT_EQ(properties[i].getProbability(), combined);
            // A flagged target loses its probability in the lookup but keeps it in the property.
            // For "the" followed by "xxx" the property gives 5 + 196 = 201, and the lookup gives
            // NO_PROBABILITY_VALUE.
            const bool hidden = next.isNotAWord || next.isBlacklisted;
            EXPECT_EQ(mPolicy->getProbabilityOfPtNode(&previous, positionOf(next.word)),
                      hidden ? NO_PROBABILITY_VALUE : combined);
        }
        // A word that is not in the list has no probability after this one; probe a few.
        for (std::size_t i = 0; i < mData.words.size(); i += 1 + mData.words.size() / 10) {
            // The stride adapts to the size: 25 words give steps of 3 and 9 probes, 3000 words
            // give steps of 301 and 10 probes. Real targets of this word are skipped.
            const int pos = positionOf(mData.words[i].word);
            if (targets.count(pos) == 0) {
                EXPECT_EQ(mPolicy->getProbabilityOfPtNode(&previous, pos), NO_PROBABILITY_VALUE);
            }
        }
    }
}

TEST_P(RoundTripTest, ShortcutsComeBackInOrder) {
    std::map<std::string, std::vector<PairRow>> lists;
    for (const PairRow &s : mData.shortcuts) lists[s.word].push_back(s);
    const DictionaryShortcutsStructurePolicy *shortcuts = mPolicy->getShortcutsStructurePolicy();
    for (const WordRow &w : mData.words) {
        SCOPED_TRACE(w.word);
        const int pos = positionOf(w.word);
        const std::vector<PairRow> &list = lists[w.word];
        const int listPos = mPolicy->getShortcutPositionOfPtNode(pos);
        // A word without shortcuts must have no list position at all, and a word with shortcuts
        // must have one; reading starts from it below.
        ASSERT_EQ(listPos == NO_DICT_POSITION, list.empty());

        std::vector<std::pair<std::vector<int>, bool>> read;
        if (!list.empty()) {
            int entryPos = shortcuts->getStartPos(listPos);
            // The size limit allows one entry more than expected. A list that is too long then
            // shows up as a difference, and one that does not end cannot hang the test.
            for (bool hasNext = true; hasNext && read.size() <= list.size();) {
                int target[WORD_CODE_POINT_LIMIT];
                int count = 0;
                bool isWhitelist = false;
                shortcuts->getNextShortcut(WORD_CODE_POINT_LIMIT, target, &count, &isWhitelist, &hasNext,
                                           &entryPos);
                read.emplace_back(std::vector<int>(target, target + count), isWhitelist);
            }
        }
        std::vector<std::pair<std::vector<int>, bool>> expected;
        std::vector<std::pair<std::vector<int>, int>> expectedProperties;
        for (const PairRow &s : list) {
            // Reading entry by entry tells just whether a target is a whitelist entry, which holds
            // for 15 and not for 14. The exact number is compared through the word property below.
            expected.emplace_back(codePointsOf(s.second), s.probability == 15);
            expectedProperties.emplace_back(codePointsOf(s.second), s.probability);
        }
        EXPECT_EQ(read, expected);

        const std::vector<int> word = codePointsOf(w.word);
        const WordProperty property = mPolicy->getWordProperty(word.data(), static_cast<int>(word.size()));
        std::vector<std::pair<std::vector<int>, int>> properties;
        for (const auto &shortcut : property.getUnigramProperty().getShortcuts()) {
            properties.emplace_back(shortcut.getTargetCodePoints(), shortcut.getProbability());
        }
        EXPECT_EQ(properties, expectedProperties);
    }
}

TEST_P(RoundTripTest, AbsentWordsAreNotFound) {
    for (const std::string &absent : mData.absentWords) {
        SCOPED_TRACE(absent);
        const std::vector<int> word = codePointsOf(absent);
        // The empty word is tested too: its length is 0, and data() of an empty vector need not
        // point to an element.
        EXPECT_EQ(positionOf(word), NO_DICT_POSITION);
        EXPECT_TRUE(
                mPolicy->getWordProperty(word.data(), static_cast<int>(word.size())).getCodePoints().empty());
    }
    EXPECT_FALSE(mPolicy->isCorrupted());
}

// Runs each of the five tests on both data sets. The seed is a constant, so the generated set is
// the same in each run.
INSTANTIATE_TEST_SUITE_P(Lists, RoundTripTest,
                         ::testing::Values(DatasetCase{"Readable", &readableDataset},
                                           DatasetCase{"Generated",
                                                       [] { return generatedDataset(20240601); }}),
                         [](const auto &info) { return std::string(info.param.name); });

// The whole attribute map is compared, so an extra attribute written by the compiler fails the
// test just like a missing one. The description has an Arabic letter and must come back as one
// code point, not as two bytes.
TEST(RoundTripHeaderTest, CarriesTheGivenAttributesOnly) {
    TempDir dir;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(runDictc({"--words", dir.write("w.tsv", "a\t1\n"), "--locale", "ar_SA", "--date", "1700000000",
                        "--description", "Arabic \xD8\xB9", "-o", dir.file("a.dic")},
                       out, err),
              EXIT_OK)
            << err.str();
    PatriciaTriePolicy policy(MmappedBuffer::openBuffer(dir.file("a.dic").c_str(), false));
    const DictionaryHeaderStructurePolicy *header = policy.getHeaderStructurePolicy();
    EXPECT_EQ(header->getFormatVersionNumber(), 2);
    EXPECT_EQ(*header->getLocale(), codePointsOf("ar_SA"));
    // Holds by default: no attribute in the expected map below asks for it.
    EXPECT_TRUE(header->shouldBoostExactMatches());
    const DictionaryHeaderStructurePolicy::AttributeMap expected = {
            {codePointsOf("date"), codePointsOf("1700000000")},
            {codePointsOf("description"), codePointsOf("Arabic \xD8\xB9")},
            {codePointsOf("locale"), codePointsOf("ar_SA")}};
    EXPECT_EQ(*header->getAttributeMap(), expected);
    EXPECT_FALSE(policy.isCorrupted());
}

// An empty word list gives a valid empty dictionary: nothing to find, nothing to enumerate.
TEST(RoundTripHeaderTest, EmptyWordListGivesEmptyDictionary) {
    TempDir dir;
    std::ostringstream out;
    std::ostringstream err;
    // Also shows that the description may be left out and that 0 is accepted as a date.
    ASSERT_EQ(runDictc({"--words", dir.write("w.tsv", ""), "--locale", "en_US", "--date", "0", "-o",
                        dir.file("e.dic")},
                       out, err),
              EXIT_OK);
    PatriciaTriePolicy policy(MmappedBuffer::openBuffer(dir.file("e.dic").c_str(), false));
    const int word[] = {'a'};
    EXPECT_EQ(policy.getTerminalPtNodePositionOfWord(word, 1, false), NO_DICT_POSITION);
    int codePoints[WORD_CODE_POINT_LIMIT];
    int count = -1;
    // The returned token 0 alone would look like the end after a last word. The count tells the
    // cases apart: it is 0 here, and above 0 for each word of a filled dictionary.
    EXPECT_EQ(policy.getNextWordAndNextToken(0, codePoints, &count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(policy.isCorrupted());
}

}  // namespace
}  // namespace vocabrix::dictc
