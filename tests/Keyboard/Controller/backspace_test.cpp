// Backspace: one deletion at the press, then again 0.5 s after it and every 0.07 s while the key is held.

#include "Keyboard/Controller/InputControllerTable.h"
#include "Keyboard/NVKeyboardConstants.h"
#include "tests/Keyboard/Controller/ControllerTestSupport.h"

namespace nuvaro_test {
namespace {

class BackspaceTest : public ControllerTest {
  protected:
    // Shows the keyboard over a field of ten letters.
    void showOverText() {
        show();
        field().setText("abcdefghij");
        field().clearLog();
    }
    std::size_t deletions() const {
        const auto &log = host_->field().log();
        return static_cast<std::size_t>(std::count(log.begin(), log.end(), "deleteBackward"));
    }
};

TEST_F(BackspaceTest, HoldingTheKeyDeletesOnTheClock) {
    struct Case {
        double held;
        std::size_t deleted;
    };
    const Case cases[] = {
            {0.0, 1},   // a tap
            {0.42, 1},  // released before the delay ends
            {0.49, 1},  // the repeat has started, its first deletion not yet due
            {0.5, 2},   // at 0 and 0.50
            {0.6, 3},   // at 0, 0.50 and 0.57
            {0.7, 4},   // ... and 0.64
            {0.8, 6},   // ... 0.71 and 0.78
    };
    for (const Case &c : cases) {
        makeHost();
        showOverText();
        hold(keyOfType(Type::Backspace), c.held);
        EXPECT_EQ(deletions(), c.deleted) << "held " << c.held << " s";
        EXPECT_FALSE(controller().backspaceActive()) << "held " << c.held << " s";
        // Nothing more once the finger is up.
        host().advance(1);
        EXPECT_EQ(deletions(), c.deleted) << "held " << c.held << " s";
    }
}

TEST_F(BackspaceTest, EveryWayOfLeavingTheKeyStopsTheRepeat) {
    using Touch = std::shared_ptr<ui::Touch>;
    struct Case {
        const char *name;
        std::function<void(const Touch &)> leave;
    };
    const Case cases[] = {
            {"lifted above the keys",
             [this](const Touch &touch) {
                 host().touchUp(touch, {10, 10});
             }},
            {"slid onto another key",
             [this](const Touch &touch) { host().touchMove(touch, ui::KeyboardHost::centerOf(*key("m"))); }},
            {"cancelled by the system", [this](const Touch &touch) { host().touchCancel(touch); }},
    };
    for (const Case &c : cases) {
        makeHost();
        showOverText();
        auto touch = host().touchDown(ui::KeyboardHost::centerOf(*keyOfType(Type::Backspace)));
        host().advance(0.6);
        EXPECT_EQ(deletions(), 3u) << c.name;
        c.leave(touch);
        host().advance(1);
        EXPECT_EQ(deletions(), 3u) << c.name;
        EXPECT_FALSE(controller().backspaceActive()) << c.name;
    }
}

TEST_F(BackspaceTest, PressingAgainRestartsTheCycle) {
    showOverText();
    controller().backspaceDown(nullptr);
    host().advance(0.6);
    EXPECT_EQ(deletions(), 3u);
    controller().backspaceDown(nullptr);
    EXPECT_EQ(deletions(), 4u);
    EXPECT_TRUE(controller().backspaceDelayTimer);
    EXPECT_FALSE(controller().backspaceRepeatTimer);
    host().advance(0.49);
    EXPECT_EQ(deletions(), 4u);
    host().advance(0.01);
    EXPECT_EQ(deletions(), 5u);
    controller().backspaceUp(nullptr);
    EXPECT_FALSE(controller().backspaceActive());
}

TEST_F(BackspaceTest, RepeatsClickWhileClicksAreOnEvenInAnEmptyField) {
    show();
    ns::UserDefaults::standard().setBool(nuvaro::kKeyboardClicks, true);
    // The press clicks with its touch-down; each repeat clicks too, deleting something or not.
    hold(keyOfType(Type::Backspace), 0.6);
    EXPECT_EQ(clicks(), 3u);
    EXPECT_EQ(field().text(), "");
}

TEST_F(BackspaceTest, DeletingBackToASentenceStartTurnsCapitalsOn) {
    makeHost();
    host().field().autocapitalizationTypeValue = 2;  // sentences
    show();
    field().setText("Done. W");
    EXPECT_EQ(controller().shiftState(), ShiftState::Disabled);
    tap(keyOfType(Type::Backspace));
    EXPECT_EQ(field().text(), "Done. ");
    EXPECT_EQ(controller().shiftState(), ShiftState::Enabled);
}

TEST_F(BackspaceTest, ALanguageSwitchUnderAHeldBackspaceStopsIt) {
    showOverText();
    auto touch = host().touchDown(ui::KeyboardHost::centerOf(*keyOfType(Type::Backspace)));
    host().advance(0.6);
    EXPECT_EQ(deletions(), 3u);
    // The host switches the language while the finger is still down: the old keys go with their touches.
    controller().changeKeyboardLanguage("ar");
    EXPECT_FALSE(controller().backspaceActive());
    host().advance(2);
    host().touchUp(touch);
    EXPECT_EQ(deletions(), 3u);
}

TEST_F(BackspaceTest, ClosingTheSettingsWithALanguageChangeUnderAHeldBackspaceStopsIt) {
    auto panel = show();
    field().setText("abcdefghij");
    field().clearLog();
    auto touch = host().touchDown(ui::KeyboardHost::centerOf(*keyOfType(Type::Backspace)));
    host().advance(0.6);
    ns::UserDefaults::standard().setBool(nuvaro::controller::kNeedToReloadLanguage, true);
    panel->toggleSettings(true);
    EXPECT_EQ(ns::UserDefaults::standard().stringForKey(nuvaro::controller::kLanguage), "ar");
    EXPECT_FALSE(panel->backspaceActive());
    host().advance(2);
    host().touchUp(touch);
    EXPECT_EQ(deletions(), 3u);
}

}  // namespace
}  // namespace nuvaro_test
