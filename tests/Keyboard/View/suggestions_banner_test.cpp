// The suggestion bar: its construction in each look, word taps with the quoted typed word, the settings
// button, and the smaller operations the controllers may call. Touches go through the keyboard host where
// the event that fires matters (the settings button acts on touch-down, the word buttons on release).

#include "Keyboard/View/NVSuggestionsBanner.h"

#include <gtest/gtest.h>

#include "Platform/UI/KeyboardHost.h"
#include "tests/Keyboard/View/BarsTestSupport.h"

namespace {

using nuvaro::NVSuggestionsBanner;
using nuvaro_test::BarsTest;
using nuvaro_test::RecordingBannerDelegate;
using ui::ControlState::Normal;

const ui::Color kLightBanner = ui::Color::rgba(185 / 255.0, 190 / 255.0, 196 / 255.0, 1);

class SuggestionsBannerTest : public BarsTest {};

class SuggestionsBannerOnHostTest : public BarsTest {
  protected:
    // A bar with its subviews, reporting to `delegate`, across the top of a keyboard on the host.
    void showBar() {
        bar = ui::make<NVSuggestionsBanner>(nullptr, false, false);
        bar->addCreateStickerButton();
        bar->delegate = &delegate;
        host = nuvaro_test::showOnHost(bar, cg::makeRect(0, 0, 320, 45), 261);
    }
    void TearDown() override {
        bar.reset();
        host.reset();
        BarsTest::TearDown();
    }
    std::unique_ptr<ui::KeyboardHost> host;
    std::shared_ptr<NVSuggestionsBanner> bar;
    RecordingBannerDelegate delegate;
};

TEST_F(SuggestionsBannerTest, ConstructionInTheLightAndTheDarkLook) {
    struct Case {
        bool dark;
        ui::Color banner;
        ui::Color buttonBackground;
    };
    for (const Case &c : {Case{false, kLightBanner, kLightBanner},
                          Case{true, ui::Color::rgba(0, 0, 0, 0.7), ui::Color::clearColor()},
                          Case{false, kLightBanner, kLightBanner}}) {
        SCOPED_TRACE(c.dark ? "dark" : "light");
        auto bar = ui::make<NVSuggestionsBanner>(nullptr, c.dark, true);
        EXPECT_EQ(nuvaro::KBannerColor, c.banner);
        EXPECT_EQ(bar->backgroundColor(), c.banner);
        EXPECT_EQ(bar->buttonBackgroundColor, c.buttonBackground);
        EXPECT_EQ(bar->settingsButton->backgroundColor(), c.buttonBackground);

        EXPECT_EQ(bar->frame(), cg::zeroRect());
        EXPECT_TRUE(bar->subviews().empty());
        EXPECT_FALSE(bar->isSuggestionView);
        EXPECT_TRUE(bar->keyboardButtonEnabled);
        EXPECT_FALSE(bar->delegate);

        // The settings button: the menu picture, not dimmed, acting on touch-down.
        ASSERT_NE(bar->settingsButton->image(Normal), nullptr);
        EXPECT_EQ(bar->settingsButton->image(Normal)->name(), "ic_menu");
        EXPECT_FALSE(bar->settingsButton->adjustsImageWhenHighlighted);
        EXPECT_EQ(bar->settingsButton->actions(bar.get(), ui::ControlEvent::TouchDown),
                  std::vector<std::string>{"openSettingsWithSender:"});
        EXPECT_EQ(bar->keyboardButton->allControlEvents(), 0u);
        EXPECT_FALSE(bar->keyboardButton->title(Normal).has_value());

        // Idle: the settings button shows, the word buttons and dividers do not.
        EXPECT_FALSE(bar->settingsButton->isHidden());
        int tag = 1;
        for (const auto &button : {bar->wordLabel_1, bar->wordLabel_2, bar->wordLabel_3}) {
            EXPECT_EQ(button->tag, tag++);
            EXPECT_TRUE(button->isHidden());
            EXPECT_EQ(button->titleColor(Normal), ui::Color::whiteColor());
            EXPECT_EQ(button->titleLabel()->font, ui::Font::systemFont(16));
            EXPECT_EQ(button->titleEdgeInsets, (ui::EdgeInsets{0, 2, 0, 2}));
            EXPECT_FALSE(button->title(Normal).has_value());
            EXPECT_EQ(button->actions(bar.get(), ui::ControlEvent::TouchUpInside),
                      std::vector<std::string>{"wordLabelTappedWithSender:"});
        }
        for (const auto &divider : {bar->border12(), bar->border23()}) {
            EXPECT_TRUE(divider->isHidden());
            EXPECT_EQ(divider->backgroundColor(), ui::Color::whiteColor());
        }
    }
}

TEST_F(SuggestionsBannerTest, WordTapsSendTheWordAndTeachTheQuotedOne) {
    struct Case {
        std::string title;
        bool autoCorrection;
        int tag;
        std::string sent;    // the word the delegate gets
        std::string taught;  // the word the spell checker learns, or empty
    };
    const std::string quoted = "\"teh\"";
    const Case cases[] = {
            {"hello", true, 1, "hello", ""},
            {"hello", false, 3, "hello", ""},
            {"hel\"lo", true, 1, "hel\"lo", ""},
            {quoted, true, 1, "teh", "teh"},
            {quoted, false, 1, quoted, quoted},
            {quoted, true, 2, quoted, ""},
            {quoted, false, 2, quoted, ""},
            {quoted, true, 3, quoted, quoted},
            {quoted, false, 3, quoted, quoted},
            // Nothing between the quotes, and a lone quote: the empty word, which is not learned.
            {"\"\"", true, 1, "", ""},
            {"\"", true, 1, "", ""},
            {"\"", false, 1, "\"", "\""},
            // An unbalanced quote still loses its last character.
            {"\"word", true, 1, "wor", "wor"},
            // Characters, not code units: a combining accent, a skin-toned emoji, a family joined by ZWJ.
            {"\"cafe\u0301\"", true, 1, "cafe\u0301", "cafe\u0301"},
            {"\"\U0001F44D\U0001F3FD\"", true, 1, "\U0001F44D\U0001F3FD", "\U0001F44D\U0001F3FD"},
            {"\"\U0001F468\u200D\U0001F469\u200D\U0001F467", true, 1, "", ""},
            // A quote with a combining mark is not a quote.
            {"\"\u0301x\"", true, 1, "\"\u0301x\"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title + " autoCorrection " + std::to_string(c.autoCorrection) + " tag " +
                     std::to_string(c.tag));
        BarsTest::reset();
        ns::UserDefaults::standard().setBool(nuvaro::kAutoCorrection, c.autoCorrection);
        auto bar = ui::make<NVSuggestionsBanner>(nullptr, false, false);
        RecordingBannerDelegate delegate;
        bar->delegate = &delegate;
        ui::Button &button = c.tag == 1   ? *bar->wordLabel_1
                             : c.tag == 2 ? *bar->wordLabel_2
                                          : *bar->wordLabel_3;
        button.setTitle(c.title, Normal);
        button.sendActions(ui::ControlEvent::TouchUpInside);
        EXPECT_EQ(delegate.log,
                  std::vector<std::string>{"wordTapped " + c.sent + " " + std::to_string(c.tag)});
        EXPECT_EQ(ui::TextChecker::learnedWords(),
                  c.taught.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.taught});
    }
}

