// The settings panel over the keys: opened and closed by the controller, and the language it chose applied
// when it closes.

#include "Keyboard/Controller/InputControllerTable.h"
#include "Keyboard/NVKeyboardConstants.h"
#include "Keyboard/View/DefaultSettings.h"
#include "Keyboard/View/DefaultSettingsTableViewCell.h"
#include "tests/Keyboard/Controller/ControllerTestSupport.h"

namespace nuvaro_test {
namespace {

using namespace nuvaro::controller;
using nuvaro::DefaultSettings;

// Opens and closes the settings panel with toggleSettings, where false opens and true closes, and
// checks what becomes of the key surface, the stored language and the requests for a new engine. A
// language row tapped in the panel takes effect at the close: the language is stored, a new key
// surface is built and an engine is asked for. SetUp listens for those requests and notes the
// stored language at each one, which lets a test check that storing came first. The host is pumped
// after a toggle before frames are read.
constexpr int kArabicRow = 0, kEnglishRow = 1;

class SettingsPanelTest : public ControllerTest {
  protected:
    void SetUp() override {
        ControllerTest::SetUp();
        // Each request for a new engine, with the language stored at that moment.
        ns::NotificationCenter::defaultCenter().addObserver(
                listener, "reload", kDictionaryReloadNotification, nullptr,
                [this](const ns::Notification &) { reloads.push_back(language()); });
    }
    static std::string language() {
        // A missing setting reads as "none", so it cannot pass for a real language in a
        // comparison.
        return ns::UserDefaults::standard().stringForKey(kLanguage).value_or("none");
    }
    std::shared_ptr<BarController> showWithBar() { return show<BarController>(); }
    // Needs a non-null settingsView. A panel of another class makes the reference cast throw
    // std::bad_cast, which fails the test.
    DefaultSettings &panel() { return dynamic_cast<DefaultSettings &>(*controller().settingsView); }
    // Taps a row of the open panel, at its left end, through the window.
    void tapRow(int section, int row) {
        const auto &table = *panel().tableView;
        const cg::Rect rect = table.rectForRow(ui::IndexPath::forRow(row, section));
        // The null target converts the point from the table's coordinates to the window's, which
        // is what the host's tap expects.
        host().tap(table.convertPointTo(cg::Point{rect.origin.x + 20, rect.origin.y + 10}, nullptr));
    }
    void tapSwitch(int section, int row) {
        auto *cell = dynamic_cast<nuvaro::DefaultSettingsTableViewCell *>(
                panel().tableView->cellForRow(ui::IndexPath::forRow(row, section)));
        // A failed assertion leaves this helper only; the calling test runs on, and its own checks
        // then fail as well.
        ASSERT_TRUE(cell);
        host().tap(*cell->sw);
    }

