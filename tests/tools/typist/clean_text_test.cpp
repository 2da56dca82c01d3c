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
#include "Platform/Text/Text.h"
#include "Platform/UI/KeyboardHost.h"
#include "SuggestionProvider/NVWordSuggestions.h"
#include "emojis/NVEmoticonKeyboardView.h"
#include "emojis/NewWordTriggers.h"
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
    std::string typed(const std::string &text) { return typed(text, nuvaro_typist::HostSetUp{}, "", {}); }

    // The same in the field `setUp` names, after the host's field was given `before`, with the emojis
    // `recents` used before as word ends. An emoji of `text` is tapped on the emoji keyboard, which then goes
    // back to the letters.
    std::string typed(const std::string &text, const nuvaro_typist::HostSetUp &setUp,
                      const std::string &before, const std::vector<std::string> &recents) {
        TearDown();
        nuvaro::newWordTriggers().replaceRecents(recents);
        shown_ = nuvaro_typist::showKeyboard(setUp);
        const auto engine = shown_.controller->indicSpellChecker();
        EXPECT_TRUE(engine && engine->isReady()) << "the word engine could not be set up";
        if (!before.empty()) {
            shown_.host->field().setText(before);
            shown_.host->pump();
        }
        nuvaro_typist::Typist typist(*shown_.host, *shown_.controller);
        std::string keys;
        for (const std::string_view character : ns::graphemes(text)) {
            if (typist.canType(character)) {
                keys += character;
                continue;
            }
            std::string error;
            EXPECT_TRUE(typist.type(keys, error)) << error;
            keys.clear();
            tapEmoji(std::string(character));
        }
        std::string error;
        EXPECT_TRUE(typist.type(keys, error)) << error;
        return shown_.text();
    }

    void tapEmoji(const std::string &emoji) {
        shown_.controller->launchEmojiKeyboard();
        shown_.host->pump();
        const auto panel = shown_.controller->second_emoction_KeyboardView;
        ASSERT_TRUE(panel) << emoji;
        panel->emojiTapped(emoji, nullptr);
        shown_.host->pump();
        shown_.host->tap(*panel->modeChangeButton);
        shown_.host->advance(nuvaro::suggestion::kEmojiSlideDuration);
        ASSERT_FALSE(shown_.controller->second_emoction_KeyboardView) << emoji;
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
    struct Case {
        const char *text;
        const char *field = "text";
        const char *returnKey = "return";
        // The host's text before the first key.
        const char *before = "";
        // The emojis used before, word ends by now; one tapped on the emoji keyboard becomes one only later.
        std::vector<std::string> recents = {};
    };
    const Case cases[] = {
            // Contractions, every ending.
            {"Don't go, they can't see "},
            {"I'll be there, you'll see "},
            {"I'm here, I'm late "},
            {"We're late, you're right "},
            {"They've gone, we've won "},
            {"She'd know, I'd say "},
            {"It's fine, he's here "},
            // Words with a hyphen, a dot, a slash or an at sign inside.
            {"Send an e-mail to the co-op now "},
            {"Open file.txt now "},
            {"Go to www.example.com now "},
            {"Write to me@host and a/b now "},
            // Words with digits, and numbers.
            {"Line1 and the 2nd and mp3 files "},
            {"So 4th and 10x and b2b "},
            {"Call 91 or 3.5 in 2026 "},
            // Emoticons.
            {"Haha :D see you "},
            {"Ok :P "},
            {"So :-D and ;P and =D "},
            {"Ok xD "},
            // Acronyms, typed in capitals.
            {"TV and PC "},
            {"The UN and the EU met. "},
            {"Ask HR about DIY "},
            // Letters as words of their own, in lower case and in capitals.
            {"Plan b "},
            {"Vitamin C is good "},
            {"X = y * 2 "},
            {"The T shirt "},
            // Short forms of units, days and months, as people write them.
            {"10 sec and 20 min "},
            {"5 km in 3 hrs "},
            {"Back on Mon "},
            {"Due Feb 14 "},
            {"ETA 20 min "},
            // Names, mid-sentence with shift.
            {"I met Bjorn today "},
            {"Ask Mohammed "},
            // Chat short forms, in lower case though the dictionary spells some in capitals.
            {"Dm me btw "},
            {"Bff and fyi "},
            {"See you asap "},
            // Brands with a capital after a lower-case letter: shift pressed inside the word.
            {"Update macOS tonight "},
            {"Ask SpaceX about it "},
            {"My iPhone is new "},
            {"Sold on eBay today "},
            // Addresses in their fields.
            {"etsy\n", "url", "go"},
            {"bing\n", "url", "go"},
            {"cnn\n", "url", "go"},
            {"teh ", "email"},
            // A word right after an emoji: one tapped on the emoji keyboard, a recent or not yet, or a toned
            // one
            // already in the host's text when the plain one is a recent.
            {"Got it 👍thx ", "text", "return", "", {"👍"}},
            {"Got it 😀thx "},
            {"thx ", "text", "return", "Got it 👍🏽", {"👍"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.before) + c.text + " (" + c.field + ", " + c.returnKey + ")");
        nuvaro_typist::HostSetUp setUp;
        ASSERT_EQ(nuvaro_typist::setField(setUp, c.field), std::nullopt);
        ASSERT_EQ(nuvaro_typist::setReturnKey(setUp, c.returnKey), std::nullopt);
        EXPECT_EQ(typed(c.text, setUp, c.before, c.recents), std::string(c.before) + c.text);
    }
}

TEST_F(CleanTextTest, RealTyposAreStillCorrected) {
    struct Case {
        const char *text;
        const char *corrected;
    };
    const Case cases[] = {
            {"so teh ", "So the "},
            {"so recieve ", "So receive "},
            {"so adn ", "So and "},
            {"so thier ", "So their "},
            {"so dont ", "So don't "},
            {"so im ", "So I'm "},
            {"(teh ", "(the "},
            {"so 'teh ", "So 'the "},
            // A word alone after an opening quotation mark, a line end or two spaces (which make a period).
            {"'teh ", "'the "},
            {"\"teh ", "\"the "},
            {"so\nteh ", "So\nThe "},
            {"so  teh ", "So. The "},
            // Shift held too long at the word's start is no sign that the form is meant.
            {"so TEh ", "So The "},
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
