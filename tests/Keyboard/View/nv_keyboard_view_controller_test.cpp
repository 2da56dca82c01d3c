// The suggestion controller's frame on the keyboard host: start-up, the view's life cycle, and the life of
// the word engine on its queue (made once, replaced and released there, never leaked or doubled).

#include <algorithm>

#include "Keyboard/Controller/InputControllerTable.h"
#include "Keyboard/View/NuvaroIMESettings.h"
#include "Keyboard/View/SuggestionControllerTable.h"
#include "Platform/Foundation/Date.h"
#include "tests/Keyboard/View/SuggestionTestSupport.h"
#include "tests/support/temp_dir.h"

namespace nuvaro_test {
namespace {

namespace table = nuvaro::suggestion;

class FrameTest : public SuggestionTest {
  protected:
    // Counts of the engine's set-up and release lines since the last call.
    struct EngineLines {
        std::size_t made = 0;
        std::size_t released = 0;
    };
    EngineLines engineLines() {
        const std::string text = lines_.take();
        auto count = [&](const std::string &line) { return occurrences(text, line); };
        return {count("set up called for word suggestions"), count("delete called for word suggestions")};
    }
    // Shows the keyboard, releases its engine, then runs `act` while the engine's queue holds still.
    template <typename Act>
    void withoutEngineOnAHeldQueue(Act act) {
        showKeyboard();
        nv().removeSpellChecker();
        host().pump();
        engineLines();
        nv().serialQueue->setSuspended(true);
        act(nv());
        nv().serialQueue->setSuspended(false);
        host().pump();
    }
    CapturedOutputLines lines_;
};

TEST_F(FrameTest, StartUpLeavesTheFieldSwitchOffAndNoEngineUntilKeysAreLaidOut) {
    ns::UserDefaults::standard().setBool(nuvaro::controller::kFakeTextFieldEnabled, true);
    ns::UserDefaults::standard().setString(table::kStringToSend, "secret");
    auto made = ui::make<NVKeyboardViewController>();
    EXPECT_FALSE(ns::UserDefaults::standard().boolForKey(nuvaro::controller::kFakeTextFieldEnabled));
    // Typed text is never kept in the settings.
    EXPECT_FALSE(ns::UserDefaults::standard().objectForKey(table::kStringToSend));
    ASSERT_TRUE(made->serialQueue);
    dispatch::drainAll();
    EXPECT_FALSE(made->indicSpellChecker());
    EXPECT_EQ(made->serialQueue->maxConcurrentOperationCount(),
              ns::OperationQueue::kDefaultMaxConcurrentOperationCount);
    const std::string marker = ns::DateFormatter(table::kDateMarkerFormat).string(ns::Date::now());
    EXPECT_TRUE(ns::UserDefaults::standard().boolForKey(marker));
}

TEST_F(FrameTest, TheFirstLayoutMakesOneEngineOnASerialQueue) {
    showKeyboard();
    EXPECT_TRUE(nv().indicSpellChecker());
    EXPECT_TRUE(nv().indicSpellChecker()->isReady());
    EXPECT_EQ(nv().serialQueue->maxConcurrentOperationCount(), 1);
    // Page changes and a second request make no second engine.
    tap(pageKey("123"));
    tap(pageKey("ABC"));
    nv().setUpSpellChecker();
    nv().setUpSpellChecker();
    host().pump();
    const EngineLines lines = engineLines();
    EXPECT_EQ(lines.made, 1u);
    EXPECT_EQ(lines.released, 0u);
}

TEST_F(FrameTest, TwoSetUpsWhileTheFirstIsQueuedMakeOneEngine) {
    withoutEngineOnAHeldQueue([](NVKeyboardViewController &c) {
        c.setUpSpellChecker();
        c.keyFramesValuesChanged();
        c.setUpSpellChecker();
    });
    EXPECT_EQ(engineLines().made, 1u);
    EXPECT_TRUE(nv().indicSpellChecker());
}

TEST_F(FrameTest, AReplacementReleasesTheOldEngineOnTheQueueBeforeMakingTheNewOne) {
    showKeyboard();
    const auto first = nv().indicSpellChecker();
    engineLines();
    nv().serialQueue->setSuspended(true);
    nv().wordSuggestionsOn();
    // At once, no request finds the old engine.
    EXPECT_FALSE(nv().indicSpellChecker());
    nv().serialQueue->setSuspended(false);
    host().pump();
    const std::string text = lines_.take();
    const auto released = text.find("delete called for word suggestions");
    const auto made = text.find("set up called for word suggestions");
    ASSERT_NE(released, std::string::npos);
    ASSERT_NE(made, std::string::npos);
    EXPECT_LT(released, made);
    EXPECT_TRUE(nv().indicSpellChecker());
    EXPECT_NE(nv().indicSpellChecker(), first);
}

TEST_F(FrameTest, ReplacementsAndReleasesLeaveNoEngineBehind) {
    struct Case {
        const char *name;
        void (*act)(NVKeyboardViewController &);
    };
    const Case cases[] = {
            {"replace twice",
             [](NVKeyboardViewController &c) {
                 c.wordSuggestionsOn();
                 c.wordSuggestionsOn();
             }},
            {"release", [](NVKeyboardViewController &c) { c.removeSpellChecker(); }},
            {"release, then set up",
             [](NVKeyboardViewController &c) {
                 c.removeSpellChecker();
                 c.setUpSpellChecker();
             }},
            {"dictionary reload posted",
             [](NVKeyboardViewController &) {
                 ns::NotificationCenter::defaultCenter().post(
                         nuvaro::controller::kDictionaryReloadNotification);
             }},
            {"nothing", [](NVKeyboardViewController &) {}},
    };
    for (const Case &c : cases) {
        makeHost();
        showKeyboard();
        c.act(nv());
        host().pump();
        // Destroying the controller releases what it holds and waits for it.
        controller_.reset();
        host_.reset();
        const EngineLines lines = engineLines();
        EXPECT_EQ(lines.made, lines.released) << c.name;
        EXPECT_GE(lines.made, 1u) << c.name;
    }
}

TEST_F(FrameTest, AReleaseOvertakesAQueuedCreation) {
    withoutEngineOnAHeldQueue([](NVKeyboardViewController &c) {
        c.setUpSpellChecker();
        c.removeSpellChecker();
    });
    const EngineLines lines = engineLines();
    EXPECT_EQ(lines.made, 0u);
    EXPECT_FALSE(nv().indicSpellChecker());
}

TEST_F(FrameTest, ABacklogOfRequestsNeverCancelsTheEngineCreation) {
    // Five requests wait behind the creation. Each that finds more than two operations waiting cancels the
    // requests before it, so only the last one is left; a memory warning cancels that one too.
    struct Case {
        bool memoryWarning;
        std::size_t requestsRun;
    };
    const Case cases[] = {{false, 1}, {true, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.memoryWarning ? "with a memory warning" : "backlog only");
        makeHost();
        testing::internal::CaptureStdout();
        withoutEngineOnAHeldQueue([&](NVKeyboardViewController &held) {
            held.setUpSpellChecker();
            for (int request = 0; request < 5; ++request) {
                held.suggestWordsFor("hel", "", table::kNoTouchPoint);
            }
            if (c.memoryWarning) {
                held.didReceiveMemoryWarning();
            }
        });
        const std::size_t requestsRun =
                occurrences(testing::internal::GetCapturedStdout(), table::kSuggestionRequestLine);
        EXPECT_EQ(engineLines().made, 1u);
        EXPECT_TRUE(nv().indicSpellChecker());
        // A cancelled request never runs; the one left finds the new engine and fills the bar.
        EXPECT_EQ(requestsRun, c.requestsRun);
        EXPECT_EQ(titles() != (Titles{"", "", ""}), c.requestsRun > 0);
    }
}

TEST_F(FrameTest, AnEngineThatCannotLoadLeavesTheKeyboardTypingWithoutSuggestions) {
    TempDir empty("nuvaro-no-resources");
    ns::Bundle::setFrameworkBundlePath(empty.path());
    showKeyboard();
    typeKeys("helo ");
    ns::Bundle::setFrameworkBundlePath({});
    EXPECT_EQ(field().text(), "helo ");
    EXPECT_EQ(titles(), (Titles{"", "", ""}));
    EXPECT_EQ(committed(), std::vector<std::string>{"helo"});
}

TEST_F(FrameTest, DisappearingReleasesTheEngineAndStopsObserving) {
    showKeyboard();
    engineLines();
    host().dismiss();
    EXPECT_FALSE(nv().indicSpellChecker());
    EXPECT_EQ(engineLines().released, 1u);
    EXPECT_TRUE(ns::NotificationCenter::defaultCenter().registrations(nv()).empty());
    ns::NotificationCenter::defaultCenter().post(nuvaro::controller::kDictionaryReloadNotification);
    host().pump();
    EXPECT_EQ(engineLines().made, 0u);
}

// A controller of the host's that follows the key-click setting as it changes, and counts what each
// notification brings it.
class FollowingController : public NVKeyboardViewController {
  public:
    using NVKeyboardViewController::NVKeyboardViewController;

