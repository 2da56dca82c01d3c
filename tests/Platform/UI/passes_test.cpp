// The passes the platform runs by itself: after run-loop steps and touches, the tree changes that ask
// for them, and the hosted input view's height from its own constraint.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Dispatch/Dispatch.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/InputViewController.h"
#include "Platform/UI/LayoutConstraint.h"
#include "Platform/UI/Window.h"
#include "tests/Platform/UI/OwnHeight.h"

namespace {

using cg::makeRect;

// Logs its layout and drawing, and its touches (which it keeps).
class PassProbe : public ui::View {
  public:
    // The log is shared with the test and not owned, so entries from several probes and from the
    // test's own code fall into one sequence whose order can be checked.
    PassProbe(std::string name, std::vector<std::string> *log, cg::Rect frame = {})
        : View(frame), name_(std::move(name)), log_(log) {}
    void layoutSubviews() override {
        View::layoutSubviews();
        log_->push_back("layout " + name_);
        // An empty std::function throws when called, so the hook is tested first. It runs after
        // the log entry, so whatever it logs itself comes after "layout".
        if (onLayout) {
            onLayout();
        }
    }
    void draw(const cg::Rect &) override { log_->push_back("draw " + name_); }
    void touchesBegan(const ui::TouchSet &, const ui::Event *) override {
        log_->push_back("touch " + name_);
        if (onTouch) {
            onTouch();
        }
    }
    std::function<void()> onLayout;
    std::function<void()> onTouch;

  private:
    std::string name_;
    std::vector<std::string> *log_;
};

// The members are public because the cases reach them through a PassesTest reference from lambdas
// written inside the derived test classes, where protected access through the base type is not
// allowed.
class PassesTest : public ::testing::Test {
  public:
    // Brings everything to rest: a fresh loop on a manual clock, and one explicit layout and
    // display so that the marks of newly made views are gone. Only then is the log cleared, so it
    // starts with what the test itself causes. One test also calls this by hand before each case.
    void SetUp() override {
        loop.reset();
        loop.useManualClock();
        ui::clearLayoutIssues();
        window->addSubview(probe);
        window->layoutIfNeeded();
        window->displayIfNeeded(scratch);
        log.clear();
    }
    // The main loop outlives each fixture, so pending timers and blocks that refer to this one
    // must not stay in it.
    void TearDown() override { loop.reset(); }

