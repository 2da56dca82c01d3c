/*
 * Runs the dictionary compiler's command line in-process and checks what a shell user would see:
 * the exit code, the error text and the files left on disk. Each table row supplies input files
 * and an argument list. The parameterized test writes the files into a fresh directory, resolves
 * the placeholders, calls runDictc and compares the directory and the output with what the row
 * expects. Successful output is compared byte for byte with a dictionary compiled directly from
 * the same text. A separate test covers the help text.
 */
#include "tools/dictc/dictc_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/dictc/dictc_test_support.h"
#include "tools/dictc/format2_writer.h"

namespace vocabrix::dictc {
namespace {

using testing_support::TempDir;

// The three lists fit together: both words that the pair lists use are listed here, so a case that
// swaps in one bad line fails for that line and not for a lookup elsewhere.
const std::string WORDS = "the\t200\nthey\t150\n";
const std::string BIGRAMS = "they\tthe\t4\n";
const std::string SHORTCUTS = "the\tthey\t15\n";

struct CliCase {
    const char *name;
    // A successful case is compiled a second time from the entries "w.tsv", "b.tsv" and "s.tsv",
    // so its lists must use these names. The first is mandatory there; the other two count as
    // empty when absent.
    std::map<std::string, std::string> files;  // written into the test's directory
    std::vector<std::string> args;             // "@name" stands for the path of `name` in that directory
    int exitCode;
    std::string message;  // expected inside the error output; empty when nothing is printed there
};

// Names the case in failure messages.
void PrintTo(const CliCase &c, std::ostream *os) {
    *os << c.name;
}

class DictcCommandTest : public ::testing::TestWithParam<CliCase> {};

// Every run starts with an older out.dic: a failed run must leave it exactly as it was and leave no
// temporary file behind; a successful run replaces it with the compiled dictionary.
TEST_P(DictcCommandTest, ExitsWithCodeAndKeepsOutputAtomic) {
    const CliCase &c = GetParam();
    TempDir dir;
    // Collects the names that may exist after the run. A temporary file that stays behind adds a
    // name and makes the comparison fail.
    std::vector<std::string> expectedEntries = {"out.dic"};
    for (const auto &[name, contents] : c.files) {
        dir.write(name, contents);
        expectedEntries.push_back(name);
    }
    // The listing is compared position by position, so "out.dic", put in first, has to move behind
    // names such as "b.tsv".
    std::sort(expectedEntries.begin(), expectedEntries.end());
    const std::string output = dir.write("out.dic", "old");
    std::vector<std::string> args;
    // "@w.tsv" turns into the path of w.tsv in this run's directory, and "@." into a path for the
    // directory itself. Other arguments pass through unchanged, even an empty one, because arg[0]
    // of an empty std::string is a null character.
    for (const std::string &arg : c.args) args.push_back(arg[0] == '@' ? dir.file(arg.substr(1)) : arg);

    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runDictc(args, out, err), c.exitCode);
    // A row without a message demands a silent run. Otherwise a substring is enough, since a
    // message can carry the path of the temporary directory, which the table cannot know.
    if (c.message.empty()) {
        EXPECT_EQ(err.str(), "");
    } else {
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
    EXPECT_EQ(dir.entries(), expectedEntries);
    const std::vector<std::uint8_t> written = testing_support::readBytes(output);
    // Goes by the expected code, not the returned one. In rows that send the output elsewhere,
    // such as "@missing/out.dic", out.dic is not the target, and the directory listing above is
    // the stronger check.
    if (c.exitCode != EXIT_OK) {
        EXPECT_EQ(std::string(written.begin(), written.end()), "old");
        return;
    }
    // Builds the reference from the same text without going through the command. at() throws if a
    // successful row has no "w.tsv"; an omitted pair list is the same as an empty one.
    DictionarySource source = testing_support::makeSource(c.files.at("w.tsv"),
                                                          c.files.count("b.tsv") ? c.files.at("b.tsv") : "",
                                                          c.files.count("s.tsv") ? c.files.at("s.tsv") : "");
    // These must repeat the --date and --description values of FULL_ARGS, because the header is
    // part of the compared bytes. The locale en_US already comes from makeSource.
    source.date = 1700000000;
    source.description = {'T', 'e', 's', 't'};
    std::vector<std::uint8_t> expected;
    CompileError error;
    ASSERT_TRUE(compileFormat2Dictionary(source, &expected, &error));
    EXPECT_EQ(written, expected);
    struct stat status {};
    ASSERT_EQ(::stat(output.c_str(), &status), 0);
    // The mask drops the file type bits of st_mode. The mode must match exactly: an output left at
    // owner-only 0600 would fail even with correct contents.
    EXPECT_EQ(status.st_mode & 0777, 0644u);
}

// Each option is directly followed by its value, which without() relies on. A row may use this
// list and still not create every file named in it, to show which check comes first.
const std::vector<std::string> FULL_ARGS = {
        "--words", "@w.tsv", "--bigrams",  "@b.tsv",        "--shortcuts", "@s.tsv", "--locale",
        "en_US",   "--date", "1700000000", "--description", "Test",        "-o",     "@out.dic"};

// Removes the first occurrence of the option together with the argument after it;
// without(FULL_ARGS, "--date") goes from 14 arguments to 12. The option must not be the last
// argument, since two elements are erased. An option that is not present leaves the list as it
// was. Working on a copy lets calls be nested.
std::vector<std::string> without(std::vector<std::string> args, const std::string &option) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == option) {
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                       args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            break;
        }
    }
    return args;
}

