/*
 * Feeds short texts and option values to the readers and parsers of dictc and compares either the
 * entries they return or the exact error message. There are three tables, for word lists, for
 * bigram and shortcut lists, and for header values; each row of a table runs as a test of its own.
 * No files are involved: the list readers get the text itself and a file name that is used as a
 * label in messages. Entries are flattened into strings that include the line they came from, so
 * one comparison covers contents, order and line numbers.
 */
#include "tools/dictc/dictionary_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/dictc/code_point_text.h"

namespace vocabrix::dictc {
namespace {

// One line per entry as "word|probability|flags" with flags among n (not a word) and b (blacklisted).
std::vector<std::string> describe(const std::vector<WordEntry> &words) {
    // Each string also ends in "@" and the entry's line number. The flags have a fixed order, n
    // before b, whatever their order in the text, and the code points are encoded again, so a word
    // has to survive decoding unchanged.
    std::vector<std::string> lines;
    for (const WordEntry &word : words) {
        lines.push_back(encodeUtf8(word.codePoints) + "|" + std::to_string(word.probability) + "|" +
                        (word.isNotAWord ? "n" : "") + (word.isBlacklisted ? "b" : "") + "@" +
                        std::to_string(word.line));
    }
    return lines;
}

struct WordListCase {
    // Becomes part of the test's name, so it may hold only ASCII letters, digits and underscores
    // and must be unique in its table.
    const char *name;
    // A std::string and not a char pointer, because one case has a NUL inside the text.
    std::string text;
    std::vector<std::string> expected;  // entries, when the text is valid
    // Also selects the branch of the test: empty means that reading must succeed. A new failing
    // case therefore needs its message, or it is taken for a valid one.
    std::string error;                  // the message, when it is not
};

// Names the case in failure messages.
void PrintTo(const WordListCase &c, std::ostream *os) {
    *os << c.name;
}

// Has no state of its own; it only ties the table to the test body.
class WordListTest : public ::testing::TestWithParam<WordListCase> {};

TEST_P(WordListTest, ReadsEntriesOrReportsLine) {
    const WordListCase &c = GetParam();
    std::vector<WordEntry> words;
    CompileError error;
    // "w.tsv" is never opened here. It returns as the prefix of messages, as in "w.tsv:2: ...".
    const bool ok = readWordList(c.text, "w.tsv", &words, &error);
    if (c.error.empty()) {
        // Fatal, and it prints the reader's message, so a valid text that was refused shows the
        // reason instead of a difference in entries.
        ASSERT_TRUE(ok) << error.toString();
        EXPECT_EQ(describe(words), c.expected);
    } else {
        ASSERT_FALSE(ok);
        EXPECT_EQ(error.toString(), c.error);
    }
}

// The longest word accepted and, below, the shortest one refused. Both must stay above the table
// that uses them, because objects in one source file are initialised in the order of their
// definitions.
const std::string WORD_48(48, 'w');
const std::string WORD_49(49, 'w');

INSTANTIATE_TEST_SUITE_P(
        WordLists, WordListTest,
        ::testing::Values(
                WordListCase{"Empty", "", {}, ""},
                // Comments, blank lines, CRLF, a byte-order mark and a last line without a break.
                WordListCase{"SkippedLinesKeepLineNumbers",
                             "\xEF\xBB\xBFthe\t255\r\n# comment\n\nof\t0\n\xC3\xA9t\xC3\xA9\t7",
                             {"the|255|@1", "of|0|@4", "\xC3\xA9t\xC3\xA9|7|@5"},
                             ""},
                WordListCase{"Flags",
                             "a\t1\t\nb\t2\tnot_a_word\nc\t3\tblacklisted,not_a_word\n",
                             {"a|1|@1", "b|2|n@2", "c|3|nb@3"},
                             ""},
                WordListCase{"SpacesBelongToTheWord", "new york\t9\n", {"new york|9|@1"}, ""},
                WordListCase{"LongestWord", WORD_48 + "\t1\n", {WORD_48 + "|1|@1"}, ""},
                WordListCase{"WordTooLong",
                             "a\t1\n" + WORD_49 + "\t1\n",
                             {},
                             "w.tsv:2: the word has 49 characters, more than 48"},
                WordListCase{"MissingProbability",
                             "a\t1\n# x\nb\n",
                             {},
                             "w.tsv:3: expected word, probability and optional flags separated by tabs, "
                             "found 1 field"},
                WordListCase{"TooManyFields",
                             "a\t1\t\t\n",
                             {},
                             "w.tsv:1: expected word, probability and optional flags separated by tabs, "
                             "found 4 fields"},
                WordListCase{"EmptyWord", "\t1\n", {}, "w.tsv:1: the word is empty"},
                WordListCase{"ProbabilityAbove255",
                             "a\t256\n",
                             {},
                             "w.tsv:1: probability \"256\" is not a number from 0 to 255"},
                WordListCase{"NegativeProbability",
                             "a\t-1\n",
                             {},
                             "w.tsv:1: probability \"-1\" is not a number from 0 to 255"},
                WordListCase{"ProbabilityWithSpace",
                             "a\t 1\n",
                             {},
                             "w.tsv:1: probability \" 1\" is not a number from 0 to 255"},
                WordListCase{"HugeProbability",
                             "a\t99999999999999999999\n",
                             {},
                             "w.tsv:1: probability \"99999999999999999999\" is not a number from 0 to 255"},
                WordListCase{"UnknownFlag",
                             "a\t1\tnot_a_word,rude\n",
                             {},
                             "w.tsv:1: unknown flag \"rude\" (known: not_a_word, blacklisted)"},
                // The string terminator and every other control character are refused.
                WordListCase{"Terminator",
                             "a\x1F"
                             "b\t1\n",
                             {},
                             "w.tsv:1: the word contains the control character U+001F"},
                WordListCase{"Delete",
                             "a\x7F\t1\n",
                             {},
                             "w.tsv:1: the word contains the control character U+007F"},
                WordListCase{"C1Control",
                             "a\xC2\x85\t1\n",
                             {},
                             "w.tsv:1: the word contains the control character U+0085"},
                WordListCase{"Nul",
                             std::string("a\0b\t1\n", 6),
                             {},
                             "w.tsv:1: the word contains the control character U+0000"},
                WordListCase{"LoneCarriageReturnInside",
                             "a\rb\t1\n",
                             {},
                             "w.tsv:1: the word contains the control character U+000D"},
                WordListCase{"OverlongUtf8", "\xC0\xAF\t1\n", {}, "w.tsv:1: the word is not valid UTF-8"},
                WordListCase{
                        "SurrogateUtf8", "\xED\xA0\x80\t1\n", {}, "w.tsv:1: the word is not valid UTF-8"},
                WordListCase{"BeyondUnicodeUtf8",
                             "\xF4\x90\x80\x80\t1\n",
                             {},
                             "w.tsv:1: the word is not valid UTF-8"},
                WordListCase{"TruncatedUtf8", "ab\xE3\x81\t1\n", {}, "w.tsv:1: the word is not valid UTF-8"}),
        [](const auto &info) { return std::string(info.param.name); });

// One table serves both kinds of list, since they share the shape of two texts and a probability.
struct PairListCase {
    const char *name;
    bool shortcuts;  // else bigrams
    std::string text;
    // Entries and messages share this field, as the test puts whichever it gets into one string.
    std::string expected;  // "word>second:probability@line;..." or the error message
};

// Names the case in failure messages.
void PrintTo(const PairListCase &c, std::ostream *os) {
    *os << c.name;
}

class PairListTest : public ::testing::TestWithParam<PairListCase> {};

TEST_P(PairListTest, ReadsEntriesOrReportsLine) {
    const PairListCase &c = GetParam();
    CompileError error;
    std::string got;
    if (c.shortcuts) {
        std::vector<ShortcutEntry> entries;
        // On failure only the message is used; entries read before the bad line are not looked at.
        if (readShortcutList(c.text, "s.tsv", &entries, &error)) {
            for (const ShortcutEntry &e : entries) {
                got += encodeUtf8(e.word) + ">" + encodeUtf8(e.target) + ":" + std::to_string(e.probability) +
                       "@" + std::to_string(e.line) + ";";
            }
        } else {
            got = error.toString();
        }
    } else {
        std::vector<BigramEntry> entries;
        if (readBigramList(c.text, "b.tsv", &entries, &error)) {
            for (const BigramEntry &e : entries) {
                got += encodeUtf8(e.word) + ">" + encodeUtf8(e.nextWord) + ":" +
                       std::to_string(e.probability) + "@" + std::to_string(e.line) + ";";
            }
        } else {
            got = error.toString();
        }
    }
    EXPECT_EQ(got, c.expected);
}

// Probabilities end at 15 here, not at 255, so 0 and 15 are accepted and 16 is refused. The
// readers get no word list, so whether a word is known plays no part in these cases. Two shortcuts
// of the same word "u" both stay, in list order.
INSTANTIATE_TEST_SUITE_P(
        PairLists, PairListTest,
        ::testing::Values(
                PairListCase{"Bigrams", false, "a\tb\t0\n\n# c\nb\ta\t15\n", "a>b:0@1;b>a:15@4;"},
                PairListCase{"BigramProbabilityAbove15", false, "a\tb\t16\n",
                             "b.tsv:1: probability \"16\" is not a number from 0 to 15"},
                PairListCase{"BigramMissingField", false, "a\tb\t1\na\tb\n",
                             "b.tsv:2: expected word, next word and probability separated by tabs, found 2 "
                             "fields"},
                PairListCase{"BigramEmptyNextWord", false, "a\t\t1\n", "b.tsv:1: the next word is empty"},
                PairListCase{"Shortcuts", true, "u\tyou\t15\nu\t\xC3\xBC\t3\n", "u>you:15@1;u>\xC3\xBC:3@2;"},
                PairListCase{"ShortcutTargetTooLong", true, "u\t" + std::string(49, 'y') + "\t1\n",
                             "s.tsv:1: the shortcut target has 49 characters, more than 48"},
                PairListCase{"ShortcutTargetWithControl", true, "u\ty\x1Fo\t1\n",
                             "s.tsv:1: the shortcut target contains the control character U+001F"},
                PairListCase{"ShortcutProbabilityNotANumber", true, "u\tyou\tx\n",
                             "s.tsv:1: probability \"x\" is not a number from 0 to 15"}),
        [](const auto &info) { return std::string(info.param.name); });

// The pointers are not copied, so the texts must outlive the table; literals and the constants
// below do.
struct HeaderValueCase {
    const char *name;
    const char *locale;
    const char *date;
    const char *description;
    const char *error;  // empty when valid
};

// Names the case in failure messages.
void PrintTo(const HeaderValueCase &c, std::ostream *os) {
    *os << c.name;
}

class HeaderValueTest : public ::testing::TestWithParam<HeaderValueCase> {};

// The parsers run in the order locale, date, description, and the first failure skips the rest. A
// row must therefore have at most one bad value, or the later one is never reached. What is
// compared is acceptance and the message, not the parsed values.
TEST_P(HeaderValueTest, AcceptsOrReports) {
    const HeaderValueCase &c = GetParam();
    std::vector<int> locale;
    std::vector<int> description;
    int date = -1;
    CompileError error;
    const bool ok = parseLocale(c.locale, &locale, &error) && parseDate(c.date, &date, &error) &&
                    parseDescription(c.description, &description, &error);
    // A valid row compares an empty string with its empty error, so a needless refusal shows the
    // message that came with it.
    EXPECT_EQ(ok ? std::string() : error.toString(), c.error);
}

// Named constants and not temporaries, because the table keeps only their c_str() pointers and
// reads them when the tests run.
const std::string TEXT_256(256, 'd');
const std::string TEXT_257(257, 'd');

// The date limit is the largest signed 32-bit number: 2147483647 passes and 2147483648 is refused.
// An empty description is valid, while an empty locale is an error. Description messages carry no
// file name or line, as the values come from options and not from a list.
INSTANTIATE_TEST_SUITE_P(
        HeaderValues, HeaderValueTest,
        ::testing::Values(
                HeaderValueCase{"Valid", "en_US", "2147483647", "", ""},
                HeaderValueCase{"LongestDescription", "ar_SA", "0", TEXT_256.c_str(), ""},
                HeaderValueCase{"DescriptionTooLong", "ar_SA", "0", TEXT_257.c_str(),
                                "the description has 257 characters, more than 256"},
                HeaderValueCase{"DescriptionWithTab", "en", "0", "a\tb",
                                "the description contains the control character U+0009"},
                HeaderValueCase{"EmptyLocale", "", "0", "", "the locale is empty"},
                HeaderValueCase{"DateBeyond32Bits", "en", "2147483648", "",
                                "the date \"2147483648\" is not a number of seconds from 0 to 2147483647"},
                HeaderValueCase{"DateNotANumber", "en", "12a", "",
                                "the date \"12a\" is not a number of seconds from 0 to 2147483647"}),
        [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vocabrix::dictc
