#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/InputViewController.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TextDocumentProxy.h"
#include "Platform/UI/View.h"

namespace {

using cg::makeRect;

struct Base : ui::InputViewController {
    std::vector<std::string> *log;
    explicit Base(std::vector<std::string> *l) : log(l) {
        log->push_back("base init");
    }
    void viewDidLoad() override { log->push_back("viewDidLoad"); }
    void viewWillAppear(bool) override { log->push_back("willAppear"); }
    void viewWillLayoutSubviews() override { log->push_back("willLayout"); }
    void viewDidLayoutSubviews() override { log->push_back("didLayout"); }
    void traitCollectionDidChange(const ui::TraitCollection *previous) override {
        log->push_back(std::string("traits, previous vertical ") +
                       std::to_string(static_cast<int>(previous->verticalSizeClass)));
    }
    void willRotate(ui::InterfaceOrientation to, double) override {
        log->push_back("willRotate " + std::to_string(static_cast<int>(to)));
    }
    void didRotate(ui::InterfaceOrientation from) override {
        log->push_back("didRotate from " + std::to_string(static_cast<int>(from)));
    }
};

// A subclass whose constructor touches the view: the load step runs inside construction.
struct Derived : Base {
    explicit Derived(std::vector<std::string> *l) : Base(l) {
        log->push_back("derived init, view loaded " + std::to_string(isViewLoaded()));
        view().setBackgroundColor(ui::Color::whiteColor());
        log->push_back("derived init done");
    }
};

TEST(InputViewController, TheViewLoadsLazilyAndItsLoadHookRunsThen) {
    std::vector<std::string> log;
    {
        Base plain(&log);
        EXPECT_FALSE(plain.isViewLoaded());
        EXPECT_EQ(log, (std::vector<std::string>{"base init"}));
        ASSERT_NE(plain.inputView(), nullptr);
        plain.view();  // a second access loads nothing
        EXPECT_EQ(log, (std::vector<std::string>{"base init", "viewDidLoad"}));
    }
    log.clear();
    Derived derived(&log);
    EXPECT_EQ(log, (std::vector<std::string>{"base init", "derived init, view loaded 0", "viewDidLoad",
                                             "derived init done"}));
    log.clear();
    derived.beginAppearance();
    derived.changeTraitCollection(ui::TraitCollection{ui::UserInterfaceSizeClass::Compact,
                                                      ui::UserInterfaceSizeClass::Compact, ui::TraitIdiom::Phone, 2});
    derived.rotate(ui::InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(log, (std::vector<std::string>{"willAppear", "willLayout", "didLayout", "traits, previous vertical 2",
                                             "willRotate 3", "didRotate from 1"}));
    EXPECT_EQ(derived.interfaceOrientation(), ui::InterfaceOrientation::LandscapeRight);
    derived.advanceToNextInputMode();
    derived.dismissKeyboard();
    EXPECT_EQ(derived.nextInputModeRequests(), 1);
    EXPECT_EQ(derived.dismissRequests(), 1);
}

TEST(InputViewController, AViewKeptByTheHostNeverCallsAGoneController) {
    std::vector<std::string> log;
    std::shared_ptr<ui::View> kept;
    {
        Base controller(&log);
        kept = controller.viewPointer();
    }
    log.clear();
    kept->setNeedsLayout();
    kept->layoutIfNeeded();
    EXPECT_TRUE(log.empty());
}

TEST(HostTextField, GraphemesContextsAndCursorMoves) {
    // "e" + combining acute, a flag (two regional indicators), a family joined by ZWJ.
    const std::string accented = "e\xCC\x81";
    const std::string flag = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7";
    const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
    struct Case {
        const char *what;
        std::string text;
        std::function<void(ui::HostTextField &)> act;
        std::optional<std::string> before, after;
    };
    const std::vector<Case> cases = {
        {"delete removes one whole accented letter", "ab" + accented, [](auto &f) { f.deleteBackward(); }, "ab", ""},
        {"delete removes a whole flag", "x" + flag, [](auto &f) { f.deleteBackward(); }, "x", ""},
        {"delete removes a whole joined family", family, [](auto &f) { f.deleteBackward(); }, "", ""},
        {"delete at the start does nothing", "abc", [](auto &f) { f.adjustTextPosition(-3); f.deleteBackward(); }, "", "abc"},
        {"moves go by characters", "a" + flag + "b", [](auto &f) { f.adjustTextPosition(-2); }, "a", flag + "b"},
        {"moves are clamped", "ab", [](auto &f) { f.adjustTextPosition(-10); f.adjustTextPosition(1); }, "a", "b"},
        {"insert at the cursor", "ad", [](auto &f) { f.adjustTextPosition(-1); f.insertText("bc"); }, "abc", "d"},
        {"a combining mark joins the letter before", "e", [](auto &f) { f.insertText("\xCC\x81"); f.deleteBackward(); }, "", ""},
        {"an absent context is not an empty one", "abc", [](auto &f) { f.beforeInputAbsent = true; }, std::nullopt, ""},
        {"an empty field gives empty contexts", "", [](auto &) {}, "", ""},
    };
    for (const Case &c : cases) {
        ui::HostTextField field(c.text);
        c.act(field);
        EXPECT_EQ(field.documentContextBeforeInput(), c.before) << c.what;
        EXPECT_EQ(field.documentContextAfterInput(), c.after) << c.what;
    }
    ui::HostTextField field("hi");
    field.insertText("!");
    field.deleteBackward();
    field.adjustTextPosition(-1);
    EXPECT_EQ(field.log(), (std::vector<std::string>{"insertText:!", "deleteBackward", "adjustTextPosition:-1"}));
    EXPECT_FALSE(field.keyboardAppearance().has_value());
    field.keyboardAppearanceValue = 1;
    EXPECT_EQ(field.keyboardAppearance(), 1);
    // A cursor placed inside a character goes back to its start.
    field.setText(accented + "x", 1);
    EXPECT_EQ(field.cursor(), 0u);
}

TEST(ViewAnimation, FinalValuesAtOnceCompletionAfterTheDurationOnTheLoopClock) {
    auto &loop = ns::RunLoop::main();
    loop.reset();
    loop.useManualClock();
    auto view = ui::make<ui::View>(makeRect(0, 0, 10, 10));
    std::vector<std::string> log;
    ui::View::animate(0.2, [&] { view->setFrame(makeRect(0, -8, 10, 10)); },
                      [&](bool finished) { log.push_back(finished ? "done" : "cut"); view->setFrame(makeRect(0, 0, 10, 10)); });
    EXPECT_EQ(view->frame(), makeRect(0, -8, 10, 10));
    loop.advance(0.19);
    EXPECT_TRUE(log.empty());
    loop.advance(0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
    EXPECT_EQ(view->frame(), makeRect(0, 0, 10, 10));
    ui::View::animate(0, [] {}, [&](bool) { log.push_back("zero"); });
    loop.runPending();
    EXPECT_EQ(log.back(), "zero");
    loop.reset();
}

struct Listener : ns::Object, ui::ScrollViewDelegate {
    int scrolls = 0;
    void scrollViewDidScroll(ui::ScrollView &) override { ++scrolls; }
};

TEST(WeakDelegates, AreClearedWhenTheirObjectGoesAway) {
    auto scroll = ui::make<ui::ScrollView>(makeRect(0, 0, 100, 100));
    scroll->contentSize = {100, 1000};
    {
        Listener listener;
        scroll->delegate = &listener;
        scroll->scrollRectToVisible(makeRect(0, 500, 10, 50));
        EXPECT_EQ(listener.scrolls, 1);
        EXPECT_EQ(scroll->contentOffset(), (cg::Point{0, 450}));
    }
    EXPECT_EQ(scroll->delegate.get(), nullptr);
    scroll->scrollRectToVisible(makeRect(0, 990, 10, 50));  // clamped to the content's end
    EXPECT_EQ(scroll->contentOffset(), (cg::Point{0, 900}));
}

}  // namespace
