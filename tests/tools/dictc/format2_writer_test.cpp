/*
 * Compares the bytes written by compileFormat2Dictionary with hand-written layouts, and its error
 * texts with exact messages. A case turns tab-separated word, bigram and shortcut text into a
 * DictionarySource through makeSource, compiles it, and compares hex strings, with trieOf cutting
 * off the header where just the trie matters. Small dictionaries are spelled out in full; the
 * large ones in OffsetWidthTest are checked by following their offsets from node to node. The
 * refusal tests call the compiler directly, because compileOrFail treats a refusal as a test
 * failure. The tests share no state and can run in any order.
 */
#include "tools/dictc/format2_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/tools/dictc/dictc_test_support.h"
#include "tools/dictc/code_point_text.h"

namespace vocabrix::dictc {
namespace {

using testing_support::fixtureBytes;
using testing_support::hexOf;
using testing_support::makeSource;
using testing_support::trieOf;

// EXPECT rather than ASSERT, since a gtest ASSERT cannot be used in a function that returns a
// value. After a refusal the caller therefore goes on with whatever bytes came back, and its own
// comparison fails as well.
std::vector<std::uint8_t> compileOrFail(const DictionarySource &source) {
    std::vector<std::uint8_t> bytes;
    CompileError error;
    EXPECT_TRUE(compileFormat2Dictionary(source, &bytes, &error)) << error.toString();
    return bytes;
}

// A text that does not decode is recorded as a failure, but the caller still gets the vector, so a
// bad literal in a case shows up here before the header comparison.
std::vector<int> codePointsOf(const std::string &utf8) {
    std::vector<int> codePoints;
    EXPECT_TRUE(decodeUtf8(utf8, &codePoints));
    return codePoints;
}

struct HeaderCase {
    // Becomes the last part of the gtest name, so it must be unique within its table and hold
    // letters and digits alone.
    const char *name;
    const char *description;
    // Unset and 0 are different cases: unset leaves the attribute out of the header, while 0 is
    // written as '0'.
    std::optional<int> multipleWordsDemotionRate;
    const char *expected;
};

// Names the case in failure messages.
void PrintTo(const HeaderCase &c, std::ostream *os) {
    *os << c.name;
}

class HeaderTest : public ::testing::TestWithParam<HeaderCase> {};

// Magic and version come from the writer itself; attributes are sorted by key and an empty one is
// left out, as the engine writes a header.
TEST_P(HeaderTest, WritesMagicVersionAndSortedAttributes) {
    // No words, so the file is the header plus the single 00 of an empty root array; that is the
    // last byte of each expected string. The locale 'en_US' is not set here and comes from
    // makeSource.
    DictionarySource source = makeSource("");
    source.date = 100;
    source.description = codePointsOf(GetParam().description);
    source.multipleWordsDemotionRate = GetParam().multipleWordsDemotionRate;
    // Both sides go through hexOf so that a mismatch prints as readable hex. The whole file is
    // compared, which also pins the place where the header ends and the trie begins.
    EXPECT_EQ(hexOf(compileOrFail(source)), hexOf(fixtureBytes(GetParam().expected)));
}

// The byte just before the first key counts the whole header, itself included. NoDescription gives
// 12 fixed bytes + 'date' 5 + '100' 4 + 'locale' 7 + 'en_US' 6 = 34 = 0x22, each string counted
// with its closing 1F. A description of four bytes adds 12 + 5 and gives 0x33, both for 'Test' and
// for the two characters of DescriptionBeyondLatin1, which take three bytes and one.
INSTANTIATE_TEST_SUITE_P(
        Headers, HeaderTest,
        ::testing::Values(
                HeaderCase{"NoDescription", "", std::nullopt,
                           "9B C1 3A FE 00 02 00 00 00 00 00 22 'date' 1F '100' 1F 'locale' 1F 'en_US' 1F "
                           "00"},
                HeaderCase{
                        "AsciiDescription", "Test", std::nullopt,
                        "9B C1 3A FE 00 02 00 00 00 00 00 33 'date' 1F '100' 1F 'description' 1F 'Test' 1F "
                        "'locale' 1F 'en_US' 1F 00"},
                HeaderCase{
                        "DescriptionBeyondLatin1", "\xCE\xA9\xC3\xA9", std::nullopt,  // U+03A9 U+00E9
                        "9B C1 3A FE 00 02 00 00 00 00 00 33 'date' 1F '100' 1F 'description' 1F 00 03 A9 E9 "
                        "1F 'locale' 1F 'en_US' 1F 00"},
                // Capital letters sort before small ones: the rate's key comes first.
                HeaderCase{"MultipleWordsDemotionRate", "", 25,
                           "9B C1 3A FE 00 02 00 00 00 00 00 42 'MULTIPLE_WORDS_DEMOTION_RATE' 1F '25' 1F "
                           "'date' 1F '100' 1F 'locale' 1F 'en_US' 1F 00"},
                HeaderCase{"MultipleWordsDemotionRateZero", "", 0,
                           "9B C1 3A FE 00 02 00 00 00 00 00 41 'MULTIPLE_WORDS_DEMOTION_RATE' 1F '0' 1F "
                           "'date' 1F '100' 1F 'locale' 1F 'en_US' 1F 00"}),
        [](const auto &info) { return std::string(info.param.name); });

struct TrieCase {
    const char *name;
    const char *words;
    const char *bigrams;
    const char *shortcuts;
    // Starts at the count of the root array. The first byte of a node holds its flags: 0x40 is a
    // one-byte children offset, 0x20 several characters closed by 1F, 0x10 a word with its
    // probability, 0x08 shortcuts, 0x04 bigrams, 0x02 not_a_word and 0x01 blacklisted. So the 1C
    // in ShortcutListBeforeBigramList is 10 + 08 + 04.
    const char *expectedTrie;
};

// Names the case in failure messages.
void PrintTo(const TrieCase &c, std::ostream *os) {
    *os << c.name;
}

class TrieLayoutTest : public ::testing::TestWithParam<TrieCase> {};

TEST_P(TrieLayoutTest, LaysOutExpectedBytes) {
    const TrieCase &c = GetParam();
    const DictionarySource source = makeSource(c.words, c.bigrams, c.shortcuts);
    EXPECT_EQ(hexOf(trieOf(compileOrFail(source))), hexOf(fixtureBytes(c.expectedTrie)));
}

// BigramsForwardAndBackward traced, counting bytes from 0: "ab" starts at 5 and "ac" at 12. Entry
// 93 is 80 (another entry follows) + 10 (one-byte offset) + probability 3; its offset byte stands
// at 9, and 9 + 3 = 12. Entry 57 has 40 for backward, and 11 - 6 = 5 leads "ab" to itself. In
// "ac", 5F is backward with probability 15, and 16 - 11 = 5.
INSTANTIATE_TEST_SUITE_P(
        Tries, TrieLayoutTest,
        ::testing::Values(
                // A valid empty dictionary: one array with no node.
                TrieCase{"Empty", "", "", "", "00"}, TrieCase{"OneWord", "a\t100\n", "", "", "01 10 'a' 64"},
                TrieCase{"SiblingsSortedByCodePoint", "b\t2\na\t1\n", "", "", "02 10 'a' 01 10 'b' 02"},
                // Offsets count from the offset field's own first byte.
                TrieCase{"SharedPrefixIsANonTerminalNode", "ab\t10\nac\t20\n", "", "",
                         "01 40 'a' 01 02 10 'b' 0A 10 'c' 14"},
                TrieCase{"WordThatIsAPrefix", "ab\t10\na\t5\n", "", "", "01 50 'a' 05 01 01 10 'b' 0A"},
                TrieCase{"SeveralCharactersInOneNode", "hello\t1\nhelp\t2\n", "", "",
                         "01 60 'hel' 1F 01 02 30 'lo' 1F 01 10 'p' 02"},
                // 0x20..0xFF take one byte, everything else three.
                TrieCase{"CodePointWidths",
                         "\xC3\xBF\t1\n\xC4\x80\t2\n\xE3\x81\x82\t3\n\xF0\x9F\x98\x80\t4\na\xE3\x81\x82\t5\n",
                         "", "",
                         "05 30 'a' 00 30 42 1F 05 10 FF 01 10 00 01 00 02 10 00 30 42 03 10 01 F6 00 04"},
                TrieCase{"NotAWordAndBlacklisted",
                         "a\t1\tnot_a_word\nb\t2\tblacklisted\nc\t3\tblacklisted,not_a_word\n", "", "",
                         "03 12 'a' 01 11 'b' 02 13 'c' 03"},
                // Every child array follows its parent, and the subtrees of siblings follow each other:
                // the grandchildren under "ab" come before the children of "b".
                TrieCase{"DepthFirstInSiblingOrder", "bx\t4\nabx\t1\nby\t5\naby\t2\nac\t3\n", "", "",
                         "02 40 'a' 04 40 'b' 0F 02 40 'b' 04 10 'c' 03 02 10 'x' 01 10 'y' 02 02 10 'x' 04 "
                         "10 "
                         "'y' 05"},
                // Entries keep file order; targets are the heads of terminal nodes, forward or backward.
                TrieCase{"BigramsForwardAndBackward", "ab\t10\nac\t20\n",
                         "ab\tac\t3\nab\tab\t7\nac\tab\t15\n", "",
                         "01 40 'a' 01 02 14 'b' 0A 93 03 57 06 14 'c' 14 5F 0B"},
                // The size field counts itself; 15 is a whitelist entry; entries keep file order.
                TrieCase{"ShortcutsInFileOrder", "a\t1\n", "", "a\txy\t15\na\t\xE3\x81\x82\t0\n",
                         "01 18 'a' 01 00 0B 8F 'xy' 1F 00 00 30 42 1F"},
                TrieCase{"ShortcutListBeforeBigramList", "a\t1\nb\t2\n", "a\tb\t5\n", "a\tc\t1\n",
                         "02 1C 'a' 01 00 05 01 'c' 1F 15 01 10 'b' 02"}),
        [](const auto &info) { return std::string(info.param.name); });

// Offsets of every kind in the smallest width that holds them, also where widening one offset pushes
// another over a boundary. The word "a" has the child "ab" and a bigram to the last of `fillers`
// three-byte words, which has a bigram back to "a"; the fillers stand between "a" and its children.
struct WidthCase {
    // Number of one-character words from U+0100 on. Each takes five bytes: flags, a three-byte
    // code point and a probability; this is what stretches the distances.
    int fillers;
    // The three widths are in bytes, 1 to 3. This one is for the offset from "a" to the array that
    // holds "ab".
    int childWidth;
    int forwardWidth;
    int backwardWidth;
};

// Names the case in failure messages.
void PrintTo(const WidthCase &c, std::ostream *os) {
    *os << c.fillers << " fillers";
}

class OffsetWidthTest : public ::testing::TestWithParam<WidthCase> {};

// Reads with at(), so a wrong offset that leads past the end throws and fails the test instead of
// reading foreign memory. Three bytes, the widest offset used here, fit an int with room to spare.
int readBigEndian(const std::vector<std::uint8_t> &bytes, std::size_t pos, int width) {
    int value = 0;
    for (int i = 0; i < width; ++i) value = (value << 8) | bytes.at(pos + i);
    return value;
}

TEST_P(OffsetWidthTest, UsesSmallestWidthThatFits) {
    const WidthCase &c = GetParam();
    // Siblings are sorted by code point, so the filler with the highest one is laid out last,
    // right before the children of "a". That makes it the farthest bigram target.
    const int lastFiller = 0x100 + c.fillers - 1;
    std::string words = "a\t1\nab\t2\n";
    for (int i = 0; i < c.fillers; ++i) words += encodeUtf8({0x100 + i}) + "\t0\n";
    const std::string last = encodeUtf8({lastFiller});
    // Two bigrams: "a" to the last filler with probability 1, and back with probability 2. These
    // values reappear in the low four bits of the flags checked below.
    const std::vector<std::uint8_t> trie =
            trieOf(compileOrFail(makeSource(words, "a\t" + last + "\t1\n" + last + "\ta\t2\n")));

    // The count covers "a" as well as the fillers, hence the + 1. Above 127 siblings it takes two
    // bytes and moves every node by one.
    const std::size_t a = c.fillers + 1 > 127 ? 2 : 1;  // after the root array's count
    ASSERT_EQ(trie.at(a + 1), 'a');
    // The top two bits of the node flags hold the width itself: 1 gives 0x40, 2 gives 0x80 and 3
    // gives 0xC0. ASSERT, because the positions computed below depend on this width.
    ASSERT_EQ(trie.at(a) & 0xC0, c.childWidth << 6);
    const std::size_t childField = a + 3;
    // The offset counts from the first byte of its own field, so it is added to childField and not
    // to the end of the field. It must land on an array of one node: a plain word 'b' with
    // probability 2.
    const std::size_t childArray = childField + readBigEndian(trie, childField, c.childWidth);
    EXPECT_EQ(hexOf({trie.begin() + childArray, trie.begin() + childArray + 4}), "01 10 62 02");

    const std::size_t forwardFlags = childField + c.childWidth;
    ASSERT_EQ(trie.at(forwardFlags) & 0x7F, (c.forwardWidth << 4) | 1);  // forward, no next entry
    const std::size_t forwardField = forwardFlags + 1;
    const std::size_t target = forwardField + readBigEndian(trie, forwardField, c.forwardWidth);
    // Skips the flags byte of the target. Finding the code point of the last filler there proves
    // that the offset points at the head of the node and not into it.
    EXPECT_EQ(readBigEndian(trie, target + 1, 3), lastFiller);

    const std::size_t backwardFlags = target + 5;  // flags, three-byte code point, probability
    // 0x40 marks the direction, the next two bits the width and the low four the probability 2.
    // The byte is compared whole, so a set 0x80 would fail too: the list ends here.
    ASSERT_EQ(trie.at(backwardFlags), 0x40 | (c.backwardWidth << 4) | 2);
    const std::size_t backwardField = backwardFlags + 1;
    // A backward offset is stored as a positive distance and subtracted from the position of its
    // field; it must lead to the flags byte of "a".
    EXPECT_EQ(backwardField - readBigEndian(trie, backwardField, c.backwardWidth), a);
}

// With 49 fillers the offsets are 250 to the children, 241 forward and 252 backward, so one byte
// each. One filler more makes the backward offset 257; its second byte raises the children offset
// from 255 to 256, which then needs two bytes as well, while the forward one stays at 246. With
// 13200 fillers the 66000 bytes between exceed 65535, so all three take three bytes.
INSTANTIATE_TEST_SUITE_P(
        Widths, OffsetWidthTest,
        ::testing::Values(WidthCase{49, 1, 1, 1},
                          // The backward offset needs two bytes, which pushes the children offset to two.
                          WidthCase{50, 2, 1, 2}, WidthCase{60, 2, 2, 2},
                          // Also a root array whose count takes two bytes.
                          WidthCase{13200, 3, 3, 3}),
        [](const auto &info) { return "Fillers" + std::to_string(info.param.fillers); });

TEST(Format2WriterTest, NodeCountTakesTwoBytesFrom128Siblings) {
    // Both sides of the switch to two bytes, and the largest count that fits. In two bytes the top
    // bit is the marker and 15 bits hold the count: 128 becomes 0x8000 + 0x80 = 80 80, and 32767
    // becomes FF FF.
    for (const int count : {127, 128, 32767}) {
        std::string words;
        for (int i = 0; i < count; ++i) words += encodeUtf8({0x100 + i}) + "\t0\n";
        const std::vector<std::uint8_t> trie = trieOf(compileOrFail(makeSource(words)));
        const std::string expected = count == 127 ? "7F" : count == 128 ? "80 80" : "FF FF";
        EXPECT_EQ(hexOf({trie.begin(), trie.begin() + (count == 127 ? 1 : 2)}), expected) << count;
    }
}

TEST(Format2WriterTest, SameBytesWhateverTheOrderOfTheWordList) {
    // A fixed seed gives the same words on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<std::string> lines;
    for (int i = 0; i < 500; ++i) {
        std::string word;
        const int length = 1 + static_cast<int>(random() % 8);
        // Four letters alone, so that many words share prefixes and the trie gets split nodes,
        // words inside words and several levels.
        for (int k = 0; k < length; ++k) word += static_cast<char>('a' + random() % 4);
        // Repeats are dropped because the compiler refuses a word listed twice. The text before
        // the tab is compared, since the same word could come with another probability; the list
        // may thus end up shorter than 500.
        if (std::find_if(lines.begin(), lines.end(), [&](const std::string &line) {
                return line.substr(0, line.find('\t')) == word;
            }) == lines.end()) {
            lines.push_back(word + "\t" + std::to_string(random() % 256) + "\n");
        }
    }
    const auto join = [](const std::vector<std::string> &parts) {
        std::string text;
        for (const std::string &part : parts) text += part;
        return text;
    };
    const std::vector<std::uint8_t> first = compileOrFail(makeSource(join(lines)));
    std::shuffle(lines.begin(), lines.end(), random);
    // The words move to other lines but keep their probabilities, so nothing except file order
    // differs from the first source.
    EXPECT_EQ(compileOrFail(makeSource(join(lines))), first);
    // The same shuffled text once more: two runs on equal input must agree as well.
    EXPECT_EQ(compileOrFail(makeSource(join(lines))), first);
}

struct ErrorCase {
    const char *name;
    // Strings that own their text, unlike the pointers in TrieCase, because some cases are
    // generated by the helpers below.
    std::string words;
    std::string bigrams;
    std::string shortcuts;
    std::string expected;
};

// Names the case in failure messages.
void PrintTo(const ErrorCase &c, std::ostream *os) {
    *os << c.name;
}

class CompileErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CompileErrorTest, ReportsFirstFaultAndWritesNothing) {
    const ErrorCase &c = GetParam();
    // Filled beforehand, so that the check for an empty vector proves the compiler clears old
    // content when it refuses a source.
    std::vector<std::uint8_t> bytes = {1, 2, 3};
    CompileError error;
    EXPECT_FALSE(compileFormat2Dictionary(makeSource(c.words, c.bigrams, c.shortcuts), &bytes, &error));
    EXPECT_EQ(error.toString(), c.expected);
    EXPECT_TRUE(bytes.empty());
}

// All targets belong to "a" and so fall into one shortcut list. An entry takes 50 bytes: flags, 48
// characters and the closing 1F.
std::string manyShortcutTargets(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) {
        std::string target = std::to_string(i);
        // The number stays in front and the padding is no digit, so each target is different and
        // none is refused as a duplicate.
        target.resize(48, 'x');
        lines += "a\t" + target + "\t1\n";
    }
    return lines;
}

