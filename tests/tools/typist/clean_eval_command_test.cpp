// The clean-text measure, run as a program: the word count it takes, and the messages it cuts a text into.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

TEST(CleanEvalCommand, TheWordCountIsCheckedForItsRange) {
    nuvaro_test::TempDir dir;
    const std::string text = dir.write("text.txt", "Go now.\n");
    struct Case {
        const char *words;
        const char *message;
    };
    // A count past an int is refused by the range, not taken as a negative number of words.
    const Case cases[] = {
            {"3000000000", "--words takes a number from 1 to 10000000"},
            {"10000001", "--words takes a number from 1 to 10000000"},
            {"0", "--words takes a positive number"},
            {"-5", "--words takes a positive number"},
            {"3e9", "--words takes a positive number"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.words);
        const nuvaro_test::ProgramRun run =
                nuvaro_test::runProgram(NUVARO_CLEAN_EVAL_BIN, {"--words", c.words, text});
        EXPECT_EQ(run.status, 2);
        EXPECT_THAT(run.err, StartsWith(std::string("nuvaro_clean_eval: ") + c.message + "\n"));
        EXPECT_EQ(run.out, "");
    }
}

// The report reaches standard output, and one that cannot be written there (a full disk) is said and fails
// the run, as the other commands say it.
TEST(CleanEvalCommand, AReportThatCannotBeWrittenIsSaid) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full on this machine";
    }
    nuvaro_test::TempDir dir;
    const std::string text = dir.write("text.txt", "Go now.\n");
    struct Case {
        const char *standardOutput;  // empty: a file of the test's
        int status;
        const char *said;
    };
    const Case cases[] = {
            {"", 0, ""},
            {"/dev/full", 1, "nuvaro_clean_eval: cannot write the answer to standard output\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.standardOutput);
        const nuvaro_test::ProgramRun run =
                nuvaro_test::runProgram(NUVARO_CLEAN_EVAL_BIN, {text}, "", c.standardOutput);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.said);
        if (*c.standardOutput == '\0') {
            EXPECT_THAT(run.out, StartsWith("typed: 2 words in 1 messages"));
        }
    }
}

// A line without a sentence's end is cut into messages of at most 250 words: the alignment of a message with
// the host's text grows with the square of its words.
TEST(CleanEvalCommand, ALineWithoutASentencesEndIsCutIntoBoundedMessages) {
    nuvaro_test::TempDir dir;
    std::string line;
    for (int word = 0; word < 260; ++word) {
        line += word ? " a" : "a";
    }
    const std::string text = dir.write("text.txt", line + "\n");
    const nuvaro_test::ProgramRun run = nuvaro_test::runProgram(NUVARO_CLEAN_EVAL_BIN, {text});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, StartsWith("typed: 260 words in 2 messages"));
}

}  // namespace
