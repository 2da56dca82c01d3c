// The command-line host, run as a program: what it prints, its exit status, and that it leaves the
// user's settings alone.
#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/SuggestionProvider/provider_test_support.h"
#include "tests/support/program_run.h"

namespace {

using namespace provider_testing;
using testing::HasSubstr;
using testing::StartsWith;

struct HostRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the host with `arguments` (shell words), `input` on its standard input and `environment`
// assignments in front.
HostRun runHost(const std::string &arguments, const std::string &input = "",
                const std::string &environment = "") {
    TempDir dir;
    writeFile(dir.file("in"), input);
    const std::string command = environment + " '" + std::string(NUVARO_HOST) + "' " + arguments + " <'" +
                                dir.file("in") + "' >'" + dir.file("out") + "' 2>'" + dir.file("err") + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(dir.file("out")), readFile(dir.file("err"))};
}

// The words that standard input's answer lines answer, each followed by "|".
std::string answeredWords(const std::string &out) {
    std::string words;
    for (std::size_t start = 0; start < out.size();) {
        const std::size_t end = out.find('\n', start);
        const std::string line = out.substr(start, end - start);
        words += line.substr(0, line.find('\t')) + "|";
        start = end == std::string::npos ? out.size() : end + 1;
    }
    return words;
}

TEST(NuvaroHostTest, SuggestsAndPredicts) {
    TempDir home;
    // The user's settings say Arabic; the host's own store must not see them nor change them.
    std::filesystem::create_directories(home.file("config"));
    writeFile(home.file("config/defaults.json"), R"({"Language": "ar"})");
    const std::string environment = "NUVARO_CONFIG_DIR='" + home.file("config") + "'";

    struct Case {
        const char *arguments;
        const char *input;
        const char *expectedStart;
        const char *expectedPart;
    };
    const std::vector<Case> cases = {
            {"suggest helo", "", "helo: ", "hello"},
            {"suggest helo teh", "", "helo: ", "teh: the"},
            {"suggest --prev the wrld", "", "wrld: ", "world"},
            {"suggest", "helo\nteh\n\n", "helo\t", "\nteh\tthe"},
            {"predict the", "", "", "\n"},
            {"suggest --lang ar مرحب", "", "مرحب: ", "مرحبا"},
            {"predict --lang ar مرحبا", "", "(no predictions)", ""},
            {"predict --lang ar في", "", "", "عام\n"},
            // The word before is taken as the keyboard sends it, from the host's text or a tapped word too:
            // a character without a key is no reason to refuse it.
            {"predict --lang ar أجل", "", "", "ذلك\n"},
            {"predict café", "", "(no predictions)", ""},
            {"suggest --prev café wrld", "", "wrld: ", "world"},
            {"suggest --prev café", "wrld\n", "wrld\t", "world"},
            {"suggest --lang ar --prev آم كت", "", "كت: ", "كتاب"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments);
        const HostRun run = runHost(c.arguments, c.input, environment);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_THAT(run.out, StartsWith(c.expectedStart));
        EXPECT_THAT(run.out, HasSubstr(c.expectedPart));
        EXPECT_THAT(run.out, testing::Not(HasSubstr("called")));  // the engine's own lines stay out
    }
    EXPECT_EQ(readFile(home.file("config/defaults.json")), R"({"Language": "ar"})");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.file("config")),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(NuvaroHostTest, ManyLinesInOneProcess) {
    std::string input;
    // Short words keep the test quick; what counts is one answer line per input line, in order. "£" is a
    // character of more than one byte that a key of the symbols page types.
    for (int i = 0; i < 400; ++i)
        input += (i % 4 == 0 ? "x\n" : i % 4 == 1 ? "\n" : i % 4 == 2 ? "to\r\n" : "£\n");
    const HostRun run = runHost("suggest", input);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 400);
    EXPECT_THAT(run.out, StartsWith("x\t"));
    EXPECT_THAT(run.out, HasSubstr("\n\nto\t"));
}