// Each word is a single character of its own, so all of them become siblings in the root array and
// the array count equals the number of words.
std::string manyRootWords(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += encodeUtf8({0x100 + i}) + "\t0\n";
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
        Errors, CompileErrorTest,
        ::testing::Values(
                ErrorCase{"DuplicateWord", "a\t1\nb\t2\n\na\t3\n", "", "",
                          "words.tsv:4: the word \"a\" is already listed on line 1"},
                // The duplicate that comes first in the file, not the one that sorts first.
                ErrorCase{"FirstDuplicateInFileOrder", "b\t1\na\t1\nb\t2\na\t2\n", "", "",
                          "words.tsv:3: the word \"b\" is already listed on line 1"},
                ErrorCase{"BigramOfUnlistedWord", "a\t1\n", "x\ta\t1\n", "",
                          "bigrams.tsv:1: the word \"x\" is not in the word list words.tsv"},
                ErrorCase{"BigramToUnlistedWord", "a\t1\n", "# pairs\na\tzz\t1\n", "",
                          "bigrams.tsv:2: the word \"zz\" is not in the word list words.tsv"},
                ErrorCase{"DuplicateBigram", "a\t1\nb\t1\n", "a\tb\t1\nb\ta\t1\na\tb\t2\n", "",
                          "bigrams.tsv:3: the bigram \"a\" \"b\" is already listed on line 1"},
                ErrorCase{"ShortcutOfUnlistedWord", "a\t1\n", "", "b\tbee\t1\n",
                          "shortcuts.tsv:1: the word \"b\" is not in the word list words.tsv"},
                ErrorCase{"DuplicateShortcut", "a\t1\n", "", "a\tx\t1\na\tx\t15\n",
                          "shortcuts.tsv:2: the shortcut \"a\" \"x\" is already listed on line 1"},
                // 2 + 1310 * 50 bytes fit in the size field, one entry more does not.
                ErrorCase{"ShortcutListOverSizeField", "a\t1\n", "", manyShortcutTargets(1311),
                          "shortcuts.tsv:1311: the shortcuts of \"a\" exceed 65535 bytes"},
                ErrorCase{"MoreSiblingsThanACountHolds", manyRootWords(32768), "", "",
                          "words.tsv: more than 32767 different characters follow the start of a word"}),
        [](const auto &info) { return std::string(info.param.name); });

