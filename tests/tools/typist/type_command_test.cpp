// The type command, run as a program: the text the host gets through the whole keyboard with the real
// engine, the bar, the committed words, the steps, its errors, and that it leaves the user's settings alone.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

struct CommandRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the command with `arguments` as they are (no shell), its settings directory `config`, and its
// standard output and error in files of a temporary directory.
CommandRun runType(const std::vector<std::string> &arguments, const std::string &config = "") {
    nuvaro_test::TempDir dir;
    const std::string out = (dir.path() / "out").string();
    const std::string err = (dir.path() / "err").string();
    std::vector<std::string> words = {NUVARO_TYPE_BIN};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (std::string &word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int outFile = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFile = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (outFile < 0 || errFile < 0 || dup2(outFile, 1) < 0 || dup2(errFile, 2) < 0) {
            _exit(126);
        }
        if (!config.empty()) {
            setenv("NUVARO_CONFIG_DIR", config.c_str(), 1);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    CommandRun run;
    int raw = 0;
    if (child > 0 && waitpid(child, &raw, 0) == child && WIFEXITED(raw)) {
        run.status = WEXITSTATUS(raw);
    }
    run.out = nuvaro_test::readFile(out);
    run.err = nuvaro_test::readFile(err);
    return run;
}

// The lines of the command's output.
std::vector<std::string> lines(const std::string &out) {
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t end = out.find('\n'); end != std::string::npos; end = out.find('\n', start)) {
        result.push_back(out.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

// The value of the answer's line "NAME: value".
std::string answerLine(const std::string &out, const std::string &name) {
    for (const std::string &line : lines(out)) {
        if (line.rfind(name + ": ", 0) == 0) {
            return line.substr(name.size() + 2);
        }
    }
    return "(missing)";
}

TEST(TypeCommand, TypesThroughTheWholeKeyboard) {
    struct Case {
        std::vector<std::string> arguments;
        const char *text;
        const char *committed;
    };
    const Case cases[] = {
            {{"Hello world. Teh end"}, "\"Hello world. The end\"", "[Hello] [world] [Teh]"},
            {{"--autocorrect", "off", "Hello world. Teh end"},
             "\"Hello world. Teh end\"",
             "[Hello] [world] [Teh]"},
            {{"--autocorrect", "off", "--width", "320", "Call me at 10:30, OK? Room #4 & \"5\"!"},
             "\"Call me at 10:30, OK? Room #4 & \\\"5\\\"!\"",
             nullptr},
            // A line break starts a sentence: the field's capitals take the next letter.
            {{"--width", "667", "--autocorrect", "off", "Two\nlines"}, "\"Two\\nLines\"", nullptr},
            {{"--lang", "ar", "مرحبا بكم"}, "\"مرحبا بكم\"", "[مرحبا]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const CommandRun run = runType(c.arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(answerLine(run.out, "text"), c.text) << run.out;
        if (c.committed) {
            EXPECT_EQ(answerLine(run.out, "committed"), c.committed) << run.out;
        }
        // Three titles on the bar after a word, the idle bar after a sign; the keyboard's own log lines
        // stay out.
        EXPECT_THAT(answerLine(run.out, "bar"),
                    testing::MatchesRegex("\\[.*\\] \\[.*\\] \\[.*\\]|\\(idle\\)"));
        EXPECT_THAT(run.out, testing::Not(HasSubstr("called")));
        EXPECT_EQ(run.err, "");
    }
}

TEST(TypeCommand, TheBarShowsTheEnginesAnswerForTheLastWord) {
    const CommandRun english = runType({"--autocorrect", "off", "Teh"});
    ASSERT_EQ(english.status, 0) << english.err;
    EXPECT_THAT(answerLine(english.out, "bar"), HasSubstr("[The]"));
    const CommandRun arabic = runType({"--lang", "ar", "مرحب"});
    ASSERT_EQ(arabic.status, 0) << arabic.err;
    EXPECT_THAT(answerLine(arabic.out, "bar"), HasSubstr("[مرحبا]"));
}

TEST(TypeCommand, StepsShowEveryKeyPress) {
    const CommandRun run = runType({"--steps", "--autocorrect", "off", "Hi 5"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> keys;
    std::vector<std::string> texts;
    for (const std::string &line : lines(run.out)) {
        if (line.rfind("text: ", 0) == 0) {
            break;
        }
        const std::size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        keys.push_back(line.substr(0, tab));
        texts.push_back(line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1));
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"shift", "H", "i", "space", "123", "5"}));
    EXPECT_EQ(texts, (std::vector<std::string>{"\"\"", "\"H\"", "\"Hi\"", "\"Hi \"", "\"Hi \"", "\"Hi 5\""}));
    EXPECT_EQ(answerLine(run.out, "text"), "\"Hi 5\"");
}

TEST(TypeCommand, WrongArgumentsAndTextsFailWithAMessage) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char *message;
    };
    const Case cases[] = {
            {{}, 2, "no TEXT given"},
            {{""}, 2, "the text is empty"},
            {{"bad \xFF byte"}, 2, "the text is not valid UTF-8"},
            {{"one", "two"}, 2, "give one TEXT"},
            {{"--bogus", "x"}, 2, "unknown option \"--bogus\""},
            {{"-x"}, 2, "unknown option \"-x\""},
            {{"x", "--lang"}, 2, "--lang needs a value"},
            {{"--lang", "fr", "x"}, 2, "unknown language \"fr\""},
            {{"--lang", "en", "--lang", "ar", "x"}, 2, "--lang is given twice"},
            {{"--autocorrect", "yes", "x"}, 2, "--autocorrect takes on or off"},
            {{"--width", "400", "x"}, 2, "no screen is \"400\" points wide"},
            {{"--width", "wide", "x"}, 2, "no screen is \"wide\" points wide"},
            {{"--width"}, 2, "--width needs a value"},
            {{std::string(10001, 'a')}, 2, "the text is longer than 10000 characters"},
            {{"ok \u00e7a"}, 1, "no key types \"\u00e7\""},
            {{"smile \U0001F600"}, 1, "no key types \"\U0001F600\""},
            {{"tab\there"}, 1, "no key types U+0009"},
            {{"--lang", "ar", "\u0628q"}, 1, "no key types \"q\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.back().substr(0, 40));
        const CommandRun run = runType(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_THAT(run.err, StartsWith(std::string("nuvaro_type: ") + c.message));
        EXPECT_EQ(run.out, "");
    }
    const CommandRun help = runType({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, StartsWith("Usage: nuvaro_type"));
    const CommandRun dash = runType({"--autocorrect", "off", "--", "-5"});
    EXPECT_EQ(dash.status, 0) << dash.err;
    EXPECT_EQ(answerLine(dash.out, "text"), "\"-5\"");
}

TEST(TypeCommand, TheUsersSettingsAreNeitherReadNorWritten) {
    struct Case {
        const char *stored;
        std::vector<std::string> arguments;
        const char *text;
    };
    // Stored Arabic, no auto-correction, no capitals; and a damaged file, which must not be moved aside.
    const Case cases[] = {
            {R"({"Language": "ar", "kAutoCorrection": false, "kAutoCapitalization": false})",
             {"Teh end"},
             "\"The end\""},
            {"{not json", {"--autocorrect", "off", "Hi"}, "\"Hi\""},
    };
    for (const Case &c : cases) {
        nuvaro_test::TempDir config;
        nuvaro_test::writeFile(config.path() / "defaults.json", c.stored);
        const CommandRun run = runType(c.arguments, config.path().string());
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(answerLine(run.out, "text"), c.text);
        EXPECT_EQ(nuvaro_test::readFile(config.path() / "defaults.json"), c.stored);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(config.path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

}  // namespace
