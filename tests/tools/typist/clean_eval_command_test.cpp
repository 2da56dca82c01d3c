// The clean-text measure, run as a program: the word count it takes, and the messages it cuts a text into.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
    // A count past an int once turned negative and the measure said the texts held no words.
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
