// The host changes the keyboard's language and settings.

#include "Keyboard/Controller/InputControllerTable.h"
#include "Keyboard/NVKeyboardConstants.h"
#include "tests/Keyboard/Controller/ControllerTestSupport.h"

namespace nuvaro_test {
namespace {

using namespace nuvaro::controller;
using nuvaro::ForwardingView;
using nuvaro::NuvaroIMESettings;

// Holds one observer for dictionary reload posts and helpers that look at the view tree and the
// stored language. The tests read the count in reloads, which runs on across loop cases until a
// test zeroes it.
class LanguageTest : public ControllerTest {
  protected:
    void SetUp() override {
        ControllerTest::SetUp();
        ns::NotificationCenter::defaultCenter().addObserver(listener, "reload", kDictionaryReloadNotification,
                                                            nullptr, [this](const ns::Notification &n) {
                                                                ++reloads;
                                                                // A reload has to arrive bare; a payload of any kind
                                                                // fails the test that caused the post.
                                                                EXPECT_FALSE(n.payload.has_value());
                                                            });
    }

    // Counts direct subviews only. More than one means that a rebuild left the earlier surface in
    // place.
    std::size_t surfacesInView() {
        const auto &views = controller().view().subviews();
        return static_cast<std::size_t>(std::count_if(views.begin(), views.end(), [](const auto &v) {
            return dynamic_cast<ForwardingView *>(v.get()) != nullptr;
        }));
    }
    // A missing entry reads as "none", so it can be told from a stored empty string.
    std::string language() { return ns::UserDefaults::standard().stringForKey(kLanguage).value_or("none"); }

