// The page on screen follows the host field's keyboard type and return-key type, and the screen.

#include "Keyboard/NVKeyboardConstants.h"
#include "tests/Keyboard/Controller/ControllerTestSupport.h"

namespace nuvaro_test {
namespace {

// The platform's raw values used below.
constexpr int kDefaultKeyboard = 0, kNumbersAndPunctuation = 2, kWebAddress = 3, kNumberPad = 4,
              kPhonePad = 5, kEmailAddress = 7, kDecimalPad = 8, kTwitter = 9;
constexpr int kReturnDefault = 0, kGo = 1, kJoin = 3, kNext = 4, kRoute = 5, kSearch = 6, kSend = 7,
              kDone = 9, kGoogle = 2, kYahoo = 8, kEmergencyCall = 10, kContinue = 11;

class PageChoiceTest : public ControllerTest {
  protected:
    // Shows the keyboard, puts it on page `from`, then lets the host field change its kind.
    std::intptr_t pageFor(ui::HostScreen screen, int keyboardType, int returnType, std::intptr_t from = 0,
                          const char *model = nullptr) {
        // A new host for each call, so the page and field kind of an earlier call cannot influence
        // this one.
        makeHost(screen);
        if (model) {
            // Set before the keyboard is shown, so the controller meets this model name from its
            // first appearance on.
            ui::Device::current().setModelName(model);
        }
        show();
        controller().setCurrentMode(from);
        // Written straight to the field, while the return key goes through its setter. By the time
        // the setter makes the controller choose a page, both values are in place.
        field().keyboardTypeValue = keyboardType;
        field().setReturnKeyType(returnType);
        return controller().currentMode();
    }
};

TEST_F(PageChoiceTest, PageByFieldKindReturnKeyAndScreen) {
    using S = ui::HostScreen;
    struct Case {
        S screen;
        int keyboard;
        int returnKey;
        std::intptr_t page;
    };
    // For letter fields the page is a sum. The return key gives the tens (next 10; go, join and
    // route 20; search 30; done 40; send 50), the field kind gives the units (e-mail 3, web
    // address 6), and a phone in landscape adds 100. A web address with search in landscape is 6 +
    // 30 + 100 = 136. Number fields ignore the return key and take page 1, or 101 in landscape;
    // the tablet adds nothing.
    const Case cases[] = {
            {S::Phone375, kDefaultKeyboard, kReturnDefault, 0},
            {S::Phone375, kDefaultKeyboard, kNext, 10},
            {S::Phone375, kTwitter, kGo, 20},
            {S::Phone375, kDefaultKeyboard, kJoin, 20},
            {S::Phone375, kDefaultKeyboard, kRoute, 20},
            {S::Phone375, kDefaultKeyboard, kSearch, 30},
            {S::Phone375, kDefaultKeyboard, kDone, 40},
            {S::Phone375, kDefaultKeyboard, kSend, 50},
            {S::Phone375, kEmailAddress, kReturnDefault, 3},
            {S::Phone375, kEmailAddress, kSend, 53},
            {S::Phone375, kWebAddress, kSearch, 36},
            {S::Phone375, kWebAddress, kDone, 46},
            {S::Phone375, kNumbersAndPunctuation, kSearch, 1},
            {S::Phone375, kNumberPad, kGoogle, 1},
            {S::Phone375, kPhonePad, kReturnDefault, 1},
            {S::Phone375, kDecimalPad, kContinue, 1},
            {S::Phone414, kWebAddress, kSearch, 36},
            {S::Phone375Landscape, kWebAddress, kSearch, 136},
            {S::Phone375Landscape, kDefaultKeyboard, kReturnDefault, 100},
            {S::Phone375Landscape, kEmailAddress, kNext, 113},
            {S::Phone375Landscape, kDecimalPad, kSend, 101},
            {S::Tablet768, kWebAddress, kSearch, 36},
            {S::Tablet768, kDefaultKeyboard, kSend, 50},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(pageFor(c.screen, c.keyboard, c.returnKey), c.page)
                << ui::hostScreenName(c.screen) << ", keyboard " << c.keyboard << ", return " << c.returnKey;
    }
}

TEST_F(PageChoiceTest, AReturnKeyWithoutAPageKeepsThePageOnScreen) {
    // The last value, 99, matches none of the constants above. The starting pages 2 and 1 are not
    // ones a letter field would be given, so a kept page cannot be mistaken for a chosen one.
    for (const int returnType : {kGoogle, kYahoo, kEmergencyCall, kContinue, 99}) {
        EXPECT_EQ(pageFor(ui::HostScreen::Phone375, kDefaultKeyboard, returnType, 2), 2) << returnType;
        EXPECT_EQ(pageFor(ui::HostScreen::Phone375, kEmailAddress, returnType, 1), 1) << returnType;
    }
}

TEST_F(PageChoiceTest, SmallEarlyPhonesNeverGetTheWidePages) {
    // All three calls use the same landscape screen, so the different pages come from the model
    // name alone: 36 for the two early phones, 136 for the last.
    EXPECT_EQ(pageFor(ui::HostScreen::Phone375Landscape, kWebAddress, kSearch, 0, "iPhone 5s"), 36);
    EXPECT_EQ(pageFor(ui::HostScreen::Phone375Landscape, kWebAddress, kSearch, 0, "iPhone 4"), 36);
    EXPECT_EQ(pageFor(ui::HostScreen::Phone375Landscape, kWebAddress, kSearch, 0, "iPhone 7"), 136);
}

TEST_F(PageChoiceTest, ANumberFieldMarksItselfUntilTheNextHostEdit) {
    auto &defaults = ns::UserDefaults::standard();
    EXPECT_EQ(pageFor(ui::HostScreen::Phone375, kDecimalPad, kReturnDefault), 1);
    EXPECT_TRUE(defaults.boolForKey(nuvaro::kIsNumberType));
    // This time the setter is used, so the edit reaches the controller, which clears the stored
    // mark and goes back to the letters.
    field().setKeyboardType(kDefaultKeyboard);
    EXPECT_FALSE(defaults.boolForKey(nuvaro::kIsNumberType));
    EXPECT_EQ(controller().currentMode(), 0);
}

TEST_F(PageChoiceTest, APageChangeLaysOutAndRewiresTheNewPage) {
    show();
    const std::size_t before = controller().keyFramesArray.size();
    controller().setCurrentMode(36);
    EXPECT_EQ(controller().previousMode, 0);
    // The web-address letters page: no emoji key, ".com" in its place.
    EXPECT_TRUE(key(".com"));
    EXPECT_NE(controller().keyFramesArray.size(), before);
    // The three arrays are filled side by side with one entry per key, so a page change has to
    // renew them all together.
    EXPECT_EQ(controller().keysArray.size(), controller().keyFramesArray.size());
    EXPECT_EQ(controller().keyCharArray.size(), controller().keyFramesArray.size());
    tap(".com");
    EXPECT_EQ(field().text(), ".com");

    // The page already on screen: nothing laid out, the previous page kept.
    controller().keyFramesArray.clear();
    controller().setCurrentMode(36);
    EXPECT_TRUE(controller().keyFramesArray.empty());
    // Still 0: had the repeated request been treated as a change, the previous page would now be
    // 36.
    EXPECT_EQ(controller().previousMode, 0);
}

TEST_F(PageChoiceTest, AFieldThatTellsNeitherKindKeepsThePage) {
    makeHost().field().keyboardTypeValue = std::nullopt;
    field().returnKeyTypeValue = std::nullopt;
    show();
    controller().setCurrentMode(2);
    // The edit gives the controller a reason to choose a page. With neither kind known there is
    // nothing to choose from, so page 2 stays.
    field().setText("anything");
    EXPECT_EQ(controller().currentMode(), 2);
}

// Counts the calls of the extension points of a page change and a host edit.
class CountingController : public KeyboardViewController {
  public:
    using KeyboardViewController::KeyboardViewController;

