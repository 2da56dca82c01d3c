// The light and dark looks: taken from the host field when the layout is made, and followed by a poll at
// every display refresh.

#include "Keyboard/Controller/InputControllerTable.h"
#include "Keyboard/Controller/KeyboardInputTraits.h"
#include "Keyboard/NVKeyboardConstants.h"
#include "tests/Keyboard/Controller/ControllerTestSupport.h"

namespace nuvaro_test {
namespace {

constexpr int kDefaultLook = 0, kDark = 1, kLight = 2;
constexpr double kOneRefresh = 1.0 / 60;

const ui::Color kLightSelected = ui::Color::rgba(233 / 255.0, 233 / 255.0, 237 / 255.0, 1);

// The highlight colour and the reduce-transparency switch are process-wide and not covered by the
// base fixture's reset, so they are put back here to keep one test from changing the next.
class AppearanceTest : public ControllerTest {
  protected:
    void SetUp() override {
        ControllerTest::SetUp();
        nuvaro::KSelectedColor = kLightSelected;
    }
    void TearDown() override {
        // The controller is destroyed first, so it is gone by the time the globals are restored.
        ControllerTest::TearDown();
        nuvaro::KSelectedColor = kLightSelected;
        ui::accessibility::setReduceTransparencyEnabled(false);
    }
    void showOver(std::optional<int> look) {
        makeHost();
        // The look is set before show(), so the layout is built with it and no poll is needed to
        // pick it up.
        host().field().keyboardAppearanceValue = look;
        show();
    }
    // The face of the letter q in the palette's look.
    ui::Color letterFace(bool dark, bool solid = false) {
        return nuvaro::GlobalColors().regularKey(dark, solid);
    }
};

TEST_F(AppearanceTest, TheHostFieldsLookWhenTheLayoutIsMade) {
    struct Case {
        std::optional<int> look;
        bool dark;
    };
    // Only kDark gives the dark look; an unset field and the unlisted value 7 both fall back to
    // light.
    const Case cases[] = {
            {std::nullopt, false}, {kDefaultLook, false}, {kLight, false}, {kDark, true}, {7, false}};
    for (const Case &c : cases) {
        // A dark case leaves the highlight dark, so without this reset the case of 7, which
        // follows kDark, would fail its highlight check.
        nuvaro::KSelectedColor = kLightSelected;
        showOver(c.look);
        EXPECT_EQ(controller().layout->darkMode, c.dark) << c.look.value_or(-1);
        EXPECT_EQ(controller().darkMode(), c.dark) << c.look.value_or(-1);
        EXPECT_EQ(key("q")->color(), letterFace(c.dark)) << c.look.value_or(-1);
        EXPECT_EQ(nuvaro::KSelectedColor, c.dark ? nuvaro::controller::selectedColorDark() : kLightSelected);
    }
}

TEST_F(AppearanceTest, TheLookFollowsTheFieldWithinOneRefresh) {
    showOver(kLight);
    const auto q = key("q");
    field().setKeyboardAppearance(kDark);
    // The change is not pushed to the layout: it stays light until the next refresh polls the
    // field. The key view q is kept from before, which shows that it is recoloured in place.
    EXPECT_FALSE(controller().layout->darkMode);
    host().advance(kOneRefresh);
    EXPECT_TRUE(controller().layout->darkMode);
    EXPECT_EQ(q->color(), letterFace(true));

    field().setKeyboardAppearance(kLight);
    host().advance(kOneRefresh);
    EXPECT_FALSE(controller().layout->darkMode);
    EXPECT_EQ(q->color(), letterFace(false));
    // The poll does not ask `darkMode()`: the highlight colour is what construction found.
    EXPECT_EQ(nuvaro::KSelectedColor, kLightSelected);
}

TEST_F(AppearanceTest, OnceADarkFieldWasSeenTheHighlightStaysDark) {
    showOver(kDark);
    field().setKeyboardAppearance(kLight);
    host().advance(kOneRefresh);
    // darkMode() is asked before the highlight is checked, so the test also shows that a light
    // answer does not bring the light highlight back.
    EXPECT_FALSE(controller().darkMode());
    EXPECT_EQ(nuvaro::KSelectedColor, nuvaro::controller::selectedColorDark());
}

TEST_F(AppearanceTest, ThemeColoursStayOverAChangeOfLook) {
    showOver(kLight);
    const auto q = key("q");
    ns::UserDefaults::standard().setBool(nuvaro::controller::kIsKeyboardTheme, true);
    const ui::Color before = q->color();
    field().setKeyboardAppearance(kDark);
    host().advance(kOneRefresh);
    // The layout did turn dark, so the unchanged key colour below comes from the theme setting and
    // not from a poll that never ran.
    EXPECT_TRUE(controller().layout->darkMode);
    EXPECT_EQ(q->color(), before);
}

TEST_F(AppearanceTest, ReduceTransparencyAloneWaitsForTheNextChangeOfLook) {
    showOver(kDark);
    ui::accessibility::setReduceTransparencyEnabled(true);
    // Half a second is about 30 refreshes, so polls had plenty of chances to pick up the setting;
    // it is taken over only together with a change of look.
    host().advance(0.5);
    EXPECT_FALSE(controller().layout->solidColorMode);
    field().setKeyboardAppearance(kLight);
    host().advance(kOneRefresh);
    EXPECT_TRUE(controller().layout->solidColorMode);
    EXPECT_TRUE(controller().solidColorMode());
}

TEST_F(AppearanceTest, EachNewLayoutLeavesOneLivePoll) {
    showOver(kLight);
    const auto first = nuvaro::traitPollingTimer();
    ASSERT_TRUE(first && first->isValid());
    // Changing the language builds a new layout, which must replace the old timer and not add a
    // second one beside it.
    controller().changeKeyboardLanguage("ar");
    const auto second = nuvaro::traitPollingTimer();
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->isValid());
    EXPECT_TRUE(second->isValid());
    field().setKeyboardAppearance(kDark);
    host().advance(kOneRefresh);
    EXPECT_TRUE(controller().layout->darkMode);
}

TEST_F(AppearanceTest, WithoutALayoutAPollDoesNothing) {
    showOver(kDark);
    const auto layout = std::exchange(controller().layout, nullptr);
    // The field is dark, so this wrong value would be corrected by any poll that still reached the
    // detached layout. Once the layout is back, the same call does correct it.
    layout->darkMode = false;
    controller().pollTraits();
    EXPECT_FALSE(layout->darkMode);
    controller().layout = layout;
    controller().pollTraits();
    EXPECT_TRUE(layout->darkMode);
}

TEST_F(AppearanceTest, TheBannerAndTheSettingsPanelFollowTheLookToo) {
    makeHost();
    host().field().keyboardAppearanceValue = kLight;
    auto c = show<BarController>();
    // The settings panel has to exist before its look can be checked, so it is opened and the host
    // pumped first.
    c->toggleSettings(false);
    host().pump();
    EXPECT_FALSE(c->bannerView->darkMode());
    EXPECT_FALSE(c->settingsView->darkMode());
    field().setKeyboardAppearance(kDark);
    host().advance(kOneRefresh);
    EXPECT_TRUE(c->bannerView->darkMode());
    EXPECT_TRUE(c->settingsView->darkMode());
}

TEST_F(AppearanceTest, ThePollStopsWhileTheKeyboardIsNotShown) {
    showOver(kLight);
    auto shown = host_->controller();
    const auto poll = nuvaro::traitPollingTimer();
    ASSERT_TRUE(poll && poll->isValid());
    shown->beginDisappearance();
    shown->endDisappearance();
    EXPECT_FALSE(poll->isValid());
    // The shared timer is cleared as well as invalidated, so a later appearance has to make a new
    // one.
    EXPECT_FALSE(nuvaro::traitPollingTimer());

    // Shown again: polling again, and a change of look arrives.
    shown->beginAppearance();
    // Starting the appearance and pumping once is enough to have a valid timer again;
    // endAppearance is not called here.
    host().pump();
    ASSERT_TRUE(nuvaro::traitPollingTimer() && nuvaro::traitPollingTimer()->isValid());
    field().setKeyboardAppearance(kDark);
    host().advance(kOneRefresh);
    EXPECT_TRUE(controller().layout->darkMode);
}

}  // namespace
}  // namespace nuvaro_test