    void defaultsChanged(const ns::Notification &notification) override {
        NVKeyboardViewController::defaultsChanged(notification);
        ++settingsChanges;
        clicks = ns::UserDefaults::standard().boolForKey(nuvaro::kKeyboardClicks);
    }
    void wordSuggestionsOn() override {
        ++reloads;
        NVKeyboardViewController::wordSuggestionsOn();
    }
    void emojiClicked(const void *sender) override {
        ++emojiOpenings;
        NVKeyboardViewController::emojiClicked(sender);
    }
    int settingsChanges = 0;
    int reloads = 0;
    int emojiOpenings = 0;
    bool clicks = false;
};

TEST_F(FrameTest, AKeyboardShownAgainWorksAsAtItsFirstAppearance) {
    using Registration = std::pair<std::string, std::string>;
    const auto registrations = [&] {
        std::vector<Registration> names;
        for (const auto &r : ns::NotificationCenter::defaultCenter().registrations(nv())) {
            names.emplace_back(r.name, r.selector);
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    // One each: the settings, the engine's reload and the emoji keyboard.
    std::vector<Registration> observed = {
            {ns::UserDefaults::didChangeNotification, "defaultsChangedWithNotification:"},
            {nuvaro::controller::kDictionaryReloadNotification, "wordSuggestionsOn"},
            {table::kOpenEmojiKeyboardNotification, "emojiClickedWithSender:"},
    };
    std::sort(observed.begin(), observed.end());
    auto shown = showKeyboard<FollowingController>();
    EXPECT_EQ(registrations(), observed);
    host().dismiss();
    host().show(shown);

    // Typing finds a real engine, made as the keyboard came back.
    const auto engine = nv().indicSpellChecker();
    EXPECT_TRUE(engine && engine->isReady());
    typeKeys("wor");
    EXPECT_TRUE(wordFace());
    EXPECT_EQ(titles()[1], "world");

    // A change of settings reaches the controller.
    nv().changeKeyboardSetting(nuvaro::NuvaroIMESettings::KEYPAD_CLICK_SOUND, true);
    EXPECT_TRUE(shown->clicks);

    // The notification opens the emoji keyboard; its letters button closes it again.
    ns::NotificationCenter::defaultCenter().post(table::kOpenEmojiKeyboardNotification);
    host().pump();
    if (const auto panel = nv().second_emoction_KeyboardView) {
        EXPECT_EQ(panel->superview(), &controller().view());
        host().tap(*panel->modeChangeButton);
        host().advance(table::kEmojiSlideDuration);
    } else {
        ADD_FAILURE() << "the emoji keyboard did not open";
    }
    ASSERT_FALSE(nv().second_emoction_KeyboardView);

    // Many times hidden and shown (once turned while hidden, so that the layout reports the keys as well):
    // one engine made per appearance and released per disappearance, and one registration of each kind.
    engineLines();
    constexpr std::size_t kCycles = 12;
    for (std::size_t cycle = 0; cycle < kCycles; ++cycle) {
        host().dismiss();
        if (cycle == kCycles / 2) {
            host().setScreen(ui::HostScreen::Phone414);
        }
        host().show(shown);
    }
    EngineLines lines = engineLines();
    EXPECT_EQ(lines.made, kCycles);
    EXPECT_EQ(lines.released, kCycles);
    EXPECT_TRUE(nv().indicSpellChecker());
    EXPECT_EQ(registrations(), observed);

    // Each notification is handled once.
    shown->settingsChanges = shown->reloads = shown->emojiOpenings = 0;
    nv().changeKeyboardSetting(nuvaro::NuvaroIMESettings::KEYPAD_CLICK_SOUND, false);
    ns::NotificationCenter::defaultCenter().post(nuvaro::controller::kDictionaryReloadNotification);
    ns::NotificationCenter::defaultCenter().post(table::kOpenEmojiKeyboardNotification);
    host().pump();
    EXPECT_EQ(shown->settingsChanges, 1);
    EXPECT_FALSE(shown->clicks);
    EXPECT_EQ(shown->reloads, 1);
    EXPECT_EQ(shown->emojiOpenings, 1);
    lines = engineLines();
    EXPECT_EQ(lines.made, 1u);
    EXPECT_EQ(lines.released, 1u);
    EXPECT_TRUE(nv().indicSpellChecker());
}

TEST_F(FrameTest, AMemoryWarningKeepsTheEngine) {
    showKeyboard();
    const auto engine = nv().indicSpellChecker();
    nv().didReceiveMemoryWarning();
    host().pump();
    EXPECT_EQ(nv().indicSpellChecker(), engine);
}

TEST_F(FrameTest, TheBannerIsASuggestionBarWithThisControllerAsDelegate) {
    showKeyboard();
    EXPECT_EQ(bar().delegate.get(), &nv());
    EXPECT_FALSE(bar().settingsButton->isHidden());
    EXPECT_EQ(nuvaro::KSelectedColor, table::selectedColorLight());
    EXPECT_EQ(controller().forwardingView->backgroundColor(), nuvaro::controller::builtInKeyAreaColor());
}

TEST_F(FrameTest, TheDelegateIsKeptAndAnnounced) {
    showKeyboard();
    auto second = std::make_shared<RecordingCommits>();
    testing::internal::CaptureStdout();
    nv().setCallBackDelegate(second);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "setDelagateinNV2\n");
    EXPECT_EQ(nv().inputDelegate, second);
}

TEST_F(FrameTest, SearchTextJoinsBothSidesOfTheCursor) {
    showKeyboard();
    EXPECT_EQ(nv().searchText(), "");
    field().setText("hello world");
    field().setCursor(5);
    EXPECT_EQ(nv().searchText(), "hello world");
    nv().updateSearchString();
    EXPECT_EQ(nv().searchString, "hello world");
}

}  // namespace
}  // namespace nuvaro_test
