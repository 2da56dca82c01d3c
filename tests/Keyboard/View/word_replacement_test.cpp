// The suggestion controller's word operations on the keyboard host, called as the host or the controller's
// own roads call them: a word typed with its space into the target, a word replaced by another, the pending
// correction applied on request, and emoji put on the free word buttons of the bar.

#include <algorithm>
#include <filesystem>

#include "Keyboard/View/SuggestionControllerTable.h"
#include "tests/Keyboard/View/SuggestionTestSupport.h"

namespace nuvaro_test {
namespace {

namespace table = nuvaro::suggestion;

// Where the typing goes when the operation runs.
enum class Target { Host, Field, Password, NoField };

class WordReplacementTest : public SuggestionTest {
  protected:
    // Sends the typing to `target`: the host's field holds "host", an in-keyboard field "mine " (as typed
    // before). Only the switch is changed, as the host does; the controller has not read it yet.
    std::shared_ptr<TextInputView> typeInto(Target target) {
        field().setText("host");
        if (target == Target::Host) {
            return nullptr;
        }
        if (target == Target::NoField) {
            ns::UserDefaults::standard().setBool(nuvaro::controller::kFakeTextFieldEnabled, true);
            return nullptr;
        }
        auto input = giveInKeyboardField(target == Target::Password);
        input->insertText("mine ");
        return input;
    }
    std::size_t hostDeletions() {
        const auto &log = field().log();
        return static_cast<std::size_t>(std::count(log.begin(), log.end(), "deleteBackward"));
    }
};

TEST_F(WordReplacementTest, AWordGoesWithItsSpaceIntoTheTargetTheSwitchNamesNow) {
    struct Case {
        const char *name;
        Target target;
        const char *host;   // the host's field afterwards
        const char *shown;  // the in-keyboard field's text afterwards
        const char *password;
    };
    const Case cases[] = {
            {"host field", Target::Host, "hostcd ", "", ""},
            {"in-keyboard field", Target::Field, "host", "mine cd ", ""},
            {"password field: a bullet for the word and one for the space", Target::Password, "host", "•••",
             "mine cd "},
            {"switch on, no field: nothing typed anywhere", Target::NoField, "host", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeHost();
        showKeyboard();
        const auto input = typeInto(c.target);
        nv().insertWordForFont("cd");
        EXPECT_EQ(field().text(), c.host);
        EXPECT_EQ(input ? input->textStore() : "", c.shown);
        EXPECT_EQ(input ? input->passwordString() : "", c.password);
        EXPECT_TRUE(committed().empty());
    }
}

TEST_F(WordReplacementTest, AReplacementDeletesOneCharacterPerDeletionAndNeedsBothWords) {
    struct Case {
        const char *text;
        const char *word;
        const char *correctword;
        const char *after;
        std::size_t deletions;
    };
    const Case cases[] = {
            {"the helo", "helo", "hello", "the hello ", 4},
            // An emoji of two code points is one character: one deletion.
            {"a hi👍🏽", "hi👍🏽", "hey", "a hey ", 3},
            // A word longer than the text empties the field and goes on.
            {"lo", "hello", "x", "x ", 5},
            {"the helo", "", "hello", "the helo", 0},
            {"the helo", "helo", "", "the helo", 0},
            {"the helo", "", "", "the helo", 0},
    };
    for (const Case &c : cases) {
        makeHost();
        showKeyboard();
        field().setText(c.text);
        field().clearLog();
        nv().deleteAndEnterWord(c.word, c.correctword);
        EXPECT_EQ(field().text(), c.after) << c.text << " / " << c.word << " / " << c.correctword;
        EXPECT_EQ(hostDeletions(), c.deletions) << c.word;
        EXPECT_TRUE(committed().empty());
    }
}

TEST_F(WordReplacementTest, AReplacementDeletesAndTypesInTheSameField) {
    struct Case {
        const char *name;
        bool fieldTypedLast;  // the controller last sent typing to the in-keyboard field
        bool switchNow;       // then the host turned the switch to this
        const char *host;     // the host's field afterwards
        const char *shown;    // the in-keyboard field's text afterwards
    };
    const Case cases[] = {
            {"the host hands its field in", false, true, "host wrld", "mine world "},
            {"the host takes its field back", true, false, "host world ", "mine wrld"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeHost();
        showKeyboard();
        field().setText("host wrld");
        auto input = giveInKeyboardField();
        input->insertText("mine wrld");
        ns::UserDefaults::standard().setBool(nuvaro::controller::kFakeTextFieldEnabled, c.fieldTypedLast);
        nv().checkTheCurrentWord(table::kNoTouchPoint);
        host().pump();
        ns::UserDefaults::standard().setBool(nuvaro::controller::kFakeTextFieldEnabled, c.switchNow);
        nv().deleteAndEnterWord("wrld", "world");
        EXPECT_EQ(field().text(), c.host);
        EXPECT_EQ(input->textStore(), c.shown);
    }
}

TEST_F(WordReplacementTest, AutoCorrectWordAppliesOnlyAPendingCorrectionInASCII) {
    struct Case {
        const char *name;
        bool autoCorrection;
        std::optional<std::string> centre;  // the centre button's title changed to this before the call
        const char *after;
    };
    const Case cases[] = {
            {"pending: the correction and a space", true, std::nullopt, "the "},
            {"nothing pending", false, std::nullopt, "teh"},
            {"a correction outside ASCII", true, "café", "teh"},
            {"an empty centre button", true, "", "teh"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeHost();
        useSetting(nuvaro::kAutoCorrection, c.autoCorrection);
        showKeyboard();
        typeKeys("teh");
        ASSERT_EQ(nv().autoCorrectCurrentSession, c.autoCorrection);
        if (c.centre) {
            bar().wordLabel_2->setTitle(*c.centre, ui::ControlState::Normal);
        }
        nv().autoCorrectWord();
        EXPECT_EQ(field().text(), c.after);
        // A correction is applied once, and nothing is reported: the word end reports what was typed.
        EXPECT_FALSE(nv().autoCorrectCurrentSession);
        EXPECT_TRUE(committed().empty());
        nv().autoCorrectWord();
        EXPECT_EQ(field().text(), c.after);
    }
}

TEST_F(WordReplacementTest, AutoCorrectWordCorrectsInTheInKeyboardFieldWhenCalled) {
    useSetting(nuvaro::kAutoCorrection, true);
    showKeyboard();
    auto input = giveInKeyboardField();
    typeKeys("teh");
    ASSERT_TRUE(nv().autoCorrectCurrentSession);
    // Its own word ends never correct there; an explicit call does, in that field.
    nv().autoCorrectWord();
    EXPECT_EQ(input->textStore(), "the ");
    EXPECT_EQ(field().text(), "");
}

class EmojiWordsTest : public WordReplacementTest {
  protected:
    void SetUp() override {
        WordReplacementTest::SetUp();
        if (!std::filesystem::exists("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf")) {
            GTEST_SKIP() << "no colour emoji font";
        }
    }
    // "a" is no emoji: the emoji font has no glyph for it.
    static void fillTables(NVKeyboardViewController &c) {
        c.emojiJsonMap = {
                {"happy", {"a", "😀", "😂", "🙂"}}, {"SAD", {"😢"}}, {"Cool", {"😎"}}, {"none", {"a"}}};
        c.emojiSymbols = {"Cool"};
    }
};

TEST_F(EmojiWordsTest, EmojiOfAWordGoToTheFreeButtonsCentreFirst) {
    struct Case {
        const char *word;
        bool centreTaken, rightTaken;  // passed in
        Titles shown;                  // the buttons held "x", "y", "z"
        bool centreAfter, rightAfter;
    };
    const Case cases[] = {
            {"happy", false, false, {"x", "😀", "😂"}, true, true},
            {"happy", true, false, {"x", "y", "😀"}, true, true},
            {"happy", false, true, {"x", "😀", "z"}, true, true},
            {"happy", true, true, {"x", "y", "z"}, true, true},
            // Not listed among the symbols: looked up in lower case, then in upper case.
            {"HAPPY", false, false, {"x", "😀", "😂"}, true, true},
            {"sad", false, false, {"x", "😢", "z"}, true, false},
            // Listed: looked up as it stands.
            {"Cool", false, false, {"x", "😎", "z"}, true, false},
            {"cool", false, false, {"x", "y", "z"}, false, false},
            // Nothing the font can show, or no entry at all.
            {"none", false, false, {"x", "y", "z"}, false, false},
            {"unknown", false, false, {"x", "y", "z"}, false, false},
    };
    showKeyboard();
    fillTables(nv());
    for (const Case &c : cases) {
        bar().wordLabel_1->setTitle("x", ui::ControlState::Normal);
        bar().wordLabel_2->setTitle("y", ui::ControlState::Normal);
        bar().wordLabel_3->setTitle("z", ui::ControlState::Normal);
        bool centre = c.centreTaken;
        bool right = c.rightTaken;
        nv().setUnicodeSuggestionsOnSuggestionBar(c.word, centre, right);
        host().pump();
        EXPECT_EQ(titles(), c.shown) << c.word << " " << c.centreTaken << c.rightTaken;
        EXPECT_EQ(centre, c.centreAfter) << c.word;
        EXPECT_EQ(right, c.rightAfter) << c.word;
    }
}

// A keyboard whose banner is a plain bar of the host's, not the suggestion bar.
class PlainBannerController : public NVKeyboardViewController {
  public:
    using NVKeyboardViewController::NVKeyboardViewController;

    std::shared_ptr<nuvaro::ExtraView> createBanner() override {
        return ui::make<nuvaro::ExtraView>(globalColors(), darkMode(), solidColorMode());
    }
};

TEST_F(EmojiWordsTest, WithoutASuggestionBarNoButtonIsTaken) {
    auto plain = showKeyboard<PlainBannerController>();
    ASSERT_TRUE(plain->bannerView);
    fillTables(*plain);
    bool centre = false;
    bool right = false;
    plain->setUnicodeSuggestionsOnSuggestionBar("happy", centre, right);
    host().pump();
    EXPECT_FALSE(centre);
    EXPECT_FALSE(right);
}

}  // namespace
}  // namespace nuvaro_test
