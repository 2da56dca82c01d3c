// The keyboard's height per device, orientation and shown bands, and what trait changes and rotations do.

#include "tests/Keyboard/Controller/ControllerTestSupport.h"

namespace nuvaro_test {
namespace {

using S = ui::HostScreen;
using O = ui::InterfaceOrientation;

class HeightTest : public ControllerTest {
  protected:
    // An empty pool gives false for either value, so a check made before any key view existed
    // would fail instead of passing on nothing.
    bool everyKeyRasterized(bool value) {
        const auto &pool = controller().layout->keyPool;
        return !pool.empty() && std::all_of(pool.begin(), pool.end(),
                                            [&](const auto &k) { return k->shouldRasterize() == value; });
    }
};

TEST_F(HeightTest, TheShownKeyboardIsAsHighAsItsBands) {
    struct Case {
        S screen;
        cg::Float height;
    };
    // Each height holds the 45 point banner and the keys: 261 = 45 + 216, 271 = 45 + 226, 309 = 45
    // + 264 and 207 = 45 + 162.
    const Case cases[] = {
            {S::Phone320, 261},  {S::Phone375, 261},          {S::Phone414, 271},
            {S::Tablet768, 309}, {S::Phone375Landscape, 207},
    };
    for (const Case &c : cases) {
        makeHost(c.screen);
        show();
        EXPECT_EQ(controller().keyboardHeight(), c.height) << ui::hostScreenName(c.screen);
        EXPECT_EQ(host().inputViewFrame().size.height, c.height) << ui::hostScreenName(c.screen);
        EXPECT_EQ(controller().originalKeyboardHeight, c.height) << ui::hostScreenName(c.screen);
    }
}

TEST_F(HeightTest, HeightsByDeviceOrientationAndBands) {
    struct Case {
        S screen;
        O orientation;
        bool banner, topBar, custom, keys;
        cg::Float height;
    };
    // The shown bands add up: on an upright phone 216 for the keys, 45 for the banner and 55 for
    // the top bar make 316, and a tablet on its side gives 352 + 45 + 55 = 452.
    const Case cases[] = {
            {S::Phone375, O::Portrait, true, true, false, true, 316},
            {S::Phone375, O::PortraitUpsideDown, false, false, false, true, 216},
            {S::Phone375, O::LandscapeLeft, true, false, false, true, 207},
            {S::Phone375, O::Unknown, true, false, false, true, 207},  // undetermined counts as turned
            {S::Phone414, O::Portrait, false, false, false, true, 226},
            {S::Phone414, O::LandscapeRight, false, false, false, true, 162},
            {S::Tablet768, O::LandscapeRight, true, false, false, true, 397},
            {S::Tablet768, O::LandscapeRight, true, true, false, true, 452},
            // Without the keys only the bars count, the same everywhere.
            {S::Phone375, O::Portrait, true, true, true, false, 45 + 55 + 180},
            {S::Tablet768, O::LandscapeRight, true, false, true, false, 45 + 180},
    };
    for (const Case &c : cases) {
        makeHost(c.screen);
        show();
        // The custom band takes its height from the view's frame, here 180; the width of 10 plays
        // no part. Rows without the custom flag must ignore it, so 216 stays 216.
        controller().customView->setFrame(cg::makeRect(0, 0, 10, 180));
        EXPECT_EQ(controller().getheightForOrientation(c.orientation, c.banner, c.topBar, c.custom, c.keys),
                  c.height)
                << ui::hostScreenName(c.screen) << " orientation " << static_cast<int>(c.orientation);
    }
}

TEST_F(HeightTest, APhoneScaledDownForItsPanelMeasuresItsUprightPanelWidth) {
    makeHost(S::Phone414);
    ui::Screen::main().setNativeScale(3.6);  // 1242 pixels at 3.6: 345 points
    show();
    // At 345 points wide the phone gets the 216 point keys and not the 226 that S::Phone414 gives
    // at its usual scale; the second argument adds the 45 of the banner.
    EXPECT_EQ(controller().heightForOrientation(O::Portrait, false), 216);
    EXPECT_EQ(controller().heightForOrientation(O::Portrait, true), 261);
}

TEST_F(HeightTest, TurningAPhoneChoosesWidePagesAndTheLandscapeHeight) {
    makeHost(S::Phone375);
    show();
    host().setScreen(S::Phone375Landscape);
    EXPECT_EQ(controller().currentMode(), 100);
    EXPECT_EQ(controller().keyboardHeight(), 207);
    EXPECT_EQ(controller().originalKeyboardHeight, 207);
    EXPECT_TRUE(everyKeyRasterized(true));
    // The keys begin under the 45 point banner and fill the rest: 207 - 45 = 162.
    EXPECT_EQ(controller().forwardingView->frame(), cg::makeRect(0, 45, 667, 162));

    host().setScreen(S::Phone375);
    EXPECT_EQ(controller().currentMode(), 0);
    EXPECT_EQ(controller().keyboardHeight(), 261);
    EXPECT_EQ(controller().forwardingView->frame(), cg::makeRect(0, 45, 375, 216));
    // Typing after the way back shows that the portrait page is live again and its touches reach
    // the field.
    tap("q");
    EXPECT_EQ(field().text(), "q");
}

TEST_F(HeightTest, ATraitChangeEndsTouchesAndTheShiftGesture) {
    show();
    // The finger goes down on q before the change and comes up after it. The change must end the
    // touch, otherwise the release would type q.
    auto held = host().touchDown(ui::KeyboardHost::centerOf(*key("q")));
    // Set by hand to stand for a shift gesture under way; the trait change has to empty the
    // optional.
    controller().shiftStartingState = ShiftState::Enabled;
    controller().changeTraitCollection(ui::hostScreenMetrics(S::Phone375Landscape).traits);
    EXPECT_FALSE(controller().shiftStartingState);
    host().touchUp(held);
    EXPECT_EQ(field().text(), "");
}

TEST_F(HeightTest, SmallEarlyPhonesTurnWithoutChangingPage) {
    makeHost(S::Phone375);
    ui::Device::current().setModelName("iPhone 5");
    show();
    host().setScreen(S::Phone375Landscape);
    // The model name decides the page here, not the height: the keyboard still drops to 207, but
    // page 0 stays where the same turn led to page 100 above.
    EXPECT_EQ(controller().currentMode(), 0);
    EXPECT_EQ(controller().keyboardHeight(), 207);
}

TEST_F(HeightTest, ATabletTraitChangeSetsTheLandscapeHeightUntilTheNextLayoutPass) {
    makeHost(S::Tablet768);
    show();
    // A page other than 0 makes an unwanted page change visible, to 0 as well as to 100.
    controller().setCurrentMode(3);
    // The previous collection had a regular height: landscape is taken, whatever the orientation is.
    controller().changeTraitCollection(controller().traitCollection());
    EXPECT_EQ(controller().keyboardHeight(), 397);
    EXPECT_EQ(controller().originalKeyboardHeight, 397);
    EXPECT_EQ(controller().currentMode(), 3);
    // The next layout pass measures the orientation itself again.
    host().pump();
    EXPECT_EQ(controller().keyboardHeight(), 309);
}

TEST_F(HeightTest, AnUnspecifiedHeightClassChangesNothingButOtherPanelsClose) {
    class Counting : public KeyboardViewController {
      public:
        using KeyboardViewController::KeyboardViewController;

        // Counts without calling the base, so no panel is closed by it and the count is the sole
        // effect.
        void dismissOtherViewsIfOpen() override { ++dismissals; }
        int dismissals = 0;
    };
    auto counting = show<Counting>();
    ui::TraitCollection previous = counting->traitCollection();
    // The change is made to a copy that is passed as the previous collection; its unspecified
    // height class is what holds back the height, page and rasterizing changes.
    previous.verticalSizeClass = ui::UserInterfaceSizeClass::Unspecified;
    counting->traitCollectionDidChange(&previous);
    EXPECT_EQ(counting->dismissals, 1);
    EXPECT_EQ(counting->keyboardHeight(), 261);
    EXPECT_EQ(counting->currentMode(), 0);
    EXPECT_TRUE(everyKeyRasterized(false));
    // The first collection a controller is shown with comes without a previous one: nothing happens.
    counting->traitCollectionDidChange(nullptr);
    EXPECT_EQ(counting->dismissals, 1);
}

TEST_F(HeightTest, SizeTransitionsResizeTabletsOnly) {
    show();
    controller().setInterfaceOrientation(O::LandscapeRight);
    controller().transitionToSize({667, 261});
    EXPECT_TRUE(everyKeyRasterized(false));

    makeHost(S::Tablet768);
    show();
    controller().setInterfaceOrientation(O::LandscapeRight);
    const auto original = controller().originalKeyboardHeight;
    controller().transitionToSize({1024, 309});
    // The height comes from the orientation set above, 352 + 45 = 397, not from the 309 in the
    // size passed.
    EXPECT_EQ(controller().keyboardHeight(), 397);
    // A size transition leaves the recorded original height alone, unlike a trait change, which
    // sets both.
    EXPECT_EQ(controller().originalKeyboardHeight, original);
    EXPECT_TRUE(everyKeyRasterized(true));
}

TEST_F(HeightTest, RotationHooksActOnlyOnSystemsBefore9) {
    struct Case {
        const char *system;
        const char *model;
        std::intptr_t page;
    };
    const Case cases[] = {
            {"8.4", "iPhone 6", 100}, {"8.4", "iPhone Simulator", 100}, {"8.4", "iPhone 6 iPad", 0},
            {"8.4", "iPhone 7", 0},   {"9.0", "iPhone 6", 0},           {"12.1", "iPhone 6", 0},
    };
    for (const Case &c : cases) {
        makeHost(S::Phone375Landscape);
        ui::Device::current().setSystemVersion(c.system);
        ui::Device::current().setModelName(c.model);
        show();
        // Page 0 is forced after showing on a landscape screen, so a 100 found later comes from
        // the rotation hooks and not from the first layout.
        controller().setCurrentMode(0);
        controller().willRotate(O::LandscapeRight, 0.3);
        // On 8.4 willRotate rasterizes the keys whatever the model, and didRotate undoes it; the
        // model matters for the page alone.
        EXPECT_TRUE(everyKeyRasterized(std::string(c.system) == "8.4")) << c.system << " " << c.model;
        controller().didRotate(O::Portrait);
        EXPECT_EQ(controller().currentMode(), c.page) << c.system << " " << c.model;
        EXPECT_TRUE(everyKeyRasterized(false)) << c.system << " " << c.model;
    }
}

}  // namespace
}  // namespace nuvaro_test