// Appends at the end, so an option that the list already holds becomes its second occurrence, and
// a lone option name at the end has no value after it.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string> &more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

INSTANTIATE_TEST_SUITE_P(
        Runs, DictcCommandTest,
        ::testing::Values(CliCase{"Compiles",
                                  {{"w.tsv", WORDS}, {"b.tsv", BIGRAMS}, {"s.tsv", SHORTCUTS}},
                                  FULL_ARGS,
                                  EXIT_OK,
                                  ""},
                          CliCase{"ListsAreOptional",
                                  {{"w.tsv", WORDS}},
                                  without(without(FULL_ARGS, "--bigrams"), "--shortcuts"),
                                  EXIT_OK,
                                  ""},
                          CliCase{"LongOutputOption",
                                  {{"w.tsv", WORDS}},
                                  with(without(without(without(FULL_ARGS, "-o"), "--bigrams"), "--shortcuts"),
                                       {"--output", "@out.dic"}),
                                  EXIT_OK,
                                  ""},
                          CliCase{"NoArguments", {}, {}, EXIT_USAGE_ERROR, "dictc: --words is required"},
                          CliCase{"DateMissing",
                                  {{"w.tsv", WORDS}},
                                  without(FULL_ARGS, "--date"),
                                  EXIT_USAGE_ERROR,
                                  "--date is required"},
                          CliCase{"OutputMissing",
                                  {{"w.tsv", WORDS}},
                                  without(FULL_ARGS, "-o"),
                                  EXIT_USAGE_ERROR,
                                  "--output is required"},
                          CliCase{"UnknownOption",
                                  {{"w.tsv", WORDS}},
                                  with(FULL_ARGS, {"--fast"}),
                                  EXIT_USAGE_ERROR,
                                  "unknown argument \"--fast\""},
                          CliCase{"OptionWithoutValue",
                                  {{"w.tsv", WORDS}},
                                  with(FULL_ARGS, {"--locale"}),
                                  EXIT_USAGE_ERROR,
                                  "--locale needs a value"},
                          CliCase{"OptionTwice",
                                  {{"w.tsv", WORDS}},
                                  with(FULL_ARGS, {"--output", "@other.dic"}),
                                  EXIT_USAGE_ERROR,
                                  "--output is given twice"},
                          CliCase{"WordsFileMissing",
                                  {},
                                  without(without(FULL_ARGS, "--bigrams"), "--shortcuts"),
                                  EXIT_INPUT_ERROR,
                                  "dictc: cannot open "},
                          CliCase{"BadWordLine",
                                  {{"w.tsv", "the\t200\nthey\t999\n"}, {"b.tsv", ""}, {"s.tsv", ""}},
                                  FULL_ARGS,
                                  EXIT_INPUT_ERROR,
                                  "w.tsv:2: probability \"999\" is not a number from 0 to 255"},
                          CliCase{"BadBigramLine",
                                  {{"w.tsv", WORDS}, {"b.tsv", "the\tthey\n"}, {"s.tsv", ""}},
                                  FULL_ARGS,
                                  EXIT_INPUT_ERROR,
                                  "b.tsv:1: expected word, next word and probability"},
                          CliCase{"BigramOfUnlistedWord",
                                  {{"w.tsv", WORDS}, {"b.tsv", BIGRAMS + "then\tthe\t1\n"}, {"s.tsv", ""}},
                                  FULL_ARGS,
                                  EXIT_INPUT_ERROR,
                                  "b.tsv:2: the word \"then\" is not in the word list"},
                          CliCase{"BadShortcutLine",
                                  {{"w.tsv", WORDS}, {"b.tsv", ""}, {"s.tsv", "the\tthey\t16\n"}},
                                  FULL_ARGS,
                                  EXIT_INPUT_ERROR,
                                  "s.tsv:1: probability \"16\""},
                          CliCase{"BadDate",
                                  {{"w.tsv", WORDS}},
                                  with(without(FULL_ARGS, "--date"), {"--date", "-5"}),
                                  EXIT_INPUT_ERROR,
                                  "the date \"-5\" is not a number"},
                          CliCase{"NegativeMultipleWordsDemotionRate",
                                  {{"w.tsv", WORDS}},
                                  with(FULL_ARGS, {"--multiple-words-demotion-rate", "-5"}),
                                  EXIT_INPUT_ERROR,
                                  "the multiple-words demotion rate \"-5\" is not a number from 0 to "
                                  "2147483647"},
                          CliCase{"MultipleWordsDemotionRateBeyondAnInt",
                                  {{"w.tsv", WORDS}},
                                  with(FULL_ARGS, {"--multiple-words-demotion-rate", "2147483648"}),
                                  EXIT_INPUT_ERROR,
                                  "the multiple-words demotion rate \"2147483648\""},
                          CliCase{"MultipleWordsDemotionRateTwice",
                                  {{"w.tsv", WORDS}},
                                  with(FULL_ARGS, {"--multiple-words-demotion-rate", "25",
                                                   "--multiple-words-demotion-rate", "50"}),
                                  EXIT_USAGE_ERROR,
                                  "--multiple-words-demotion-rate is given twice"},
                          // The temporary file goes next to the output, so a missing directory fails before
                          // anything is written.
                          CliCase{"OutputDirectoryMissing",
                                  {{"w.tsv", WORDS}, {"b.tsv", ""}, {"s.tsv", ""}},
                                  with(without(FULL_ARGS, "-o"), {"-o", "@missing/out.dic"}),
                                  EXIT_INPUT_ERROR,
                                  "cannot create a temporary file"},
                          CliCase{"OutputIsADirectory",
                                  {{"w.tsv", WORDS}, {"b.tsv", ""}, {"s.tsv", ""}},
                                  with(without(FULL_ARGS, "-o"), {"-o", "@."}),
                                  EXIT_INPUT_ERROR,
                                  "cannot rename"}),
        [](const auto &info) { return std::string(info.param.name); });

// Help is a successful run, so the text goes to the normal output and the error output stays
// empty, although no required option is given.
TEST(DictcHelpTest, PrintsUsageWithInputFormat) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runDictc({"--help"}, out, err), EXIT_OK);
    EXPECT_EQ(out.str(), dictcUsage());
    EXPECT_EQ(err.str(), "");
    // Comparing with dictcUsage() alone would accept any text, even an empty one, so the parts
    // that explain the input format are looked up one by one.
    for (const char *part :
         {"--words FILE", "word TAB probability [TAB flags]", "word TAB next word TAB probability",
          "word TAB target TAB probability", "not_a_word", "blacklisted", "15 marks a whitelist entry",
          "--multiple-words-demotion-rate RATE"}) {
        EXPECT_NE(out.str().find(part), std::string::npos) << part;
    }
}

}  // namespace
}  // namespace vocabrix::dictc
