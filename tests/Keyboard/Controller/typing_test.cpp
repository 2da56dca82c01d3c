// The key press road on the keyboard host: touches on the keys type into the host's field, and the other
// key actions (page keys, globe, cursor keys, dismissal, clicks).

#include <sstream>

#include "Keyboard/Controller/InputControllerTable.h"
#include "Keyboard/NVKeyboardConstants.h"
#include "tests/Keyboard/Controller/ControllerTestSupport.h"

namespace nuvaro_test {
namespace {

class TypingTest : public ControllerTest {
  protected:
    // Taps the keys named by `steps`, separated by blanks: "shift", "space", "return", "backspace", a page
    // key's cap ("123", "ABC", "#+="), or the text a key types.
    void press(const std::string &steps) {
        std::istringstream words(steps);
        std::string step;
        while (words >> step) {
            if (step == "shift") {
                tap(keyOfType(Type::Shift));
            } else if (step == "space") {
                tap(" ");
            } else if (step == "return") {
                tap("\n");
            } else if (step == "backspace") {
                tap(keyOfType(Type::Backspace));
            } else if (step == "123" || step == "ABC" || step == "#+=") {
                tap(pageKey(step));
            } else {
                tap(step);
            }
        }
    }
};

TEST_F(TypingTest, TheTypingRoadKeyByKey) {
    struct Case {
        const char *steps;
        const char *text;
        std::intptr_t page;
    };
    const Case cases[] = {
            {"q w e", "qwe", 0},         {"h i space t h e r e", "hi there", 0},
            {"o k return", "ok\n", 0},   {"shift h i", "Hi", 0},
            {"123 1 2 ABC a", "12a", 0}, {"123 #+= [ ] 123 ABC z", "[]z", 0},
            {"123 - /", "-/", 1},        {"a b backspace c", "ac", 0},
    };
    for (const Case &c : cases) {
        makeHost();
        show();
        press(c.steps);
        EXPECT_EQ(field().text(), c.text) << c.steps;
        EXPECT_EQ(controller().currentMode(), c.page) << c.steps;
    }
}

TEST_F(TypingTest, AKeyTypesItsOutputForTheShiftState) {
    show();
    auto onlyUpper = std::make_shared<Key>(Type::Other);
    onlyUpper->uppercaseOutput = "X";
    auto both = std::make_shared<Key>(Type::Character);
    both->setLetter("a");
    const ns::Date now = ns::Date::now();
    for (const ShiftState state : {ShiftState::Disabled, ShiftState::Enabled, ShiftState::Locked}) {
        field().setText("");
        controller().setShiftState(state);
        controller().keyPressed(onlyUpper, now, {});
        controller().keyPressed(both, now, {});
        EXPECT_EQ(field().text(), state == ShiftState::Disabled ? "Xa" : "XA");
    }
}

TEST_F(TypingTest, TheRoadHandsTheReleasePointAndTheFirstPressTime) {
    // Records what the road hands to the operation that types.
    class Recording : public KeyboardViewController {
      public:
        using KeyboardViewController::KeyboardViewController;

        void keyPressed(const KeyRef &key, ns::Date date, cg::Point position) override {
            KeyboardViewController::keyPressed(key, date, position);
            dates.push_back(date);
            positions.push_back(position);
        }
        std::vector<ns::Date> dates;
        std::vector<cg::Point> positions;
    };
    auto recording = show<Recording>();
    const auto q = key("q");
    const ns::Date first = ns::Date::now();
    tap(q);
    host().advance(1);
    tap("\n");  // the return key renews the time, for this key and the next
    tap(" ");
    ASSERT_EQ(recording->dates.size(), 3u);
    EXPECT_EQ(recording->dates[0], first);
    EXPECT_EQ(recording->dates[1], first.addingTimeInterval(1));
    EXPECT_EQ(recording->dates[2], first.addingTimeInterval(1));
    // The release point in the touch surface's coordinates, not the window's.
    const cg::Point centre = q->center();
    EXPECT_EQ(recording->positions[0], centre);
}

TEST_F(TypingTest, AKeyViewThatShowsNoKeyTypesNothingButCapitalsAreDecidedAgain) {
    makeHost().field().autocapitalizationTypeValue = std::nullopt;
    show();
    controller().setShiftState(ShiftState::Enabled);
    auto stray = ui::make<KeyboardKey>(std::nullopt);
    controller().keyPressedHelper(*stray);
    EXPECT_EQ(field().text(), "");
    // The field does not tell its capitalisation type: lower case.
    EXPECT_EQ(controller().shiftState(), ShiftState::Disabled);
}

TEST_F(TypingTest, APageKeyActsAtTouchDown) {
    show();
    auto touch = host().touchDown(ui::KeyboardHost::centerOf(*pageKey("123")));
    EXPECT_EQ(controller().currentMode(), 1);
    EXPECT_EQ(controller().previousMode, 0);
    host().touchUp(touch);
    EXPECT_EQ(controller().currentMode(), 1);
}

TEST_F(TypingTest, TheGlobeKeyEndsOtherTouchesKeepsCapsLockAndMovesOn) {
    show();
    controller().setShiftState(ShiftState::Locked);
    auto held = host().touchDown(ui::KeyboardHost::centerOf(*key("q")));
    const auto globe = keyOfType(Type::KeyboardChange);
    auto second = host().touchDown(ui::KeyboardHost::centerOf(*globe));
    host().touchUp(second);
    EXPECT_EQ(controller().nextInputModeRequests(), 1);
    EXPECT_EQ(controller().shiftState(), ShiftState::Locked);
    // The letter's touch was cancelled: lifting it types nothing.
    host().touchUp(held);
    EXPECT_EQ(field().text(), "");
}

TEST_F(TypingTest, CursorKeysMoveOneCharacterPerRelease) {
    show(ui::HostScreen::Phone375Landscape);
    field().setText("héllo", 3);       // the cursor after "hé"
    controller().setCurrentMode(100);  // a wide page, framed by the cursor keys
    tap(keyOfType(Type::adjust_Left));
    EXPECT_EQ(field().cursor(), 1u);
    hold(keyOfType(Type::adjust_Right), 1.0);
    EXPECT_EQ(field().cursor(), 3u);
    EXPECT_EQ(field().log(), (std::vector<std::string>{"adjustTextPosition:-1", "adjustTextPosition:1"}));
}

TEST_F(TypingTest, WhileTypingGoesToTheKeyboardsOwnFieldWithoutOneNothingReachesTheHost) {
    show(ui::HostScreen::Phone375Landscape);
    field().setText("ab", 1);
    controller().setCurrentMode(100);
    ns::UserDefaults::standard().setBool(nuvaro::controller::kFakeTextFieldEnabled, true);
    type("q ");
    tap(keyOfType(Type::adjust_Left));
    tap(keyOfType(Type::adjust_Right));
    tap(keyOfType(Type::Backspace));
    EXPECT_EQ(field().text(), "ab");
    EXPECT_EQ(field().cursor(), 1u);
    EXPECT_TRUE(field().log().empty());
}

TEST_F(TypingTest, TheDismissKeyHidesTheKeyboard) {
    show(ui::HostScreen::Phone375Landscape);
    controller().setCurrentMode(100);
    tap(keyOfType(Type::dismiss_Self));
    EXPECT_EQ(controller().dismissRequests(), 1);
    EXPECT_EQ(field().text(), "");
}

TEST_F(TypingTest, KeysClickAtTouchDownWhileClicksAreOn) {
    show();
    tap("q");
    tap(keyOfType(Type::Shift));
    EXPECT_EQ(clicks(), 0u);

    // The setting is read at every touch: switching it on takes effect at the next key.
    ns::UserDefaults::standard().setBool(nuvaro::kKeyboardClicks, true);
    auto touch = host().touchDown(ui::KeyboardHost::centerOf(*key("w")));
    EXPECT_EQ(clicks(), 1u);
    host().touchUp(touch);
    EXPECT_EQ(clicks(), 1u);
    tap(keyOfType(Type::Shift));
    tap(pageKey("123"));
    EXPECT_EQ(clicks(), 3u);
}

}  // namespace
}  // namespace nuvaro_test
