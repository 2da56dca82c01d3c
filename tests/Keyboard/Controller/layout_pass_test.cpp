// The layout pass: the layout made once, the page laid out again only when the key area changes, the bands
// stacked and a stored theme applied on every pass.

#include "Keyboard/Controller/InputControllerTable.h"
#include "Keyboard/NVKeyboardConstants.h"
#include "tests/Keyboard/Controller/ControllerTestSupport.h"

namespace nuvaro_test {
namespace {

using namespace nuvaro::controller;

// Gives a suggestion bar at every appearance and counts the layout steps.
class BannerController : public BarController {
  public:
    using BarController::BarController;

    // The base wiring runs first, so the keys work as usual and the count follows completed
    // set-ups.
    void setupKeys() override {
        KeyboardViewController::setupKeys();
        ++wirings;
    }
    // Replaces the base version without calling it; only the number of reports matters to these
    // tests.
    void keyFramesValuesChanged() override { ++frameReports; }
    int wirings = 0;
    int frameReports = 0;
};

class LayoutPassTest : public ControllerTest {
  protected:
    // The frames expected below rest on the default phone, 375 points wide, with a bar 45 high
    // over keys 216 high.
    std::shared_ptr<BannerController> showWithBanner(ui::HostScreen screen = ui::HostScreen::Phone375) {
        return show<BannerController>(screen);
    }
    // Runs the layout step directly, so it happens even if nothing has asked for layout. The pump
    // then lets the host settle before a test reads the height it gives the input view.
    void pass() {
        controller().viewDidLayoutSubviews();
        host().pump();
    }
};

TEST_F(LayoutPassTest, NothingHappensWhileTheViewHasNoSize) {
    auto controller = ui::make<KeyboardViewController>();
    // Set explicitly, so that the test does not depend on the size a new view happens to have.
    controller->view().setFrame(cg::zeroRect());
    controller->viewDidLayoutSubviews();
    // All three stay unset, which leaves the first pass with a real size free to create them.
    EXPECT_FALSE(controller->layout);
    EXPECT_FALSE(controller->heightConstraint);
    EXPECT_FALSE(controller->lastLayoutBounds);
    EXPECT_EQ(controller->forwardingView->frame(), cg::zeroRect());
}

TEST_F(LayoutPassTest, TheFirstPassLaysThePageOutTwiceAndLaterPassesOnlyPlace) {
    auto c = showWithBanner();
    const auto layout = c->layout;
    ASSERT_TRUE(layout);
    EXPECT_TRUE(layout->initialized);
    // Once for the set-up over a surface without size (no frames), once for the key area.
    EXPECT_EQ(c->wirings, 2);
    EXPECT_EQ(c->frameReports, 1);
    // Recorded in the surface's own coordinates: the origin is 0 although the surface lies 45
    // points down, below the bar.
    EXPECT_EQ(c->lastLayoutBounds, cg::makeRect(0, 0, 375, 216));

    // The bar is misplaced and hidden on purpose, so the pass has to restore both its frame and
    // its visibility, and must do so without wiring the keys again.
    c->bannerView->setFrame(cg::makeRect(5, 5, 5, 5));
    c->bannerView->setHidden(true);
    pass();
    EXPECT_EQ(c->layout, layout);
    EXPECT_EQ(c->wirings, 2);
    EXPECT_EQ(c->bannerView->frame(), cg::makeRect(0, 0, 375, 45));
    EXPECT_FALSE(c->bannerView->isHidden());
}

TEST_F(LayoutPassTest, EveryAppearanceReplacesTheBannerUnderTheKeys) {
    auto c = showWithBanner();
    // The settings panel hangs from the bar: it must follow the bar that replaces it.
    c->toggleSettings(false);
    host().pump();
    ui::clearLayoutIssues();
    // Both baselines are taken with the settings panel already open, so later rounds compare like
    // with like. Any view or constraint left behind by an old bar would make the counts grow.
    const std::size_t subviews = c->view().subviews().size();
    const std::size_t constraints = c->view().constraints().size();
    const auto banners = [&] {
        const auto &views = c->view().subviews();
        return std::count_if(views.begin(), views.end(), [](const std::shared_ptr<ui::View> &v) {
            return dynamic_cast<nuvaro::NVSuggestionsBanner *>(v.get()) != nullptr;
        });
    };
    for (int appearance = 0; appearance < 5; ++appearance) {
        SCOPED_TRACE(appearance);
        // Holding the old bar keeps it alive, so its superview can still be read and the new bar
        // cannot get the same address.
        const auto earlier = c->bannerView;
        host().dismiss();
        // A top bar while the keyboard is away moves the new bar down.
        if (appearance == 3) {
            c->showTopBarView();
        }
        host().show(c);
        ASSERT_NE(c->bannerView, earlier);
        EXPECT_EQ(earlier->superview(), nullptr);
        EXPECT_EQ(banners(), 1);
        EXPECT_EQ(c->view().subviews().size(), subviews);
        EXPECT_EQ(c->view().constraints().size(), constraints);
        // The new bar stands just below the touch surface, framed and shown.
        const auto &views = c->view().subviews();
        const auto surface = std::find(views.begin(), views.end(), c->forwardingView);
        // Guards the step back on the next line, which would otherwise read in front of the first
        // subview.
        ASSERT_NE(surface, views.begin());
        EXPECT_EQ(*(surface - 1), c->bannerView);
        // The top bar is asked for in round 3 and still stands in round 4, so both rounds start
        // the bar at 55.
        const cg::Float top = appearance >= 3 ? 55 : 0;
        EXPECT_EQ(c->bannerView->frame(), cg::makeRect(0, top, 375, 45));
        EXPECT_FALSE(c->bannerView->isHidden());
        // The panel starts one point above the bar's lower edge: with the top bar shown, 99
        // against 100.
        EXPECT_EQ(c->settingsView->frame().origin.y, top + 44);
    }
    EXPECT_TRUE(ui::layoutIssues().empty());
}

TEST_F(LayoutPassTest, ANewWidthLaysThePageOutAgain) {
    // A phone of another width and the same traits.
    auto c = showWithBanner(ui::HostScreen::Phone320);
    EXPECT_EQ(c->lastLayoutBounds, cg::makeRect(0, 0, 320, 216));
    // No pass is called by hand here; the host's change of screen must lead to one by itself.
    host().setScreen(ui::HostScreen::Phone375);
    EXPECT_EQ(c->lastLayoutBounds, cg::makeRect(0, 0, 375, 216));
    EXPECT_EQ(c->forwardingView->frame(), cg::makeRect(0, 45, 375, 216));
    // Two from the first appearance and one for the new width.
    EXPECT_EQ(c->wirings, 3);
    cg::Float right = 0;
    for (const cg::Rect &frame : c->keyFramesArray) {
        right = std::max(right, cg::maxX(frame));
    }
    // A key reaching past 320 cannot come from the old layout, so the frames were really computed
    // again and not just kept.
    EXPECT_GT(right, 320);
}

TEST_F(LayoutPassTest, BandsStackFromTheTop) {
    struct Case {
        const char *name;
        bool topBar, custom, banner, keys;
        cg::Float customHeight;
        cg::Float height;
        // Left empty for a band whose frame the case does not check.
        std::optional<cg::Rect> topBarFrame, customFrame, bannerFrame, keysFrame;
    };
    // From the top come the top bar of 55, the custom view, the suggestion bar of 45 and the keys
    // of 216. Each starts where the one before it ends, and the height is the sum of the bands
    // shown: for "everything", 55 + 100 + 45 + 216 = 416.
    const Case cases[] = {
            {"banner and keys", false, false, true, true, 0, 261, std::nullopt, std::nullopt,
             cg::makeRect(0, 0, 375, 45), cg::makeRect(0, 45, 375, 216)},
            {"top bar too", true, false, true, true, 0, 316, cg::makeRect(0, 0, 375, 55), std::nullopt,
             cg::makeRect(0, 55, 375, 45), cg::makeRect(0, 100, 375, 216)},
            {"custom view alone", false, true, false, false, 180, 180, std::nullopt,
             cg::makeRect(0, 0, 375, 180), std::nullopt, std::nullopt},
            {"top bar and custom view", true, true, false, false, 180, 235, cg::makeRect(0, 0, 375, 55),
             cg::makeRect(0, 55, 375, 180), std::nullopt, std::nullopt},
            {"everything", true, true, true, true, 100, 416, cg::makeRect(0, 0, 375, 55),
             cg::makeRect(0, 55, 375, 100), cg::makeRect(0, 155, 375, 45), cg::makeRect(0, 200, 375, 216)},
            // A custom view without height is left where it is, and the banner takes its place.
            {"custom view of no height", true, true, true, true, 0, 316, cg::makeRect(0, 0, 375, 55),
             cg::makeRect(7, 7, 0, 0), cg::makeRect(0, 55, 375, 45), cg::makeRect(0, 100, 375, 216)},
    };
    for (const Case &c : cases) {
        // A fresh host and controller for each case, so no flag or frame carries over from the one
        // before.
        makeHost();
        auto k = showWithBanner();
        k->isTopBar = c.topBar;
        k->isCustomView = c.custom;
        k->isBannerView = c.banner;
        k->isForwordView = c.keys;
        // The height is an input that the pass keeps, while the origin of 7, 7 and the zero width
        // are wrong on purpose, so the pass has to correct them.
        k->customView->setFrame(cg::makeRect(7, 7, 0, c.customHeight));
        pass();
        EXPECT_EQ(k->keyboardHeight(), c.height) << c.name;
        // The height the controller computes must also be the one the host really gives the input
        // view.
        EXPECT_EQ(host().inputViewFrame().size.height, c.height) << c.name;
        if (c.topBarFrame) {
            EXPECT_EQ(k->topBarView->frame(), *c.topBarFrame) << c.name;
            EXPECT_FALSE(k->topBarView->isHidden()) << c.name;
        }
        if (c.customFrame) {
            EXPECT_EQ(k->customView->frame(), *c.customFrame) << c.name;
        }
        if (c.bannerFrame) {
            EXPECT_EQ(k->bannerView->frame(), *c.bannerFrame) << c.name;
        }
        if (c.keysFrame) {
            EXPECT_EQ(k->forwardingView->frame(), *c.keysFrame) << c.name;
        }
    }
}

TEST_F(LayoutPassTest, TheOverlayLiesOverTheKeysOnlyWhileTheyAreShown) {
    auto c = showWithBanner();
    auto overlay = ui::make<ui::View>(cg::makeRect(1, 2, 3, 4));
    c->view().addSubview(overlay);
    c->overlayView = overlay;
    c->isOverlay = true;
    // Puts the keys in front first, so that finding the overlay last afterwards is the work of the
    // pass.
    c->view().bringSubviewToFront(c->forwardingView.get());
    pass();
    EXPECT_EQ(overlay->frame(), c->forwardingView->frame());
    EXPECT_EQ(c->view().subviews().back(), overlay);

    // The overlay flag stays on. With the keys off, the pass must leave the overlay's frame alone.
    c->isForwordView = false;
    overlay->setFrame(cg::makeRect(1, 2, 3, 4));
    pass();
    EXPECT_EQ(overlay->frame(), cg::makeRect(1, 2, 3, 4));
}

TEST_F(LayoutPassTest, AStoredThemeColoursTheBannerAndTheKeyAreaOnEveryPass) {
    auto c = showWithBanner();
    auto &defaults = ns::UserDefaults::standard();
    // One colour is written with a leading # and one without; both forms are accepted.
    defaults.setString(kKeyboardBackgroundColor, "#102030");
    defaults.setString(kSuggestionBarColor, "FF8000");
    pass();
    // Not in force yet.
    EXPECT_FALSE(c->forwardingView->backgroundColor());
    defaults.setBool(kIsKeyboardTheme, true);
    pass();
    EXPECT_EQ(c->forwardingView->backgroundColor(), ui::Color::fromHexString("102030"));
    // Hex 80 is 128, hence the green part of 128 / 255.
    EXPECT_EQ(c->bannerView->backgroundColor(), ui::Color::rgba(1, 128 / 255.0, 0, 1));

    // A colour of the wrong length shows grey; an absent one leaves the element as it is.
    defaults.setString(kKeyboardBackgroundColor, "#FFF");
    defaults.removeObject(kSuggestionBarColor);
    pass();
    EXPECT_EQ(c->forwardingView->backgroundColor(), ui::Color::grayColor());
    // The orange comes from the earlier pass, since removing the entry does not clear a colour
    // already applied.
    EXPECT_EQ(c->bannerView->backgroundColor(), ui::Color::rgba(1, 128 / 255.0, 0, 1));
}

TEST_F(LayoutPassTest, TheKludgeIsMadeOnce) {
    show();
    // Counted before both calls. The total of four more afterwards shows that the first call adds
    // them all and the second adds none.
    const std::size_t constraints = controller().view().constraints().size();
    controller().setupKludge();
    const auto kludge = controller().kludge;
    controller().setupKludge();
    ASSERT_TRUE(kludge);
    EXPECT_EQ(controller().kludge, kludge);
    EXPECT_TRUE(kludge->isHidden());
    EXPECT_FALSE(kludge->translatesAutoresizingMaskIntoConstraints);
    EXPECT_EQ(controller().view().constraints().size(), constraints + 4);
    host().pump();
    // Even after layout the hidden view takes up no room.
    EXPECT_EQ(kludge->frame(), cg::zeroRect());
}

TEST_F(LayoutPassTest, HexColoursAsTheHostWritesThem) {
    show();
    struct Case {
        const char *hex;
        ui::Color color;
    };
    // Outer spaces and one leading # are dropped, and what remains must be six characters long,
    // otherwise the result is grey. Digits are then read up to the first bad one: "12345G" gives
    // hex 012345, that is 1, 35 and 69, and "GGGGGG" gives 0, black. In "0XFF00" the 0X counts as
    // a prefix, which leaves 00FF00, green.
    const Case cases[] = {
            {" #ff8000 ", ui::Color::rgba(1, 128 / 255.0, 0, 1)},
            {"FF8000", ui::Color::rgba(1, 128 / 255.0, 0, 1)},
            {"#FFF", ui::Color::grayColor()},
            {"##FF8000", ui::Color::grayColor()},
            {"FF80001", ui::Color::grayColor()},
            {"", ui::Color::grayColor()},
            {"12345G", ui::Color::rgba(1 / 255.0, 35 / 255.0, 69 / 255.0, 1)},
            {"GGGGGG", ui::Color::rgba(0, 0, 0, 1)},
            {"0XFF00", ui::Color::rgba(0, 1, 0, 1)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(controller().hexStringToUIColor(c.hex), c.color) << "\"" << c.hex << "\"";
    }
}

}  // namespace
}  // namespace nuvaro_test