TEST_F(SuggestionsBannerTest, AButtonWithoutATitleSendsNothingAndNoDelegateStillTeaches) {
    auto bar = ui::make<NVSuggestionsBanner>(nullptr, false, false);
    RecordingBannerDelegate delegate;
    bar->delegate = &delegate;
    bar->wordLabel_1->sendActions(ui::ControlEvent::TouchUpInside);
    bar->wordLabel_2->setTitle("", Normal);
    bar->wordLabel_2->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_TRUE(delegate.log.empty());

    bar->delegate = nullptr;
    bar->wordLabel_3->setTitle("\"teh\"", Normal);
    bar->wordLabel_3->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(ui::TextChecker::learnedWords(), std::vector<std::string>{"\"teh\""});
    EXPECT_TRUE(delegate.log.empty());
}

TEST_F(SuggestionsBannerTest, ADelegateThatHasGoneIsNotTold) {
    auto bar = ui::make<NVSuggestionsBanner>(nullptr, false, false);
    auto delegate = std::make_unique<RecordingBannerDelegate>();
    bar->delegate = delegate.get();
    delegate.reset();
    bar->wordLabel_1->setTitle("word", Normal);
    bar->wordLabel_1->sendActions(ui::ControlEvent::TouchUpInside);
    bar->settingsButton->sendActions(ui::ControlEvent::TouchDown);
    EXPECT_FALSE(bar->delegate);
    EXPECT_TRUE(bar->settingsButton->isSelected());
}

