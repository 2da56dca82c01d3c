/*
 * Checks how KeyboardLayout hands out key views as pages change. In pooled mode layoutKeys hides
 * views that the page does not need, reuses existing ones by size, makes new ones only when none
 * are left, and rebuilds the maps between keys and views; in unpooled mode each key position keeps
 * a view of its own. Most tests lay out one page after another on the same layout, since the
 * pool's state carries over from call to call, and then inspect the pool, the maps and the report
 * passed to the callback.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "Keyboard/View/ImageKey.h"
#include "Keyboard/View/ShiftShape.h"
#include "tests/Keyboard/Controller/LayoutTestSupport.h"

namespace {

using nuvaro::KeyboardLayout;
using nuvaro::ShiftState;
using nuvaro_test::characters;
using nuvaro_test::key;
using nuvaro_test::Type;

class KeyPool : public nuvaro_test::LayoutTest {};

// What the callback of layoutKeys delivered. The three lists run in parallel, one entry per
// reported key. The calls count tells a callback with empty lists from one that never came.
struct Report {
    std::vector<KeyboardLayout::KeyRef> keys;
    std::vector<cg::Rect> frames;
    std::vector<std::string> outputs;
    int calls = 0;
};

// Lays out one page and returns the report. The callback gets references, so the lists are copied
// to outlive the call. Standard output is captured and dropped, because layoutKeys prints; a test
// that needs the printed line has to call layoutKeys itself.
Report layOut(KeyboardLayout &layout, std::intptr_t page, ShiftState shift = ShiftState::Disabled) {
    Report report;
    testing::internal::CaptureStdout();
    layout.layoutKeys(page, shift.uppercase(), shift.uppercase(), shift,
                      [&](const auto &keys, const auto &frames, const auto &outputs) {
                          report.keys = keys;
                          report.frames = frames;
                          report.outputs = outputs;
                          ++report.calls;
                      });
    testing::internal::GetCapturedStdout();
    return report;
}

// Counts over the whole pool, so with pooled views the result is the pool size minus the keys on
// show: 33 views with the 30-key page leave 3.
std::size_t hiddenViews(const KeyboardLayout &layout) {
    return static_cast<std::size_t>(std::count_if(layout.keyPool.begin(), layout.keyPool.end(),
                                                  [](const auto &view) { return view->isHidden(); }));
}

// Going from 33 keys to 30 and back must neither drop views nor add any. For each key the test
// follows the maps both ways, key to view and view to key, and checks that the view is attached to
// the holder and reports to the layout.
TEST_F(KeyPool, PagesOfThirtyThreeThirtyAndThirtyThreeKeysShareThirtyThreeViews) {
    auto layout = makeLayout();
    const std::pair<int, std::size_t> steps[] = {{0, 0}, {1, 3}, {0, 0}};
    for (const auto &[page, hidden] : steps) {
        SCOPED_TRACE(page);
        layOut(*layout, page);
        EXPECT_EQ(layout->keyPool.size(), 33u);
        EXPECT_EQ(hiddenViews(*layout), hidden);
        std::size_t keys = 0;
        for (const auto &row : model->pages[static_cast<std::size_t>(page)]->rows) {
            for (const auto &k : row) {
                ++keys;
                const auto view = layout->viewForKey(*k);
                ASSERT_TRUE(view);
                EXPECT_FALSE(view->isHidden());
                EXPECT_EQ(layout->keyForView(*view), k);
                EXPECT_EQ(view->superview(), holder.get());
                EXPECT_EQ(view->delegate(), layout.get());
            }
        }
        // In pooled mode the maps describe the current page only. Entries left from the previous
        // page would make them larger than the number of keys.
        EXPECT_EQ(layout->modelToView.size(), keys);
        EXPECT_EQ(layout->viewToModel.size(), keys);
    }
    // The numbers page's keys have no view while the letters page shows, and a hidden view has no key.
    EXPECT_FALSE(layout->viewForKey(*model->pages[1]->rows[0][0]));
    layOut(*layout, 1);
    for (const auto &view : layout->keyPool) {
        if (view->isHidden()) {
            EXPECT_FALSE(layout->keyForView(*view));
        }
    }
    // Every view is a picture key view.
    EXPECT_TRUE(std::dynamic_pointer_cast<nuvaro::ImageKey>(layout->keyPool.front()));
}

TEST_F(KeyPool, TheSamePageAgainReusesViewsOfTheExactSizeAndMakesNone) {
    auto layout = makeLayout();
    layOut(*layout, 0);
    // Keyed by address, which stays valid because the pool keeps its views alive. If the second
    // pass used a view that was not there before, the lookup with at would throw and fail the
    // test.
    std::map<const nuvaro::KeyboardKey *, cg::Size> before;
    for (const auto &view : layout->keyPool) {
        before[view.get()] = view->frame().size;
    }
    const Report report = layOut(*layout, 0);
    EXPECT_EQ(layout->keyPool.size(), 33u);
    for (const auto &[k, view] : layout->modelToView) {
        EXPECT_EQ(before.at(view.get()), view->frame().size);
    }
    EXPECT_EQ(report.calls, 1);
}

// Covers the order of choice: a view of the right size first, then any leftover view, and a new
// one last. Going from two keys to three therefore makes one view, not three, and returning to two
// keys leaves one of the three hidden.
TEST_F(KeyPool, LeftoverViewsOfOtherSizesComeBeforeNewOnes) {
    model->pages[7]->rows = {characters("ab")};
    model->pages[8]->rows = {characters("abc")};
    auto layout = makeLayout();
    layOut(*layout, 7);
    ASSERT_EQ(layout->keyPool.size(), 2u);
    const cg::Size two = layout->keyPool[0]->frame().size;
    layOut(*layout, 8);
    EXPECT_EQ(layout->keyPool.size(), 3u);  // two reused at another size, one made
    EXPECT_NE(layout->keyPool[0]->frame().size, two);
    layOut(*layout, 7);
    EXPECT_EQ(layout->keyPool.size(), 3u);
    EXPECT_EQ(hiddenViews(*layout), 1u);
}

// The extra keys are added to the model before the first layout. The upper-case-only key is laid
// out in lower case and must still be reported with "Ä", so its upper-case output serves as the
// fallback.
TEST_F(KeyPool, ReportsOnlyKeysThatTypeText) {
    auto upperOnly = key(Type::Character);
    upperOnly->uppercaseOutput = "Ä";
    auto emptyOutput = key(Type::Character);
    emptyOutput->lowercaseOutput = "";
    model->pages[0]->rows[0].push_back(upperOnly);
    model->pages[0]->rows[0].push_back(emptyOutput);
    auto layout = makeLayout();
    testing::internal::CaptureStdout();
    Report report;
    layout->layoutKeys(0, false, false, ShiftState::Disabled,
                       [&](const auto &keys, const auto &frames, const auto &outputs) {
                           report = {keys, frames, outputs, 1};
                       });
    const std::string line = testing::internal::GetCapturedStdout();
    // 26 letters, the space, the upper-case-only key and the key with an empty output; not shift, backspace,
    // mode, globe, emoji nor return ("\n").
    ASSERT_EQ(report.keys.size(), 29u);
    ASSERT_EQ(report.frames.size(), 29u);
    ASSERT_EQ(report.outputs.size(), 29u);
    std::string joined;
    // Index i must mean the same key in all three lists, and the reported frame must be the one
    // the view really has, not a value from before placement.
    for (std::size_t i = 0; i < report.keys.size(); ++i) {
        EXPECT_EQ(report.outputs[i], report.keys[i]->outputForCase(false));
        EXPECT_EQ(report.frames[i], layout->viewForKey(*report.keys[i])->frame());
        joined += report.outputs[i];
    }
    EXPECT_NE(std::find(report.outputs.begin(), report.outputs.end(), "Ä"), report.outputs.end());
    EXPECT_NE(std::find(report.outputs.begin(), report.outputs.end(), " "), report.outputs.end());
    // The printed line ends with the reported outputs joined in report order, so print and
    // callback have to go through the keys in the same sequence.
    EXPECT_NE(line.find(joined + "\n"), std::string::npos);
}

// With a height of zero generateKeyFrames gives no result, so nothing can be placed. The callback
// still has to come exactly once, with empty lists, so that a caller waiting for it is not left
// hanging.
TEST_F(KeyPool, EmptyBoundsReportNothingButStillShowTheRightViews) {
    auto layout = makeLayout();
    layOut(*layout, 0);
    holder->setFrame(cg::makeRect(0, 0, 375, 0));
    const Report report = layOut(*layout, 1);
    EXPECT_EQ(report.calls, 1);
    EXPECT_TRUE(report.keys.empty() && report.frames.empty() && report.outputs.empty());
    // Nothing was placed: the letters page's views are still filed, and hidden since page 1 was asked for.
    EXPECT_EQ(layout->keyPool.size(), 33u);
    EXPECT_EQ(hiddenViews(*layout), 33u);
}

// A reused view may still carry a highlight or a popup from its last use. Both are set by hand
// here, and the next layout has to remove them.
TEST_F(KeyPool, PlacementCapsAndColoursTheViewsAndClearsPressedState) {
    auto layout = makeLayout();
    layOut(*layout, 0);
    auto q = layout->viewForKey(*model->pages[0]->rows[0][0]);
    q->setHighlighted(true);
    q->showPopup();
    layOut(*layout, 0, ShiftState::Locked);
    // Looked up again because a layout rebuilds the maps and may give the key another view.
    q = layout->viewForKey(*model->pages[0]->rows[0][0]);
    EXPECT_FALSE(q->isHighlighted());
    EXPECT_FALSE(q->popup);
    EXPECT_EQ(q->text(), "Q");
    EXPECT_EQ(q->color(), ui::Color::whiteColor());
    const auto shift = layout->viewForKey(*model->pages[0]->rows[2][0]);
    // With shift locked the shift key is highlighted on purpose, so this highlight has to survive
    // the clearing of pressed state that the letter key above went through.
    EXPECT_TRUE(shift->isHighlighted());
    ASSERT_TRUE(std::dynamic_pointer_cast<nuvaro::ShiftShape>(shift->shape()));
    EXPECT_TRUE(std::static_pointer_cast<nuvaro::ShiftShape>(shift->shape())->withLock());
}

// Hiding the views of other pages' keys must not touch a key that is on the current page too. Both
// pages are tried, so the mistake shows whether the other page comes before or after the current
// one.
TEST_F(KeyPool, AKeyTheModelHoldsOnTwoPagesStaysShownOnThePageLaidOut) {
    const auto q = model->pages[0]->rows[0][0];
    model->pages[1]->rows[0][0] = q;  // one key object on the letters and the numbers page
    for (const int page : {0, 1}) {
        SCOPED_TRACE(page);
        auto layout = makeLayout();
        layOut(*layout, page);
        const auto view = layout->viewForKey(*q);
        ASSERT_TRUE(view);
        EXPECT_FALSE(view->isHidden());
    }
}

class UnpooledLayout : public KeyboardLayout {
  public:
    using KeyboardLayout::KeyboardLayout;
    bool shouldPoolKeys() const override { return false; }
};

TEST_F(KeyPool, UnpooledModeMakesOneViewPerKeyPositionOnce) {
    // The first layout makes the views for all pages at once, though only page 0 is shown, which
    // leaves 105 - 33 = 72 hidden. Identifiers are built from zero-based page, row and key
    // positions: "p100r3k7" is the eighth key in the fourth row of page 100.
    UnpooledLayout layout(model, holder.get(), std::make_shared<nuvaro::LayoutConstants>(),
                          std::make_shared<nuvaro::GlobalColors>(), false, false);
    layOut(layout, 0);
    // 33 + 30 + 42 positions, each under its own identifier.
    EXPECT_EQ(layout.keyPool.size(), 105u);
    EXPECT_EQ(layout.nonPooledMap.size(), 105u);
    EXPECT_EQ(layout.nonPooledMap.at("p0r0k0"), layout.viewForKey(*model->pages[0]->rows[0][0]));
    EXPECT_EQ(layout.nonPooledMap.at("p100r3k7"), layout.viewForKey(*model->pages[100]->rows[3][7]));
    EXPECT_EQ(hiddenViews(layout), 105u - 33u);
    layOut(layout, 1);
    EXPECT_EQ(layout.keyPool.size(), 105u);
    EXPECT_EQ(hiddenViews(layout), 105u - 30u);
    EXPECT_EQ(layout.modelToView.size(), 105u);  // the maps accumulate
    // A new glyph view for every request.
    EXPECT_NE(layout.getShape(nuvaro::ShiftShape::shapeClass()),
              layout.getShape(nuvaro::ShiftShape::shapeClass()));
}

// Unlike the unpooled mode, repeated requests for one glyph class return the same view, so a
// change made through one holder is seen by the others. It starts with a zero frame and has to be
// sized by whoever uses it.
TEST_F(KeyPool, OneGlyphViewPerClassInPooledMode) {
    auto layout = makeLayout();
    EXPECT_FALSE(layout->initialized);
    layout->initialize();
    EXPECT_TRUE(layout->initialized);
    EXPECT_TRUE(layout->keyPool.empty());  // nothing is made before the first page
    const auto shift = layout->getShape(nuvaro::ShiftShape::shapeClass());
    EXPECT_EQ(layout->getShape(nuvaro::ShiftShape::shapeClass()), shift);
    EXPECT_EQ(layout->shapePool.size(), 1u);
    EXPECT_EQ(shift->frame(), cg::zeroRect());
}

TEST_F(KeyPool, DegeneratePagesGiveFramesThatAreNotFiniteAndThePoolStillWorks) {
    // A landscape page whose longest row has two keys, and one whose rows with sides have four.
    model = nuvaro_test::keyboard(
            {{0, nuvaro_test::lettersPage()},
             {100, {characters("ab")}},
             {101,
              {{key(Type::Other), key(Type::Shift), key(Type::Backspace), key(Type::Other)},
               {key(Type::adjust_Left), key(Type::Character, "a"), key(Type::adjust_Right)}}}});
    setScreen(667, 375);
    holder->setFrame(cg::makeRect(0, 0, 667, 162));
    auto layout = makeLayout();
    // The second round meets views that were filed under sizes that are not finite in the first,
    // and layoutIfNeeded makes the views lay themselves out with such frames as well.
    for (int round = 0; round < 2; ++round) {
        for (const int page : {100, 101, 0}) {
            SCOPED_TRACE(page);
            layOut(*layout, page);
            holder->layoutIfNeeded();
        }
    }
    const auto frames = layout->generateKeyFrames(*model, holder->bounds(), 100);
    ASSERT_TRUE(frames);
    // Page 100 counts two keys fewer in its longest row, so a row of two leaves zero keys to
    // divide the width by. This confirms that the rounds above really did run with such frames.
    bool anyNotFinite = false;
    for (const auto &[k, frame] : *frames) {
        anyNotFinite |= !std::isfinite(frame.origin.x) || !std::isfinite(frame.size.width);
    }
    EXPECT_TRUE(anyNotFinite);
    // The pages hold 2, 7 and 33 keys, 42 together. A pool that failed to find its views again
    // would grow with each round and pass that number.
    EXPECT_LE(layout->keyPool.size(), 42u);

    // A view whose frame size is not a number is filed and found again.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    layout->keyPool.front()->setFrame(cg::makeRect(0, 0, nan, 30));
    // Views are filed by the size they have at this moment, so the frame has to be set before the
    // reset. The lookup then uses a NaN of the other sign and another origin, and must still find
    // the view, because only the size counts and NaNs match each other.
    layout->resetKeyPool();
    const auto found = layout->pooledKey(key(Type::Character), *model, cg::makeRect(5, 5, -nan, 30));
    EXPECT_EQ(found, layout->keyPool.front());
}

}  // namespace
