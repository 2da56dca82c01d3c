// Automatic capitals: the host field's capitalisation type and the last characters before the cursor
// decide the shift state after every key, backspace and host edit; caps lock is never undone.

#include "Keyboard/Controller/InputControllerTable.h"
#include "Keyboard/NVKeyboardConstants.h"
#include "Keyboard/View/TextInputView.h"
#include "tests/Keyboard/Controller/ControllerTestSupport.h"

namespace nuvaro_test {
namespace {

constexpr int kNone = 0;
constexpr int kWords = 1;
constexpr int kSentences = 2;
constexpr int kAll = 3;

class AutoCapitalisationTest : public ControllerTest {
  protected:
    // Shows the keyboard over a field of the capitalisation type (none: the field does not tell it).
    void showField(std::optional<int> type) {
        makeHost();
        host().field().autocapitalizationTypeValue = type;
        show();
    }
    // The answer for `text` before the cursor.
    bool answerFor(const std::string &text) {
        field().setText(text);
        return controller().shouldAutoCapitalize();
    }
};

TEST_F(AutoCapitalisationTest, SentencesByTheTextBeforeTheCursor) {
    struct Case {
        const char *before;
        bool upper;
    };
    const Case cases[] = {
            {"", true},      {"Hi", false},        {"Hi,", false},    {"Hi.", false},
            {"Hi. ", true},  {"Hi!\t", true},      {"Hi?  ", true},   {"Hi ", false},
            {"Hi  ", false}, {"Hi   ", true},  // three spaces: the rule looks no further
            {" ", true},     {"  ", true},         {"Hi\n", true},    {"Hi\n  ", true},
            {"Hi\r", true},  {"Hi\r\n", true},     {"Hi\r\n ", true}, {"Hi\r\n\t ", true},
            {"Hi, ", false}, {"Hi.\u00a0", false},  // a no-break space is no space here
            {"Hi.)", false},
    };
    showField(kSentences);
    for (const Case &c : cases) {
        EXPECT_EQ(answerFor(c.before), c.upper) << "\"" << c.before << "\"";
    }
}

TEST_F(AutoCapitalisationTest, WordsAllNoneAndAFieldThatDoesNotTell) {
    struct Case {
        std::optional<int> type;
        const char *before;
        bool upper;
    };
    const Case cases[] = {
            {kWords, "", true},
            {kWords, "Hi ", true},
            {kWords, "Hi\n", true},
            {kWords, "Hi", false},
            {kWords, "Hi.", false},
            {kWords, "Hi\r\n", true},
            {kAll, "", true},
            {kAll, "hi", true},
            {kNone, "", false},
            {kNone, "Hi. ", false},
            {7, "", false},
            {std::nullopt, "", false},
            {std::nullopt, "Hi. ", false},
    };
    for (const Case &c : cases) {
        showField(c.type);
        EXPECT_EQ(answerFor(c.before), c.upper)
                << "type " << c.type.value_or(-1) << " before \"" << c.before << "\"";
    }
}

TEST_F(AutoCapitalisationTest, AnAbsentTextCountsAsTheStart) {
    showField(kSentences);
    field().beforeInputAbsent = true;
    EXPECT_TRUE(controller().shouldAutoCapitalize());
    showField(kWords);
    field().beforeInputAbsent = true;
    EXPECT_TRUE(controller().shouldAutoCapitalize());
}

TEST_F(AutoCapitalisationTest, TypingASentenceShiftsItsFirstLetters) {
    showField(kSentences);
    EXPECT_EQ(controller().shiftState(), ShiftState::Disabled);  // nothing has asked yet
    field().setText("");
    EXPECT_EQ(controller().shiftState(), ShiftState::Enabled);
    type("hi");
    tap(" ");
    tap(" ");
    type("ok");
    EXPECT_EQ(field().text(), "Hi. Ok");
    EXPECT_EQ(controller().shiftState(), ShiftState::Disabled);
}

TEST_F(AutoCapitalisationTest, EveryLineBreakStartsASentence) {
    for (const char *lineBreak : {"\n", "\r", "\r\n"}) {
        showField(kSentences);
        field().setText(std::string("Hi.") + lineBreak);
        type("ok");
        EXPECT_EQ(field().text(), std::string("Hi.") + lineBreak + "Ok")
                << std::string_view(lineBreak).size();
    }
}

TEST_F(AutoCapitalisationTest, AFieldForDigitsAndTheKeyboardsOwnFieldGetNoCapitals) {
    struct Case {
        const char *name;
        int keyboardType;  // of the host's field, which asks for capitals at a sentence's start
        const char *before;
        bool handsInField;  // then the host hands in an in-keyboard field, which takes the typing
        bool capsLock;      // the user locked the capitals first
        ShiftState shift;
    };
    const Case cases[] = {
            {"text field", 0, "", false, false, ShiftState::Enabled},
            {"ASCII letters", 1, "", false, false, ShiftState::Enabled},
            {"number pad", 4, "", false, false, ShiftState::Disabled},
            {"number pad after a sentence", 4, "1. ", false, false, ShiftState::Disabled},
            {"phone pad", 5, "", false, false, ShiftState::Disabled},
            {"decimal pad", 8, "", false, false, ShiftState::Disabled},
            {"number pad of ASCII digits", 11, "", false, false, ShiftState::Disabled},
            // These hold words: the numbers page comes first, the capitals the field asks for still apply.
            {"numbers and punctuation", 2, "", false, false, ShiftState::Enabled},
            {"numbers and punctuation after a sentence", 2, "Flat 4. ", false, false, ShiftState::Enabled},
            {"numbers and punctuation inside a sentence", 2, "Flat ", false, false, ShiftState::Disabled},
            {"name or phone number", 6, "", false, false, ShiftState::Enabled},
            {"in-keyboard field over a text field", 0, "", true, false, ShiftState::Disabled},
            {"in-keyboard field over a number pad", 4, "", true, false, ShiftState::Disabled},
            {"caps lock stays when the field takes over", 0, "", true, true, ShiftState::Locked},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        showField(kSentences);
        field().setKeyboardType(c.keyboardType);
        field().setText(c.before);
        if (c.capsLock) {
            controller().setShiftState(ShiftState::Locked);
        }
        if (c.handsInField) {
            auto textField = ui::make<nuvaro::TextInputView>(cg::makeRect(0, 0, 200, 30));
            // The field switches the user's capitals off when made; on again, they must still not apply.
            ns::UserDefaults::standard().setBool(nuvaro::kAutoCapitalization, true);
            controller().openKeyboard(textField);
        }
        EXPECT_EQ(controller().shiftState(), c.shift);
        EXPECT_EQ(controller().shouldAutoCapitalize(), c.shift == ShiftState::Enabled);
    }
}

TEST_F(AutoCapitalisationTest, ANumberPadOfAnEarlierKeyboardLeavesTheNextFieldItsCapitals) {
    // The keyboard is shown over a number pad, then goes.
    showField(kSentences);
    field().setKeyboardType(4);
    ASSERT_FALSE(controller().shouldAutoCapitalize());
    // Shown again over a text field set up before it came, with no change of the field since.
    showField(kSentences);
    EXPECT_TRUE(controller().shouldAutoCapitalize());
    // Nothing asks before the first key; from then on every sentence starts with a capital.
    type("hi  ok");
    EXPECT_EQ(field().text(), "hi. Ok");
}

TEST_F(AutoCapitalisationTest, CapsLockStaysWhateverTheAnswer) {
    showField(kSentences);
    controller().setShiftState(ShiftState::Locked);
    field().setText("Hi");
    EXPECT_FALSE(controller().setCapsIfNeeded());
    EXPECT_EQ(controller().shiftState(), ShiftState::Locked);
    field().setText("Hi. ");
    EXPECT_TRUE(controller().setCapsIfNeeded());
    EXPECT_EQ(controller().shiftState(), ShiftState::Locked);
}

TEST_F(AutoCapitalisationTest, SwitchedOffTheShiftedStateLastsOneKey) {
    ns::UserDefaults::standard().setBool(nuvaro::kAutoCapitalization, false);
    showField(kAll);
    EXPECT_FALSE(controller().shouldAutoCapitalize());
    tap(keyOfType(Type::Shift));
    type("ab");
    EXPECT_EQ(field().text(), "Ab");
    EXPECT_EQ(controller().shiftState(), ShiftState::Disabled);
}

TEST_F(AutoCapitalisationTest, WhileTheKeyboardsOwnFieldIsTheTargetTheHostFieldDecidesNothing) {
    showField(kAll);
    ns::UserDefaults::standard().setBool(nuvaro::controller::kFakeTextFieldEnabled, true);
    EXPECT_FALSE(controller().shouldAutoCapitalize());
}

TEST_F(AutoCapitalisationTest, CharacterTests) {
    show();
    const auto &c = controller();
    for (const char *character : {".", "!", "?"}) {
        EXPECT_TRUE(c.characterIsPunctuation(character)) << character;
    }
    for (const char *character : {",", ":", ";", "a", "", "..", "\u3002"}) {
        EXPECT_FALSE(c.characterIsPunctuation(character)) << character;
    }
    for (const char *character : {"\n", "\r", "\r\n"}) {
        EXPECT_TRUE(c.characterIsNewline(character)) << std::string_view(character).size();
        EXPECT_TRUE(c.characterIsWhitespace(character)) << std::string_view(character).size();
    }
    EXPECT_FALSE(c.characterIsNewline("\n\r"));
    EXPECT_FALSE(c.characterIsNewline(" "));
    EXPECT_TRUE(c.characterIsWhitespace(" "));
    EXPECT_TRUE(c.characterIsWhitespace("\t"));
    EXPECT_FALSE(c.characterIsWhitespace("\u00a0"));
    EXPECT_FALSE(c.characterIsWhitespace("\u2003"));

    EXPECT_TRUE(c.stringIsWhitespace(std::nullopt));
    EXPECT_TRUE(c.stringIsWhitespace(""));
    EXPECT_TRUE(c.stringIsWhitespace(" \t\n"));
    EXPECT_FALSE(c.stringIsWhitespace(" a "));
    EXPECT_TRUE(c.stringIsWhitespace("\r\n \r"));
}

}  // namespace
}  // namespace nuvaro_test