TEST_F(SuggestionsBannerOnHostTest, TheSettingsButtonTwiceOpensAndClosesOnTouchDown) {
    showBar();
    ASSERT_EQ(bar->settingsButton->frame(), cg::makeRect(0, 0, 44, 45));

    // The finger is still down: the panel opens at once.
    auto finger = host->touchDown(ui::KeyboardHost::centerOf(*bar->settingsButton));
    EXPECT_EQ(delegate.log, std::vector<std::string>{"toggleSettingsView true"});
    EXPECT_TRUE(bar->settingsButton->isSelected());
    EXPECT_EQ(bar->settingsButton->backgroundColor(), nuvaro::KSelectedColor);
    EXPECT_FALSE(bar->keyboardButton->isHidden());
    host->touchUp(finger);
    EXPECT_EQ(delegate.log.size(), 1u);

    host->tap(*bar->settingsButton);
    EXPECT_EQ(delegate.log,
              (std::vector<std::string>{"toggleSettingsView true", "toggleSettingsView false"}));
    EXPECT_FALSE(bar->settingsButton->isSelected());
    EXPECT_EQ(bar->settingsButton->backgroundColor(), bar->buttonBackgroundColor);
    EXPECT_TRUE(bar->keyboardButton->isHidden());
}

TEST_F(SuggestionsBannerOnHostTest, AWordButtonTappedOnTheHostReportsOnRelease) {
    showBar();
    bar->wordLabel_1->setTitle("the", Normal);
    bar->wordLabel_2->setTitle("then", Normal);
    bar->wordLabel_3->setTitle("they", Normal);

    // Idle: the word buttons are hidden, and the settings button takes the left edge.
    host->tap(*bar->wordLabel_3);
    EXPECT_TRUE(delegate.log.empty());

    bar->shuffleSettingsOptions(true);
    auto finger = host->touchDown(ui::KeyboardHost::centerOf(*bar->wordLabel_2));
    EXPECT_TRUE(delegate.log.empty());
    host->touchUp(finger);
    host->tap(*bar->wordLabel_1);
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"wordTapped then 2", "wordTapped the 1"}));
}

TEST_F(SuggestionsBannerTest, TheOperationsNobodyInTheKeyboardCalls) {
    auto bar = ui::make<NVSuggestionsBanner>(nullptr, false, false);
    RecordingBannerDelegate delegate;
    bar->delegate = &delegate;

    // openFontSettings flips its sender, hides the keyboard button and deselects the settings button.
    auto font = ui::make<ui::Button>();
    bar->settingsButton->setSelected(true);
    bar->keyboardButton->setHidden(false);
    bar->openFontSettings(*font);
    EXPECT_TRUE(font->isSelected());
    EXPECT_EQ(font->backgroundColor(), nuvaro::KSelectedColor);
    EXPECT_TRUE(bar->keyboardButton->isHidden());
    EXPECT_FALSE(bar->settingsButton->isSelected());
    EXPECT_EQ(bar->settingsButton->backgroundColor(), bar->buttonBackgroundColor);
    bar->openFontSettings(*font);
    EXPECT_FALSE(font->isSelected());
    EXPECT_EQ(font->backgroundColor(), bar->buttonBackgroundColor);
    EXPECT_TRUE(delegate.log.empty());

    // dismissSettingsScreen restores the plain background, selection kept, only while the keyboard button
    // is enabled.
    bar->openSettings(*bar->settingsButton);
    bar->keyboardButtonEnabled = false;
    bar->dismissSettingsScreen();
    EXPECT_EQ(bar->settingsButton->backgroundColor(), nuvaro::KSelectedColor);
    bar->keyboardButtonEnabled = true;
    bar->dismissSettingsScreen();
    EXPECT_EQ(bar->settingsButton->backgroundColor(), bar->buttonBackgroundColor);
    EXPECT_TRUE(bar->settingsButton->isSelected());

    // Interaction of the keyboard and word buttons; the settings button keeps taking touches.
    bar->shuffleBannerButtonsInteraction(false);
    for (const auto &button : {bar->keyboardButton, bar->wordLabel_1, bar->wordLabel_2, bar->wordLabel_3}) {
        EXPECT_FALSE(button->isUserInteractionEnabled);
    }
    EXPECT_TRUE(bar->settingsButton->isUserInteractionEnabled);
    bar->shuffleBannerButtonsInteraction(true);
    EXPECT_TRUE(bar->wordLabel_2->isUserInteractionEnabled);

    // No host view from nothing.
    bar->setBannerView(nullptr);
    EXPECT_FALSE(bar->isSuggestionView);
    bar->toggleTextInputMode(true);
    EXPECT_EQ(delegate.log, std::vector<std::string>{"toggleSettingsView true"});
}

}  // namespace
