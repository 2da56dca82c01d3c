// The suggestion controller's typing on the keyboard host: the key press road with the record of typed
// text and the words reported to the host, backspace, the in-keyboard field (password mode included), and
// the cut of the current and previous word.

#include <optional>
#include <random>
#include <set>
#include <sstream>

#include "Keyboard/Controller/InputControllerTable.h"
#include "Keyboard/View/SuggestionControllerTable.h"
#include "tests/Keyboard/View/SuggestionTestSupport.h"

namespace nuvaro_test {
namespace {

namespace table = nuvaro::suggestion;
using Words = std::vector<std::string>;

// Records each committed word with the host field's text at that moment.
class FieldWatchingCommits : public NuvaroWordCommitDelegate {
  public:
    explicit FieldWatchingCommits(const ui::HostTextField &field) : field_(field) {}
    void didCommitWord(const std::string &word) override { log.push_back(word + "|" + field_.text()); }
    Words log;

  private:
    const ui::HostTextField &field_;
};

class KeyPressRoadTest : public SuggestionTest {
  protected:
    static std::size_t requestsIn(const std::string &printed) {
        return occurrences(printed, table::kSuggestionRequestLine);
    }
};

TEST_F(KeyPressRoadTest, TheRecordFollowsTheTypingAndKeysThatEndItReportIt) {
    struct Case {
        const char *keys;  // "." and ".com" are pressed as their own keys
        Words reports;     // word|field text when reported
        std::optional<std::string> record;
    };
    const Case cases[] = {
            {"h i", {}, "hi"},
            {"h i space", {"hi|hi "}, ""},
            {"h i return", {"hi|hi\n"}, ""},
            {"h i .", {"hi|hi"}, ""},
            {"g o .com", {}, "go.com"},
            {"space", {}, std::nullopt},
            {"a space space b", {"a|a "}, "b"},
    };
    for (const Case &c : cases) {
        makeHost();
        showKeyboard();
        auto watcher = std::make_shared<FieldWatchingCommits>(field());
        nv().setCallBackDelegate(watcher);
        std::istringstream steps(c.keys);
        for (std::string step; steps >> step;) {
            if (step == "space") {
                press(Type::Space, " ");
            } else if (step == "return") {
                press(Type::Return, "\n");
            } else if (step == "." || step == ".com") {
                press(Type::SpecialCharacter, step);
            } else {
                typeKeys(step);
            }
        }
        EXPECT_EQ(watcher->log, c.reports) << c.keys;
        EXPECT_EQ(nv().stringToSend, c.record) << c.keys;
        // What was typed stays in memory, never in the settings.
        EXPECT_FALSE(ns::UserDefaults::standard().objectForKey(table::kStringToSend)) << c.keys;
    }
}

TEST_F(KeyPressRoadTest, AFirstKeyInAnEmptyFieldReportsTheEarlierRecord) {
    showKeyboard();
    typeKeys("ab");
    field().setText("");
    typeKeys("c");
    EXPECT_EQ(committed(), Words{"ab"});
    EXPECT_EQ(nv().stringToSend, "c");
}

TEST_F(KeyPressRoadTest, AWordTheUserDeletedIsNeverReported) {
    struct Case {
        const char *keys;  // "<" is a backspace
        Words reports;
    };
    const Case cases[] = {
            {"a<b ", {"b"}},
            {"ab<<c ", {"c"}},
            {"hello<<p ", {"help"}},
            {"<<x ", {"x"}},
    };
    for (const Case &c : cases) {
        makeHost();
        showKeyboard();
        for (const char key : std::string(c.keys)) {
            if (key == '<') {
                tapBackspace();
            } else {
                typeKeys(std::string(1, key));
            }
        }
        EXPECT_EQ(committed(), c.reports) << c.keys;
    }
}

TEST_F(KeyPressRoadTest, ANumberPadRecordsEveryCharacterButDoesNotRefreshTheBar) {
    struct Case {
        const char *earlier;  // the record left by typing before the field was emptied
        const char *keys;     // " " is the space key
        Words reports;
        std::optional<std::string> record;
    };
    const Case cases[] = {
            {nullptr, "1", {}, "1"},
            {nullptr, "12", {}, "12"},
            {nullptr, "12 34", {"12"}, "34"},
            {nullptr, "5 ", {"5"}, ""},
            // The first key of the emptied field reports what was typed before, as on every page.
            {"ab", "7", {"ab"}, "7"},
    };
    for (const Case &c : cases) {
        makeHost();
        showKeyboard();
        field().setKeyboardType(4);
        if (c.earlier) {
            nv().stringToSend = c.earlier;
        }
        testing::internal::CaptureStdout();
        for (const char key : std::string(c.keys)) {
            if (key == ' ') {
                press(Type::Space, " ");
            } else {
                press(Type::Character, std::string(1, key));
            }
        }
        EXPECT_EQ(requestsIn(testing::internal::GetCapturedStdout()), 0u) << c.keys;
        EXPECT_EQ(field().text(), c.keys);
        EXPECT_EQ(committed(), c.reports) << c.keys;
        EXPECT_EQ(nv().stringToSend, c.record) << c.keys;
    }
}

TEST_F(KeyPressRoadTest, ANumberPadOfAnEarlierKeyboardLeavesTheNextFieldItsSuggestions) {
    // The keyboard is shown over a number pad, then goes.
    showKeyboard();
    field().setKeyboardType(4);
    // Shown again over a text field set up before it came, with no change of the field since.
    makeHost();
    showKeyboard();
    typeKeys("wor");
    EXPECT_TRUE(wordFace());
    EXPECT_EQ(titles()[0], "work");
}

TEST_F(KeyPressRoadTest, AfterTwoSpacesALetterIsTypedWithoutARefresh) {
    useSetting(nuvaro::kPeriodShortcut, false);
    showKeyboard();
    field().setText("hi  ");
    testing::internal::CaptureStdout();
    typeKeys("x");
    EXPECT_EQ(requestsIn(testing::internal::GetCapturedStdout()), 0u);
    EXPECT_EQ(field().text(), "hi  x");
}

TEST_F(KeyPressRoadTest, BackspaceShortensTheRecordAndRepeatsWhileHeld) {
    useSetting(nuvaro::kKeyboardClicks, true);
    showKeyboard();
    typeKeys("hello");
    const std::size_t clicksBefore = clicks();
    // One at once, one at 0.5 s, one at 0.57 s.
    hold(keyOfType(Type::Backspace), 0.6);
    EXPECT_EQ(field().text(), "he");
    EXPECT_EQ(nv().stringToSend, "he");
    EXPECT_TRUE(nv().backspaceTapped);
    // The touch-down click and the two repeated deletions' clicks.
    EXPECT_EQ(clicks() - clicksBefore, 3u);
    typeKeys("y");
    EXPECT_FALSE(nv().backspaceTapped);
}

TEST_F(KeyPressRoadTest, TheInKeyboardFieldTakesTheTypingWithoutRecordOrReport) {
    useSetting(nuvaro::kAutoCorrection, true);
    showKeyboard();
    auto input = giveInKeyboardField();
    typeKeys("teh ");
    EXPECT_EQ(input->textStore(), "teh ");
    EXPECT_EQ(field().text(), "");
    EXPECT_TRUE(committed().empty());
    EXPECT_FALSE(nv().stringToSend);
    typeKeys("wor");
    EXPECT_TRUE(wordFace());
    EXPECT_EQ(titles()[1], "work");
    // Backspace deletes there too, a whole emoji at once.
    nv().emoctionSelectedSE("👍🏽");
    host().pump();
    tapBackspace();
    EXPECT_EQ(input->textStore(), "teh wor");
}

TEST_F(KeyPressRoadTest, APasswordNeverReachesTheEngineTheBarOrTheHost) {
    showKeyboard();
    // The bar still shows the suggestions for the host's field when the host hands in its password field.
    typeKeys("wor");
    const std::string tapped = titles()[1];
    ASSERT_FALSE(tapped.empty());
    auto input = giveInKeyboardField(true);
    testing::internal::CaptureStdout();
    // The tapped word goes into the password: it is no committed word either.
    host().tap(*bar().wordLabel_2);
    typeKeys("secret ");
    EXPECT_EQ(requestsIn(testing::internal::GetCapturedStdout()), 0u);
    EXPECT_EQ(input->passwordString(), tapped + " secret ");
    EXPECT_EQ(input->textStore(), "•••••••••");
    EXPECT_FALSE(wordFace());
    EXPECT_EQ(titles(), (Titles{"", "", ""}));
    EXPECT_TRUE(committed().empty());
    tapBackspace();
    EXPECT_EQ(input->passwordString(), tapped + " secret");
}

TEST_F(KeyPressRoadTest, TheWideLettersPagesOtherKeysEndTheWord) {
    struct Case {
        bool autoCorrection;
        const char *before;  // typed before the "@" key
        const char *text;
        Words reports;
        std::optional<std::string> record;
    };
    const Case cases[] = {
            {false, "hi", "hi@", {"hi"}, ""},
            // The correction goes in before the key's output; the host is told what was typed.
            {true, "teh", "the@", {"teh"}, ""},
            // Nothing typed yet: nothing to report, and no record begins.
            {false, "", "@", {}, std::nullopt},
    };
    for (const Case &c : cases) {
        makeHost(ui::HostScreen::Phone375Landscape);
        useSetting(nuvaro::kAutoCorrection, c.autoCorrection);
        showKeyboard(ui::HostScreen::Phone375Landscape);
        // The host's field tells its kind: a plain field gets the wide letters page.
        field().setReturnKeyType(0);
        ASSERT_EQ(controller().currentMode(), 100);
        typeKeys(c.before);
        const auto at = key("@");
        ASSERT_TRUE(at);
        ASSERT_EQ(controller().layout->viewToModel.at(at.get())->type, Type::Other);
        tap(at);
        EXPECT_EQ(field().text(), c.text) << c.before;
        EXPECT_EQ(committed(), c.reports) << c.before;
        EXPECT_EQ(nv().stringToSend, c.record) << c.before;
        EXPECT_FALSE(nv().autoCorrectCurrentSession) << c.before;
    }
}

TEST_F(KeyPressRoadTest, WithTheFieldSwitchOnButNoFieldNothingIsTypedOrRead) {
    showKeyboard();
    field().setText("ab");
    ns::UserDefaults::standard().setBool(nuvaro::controller::kFakeTextFieldEnabled, true);
    typeKeys("c ");
    tapBackspace();
    nv().emoctionSelectedSE("😀");
    nv().wordTapped("word", 2);
    host().pump();
    EXPECT_EQ(field().text(), "ab");
    EXPECT_EQ(nv().getCurrentWord(), "");
    EXPECT_EQ(titles(), (Titles{"", "", ""}));
    // A tapped word that went nowhere is no committed word.
    EXPECT_TRUE(committed().empty());
}

TEST_F(KeyPressRoadTest, TheFirstDeletionOrEmojiAfterTheHostMovesTheTypingGoesToTheNewTarget) {
    showKeyboard();
    typeKeys("host");
    // The host hands in its field; the next backspace and emoji go there, not into the host's field.
    auto input = giveInKeyboardField();
    input->insertText("mine");
    tapBackspace();
    nv().emoctionSelectedSE("😀");
    host().pump();
    EXPECT_EQ(field().text(), "host");
    EXPECT_EQ(input->textStore(), "min😀");
    ns::UserDefaults::standard().setBool(nuvaro::controller::kFakeTextFieldEnabled, false);
    tapBackspace();
    EXPECT_EQ(field().text(), "hos");
    EXPECT_EQ(input->textStore(), "min😀");
}

TEST_F(KeyPressRoadTest, AutoCapitalisationFollowsItsSetting) {
    showKeyboard();
    field().setAutocapitalizationType(2);
    EXPECT_TRUE(nv().shouldAutoCapitalize());
    useSetting(nuvaro::kAutoCapitalization, false);
    EXPECT_FALSE(nv().shouldAutoCapitalize());
}

TEST_F(KeyPressRoadTest, EmojiTestCountsTheAlphanumericUnits) {
    showKeyboard();
    struct Case {
        const char *word;
        bool emoji;
    };
    const Case cases[] = {
            {"", true},    {"😀😂", true},       {"...", true}, {"a😀", false},
            {"١٢", false}, {"1️⃣", false}, {"ok", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(nv().isEmoji(c.word), c.emoji) << c.word;
    }
}

TEST_F(KeyPressRoadTest, TheWordCutAtTheLastSeparator) {
    showKeyboard();
    struct Case {
        const char *text;
        const char *current;
        const char *previous;
    };
    const Case cases[] = {
            {"I am go", "go", "am"},
            {"go ", "", "go"},
            {"Hello. How", "How", ""},
            {"Hello, world", "world", ""},
            {"a  b", "b", ""},
            {"abc", "abc", ""},
            {" x", "x", ""},
            {"don't", "t", "don"},
            {"e-mail", "mail", "e"},
            {"5£20", "20", "5"},
            {"x×y", "y", "x"},
            {"one\ntwo", "two", "one"},
            {"••", "", ""},
            {"", "", ""},
            {"a$b$c", "c", "b"},
            // A line break or a tab ends a word like a space: the next line starts a word of its own.
            {"Dear Sir\nThanks", "Thanks", "Sir"},
            {"Sir\n", "", "Sir"},
            {"a.\nb", "b", ""},
            {"one\r\ntwo", "two", "one"},  // the pair is one character
            {"one\rtwo", "two", "one"},
            {"one\ttwo", "two", "one"},
            // The Arabic question mark, semicolon, comma and percent sign end a word like ? ; , and %.
            {"مرحبا ؟", "", ""},
            {"حالك؟", "", "حالك"},
            {"أ؛ب", "ب", "أ"},
            {"نعم،لا", "لا", "نعم"},
            {"٥٪ب", "ب", "٥"},
            {"x※y", "x※y", ""},  // a sign of the pages that is no word end
    };
    for (const Case &c : cases) {
        const auto words = nv().getTheCurrentAndPrevWordFromSentence(c.text);
        EXPECT_EQ(words.at("currentKey"), c.current) << c.text;
        EXPECT_EQ(words.at("previousKey"), c.previous) << c.text;
        EXPECT_EQ(nv().getTheCurrentWordFromSentence(c.text, false), c.current) << c.text;
    }
}

TEST_F(KeyPressRoadTest, AWordEndCountsOnlyWhereACharacterEnds) {
    showKeyboard();
    struct Case {
        std::vector<std::string> recents;
        const char *text;
        const char *current;
        const char *previous;
    };
    const Case cases[] = {
            // The toned thumb is one character, not the recent thumb: the space ends the word before it.
            {{"👍"}, "hi 👍🏽teh", "👍🏽teh", "hi"},
            {{"👍"}, "hi👍teh", "teh", "hi"},
            {{"👍", "👍🏽"}, "hi👍🏽teh", "teh", "hi"},
            // The man starts the family, which goes on after him.
            {{"👨"}, "hi 👨‍👩‍👧teh", "👨‍👩‍👧teh", "hi"},
            // The girl ends it: the family is the word end, taken whole.
            {{"👧"}, "a👨‍👩‍👧", "", "a"},
            {{"👧"}, "a👨‍👩‍👧b", "b", "a"},
            // A keycap starts with "#", an accented period with ".".
            {{}, "a#️⃣b", "a#️⃣b", ""},
            {{}, "a.\u0301b", "a.\u0301b", ""},
            // The carriage return of a line break is its first half, the line feed ends it.
            {{}, "the\r\n", "", "the"},
            {{}, "the\r", "", "the"},
            {{}, "one\r\ntwo", "two", "one"},
    };
    for (const Case &c : cases) {
        nuvaro::newWordTriggers().replaceRecents(c.recents);
        const auto words = nv().getTheCurrentAndPrevWordFromSentence(c.text);
        EXPECT_EQ(words.at("currentKey"), c.current) << c.text;
        EXPECT_EQ(words.at("previousKey"), c.previous) << c.text;
        EXPECT_EQ(nv().getTheCurrentWordFromSentence(c.text, true), c.current) << c.text;
    }
}

TEST_F(KeyPressRoadTest, TheTypedWordOnTheBarNeverStartsInsideACharacter) {
    struct Case {
        const char *recent;
        const char *before;  // the host's text before "h" is typed
        const char *shown;   // the typed word as the bar's left button shows it
        const char *after;   // the host's text after a space
    };
    const Case cases[] = {
            {"👍", "hi 👍🏽te", "\"👍🏽teh\"", "hi 👍🏽teh "},
            {"👨", "hi 👨‍👩‍👧te", "\"👨‍👩‍👧teh\"", "hi 👨‍👩‍👧teh "},
            // A word right after an emoji is a piece of something else and never corrected, whatever stands
            // before the emoji.
            {"👍", "hi👍te", "\"teh\"", "hi👍teh "},
            {"👍", "hi 👍te", "\"teh\"", "hi 👍teh "},
    };
    for (const Case &c : cases) {
        makeHost();
        useSetting(nuvaro::kAutoCorrection, true);
        showKeyboard();
        nuvaro::newWordTriggers().replaceRecents({c.recent});
        field().setText(c.before);
        typeKeys("h");
        EXPECT_EQ(titles()[0], c.shown) << c.before;
        typeKeys(" ");
        EXPECT_EQ(field().text(), c.after) << c.before;
    }
}

// The word cut as the rule says it, kept plainly: every word end's last occurrence in the whole text that
// ends between two characters (found by segmenting the whole text), the one that starts latest winning, the
// earlier in the list when two start at one place.
std::string currentWordByTheRule(const std::string &text, const std::vector<std::string> &ends) {
    std::set<std::size_t> characterEnds{text.size()};
    for (const std::string_view character : ns::graphemes(text)) {
        characterEnds.insert(static_cast<std::size_t>(character.data() - text.data()));
    }
    std::optional<std::size_t> best;
    std::size_t length = 0;
    for (const std::string &end : ends) {
        std::size_t found = end.empty() ? std::string::npos : text.rfind(end);
        while (found != std::string::npos && !characterEnds.contains(found + end.size())) {
            found = found == 0 ? std::string::npos : text.rfind(end, found - 1);
        }
        if (found != std::string::npos && (!best || found > *best)) {
            best = found;
            length = end.size();
        }
    }
    return best ? text.substr(*best + length) : text;
}

// What ends a word besides the separator list, written out here rather than read from the code under test.
const std::vector<std::string> kEndsBeyondTheList = {"\n",     "\r",     "\t",    "\u061F",
                                                     "\u061B", "\u060C", "\u066A"};

// The current and the previous word by the rule, characters counted over the whole text.
std::pair<std::string, std::string> wordsByTheRule(const std::string &text,
                                                   const std::vector<std::string> &ends) {
    const std::string current = currentWordByTheRule(text, ends);
    if (text == current || ns::graphemes(text).size() <= ns::graphemes(current).size()) {
        return {current, ""};
    }
    std::string head = text.substr(0, text.size() - current.size());
    const std::vector<std::string_view> characters = ns::graphemes(head);
    if (characters.size() > 1) {
        head.resize(static_cast<std::size_t>(characters.back().data() - characters.front().data()));
    }
    return {current, currentWordByTheRule(head, ends)};
}

TEST_F(KeyPressRoadTest, TheWordCutAgreesWithTheRuleOnRandomTexts) {
    showKeyboard();
    // Recent emojis of several units: one the start of another (a thumb with and without its skin tone),
    // one inside a ZWJ sequence, a keycap that starts with the separator "#", a flag.
    const std::vector<std::string> emojis = {"👍",       "👍🏽", "👧", "👨‍👩‍👧",
                                             "#️⃣", "🇺🇸",       "😀"};
    std::vector<std::string> pieces(nuvaro::NewWordTriggers::kBuiltIn.begin(),
                                    nuvaro::NewWordTriggers::kBuiltIn.end());
    pieces.insert(pieces.end(), kEndsBeyondTheList.begin(), kEndsBeyondTheList.end());
    pieces.insert(pieces.end(), emojis.begin(), emojis.end());
    for (const char *other : {"a", "Z", "7", "ب", "س", "ﻻ", "\r\n", "\u0301", "\u064E", "※", "🇫", "❤️",
                              "é", "🏽", "\u200D"}) {
        pieces.emplace_back(other);
    }
    std::mt19937 random(7);
    for (int block = 0; block < 40; ++block) {
        // A few of the emojis, in some order, as the recents the emoji keyboard appends to the list.
        std::vector<std::string> recents = emojis;
        std::shuffle(recents.begin(), recents.end(), random);
        recents.resize(random() % (recents.size() + 1));
        nuvaro::newWordTriggers().replaceRecents(recents);
        std::vector<std::string> ends = nuvaro::newWordTriggers().snapshot();
        ends.insert(ends.end(), kEndsBeyondTheList.begin(), kEndsBeyondTheList.end());
        for (int round = 0; round < 50; ++round) {
            // Mostly words: letters are drawn as often as every other piece together.
            std::string text = round % 5 == 0 ? std::string(300, 'w') + " " : std::string();
            const std::size_t length = random() % 24;
            for (std::size_t i = 0; i < length; ++i) {
                text += random() % 2 ? pieces[random() % pieces.size()] : std::string(1, 'a' + random() % 26);
            }
            const auto [current, previous] = wordsByTheRule(text, ends);
            const auto words = nv().getTheCurrentAndPrevWordFromSentence(text);
            ASSERT_EQ(words.at("currentKey"), current) << text;
            ASSERT_EQ(words.at("previousKey"), previous) << text;
            ASSERT_EQ(nv().getTheCurrentWordFromSentence(text, true), current) << text;
        }
    }
}

TEST_F(KeyPressRoadTest, ARecentEmojiEndsAWord) {
    showKeyboard();
    EXPECT_EQ(nv().getTheCurrentAndPrevWordFromSentence("hi😀yo").at("currentKey"), "hi😀yo");
    nuvaro::newWordTriggers().replaceRecents({"😀"});
    const auto words = nv().getTheCurrentAndPrevWordFromSentence("hi😀yo");
    EXPECT_EQ(words.at("currentKey"), "yo");
    EXPECT_EQ(words.at("previousKey"), "hi");
}

TEST_F(KeyPressRoadTest, TheCurrentWordBeforeTheCursorOfEitherField) {
    showKeyboard();
    field().setText("hello wor");
    EXPECT_EQ(nv().getCurrentWord(), "wor");
    field().setText("");
    EXPECT_EQ(nv().getCurrentWord(), "");
    auto input = giveInKeyboardField();
    input->insertText("in field");
    EXPECT_EQ(nv().getCurrentWord(), "field");
    EXPECT_TRUE(nuvaro::KTextInputMode);
}

}  // namespace
}  // namespace nuvaro_test