    ns::Object listener;
    int reloads = 0;
};

TEST_F(LanguageTest, TheHostSwitchesTheLanguage) {
    struct Case {
        const char *value;
        std::string stored;
        bool arabic;
        std::string primaryLanguage;
    };
    // Only "ar" gives Arabic here. An unknown code and an empty one both end as "en", in the
    // defaults as well as in primaryLanguage.
    const Case cases[] = {
            {"ar", "ar", true, "ar"},
            {"en", "en", false, "en"},  // rebuilt all the same, and reported without its region
            {"fr", "en", false, "en"},
            {"", "en", false, "en"},
    };
    for (const Case &c : cases) {
        makeHost();
        show();
        // The keyboard starts on page 0, so page 1 lets the last checks tell a kept page number
        // from a plain restart.
        controller().setCurrentMode(1);
        // Shared by all cases, so it is zeroed after showing; otherwise the second case would also
        // count the reload of the first.
        reloads = 0;
        // The copied pointer keeps the old surface alive. Its superview can still be read after
        // the switch, and its address cannot be reused by the new surface, which would spoil the
        // inequality check.
        const auto oldSurface = controller().forwardingView;
        const auto oldModel = controller().keyboard;
        const auto oldLayout = controller().layout;

        controller().changeKeyboardLanguage(c.value);
        host().pump();
        EXPECT_EQ(language(), c.stored) << c.value;
        EXPECT_EQ(controller().primaryLanguage, c.primaryLanguage) << c.value;
        EXPECT_NE(controller().forwardingView, oldSurface) << c.value;
        EXPECT_NE(controller().keyboard, oldModel) << c.value;
        EXPECT_NE(controller().layout, oldLayout) << c.value;
        EXPECT_EQ(oldSurface->superview(), nullptr) << c.value;
        EXPECT_EQ(surfacesInView(), 1u) << c.value;
        // The last subview is drawn in front, so the new surface must lie above its siblings.
        EXPECT_EQ(controller().view().subviews().back(), controller().forwardingView) << c.value;
        // Expected on for the English cases too, so this flag does not tell which language is in
        // force; primaryLanguage does.
        EXPECT_TRUE(controller().isArabicModeOn) << c.value;
        EXPECT_EQ(reloads, 1) << c.value;
        // The page with the same number, now of the new model.
        EXPECT_EQ(controller().currentMode(), 1) << c.value;
        // U+0661 is the Arabic-Indic digit one. Finding the digit of the right script shows that
        // page 1 was built from the new model.
        EXPECT_TRUE(key(c.arabic ? "\u0661" : "1")) << c.value;
    }
}

TEST_F(LanguageTest, TheNewKeysTypeAndTheShiftStateStays) {
    show();
    controller().setShiftState(ShiftState::Locked);
    controller().changeKeyboardLanguage("ar");
    host().pump();
    EXPECT_EQ(controller().shiftState(), ShiftState::Locked);
    // Taken from the model after the switch, since viewForKey has to find the view that the new
    // layout made for this very key.
    const auto first = controller().keyboard->pages[0]->rows[0][0];
    tap(controller().layout->viewForKey(*first));
    // Shift is still locked, so the upper-case output is expected. Together with the check against
    // "Q" this shows that the text comes from the new first key.
    EXPECT_EQ(field().text(), first->outputForCase(true));
    EXPECT_NE(field().text(), "Q");
}

TEST_F(LanguageTest, BothRebuildsLeaveTheArabicModeFlagOn) {
    show();
    // The flag starts off, and it is the English rebuild that first turns it on.
    EXPECT_FALSE(controller().isArabicModeOn);
    controller().EnglishClicked();
    EXPECT_TRUE(controller().isArabicModeOn);
    EXPECT_EQ(controller().primaryLanguage, "en");
    EXPECT_EQ(language(), "en");
    controller().ArabicClicked();
    EXPECT_TRUE(controller().isArabicModeOn);
    EXPECT_EQ(controller().primaryLanguage, "ar");
    EXPECT_EQ(language(), "ar");
    // Two rebuilds have run with no pump between them, and still a single surface may remain.
    host().pump();
    EXPECT_EQ(surfacesInView(), 1u);
}

TEST_F(LanguageTest, TheHostsSettingsAreWrittenAndReadWhenNext) {
    struct Case {
        NuvaroIMESettings setting;
        const char *key;
    };
    const Case cases[] = {
            {NuvaroIMESettings::AUTO_CAPITALIZATION, nuvaro::kAutoCapitalization},
            {NuvaroIMESettings::AUTO_CORRECTION, nuvaro::kAutoCorrection},
            {NuvaroIMESettings::WORD_SUGGESTION, nuvaro::kWordSuggestions},
            {NuvaroIMESettings::KEYPAD_CLICK_SOUND, nuvaro::kKeyboardClicks},
            {NuvaroIMESettings::LOWERCASE_KEY_CAPS, nuvaro::kSmallLowercase},
    };
    show();
    auto &defaults = ns::UserDefaults::standard();
    for (const Case &c : cases) {
        // Writing true and then false checks both directions, whatever value was stored before. It
        // also leaves all five settings off for the checks after the loop.
        controller().changeKeyboardSetting(c.setting, true);
        EXPECT_TRUE(defaults.boolForKey(c.key)) << c.key;
        controller().changeKeyboardSetting(c.setting, false);
        EXPECT_FALSE(defaults.boolForKey(c.key)) << c.key;
    }
    // Lower-case caps off: the caps on screen change only at the next cap update.
    EXPECT_EQ(key("q")->text(), "q");
    // Shift is off here, yet the cap turns to "Q", because capitals are shown whenever lower-case
    // caps are switched off.
    controller().setShiftState(ShiftState::Disabled);
    EXPECT_EQ(key("q")->text(), "Q");
    // Clicks on: the next key clicks.
    controller().changeKeyboardSetting(NuvaroIMESettings::KEYPAD_CLICK_SOUND, true);
    tap("w");
    EXPECT_EQ(clicks(), 1u);
}

TEST_F(LanguageTest, WordSuggestionsOnAsksForANewEngineOnce) {
    show();
    controller().wordSuggestionsOn();
    // The count has not been reset since the set-up, so showing the keyboard must not post a
    // reload of its own either.
    EXPECT_EQ(reloads, 1);
}

}  // namespace
}  // namespace nuvaro_test
