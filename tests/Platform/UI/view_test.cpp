/*
 * Checks the view tree, the layout and display passes, and the layers behind the views. Most tests
 * build a small tree of probe views that write their hooks into one log, run a pass and compare
 * the log with the expected order, clearing it first where entries from building the tree would
 * get in the way. Layout and display work from marks: setting a frame or asking explicitly marks a
 * view, and the pass visits what is marked and clears it. The layer test also covers nested
 * transactions, whose state is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Platform/UI/Layer.h"
#include "Platform/UI/View.h"
#include "Platform/UI/Window.h"

namespace {

using cg::makeRect;

// Records its hooks into a shared log.
class Probe : public ui::View {
  public:
    // The log is not owned and must outlive the probe, so the tests declare it before their views.
    Probe(std::string name, std::vector<std::string> *log) : name_(std::move(name)), log_(log) {}
    // The entry is written before onLayout runs, so whatever the callback triggers is logged after
    // it.
    void layoutSubviews() override {
        View::layoutSubviews();
        log_->push_back("layout " + name_);
        if (onLayout) {
            onLayout(*this);
        }
    }
    // The hook runs once the superview pointer has changed, so a null pointer here means the view
    // was taken out.
    void didMoveToSuperview() override {
        log_->push_back(std::string(superview() ? "moved " : "removed ") + name_);
    }
    // Fills the rectangle it is given, so that the recorded operation shows where the pass placed
    // this view's coordinates. The log entry is written even without a current context.
    void draw(const cg::Rect &rect) override {
        log_->push_back("draw " + name_);
        if (auto *c = ui::graphicsGetCurrentContext()) {
            c->fillRect(rect);
        }
    }
    // Optional and set per test, so that a view can frame others, or mark itself again, in the
    // middle of a pass.
    std::function<void(Probe &)> onLayout;

  private:
    std::string name_;
    std::vector<std::string> *log_;
};

TEST(ViewTree, AddInsertRemoveAndReAddBringsToFront) {
    std::vector<std::string> log;
    auto root = ui::make<ui::View>();
    auto a = ui::make<Probe>("a", &log), b = ui::make<Probe>("b", &log), c = ui::make<Probe>("c", &log);
    root->addSubview(a);
    root->addSubview(b);
    // Index 0 is the back of the order, so c comes before a and b although it was added last.
    root->insertSubview(c, 0);
    EXPECT_EQ(root->subviews(), (std::vector<std::shared_ptr<ui::View>>{c, a, b}));
    root->addSubview(c);  // already there: to the front, no second move hook
    EXPECT_EQ(root->subviews(), (std::vector<std::shared_ptr<ui::View>>{a, b, c}));
    EXPECT_EQ(log, (std::vector<std::string>{"moved a", "moved b", "moved c"}));

    // No cycles: a view cannot go into its own subtree.
    a->addSubview(root);
    // Together with the call before it this tries both a parent and the view itself as a child.
    // Either would close a ring of owning pointers and send a walk through the tree round forever,
    // so both are refused without a change.
    a->addSubview(a);
    EXPECT_TRUE(a->subviews().empty());
    EXPECT_EQ(root->superview(), nullptr);

    // A view owned only by its superview survives its own removal call.
    std::weak_ptr<ui::View> weakB = b;
    // Now root holds the only lasting reference, so taking the view out ends its life and weakB
    // expires.
    b.reset();
    weakB.lock()->removeFromSuperview();
    EXPECT_TRUE(weakB.expired());
    EXPECT_EQ(root->subviews().size(), 2u);

    // Moving between parents; a destroyed parent clears the back pointer.
    {
        auto other = ui::make<ui::View>();
        // Adding to a new parent also takes the view out of the old one, which leaves only c in
        // root. When the block ends, other is destroyed while the test still holds a, so the back
        // pointer must become null instead of dangling.
        other->addSubview(a);
        EXPECT_EQ(a->superview(), other.get());
        EXPECT_EQ(root->subviews().size(), 1u);
    }
    EXPECT_EQ(a->superview(), nullptr);
}

TEST(ViewTree, TagSearchAndCoordinateConversion) {
    auto root = ui::make<ui::View>(makeRect(0, 0, 320, 480));
    auto panel = ui::make<ui::View>(makeRect(10, 20, 100, 100));
    auto inner = ui::make<ui::View>(makeRect(5, 5, 10, 10));
    auto other = ui::make<ui::View>(makeRect(200, 0, 50, 50));
    inner->tag = 7;
    other->tag = 7;
    root->addSubview(panel);
    panel->addSubview(inner);
    root->addSubview(other);
    // Both inner and other carry tag 7. The search finishes the subtree of panel before it turns
    // to other, so the deeper view wins here.
    EXPECT_EQ(root->viewWithTag(7), inner.get());  // parents first, subviews in order
    EXPECT_EQ(root->viewWithTag(99), nullptr);

    // The origins add up on the way to the root: 10 + 5 and 20 + 5 give 15,25.
    EXPECT_EQ(inner->convertPointTo({0, 0}, root.get()), (cg::Point{15, 25}));
    // Between branches the point goes up to the common root and down again: 1,1 becomes 16,26
    // there, and subtracting the origin 200,0 of other gives -184,26. The From form below asks the
    // same question from the other side.
    EXPECT_EQ(inner->convertPointTo({1, 1}, other.get()), (cg::Point{-184, 26}));
    EXPECT_EQ(other->convertPointFrom({1, 1}, inner.get()), (cg::Point{-184, 26}));
    // The unit rectangle of a view seen from a sibling: its origin relative to it.
    EXPECT_EQ(inner->convertRectTo(makeRect(0, 0, 1, 1), panel.get()), makeRect(5, 5, 1, 1));
    // A scrolled superview (bounds origin moved) shifts what its subviews show.
    panel->setBounds(makeRect(0, 30, 100, 100));
    // Moving the bounds origin leaves the view's own frame alone and shifts its content: y falls
    // from 25 to 25 - 30 = -5.
    EXPECT_EQ(panel->frame(), makeRect(10, 20, 100, 100));
    EXPECT_EQ(inner->convertPointTo({0, 0}, root.get()), (cg::Point{15, -5}));
}

// Views that resize themselves or their children during layout must settle within a single
// layoutIfNeeded call, without running views that did not change.
TEST(LayoutPass, NestedAndSelfFramingViewsSettleInOnePass) {
    std::vector<std::string> log;
    auto outer = ui::make<Probe>("outer", &log);
    auto middle = ui::make<Probe>("middle", &log);
    auto leaf = ui::make<Probe>("leaf", &log);
    outer->addSubview(middle);
    middle->addSubview(leaf);
    outer->setFrame(makeRect(0, 0, 300, 200));
    // The outer view frames the middle one; the middle one frames its leaf and then itself (growing, which
    // marks it again: it runs once more and then stays).
    outer->onLayout = [&](Probe &self) {
        // Half of 300 gives the middle view a width of 150, and its height of 100 is below the 120
        // that it asks for itself.
        middle->setFrame(makeRect(0, 0, self.bounds().size.width / 2, 100));
    };
    middle->onLayout = [&](Probe &self) {
        leaf->setFrame(makeRect(0, 0, self.bounds().size.width, 10));
        // This guard lets the layout settle. In the first round the height grows from 100 to 120,
        // which marks the view again; in the second the height is already 120 and nothing is set.
        if (self.frame().size.height < 120) {
            self.setFrame(makeRect(0, 0, self.frame().size.width, 120));
        }
    };
    // Drops the "moved" entries that building the tree has logged.
    log.clear();
    outer->layoutIfNeeded();
    // The leaf keeps its size in the second round, so only the middle view runs again.
    EXPECT_EQ(log,
              (std::vector<std::string>{"layout outer", "layout middle", "layout leaf", "layout middle"}));
    EXPECT_EQ(middle->frame(), makeRect(0, 0, 150, 120));
    EXPECT_EQ(leaf->frame(), makeRect(0, 0, 150, 10));
    EXPECT_FALSE(outer->needsLayout() || middle->needsLayout() || leaf->needsLayout());

    log.clear();
    outer->layoutIfNeeded();  // nothing marked: nothing runs
    EXPECT_TRUE(log.empty());
}

// A view that marks itself during its own layout would loop forever, so the pass gives up after
// kLayoutIterationLimit runs and records an issue.
TEST(LayoutPass, AViewThatAlwaysAsksAgainStopsAtTheCapAndIsReportedOnce) {
    // The list of issues is shared between tests, so it is cleared before the check and again at
    // the end.
    ui::clearLayoutIssues();
    std::vector<std::string> log;
    auto restless = ui::make<Probe>("r", &log);
    restless->onLayout = [](Probe &self) { self.setNeedsLayout(); };
    restless->layoutIfNeeded();
    EXPECT_EQ(log.size(), static_cast<std::size_t>(ui::View::kLayoutIterationLimit));
    // The mark is cleared on giving up, though the last run had set it again.
    EXPECT_FALSE(restless->needsLayout());
    // Marks it by hand to run into the cap a second time; the list must still hold a single entry
    // for this view.
    restless->setNeedsLayout();
    restless->layoutIfNeeded();
    EXPECT_EQ(ui::layoutIssues().size(), 1u);
    ui::clearLayoutIssues();
}

// Subviews are adjusted by the setFrame call itself; no layout pass is run here.
TEST(LayoutPass, AutoresizingFollowsSizeChanges) {
    auto root = ui::make<ui::View>(makeRect(0, 0, 100, 100));
    auto fill = ui::make<ui::View>(makeRect(0, 0, 100, 60));
    fill->autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight;
    auto pinnedRight = ui::make<ui::View>(makeRect(80, 0, 20, 20));
    pinnedRight->autoresizingMask = ui::Autoresizing::FlexibleLeftMargin;
    auto fixed = ui::make<ui::View>(makeRect(0, 0, 10, 10));
    root->addSubview(fill);
    root->addSubview(pinnedRight);
    root->addSubview(fixed);
    // The root grows by 100 in width and 50 in height. The flexible view takes up both, 100 + 100
    // and 60 + 50, the one with a flexible left margin moves from x 80 to 180, and the one without
    // a mask stays as it was.
    root->setFrame(makeRect(0, 0, 200, 150));
    EXPECT_EQ(fill->frame(), makeRect(0, 0, 200, 110));
    EXPECT_EQ(pinnedRight->frame(), makeRect(180, 0, 20, 20));
    EXPECT_EQ(fixed->frame(), makeRect(0, 0, 10, 10));
}

// A display pass draws marked views, parents before children, and leaves out a hidden view
// together with its subtree.
TEST(DisplayPass, DrawsMarkedVisibleViewsTranslatedWithTheContextCurrent) {
    std::vector<std::string> log;
    auto root = ui::make<Probe>("root", &log);
    auto shown = ui::make<Probe>("shown", &log);
    auto hidden = ui::make<Probe>("hidden", &log);
    auto underHidden = ui::make<Probe>("under", &log);
    root->setFrame(makeRect(0, 0, 100, 100));
    shown->setFrame(makeRect(10, 20, 5, 5));
    hidden->setHidden(true);
    root->addSubview(shown);
    root->addSubview(hidden);
    hidden->addSubview(underHidden);
    log.clear();
    cg::RecordingContext context;
    root->displayIfNeeded(context);
    EXPECT_EQ(log, (std::vector<std::string>{"draw root", "draw shown"}));
    // The current context is set for the length of the pass only.
    EXPECT_EQ(ui::graphicsGetCurrentContext(), nullptr);
    std::vector<cg::Rect> fills;
    for (const auto &op : context.operations()) {
        if (op.type == cg::DrawOperationType::FillRect) {
            fills.push_back(op.rect);
        }
    }
    // The second fill is recorded at 10,20, the place of the view in the root, because the pass
    // translates the context before it calls draw.
    EXPECT_EQ(fills, (std::vector<cg::Rect>{makeRect(0, 0, 100, 100), makeRect(10, 20, 5, 5)}));
    log.clear();
    // The first pass cleared the marks, so a second one draws nothing. A view marked afterwards is
    // drawn alone, without its parent.
    root->displayIfNeeded(context);
    EXPECT_TRUE(log.empty());
    shown->setNeedsDisplay();
    root->displayIfNeeded(context);
    EXPECT_EQ(log, (std::vector<std::string>{"draw shown"}));
}

TEST(Layers, SublayersOrderByZPositionAndKeepValues) {
    auto view = ui::make<ui::View>(makeRect(0, 0, 10, 10));
    auto a = std::make_shared<ca::Layer>();
    auto b = std::make_shared<ca::ShapeLayer>();
    auto c = std::make_shared<ca::Layer>();
    a->zPosition = 1;
    view->layer().addSublayer(a);
    view->layer().addSublayer(b);
    view->layer().addSublayer(c);
    // Layers with equal zPosition keep the order in which they were added, so b stays before c,
    // while a was added first but is drawn last because of its 1.
    auto order = view->layer().sublayersInDrawingOrder();
    EXPECT_EQ(order, (std::vector<std::shared_ptr<ca::Layer>>{b, c, a}));
    c->zPosition = std::nan("");  // a NaN must not break the sort: it counts as 0, after b and before a
    EXPECT_EQ(view->layer().sublayersInDrawingOrder(), (std::vector<std::shared_ptr<ca::Layer>>{b, c, a}));
    c->zPosition = 0;
    EXPECT_EQ(b->fillColor, ui::Color::blackColor());
    EXPECT_FALSE(b->strokeColor.has_value());
    EXPECT_EQ(a->shadowOffset, (cg::Size{0, -3}));
    // Sublayers are held by shared pointers, so a layer inside itself would keep itself alive
    // forever.
    view->layer().addSublayer(view->layerPointer());  // itself: refused
    EXPECT_EQ(view->layer().sublayers().size(), 3u);
    // The view's alpha is passed on to its layer. 0.5 has an exact binary form, so comparing for
    // equality is fine.
    view->setAlpha(0.5);
    EXPECT_EQ(view->layer().opacity, 0.5);

    // Transaction state is static and outlives a single test, so start from a known depth.
    ca::Transaction::resetForTesting();
    ca::Transaction::begin();
    ca::Transaction::setDisableActions(true);
    // A nested transaction starts with its own setting and does not inherit the true of the outer
    // one; committing it brings the outer value back.
    ca::Transaction::begin();
    EXPECT_EQ(ca::Transaction::depth(), 2u);
    EXPECT_FALSE(ca::Transaction::disableActions());
    ca::Transaction::commit();
    EXPECT_TRUE(ca::Transaction::disableActions());
    ca::Transaction::commit();
    // The depth is unsigned, so one commit too many must leave it at zero instead of wrapping
    // round to a huge number.
    ca::Transaction::commit();  // unbalanced: ignored
    EXPECT_EQ(ca::Transaction::depth(), 0u);
}

}  // namespace
