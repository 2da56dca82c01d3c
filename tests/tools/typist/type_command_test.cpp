// The type command, run as a program: the text the host gets through the whole keyboard with the real
// engine, the bar, the committed words, the steps, its errors, and that it leaves the user's settings alone.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/golden_file.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

using CommandRun = nuvaro_test::ProgramRun;

// Runs the command with `arguments` as they are (no shell) and its settings directory `config`.
CommandRun runType(const std::vector<std::string> &arguments, const std::string &config = "") {
    return nuvaro_test::runProgram(NUVARO_TYPE_BIN, arguments, config);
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
            // Nothing typed into an address is corrected.
            {{"--field", "url", "--return", "go", "etsy\n"}, "\"etsy\\n\"", "[etsy]"},
            {{"--field", "email", "teh "}, "\"teh \"", "[teh]"},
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
    // The host's field asks for capitals at a sentence's start: shift is on before the first key.
    EXPECT_EQ(keys, (std::vector<std::string>{"H", "i", "space", "123", "5"}));
    EXPECT_EQ(texts, (std::vector<std::string>{"\"H\"", "\"Hi\"", "\"Hi \"", "\"Hi \"", "\"Hi 5\""}));
    EXPECT_EQ(answerLine(run.out, "text"), "\"Hi 5\"");
}

// The steps before the answer: each line's three tab-separated columns.
std::vector<std::vector<std::string>> stepColumns(const std::string &out) {
    std::vector<std::vector<std::string>> steps;
    for (const std::string &line : lines(out)) {
        if (line.rfind("text: ", 0) == 0) {
            break;
        }
        std::vector<std::string> columns;
        std::size_t start = 0;
        for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
            columns.push_back(line.substr(start, tab - start));
            start = tab + 1;
        }
        columns.push_back(line.substr(start));
        steps.push_back(columns);
    }
    return steps;
}