// A source built by code rather than by the file readers gets the same limits.
struct InvalidSourceCase {
    const char *name;
    // Changes a valid source in place. A plain function pointer is enough because the lambdas in
    // the table capture nothing.
    void (*spoil)(DictionarySource *);
    const char *expected;
};

// Names the case in failure messages.
void PrintTo(const InvalidSourceCase &c, std::ostream *os) {
    *os << c.name;
}

class InvalidSourceTest : public ::testing::TestWithParam<InvalidSourceCase> {};

TEST_P(InvalidSourceTest, RefusesValuesTheReadersRefuse) {
    // Valid as it stands, with at least one entry of each kind, so the one value that spoil
    // changes accounts for the refusal.
    DictionarySource source = makeSource("a\t1\nb\t2\n", "a\tb\t3\n", "a\tx\t4\n");
    GetParam().spoil(&source);
    std::vector<std::uint8_t> bytes;
    CompileError error;
    EXPECT_FALSE(compileFormat2Dictionary(source, &bytes, &error));
    EXPECT_EQ(error.toString(), GetParam().expected);
    EXPECT_TRUE(bytes.empty());
}

// Values lie just past a limit: 256 does not fit the probability byte of a word, 16 not the four
// bits of a bigram, and 0x110000 follows the last Unicode code point. 0x1F would end a string
// early in the trie. EmptyWord also leaves the bigram to "b" without its word, yet the word entry
// is what gets reported. Faults of the source as a whole, such as the date, carry no file name or
// line.
INSTANTIATE_TEST_SUITE_P(
        InvalidSources, InvalidSourceTest,
        ::testing::Values(
                InvalidSourceCase{"EmptyWord", [](DictionarySource *s) { s->words[1].codePoints.clear(); },
                                  "words.tsv:2: invalid word entry"},
                InvalidSourceCase{"WordOf49",
                                  [](DictionarySource *s) { s->words[0].codePoints.resize(49, 'a'); },
                                  "words.tsv:1: invalid word entry"},
                InvalidSourceCase{"Terminator",
                                  [](DictionarySource *s) { s->words[0].codePoints.push_back(0x1F); },
                                  "words.tsv:1: invalid word entry"},
                InvalidSourceCase{"BeyondUnicode",
                                  [](DictionarySource *s) { s->words[0].codePoints.push_back(0x110000); },
                                  "words.tsv:1: invalid word entry"},
                InvalidSourceCase{"WordProbability256",
                                  [](DictionarySource *s) { s->words[1].probability = 256; },
                                  "words.tsv:2: invalid word entry"},
                InvalidSourceCase{"BigramProbability16",
                                  [](DictionarySource *s) { s->bigrams[0].probability = 16; },
                                  "bigrams.tsv:1: invalid bigram entry"},
                InvalidSourceCase{"EmptyShortcutTarget",
                                  [](DictionarySource *s) { s->shortcuts[0].target.clear(); },
                                  "shortcuts.tsv:1: invalid shortcut entry"},
                InvalidSourceCase{"NegativeShortcutProbability",
                                  [](DictionarySource *s) { s->shortcuts[0].probability = -1; },
                                  "shortcuts.tsv:1: invalid shortcut entry"},
                InvalidSourceCase{"EmptyLocale", [](DictionarySource *s) { s->locale.clear(); },
                                  "the locale must hold 1 to 256 characters and no control character"},
                InvalidSourceCase{"NegativeDate", [](DictionarySource *s) { s->date = -1; },
                                  "the date must not be negative"},
                InvalidSourceCase{"NegativeMultipleWordsDemotionRate",
                                  [](DictionarySource *s) { s->multipleWordsDemotionRate = -1; },
                                  "the multiple-words demotion rate must not be negative"}),
        [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vocabrix::dictc