    ns::RunLoop &loop = ns::RunLoop::main();
    // Stands before the probe that points to it, so it is made first and destroyed last.
    std::vector<std::string> log;
    std::shared_ptr<ui::Window> window = ui::make<ui::Window>(makeRect(0, 0, 320, 200));
    std::shared_ptr<PassProbe> probe = ui::make<PassProbe>("probe", &log, makeRect(0, 0, 320, 200));
    // Only takes the drawing that clears the first display marks; what it records is not read.
    cg::RecordingContext scratch;
};

// Nothing calls `layoutIfNeeded()` or `displayIfNeeded()` here: the window runs the passes.
TEST_F(PassesTest, TheWindowRunsItsPassesAfterEachStepAndEachTouch) {
    struct Case {
        const char *what;
        std::function<void(PassesTest &)> act;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
            {"a timer's firing, before the next one",
             [](PassesTest &t) {
                 // Both timers fall due at the same moment, 0.05 s. The expected layout between
                 // the two firings shows that the pass runs after each timer and not once for the
                 // whole step. The name is captured by value, since the loop variable is gone when
                 // the timer fires.
                 for (const char *name : {"first", "second"}) {
                     ns::Timer::scheduled(0.05, false, [&t, name](ns::Timer &) {
                         t.log.push_back(std::string("fire ") + name);
                         t.probe->setNeedsLayout();
                     });
                 }
                 t.loop.advance(0.05);
             },
             {"fire first", "layout probe", "fire second", "layout probe"}},
            {"a batch of main-queue blocks",
             [](PassesTest &t) {
                 // The new size marks the probe during the first block, yet the second block is
                 // logged before the layout: queued blocks are drained as one batch and share one
                 // pass.
                 dispatch::main().async([&t] { t.probe->setFrame(makeRect(0, 0, 100, 50)); });
                 dispatch::main().async([&t] { t.log.push_back("second block"); });
                 t.loop.runPending();
             },
             {"second block", "layout probe"}},
            {"a touch delivered through the window",
             [](PassesTest &t) {
                 t.probe->onTouch = [&t] { t.probe->setNeedsLayout(); };
                 // The inner call runs first, so this is a whole touch at one point. The mark set
                 // when it begins is used up by the pass that follows, and lifting the finger adds
                 // no second layout.
                 t.window->endTouch(t.window->beginTouch({10, 10}), {10, 10});
             },
             {"touch probe", "layout probe"}},
            {"nothing marked: no layout",
             [](PassesTest &t) {
                 t.loop.runPending();
                 t.window->endTouch(t.window->beginTouch({10, 10}), {10, 10});
             },
             {"touch probe"}},
            {"a drawing context attached: the display pass follows the layout",
             [](PassesTest &t) {
                 t.window->setDisplayContext(std::make_shared<cg::RecordingContext>());
                 // Display is marked before layout on purpose; the expected order is still layout
                 // first, so it comes from the pass and not from the order of the marks.
                 t.probe->setNeedsDisplay();
                 t.probe->setNeedsLayout();
                 t.loop.runPending();
             },
             {"layout probe", "draw probe"}},
            {"no context: the display marks wait",
             [](PassesTest &t) {
                 t.probe->setNeedsDisplay();
                 t.loop.runPending();
                 t.log.push_back(t.probe->needsDisplay() ? "still marked" : "drawn");
             },
             {"still marked"}},
            {"a layout that runs the loop starts no pass inside the pass",
             [](PassesTest &t) {
                 int depth = 0;
                 // Only the first layout runs the loop, as depth goes from 0 to 1 there. That
                 // inner run must leave the fresh mark alone, so "loop ran inside" is logged
                 // before the second layout, which comes once the first has finished.
                 t.probe->onLayout = [&t, &depth] {
                     if (depth++ == 0) {
                         t.probe->setNeedsLayout();
                         t.loop.runPending();
                         t.log.push_back("loop ran inside");
                     }
                 };
                 t.probe->setNeedsLayout();
                 t.loop.runPending();
                 // The hook refers to a local variable of this lambda, so it has to be dropped
                 // before the lambda returns.
                 t.probe->onLayout = nullptr;
             },
             {"layout probe", "loop ran inside", "layout probe"}},
    };
    for (const Case &c : cases) {
        // The framework has called this once already; the further call gives each case a quiet
        // tree and an empty log. The touch hook and the display context are not covered by it, so
        // the next two lines take them away, or the later cases would lay out or draw because of
        // an earlier one.
        SetUp();
        probe->onTouch = nullptr;
        window->setDisplayContext(nullptr);
        c.act(*this);
        EXPECT_EQ(log, c.expected) << c.what;
    }
}

TEST_F(PassesTest, TreeChangesMarkLayout) {
    auto other = ui::make<ui::View>();
    auto child = ui::make<ui::View>();
    auto sibling = ui::make<ui::View>();
    struct Case {
        const char *what;
        std::function<void()> change;
        bool probeMarked;
        bool otherMarked;
    };
    // The cases depend on their order, since each starts from the tree the last one left: the
    // child goes into the probe, moves to the other view, is removed, and is added again, while
    // the sibling stays in the probe from the second case on.
    const std::vector<Case> cases = {
            {"adding a subview marks the receiver", [&] { probe->addSubview(child); }, true, false},
            {"inserting at an index marks it too", [&] { probe->insertSubview(sibling, 0); }, true, false},
            {"moving in from another superview marks both", [&] { other->addSubview(child); }, true, true},
            {"removing marks the old superview", [&] { child->removeFromSuperview(); }, false, true},
            {"re-adding a subview only reorders: no mark",
             [&] {
                 probe->addSubview(child);
                 // Adding the child has just marked the probe, so that mark is cleared here and
                 // only the re-adding of the sibling is measured.
                 probe->layoutIfNeeded();
                 probe->addSubview(sibling);
             },
             false, false},
            {"bringing to the front marks nothing", [&] { probe->bringSubviewToFront(sibling.get()); }, false,
             false},
            {"a refused add (a view into itself) marks nothing", [&] { child->addSubview(probe); }, false,
             false},
    };
    for (const Case &c : cases) {
        // Both views are cleared before each change, so a mark found afterwards comes from that
        // change.
        probe->layoutIfNeeded();
        other->layoutIfNeeded();
        c.change();
        EXPECT_EQ(probe->needsLayout(), c.probeMarked) << c.what;
        EXPECT_EQ(other->needsLayout(), c.otherMarked) << c.what;
    }

    // A view that adds a subview inside its own layout is not laid out again for that; the new subview is.
    auto extra = ui::make<PassProbe>("extra", &log);
    probe->onLayout = [&] {
        // Without this test each layout would add the view again; with it the hook acts only the
        // first time.
        if (!extra->superview()) {
            probe->addSubview(extra);
        }
    };
    probe->setNeedsLayout();
    log.clear();
    probe->layoutIfNeeded();
    EXPECT_EQ(log, (std::vector<std::string>{"layout probe", "layout extra"}));
    probe->onLayout = nullptr;

    // Where it matters: a subview added at touch-down is positioned by the next pass, with no call.
    auto popup = ui::make<PassProbe>("popup", &log);
    probe->onLayout = [&] {
        // The hook is set before the pop-up joins the tree, so layouts that run before the touch
        // leave it alone.
        if (popup->superview() == probe.get()) {
            popup->setFrame(makeRect(10, -40, 30, 40));
        }
    };
    probe->onTouch = [&] { probe->addSubview(popup); };
    log.clear();
    // The touch adds the pop-up, that marks the probe, and the pass after the touch lays out the
    // probe and then the pop-up. The earlier extra view is still a subview but has no mark, so it
    // is absent from the log.
    window->endTouch(window->beginTouch({50, 50}), {50, 50});
    EXPECT_EQ(popup->frame(), makeRect(10, -40, 30, 40));
    EXPECT_EQ(log, (std::vector<std::string>{"touch probe", "layout probe", "layout popup"}));
}

// The keyboard sets its height by a constant constraint on its own root view (multiplier 0, no second
// item); the window hosting the view applies it.
class HeightController : public ui::InputViewController {
  public:
    using ui::InputViewController::InputViewController;

