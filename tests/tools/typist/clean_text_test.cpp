// Text typed key for key through the whole keyboard with auto-correction on: what was typed correctly comes
// out as it was typed, and a real typo is still corrected. The typist taps the keys on the keyboard host,
// with the host-facing controller, the bundled engine and a plain text field that asks for capitals at each
// sentence's start; the texts are written with the capitals those give, and each ends with a space, so that
// its last word is judged too.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Keyboard/Controller/InputControllerTable.h"
#include "Keyboard/View/SuggestionControllerTable.h"
#include "NuvaroKeyboardViewController.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/KeyboardHost.h"
#include "SuggestionProvider/NVWordSuggestions.h"
#include "tests/support/keyboard_process_state.h"
#include "tools/typist/HostSetUp.h"
#include "tools/typist/Typist.h"

namespace {

class CleanTextTest : public ::testing::Test {
  protected:
    void SetUp() override { nuvaro_test::resetKeyboardProcessState(); }
    void TearDown() override {
        shown_.controller.reset();
        shown_.host.reset();
        nuvaro_test::resetKeyboardProcessState();
    }

    // Types `text` on a new English keyboard with auto-correction on, in a plain text field set up as the
    // type command sets it up (the keyboard turns shift on for the first letter); the host's text afterwards.
    std::string typed(const std::string &text) {
        TearDown();
        shown_ = nuvaro_typist::showKeyboard(nuvaro_typist::HostSetUp{});
        const auto engine = shown_.controller->indicSpellChecker();
        EXPECT_TRUE(engine && engine->isReady()) << "the word engine could not be set up";
        nuvaro_typist::Typist typist(*shown_.host, *shown_.controller);
        std::string error;
        EXPECT_TRUE(typist.type(text, error)) << error;
        return shown_.text();
    }

    // The engine's best correction of `word` typed alone, when it may replace the word.
    static std::string bestCorrection(const std::string &word) {
        ns::UserDefaults::standard().setString(nuvaro::controller::kLanguage, "en");
        NVWordSuggestions engine;
        bool permission = false;
        const std::vector<std::string> answer =
                engine.getSuggestionsForWord(word, "", nuvaro::suggestion::kNoTouchPoint, &permission);
        engine.dismissWordSuggestor();
        return permission && !answer.empty() ? answer.front() : std::string();
    }

    nuvaro_typist::HostedKeyboard shown_;
};

TEST_F(CleanTextTest, CorrectTextComesOutAsTyped) {
    const char *const texts[] = {
            // Contractions, every ending.
            "Don't go, they can't see ",
            "I'll be there, you'll see ",
            "I'm here, I'm late ",
            "We're late, you're right ",
            "They've gone, we've won ",
            "She'd know, I'd say ",
            "It's fine, he's here ",
            // Words with a hyphen, a dot, a slash or an at sign inside.
            "Send an e-mail to the co-op now ",
            "Open file.txt now ",
            "Go to www.example.com now ",
            "Write to me@host and a/b now ",
            // Words with digits, and numbers.
            "Line1 and the 2nd and mp3 files ",
            "So 4th and 10x and b2b ",
            "Call 91 or 3.5 in 2026 ",
    };
    for (const char *text : texts) {
        EXPECT_EQ(typed(text), text);
    }
}

TEST_F(CleanTextTest, RealTyposAreStillCorrected) {
    struct Case {
        const char *text;
        const char *corrected;
    };
    const Case cases[] = {
            {"so teh ", "So the "},     {"so recieve ", "So receive "}, {"so adn ", "So and "},
            {"so thier ", "So their "}, {"so dont ", "So don't "},      {"so im ", "So I'm "},
            {"(teh ", "(the "},         {"so 'teh ", "So 'the "},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(typed(c.text), c.corrected) << c.text;
    }
    // Whatever the dictionary's best word for "helo" is, the typo is replaced by it.
    const std::string best = bestCorrection("helo");
    ASSERT_NE(best, "");
    ASSERT_NE(best, "helo");
    EXPECT_EQ(typed("so helo "), "So " + best + " ");
}

}  // namespace
