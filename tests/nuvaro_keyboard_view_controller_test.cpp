// The host-facing controller on the keyboard host: each operation a host calls, with what the keyboard then
// shows and where the typing goes.

#include "NuvaroKeyboardViewController.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>

#include "Keyboard/Controller/InputControllerTable.h"
#include "Keyboard/View/SuggestionControllerTable.h"
#include "tests/Keyboard/View/SuggestionTestSupport.h"
#include "tests/support/temp_dir.h"

namespace nuvaro_test {
namespace {

using nuvaro::NuvaroIMESettings;
using nuvaro::NuvaroKeyboardViewController;
using Words = std::vector<std::string>;

// Exercises the keyboard through the calls a host makes and judges them by what shows outside: the
// input view's height, the text in the fields, the titles of the suggestion bar and the stored
// settings. The fixture presents the controller with showIt, a test then acts on it through
// host_facing, and pumps the host where a check needs the layout or queued work to have settled.
// User defaults and some module variables are shared by the whole process, so the tests that run
// through a table of cases make a new host or end the pretend process before each case.
class HostFacingTest : public SuggestionTest {
  protected:
    // The cast is to a reference, so a test that presented another kind of controller stops with
    // std::bad_cast instead of going on with a null pointer.
    NuvaroKeyboardViewController &host_facing() {
        return dynamic_cast<NuvaroKeyboardViewController &>(controller());
    }
    std::shared_ptr<NuvaroKeyboardViewController> showIt() {
        return showKeyboard<NuvaroKeyboardViewController>();
    }
    // This is the height the host has given the input view, not one the controller works out, so
    // after a call that adds or removes a band the tests pump the host before reading it.
    cg::Float height() { return host().inputViewFrame().size.height; }
    bool typingToInKeyboardField() {
        return ns::UserDefaults::standard().boolForKey(nuvaro::controller::kFakeTextFieldEnabled);
    }
};

// The height tells which bands are on screen. It goes from keys and bar, to 100 with the custom
// view alone, to 100 plus keys and bar once a field takes the typing, back to 100 when the field
// is given up, and ends at keys and bar.
TEST_F(HostFacingTest, TheCustomViewAndTheInKeyboardFieldMoveTheTyping) {
    showIt();
    const cg::Float keysAndBar = height();
    auto custom = ui::make<ui::View>(cg::makeRect(0, 0, 375, 100));
    host_facing().showCustomView(custom);
    host().pump();
    // The flag goes on with the custom view itself, before a field has been given.
    EXPECT_TRUE(typingToInKeyboardField());
    EXPECT_EQ(height(), 100);
    auto input = ui::make<TextInputView>(cg::makeRect(0, 0, 200, 30));
    host_facing().setInputTarget(input);
    host().pump();
    EXPECT_EQ(height(), 100 + keysAndBar);
    typeKeys("wor");
    EXPECT_EQ(input->textStore(), "wor");
    // The letters must reach one field only, while the suggestions in the next check follow the
    // in-keyboard field's text.
    EXPECT_EQ(field().text(), "");
    EXPECT_EQ(titles()[1], "world");
    host_facing().restoreInputTarget();
    host().pump();
    EXPECT_FALSE(typingToInKeyboardField());
    EXPECT_EQ(height(), 100);
    host_facing().showKeyboardView();
    host().pump();
    EXPECT_EQ(height(), keysAndBar);
    EXPECT_FALSE(custom->superview());
    typeKeys("ok");
    EXPECT_EQ(field().text(), "ok");
    // The old field keeps what it had and gets nothing of "ok", so the typing really moved back.
    EXPECT_EQ(input->textStore(), "wor");
}

// Both ways of leaving the in-keyboard field must undo its change to the capitals setting; a host
// may call showKeyboardView without calling restoreInputTarget first.
TEST_F(HostFacingTest, GivingTheFieldUpBringsAutomaticCapitalsBack) {
    struct Case {
        const char *name;
        void (*giveUp)(NuvaroKeyboardViewController &);
    };
    const Case cases[] = {
            {"restoreInputTarget", [](NuvaroKeyboardViewController &c) { c.restoreInputTarget(); }},
            {"showKeyboardView", [](NuvaroKeyboardViewController &c) { c.showKeyboardView(); }},
    };
    for (const Case &c : cases) {
        makeHost();
        resetModule();
        // With no stored value the registered default answers, so the setting starts out on. The
        // assertion after showIt guards this: were it off already, finding it off later would
        // prove nothing about the field.
        ns::UserDefaults::standard().removeObject(nuvaro::kAutoCapitalization);
        showIt();
        ASSERT_TRUE(ns::UserDefaults::standard().boolForKey(nuvaro::kAutoCapitalization));
        host_facing().showCustomView(ui::make<ui::View>(cg::makeRect(0, 0, 375, 100)));
        // The field switches automatic capitals off while it takes the typing.
        host_facing().setInputTarget(ui::make<TextInputView>(cg::makeRect(0, 0, 200, 30)));
        EXPECT_FALSE(ns::UserDefaults::standard().boolForKey(nuvaro::kAutoCapitalization)) << c.name;
        c.giveUp(host_facing());
        EXPECT_TRUE(ns::UserDefaults::standard().boolForKey(nuvaro::kAutoCapitalization)) << c.name;
    }
}

// Taking the typing writes "off" into the stored settings, which would outlast a process that ends
// before the field is given up. The next start therefore has to put the user's own value back,
// whether that was on, off or never stored, and must do so once only.
TEST_F(HostFacingTest, CapitalsTheFieldSwitchedOffComeBackAtTheNextStart) {
    using Controller = NuvaroKeyboardViewController;
    struct Case {
        const char *name;
        std::optional<bool> stored;  // none: only the registered default (on)
        void (*beforeTheEnd)(Controller &);
        bool atNextStart;
    };
    const Case cases[] = {
            {"default on, the field kept to the end", std::nullopt, nullptr, true},
            {"on, the field kept to the end", true, nullptr, true},
            {"off, the field kept to the end", false, nullptr, false},
            {"on, the field given up, then switched off by the user", true,
             [](Controller &c) {
                 // The order matters: giving the field up first restores "on", so the "off" that
                 // follows is the user's own choice and the next start has to leave it alone.
                 c.restoreInputTarget();
                 c.setIMESettings(NuvaroIMESettings::AUTO_CAPITALIZATION, false);
             },
             false},
    };
    ns::UserDefaults &settings = ns::UserDefaults::standard();
    // The keyboard's process ends: the controller, the field and what they held in memory go; the settings
    // file stays for the next process.
    const auto endProcess = [&](const std::optional<std::filesystem::path> &directory) {
        // The controller goes before the host, and the settings are switched last, so whatever the
        // teardown writes still lands in the store that was in use.
        controller_.reset();
        host_.reset();
        // A new process would start with this variable at false. Left as it was, it could hand the
        // old mode to the next controller and hide a missing stored copy.
        nuvaro::previousAutoCapMode = false;
        settings.reset(directory);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir directory;
        endProcess(directory.path());
        // A case without a value writes nothing, which differs from writing true: the setting is
        // then on through the default alone.
        if (c.stored) {
            settings.setBool(nuvaro::kAutoCapitalization, *c.stored);
        }
        showIt();
        host_facing().showCustomView(ui::make<ui::View>(cg::makeRect(0, 0, 375, 100)));
        host_facing().setInputTarget(ui::make<TextInputView>(cg::makeRect(0, 0, 200, 30)));
        // Each case must reach this point with capitals off, or the restart would have nothing to
        // put right. The case that began with "off" looks the same here and differs only in what
        // is remembered.
        ASSERT_FALSE(settings.boolForKey(nuvaro::kAutoCapitalization));
        if (c.beforeTheEnd) {
            c.beforeTheEnd(host_facing());
        }
        endProcess(directory.path());

        showIt();
        EXPECT_EQ(settings.boolForKey(nuvaro::kAutoCapitalization), c.atNextStart);
        // The remembered mode must be gone from the store once used. If it stayed, a later start
        // would apply it again over what the user has chosen since.
        EXPECT_FALSE(settings.objectForKey(nuvaro::kPreviousAutoCapMode));
        // Given back once: the user's later choice holds through the start after.
        host_facing().setIMESettings(NuvaroIMESettings::AUTO_CAPITALIZATION, false);
        endProcess(directory.path());
        showIt();
        EXPECT_FALSE(settings.boolForKey(nuvaro::kAutoCapitalization));
        // The settings let go of the directory before it goes out of scope at the end of this
        // pass.
        endProcess(std::nullopt);
    }
}

// Passing null is something a host can do by mistake, so each call that takes a view is compared
// before and after on a fresh keyboard, and typing is tried afterwards.
TEST_F(HostFacingTest, AnEmptyViewFromTheHostIsRefusedAndNothingChanges) {
    using Controller = NuvaroKeyboardViewController;
    struct Case {
        const char *name;
        void (*give)(Controller &);
    };
    const Case cases[] = {
            {"setTopBar", [](Controller &c) { c.setTopBar(nullptr); }},
            {"addTopBarView", [](Controller &c) { c.addTopBarView(nullptr); }},
            {"showCustomView", [](Controller &c) { c.showCustomView(nullptr); }},
            {"openCustom", [](Controller &c) { c.openCustom(nullptr); }},
            {"showOverlay", [](Controller &c) { c.showOverlay(nullptr); }},
            {"showOverlayView", [](Controller &c) { c.showOverlayView(nullptr); }},
            {"loadSuggestionView", [](Controller &c) { c.loadSuggestionView(nullptr); }},
            {"addViewOnSuggestionBar", [](Controller &c) { c.addViewOnSuggestionBar(nullptr); }},
            {"setInputTarget", [](Controller &c) { c.setInputTarget(nullptr); }},
            {"openKeyboard", [](Controller &c) { c.openKeyboard(nullptr); }},
    };
    // What the host can see of the arrangement, as one line.
    const auto arrangement = [&] {
        Controller &c = host_facing();
        std::ostringstream line;
        // The views are written as pointers, so a view swapped for another of the same size still
        // changes the line, and a failure shows both arrangements as readable text.
        line << "bands " << c.isTopBar << c.isCustomView << c.isBannerView << c.isForwordView << " overlay "
             << c.isOverlay << " typing to field " << typingToInKeyboardField() << " height " << height()
             << " subviews " << c.view().subviews().size() << " top bar " << c.topBarView.get() << " custom "
             << c.customView.get() << " overlay view " << c.overlayView.get() << " bar view "
             << bar().suggestionView.get() << " field " << c.currentActiveInputView.get();
        return line.str();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeHost();
        showIt();
        // A top bar of the host's, which an empty one must not replace.
        host_facing().setTopBar(ui::make<ui::View>());
        host().pump();
        // Taken after the pump, so that the top bar's own layout is already in the line and can't
        // pass for an effect of the null call.
        const std::string before = arrangement();
        c.give(host_facing());
        host().pump();
        // The next layout pass and hiding the overlay meet no missing view either.
        host_facing().viewDidLayoutSubviews();
        host_facing().hideOverlay();
        host().pump();
        EXPECT_EQ(arrangement(), before);
        // The keys still type into the host's field.
        typeKeys("ok");
        EXPECT_EQ(field().text(), "ok");
    }
}

// Only "ar" among these values is stored as given; an unknown code, an empty one and a code with a
// region all end up as "en".
TEST_F(HostFacingTest, TheLanguageSwitchBuildsTheKeyboardAndItsEngine) {
    struct Case {
        const char *value;
        const char *stored;
    };
    const Case cases[] = {{"ar", "ar"}, {"fr", "en"}, {"", "en"}, {"en-US", "en"}};
    for (const Case &c : cases) {
        makeHost();
        showIt();
        const auto before = nv().indicSpellChecker();
        host_facing().setKeyboardLanguage(c.value);
        host().pump();
        EXPECT_EQ(ns::UserDefaults::standard().stringForKey("Language"), c.stored) << c.value;
        // Checked before the comparison below, because a missing engine would also differ from the
        // old one and pass there.
        ASSERT_TRUE(nv().indicSpellChecker()) << c.value;
        // A new engine is expected for each value, including the three that fall back to "en".
        EXPECT_NE(nv().indicSpellChecker(), before) << c.value;
    }
    // The Arabic engine answers Arabic words.
    host_facing().setKeyboardLanguage("ar");
    host().pump();
    typeKeys("مرحب");
    EXPECT_EQ(titles()[0], "مرحبا");
}

// The keyboard is shown once and stays up throughout, so the suggestion settings have to act on
// the keys typed after the change, without a new appearance.
TEST_F(HostFacingTest, SettingsAreWrittenForTheirNextUse) {
    showIt();
    host_facing().setIMESettings(NuvaroIMESettings::LOWERCASE_KEY_CAPS, false);
    EXPECT_FALSE(ns::UserDefaults::standard().boolForKey(nuvaro::kSmallLowercase));
    host_facing().setIMESettings(NuvaroIMESettings::WORD_SUGGESTION, false);
    typeKeys("hel");
    // Three empty titles are expected, not words left over from earlier typing.
    EXPECT_EQ(titles(), (Titles{"", "", ""}));
    host_facing().setIMESettings(NuvaroIMESettings::AUTO_CORRECTION, true);
    host_facing().setIMESettings(NuvaroIMESettings::WORD_SUGGESTION, true);
    // The leading space ends "hel", so "teh" stands as a word of its own. With correction on, the
    // left title then offers the typed word in quotes.
    typeKeys(" teh");
    EXPECT_EQ(titles()[0], "\"teh\"");
}

TEST_F(HostFacingTest, TheTopBarShowsAndHides) {
    showIt();
    const cg::Float base = height();
    // The bar is made without a frame: the keyboard gives it the full width of 375 and a height of
    // 55, and the input view grows by the same 55.
    auto bar = ui::make<ui::View>();
    host_facing().setTopBar(bar);
    host().pump();
    EXPECT_EQ(height(), base + 55);
    EXPECT_EQ(bar->frame(), cg::makeRect(0, 0, 375, 55));
    host_facing().hideTopBar();
    host().pump();
    EXPECT_EQ(height(), base);
    host_facing().showTopBar();
    host().pump();
    EXPECT_EQ(height(), base + 55);
    // Hiding keeps the host's view, so showTopBar brings the same object back without the host
    // giving it again.
    EXPECT_EQ(controller().topBarView, bar);
}

// A second overlay is turned away while one is up, and it isn't queued: hiding the first doesn't
// bring it on, so the host has to ask again.
TEST_F(HostFacingTest, OneOverlayAtATime) {
    showIt();
    auto first = ui::make<ui::View>();
    auto second = ui::make<ui::View>();
    host_facing().showOverlay(first);
    host_facing().showOverlay(second);
    host().pump();
    EXPECT_TRUE(first->superview());
    EXPECT_FALSE(second->superview());
    EXPECT_EQ(first->frame(), controller().forwardingView->frame());
    host_facing().hideOverlay();
    EXPECT_FALSE(first->superview());
    // Hiding with no overlay up must do no harm, and the next showOverlay must still work.
    host_facing().hideOverlay();
    host_facing().showOverlay(second);
    EXPECT_TRUE(second->superview());
}

TEST_F(HostFacingTest, ASuggestionViewLastsUntilTheKeyboardIsShownAgain) {
    // This controller is never presented and so has no bar yet; the call has to cope with that and
    // must not create one.
    auto early = ui::make<NuvaroKeyboardViewController>();
    early->loadSuggestionView(ui::make<ui::View>(cg::makeRect(0, 0, 60, 45)));
    EXPECT_FALSE(early->bannerView);
    // Holding the controller here lets the same one be shown again after the dismissal, which is
    // what replaces its bar.
    auto shown = showIt();
    auto view = ui::make<ui::View>(cg::makeRect(0, 0, 60, 45));
    host_facing().loadSuggestionView(view);
    EXPECT_TRUE(bar().isSuggestionView);
    EXPECT_EQ(view->superview(), &bar());
    host().dismiss();
    host().show(shown);
    // The new bar of this appearance is without it, and nothing on screen holds it.
    EXPECT_FALSE(bar().isSuggestionView);
    EXPECT_NE(bar().suggestionView.get(), view.get());
    EXPECT_NE(view->superview(), &bar());
    EXPECT_FALSE(view->isDescendantOf(&shown->view()));
    // A view given now shows on the new bar.
    host_facing().loadSuggestionView(view);
    EXPECT_TRUE(bar().isSuggestionView);
    EXPECT_EQ(view->superview(), &bar());
}

TEST_F(HostFacingTest, AHundredAppearancesLeaveOneBarAndNoMoreViews) {
    auto shown = showIt();
    // A lambda can't call itself by name, so the recursion goes through a std::function captured
    // by reference. Each view counts as one plus the sizes of its subviews' trees.
    const std::function<std::size_t(const ui::View &)> treeSize = [&](const ui::View &v) {
        std::size_t size = 1;
        for (const auto &child : v.subviews()) {
            size += treeSize(*child);
        }
        return size;
    };
    // The baseline is taken after the first appearance, so even one view left behind by each later
    // one would show as 100 too many.
    const std::size_t views = treeSize(shown->view());
    for (int appearance = 0; appearance < 100; ++appearance) {
        host().dismiss();
        host().show(shown);
    }
    std::size_t bars = 0;
    for (const auto &child : shown->view().subviews()) {
        bars += dynamic_cast<NVSuggestionsBanner *>(child.get()) != nullptr;
    }
    EXPECT_EQ(bars, 1u);
    EXPECT_EQ(treeSize(shown->view()), views);
    // The one bar in the tree must also be the one the controller refers to, not a leftover from
    // an earlier appearance.
    EXPECT_EQ(bar().superview(), &shown->view());
}

TEST_F(HostFacingTest, TheCommitDelegateIsReplacedAndAnnounced) {
    showIt();
    auto first = std::make_shared<RecordingCommits>();
    auto second = std::make_shared<RecordingCommits>();
    testing::internal::CaptureStdout();
    host_facing().setNuvaroWordCommitDelegate(first);
    // The capture ends before any typing, so only what setting the delegate prints is compared, to
    // the letter and in this order.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "setDelagateinNV2\nsetCallBackInputTarget1\n");
    typeKeys("hi ");
    host_facing().setNuvaroWordCommitDelegate(second);
    // The space commits the word. "yo" must reach the second delegate alone, since the first is
    // checked to hold just "hi".
    typeKeys("yo ");
    EXPECT_EQ(first->words, Words{"hi"});
    EXPECT_EQ(second->words, Words{"yo"});
}

TEST_F(HostFacingTest, AThemeColoursTheBarAndGoesAgain) {
    showIt();
    auto theme = std::make_shared<nuvaro::KeyboardThemeModel>("112233", "445566", "778899", "AABBCC",
                                                              "DDEEFF", "010203", "040506", "070809", false);
    host_facing().loadTheme(theme);
    host().pump();
    EXPECT_EQ(bar().backgroundColor(), ui::Color::fromHexString("778899"));
    EXPECT_TRUE(ns::UserDefaults::standard().boolForKey(nuvaro::controller::kIsKeyboardTheme));
    // A null theme means no theme. The stored bar colour has to be removed, not just ignored, and
    // the bar returns to its built-in colour.
    host_facing().loadTheme(nullptr);
    host().pump();
    EXPECT_FALSE(ns::UserDefaults::standard().boolForKey(nuvaro::controller::kIsKeyboardTheme));
    EXPECT_FALSE(ns::UserDefaults::standard().objectForKey(nuvaro::controller::kSuggestionBarColor));
    EXPECT_EQ(bar().backgroundColor(), nuvaro::controller::builtInBannerColor());
    // The keys still type, with suggestions.
    typeKeys("wor");
    EXPECT_EQ(titles()[1], "world");
}

// A host's theme and a typo typed by touches: the pending correction reads in the light and the dark look,
// whether the theme came before the typo or while the correction is pending, and after a layout pass (which
// gives the bar's titles the theme's colour). A theme whose text would vanish on the pending background
// (below 3 : 1) has the title chosen to read at 4.5 : 1 or more; a theme whose text reads keeps it; the
// looks without a theme keep their own colours; and the word's end gives the title the theme's colour back.
TEST_F(HostFacingTest, APendingCorrectionReadsUnderEveryTheme) {
    enum class Theme { None, First, WhilePending };
    struct Case {
        const char *name;
        Theme theme;
        const char *bar;  // the theme's bar and text colours
        const char *text;
        bool dark;
        bool keepsText;
    };
    const Case cases[] = {
            {"a dark theme, light look", Theme::First, "1B5E20", "E8F5E9", false, false},
            {"a dark theme given while pending", Theme::WhilePending, "1B5E20", "E8F5E9", false, false},
            {"a dark theme, dark look", Theme::First, "1B5E20", "E8F5E9", true, true},
            {"a bright theme, light look", Theme::First, "FFD166", "3A2A00", false, true},
            {"a bright theme, dark look", Theme::First, "FFD166", "3A2A00", true, true},
            {"white text on a light bar, dark look", Theme::First, "F0F0F0", "FFFFFF", true, false},
            {"no theme, light look", Theme::None, "", "", false, false},
            {"no theme, dark look", Theme::None, "", "", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeHost();
        resetProcessState();
        resetModule();
        // In UIKit's numbering 1 is the dark keyboard appearance and 2 the light one. This and the
        // correction setting are put in place before the keyboard is shown.
        host().field().keyboardAppearanceValue = c.dark ? 1 : 2;
        useSetting(nuvaro::kAutoCorrection, true);
        showIt();
        const auto giveTheme = [&] {
            host_facing().loadTheme(std::make_shared<nuvaro::KeyboardThemeModel>(
                    "102A12", "2E7D32", c.bar, "4C8C50", c.text, "F1F8E9", "0D1F0E", "0D1F0E", true));
            host().pump();
        };
        if (c.theme == Theme::First) {
            giveTheme();
        }
        // No space follows "teh", so its correction stays pending and the centre title keeps its
        // highlight for the colour checks.
        typeKeys("see you teh");
        if (c.theme == Theme::WhilePending) {
            giveTheme();
        }
        ASSERT_TRUE(nv().autoCorrectCurrentSession);
        ASSERT_EQ(titles()[1], "the");
        const ui::Button &centre = *bar().wordLabel_2;
        const ui::Color background = c.dark ? nuvaro::suggestion::pendingBackgroundDark()
                                            : nuvaro::suggestion::pendingBackgroundLight();
        for (const char *when : {"after the typo", "after a layout pass"}) {
            SCOPED_TRACE(when);
            // Comparing with a std::string compares the characters; two char pointers would be
            // compared by address.
            if (when != std::string("after the typo")) {
                controller().view().setNeedsLayout();
                host().pump();
            }
            EXPECT_EQ(centre.backgroundColor(), background);
            const std::optional<ui::Color> title = centre.titleColor(ui::ControlState::Normal);
            ASSERT_TRUE(title);
            // Without a theme there is no bar colour to measure against, so the built-in title
            // colour is checked and the loop moves on to the layout pass.
            if (c.theme == Theme::None) {
                EXPECT_EQ(*title, nuvaro::suggestion::pendingTitleColor());
                continue;
            }
            const ui::Color themeText = ui::Color::fromHexString(c.text);
            // The contrast is measured against what the eye sees, the pending background laid over
            // the theme's bar. This is why the same green theme keeps its text in the dark look
            // and loses it in the light one.
            const ui::Color seen = background.over(ui::Color::fromHexString(c.bar));
            const double contrast = ui::Color::contrastRatio(*title, seen);
            if (c.keepsText) {
                EXPECT_EQ(*title, themeText);
                EXPECT_GE(contrast, 3.0);
            } else {
                // This proves that the case belongs in its group: the theme's own text really
                // falls below 3 : 1 here, so a replaced title is justified.
                EXPECT_LT(ui::Color::contrastRatio(themeText, seen), 3.0);
                EXPECT_GE(contrast, 4.5)
                        << "title " << title->red << " " << title->green << " " << title->blue;
            }
        }
        if (c.theme == Theme::None) {
            continue;
        }
        // The space applies the correction; the bar's predictions after it stand in the theme's colour.
        typeKeys(" ");
        EXPECT_EQ(field().text(), "see you the ");
        // The highlight has to go together with the replaced title colour, or the theme's text
        // would again stand on the background it can't be read on.
        EXPECT_EQ(centre.backgroundColor(), ui::Color::clearColor());
        EXPECT_EQ(centre.titleColor(ui::ControlState::Normal), ui::Color::fromHexString(c.text));
    }
}

}  // namespace
}  // namespace nuvaro_test
