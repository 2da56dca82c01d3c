/*
 * Drives input view controllers, the host's text field, view animation and weak delegates as a
 * host would, and checks mainly the order in which hooks run. Test controllers append a line to a
 * log in each hook, and a test compares the whole log, so an extra or misplaced call fails as
 * surely as an absent one. Timed work goes through the one main run loop, which the timed tests
 * reset and switch to a manual clock first, so completions come only when the test moves the loop
 * on. They reset it again at the end because other tests share it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/InputViewController.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TextDocumentProxy.h"
#include "Platform/UI/View.h"

namespace {

using cg::makeRect;

// Writes each hook to a log that it does not own, so the log must outlive the controller.
struct Base : ui::InputViewController {
    std::vector<std::string> *log;
    Base(ui::ConstructionKey key, std::vector<std::string> *l) : ui::InputViewController(key), log(l) {
        log->push_back("base init");
    }
    void viewDidLoad() override { log->push_back("viewDidLoad"); }
    void viewWillAppear(bool) override { log->push_back("willAppear"); }
    void viewWillLayoutSubviews() override { log->push_back("willLayout"); }
    void viewDidLayoutSubviews() override { log->push_back("didLayout"); }
    // Reads the collection that is being replaced, not the new one, and expects a non-null
    // pointer.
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
    Derived(ui::ConstructionKey key, std::vector<std::string> *l) : Base(key, l) {
        // The flag prints as 0 or 1, since to_string takes a bool as an int.
        log->push_back("derived init, view loaded " + std::to_string(isViewLoaded()));
        // The first access to the view loads it, so viewDidLoad is logged between the two lines of
        // this constructor. The override in Base is already in place, because Base is fully built
        // by now.
        view().setBackgroundColor(ui::Color::whiteColor());
        log->push_back("derived init done");
    }
};

TEST(InputViewController, TheViewLoadsLazilyAndItsLoadHookRunsThen) {
    std::vector<std::string> log;
    {
        auto plain = ui::make<Base>(&log);
        EXPECT_FALSE(plain->isViewLoaded());
        // Building the controller alone must not load the view; the inputView call below is what
        // does.
        EXPECT_EQ(log, (std::vector<std::string>{"base init"}));
        ASSERT_NE(plain->inputView(), nullptr);
        plain->view();  // a second access loads nothing
        EXPECT_EQ(log, (std::vector<std::string>{"base init", "viewDidLoad"}));
    }
    log.clear();
    auto made = ui::make<Derived>(&log);
    Derived &derived = *made;
    EXPECT_EQ(log, (std::vector<std::string>{"base init", "derived init, view loaded 0", "viewDidLoad",
                                             "derived init done"}));
    log.clear();
    // Runs the appearance hook and then a layout pass, which gives the first three entries
    // expected below.
    derived.beginAppearance();
    derived.changeTraitCollection(ui::TraitCollection{ui::UserInterfaceSizeClass::Compact,
                                                      ui::UserInterfaceSizeClass::Compact,
                                                      ui::TraitIdiom::Phone, 2});
    // The hook before the turn gets the new orientation, 3, and the one after it gets the old
    // orientation, 1.
    derived.rotate(ui::InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(log,
              (std::vector<std::string>{"willAppear", "willLayout", "didLayout",
                                        "traits, previous vertical 2", "willRotate 3", "didRotate from 1"}));
    EXPECT_EQ(derived.interfaceOrientation(), ui::InterfaceOrientation::LandscapeRight);
    derived.advanceToNextInputMode();
    derived.dismissKeyboard();
    // The two requests are only counted, for the host to act on.
    EXPECT_EQ(derived.nextInputModeRequests(), 1);
    EXPECT_EQ(derived.dismissRequests(), 1);
}

// Three levels, as the keyboard's controllers stand: the base's second step loads the view, and the load
// hook that runs is the most derived one, once, calling up, with every member of every level in place.
struct First : ui::InputViewController {
    std::vector<std::string> *log;
    First(ui::ConstructionKey key, std::vector<std::string> *l) : ui::InputViewController(key), log(l) {
        log->push_back("construct first");
    }
    // Runs as the second step, after all constructors. The call to view() loads the view, so the
    // whole chain of viewDidLoad falls between the two log lines.
    void setUp() override {
        log->push_back("set up first");
        view().addSubview(ui::make<ui::View>());
        log->push_back("first has its view");
    }
    void viewDidLoad() override {
        InputViewController::viewDidLoad();
        log->push_back("viewDidLoad first");
    }
};

struct Second : First {
    // Read in viewDidLoad to show that it is initialised by then. Were the view loaded in First's
    // constructor, virtual calls would still stop at First and this override would not run.
    std::string member = "second's member";
    Second(ui::ConstructionKey key, std::vector<std::string> *l) : First(key, l) {
        log->push_back("construct second");
    }
    // Logs before it calls up, so the log runs from the most derived level to the first.
    void viewDidLoad() override {
        log->push_back("viewDidLoad second, " + member);
        First::viewDidLoad();
    }
};

struct Third : Second {
    std::vector<int> queue{1, 2, 3};
    Third(ui::ConstructionKey key, std::vector<std::string> *l) : Second(key, l) {
        log->push_back("construct third");
    }
    // Calls up first, so the view is loaded and has its subview before this level's own part
    // begins.
    void setUp() override {
        Second::setUp();
        log->push_back("set up third");
    }
    void viewDidLoad() override {
        log->push_back("viewDidLoad third, queue of " + std::to_string(queue.size()));
        Second::viewDidLoad();
    }
};

// Nothing but ui::make builds a controller, so none exists without its second step: the constructors take a
// key that cannot be made elsewhere.
static_assert(!std::is_constructible_v<Third, std::vector<std::string> *>);
static_assert(!std::is_default_constructible_v<ui::ConstructionKey>);

TEST(InputViewController, TwoStepConstructionRunsTheMostDerivedLoadHookOnce) {
    struct Case {
        const char *what;
        // Returns the base type, so that one loop can run controllers of three different types.
        std::function<std::shared_ptr<ui::InputViewController>(std::vector<std::string> *)> make;
        std::vector<std::string> expected;
    };
    // With three levels, the constructors run from First to Third. Then setUp of Third calls up to
    // First, whose view access starts viewDidLoad at Third, and that goes up level by level. Only
    // when it is done does First log its view, and Third finishes last.
    const std::vector<Case> cases = {
            {"one level",
             [](auto *log) { return ui::make<First>(log); },
             {"construct first", "set up first", "viewDidLoad first", "first has its view"}},
            {"two levels",
             [](auto *log) { return ui::make<Second>(log); },
             {"construct first", "construct second", "set up first", "viewDidLoad second, second's member",
              "viewDidLoad first", "first has its view"}},
            {"three levels",
             [](auto *log) { return ui::make<Third>(log); },
             {"construct first", "construct second", "construct third", "set up first",
              "viewDidLoad third, queue of 3", "viewDidLoad second, second's member", "viewDidLoad first",
              "first has its view", "set up third"}},
    };
    for (const Case &c : cases) {
        std::vector<std::string> log;
        auto controller = c.make(&log);
        controller->completeConstruction();  // a second call does nothing
        controller->view();
        EXPECT_EQ(log, c.expected) << c.what;
        EXPECT_TRUE(controller->isConstructionComplete()) << c.what;
        // A second run of setUp would have added a second subview.
        EXPECT_EQ(controller->view().subviews().size(), 1u) << c.what;
    }
}

// Records the text input delegate's notices with what the field holds at that moment.
struct EditWatcher : ui::InputViewController {
    using ui::InputViewController::InputViewController;

    std::vector<std::string> log;
    // Writes the notice, the text before and after the cursor and the keyboard type. With "abcd"
    // and the cursor at 2 this gives "textWill ab|cd type -1"; an absent context shows as "-" and
    // an unset type as -1.
    void note(const char *what, ui::TextDocumentProxy *input) {
        log.push_back(std::string(what) + " " + input->documentContextBeforeInput().value_or("-") + "|" +
                      input->documentContextAfterInput().value_or("-") + " type " +
                      std::to_string(input->keyboardType().value_or(-1)));
    }
    void textWillChange(ui::TextDocumentProxy *input) override { note("textWill", input); }
    void textDidChange(ui::TextDocumentProxy *input) override { note("textDid", input); }
    void selectionWillChange(ui::TextDocumentProxy *input) override { note("selectionWill", input); }
    void selectionDidChange(ui::TextDocumentProxy *input) override { note("selectionDid", input); }
};

TEST(InputViewController, HostEditsReachTheControllerAndTheKeyboardsOwnEditsDoNot) {
    struct Case {
        const char *what;
        std::function<void(ui::HostTextField &)> edit;
        std::vector<std::string> expected;
    };
    // Each setter used by the host tells the delegate before and after the change, so the first
    // entry still holds the old state. Moving the cursor gives selection notices, the other
    // setters text notices, even where the text stays the same. The keyboard's own edits and a
    // direct write to a trait member tell nobody.
    const std::vector<Case> cases = {
            {"the host replaces the text",
             [](auto &f) { f.setText("hello", 2); },
             {"textWill ab|cd type -1", "textDid he|llo type -1"}},
            {"the host moves the cursor",
             [](auto &f) { f.setCursor(0); },
             {"selectionWill ab|cd type -1", "selectionDid |abcd type -1"}},
            {"the host's field becomes an e-mail field",
             [](auto &f) { f.setKeyboardType(7); },
             {"textWill ab|cd type -1", "textDid ab|cd type 7"}},
            {"the return key changes",
             [](auto &f) { f.setReturnKeyType(4); },
             {"textWill ab|cd type -1", "textDid ab|cd type -1"}},
            {"the appearance changes",
             [](auto &f) { f.setKeyboardAppearance(1); },
             {"textWill ab|cd type -1", "textDid ab|cd type -1"}},
            {"auto-capitalisation changes",
             [](auto &f) { f.setAutocapitalizationType(0); },
             {"textWill ab|cd type -1", "textDid ab|cd type -1"}},
            {"the keyboard inserts", [](auto &f) { f.insertText("x"); }, {}},
            {"the keyboard deletes", [](auto &f) { f.deleteBackward(); }, {}},
            {"the keyboard moves the cursor", [](auto &f) { f.adjustTextPosition(1); }, {}},
            {"a trait set up quietly", [](auto &f) { f.keyboardTypeValue = 3; }, {}},
    };
    for (const Case &c : cases) {
        // A new controller and field for each row, so no notice carries over from the row before.
        auto controller = ui::make<EditWatcher>();
        ui::HostTextField field;
        field.setText("abcd", 2);  // no delegate yet: nobody told
        // The field holds its delegate weakly: it does not keep the controller alive, which the
        // end of this test relies on.
        field.inputDelegate = controller.get();
        c.edit(field);
        EXPECT_EQ(controller->log, c.expected) << c.what;
    }
    // A delegate that has gone away is not told, and nothing fails.
    ui::HostTextField field("abc");
    {
        auto controller = ui::make<EditWatcher>();
        field.inputDelegate = controller.get();
    }
    // Would call into a destroyed controller if the field had kept a plain pointer.
    field.setText("x");
    EXPECT_EQ(field.text(), "x");
}

struct TransitionWatcher : ui::InputViewController {
    using ui::InputViewController::InputViewController;

    std::vector<std::string> log;
    bool refusedLate = false;
    // The view's current width, put into most entries to show whether a hook ran before or after
    // the frame changed.
    std::string size() { return std::to_string(int(view().frame().size.width)); }
    // Called while the view still has its old size; the new one comes as an argument. The steps
    // given to the coordinator here capture this controller, so it must live until the completions
    // have run.
    void viewWillTransition(cg::Size to, ui::TransitionCoordinator &coordinator) override {
        log.push_back("will transition to " + std::to_string(int(to.width)) + " at " + size());
        coordinator.animateAlongsideTransition(
                [this](const ui::TransitionCoordinator &c) {
                    // The duration is cut to three characters: 0.3 prints as 0.300000 and becomes
                    // "0.3".
                    log.push_back("alongside at " + size() + ", orientation " +
                                  std::to_string(int(interfaceOrientation())) + ", " +
                                  std::to_string(c.transitionDuration()).substr(0, 3) + " s");
                },
                [this](const ui::TransitionCoordinator &c) {
                    log.push_back("completion for " + std::to_string(int(c.targetSize().width)));
                });
        // Shows that the alongside step may be left out and that completions run in the order they
        // were given.
        coordinator.animateAlongsideTransition(
                nullptr, [this](const ui::TransitionCoordinator &) { log.push_back("second completion"); });
    }
    void viewDidLayoutSubviews() override { log.push_back("layout at " + size()); }
    // The two rotation hooks are logged so that a transition that ran them by mistake would fail
    // the comparison.
    void willRotate(ui::InterfaceOrientation, double) override { log.push_back("willRotate"); }
    void didRotate(ui::InterfaceOrientation) override { log.push_back("didRotate"); }
    void didReceiveMemoryWarning() override { log.push_back("memory warning"); }
};

TEST(InputViewController, TransitionsOrientationAndMemoryWarnings) {
    auto &loop = ns::RunLoop::main();
    loop.reset();
    // Time now stands still until advance is called, so no row depends on how fast the test runs.
    loop.useManualClock();
    struct Case {
        const char *what;
        std::function<void(TransitionWatcher &)> act;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
            {"a transition: alongside with the new size before the layout, completion on the next step",
             [&](TransitionWatcher &c) {
                 c.setInterfaceOrientation(ui::InterfaceOrientation::LandscapeRight);
                 c.transitionToSize({667, 162});
                 // Marks the point where the call came back. The completion is logged after it
                 // although the duration is 0, because it waits for the loop's next step.
                 c.log.push_back("returned");
                 loop.runPending();
             },
             {"will transition to 667 at 375", "alongside at 667, orientation 3, 0.0 s", "layout at 667",
              "returned", "completion for 667", "second completion"}},
            {"an animated transition completes after its duration",
             [&](TransitionWatcher &c) {
                 c.transitionToSize({320, 216}, 0.3);
                 // 0.29 s is short of the 0.3 s asked for, so the marker must come before the
                 // completions; the next 0.01 s brings them.
                 loop.advance(0.29);
                 c.log.push_back("0.29 s");
                 loop.advance(0.01);
             },
             {"will transition to 320 at 375", "alongside at 320, orientation 1, 0.3 s", "layout at 320",
              "0.29 s", "completion for 320", "second completion"}},
            {"the orientation alone runs no rotation hook",
             [](TransitionWatcher &c) {
                 // Sets the value alone, whereas rotate in the next row also runs the two hooks.
                 c.setInterfaceOrientation(ui::InterfaceOrientation::LandscapeLeft);
                 c.log.push_back("orientation " + std::to_string(int(c.interfaceOrientation())));
             },
             {"orientation 4"}},
            {"the legacy rotation runs both hooks",
             [](TransitionWatcher &c) { c.rotate(ui::InterfaceOrientation::LandscapeLeft); },
             {"willRotate", "didRotate"}},
            {"a memory warning",
             [](TransitionWatcher &c) { c.didReceiveMemoryWarning(); },
             {"memory warning"}},
    };
    for (const Case &c : cases) {
        auto controller = ui::make<TransitionWatcher>();
        controller->view().setFrame(makeRect(0, 0, 375, 216));
        // Uses up the layout that the new frame asked for, and the log is then cleared, so each
        // row starts at width 375 with no "layout at 375" entry left over.
        controller->view().layoutIfNeeded();
        controller->log.clear();
        c.act(*controller);
        EXPECT_EQ(controller->log, c.expected) << c.what;
    }

    // Steps given once the alongside steps ran are refused.
    ui::TransitionCoordinator coordinator({1, 1}, 0);
    // Both steps may be null; what counts here is that the coordinator still accepts steps.
    EXPECT_TRUE(coordinator.animateAlongsideTransition(nullptr, nullptr));
    coordinator.runAlongsideSteps();
    EXPECT_FALSE(coordinator.animateAlongsideTransition([](const auto &) {}, nullptr));
    loop.reset();
}

TEST(InputViewController, AViewKeptByTheHostNeverCallsAGoneController) {
    std::vector<std::string> log;
    std::shared_ptr<ui::View> kept;
    {
        auto controller = ui::make<Base>(&log);
        // The host keeps a share in the view alone, so the view lives on when the controller goes
        // at the end of the block.
        kept = controller->viewPointer();
    }
    // Drops what building the controller and loading the view have logged, so that any entry left
    // at the end comes from the layout below.
    log.clear();
    // Asks for a layout first, since layoutIfNeeded could otherwise pass without doing one and the
    // test would prove nothing.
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
        // Optional, because a missing context and an empty one are different answers.
        std::optional<std::string> before, after;
    };
    // Each row acts on a field whose cursor starts at the end of its text. In the row that moves
    // by characters, -2 passes "b" and then the whole flag, 1 + 8 bytes, and stops right after
    // "a".
    const std::vector<Case> cases = {
            {"delete removes one whole accented letter", "ab" + accented, [](auto &f) { f.deleteBackward(); },
             "ab", ""},
            {"delete removes a whole flag", "x" + flag, [](auto &f) { f.deleteBackward(); }, "x", ""},
            {"delete removes a whole joined family", family, [](auto &f) { f.deleteBackward(); }, "", ""},
            {"delete at the start does nothing", "abc",
             [](auto &f) {
                 f.adjustTextPosition(-3);
                 f.deleteBackward();
             },
             "", "abc"},
            {"moves go by characters", "a" + flag + "b", [](auto &f) { f.adjustTextPosition(-2); }, "a",
             flag + "b"},
            {"moves are clamped", "ab",
             [](auto &f) {
                 f.adjustTextPosition(-10);
                 // The second move shows that the cursor stopped at 0. Had it gone on to 2 - 10 =
                 // -8, one step forward would not bring it between "a" and "b".
                 f.adjustTextPosition(1);
             },
             "a", "b"},
            {"insert at the cursor", "ad",
             [](auto &f) {
                 f.adjustTextPosition(-1);
                 f.insertText("bc");
             },
             "abc", "d"},
            {"a combining mark joins the letter before", "e",
             [](auto &f) {
                 // The bare accent has no character of its own, so the one delete after it takes
                 // the "e" as well.
                 f.insertText("\xCC\x81");
                 f.deleteBackward();
             },
             "", ""},
            // Inserted text that joins the character after the cursor leaves the cursor at that
            // character's start.
            {"a joiner joins the emoji after it", "\xF0\x9F\x91\xA8\xF0\x9F\x91\xA9",
             [](auto &f) {
                 f.adjustTextPosition(-1);
                 // The cursor stands between two emoji of 4 bytes each. The joiner makes them one
                 // character, so the cursor cannot stay inside and goes back to 0. The text after
                 // it is then 4 + 3 + 4 = 11 bytes, the first part of the family.
                 f.insertText("\xE2\x80\x8D");
             },
             "", family.substr(0, 11)},
            {"a regional indicator pairs with the one after it", "x\xF0\x9F\x87\xB7",
             [](auto &f) {
                 f.adjustTextPosition(-1);
                 // The two halves form one flag that starts after "x", so the cursor ends at byte
                 // 1 with the whole flag behind it.
                 f.insertText("\xF0\x9F\x87\xAB");
             },
             "x", flag},
            {"an absent context is not an empty one", "abc", [](auto &f) { f.beforeInputAbsent = true; },
             std::nullopt, ""},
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
    // The field keeps the keyboard's calls in order, with their arguments where they have one.
    EXPECT_EQ(field.log(),
              (std::vector<std::string>{"insertText:!", "deleteBackward", "adjustTextPosition:-1"}));
    // A trait that nobody has set is absent, which differs from a trait set to 0.
    EXPECT_FALSE(field.keyboardAppearance().has_value());
    field.keyboardAppearanceValue = 1;
    EXPECT_EQ(field.keyboardAppearance(), 1);
    // A cursor placed inside a character goes back to its start.
    field.setText(accented + "x", 1);
    // Position 1 falls between the "e" and its accent, so it is not a count of whole characters.
    EXPECT_EQ(field.cursor(), 0u);
}

TEST(ViewAnimation, FinalValuesAtOnceCompletionAfterTheDurationOnTheLoopClock) {
    auto &loop = ns::RunLoop::main();
    loop.reset();
    loop.useManualClock();
    auto view = ui::make<ui::View>(makeRect(0, 0, 10, 10));
    std::vector<std::string> log;
    // The first block runs at once and the frame has its final value when animate returns; only
    // the completion waits for the duration. Both blocks capture local variables by reference, so
    // these must live until the completion has run.
    ui::View::animate(
            0.2, [&] { view->setFrame(makeRect(0, -8, 10, 10)); },
            [&](bool finished) {
                log.push_back(finished ? "done" : "cut");
                view->setFrame(makeRect(0, 0, 10, 10));
            });
    EXPECT_EQ(view->frame(), makeRect(0, -8, 10, 10));
    // At 0.19 s of 0.2 s nothing may have run yet; the next 0.02 s takes the clock to 0.21 s, past
    // the end.
    loop.advance(0.19);
    EXPECT_TRUE(log.empty());
    loop.advance(0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
    EXPECT_EQ(view->frame(), makeRect(0, 0, 10, 10));
    // Without a duration the completion needs no movement of the clock, only a run of the pending
    // work.
    ui::View::animate(
            0, [] {}, [&](bool) { log.push_back("zero"); });
    loop.runPending();
    EXPECT_EQ(log.back(), "zero");
    loop.reset();
}

// Counts scroll notices. The virtual base lets this class share one ns::Object with another base
// that also derives from it virtually.
struct Listener : virtual ns::Object, ui::ScrollViewDelegate {
    int scrolls = 0;
    void scrollViewDidScroll(ui::ScrollView &) override { ++scrolls; }
};

// Only a type with a lifetime to follow can be held weakly: the delegate interfaces derive from ns::Object,
// and a reference to anything else is refused when it is compiled rather than left null.
template <typename T>
concept HeldWeakly = requires {
    typename ui::Weak<T>;
};
// Has the same scroll method as the real delegate but no ns::Object base, so the base alone
// decides the check below.
struct PlainListener {
    virtual ~PlainListener() = default;
    virtual void scrollViewDidScroll(ui::ScrollView &) {}
};
static_assert(HeldWeakly<ui::ScrollViewDelegate> && HeldWeakly<ui::View>);
static_assert(!HeldWeakly<PlainListener>);

TEST(WeakDelegates, AreClearedWhenTheirObjectGoesAway) {
    auto scroll = ui::make<ui::ScrollView>(makeRect(0, 0, 100, 100));
    // The content is 1000 high and the view 100, so the offset can go no further than 1000 - 100 =
    // 900.
    scroll->contentSize = {100, 1000};
    {
        // Lives on the stack and has no shared owner, so its destruction at the end of the block
        // is what must clear the reference.
        Listener listener;
        scroll->delegate = &listener;
        // Scrolls only as far as needed: the bottom of the rectangle, 500 + 50 = 550, meets the
        // bottom of the view at offset 550 - 100 = 450.
        scroll->scrollRectToVisible(makeRect(0, 500, 10, 50));
        EXPECT_EQ(listener.scrolls, 1);
        EXPECT_EQ(scroll->contentOffset(), (cg::Point{0, 450}));
    }
    EXPECT_EQ(scroll->delegate.get(), nullptr);
    // Here 990 + 50 - 100 would be 940, which is past the limit of 900. The call also shows that
    // scrolling works with no delegate left to tell.
    scroll->scrollRectToVisible(makeRect(0, 990, 10, 50));  // clamped to the content's end
    EXPECT_EQ(scroll->contentOffset(), (cg::Point{0, 900}));
}

}  // namespace
