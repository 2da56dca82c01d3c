// The double-space period: two space keys after a word become a period and a space.

#include "Keyboard/Controller/InputControllerTable.h"
#include "Keyboard/NVKeyboardConstants.h"
#include "tests/Keyboard/Controller/ControllerTestSupport.h"

namespace nuvaro_test {
namespace {

class AutoPeriodTest : public ControllerTest {
  protected:
    // Shows the keyboard over `text`, then taps the space bar `spaces` times.
    std::string spacesAfter(const std::string &text, int spaces) {
        makeHost();
        show();
        field().setText(text);
        for (int i = 0; i < spaces; ++i) {
            tap(" ");
        }
        return field().text();
    }
};

TEST_F(AutoPeriodTest, TwoSpacesAfterAWord) {
    struct Case {
        const char *before;
        int spaces;
        const char *after;
    };
    const Case cases[] = {
            {"Hi", 2, "Hi. "},
            {"Hi", 1, "Hi "},
            {"Hi.", 2, "Hi.  "},
            {"Hi,", 2, "Hi,  "},
            {"Hi!", 2, "Hi!  "},
            {"Hi?", 2, "Hi?  "},
            {"حالك؟", 2, "حالك؟  "},  // the Arabic question mark and comma as "?" and ","
            {"نعم،", 2, "نعم،  "},
            {"", 2, "  "},  // only two characters before the cursor
            {"a", 2, "a. "},
            {"Hi", 3, "Hi.  "},   // the third space only arms the rule again
            {"Hi", 4, "Hi.   "},  // and the fourth finds spaces before it
            {"Hi\n", 2, "Hi\n  "},
            {"Hi\r", 2, "Hi\r  "},
            {"Hi\r\n", 2, "Hi\r\n  "},
            {"Hi\t", 2, "Hi\t  "},
            {"ok:", 2, "ok:. "},
            {"caf\u00e9", 2, "caf\u00e9. "},
            {"\U0001F44D", 2, "\U0001F44D. "},  // one character, however many bytes
    };
    for (const Case &c : cases) {
        EXPECT_EQ(spacesAfter(c.before, c.spaces), c.after) << "\"" << c.before << "\" + " << c.spaces;
    }
}

TEST_F(AutoPeriodTest, AnyOtherKeyOrAHostEditBetweenTheSpacesStartsOver) {
    // A field without capitals: the host's edits below would otherwise turn shift on for the first letter.
    makeHost().field().autocapitalizationTypeValue = std::nullopt;
    show();
    type("hi ");
    tap(keyOfType(Type::Shift));  // no output: does not count
    tap(" ");
    EXPECT_EQ(field().text(), "hi. ");

    field().setText("hi ");  // the host's own edit
    tap(" ");
    EXPECT_EQ(field().text(), "hi  ");

    field().setText("");
    type("hi a ");
    tap(" ");
    EXPECT_EQ(field().text(), "hi a. ");
}

TEST_F(AutoPeriodTest, WithTheShortcutOffTwoSpacesStayTwoSpaces) {
    ns::UserDefaults::standard().setBool(nuvaro::kPeriodShortcut, false);
    EXPECT_EQ(spacesAfter("Hi", 2), "Hi  ");
}

TEST_F(AutoPeriodTest, TheKeyTypeCountsNotItsOutput) {
    show();
    field().setText("Hi ");
    auto spaceWithoutSpace = std::make_shared<Key>(Type::Space);
    auto spaceText = std::make_shared<Key>(Type::Other);
    spaceText->lowercaseOutput = " ";

    controller().autoPeriodState = KeyboardViewController::AutoPeriodState::FirstSpace;
    controller().handleAutoPeriod(*spaceText);
    EXPECT_EQ(controller().autoPeriodState, KeyboardViewController::AutoPeriodState::NoSpace);
    EXPECT_EQ(field().text(), "Hi ");

    field().setText("Hi  ");
    controller().autoPeriodState = KeyboardViewController::AutoPeriodState::NoSpace;
    controller().handleAutoPeriod(*spaceWithoutSpace);
    controller().handleAutoPeriod(*spaceWithoutSpace);
    EXPECT_EQ(field().text(), "Hi. ");
}

TEST_F(AutoPeriodTest, TheHostFieldIsLeftAloneWhileTypingGoesToTheKeyboardsOwnField) {
    show();
    field().setText("x ");
    ns::UserDefaults::standard().setBool(nuvaro::controller::kFakeTextFieldEnabled, true);
    tap(" ");
    tap(" ");
    EXPECT_EQ(field().text(), "x ");
    EXPECT_TRUE(field().log().empty());
}

}  // namespace
}  // namespace nuvaro_test
