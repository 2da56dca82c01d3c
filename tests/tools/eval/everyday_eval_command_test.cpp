// The everyday-text measure, run as a program on small sets of texts: what it prints, and the input it
// refuses before the first key.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

// A correct text kept, one the keyboard changes (it corrects "teh" wherever it stands alone), one typed with
// the return key where the field has no space bar; a typo corrected, one left (a real word is never
// replaced), one corrected to another word than the one meant; and one where an address field keeps it.
const char *const kTexts =
        "# a comment, and a blank line\n"
        "\n"
        "correct\tchat\ttext\tsee you soon :)\n"
        "correct\tplain\ttext/send\tso teh\n"
        "correct\tcode\turl/go\texample.com/a_b\r\n"
        "typo\tmisspelling\ttext\tso recieve\tso receive\n"
        "typo\tvowel\ttext\tsee you then\tsee you there\n"
        "typo\tswapped\ttext\t(teh\t(tea\n"
        "typo-outside\tmisspelling\temail\tteh\tthe\n";

// Runs the built program as a process of its own, so each call starts afresh and yields an exit
// status and the two output streams separately. The path of the binary is a macro that must be
// defined when this test is compiled.
nuvaro_test::ProgramRun runEval(const std::vector<std::string> &arguments) {
    return nuvaro_test::runProgram(NUVARO_EVERYDAY_EVAL_BIN, arguments);
}

TEST(EverydayEvalCommand, CountsEachOutcomeAndListsTheTextsNotAsMeant) {
    nuvaro_test::TempDir dir;
    const std::string texts = dir.write("texts.tsv", kTexts);
    const nuvaro_test::ProgramRun run = runEval({texts});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(
            run.out,
            "typed: 3 correct texts and 3 typos (1 more outside the correction rules) from " + texts +
                    ", each into an emptied field of its kind, followed by a space (the return key where "
                    "there is no space bar), at the key centres, auto-correction on\n"
                    "correct texts kept as typed: 2 (66.7 %) of 3\n"
                    "  chat:           1 of    1  100.0 %\n"
                    "  code:           1 of    1  100.0 %\n"
                    "  plain:          0 of    1    0.0 %\n"
                    "typos corrected: 1 (33.3 %) of 3; left as typed: 1 (33.3 %); changed to a wrong word: 1 "
                    "(33.3 %)\n"
                    "                          corrected   left as typed      wrong word\n"
                    "  misspelling:    1 of    1 100.0 %       0   0.0 %       0   0.0 %\n"
                    "  swapped:        0 of    1   0.0 %       0   0.0 %       1 100.0 %\n"
                    "  vowel:          0 of    1   0.0 %       1 100.0 %       0   0.0 %\n"
                    "typos outside the correction rules, counted apart, corrected: 0 (0.0 %) of 1; left as "
                    "typed: 1 (100.0 %); changed to a wrong word: 0 (0.0 %)\n"
                    "changed correct texts (line, kind, field: typed -> host):\n"
                    "      4  plain       text/send  \"so teh \" -> \"So the \"\n"
                    "typos not corrected (line, kind, field, left or wrong: typed -> host, intended):\n"
                    "      7  vowel       text       left   \"see you then \" -> \"See you then \", intended "
                    "\"see you there\"\n"
                    "      8  swapped     text       wrong  \"(teh \" -> \"(the \", intended \"(tea\"\n"
                    "typos outside the correction rules not left as typed (line, kind, field, corrected or "
                    "wrong: typed -> host, intended):\n"
                    "  (none)\n");
}

// Every fault of the file is found before the first key and named by its line; nothing is printed on
// standard output.
TEST(EverydayEvalCommand, AFaultyLineIsRefusedWithItsNumber) {
    const std::string valid = "correct\tchat\ttext\thi :)\n";
    struct Case {
        std::string lines;
        // Line in the finished file, after the valid one has been put in front; the first of the
        // added lines is 2.
        int line;
        const char *message;
    };
    const Case cases[] = {
            {"correct\tchat\ttext\n", 2,
             "a correct text takes 4 fields (correct, kind, field, text) separated by single tabs; the line "
             "has 3"},
            {"typo\tmissing\ttext\tteh\tthe\textra\n", 2,
             "a typo takes 5 fields (typo, kind, field, typed, intended) separated by single tabs; the line "
             "has "
             "6"},
            {"correct chat text hello\n", 2,
             "no row is \"correct chat text hello\" (choose correct, typo or typo-outside)"},
            {"correct\tmissing\ttext\thello\n", 2,
             "no kind of correct text is \"missing\" (choose chat, letter, unit, time, name, brand, code, "
             "shortform or plain)"},
            {"typo-outside\tchat\ttext\tteh\tthe\n", 2,
             "no kind of typo is \"chat\" (choose misspelling, missing, doubled, swapped, neighbour, vowel, "
             "shift or joined)"},
            {"correct\tchat\tsms\thello\n", 2,
             "no field is \"sms\" (choose text, email, url, number or password)"},
            {"correct\tchat\ttext/enter\thello\n", 2,
             "no return key is \"enter\" (choose return, next, go, search, done or send)"},
            {"correct\tchat\ttext\t\n", 2, "the text is empty"},
            {"typo\tmissing\ttext\tteh\t\n", 2, "the intended text is empty"},
            {"correct\tchat\ttext\thello \n", 2,
             "the text starts or ends with a space (the measure types one after it)"},
            {"correct\tchat\ttext\t" + std::string(1001, 'a') + "\n", 2,
             "the text is longer than 1000 characters"},
            {"typo\tmissing\ttext\tteh\tteh\n", 2, "the typed text is the intended one"},
            {"correct\tplain\ttext\thi :)\n", 2, "the same field and text as line 1"},
            {"correct\tchat\ttext\tcaf\xC3\n", 2, "the line is not UTF-8 text"},
            // The first faulty line, whichever field's keys are checked first.
            {"correct\tcode\turl\ta b\ncorrect\tunit\ttext\t20\xC2\xB0"
             "C\n",
             2, "no key types \" \" in a url field"},
            {"correct\tcode\turl\tab\ncorrect\tunit\ttext\t20\xC2\xB0"
             "C\n",
             3, "no key types \"\xC2\xB0\" in a text field"},
    };
    for (const Case &c : cases) {
        // Names the failing case by its rows, since all cases share the same checks.
        SCOPED_TRACE(c.lines);
        nuvaro_test::TempDir dir;
        const std::string texts = dir.write("texts.tsv", valid + c.lines);
        const nuvaro_test::ProgramRun run = runEval({texts});
        EXPECT_EQ(run.status, 1);
        // The message must be the entire error output: program name, file, line and reason, with
        // no second complaint about a later line.
        EXPECT_EQ(run.err,
                  "nuvaro_everyday_eval: " + texts + ":" + std::to_string(c.line) + ": " + c.message + "\n");
        EXPECT_EQ(run.out, "");
    }
}

