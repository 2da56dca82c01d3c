// The views the host places: top bar, custom view, overlay, a view on the banner, and the in-keyboard text
// field as the target of typing.

#include <vector>

#include "Keyboard/Controller/InputControllerTable.h"
#include "Keyboard/NVKeyboardConstants.h"
#include "tests/Keyboard/Controller/ControllerTestSupport.h"

namespace nuvaro_test {
namespace {

using nuvaro::TextInputView;
using nuvaro::controller::kFakeTextFieldEnabled;

class HostViewsTest : public ControllerTest {
  protected:
    std::shared_ptr<BarController> showWithBar() { return show<BarController>(); }
    cg::Float height() { return host().inputViewFrame().size.height; }
    // The controller records the typing target in the standard user defaults, so this reads shared
    // state and not a member of the controller.
    static bool typingToField() { return ns::UserDefaults::standard().boolForKey(kFakeTextFieldEnabled); }
    // The origin (3, 4) and the width of 100 differ from what the layout sets, so a frame left
    // untouched can be told from one that was placed.
    static std::shared_ptr<ui::View> viewOfHeight(cg::Float h) {
        return ui::make<ui::View>(cg::makeRect(3, 4, 100, h));
    }
    void settle() { host().pump(); }
};

TEST_F(HostViewsTest, TheTopBarComesGoesAndComesBack) {
    auto c = showWithBar();
    const auto empty = c->topBarView;
    c->showTopBarView();
    settle();
    EXPECT_EQ(height(), 316);
    EXPECT_EQ(empty->frame(), cg::makeRect(0, 0, 375, 55));
    EXPECT_FALSE(empty->isHidden());
    EXPECT_EQ(c->bannerView->frame(), cg::makeRect(0, 55, 375, 45));

    c->hideTopBarView();
    settle();
    EXPECT_EQ(height(), 261);
    EXPECT_TRUE(empty->isHidden());
    // Hiding collapses the view to zero height but leaves it in the controller's view, so showing
    // it again finds the same object.
    EXPECT_EQ(empty->frame(), cg::makeRect(0, 0, 375, 0));
    EXPECT_EQ(empty->superview(), &c->view());
    c->showTopBarView();
    settle();
    EXPECT_EQ(c->topBarView, empty);
    EXPECT_FALSE(empty->isHidden());
    EXPECT_EQ(height(), 316);
}

TEST_F(HostViewsTest, ASecondTopBarStandsInFrontOfTheFirst) {
    auto c = showWithBar();
    const auto first = viewOfHeight(10);
    const auto second = viewOfHeight(10);
    c->addTopBarView(first);
    c->addTopBarView(second);
    settle();
    // Both stretch to the full width and 55 points, whatever height they came with, and they share
    // one band: 261 + 55 = 316, not 371.
    EXPECT_EQ(first->frame(), cg::makeRect(0, 0, 375, 55));
    EXPECT_EQ(second->frame(), cg::makeRect(0, 0, 375, 55));
    const auto &views = c->view().subviews();
    const auto at = [&](const std::shared_ptr<ui::View> &v) {
        return std::find(views.begin(), views.end(), v);
    };
    // An absent view would give end() here; the check on views.back() below makes sure the second
    // one is really in the list.
    EXPECT_LT(at(first), at(second));
    EXPECT_EQ(views.back(), second);
    EXPECT_EQ(height(), 316);
}

TEST_F(HostViewsTest, TheCustomViewTakesTheHostsHeight) {
    struct Case {
        bool topBar;
        cg::Float customHeight;
        cg::Float keyboard;
        // Empty where the layout must leave the frame as it came, which is the case for a view of
        // zero height.
        std::optional<cg::Rect> frame;
    };
    // The keys and banner give way to the custom view, so 180 is the whole keyboard and a shown
    // top bar makes it 55 + 180 = 235.
    const Case cases[] = {
            {false, 180, 180, cg::makeRect(0, 0, 375, 180)},
            {true, 180, 235, cg::makeRect(0, 55, 375, 180)},
            {false, 0, 0, std::nullopt},
            {true, 0, 55, std::nullopt},
    };
    for (const Case &c : cases) {
        makeHost();
        auto k = showWithBar();
        if (c.topBar) {
            k->showTopBarView();
        }
        const auto custom = viewOfHeight(c.customHeight);
        k->openCustom(custom);
        settle();
        EXPECT_EQ(height(), c.keyboard) << c.topBar << " " << c.customHeight;
        EXPECT_EQ(custom->frame(), c.frame.value_or(cg::makeRect(3, 4, 100, 0)))
                << c.topBar << " " << c.customHeight;
        EXPECT_TRUE(typingToField());
    }
}

TEST_F(HostViewsTest, TheCustomViewsRoundTrip) {
    auto c = showWithBar();
    const auto custom = viewOfHeight(100);
    auto textField = ui::make<TextInputView>(cg::makeRect(0, 0, 200, 30));
    custom->addSubview(textField);

    // The order matters: openCustom leaves the custom view alone on screen, and openKeyboard then
    // brings the banner and keys back under it, 100 + 45 + 216 = 361.
    c->openCustom(custom);
    c->openKeyboard(textField);
    settle();
    EXPECT_EQ(height(), 100 + 261);
    EXPECT_EQ(custom->frame(), cg::makeRect(0, 0, 375, 100));
    EXPECT_EQ(c->bannerView->frame(), cg::makeRect(0, 100, 375, 45));
    EXPECT_EQ(c->forwardingView->frame(), cg::makeRect(0, 145, 375, 216));
    EXPECT_TRUE(typingToField());
    type("hi");
    EXPECT_EQ(textField->textStore(), "hi");
    EXPECT_EQ(field().text(), "");

    c->restoreInput();
    settle();
    EXPECT_EQ(height(), 100);
    EXPECT_FALSE(typingToField());
    // The typing flag is cleared, yet the field stays recorded as the active input view.
    EXPECT_EQ(c->currentActiveInputView, textField);

    c->dismissCustom();
    settle();
    EXPECT_EQ(height(), 261);
    EXPECT_EQ(custom->superview(), nullptr);
    // Dismissing takes the view out of the tree but keeps the pointer, so a customView that is set
    // does not mean one is shown; isCustomView tells that.
    EXPECT_EQ(c->customView, custom);
    type("ok");
    EXPECT_EQ(field().text(), "ok");
    EXPECT_EQ(textField->textStore(), "hi");

    // Twice is once.
    c->dismissCustom();
    settle();
    EXPECT_EQ(height(), 261);
    EXPECT_TRUE(c->isBannerView && c->isForwordView && !c->isCustomView);
}

TEST_F(HostViewsTest, GivingTheTypingBackToTheHostsFieldAsksItsCapitalsAgain) {
    struct Case {
        const char *name;
        void (*giveBack)(KeyboardViewController &);
        const char *hostText;  // the host's field, which asks for capitals at a sentence's start
        bool capsLock;         // the user locked the capitals while typing into the in-keyboard field
        ShiftState shift;
        const char *afterOk;  // the host's field after "ok" is typed with the keys back (none: keys off)
    };
    const auto restore = [](KeyboardViewController &c) { c.restoreInput(); };
    const auto dismiss = [](KeyboardViewController &c) { c.dismissCustom(); };
    const Case cases[] = {
            {"custom view alone, an empty field", restore, "", false, ShiftState::Enabled, nullptr},
            {"custom view alone, inside a sentence", restore, "Hi", false, ShiftState::Disabled, nullptr},
            {"custom view alone, caps lock", restore, "Hi", true, ShiftState::Locked, nullptr},
            {"keys again, an empty field", dismiss, "", false, ShiftState::Enabled, "Ok"},
            {"keys again, after a sentence", dismiss, "Hi. ", false, ShiftState::Enabled, "Hi. Ok"},
            {"keys again, inside a sentence", dismiss, "Hi", false, ShiftState::Disabled, "Hiok"},
            {"keys again, caps lock", dismiss, "Hi", true, ShiftState::Locked, "HiOK"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeHost();
        host().field().autocapitalizationTypeValue = 2;  // sentences
        auto shown = showWithBar();
        field().setText(c.hostText);
        auto textField = ui::make<TextInputView>(cg::makeRect(0, 0, 200, 30));
        // The field switches the user's capitals off when made; the suggestion controller gives them back
        // when the field is given up, so they are on here.
        ns::UserDefaults::standard().setBool(nuvaro::kAutoCapitalization, true);
        shown->openCustom(viewOfHeight(100));
        shown->openKeyboard(textField);
        settle();
        type("x");
        // Capitals must be off before the field is given up; otherwise an Enabled found afterwards
        // could be left over instead of asked again.
        ASSERT_EQ(shown->shiftState(), ShiftState::Disabled);
        if (c.capsLock) {
            doubleTap(keyOfType(Type::Shift));
            ASSERT_EQ(shown->shiftState(), ShiftState::Locked);
        }
        c.giveBack(*shown);
        settle();
        // "Hi. " ends a sentence, so shift comes back on for one letter and ok becomes Ok; inside
        // "Hi" it stays off and the text runs on to Hiok. A lock set by the user outlasts the
        // change of field.
        EXPECT_EQ(shown->shiftState(), c.shift);
        if (c.afterOk) {
            type("ok");
            EXPECT_EQ(field().text(), c.afterOk);
        }
    }
}

TEST_F(HostViewsTest, RestoringInputWithoutACustomViewLeavesOnlyTheTopBar) {
    auto c = showWithBar();
    c->restoreInput();
    settle();
    // With no custom view to fall back on, restoreInput takes away banner and keys and leaves zero
    // height; a top bar then counts its 55 alone.
    EXPECT_EQ(height(), 0);
    c->showTopBarView();
    settle();
    EXPECT_EQ(height(), 55);
}

TEST_F(HostViewsTest, TheOverlayIsShownOnceUntilHidden) {
    auto c = showWithBar();
    const auto first = viewOfHeight(10);
    const auto second = viewOfHeight(20);
    c->showOverlayView(first);
    c->showOverlayView(second);
    settle();
    // The second call is ignored while the first overlay is up; it neither replaces nor stacks.
    EXPECT_EQ(c->overlayView, first);
    EXPECT_EQ(second->superview(), nullptr);
    EXPECT_EQ(first->frame(), c->forwardingView->frame());
    c->hideOverlayView();
    // A second hide must do no harm, and hiding has to clear the state that makes showOverlayView
    // refuse, or the next view would not appear.
    c->hideOverlayView();
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_FALSE(c->isOverlay);
    c->showOverlayView(second);
    settle();
    EXPECT_EQ(second->superview(), &c->view());
    EXPECT_EQ(second->frame(), c->forwardingView->frame());
}

TEST_F(HostViewsTest, AViewOnTheBannerGoesToTheSuggestionBar) {
    auto c = showWithBar();
    const auto view = viewOfHeight(45);
    c->addViewOnSuggestionBar(view);
    EXPECT_EQ(c->bar().suggestionView, view);
    EXPECT_EQ(view->superview(), c->bannerView.get());

    // The input controller alone carries no banner view.
    makeHost();
    auto plain = show();
    const auto other = viewOfHeight(45);
    plain->addViewOnSuggestionBar(other);
    EXPECT_EQ(other->superview(), nullptr);
    EXPECT_EQ(plain->keyboardHeight(), 261);
}

// A subclass's banner hook that keeps whatever it is handed, as a hook without a check of its own would.
class BannerHookController : public BarController {
  public:
    using BarController::BarController;

    void setBanner(const std::shared_ptr<ui::View> &view) override {
        // Recorded before the base sees it, so an empty pointer handed on would show up in the
        // list.
        handed.push_back(view);
        BarController::setBanner(view);
    }
    std::vector<std::shared_ptr<ui::View>> handed;
};

TEST_F(HostViewsTest, AnEmptyViewForTheBannerNeverReachesTheSubclassHook) {
    auto c = show<BannerHookController>();
    // addViewOnSuggestionBar has to stop the empty pointer itself, ahead of the virtual setBanner
    // call.
    c->addViewOnSuggestionBar(nullptr);
    EXPECT_TRUE(c->handed.empty());
    const auto view = viewOfHeight(45);
    c->addViewOnSuggestionBar(view);
    ASSERT_EQ(c->handed.size(), 1u);
    EXPECT_EQ(c->handed.front(), view);
}

TEST_F(HostViewsTest, ThePeriodCapitalsAndCursorKeysActOnTheFieldThatTakesTheTyping) {
    makeHost(ui::HostScreen::Phone375Landscape);
    host().field().autocapitalizationTypeValue = 3;  // all characters
    auto c = show<BarController>();
    // Spaces at the end and a cursor at 2 make the host's field sensitive: a period, deletion or
    // cursor move sent to it by mistake would change its text, cursor or log.
    field().setText("x  ", 2);
    auto textField = ui::make<TextInputView>(cg::makeRect(0, 0, 200, 30));
    // The field switches the user's capitals off when made; on again, they must still not apply to it.
    ns::UserDefaults::standard().setBool(nuvaro::kAutoCapitalization, true);
    c->openKeyboard(textField);
    settle();
    field().clearLog();
    // The field tells no capitalisation: lower case, whatever the host's field asks for.
    EXPECT_FALSE(c->setCapsIfNeeded());

    type("a");
    tap(" ");
    tap(" ");
    EXPECT_EQ(textField->textStore(), "a. ");
    // A sentence has just ended, but the field asks for no capitals and shift stays off.
    EXPECT_EQ(c->shiftState(), ShiftState::Disabled);
    c->setCurrentMode(100);
    tap(keyOfType(Type::adjust_Left));
    tap(keyOfType(Type::Backspace));
    // Backspace took the trailing space of "a. ", so the left key did not move the place of
    // deletion in this field; had it done so, the full stop would be gone.
    EXPECT_EQ(textField->textStore(), "a.");
    EXPECT_EQ(field().text(), "x  ");
    EXPECT_EQ(field().cursor(), 2u);
    EXPECT_TRUE(field().log().empty());
}

}  // namespace
}  // namespace nuvaro_test