    std::shared_ptr<ui::LayoutConstraint> height;
    // A one-time request: the next layout writes this height and empties the value, so the layout
    // that results does not write it again.
    std::optional<cg::Float> heightAtNextLayout;
    std::vector<cg::Rect> laidOutAt;

    void setHeight(cg::Float value) { nuvaro_test::setOwnHeight(*this, height, value); }
    void viewDidLayoutSubviews() override {
        // The frame is noted before any height is written, so the list shows the frame each layout
        // began with, and its length tells how many layouts ran.
        laidOutAt.push_back(view().frame());
        if (heightAtNextLayout) {
            setHeight(*heightAtNextLayout);
            heightAtNextLayout.reset();
        }
    }
};

TEST_F(PassesTest, TheHostedInputViewTakesItsOwnHeightConstraintAtTheBottom) {
    auto window375 = ui::make<ui::Window>(makeRect(0, 0, 375, 667));
    auto controller = ui::make<HeightController>();
    window375->setHostedInputView(controller->viewPointer());
    controller->setHeight(261);
    EXPECT_TRUE(controller->height->isSupported()) << "a constant constraint whatever its multiplier";

    struct Case {
        const char *what;
        cg::Float constant;
        cg::Rect expected;
    };
    const Case cases[] = {
            {"first height", 261, makeRect(0, 406, 375, 261)},
            {"a top bar shown", 316, makeRect(0, 351, 375, 316)},
            {"turned to landscape", 207, makeRect(0, 460, 375, 207)},
    };
    for (const Case &c : cases) {
        // Only the constant is written, with no call to mark the view, so the window has to notice
        // the change by itself in its next pass.
        controller->height->constant = c.constant;
        controller->laidOutAt.clear();
        loop.runPending();
        EXPECT_EQ(controller->view().frame(), c.expected) << c.what;
        // Exactly one entry, already at the final frame: the window applies the height before the
        // controller lays out, so no layout is spent at the old size.
        EXPECT_EQ(controller->laidOutAt, (std::vector<cg::Rect>{c.expected})) << c.what;
    }

    // A constant that is not a finite number is no height: the view keeps the one it has.
    for (const cg::Float constant :
         {std::numeric_limits<cg::Float>::quiet_NaN(), std::numeric_limits<cg::Float>::infinity()}) {
        controller->height->constant = constant;
        loop.runPending();
        // The frame is still that of the last case, 207 points high and starting at 667 - 207 =
        // 460.
        EXPECT_EQ(controller->view().frame(), makeRect(0, 460, 375, 207)) << constant;
    }
    // Puts a usable number back, so that the next part starts from the height the view really has.
    controller->height->constant = 207;

    // A height written by the layout itself gets a second pass at once.
    controller->heightAtNextLayout = 316;
    controller->view().setNeedsLayout();
    controller->laidOutAt.clear();
    loop.runPending();
    // Both layouts happen within one run of the loop: the first at the old 207, where the hook
    // writes 316, and the second at y 667 - 316 = 351.
    EXPECT_EQ(controller->laidOutAt,
              (std::vector<cg::Rect>{makeRect(0, 460, 375, 207), makeRect(0, 351, 375, 316)}));
    EXPECT_TRUE(ui::layoutIssues().empty()) << ui::layoutIssues().front();

    // The window's width follows a new window size; a view taken out of the window is no longer placed.
    window375->setFrame(makeRect(0, 0, 667, 375));
    loop.runPending();
    EXPECT_EQ(controller->view().frame(), makeRect(0, 59, 667, 316));
    controller->view().removeFromSuperview();
    // Were the view still hosted, this would give it a height of 100; the unchanged frame shows
    // that the window has let it go. The controller keeps the view alive for the check.
    controller->height->constant = 100;
    loop.runPending();
    EXPECT_EQ(controller->view().frame(), makeRect(0, 59, 667, 316));
    EXPECT_EQ(window375->hostedInputView(), nullptr);
}

}  // namespace