    ns::Object listener;
    std::vector<std::string> reloads;
};

TEST_F(SettingsPanelTest, OpeningCoversTheKeysUnderTheBannersTopAndClosingGivesThemBack) {
    auto c = showWithBar();
    // Clears what show() may have recorded, so the check at the end covers only the opening and
    // closing of the panel.
    ui::clearLayoutIssues();
    c->toggleSettings(false);
    host().pump();
    ASSERT_TRUE(c->settingsView);
    // Keeps the opened panel alive after the controller drops it, so that its missing superview
    // can be checked later.
    const auto opened = c->settingsView;
    EXPECT_FALSE(opened->isHidden());
    // With the banner in place the panel starts at y 44 and runs down to the view's lower edge at
    // 261, which makes it 217 high.
    EXPECT_EQ(opened->frame(), cg::makeRect(0, 44, 375, 261 - 44));
    EXPECT_EQ(c->view().subviews().back(), opened);
    EXPECT_TRUE(c->forwardingView->isHidden());
    EXPECT_FALSE(c->forwardingView->isUserInteractionEnabled);
    EXPECT_EQ(panel().delegate.get(), c.get());
    // The keys take no touch while the panel lies over them.
    tap(key("q"));
    EXPECT_EQ(field().text(), "");

    c->toggleSettings(true);
    host().pump();
    // Closing does not just hide the panel: a fresh hidden one takes its place in the view, ready
    // for the next opening.
    EXPECT_NE(c->settingsView, opened);
    EXPECT_EQ(opened->superview(), nullptr);
    EXPECT_TRUE(c->settingsView->isHidden());
    EXPECT_EQ(c->settingsView->superview(), &c->view());
    EXPECT_FALSE(c->forwardingView->isHidden());
    type("q");
    EXPECT_EQ(field().text(), "q");
    EXPECT_EQ(language(), "en");
    EXPECT_TRUE(reloads.empty());
    // The replaced panel took its constraints along: the height and the last panel's four remain.
    EXPECT_EQ(c->view().constraints().size(), 5u);
    EXPECT_TRUE(ui::layoutIssues().empty());
}

TEST_F(SettingsPanelTest, WithoutABannerThePanelCoversTheWholeView) {
    auto c = show();
    c->toggleSettings(false);
    host().pump();
    EXPECT_EQ(c->settingsView->frame(), cg::makeRect(0, 0, 375, 261));
}

// Each case compares the language before the opening with the one after the close. Only a real
// difference may replace the surface and request an engine, so picking Arabic and then English
// from "en" has to count as no change.
TEST_F(SettingsPanelTest, ClosingOnAnotherLanguageBuildsItAndThenAsksForAnEngine) {
    struct Case {
        const char *before;
        std::vector<int> taps;
        std::string after;
    };
    const Case cases[] = {
            {"en", {kArabicRow}, "ar"},
            {"ar", {kEnglishRow}, "en"},
            {"en", {kArabicRow, kEnglishRow}, "en"},  // picked and unpicked: nothing at the close
            {"en", {kEnglishRow}, "en"},
    };
    for (const Case &c : cases) {
        makeHost();
        // The language is stored before the controller is shown, so that the keyboard starts in
        // it.
        ns::UserDefaults::standard().setString(kLanguage, c.before);
        auto k = showWithBar();
        // Without this the second case would still hold the "ar" recorded by the first.
        reloads.clear();
        const auto surface = k->forwardingView;
        k->toggleSettings(false);
        host().pump();
        for (const int row : c.taps) {
            tapRow(0, row);
        }
        k->toggleSettings(true);
        host().pump();
        EXPECT_EQ(language(), c.after) << c.before;
        EXPECT_FALSE(ns::UserDefaults::standard().boolForKey(kNeedToReloadLanguage)) << c.before;
        const bool changed = std::string(c.before) != c.after;
        EXPECT_EQ(k->forwardingView != surface, changed) << c.before;
        // A new engine is asked for once, after the new language is stored.
        EXPECT_EQ(reloads, changed ? std::vector<std::string>{c.after} : std::vector<std::string>{})
                << c.before;
        // A rebuild sets primaryLanguage to the bare stored code, while a keyboard that started in
        // English and was not rebuilt still reports "en-US". So the first case ends with "ar", the
        // second with "en" and the last two with "en-US".
        EXPECT_EQ(k->primaryLanguage, changed ? c.after : (c.after == "en" ? "en-US" : "ar")) << c.before;
        // The new surface lies just below the panel, and types.
        const auto &views = k->view().subviews();
        // The last subview is the topmost, so a surface added after the panel would cover it and
        // take its touches.
        EXPECT_EQ(views.back(), k->settingsView) << c.before;
        EXPECT_EQ(views[views.size() - 2], k->forwardingView) << c.before;
        EXPECT_FALSE(k->forwardingView->isHidden());
    }
}

TEST_F(SettingsPanelTest, AStaleRequestFlipsTheLanguageAtTheOpening) {
    auto c = showWithBar();
    // The flag asks for a switch to the other language. The opening acts on it without any row
    // being tapped, going from "en" to "ar", and clears it so that the switch happens once.
    ns::UserDefaults::standard().setBool(kNeedToReloadLanguage, true);
    c->toggleSettings(false);
    host().pump();
    EXPECT_EQ(language(), "ar");
    EXPECT_FALSE(ns::UserDefaults::standard().boolForKey(kNeedToReloadLanguage));
    EXPECT_FALSE(c->settingsView->isHidden());
    EXPECT_EQ(c->view().subviews().back(), c->settingsView);
}

TEST_F(SettingsPanelTest, ClosingWithNoPanelOpenLeavesTheKeysUsable) {
    auto c = showWithBar();
    c->toggleSettings(true);
    host().pump();
    EXPECT_TRUE(c->settingsView->isHidden());
    EXPECT_FALSE(c->forwardingView->isHidden());
    EXPECT_TRUE(c->forwardingView->isUserInteractionEnabled);
    type("a");
    EXPECT_EQ(field().text(), "a");
}

// A controller whose panel cannot be made.
class NoPanelController : public BarController {
  public:
    using BarController::BarController;