TEST(EverydayEvalCommand, WrongUseAndUnreadableInputFailClearly) {
    nuvaro_test::TempDir dir;
    const std::string texts = dir.write("texts.tsv", "correct\tchat\ttext\thi :)\n");
    const std::string comments = dir.write("comments.tsv", "# nothing but a comment\n\n");
    // A path inside the directory at which nothing is written. It serves both as a text file that
    // cannot be read and as a resource directory that does not exist.
    const std::string missing = dir.file("missing.tsv");
    // An existing directory with nothing in it: it passes the check for a directory and fails
    // later, when the engine is set up.
    nuvaro_test::TempDir emptyBundle;
    const std::string usage = "usage: nuvaro_everyday_eval [--resources DIR] FILE\n";
    struct Case {
        std::vector<std::string> arguments;
        // 2 for a wrong command line, which also prints the usage; 1 when the command line is
        // right but the input cannot be used.
        int status;
        std::string err;
    };
    // An unknown option, a second file and an option without its value get the usage alone; a
    // --resources path that is no directory is named first. The directory given as FILE must be
    // reported as unreadable, and a file of comments as holding no texts, rather than giving a
    // report on nothing.
    const std::vector<Case> cases = {
            {{}, 2, usage},
            {{texts, texts}, 2, usage},
            {{"--words", "10", texts}, 2, usage},
            {{texts, "--resources"}, 2, usage},
            {{"--resources", missing, texts},
             2,
             "nuvaro_everyday_eval: --resources takes a directory; " + missing + " is none\n" + usage},
            {{missing}, 1, "nuvaro_everyday_eval: cannot read " + missing + "\n"},
            {{dir.path().string()}, 1, "nuvaro_everyday_eval: cannot read " + dir.path().string() + "\n"},
            {{comments}, 1, "nuvaro_everyday_eval: " + comments + " holds no texts\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const nuvaro_test::ProgramRun run = runEval(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
    // The bundle named is the one measured.
    const nuvaro_test::ProgramRun empty = runEval({"--resources", emptyBundle.path().string(), texts});
    EXPECT_EQ(empty.status, 1);
    // Just the start is compared, as the rest of the message is left open here.
    EXPECT_THAT(empty.err, StartsWith("nuvaro_everyday_eval: the word engine could not be set up"));
    // The same texts with the resources of the source tree must succeed, which shows that the
    // failure before came from the empty bundle and not from the texts.
    const std::string bundled = (std::filesystem::path(NUVARO_SOURCE_DIR) / "resources").string();
    const nuvaro_test::ProgramRun own = runEval({"--resources", bundled, texts});
    EXPECT_EQ(own.status, 0) << own.err;
    EXPECT_THAT(own.out, HasSubstr("correct texts kept as typed: 1 (100.0 %) of 1\n"));
}

TEST(EverydayEvalCommand, AReportThatCannotBeWrittenIsSaid) {
    // /dev/full is a Linux device on which each write fails as on a full disk. Other systems may
    // lack it, so the test is skipped there instead of failing.
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full on this machine";
    }
    nuvaro_test::TempDir dir;
    const std::string texts = dir.write("texts.tsv", "correct\tchat\ttext\thi :)\n");
    // Goes through a shell instead of runEval because standard output has to be redirected to the
    // device. Standard error goes to a file to be read afterwards, and the quotes keep paths with
    // spaces in one piece.
    const std::string command = "'" + std::string(NUVARO_EVERYDAY_EVAL_BIN) + "' '" + texts +
                                "' >/dev/full 2>'" + dir.file("err") + "'";
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit code. A program ended by a signal gives -1
    // here and so cannot pass for the expected 1.
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
    EXPECT_EQ(nuvaro_test::readFile(dir.file("err")),
              "nuvaro_everyday_eval: cannot write the answer to standard output\n");
}

}  // namespace
