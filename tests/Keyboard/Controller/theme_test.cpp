// The host's colour theme: stored, announced to the key views, applied to the bar and the key area, and
// taken away again.

#include "Keyboard/Controller/InputControllerTable.h"
#include "tests/Keyboard/Controller/ControllerTestSupport.h"

namespace nuvaro_test {
namespace {

using namespace nuvaro::controller;
using nuvaro::KeyboardThemeModel;

// Gives the controller a colour theme or takes it away with a null one, then checks the stored
// settings, the key views, the suggestion bar and the key area. A given theme is written to the
// user defaults, announced to the key views and applied to the visible views at once; later passes
// read the stored values again for newly made views. A null theme removes the stored values,
// restores the built-in colours and builds a new key surface in the stored language. The sample's
// eight colours all differ, so a mix-up between two roles shows.
std::shared_ptr<KeyboardThemeModel> sampleTheme() {
    return std::make_shared<KeyboardThemeModel>("#102030", "#405060", "#708090", "#A0B0C0", "#D0E0F0",
                                                "#112233", "#445566", "#778899", true);
}

ui::Color hex(const std::string &text) {
    return ui::Color::fromHexString(text);
}

// The array is in the order in which the controller writes the settings. The first test compares
// against that order, and the removal test goes through the same list to see that nothing is left,
// so a new theme setting belongs here at its place in the sequence.
constexpr const char *kThemeKeys[] = {kKeyboardBackgroundColor,
                                      kKeyColor,
                                      kIsThemeDarkType,
                                      kSuggestionDividerColor,
                                      kSuggestionTextColor,
                                      kKeyUnderLinecolor,
                                      kKeyBorderColor,
                                      kSuggestionBarColor,
                                      kKeyTextcolor};

class ThemeTest : public ControllerTest {
  protected:
    std::shared_ptr<BarController> showWithBar() { return show<BarController>(); }
    static ns::UserDefaults &defaults() { return ns::UserDefaults::standard(); }
};

TEST_F(ThemeTest, AThemeIsStoredAnnouncedAndAppliedAtOnce) {
    auto c = showWithBar();
    // The order of the writes, as the store's change notices tell it.
    std::vector<std::string> order;
    ns::Object listener;
    auto &centre = ns::NotificationCenter::defaultCenter();
    centre.addObserver(listener, "written", ns::UserDefaults::didChangeNotification, nullptr,
                       [&](const ns::Notification &) {
                           // The notice is not used to learn which setting changed. The whole list
                           // is scanned at each one, and a key that now has a value and was not
                           // seen before is appended, which rebuilds the order of the writes.
                           for (const char *key : kThemeKeys) {
                               if (defaults().objectForKey(key) &&
                                   std::find(order.begin(), order.end(), key) == order.end()) {
                                   order.push_back(key);
                               }
                           }
                       });
    c->themeChangeAccordingly(sampleTheme());
    // The callback holds references to locals of this test, so it has to be gone before they are,
    // and before later writes add to the order.
    centre.removeObserver(listener);
    EXPECT_EQ(order, std::vector<std::string>(std::begin(kThemeKeys), std::end(kThemeKeys)));
    EXPECT_EQ(defaults().stringForKey(kKeyColor), "#405060");
    EXPECT_TRUE(defaults().boolForKey(kIsThemeDarkType));

    // The key views took the theme and raised the flag.
    EXPECT_TRUE(defaults().boolForKey(kIsKeyboardTheme));
    const auto q = key("q");
    // A key view that has taken a theme reports itself as selected.
    EXPECT_TRUE(q->isSelected());
    EXPECT_EQ(q->downColor(), hex("405060"));
    // The pressed key's text uses the theme's sixth colour, while its face uses the second, the
    // same one stored under kKeyColor.
    EXPECT_EQ(q->downTextColor(), hex("112233"));
    // The bar and the key area at once.
    EXPECT_EQ(c->bannerView->backgroundColor(), hex("708090"));
    EXPECT_EQ(c->bar().wordLabel_2->titleColor(ui::ControlState::Normal), hex("D0E0F0"));
    EXPECT_EQ(c->bar().border12()->backgroundColor(), hex("A0B0C0"));
    EXPECT_EQ(c->forwardingView->backgroundColor(), hex("102030"));
}

TEST_F(ThemeTest, LaterPassesApplyTheStoredThemeToNewViews) {
    auto c = showWithBar();
    c->themeChangeAccordingly(sampleTheme());
    // A new bar at the next appearance takes the stored colours at the next pass, the settings button too.
    c->beginAppearance();
    // The new bar gets its colours in the pass that runs here, from the stored settings, since no
    // theme is given a second time.
    host().pump();
    EXPECT_EQ(c->bannerView->backgroundColor(), hex("708090"));
    EXPECT_EQ(c->bar().wordLabel_1->titleColor(ui::ControlState::Normal), hex("D0E0F0"));
    EXPECT_EQ(c->bar().border23()->backgroundColor(), hex("A0B0C0"));
    EXPECT_EQ(c->bar().settingsButton->backgroundColor(), ui::Color::clearColor());
}

// Malformed text is stored as given and only the conversion to a colour deals with it. "#FFF" has
// too few digits and becomes grey. "12345G" is read up to the G as hexadecimal 12345, that is 01,
// 23 and 45, which gives red 1, green 35 and blue 69.
TEST_F(ThemeTest, AMalformedColourShowsAsTheConversionReadsIt) {
    auto c = showWithBar();
    auto theme = sampleTheme();
    theme->setKeyboardBackgroundColor("#FFF");
    theme->setSuggestionBarColor("12345G");
    c->themeChangeAccordingly(theme);
    EXPECT_EQ(defaults().stringForKey(kKeyboardBackgroundColor), "#FFF");
    EXPECT_EQ(c->forwardingView->backgroundColor(), ui::Color::grayColor());
    EXPECT_EQ(c->bannerView->backgroundColor(), ui::Color::rgba(1 / 255.0, 35 / 255.0, 69 / 255.0, 1));
    // Given twice, the same again.
    c->themeChangeAccordingly(theme);
    EXPECT_EQ(c->forwardingView->backgroundColor(), ui::Color::grayColor());
}

TEST_F(ThemeTest, ABannerThatIsNoSuggestionBarOnlyTakesItsBackground) {
    class PlainBanner : public KeyboardViewController {
      public:
        using KeyboardViewController::KeyboardViewController;

        std::shared_ptr<nuvaro::ExtraView> createBanner() override {
            // A plain view has no word labels or dividers, so applying a theme must not assume
            // that the banner is a suggestion bar.
            return ui::make<nuvaro::ExtraView>(globalColors(), false, false);
        }
    };
    auto c = show<PlainBanner>();
    c->themeChangeAccordingly(sampleTheme());
    EXPECT_EQ(c->bannerView->backgroundColor(), hex("708090"));
    EXPECT_EQ(c->forwardingView->backgroundColor(), hex("102030"));
}

// The controller is never shown, so there are no key views to raise kIsKeyboardTheme. The settings
// are written all the same, and the key area, which exists already, takes its colour.
TEST_F(ThemeTest, AThemeGivenBeforeAnyKeyViewExistsIsStoredWithoutTheFlag) {
    auto c = ui::make<KeyboardViewController>();
    c->themeChangeAccordingly(sampleTheme());
    EXPECT_EQ(defaults().stringForKey(kSuggestionBarColor), "#708090");
    EXPECT_FALSE(defaults().boolForKey(kIsKeyboardTheme));
    EXPECT_EQ(c->forwardingView->backgroundColor(), hex("102030"));
}

TEST_F(ThemeTest, TakingTheThemeAwayRestoresTheBuiltInLookAndRebuildsTheKeyboard) {
    auto c = showWithBar();
    c->themeChangeAccordingly(sampleTheme());
    // Changed in the store only, so the keyboard on screen is still English. That the rebuild ends
    // up Arabic shows that it reads the stored language.
    defaults().setString(kLanguage, "ar");
    // Held here so that the replaced surface can still be examined after the rebuild.
    const auto oldSurface = c->forwardingView;
    c->themeChangeAccordingly(nullptr);
    host().pump();

    for (const char *k : kThemeKeys) {
        EXPECT_FALSE(defaults().objectForKey(k)) << k;
    }
    EXPECT_FALSE(defaults().boolForKey(kIsKeyboardTheme));
    EXPECT_EQ(c->bannerView->backgroundColor(), builtInBannerColor());
    EXPECT_EQ(c->bar().wordLabel_3->titleColor(ui::ControlState::Normal), ui::Color::whiteColor());
    EXPECT_EQ(c->bar().border23()->backgroundColor(), ui::Color::whiteColor());
    // The old surface got the built-in key area colour; the new one has none of its own.
    EXPECT_EQ(oldSurface->backgroundColor(), builtInKeyAreaColor());
    EXPECT_NE(c->forwardingView, oldSurface);
    // The new surface has no colour set at all, which is different from having the built-in one.
    EXPECT_FALSE(c->forwardingView->backgroundColor());
    EXPECT_EQ(c->primaryLanguage, "ar");
    // The rebuilt keyboard is Arabic, so it has no "q" key to find.
    EXPECT_FALSE(key("q", false));
    // The new keys carry no theme.
    const auto first = c->layout->viewForKey(*c->keyboard->pages[0]->rows[0][0]);
    EXPECT_FALSE(first->downColor());
}

TEST_F(ThemeTest, TakingAwayAThemeNeverGivenStillResetsEverything) {
    auto c = showWithBar();
    // Only the flag is set and no colours are stored, so the reset cannot depend on finding a
    // stored theme.
    defaults().setBool(kIsKeyboardTheme, true);
    c->themeChangeAccordingly(nullptr);
    EXPECT_FALSE(defaults().boolForKey(kIsKeyboardTheme));
    EXPECT_EQ(c->bannerView->backgroundColor(), builtInBannerColor());
    // The bare "en" comes from the rebuild; a keyboard that was never rebuilt would report
    // "en-US".
    EXPECT_EQ(c->primaryLanguage, "en");
    EXPECT_TRUE(c->isArabicModeOn);
}

TEST_F(ThemeTest, TheNewSurfaceStaysUnderAShownOverlayAndBelowAnOpenPanel) {
    auto c = showWithBar();
    auto overlay = ui::make<ui::View>(cg::makeRect(0, 0, 10, 10));
    c->showOverlayView(overlay);
    c->themeChangeAccordingly(nullptr);
    host().pump();
    const auto &views = c->view().subviews();
    EXPECT_EQ(views.back(), overlay);
    // The overlay was made 10 by 10, so equal frames show that it is laid over the whole new
    // surface.
    EXPECT_EQ(overlay->frame(), c->forwardingView->frame());

    c->hideOverlayView();
    c->toggleSettings(false);
    c->themeChangeAccordingly(nullptr);
    host().pump();
    const auto &after = c->view().subviews();
    // Stops the test before the index below, because size() is unsigned and subtracting 2 from a
    // smaller value would wrap around.
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after.back(), c->settingsView);
    EXPECT_EQ(after[after.size() - 2], c->forwardingView);
}

TEST_F(ThemeTest, TakingTheThemeAwayUnderAHeldBackspaceStopsIt) {
    auto c = showWithBar();
    field().setText("abcdefghij");
    auto touch = host().touchDown(ui::KeyboardHost::centerOf(*keyOfType(Type::Backspace)));
    host().advance(0.6);
    // Three of the ten letters are gone after 0.6 s, so the repeat is running when the theme is
    // taken away.
    EXPECT_EQ(field().text(), "abcdefg");
    c->themeChangeAccordingly(nullptr);
    EXPECT_FALSE(c->backspaceActive());
    // Two more seconds would delete further letters if the repeat had outlived the key that
    // started it.
    host().advance(2);
    host().touchUp(touch);
    EXPECT_EQ(field().text(), "abcdefg");
}

}  // namespace
}  // namespace nuvaro_test