    std::shared_ptr<nuvaro::ExtraView> createSettings() override { return nullptr; }
};

TEST_F(SettingsPanelTest, WithoutAPanelTheKeysAndTheLanguageStayAsTheyWere) {
    auto c = show<NoPanelController>();
    // With the flag set, a working panel would flip the language at the opening, as in the stale
    // request test. Here it must stay "en", since no panel could be made.
    ns::UserDefaults::standard().setBool(kNeedToReloadLanguage, true);
    const auto surface = c->forwardingView;
    for (const bool hide : {false, true}) {
        c->toggleSettings(hide);
        host().pump();
        EXPECT_FALSE(c->settingsView) << hide;
        EXPECT_EQ(c->forwardingView, surface) << hide;
        EXPECT_FALSE(c->forwardingView->isHidden()) << hide;
        EXPECT_EQ(language(), "en") << hide;
    }
    EXPECT_TRUE(reloads.empty());
    type("a");
    EXPECT_EQ(field().text(), "a");
}

TEST_F(SettingsPanelTest, BackClosesAndUnselectsTheSettingsButtonKeepingItsColour) {
    auto c = showWithBar();
    host().tap(*c->bar().settingsButton);  // selects it (the controller of this test ignores the report)
    c->toggleSettings(false);
    // If the button were not selected at this point, the later check that it is unselected would
    // prove nothing.
    ASSERT_TRUE(c->bar().settingsButton->isSelected());
    // Read while the button is selected, so the last check shows that unselecting leaves the
    // colour alone.
    const auto colour = c->bar().settingsButton->backgroundColor();
    c->toggleSettingsForBack();
    EXPECT_TRUE(c->settingsView->isHidden());
    EXPECT_FALSE(c->bar().settingsButton->isSelected());
    EXPECT_EQ(c->bar().settingsButton->backgroundColor(), colour);
}

TEST_F(SettingsPanelTest, ThePanelTakesTheLookAndItsSwitchesReachTheController) {
    makeHost();
    host().field().keyboardAppearanceValue = 1;
    auto c = show<BarController>();
    c->toggleSettings(false);
    host().pump();
    EXPECT_TRUE(c->settingsView->darkMode());

    ns::UserDefaults::standard().setBool(nuvaro::kWordSuggestions, false);
    // The panel is opened again after the setting is written behind its back, so that the tap on
    // the switch starts from the stored false.
    c->toggleSettings(false);
    host().pump();
    reloads.clear();
    tapSwitch(1, 0);
    EXPECT_TRUE(ns::UserDefaults::standard().boolForKey(nuvaro::kWordSuggestions));
    // A switch asks for an engine as soon as it is tapped, without waiting for the close, and the
    // language stays as it was.
    EXPECT_EQ(reloads, std::vector<std::string>{"en"});
}

}  // namespace
}  // namespace nuvaro_test
