// The suggestion controller's operations for the bar's settings button and the host: the key surface's
// first look, the key frames in a fixed character order, the view of an application not yet opened, and the
// small operations the host reaches.

#include <algorithm>

#include "Keyboard/Controller/InputControllerTable.h"
#include "Keyboard/View/DefaultSettings.h"
#include "Keyboard/View/SuggestionControllerTable.h"
#include "tests/Keyboard/View/SuggestionTestSupport.h"

namespace nuvaro_test {
namespace {

namespace table = nuvaro::suggestion;

class HostCallbacksTest : public SuggestionTest {
  protected:
    // Opens the settings panel with the bar's settings button, as the user does.
    // The Word Suggestions switch of an open panel.
    ui::Switch &suggestionsSwitch(nuvaro::DefaultSettings &panel) {
        auto *row = dynamic_cast<nuvaro::DefaultSettingsTableViewCell *>(
                panel.tableView->cellForRow(ui::IndexPath::forRow(0, 1)));
        EXPECT_TRUE(row);
        return *row->sw;
    }
    nuvaro::DefaultSettings &openPanel() {
        host().tap(*bar().settingsButton);
        auto *panel = dynamic_cast<nuvaro::DefaultSettings *>(controller().settingsView.get());
        EXPECT_TRUE(panel && !panel->isHidden());
        return *panel;
    }
    void closePanel() { host().tap(*bar().settingsButton); }
    CapturedOutputLines lines_;
};

TEST_F(HostCallbacksTest, ThePanelTurnsSuggestionsOffAndOnAgain) {
    showKeyboard();
    host().tap(suggestionsSwitch(openPanel()));
    closePanel();
    EXPECT_FALSE(controller().forwardingView->isHidden());
    typeKeys("hel");
    EXPECT_FALSE(wordFace());
    EXPECT_EQ(titles(), (Titles{"", "", ""}));
    lines_.take();
    host().tap(suggestionsSwitch(openPanel()));
    closePanel();
    // Switching them on makes the engine again.
    const std::string printed = lines_.take();
    EXPECT_NE(printed.find("delete called for word suggestions"), std::string::npos);
    EXPECT_NE(printed.find("set up called for word suggestions"), std::string::npos);
    typeKeys("p");
    EXPECT_TRUE(wordFace());
    EXPECT_EQ(titles()[0], "helped");
}

TEST_F(HostCallbacksTest, ClosingThePanelOnAnotherLanguageMakesItsEngine) {
    showKeyboard();
    nuvaro::DefaultSettings &panel = openPanel();
    panel.didSelectRow(*panel.tableView, ui::IndexPath::forRow(0, 0));
    lines_.take();
    closePanel();
    EXPECT_EQ(ns::UserDefaults::standard().stringForKey("Language"), "ar");
    EXPECT_FALSE(ns::UserDefaults::standard().boolForKey("needtoReloadLanguage"));
    const std::string printed = lines_.take();
    // One replacement: the old engine goes, one new one is made.
    EXPECT_EQ(printed.find("set up called for word suggestions"),
              printed.rfind("set up called for word suggestions"));
    EXPECT_NE(printed.find("delete called for word suggestions"), std::string::npos);
    typeKeys("مرحب");
    EXPECT_EQ(titles()[0], "مرحبا");
}

TEST_F(HostCallbacksTest, SettingsClickedOpensThePanelWithTheButtonSelected) {
    showKeyboard();
    nv().settingsClicked(nullptr);
    ASSERT_TRUE(controller().settingsView);
    EXPECT_FALSE(controller().settingsView->isHidden());
    EXPECT_TRUE(bar().settingsButton->isSelected());
    closePanel();
    EXPECT_TRUE(controller().settingsView->isHidden());
}

TEST_F(HostCallbacksTest, TheKeySurfaceIsShownInTheLookOfTheField) {
    struct Case {
        bool dark;
        bool notYetOpened;
        std::optional<ui::Color> colour;
    };
    const Case cases[] = {
            {false, false, nuvaro::controller::builtInKeyAreaColor()},
            {true, false, ui::Color::blackColor()},
            {true, true, ui::Color::blueColor()},
    };
    for (const Case &c : cases) {
        makeHost();
        showKeyboard();
        field().setKeyboardAppearance(c.dark ? 1 : 0);
        controller().forwardingView->setBackgroundColor(ui::Color::blueColor());
        controller().forwardingView->setHidden(true);
        nv().appNotYetOpened = c.notYetOpened;
        nv().setupInitialState();
        EXPECT_FALSE(controller().forwardingView->isHidden());
        EXPECT_EQ(controller().forwardingView->backgroundColor(), c.colour);
    }
}

TEST_F(HostCallbacksTest, OrderedKeyFramesStayPairedWithTheirCharacters) {
    struct Case {
        const char *page;  // the page key to tap first, if any
        std::size_t frames;
    };
    const Case cases[] = {{nullptr, 27}, {"123", 2}};
    for (const Case &c : cases) {
        makeHost();
        showKeyboard();
        if (c.page) {
            tap(pageKey(c.page));
        }
        const auto frames = controller().keyFramesArray;
        const auto characters = controller().keyCharArray;
        testing::internal::CaptureStdout();
        nv().setOrderedKeyFrameValues();
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(controller().keyFramesArray.size(), controller().keyCharArray.size()) << c.page;
        EXPECT_GE(controller().keyFramesArray.size(), c.frames);
        // Every frame is the frame of the key whose character stands beside it.
        for (std::size_t index = 0; index < controller().keyCharArray.size(); ++index) {
            const auto at = std::find(characters.begin(), characters.end(), controller().keyCharArray[index]);
            ASSERT_NE(at, characters.end());
            EXPECT_EQ(controller().keyFramesArray[index],
                      frames[static_cast<std::size_t>(at - characters.begin())]);
        }
    }
}

TEST_F(HostCallbacksTest, TheLetterPageGivesTheFixedOrder) {
    showKeyboard();
    const auto before = controller().keyCharArray;
    testing::internal::CaptureStdout();
    nv().setOrderedKeyFrameValues();
    const std::string printed = testing::internal::GetCapturedStdout();
    // The characters of the fixed order that the page has, in that order.
    std::vector<std::string> expected;
    for (const char *character : table::kOrderedKeyCharacters) {
        if (std::find(before.begin(), before.end(), character) != before.end()) {
            expected.emplace_back(character);
        }
    }
    EXPECT_EQ(expected.size(), 27u);
    EXPECT_EQ(controller().keyCharArray, expected);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 4);
}

TEST_F(HostCallbacksTest, TheViewOfAnApplicationNotYetOpenedGoes) {
    showKeyboard();
    auto notice = ui::make<ui::View>();
    notice->tag = table::kAppNotOpenedTag;
    controller().view().addSubview(notice);
    controller().forwardingView->setHidden(true);
    nv().removeAppNotOpenedView();
    EXPECT_FALSE(notice->superview());
    EXPECT_FALSE(controller().forwardingView->isHidden());
    // Without such a view it only shows the keys.
    controller().forwardingView->setHidden(true);
    nv().removeAppNotOpenedView();
    EXPECT_FALSE(controller().forwardingView->isHidden());
}

TEST_F(HostCallbacksTest, TheSmallHostOperations) {
    showKeyboard();
    field().setText("abc");
    nv().keyboardGotDismissed();
    EXPECT_EQ(nv().searchString, "abc");
    field().setText("abcd");
    nv().openSearchView();
    EXPECT_EQ(nv().searchString, "abcd");
    nv().toggleKeyboardEnabledBoolean(false);
    EXPECT_FALSE(bar().keyboardButtonEnabled);
    nv().globeClicked(nullptr);
    EXPECT_EQ(controller().nextInputModeRequests(), 1);
    nv().showToastMessageForError("ignored");
    nv().setBanner(ui::make<ui::View>(cg::makeRect(0, 0, 60, 45)));
    EXPECT_TRUE(bar().isSuggestionView);
}

TEST_F(HostCallbacksTest, TheHostsFieldGetsItsCapitalsBackWithTheTyping) {
    struct Case {
        const char *name;
        void (*giveBack)(NVKeyboardViewController &);
        const char *afterOk;  // the host's field after "ok" is typed with the keys back (none: keys off)
    };
    const Case cases[] = {
            {"custom view alone", [](NVKeyboardViewController &c) { c.restoreInput(); }, nullptr},
            {"keys again", [](NVKeyboardViewController &c) { c.dismissCustom(); }, "Ok"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeHost();
        resetModule();
        ns::UserDefaults::standard().removeObject(nuvaro::kAutoCapitalization);
        host().field().autocapitalizationTypeValue = 2;  // sentences
        showKeyboard();
        field().setText("");
        ASSERT_EQ(controller().shiftState(), ShiftState::Enabled);
        // The in-keyboard field switches the user's capitals off while it takes the typing.
        nv().openCustom(ui::make<ui::View>(cg::makeRect(0, 0, 375, 100)));
        nv().openKeyboard(ui::make<TextInputView>(cg::makeRect(0, 0, 200, 30)));
        host().pump();
        ASSERT_EQ(controller().shiftState(), ShiftState::Disabled);
        c.giveBack(nv());
        host().pump();
        // The capitals are back on before the host's empty field is asked for its own.
        EXPECT_EQ(controller().shiftState(), ShiftState::Enabled);
        if (c.afterOk) {
            type("ok");
            EXPECT_EQ(field().text(), c.afterOk);
        }
    }
}

}  // namespace
}  // namespace nuvaro_test