TEST(TypeCommand, StepsKeepEachPressOnOneLineWhateverTheBarShows) {
    // After the line break the bar's typed word may hold it: it is written \n, as in the text column, so
    // each of the nine presses stays one line of three columns.
    const CommandRun run = runType({"--steps", "Two\nlines"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto steps = stepColumns(run.out);
    ASSERT_EQ(steps.size(), 9u) << run.out;
    for (const auto &columns : steps) {
        EXPECT_EQ(columns.size(), 3u) << testing::PrintToString(columns);
    }
    EXPECT_EQ(steps.back()[1], "\"Two\\nLines\"");
    EXPECT_EQ(lines(run.out).size(), 9u + 3u) << run.out;
}

TEST(TypeCommand, TheHostSetsItsFieldUpByKindAndReturnKey) {
    struct Case {
        std::vector<std::string> arguments;
        const char *text;
        std::vector<std::string> keys;
    };
    // The page the keyboard opens on shows in the keys pressed: "." and "@" or "/" are on the letters pages
    // of the e-mail and web fields, "." on those of the next, go, search and done return keys, and a number
    // field opens on the numbers page. Text and web fields get capitals at a sentence's start, addresses
    // none.
    const Case cases[] = {
            {{"a. b"}, "A. B", {"A", "123", ".", "space", "ABC", "B"}},
            {{"--field", "text", "--return", "return", "a. b"},
             "A. B",
             {"A", "123", ".", "space", "ABC", "B"}},
            {{"--field", "email", "me@x.y"}, "me@x.y", {"m", "e", "@", "x", ".", "y"}},
            {{"--field", "url", "--return", "go", "a.b/c"}, "a.b/c", {"a", ".", "b", "/", "c"}},
            {{"--return", "next", "a."}, "A.", {"A", "."}},
            {{"--return", "go", "a."}, "A.", {"A", "."}},
            {{"--return", "search", "a."}, "A.", {"A", "."}},
            {{"--return", "done", "a."}, "A.", {"A", "."}},
            {{"--return", "send", "a."}, "A.", {"A", "123", "."}},
            {{"--field", "number", "12a"}, "12a", {"1", "2", "ABC", "a"}},
            {{"--field", "text", "12a"}, "12a", {"123", "1", "2", "ABC", "a"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        std::vector<std::string> arguments = {"--steps", "--autocorrect", "off"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const CommandRun run = runType(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(answerLine(run.out, "text"), "\"" + std::string(c.text) + "\"");
        std::vector<std::string> keys;
        for (const auto &columns : stepColumns(run.out)) {
            keys.push_back(columns[0]);
        }
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(answerLine(run.out, "shown"), "(missing)");
    }
}

TEST(TypeCommand, APasswordGoesToAnInKeyboardFieldThatShowsBullets) {
    const CommandRun run = runType({"--field", "password", "--steps", "Pass word.com"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The host gets the password; the field shows a bullet for every key that typed, and the bar no word.
    EXPECT_EQ(answerLine(run.out, "text"), "\"Pass word.com\"");
    std::string bullets;
    for (int i = 0; i < 13; ++i) {
        bullets += "\u2022";
    }
    EXPECT_EQ(answerLine(run.out, "shown"), "\"" + bullets + "\"");
    EXPECT_EQ(answerLine(run.out, "committed"), "(none)");
    const auto steps = stepColumns(run.out);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back()[1], "\"Pass word.com\"");
}

TEST(TypeCommand, NumberAndPasswordFieldsGetWhatIsTypedAsTyped) {
    struct Case {
        std::vector<std::string> arguments;
        const char *text;
        const char *committed;
    };
    // No automatic capital in either field, and a number pad reports its numbers whole. A plain text field
    // still capitalises the sentence's first letter.
    const Case cases[] = {
            {{"--field", "number", "12 34.5"}, "\"12 34.5\"", "[12] [34]"},
            {{"--field", "number", "john smith"}, "\"john smith\"", "[john]"},
            {{"--field", "password", "john smith"}, "\"john smith\"", "(none)"},
            {{"--field", "password", "John Smith"}, "\"John Smith\"", "(none)"},
            {{"--field", "text", "john smith"}, "\"John smith\"", "[John]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        std::vector<std::string> arguments = {"--autocorrect", "off"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const CommandRun run = runType(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(answerLine(run.out, "text"), c.text) << run.out;
        EXPECT_EQ(answerLine(run.out, "committed"), c.committed) << run.out;
    }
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
            {{"--field", "phone", "x"}, 2, "no field is \"phone\""},
            {{"--field"}, 2, "--field needs a value"},
            {{"--field", "url", "--field", "email", "x"}, 2, "--field is given twice"},
            {{"--return", "join", "x"}, 2, "no return key is \"join\""},
            {{"--return", "done", "--return", "go", "x"}, 2, "--return is given twice"},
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

// The steps of a long text as a listing whose size grows with the text, not with its square: each press's
// text is written as its change from the text before it (how many bytes of the end were taken away, then
// what was added), so the listing still holds every step's whole text. The answer lines stay as printed.
std::string stepChanges(const std::string &out) {
    std::string listing;
    std::string previous;
    for (const std::string &line : lines(out)) {
        const auto tab = line.find('\t');
        const auto secondTab = tab == std::string::npos ? tab : line.find('\t', tab + 1);
        if (secondTab == std::string::npos) {
            listing += line + "\n";
            continue;
        }
        // The text column without its double quotes.
        const std::string text = line.substr(tab + 2, secondTab - tab - 3);
        std::size_t kept = 0;
        while (kept < previous.size() && kept < text.size() && previous[kept] == text[kept]) {
            ++kept;
        }
        // Never split a character: back up to the start of the one the two texts differ in.
        while (kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80) {
            --kept;
        }
        listing += line.substr(0, tab) + "\t-" + std::to_string(previous.size() - kept) + "\t+" +
                   text.substr(kept) + "\t" + line.substr(secondTab + 1) + "\n";
        previous = text;
    }
    return listing;
}

std::string sourceFile(const std::string &relativePath) {
    return nuvaro_test::readFile(std::filesystem::path(NUVARO_SOURCE_DIR) / relativePath);
}

TEST(TypeCommand, StepsOfALongTextStayAsRecorded) {
    // Letters, digits, signs, doubled spaces and line breaks, typed with auto-correction on; each listing
    // was recorded from the keyboard as reviewed. With NUVARO_UPDATE_GOLDEN set the listings are written
    // instead: review the difference before committing it.
    struct Case {
        const char *language;
        const char *text;
        const char *listing;
    };
    const Case cases[] = {
            {"en", "tests/tools/typist/golden/long_english.txt",
             "tests/tools/typist/golden/long_english_steps.txt"},
            {"ar", "tests/tools/typist/golden/long_arabic.txt",
             "tests/tools/typist/golden/long_arabic_steps.txt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = sourceFile(c.text);
        ASSERT_GT(text.size(), 1000u);
        const CommandRun run = runType({"--steps", "--lang", c.language, "--", text});
        ASSERT_EQ(run.status, 0) << run.err;
        nuvaro_test::expectMatchesGolden(stepChanges(run.out), c.listing);
    }
}

}  // namespace
