// A picture of typing and the type command: the same text, typed with the same options through the same
// host set-up, leaves the drawn keyboard in the state whose text and bar `./nuvaro type` prints.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Render/Renderer.h"
#include "tests/Platform/Render/PixelProbe.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"
#include "tools/snapshot/KeyboardScene.h"
#include "tools/snapshot/PageScene.h"
#include "tools/typist/AnswerLines.h"

namespace {

// The value of the type command's answer line "NAME: value".
std::string printedLine(const std::string &out, const std::string &name) {
    const std::string start = name + ": ";
    for (std::size_t at = 0; at < out.size();) {
        const std::size_t end = out.find('\n', at);
        const std::string line = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.rfind(start, 0) == 0) {
            return line.substr(start.size());
        }
        at = end == std::string::npos ? out.size() : end + 1;
    }
    return "(missing)";
}

TEST(TypedPicture, ShowsTheTextAndTheBarThatTypePrints) {
    struct Case {
        std::vector<std::string> options;
        std::string text;
    };
    // A plain field asks for capitals: "teh" comes out "Teh", and auto-correction (on, as on the command
    // line) offers "The" in the centre. The options both commands take set the host up alike.
    const Case cases[] = {
            {{}, "teh"},
            {{}, "hello world"},
            {{}, "Hello world. teh end"},
            {{"--autocorrect", "off"}, "teh"},
            {{"--width", "320"}, "see you tmrw"},
            {{"--width", "667"}, "in the mornin"},
            {{"--width", "768"}, "thanks a lot"},
            {{"--field", "email"}, "me@home"},
            {{"--field", "url", "--return", "go"}, "www.exampl"},
            {{"--return", "send"}, "on my wya"},
            {{"--field", "password"}, "Secret1"},
            {{"--lang", "ar"}, "\u0645\u0631\u062d\u0628"},
            {{"--lang", "ar"}, "\u0645\u0631\u062d\u0628\u0627 \u0628\u0643"},
            {{"--lang", "ar", "--autocorrect", "off"}, "\u0641\u064a \u0627\u0644\u0628\u064a\u062a"},
    };
    nuvaro_test::TempDir dir;
    for (const Case &c : cases) {
        std::string name;
        for (const std::string &option : c.options) {
            name += option + " ";
        }
        name += c.text;
        SCOPED_TRACE(name);

        std::vector<std::string> typeArguments = c.options;
        typeArguments.insert(typeArguments.end(), {"--", c.text});
        const nuvaro_test::ProgramRun typed = nuvaro_test::runProgram(NUVARO_TYPE_BIN, typeArguments);
        ASSERT_EQ(typed.status, 0) << typed.err;

        std::vector<std::string> snapshotArguments = c.options;
        snapshotArguments.insert(snapshotArguments.end(), {"--type", c.text, "out.png"});
        nuvaro_snapshot::SnapshotOptions options;
        const auto problem = nuvaro_snapshot::parseOptions(snapshotArguments, options);
        ASSERT_FALSE(problem) << *problem;
        ASSERT_EQ(options.scene, "keyboard");
        ns::UserDefaults::standard().reset(std::nullopt);
        std::string error;
        testing::internal::CaptureStdout();
        const auto board = nuvaro_snapshot::makeKeyboardBoard(options, error);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(board) << error;

        // The drawn keyboard's text and bar, written by the functions the command prints through.
        EXPECT_EQ(printedLine(typed.out, "text"), nuvaro_typist::quoted(board->shown.text()));
        EXPECT_EQ(printedLine(typed.out, "bar"), nuvaro_typist::barText(*board->shown.controller));
        const auto canvas = render::snapshot(*board, 2, nuvaro_snapshot::backdropColor(false));
        EXPECT_TRUE(canvas->writePng(dir.path() / nuvaro_test::pngName(name)));
    }
    ns::UserDefaults::standard().reset(std::nullopt);
}

}  // namespace