    void keyFramesValuesChanged() override { ++frameReports; }
    // Does not call the base version, so a reset is only counted here.
    void resetTheUpdateAndSearchString() override { ++searchResets; }
    void setupKeys() override {
        KeyboardViewController::setupKeys();
        ++wirings;
    }
    int frameReports = 0;
    int searchResets = 0;
    int wirings = 0;
};

TEST_F(PageChoiceTest, ThePageWithoutTypingKeysReportsNoFrames) {
    auto counting = show<CountingController>();
    // Showing the keyboard already reports and wires, so the checks compare with the counts
    // reached by then.
    const int reports = counting->frameReports;
    const int wirings = counting->wirings;
    counting->setCurrentMode(9);  // a page number that holds no keys
    EXPECT_TRUE(counting->keyFramesArray.empty());
    EXPECT_EQ(counting->frameReports, reports);
    // The empty page is still wired like any other; only the report of frames is left out.
    EXPECT_EQ(counting->wirings, wirings + 1);
    counting->setCurrentMode(0);
    EXPECT_EQ(counting->frameReports, reports + 1);
}

TEST_F(PageChoiceTest, TheSearchIsResetOnlyWhenTheHostHasNoTextAroundTheCursor) {
    auto counting = show<CountingController>();
    field().setText("abc", 3);
    // Empty text is still an answer from the host and differs from an absent one, so no reset
    // follows.
    field().setText("", 0);
    EXPECT_EQ(counting->searchResets, 0);
    // With only the text before the cursor absent, the text after it still counts. The reset comes
    // once both sides are absent.
    field().beforeInputAbsent = true;
    field().setText("abc", 0);
    EXPECT_EQ(counting->searchResets, 0);
    field().afterInputAbsent = true;
    field().setText("abc", 0);
    EXPECT_EQ(counting->searchResets, 1);
}

}  // namespace
}  // namespace nuvaro_test
