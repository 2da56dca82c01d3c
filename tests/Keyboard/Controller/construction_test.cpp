// Making the input controller, its state after construction, and its end.

#include "Keyboard/Controller/KeyboardInputTraits.h"
#include "Keyboard/NVKeyboardConstants.h"
#include "tests/Keyboard/Controller/ControllerTestSupport.h"

namespace nuvaro_test {
namespace {

using nuvaro::controller::kLanguage;

// Records what its view-did-load step finds, and counts the changes of settings it is told of.
class RecordingController : public KeyboardViewController {
  public:
    using KeyboardViewController::KeyboardViewController;

    // The base step runs first, so the flags record what it leaves behind. Two of them start as
    // true, the opposite of what the test expects, so an override that was not called could not
    // pass unnoticed.
    void viewDidLoad() override {
        KeyboardViewController::viewDidLoad();
        ++loads;
        modelAtLoad = keyboard != nullptr;
        surfaceAtLoad = forwardingView != nullptr;
        topBarInViewAtLoad = topBarView && topBarView->superview() != nullptr;
    }
    // Counts after the base class has handled the change, through a pointer that a test can share.
    void defaultsChanged(const ns::Notification &notification) override {
        KeyboardViewController::defaultsChanged(notification);
        ++*settingsChanges;
    }
    int loads = 0;
    bool modelAtLoad = false;
    bool surfaceAtLoad = true;
    bool topBarInViewAtLoad = true;
    // Held by shared pointer so that a test can keep its own reference and still read the count
    // once the controller is destroyed; a plain member would be gone with it.
    std::shared_ptr<int> settingsChanges = std::make_shared<int>(0);
};

class ConstructionTest : public ControllerTest {};

// The first letter key of the model's first page tells the language.
std::string firstLetter(const nuvaro::Keyboard &keyboard) {
    // at() throws when a page, row or key is missing, so an empty model fails the test instead of
    // reading out of bounds. A key without lowercase output gives "", which counts as not English
    // below.
    return keyboard.pages.at(0)->rows.at(0).at(0)->lowercaseOutput.value_or("");
}

TEST_F(ConstructionTest, TheStoredLanguageChoosesTheModel) {
    struct Case {
        const char *name;
        // Kept as a JSON value rather than a string so that a case can store the wrong type.
        std::optional<Json::Value> stored;
        std::string languageAfter;
        bool english;
        std::string primaryLanguage;
    };
    const Case cases[] = {
            {"nothing stored", std::nullopt, "en", true, "en-US"},
            {"en", Json::Value("en"), "en", true, "en-US"},
            {"ar", Json::Value("ar"), "ar", false, "ar"},
            // Any other language code is taken for Arabic, as the keyboard always has.
            {"fr", Json::Value("fr"), "fr", false, "ar"},
            // A value that is no text at all is repaired to English.
            {"a number", Json::Value(7), "en", true, "en-US"},
    };
    for (const Case &c : cases) {
        // The settings are shared by the whole process, so without a reset a language left by one
        // case could choose the model of the next.
        resetProcessState();
        if (c.stored) {
            ns::UserDefaults::standard().setObject(kLanguage, *c.stored);
        }
        auto controller = ui::make<KeyboardViewController>();
        // Read back after construction because the stored text and the model can differ: "fr"
        // stays stored as "fr" while the primary language becomes "ar".
        EXPECT_EQ(ns::UserDefaults::standard().stringForKey(kLanguage), c.languageAfter) << c.name;
        ASSERT_TRUE(controller->keyboard) << c.name;
        EXPECT_EQ(firstLetter(*controller->keyboard) == "q", c.english) << c.name;
        EXPECT_EQ(controller->primaryLanguage, c.primaryLanguage) << c.name;
    }
}

TEST_F(ConstructionTest, SettingDefaultsAreRegisteredWithoutReplacingStoredValues) {
    auto &defaults = ns::UserDefaults::standard();
    // Stored before the controller is made, since the test asks whether registering defaults
    // during construction overrides them. For the clicks, the value without a stored one is false,
    // as the last check shows, so reading true proves that the stored value won.
    defaults.setBool(nuvaro::kAutoCorrection, true);
    defaults.setBool(nuvaro::kKeyboardClicks, true);
    auto controller = ui::make<KeyboardViewController>();
    EXPECT_TRUE(defaults.boolForKey(nuvaro::kAutoCorrection));
    EXPECT_TRUE(defaults.boolForKey(nuvaro::kKeyboardClicks));
    EXPECT_TRUE(defaults.boolForKey(nuvaro::kAutoCapitalization));
    EXPECT_TRUE(defaults.boolForKey(nuvaro::kPeriodShortcut));
    EXPECT_TRUE(defaults.boolForKey(nuvaro::kSmallLowercase));
    EXPECT_TRUE(defaults.boolForKey(nuvaro::kWordSuggestions));
    EXPECT_FALSE(defaults.boolForKey(nuvaro::kIsNumberType));
    // Registered, not stored: taking a stored value away brings the registered one back.
    defaults.setBool(nuvaro::kPeriodShortcut, false);
    defaults.removeObject(nuvaro::kPeriodShortcut);
    EXPECT_TRUE(defaults.boolForKey(nuvaro::kPeriodShortcut));
    defaults.removeObject(nuvaro::kKeyboardClicks);
    EXPECT_FALSE(defaults.boolForKey(nuvaro::kKeyboardClicks));
}

TEST_F(ConstructionTest, AFreshControllerHoldsItsViewsAndNothingLaidOut) {
    // The model name is set only while the controller is being made. It still reports "iPhone 6"
    // after the device is reset, so it keeps the name it found then.
    ui::Device::current().setModelName("iPhone 6");
    auto controller = ui::make<RecordingController>();
    // Reset before the first check, because a failing ASSERT leaves the test at once and would
    // hand the changed device to later tests.
    ui::Device::current().resetToDefaults();

    // During the view-did-load step the model exists but the touch surface does not, and the top
    // bar is not in the view yet, so code added to that step must not rely on either view.
    EXPECT_EQ(controller->loads, 1);
    EXPECT_TRUE(controller->modelAtLoad);
    EXPECT_FALSE(controller->surfaceAtLoad);
    EXPECT_FALSE(controller->topBarInViewAtLoad);

    const auto &subviews = controller->view().subviews();
    // The order matters as well as the count: the touch surface comes last, which in UIKit's order
    // is the front. The ASSERT protects the indexing that follows.
    ASSERT_EQ(subviews.size(), 3u);
    EXPECT_EQ(subviews[0], controller->topBarView);
    EXPECT_EQ(subviews[1], controller->customView);
    EXPECT_EQ(subviews[2], controller->forwardingView);
    for (const auto &view : subviews) {
        EXPECT_EQ(view->frame(), cg::zeroRect());
    }
    // The overlay has been made, since it is dereferenced here, but it belongs to no view yet.
    EXPECT_EQ(controller->overlayView->superview(), nullptr);
    EXPECT_EQ(controller->currentMode(), 0);
    EXPECT_EQ(controller->shiftState(), ShiftState::Disabled);
    EXPECT_FALSE(controller->layout);
    EXPECT_FALSE(controller->bannerView);
    EXPECT_FALSE(controller->settingsView);
    EXPECT_FALSE(controller->heightConstraint);
    // Without a height constraint the height reads as 0, so a caller can ask before any height was
    // set.
    EXPECT_EQ(controller->keyboardHeight(), 0);
    EXPECT_FALSE(controller->backspaceActive());
    EXPECT_EQ(controller->modelName, "iPhone 6");
    EXPECT_TRUE(controller->isBannerView);
    EXPECT_TRUE(controller->isForwordView);
    EXPECT_FALSE(controller->isTopBar || controller->isCustomView || controller->isOverlay);
    EXPECT_FALSE(controller->createBanner());
}

TEST_F(ConstructionTest, TheFirstHeightMakesTheOneHeightConstraint) {
    auto controller = ui::make<KeyboardViewController>();
    controller->setKeyboardHeight(261);
    ASSERT_TRUE(controller->heightConstraint);
    // This second reference lets the later comparison show that 316 was written into the same
    // constraint object, not into a replacement.
    const auto constraint = controller->heightConstraint;
    EXPECT_EQ(controller->keyboardHeight(), 261);
    EXPECT_EQ(constraint->firstItem(), controller->viewPointer());
    EXPECT_EQ(constraint->firstAttribute(), ui::LayoutAttribute::Height);
    EXPECT_FALSE(constraint->hasSecondItem());
    EXPECT_EQ(constraint->priority, ui::kLayoutPriorityRequired);

    controller->setKeyboardHeight(316);
    EXPECT_EQ(controller->heightConstraint, constraint);
    EXPECT_EQ(controller->keyboardHeight(), 316);
    // A second required height constraint left on the view would conflict with the first, so
    // changing the height must not add one.
    EXPECT_EQ(controller->view().constraints().size(), 1u);
}

TEST_F(ConstructionTest, EveryChangeOfASettingIsReported) {
    auto controller = ui::make<RecordingController>();
    // Taken after construction so that changes made while the controller was set up are not
    // counted. Each of the two writes below must add exactly one, even the one unrelated to the
    // keyboard.
    const int before = *controller->settingsChanges;
    ns::UserDefaults::standard().setBool(nuvaro::kKeyboardClicks, true);
    ns::UserDefaults::standard().setString("anything", "else");
    EXPECT_EQ(*controller->settingsChanges, before + 2);
}

TEST_F(ConstructionTest, ADestroyedControllerIsNeverCalledAgain) {
    makeHost();
    field().setText("abcdef");
    // Made directly and held here alone, because the reset below must drop the last reference for
    // the controller to be destroyed.
    auto controller = ui::make<RecordingController>();
    controller->setTextDocumentProxy(host().fieldPointer());
    controller->view().setFrame(cg::makeRect(0, 0, 375, 261));
    controller->viewDidLayoutSubviews();
    // The timers are copied out so that they can be examined after the controller is gone.
    const auto poll = nuvaro::traitPollingTimer();
    ASSERT_TRUE(poll && poll->isValid());

    // The finger is still on backspace when the controller goes.
    controller->backspaceDown(nullptr);
    EXPECT_EQ(field().text(), "abcde");
    const auto backspaceTimer = controller->backspaceDelayTimer;
    const auto settingsChanges = controller->settingsChanges;
    const int changesBefore = *settingsChanges;
    controller.reset();

    EXPECT_FALSE(backspaceTimer->isValid());
    EXPECT_FALSE(poll->isValid());
    // Two seconds go well past the 0.5 s delay and many 0.07 s repeats, so a timer still running
    // would have shortened "abcde".
    host().advance(2);
    EXPECT_EQ(field().text(), "abcde");
    // A settings observer left registered would call into the destroyed controller here and raise
    // the shared count.
    ns::UserDefaults::standard().setBool(nuvaro::kKeyboardClicks, true);
    EXPECT_EQ(*settingsChanges, changesBefore);
}

}  // namespace
}  // namespace nuvaro_test
