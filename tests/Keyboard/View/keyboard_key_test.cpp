/*
 * Tests the key view as a whole: the views it builds, how it passes text, glyphs, frames and
 * colours on to them, and which assignments cause work. A layout pass with a new, non-empty size
 * leads to a refresh, which hands the outline's paths to the shape views and ends with a colour
 * update. Colour, flag and state setters recolour at once, without a layout pass. CountingKey
 * makes these calls countable. Some tests write to shared objects such as the standard user
 * defaults, the default notification centre and the main screen, so the order of writing to them
 * and creating a key matters.
 */
#include "Keyboard/View/KeyboardKey.h"

#include <gtest/gtest.h>

#include "Keyboard/View/BackspaceShape.h"
#include "Keyboard/View/ShiftShape.h"
#include "tests/Keyboard/View/KeyViewTestSupport.h"

namespace {

using nuvaro::KeyboardKey;
using nuvaro_test::expectRect;

// Adds nothing to the shared fixture; it only gives these tests their own suite name.
class KeyView : public nuvaro_test::KeyViewTest {};

// A key view that counts its refreshes and colour updates.
class CountingKey : public KeyboardKey {
  public:
    // While the base constructor runs, virtual calls do not reach the overrides below, so the
    // counters cover only what happens after construction.
    CountingKey() : KeyboardKey(std::nullopt) {}
    // Each override counts first and then calls the base, so a counting key still behaves like a
    // real one.
    void refreshViews() override {
        ++refreshes;
        KeyboardKey::refreshViews();
    }
    void updateColors() override {
        ++colorUpdates;
        KeyboardKey::updateColors();
    }
    void themeChange(const ns::Notification &notification) override {
        ++themeChanges;
        KeyboardKey::themeChange(notification);
    }
    int refreshes = 0;
    int colorUpdates = 0;
    int themeChanges = 0;
};

// Reads everything straight after construction, with no layout pass and no setter in between. The
// values are therefore the constructor's own, and a changed default shows up here first.
TEST_F(KeyView, ANewKeyViewHasItsDefaultsAndItsViewTree) {
    auto key = ui::make<KeyboardKey>(nuvaro::VibrancyType::DarkRegular);
    EXPECT_EQ(key->frame(), cg::zeroRect());
    EXPECT_EQ(key->vibrancy, nuvaro::VibrancyType::DarkRegular);
    EXPECT_EQ(key->text(), "");
    EXPECT_EQ(key->color(), ui::Color::whiteColor());
    EXPECT_EQ(key->underColor(), ui::Color::grayColor());
    EXPECT_EQ(key->borderColor(), ui::Color::blackColor());
    EXPECT_EQ(key->textColor(), ui::Color::blackColor());
    EXPECT_EQ(key->popupColor(), ui::Color::whiteColor());
    // The four optionals are joined, so a single preset colour is enough to fail the check. They
    // stay empty only while no theme colours are stored.
    EXPECT_FALSE(key->downColor() || key->downUnderColor() || key->downBorderColor() || key->downTextColor());
    EXPECT_TRUE(key->drawUnder());
    EXPECT_TRUE(key->drawOver());
    EXPECT_FALSE(key->drawBorder());
    EXPECT_EQ(key->underOffset(), 1.0);
    EXPECT_EQ(key->labelInset(), 0);
    EXPECT_FALSE(key->popupDirection || key->popup || key->connector || key->popupLabel || key->shape());
    EXPECT_EQ(key->delegate(), nullptr);

    // Back to front: shadow, face, under-strip, border, outline holding the label.
    const std::vector<std::shared_ptr<ui::View>> tree = {key->shadowView, key->displayView, key->underView,
                                                         key->borderView, key->background};
    // Compares the whole list, so an extra subview or a changed stacking order fails as well. The
    // label is not in it because it hangs under the outline.
    EXPECT_EQ(key->subviews(), tree);
    EXPECT_EQ(key->label->superview(), key->background.get());
    EXPECT_EQ(key->shadowView->layer().sublayers().front(), key->shadowLayer);
    EXPECT_EQ(key->background->cornerRadius, 5);
    EXPECT_EQ(key->background->underOffset, 1);

    EXPECT_DOUBLE_EQ(key->shadowLayer->shadowOpacity, 0.4);
    EXPECT_DOUBLE_EQ(key->shadowLayer->shadowRadius, 4);
    EXPECT_EQ(key->shadowLayer->shadowOffset, (cg::Size{0, 3}));
    EXPECT_EQ(key->shadowLayer->shadowColor, ui::Color::blackColor());
    EXPECT_FALSE(key->shadowLayer->shadowPath);
    EXPECT_EQ(key->borderView->lineWidth(), 0.5);
    EXPECT_EQ(key->borderView->fillColor(), ui::Color::clearColor());
    EXPECT_FALSE(key->displayView->isOpaque || key->underView->isOpaque || key->borderView->isOpaque);
    EXPECT_EQ(key->label->textAlignment, ui::TextAlignment::Center);
    EXPECT_EQ(key->label->baselineAdjustment, ui::BaselineAdjustment::AlignCenters);
    EXPECT_TRUE(key->label->adjustsFontSizeToFitWidth);
    EXPECT_DOUBLE_EQ(key->label->minimumScaleFactor, 0.1);
    EXPECT_EQ(key->label->numberOfLines, 1);
    EXPECT_FALSE(key->label->isUserInteractionEnabled);
    // No colour update has run yet: the face still has the shape layer's default.
    EXPECT_FALSE(key->displayView->fillColor());
}

// The stored values must be written before the key is made, since its constructor reads them. The
// key colour fills both the pop-up and the pressed colour, the text colour only the pressed text.
// Hex text is accepted with or without the leading # and in either letter case, and colours with
// no stored value stay empty.
TEST_F(KeyView, StoredThemeColoursArePreloadedWhateverTheThemeFlag) {
    auto &defaults = ns::UserDefaults::standard();
    defaults.setString("keyColor", "#FF0000");
    defaults.setString("keyTextcolor", "00ff00");
    defaults.setBool("iskeyboardTheme", false);
    auto key = ui::make<KeyboardKey>(std::nullopt);
    EXPECT_EQ(key->popupColor(), ui::Color::rgba(1, 0, 0));
    EXPECT_EQ(key->downColor(), ui::Color::rgba(1, 0, 0));
    EXPECT_EQ(key->downTextColor(), ui::Color::rgba(0, 1, 0));
    EXPECT_FALSE(key->downUnderColor());
    EXPECT_FALSE(key->downBorderColor());

    // A value that is not text is skipped like an absent one.
    defaults.setInteger("keyUnderLinecolor", 7);
    // A new key is needed, because the first one read its colours before this value was stored.
    EXPECT_FALSE(ui::make<KeyboardKey>(std::nullopt)->downUnderColor());
}

// Setting a text is what registers the key. Doing it twice must leave one registration, otherwise
// a single post would call the handler twice. A key that never got a text hears nothing.
TEST_F(KeyView, TextRegistersForTheThemeOnceAndTheRegistrationEndsWithTheView) {
    auto twice = ui::make<CountingKey>();
    auto once = ui::make<CountingKey>();
    auto never = ui::make<CountingKey>();
    auto dropped = ui::make<CountingKey>();
    twice->setText("a");
    twice->setText("a");
    once->setText("b");
    dropped->setText("c");
    EXPECT_EQ(ns::NotificationCenter::defaultCenter().registrations(*twice).size(), 1u);
    EXPECT_EQ(ns::NotificationCenter::defaultCenter().registrations(*twice).front().selector,
              "themeChangeWithNotification:");
    // Destroyed before the post, so the notification goes out when one former observer no longer
    // exists.
    dropped.reset();
    // The name has to match the registered one letter for letter, in exactly this spelling.
    ns::NotificationCenter::defaultCenter().post("theameChange");
    EXPECT_EQ(twice->themeChanges, 1);
    EXPECT_EQ(once->themeChanges, 1);
    EXPECT_EQ(never->themeChanges, 0);
}

TEST_F(KeyView, TextAndInsetFrameTheLabel) {
    auto key = ui::make<KeyboardKey>(std::nullopt);
    key->setLabelInset(3);
    key->setText("q");
    EXPECT_EQ(key->label->text, "q");
    // At zero size the label takes a negative size until the next layout pass.
    EXPECT_EQ(key->label->frame(), cg::makeRect(3, 3, -6, -6));
    key->setFrame(cg::makeRect(10, 10, 40, 50));
    key->layoutIfNeeded();
    // The inset comes off both sides: 40 - 6 = 34 and 50 - 6 = 44. The origin is (3, 3) and not
    // (13, 13) because the label is placed inside the outline, not in the key's parent.
    EXPECT_EQ(key->label->frame(), cg::makeRect(3, 3, 34, 44));

    // The inset it already has leaves a hand-made frame alone; another value re-frames at once.
    key->label->setFrame(cg::makeRect(0, 0, 1, 1));
    key->setLabelInset(3);
    EXPECT_EQ(key->label->frame(), cg::makeRect(0, 0, 1, 1));
    key->setLabelInset(0);
    EXPECT_EQ(key->label->frame(), cg::makeRect(0, 0, 40, 50));

    // Text assignments and frame assignments re-centre the label.
    key->label->textAlignment = ui::TextAlignment::Left;
    // This is the frame the key already has, so assigning it is enough to re-centre the label,
    // even with nothing changed.
    key->setFrame(cg::makeRect(10, 10, 40, 50));
    EXPECT_EQ(key->label->textAlignment, ui::TextAlignment::Center);
}

TEST_F(KeyView, GlyphsSitFourPointsInsideAndReplaceTheText) {
    auto key = ui::make<KeyboardKey>(std::nullopt);
    key->setFrame(cg::makeRect(0, 0, 40, 50));
    key->setText("del");
    auto backspace = ui::make<nuvaro::BackspaceShape>();
    key->setShape(backspace);
    EXPECT_EQ(key->text(), "");
    EXPECT_EQ(backspace->superview(), key.get());
    EXPECT_EQ(key->subviews().back(), backspace);
    // Framed at once, without a layout pass: 40 - 2 * 4 = 32 by 50 - 2 * 4 = 42.
    EXPECT_EQ(backspace->frame(), cg::makeRect(4, 4, 32, 42));
    EXPECT_TRUE(backspace->needsLayout());

    // Another glyph: the old one stays where it is.
    auto shift = ui::make<nuvaro::ShiftShape>();
    key->setShape(shift);
    // A caller that swaps glyphs must remove the old one itself, or both remain subviews of the
    // key.
    EXPECT_EQ(backspace->superview(), key.get());
    EXPECT_EQ(shift->superview(), key.get());

    // None: the glyph goes, the text stays as it is.
    key->setText("x");
    key->setShape(nullptr);
    // Clearing removes the current glyph, here the second one.
    EXPECT_EQ(shift->superview(), nullptr);
    EXPECT_EQ(key->text(), "x");
}

TEST_F(KeyView, LayoutWorksOnlyForANewNonEmptySize) {
    auto key = ui::make<CountingKey>();
    // One zero side is enough for the size to count as empty. The pass then skips the refresh and
    // leaves oldBounds unset, so the first real size is still seen as new.
    key->setFrame(cg::makeRect(0, 0, 0, 50));
    key->layoutIfNeeded();
    EXPECT_EQ(key->refreshes, 0);
    EXPECT_FALSE(key->oldBounds);
    EXPECT_EQ(key->background->frame(), cg::zeroRect());
    EXPECT_TRUE(key->shadowView->isHidden());
    EXPECT_TRUE(key->borderView->isHidden());

    key->setFrame(cg::makeRect(20, 30, 40, 50));
    key->layoutIfNeeded();
    EXPECT_EQ(key->refreshes, 1);
    // Bounds are stored, not the frame, so the origin is (0, 0) although the key sits at (20, 30).
    // This is why a mere move does not count as a change.
    EXPECT_EQ(key->oldBounds, cg::makeRect(0, 0, 40, 50));
    EXPECT_EQ(key->background->frame(), cg::makeRect(0, 0, 40, 50));
    for (ui::View *view : std::initializer_list<ui::View *>{key->displayView.get(), key->underView.get(),
                                                            key->borderView.get(), key->shadowView.get()}) {
        EXPECT_EQ(view->frame(), cg::makeRect(0, 0, 40, 50));
    }

    // Moved, same size: nothing more.
    key->setFrame(cg::makeRect(100, 30, 40, 50));
    // Forces a pass, so the unchanged count shows that the size test held and not just that no
    // layout ran.
    key->setNeedsLayout();
    key->layoutIfNeeded();
    EXPECT_EQ(key->refreshes, 1);

    key->setFrame(cg::makeRect(100, 30, 41, 50));
    // One point of width is enough for a second refresh.
    key->layoutIfNeeded();
    EXPECT_EQ(key->refreshes, 2);
}

// With no pop-up, the shape views must show exactly what the outline built. Face and border are
// compared by their elements, the under-strip by pointer.
TEST_F(KeyView, RefreshMergesTheOutlineIntoTheShapeViewsAndRecolours) {
    auto key = ui::make<KeyboardKey>(std::nullopt);
    key->setFrame(cg::makeRect(0, 0, 40, 50));
    key->layoutIfNeeded();
    const auto &outline = *key->background;
    ASSERT_TRUE(key->displayView->curve());
    EXPECT_EQ(key->displayView->curve()->elements(), outline.fillPath->elements());
    // The view holds the outline's own path object here, so changing that path in place would
    // change the view's curve too.
    EXPECT_EQ(key->underView->curve(), outline.underPath);
    // Joins the edges in the order of edgePaths; the border view must hold them as one path in
    // that same order.
    std::vector<cg::PathElement> border;
    for (const auto &edge : outline.edgePaths) {
        border.insert(border.end(), edge->elements().begin(), edge->elements().end());
    }
    EXPECT_EQ(key->borderView->curve()->elements(), border);
    // No pop-up: the shadow path is left as it was.
    EXPECT_FALSE(key->shadowLayer->shadowPath);
    // The refresh ends with a colour update.
    EXPECT_EQ(key->displayView->fillColor(), ui::Color::whiteColor());
    EXPECT_EQ(key->underView->fillColor(), ui::Color::grayColor());
    EXPECT_EQ(key->borderView->strokeColor(), ui::Color::blackColor());
    // Zero means that every transaction opened during the layout was also closed.
    EXPECT_EQ(ca::Transaction::depth(), 0u);
}

// Each write assigns the value the key already has, so the setters must recolour without comparing
// old and new. Exactly one update is expected per write; a setter that called another recolouring
// setter would give two.
TEST_F(KeyView, EveryColourFlagAndStateAssignmentRecolours) {
    auto key = ui::make<CountingKey>();
    const std::vector<std::function<void()>> writes = {
            [&] { key->setColor(key->color()); },
            [&] { key->setUnderColor(key->underColor()); },
            [&] { key->setBorderColor(key->borderColor()); },
            [&] { key->setPopupColor(key->popupColor()); },
            [&] { key->setTextColor(key->textColor()); },
            [&] { key->setDownColor(std::nullopt); },
            [&] { key->setDownUnderColor(std::nullopt); },
            [&] { key->setDownBorderColor(std::nullopt); },
            [&] { key->setDownTextColor(std::nullopt); },
            [&] { key->setDrawUnder(true); },
            [&] { key->setDrawOver(true); },
            [&] { key->setDrawBorder(false); },
            [&] { key->setUnderOffset(1); },
            [&] { key->setEnabled(true); },
            [&] { key->setSelected(false); },
            [&] { key->setHighlighted(false); },
            [&] { key->setShape(nullptr); },
    };
    for (std::size_t i = 0; i < writes.size(); ++i) {
        // Reset before each write, so that one setter's count cannot hide another's.
        key->colorUpdates = 0;
        writes[i]();
        EXPECT_EQ(key->colorUpdates, 1) << "write " << i;
    }
    // `drawBorder` false does not hide the border; no flag is read by the drawing.
    key->setFrame(cg::makeRect(0, 0, 40, 50));
    key->layoutIfNeeded();
    EXPECT_EQ(key->borderView->strokeColor(), ui::Color::blackColor());
}

// The screen scale is read when the setter is called, so it is changed before each call. Switching
// off also stores the scale, which is why 2 is expected the second time and not the earlier 3.
TEST_F(KeyView, RasterisationSwitchesTheThreeShapeViewsAtTheScreenScale) {
    ui::Screen::main().setScale(3);
    auto key = ui::make<KeyboardKey>(std::nullopt);
    key->setShouldRasterize(true);
    for (const auto &view : {key->displayView, key->borderView, key->underView}) {
        EXPECT_TRUE(view->layer().shouldRasterize);
        EXPECT_EQ(view->layer().rasterizationScale, 3);
    }
    ui::Screen::main().setScale(2);
    key->setShouldRasterize(false);
    for (const auto &view : {key->displayView, key->borderView, key->underView}) {
        EXPECT_FALSE(view->layer().shouldRasterize);
        EXPECT_EQ(view->layer().rasterizationScale, 2);
    }
    // The shadow view is left out of the switch; this is checked after both calls.
    EXPECT_FALSE(key->shadowView->layer().shouldRasterize);
}

}  // namespace