TEST(NuvaroHostTest, BadInputLinesAreNamedSkippedAndFailTheRun) {
    using namespace std::string_literals;
    struct Case {
        const char *name;
        std::string input;
        const char *out;                     // the words of the answer lines, each followed by "|"
        std::vector<const char *> messages;  // every bad line is named, not only the first
    };
    const std::vector<Case> cases = {
            {"not UTF-8", "to\n\xFF\nx\n", "to|x|", {"line 2: is not UTF-8 text"}},
            {"a cut sequence", "to\nab\xC3\n", "to|", {"line 2: is not UTF-8 text"}},
            {"a surrogate", "\xED\xA0\x80\nto\n", "to|", {"line 1: is not UTF-8 text"}},
            {"a NUL", "to\nt\0o\nx\n"s, "to|x|", {"line 2: holds a NUL byte"}},
            {"a NUL at the start", "\0\n"s, "", {"line 1: holds a NUL byte"}},
            {"several", "\xFF\nto\n\0\n"s, "to|", {"line 1: is not UTF-8 text", "line 3: holds a NUL byte"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const HostRun run = runHost("suggest", c.input);
        EXPECT_EQ(run.status, 1);
        for (const char *message : c.messages) EXPECT_THAT(run.err, HasSubstr(message));
        EXPECT_THAT(run.err, HasSubstr("skipped"));
        // Good lines are answered in order; nothing of a bad line reaches standard output.
        EXPECT_EQ(answeredWords(run.out), c.out);
    }
}

// The keyboard asks the engine about words of at most 48 code points, each typed on the language's keys,
// after a word of at most 46 characters; the host asks it no more. A longer word is refused by name, on the
// command line and on standard input alike, whether it is the word typed (suggest's WORD) or the word before
// it (predict's WORD, suggest's --prev); so is a typed word with a character without a key, and a megabyte on
// one line is skipped without being typed.
TEST(NuvaroHostTest, WordsTheKeyboardWouldNotSendAreRefusedByName) {
    const std::string longest(48, 'a');
    const std::string longestBefore(46, 'a');
    const std::string megabyte(1 << 20, 'a');
    const char *const tooLong = "is longer than 48 characters (code points)";
    const char *const tooLongBefore = "is longer than 46 characters, the longest word before";
    struct Case {
        const char *name;
        std::string arguments;
        std::string input;
        int status;
        std::string message;
        std::string out;  // the words of the answer lines, each followed by "|"
    };
    const std::vector<Case> cases = {
            {"a megabyte line", "suggest", "to\n" + megabyte + "\nx\n", 1, "line 2: " + std::string(tooLong),
             "to|x|"},
            {"a megabyte line at the end, without a line break", "suggest", "to\n" + megabyte, 1,
             "line 2: " + std::string(tooLong), "to|"},
            {"one code point too many", "suggest", longest + "a\r\n" + longest + "\r\n", 1,
             "line 1: " + std::string(tooLong), longest + "|"},
            {"a character without a key", "suggest", "\u00e7a\nto\n", 1, "line 1: no key types \"\u00e7\"",
             "to|"},
            {"an invisible one, named by its code point", "suggest", "a\tb\n", 1,
             "line 1: no key types U+0009", ""},
            {"an Arabic letter without a key", "suggest --lang ar", "\u0623\u0646\u0627\n", 1,
             "line 1: no key types \"\u0623\"", ""},
            {"an English letter on the Arabic keys", "suggest --lang ar", "\u0628q\n", 1,
             "line 1: no key types \"q\"", ""},
            {"a long WORD", "suggest to " + longest + "a", "", 2, "WORD 2 " + std::string(tooLong), ""},
            {"a WORD with a character without a key", "suggest to \u00e7a", "", 1,
             "WORD 2: no key types \"\u00e7\"", ""},
            {"an Arabic WORD with a letter without a key", "suggest --lang ar \u0622\u0645", "", 1,
             "WORD 1: no key types \"\u0622\"", ""},
            {"a long word before", "predict " + longestBefore + "a", "", 2,
             "WORD 1 " + std::string(tooLongBefore), ""},
            {"a long --prev", "suggest --prev " + longestBefore + "a to", "", 2,
             "--prev " + std::string(tooLongBefore), ""},
            {"a long --prev before standard input", "suggest --prev " + longestBefore + "a", "to\n", 2,
             "--prev " + std::string(tooLongBefore), ""},
            {"a typed word without a key after a word before without one",
             "suggest --prev caf\u00e9 to \u00e7a", "", 1, "WORD 2: no key types \"\u00e7\"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const HostRun run = runHost(c.arguments, c.input);
        EXPECT_EQ(run.status, c.status);
        EXPECT_THAT(run.err, HasSubstr(c.message));
        EXPECT_LT(run.err.size(), 2000u) << "the message quotes the word";
        EXPECT_EQ(answeredWords(run.out), c.out);
    }
    // The longest word is still answered, and so is the longest word before.
    const HostRun longestRun = runHost("suggest " + longest);
    EXPECT_EQ(longestRun.status, 0) << longestRun.err;
    EXPECT_THAT(longestRun.out, StartsWith(longest + ": "));
    const HostRun longestBeforeRun = runHost("suggest --prev " + longestBefore + " to");
    EXPECT_EQ(longestBeforeRun.status, 0) << longestBeforeRun.err;
    EXPECT_THAT(longestBeforeRun.out, StartsWith("to: "));
    const HostRun predictRun = runHost("predict " + longestBefore);
    EXPECT_EQ(predictRun.status, 0) << predictRun.err;
    EXPECT_EQ(predictRun.out, "(no predictions)\n");
}

// A line is held only as far as a word the keyboard sends can reach, and the rest read past: a line of many
// megabytes costs the host no more memory than one a character too long.
TEST(NuvaroHostTest, ALongLineIsReadPastNotHeld) {
    const auto peakKilobytes = [](long lineBytes) {
        const std::string input = "{ printf 'to\\n'; head -c " + std::to_string(lineBytes) +
                                  " /dev/zero | tr '\\0' a; printf '\\nx\\n'; }";
        const nuvaro_test::ProgramRun run = nuvaro_test::runProgram(
                "/bin/sh", {"-c", input + " | '" + std::string(NUVARO_HOST) + "' suggest"});
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_THAT(run.err, HasSubstr("line 2: is longer than 48 characters"));
        EXPECT_EQ(answeredWords(run.out), "to|x|");
        return run.peakKilobytes;
    };
    const long oneTooMany = peakKilobytes(49);
    const long longLine = 32L << 20;
    EXPECT_LT(peakKilobytes(longLine) - oneTooMany, longLine / 1024 / 4) << "the line was held";
}

// An answer that cannot be written is said, whichever way the words came, as `type` says it.
TEST(NuvaroHostTest, AnAnswerThatCannotBeWrittenIsSaid) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full on this machine";
    }
    for (const char *arguments : {"suggest hello", "suggest", "predict the"}) {
        SCOPED_TRACE(arguments);
        TempDir dir;
        writeFile(dir.file("in"), "hello\nteh\n");
        const std::string command = "'" + std::string(NUVARO_HOST) + "' " + arguments + " <'" +
                                    dir.file("in") + "' >/dev/full 2>'" + dir.file("err") + "'";
        const int raw = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
        EXPECT_EQ(readFile(dir.file("err")), "nuvaro_host: cannot write the answer to standard output\n");
    }
}

TEST(NuvaroHostTest, WrongUseAndMissingResourcesFailClearly) {
    TempDir emptyBundle;
    TempDir damagedBundle;
    copyDescriptions(damagedBundle.path(), allDescriptions());
    writeFile(damagedBundle.file("en_US.dic"), "not a dictionary");
    TempDir noDescriptions;
    std::filesystem::copy_file(resourcesDir() / "en_US.dic", noDescriptions.file("en_US.dic"));
    struct Case {
        const char *arguments;
        std::string environment;
        int status;
        const char *message;
    };
    const std::vector<Case> cases = {
            {"suggest --lang fr helo", "", 2, "unknown language \"fr\""},
            {"suggest --lang", "", 2, "--lang needs a value"},
            {"spell helo", "", 2, "unknown command"},
            {"", "", 2, "no command"},
            {"predict", "", 2, "predict takes one WORD"},
            {"suggest --fast helo", "", 2, "unknown option"},
            {"predict --lang en --prev", "", 2, "--prev needs a value"},
            {"predict --prev the world", "", 2, "--prev is used only with suggest"},
            {"predict -x the", "", 2, "unknown option \"-x\""},
            {"suggest \"$(printf '\\377')\"", "", 2, "WORD 1 is not UTF-8 text"},
            {"suggest ok \"$(printf 'a\\303')\"", "", 2, "WORD 2 is not UTF-8 text"},
            {"suggest --prev \"$(printf '\\377')\" helo", "", 2, "--prev is not UTF-8 text"},
            // An empty word is refused wherever it stands, as type refuses an empty text.
            {"suggest ''", "", 2, "WORD 1 is empty"},
            {"suggest helo ''", "", 2, "WORD 2 is empty"},
            {"predict ''", "", 2, "WORD 1 is empty"},
            {"suggest --prev '' helo", "", 2, "--prev is empty"},
            {"suggest helo", "NUVARO_RESOURCES_DIR='" + emptyBundle.path().string() + "'", 1, "en_US.dic"},
            {"suggest helo", "NUVARO_RESOURCES_DIR='" + damagedBundle.path().string() + "'", 1, "en_US.dic"},
            {"suggest helo", "NUVARO_RESOURCES_DIR='" + noDescriptions.path().string() + "'", 1, "en_US_P_"},
            {"suggest --lang ar helo", "NUVARO_RESOURCES_DIR='" + noDescriptions.path().string() + "'", 1,
             "ar_SA.dic"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments);
        const HostRun run = runHost(c.arguments, "", c.environment);
        EXPECT_EQ(run.status, c.status);
        EXPECT_THAT(run.err, HasSubstr(c.message));
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
