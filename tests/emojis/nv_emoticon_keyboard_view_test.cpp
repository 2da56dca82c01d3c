// The emoji keyboard panel: frames, pages, the category bar kept in step, colours, reports and emoji taps.

#include "emojis/NVEmoticonKeyboardView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "emojis/NVEmoticonManager.h"
#include "emojis/NewWordTriggers.h"
#include "tests/emojis/EmojiTestSupport.h"

namespace {

using nuvaro::NVEmojiCollectionView;
using nuvaro::NVEmojiCollectionViewCell;
using nuvaro::NVEmoticonKeyboardView;
using ui::Color;
using List = std::vector<std::string>;

class EmojiPanel : public nuvaro_test::EmojiTest {
  protected:
    static std::shared_ptr<NVEmoticonKeyboardView> makePanel(cg::Float width = 375) {
        auto panel = std::make_shared<NVEmoticonKeyboardView>(cg::makeRect(0, 0, width, 216));
        return panel;
    }
    // A tapped cell rises by 0.8 of its height from `rest`, and is back after 0.2 s.
    static void expectLiftedThenBack(const ui::View &cell, const cg::Rect &rest) {
        EXPECT_EQ(cell.frame(), cg::makeRect(rest.origin.x, rest.origin.y - 0.8 * rest.size.height,
                                             rest.size.width, rest.size.height));
        ns::RunLoop::main().advance(0.19);
        EXPECT_NE(cell.frame(), rest);
        ns::RunLoop::main().advance(0.01);
        EXPECT_EQ(cell.frame(), rest);
    }
    // The built-in separators followed by `recents`.
    static List separatorsWith(const List &recents) {
        List separators(nuvaro::NewWordTriggers::kBuiltIn.begin(), nuvaro::NewWordTriggers::kBuiltIn.end());
        separators.insert(separators.end(), recents.begin(), recents.end());
        return separators;
    }
};

// Records every report, with what the recents and the separators were when the emoji report came.
class PanelReceiver : public virtual ns::Object, public nuvaro::NVEmoticonKeyboardViewDelegate {
  public:
    void emoctionSelectedSE(const std::string &emoction) override {
        log.push_back("emoji " + emoction);
        recentsAtReport = ns::UserDefaults::standard().stringArrayForKey("recent").value_or(List{});
        separatorsAtReport = nuvaro::newWordTriggers().snapshot().size();
    }
    void dismissTheEmoctionKeyboardSE() override { log.push_back("dismiss"); }
    void backspaceDownEmoctionSE() override { log.push_back("backspace down"); }
    void backspaceUpEmoctionSE() override { log.push_back("backspace up"); }
    bool emoctionWentIntoPassword() const override { return intoPassword; }

    bool intoPassword = false;
    List log;
    List recentsAtReport;
    std::size_t separatorsAtReport = 0;
};

ui::View *page(NVEmoticonKeyboardView &panel, int index) {
    return panel.emojiButtonView->itemView(index);
}

NVEmojiCollectionView *grid(NVEmoticonKeyboardView &panel, int index) {
    ui::View *p = page(panel, index);
    if (!p || p->subviews().empty()) return nullptr;
    return dynamic_cast<NVEmojiCollectionView *>(p->subviews()[0].get());
}

ui::Label *emptyRecentsLabel(NVEmoticonKeyboardView &panel) {
    ui::View *p = page(panel, 0);
    if (!p || p->subviews().empty()) return nullptr;
    return dynamic_cast<ui::Label *>(p->subviews()[0].get());
}

TEST_F(EmojiPanel, FramesFollowThePanelsFrame) {
    auto panel = makePanel(375);
    struct Frames {
        cg::Rect abc, backspace, bar, pages;
    };
    const auto frames = [&] {
        return Frames{panel->modeChangeButton->frame(), panel->backSpaceButton->frame(),
                      panel->categoryView->frame(), panel->emojiButtonView->frame()};
    };
    Frames made = frames();
    EXPECT_EQ(made.abc, cg::makeRect(0, 176, 40, 40));
    EXPECT_EQ(made.backspace, cg::makeRect(335, 176, 40, 40));
    EXPECT_EQ(made.bar, cg::makeRect(40, 176, 295, 40));
    EXPECT_EQ(made.pages, cg::makeRect(0, 0, 375, 176));

    panel->setFrame(cg::makeRect(0, 0, 667, 216));
    panel->layoutIfNeeded();
    Frames turned = frames();
    EXPECT_EQ(turned.abc, cg::makeRect(0, 176, 40, 40));
    EXPECT_EQ(turned.backspace, cg::makeRect(627, 176, 40, 40));
    EXPECT_EQ(turned.bar, cg::makeRect(40, 176, 587, 40));
    EXPECT_EQ(turned.pages, cg::makeRect(0, 0, 667, 176));
    // Pages follow the paged view's size.
    EXPECT_EQ(page(*panel, 1)->frame(), cg::makeRect(667, 0, 667, 176));
}

// Whether a label shows its whole text where the renderer draws it: the text fits the label's width at its
// font, or the label shrinks it until it fits; only a text still too wide in a truncating line-break mode
// loses its end to an ellipsis.
bool showsWholeText(const ui::Label &label) {
    const cg::Float width = label.bounds().size.width;
    const cg::Float textWidth = ui::measureSingleLine(label.text.value_or(""), label.font).width;
    if (textWidth <= width) {
        return true;
    }
    if (label.adjustsFontSizeToFitWidth &&
        (label.minimumScaleFactor <= 0 || textWidth * label.minimumScaleFactor <= width)) {
        return true;
    }
    return label.lineBreakMode != ui::LineBreakMode::ByTruncatingHead &&
           label.lineBreakMode != ui::LineBreakMode::ByTruncatingMiddle &&
           label.lineBreakMode != ui::LineBreakMode::ByTruncatingTail;
}

// The grid's columns follow the screen's width, not the panel's; on every screen the cells keep their
// 32-point emojis, and none shortens its emoji to an ellipsis: a tablet's 17 columns leave cells of 39.9
// points, narrower than the emoji's advance.
TEST_F(EmojiPanel, ItemsPerLineFollowTheScreensWidthAndEveryCellShowsItsWholeEmoji) {
    struct Case {
        cg::Float screenWidth;
        int perLine;
    };
    const Case cases[] = {{320, 7}, {375, 8}, {414, 9}, {667, 14}, {768, 17}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screenWidth);
        ui::Screen::main().setBounds(cg::makeRect(0, 0, c.screenWidth, c.screenWidth < 568 ? 667 : 375));
        EXPECT_EQ(NVEmoticonKeyboardView::itemsPerLine(), c.perLine);
        // The panel's own width plays no part.
        auto narrow = makePanel(300);
        NVEmojiCollectionView *g = grid(*narrow, 1);
        ASSERT_NE(g, nullptr);
        const auto &layout = *g->collectionViewLayout();
        EXPECT_EQ(layout.itemsPerLine, c.perLine);
        EXPECT_EQ(layout.minimumLineSpacing, 5);
        EXPECT_EQ(layout.minimumInteritemSpacing, 5);
        EXPECT_EQ(layout.sectionInset, (ui::EdgeInsets{5, 5, 5, 5}));

        // The panel as wide as the screen, as the controller makes it.
        auto panel = makePanel(c.screenWidth);
        panel->layoutIfNeeded();
        g = grid(*panel, 1);
        ASSERT_NE(g, nullptr);
        g->layoutIfNeeded();
        const auto cells = g->visibleCells();
        ASSERT_GE(cells.size(), static_cast<std::size_t>(c.perLine));
        const cg::Float side = (c.screenWidth - 10 - 5 * (c.perLine - 1)) / c.perLine;
        int shortened = 0;
        std::string example;
        for (ui::CollectionViewCell *cell : cells) {
            const auto *emoji = dynamic_cast<NVEmojiCollectionViewCell *>(cell);
            ASSERT_NE(emoji, nullptr);
            EXPECT_NEAR(emoji->frame().size.width, side, 1e-9);
            EXPECT_EQ(emoji->label->font.pointSize, 32);
            ASSERT_TRUE(emoji->label->text);
            if (!showsWholeText(*emoji->label)) {
                ++shortened;
                example = *emoji->label->text + " in " + std::to_string(emoji->label->bounds().size.width);
            }
        }
        EXPECT_EQ(shortened, 0) << "of " << cells.size() << " cells, e.g. " << example;
    }
}

TEST_F(EmojiPanel, OpensOnTheFirstBuiltInCategory) {
    auto panel = makePanel();
    EXPECT_EQ(panel->currentIndex, 1);
    EXPECT_EQ(panel->emojiButtonView->currentItemIndex(), 1);
    EXPECT_EQ(panel->emojiButtonView->numberOfItems(), 9);
    EXPECT_EQ(panel->categoryView->itemArray(), nuvaro::NVEmoticonManager::emoji_category_array());
    EXPECT_FALSE(panel->categoryView->scrollView().scrollsToTop);
    EXPECT_EQ(panel->categoryView->selectedItemView().frame(), cg::makeRect(50, 0, 50, 50));
    EXPECT_TRUE(panel->categoryView->itemViewArray()[1]->isSelected());
    EXPECT_FALSE(panel->emojiButtonView->deferContentViewLoading);
    EXPECT_TRUE(panel->emojiButtonView->isPagingEnabled);

    // The page shown is a grid of the faces, clear over the paged view's background.
    NVEmojiCollectionView *faces = grid(*panel, 1);
    ASSERT_NE(faces, nullptr);
    EXPECT_EQ(faces->emojis(), nuvaro::NVEmoticonManager::emoction_array());
    EXPECT_EQ(faces->emojiDelegate.get(), panel.get());
    EXPECT_EQ(faces->backgroundColor(), Color::clearColor());
    EXPECT_FALSE(faces->showsVerticalScrollIndicator);
    EXPECT_EQ(page(*panel, 1)->backgroundColor(), Color::clearColor());
    // The working list holds the list of the page built last.
    EXPECT_EQ(panel->currentArray, nuvaro::NVEmoticonManager::animals_n_nature_array());

    // The highlight view that nothing places.
    EXPECT_EQ(panel->category_highlight_view().backgroundColor(), Color::rgba(0.3, 0.3, 0.3, 0.3));
    EXPECT_EQ(&panel->category_highlight_view(), &panel->category_highlight_view());
}

TEST_F(EmojiPanel, TheRecentsPageWithoutRecentsShowsItsMessageOverThePage) {
    auto panel = makePanel();
    ui::Label *label = emptyRecentsLabel(*panel);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "You have no recent emojis");
    EXPECT_EQ(label->textAlignment, ui::TextAlignment::Center);
    EXPECT_EQ(label->font.pointSize, 16);
    // With the page's size, not a zero frame that would hide the message.
    EXPECT_EQ(label->frame(), cg::makeRect(0, 0, 375, 176));
    panel->setFrame(cg::makeRect(0, 0, 667, 216));
    panel->layoutIfNeeded();
    EXPECT_EQ(label->frame(), cg::makeRect(0, 0, 667, 176));

    // Once a save has completed, a recents page built afterwards is a grid of them.
    nuvaro::NVEmoticonManager::saveRecentEmoji(nuvaro_test::text(U"\U0001F600"));
    dispatch::drainAll();
    panel->emojiButtonView->reloadItem(0);
    NVEmojiCollectionView *recents = grid(*panel, 0);
    ASSERT_NE(recents, nullptr);
    EXPECT_EQ(recents->emojis(), List{nuvaro_test::text(U"\U0001F600")});
}

TEST_F(EmojiPanel, PagesAreBuiltAnewForEveryRequest) {
    auto panel = makePanel();
    auto offered = std::make_shared<ui::View>();
    auto built = panel->viewForItem(*panel->emojiButtonView, 3, offered);
    EXPECT_NE(built, offered);
    EXPECT_EQ(built->frame(), cg::makeRect(0, 0, 375, 176));
    EXPECT_EQ(built->autoresizingMask, ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    EXPECT_EQ(panel->currentArray, nuvaro::NVEmoticonManager::food_n_drink_array());
    EXPECT_EQ(panel->itemSize(*panel->emojiButtonView), (cg::Size{375, 176}));
}

TEST_F(EmojiPanel, CategoryTapsAndSwipesMoveTheHighlightAndTheBar) {
    auto panel = makePanel();
    panel->layoutIfNeeded();
    ui::ScrollView &bar = panel->categoryView->scrollView();
    ASSERT_EQ(bar.contentSize.width, 450);  // 9 buttons of 50 on a 295-point bar: 155 to scroll
    ASSERT_EQ(bar.frame().size.width, 295);
    const auto &buttons = panel->categoryView->itemViewArray();

    struct Step {
        const char *action;
        int page;
        cg::Float barOffset;
    };
    const auto check = [&](const Step &step) {
        SCOPED_TRACE(step.action);
        EXPECT_EQ(panel->emojiButtonView->currentItemIndex(), step.page);
        EXPECT_EQ(panel->currentIndex, step.page);
        EXPECT_EQ(panel->categoryView->selectedItemView().frame().origin.x, 50 * step.page);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->isSelected(), static_cast<int>(i) == step.page) << i;
        }
        EXPECT_DOUBLE_EQ(bar.contentOffset().x, step.barOffset);
    };

    buttons[4]->sendActions(ui::ControlEvent::TouchUpInside);
    check({"tap the fifth category", 4, 155.0 * 4 / 8});
    panel->emojiButtonView->swipe(1);
    check({"swipe on", 5, 155.0 * 5 / 8});
    buttons[8]->sendActions(ui::ControlEvent::TouchUpInside);
    check({"tap the flags", 8, 155});
    panel->emojiButtonView->swipe(1);
    check({"swipe past the last page", 8, 155});
    buttons[0]->sendActions(ui::ControlEvent::TouchUpInside);
    check({"tap the recents", 0, 0});
    panel->emojiButtonView->swipe(-1);
    check({"swipe before the first page", 0, 0});

    // A tap on the category shown only brings the highlight back to it.
    panel->categoryView->setItemColor(6);
    buttons[0]->sendActions(ui::ControlEvent::TouchUpInside);
    check({"tap the category shown", 0, 0});
}

TEST_F(EmojiPanel, TheBarsOffsetIsUsedOnlyWhenFiniteAndStaysInItsContent) {
    // Before the bar's first layout its content is empty: the proportion gives an offset before the start.
    auto panel = makePanel();
    ui::ScrollView &bar = panel->categoryView->scrollView();
    EXPECT_EQ(bar.contentOffset(), (cg::Point{0, 0}));
    panel->emojiButtonView->swipe(3);
    EXPECT_EQ(bar.contentOffset(), (cg::Point{0, 0}));
    EXPECT_EQ(panel->currentIndex, 4);

    // One category with the content of nine: the proportion divides by zero.
    panel->layoutIfNeeded();
    panel->categoryView->setItemArray({"only"});
    panel->emojiButtonView->swipe(1);
    EXPECT_TRUE(std::isfinite(bar.contentOffset().x));
    EXPECT_EQ(panel->currentIndex, 5);
    // Laid out with one category: 0/0, and nothing scrolls.
    panel->categoryView->setNeedsLayout();
    panel->layoutIfNeeded();
    panel->emojiButtonView->swipe(1);
    EXPECT_TRUE(std::isfinite(bar.contentOffset().x));
    EXPECT_EQ(panel->currentIndex, 6);
}

TEST_F(EmojiPanel, LightDarkAndThemedColours) {
    const Color white = Color::whiteColor(), gray = Color::grayColor();
    const Color dark = Color::rgba(0, 0, 0, 0.64);
    struct Shown {
        std::optional<Color> abcTitle, abc, backspace, pages, bar;
    };
    const auto shown = [](const NVEmoticonKeyboardView &p) {
        return Shown{p.modeChangeButton->titleColor(ui::ControlState::Normal),
                     p.modeChangeButton->backgroundColor(), p.backSpaceButton->backgroundColor(),
                     p.emojiButtonView->backgroundColor(), p.categoryView->backgroundColor()};
    };
    const auto expectShown = [&](const NVEmoticonKeyboardView &p, const Shown &expected) {
        const Shown got = shown(p);
        EXPECT_EQ(got.abcTitle, expected.abcTitle);
        EXPECT_EQ(got.abc, expected.abc);
        EXPECT_EQ(got.backspace, expected.backspace);
        EXPECT_EQ(got.pages, expected.pages);
        EXPECT_EQ(got.bar, expected.bar);
    };

    auto panel = makePanel();
    expectShown(*panel, {gray, std::nullopt, std::nullopt, std::nullopt, std::nullopt});  // not coloured yet
    panel->setDark_mode(false);
    expectShown(*panel, {gray, white, white, white, white});
    panel->setDark_mode(true);
    panel->setDark_mode(true);
    EXPECT_TRUE(panel->dark_mode());
    expectShown(*panel, {white, dark, dark, dark, dark});
    panel->setDark_mode(false);
    expectShown(*panel, {gray, white, white, white, white});

    // A theme: only the stored strings colour, the mode plays no part.
    ns::UserDefaults &defaults = ns::UserDefaults::standard();
    defaults.setBool("iskeyboardTheme", true);
    defaults.setString("keyColor", "#102030");
    panel->setDark_mode(true);
    const Color keyColor = Color::rgba(0x10 / 255.0, 0x20 / 255.0, 0x30 / 255.0);
    expectShown(*panel, {gray, keyColor, white, white, white});
    defaults.setString("keyTextcolor", "FF0000");
    defaults.setString("keyboardBackgroundColor", "00ff00");
    defaults.setInteger("keyColor", 7);  // not a string: skipped
    panel->setDark_mode(false);
    expectShown(*panel, {Color::rgba(1, 0, 0), keyColor, white, Color::rgba(0, 1, 0), white});
}

TEST_F(EmojiPanel, HexColours) {
    const Color orange = Color::rgba(1, 128.0 / 255, 0);
    struct Case {
        const char *hex;
        Color color;
    };
    const Case cases[] = {
            {" #ff8000\n", orange},
            {"FF8000", orange},
            {"#FF8000", orange},
            {"FFF", Color::grayColor()},
            {"#12345", Color::grayColor()},
            {"#12G456", Color::rgba(0, 0, 18.0 / 255)},  // the scan stops at G
    };
    for (const Case &c : cases) {
        EXPECT_EQ(NVEmoticonKeyboardView::hexStringToUIColor(c.hex), c.color) << c.hex;
    }
}

TEST_F(EmojiPanel, ButtonsReportToTheDelegate) {
    auto panel = makePanel();
    PanelReceiver receiver;
    panel->delegate = &receiver;
    EXPECT_EQ(panel->modeChangeButton->title(ui::ControlState::Normal), "ABC");
    EXPECT_EQ(panel->modeChangeButton->titleLabel()->font.pointSize, 12);
    ASSERT_TRUE(panel->backSpaceButton->image(ui::ControlState::Normal));
    EXPECT_EQ(panel->backSpaceButton->image(ui::ControlState::Normal)->name(), "backspace");

    panel->modeChangeButton->sendActions(ui::ControlEvent::TouchUpInside);
    panel->backSpaceButton->sendActions(ui::ControlEvent::TouchDown);
    for (unsigned event :
         {ui::ControlEvent::TouchUpInside, ui::ControlEvent::TouchUpOutside, ui::ControlEvent::TouchDragExit,
          ui::ControlEvent::TouchDragOutside, ui::ControlEvent::TouchCancel}) {
        panel->backSpaceButton->sendActions(event);
    }
    // Other events report nothing.
    panel->backSpaceButton->sendActions(ui::ControlEvent::TouchDragInside);
    panel->modeChangeButton->sendActions(ui::ControlEvent::TouchDown);
    EXPECT_EQ(receiver.log, (List{"dismiss", "backspace down", "backspace up", "backspace up", "backspace up",
                                  "backspace up", "backspace up"}));
}

TEST_F(EmojiPanel, AnEmojiTapReportsFirstThenSavesJoinsTheSeparatorsAndLiftsTheCell) {
    auto panel = makePanel();
    PanelReceiver receiver;
    panel->delegate = &receiver;
    panel->layoutIfNeeded();
    NVEmojiCollectionView *faces = grid(*panel, 1);
    ASSERT_NE(faces, nullptr);
    faces->layoutIfNeeded();
    auto *cell = dynamic_cast<NVEmojiCollectionViewCell *>(faces->cellForItem(ui::IndexPath{0, 0}));
    ASSERT_NE(cell, nullptr);
    const cg::Rect rest = cell->frame();
    const std::string grin = nuvaro_test::text(U"\U0001F600");

    ns::UserDefaults::standard().setStringArray("recent", {"a", "b"});
    faces->didSelectItem(*faces, ui::IndexPath{0, 0});
    EXPECT_EQ(receiver.log, List{"emoji " + grin});
    // The report came before the separators changed.
    EXPECT_EQ(receiver.separatorsAtReport, 40u);
    // The save has not run yet: the separators take the recents as stored.
    EXPECT_EQ(nuvaro::newWordTriggers().snapshot(), separatorsWith({"a", "b"}));
    expectLiftedThenBack(*cell, rest);

    dispatch::drainAll();
    EXPECT_EQ(storedRecents(), (List{grin, "a", "b"}));
}

TEST_F(EmojiPanel, TheSeparatorsHoldTheStoredRecentsNotEveryTap) {
    auto panel = makePanel();
    const List emojis = {"x", "y", "x", "z"};
    for (const std::string &e : emojis) {
        panel->emojiTapped(e, nullptr);
        dispatch::drainAll();
    }
    // The last tap saw the recents before its own save; the next tap brings it in.
    panel->emojiTapped("y", nullptr);
    const List expected = separatorsWith({"z", "x", "y"});
    EXPECT_EQ(nuvaro::newWordTriggers().snapshot(), expected);

    // A stored value that is not a list of strings leaves the separators alone.
    dispatch::drainAll();
    ns::UserDefaults::standard().setString("recent", "garbage");
    panel->emojiTapped("w", nullptr);
    EXPECT_EQ(nuvaro::newWordTriggers().snapshot(), expected);
}

TEST_F(EmojiPanel, AnEmojiThatWentIntoAPasswordIsNeitherSavedNorJoined) {
    auto panel = makePanel();
    PanelReceiver receiver;
    receiver.intoPassword = true;
    panel->delegate = &receiver;
    ns::UserDefaults::standard().setStringArray("recent", {"a"});
    panel->emojiTapped("x", nullptr);
    dispatch::drainAll();
    EXPECT_EQ(receiver.log, List{"emoji x"});
    EXPECT_EQ(storedRecents(), List{"a"});
    EXPECT_EQ(nuvaro::newWordTriggers().snapshot().size(), 40u);
}

TEST_F(EmojiPanel, WithoutADelegateATapStillSavesJoinsAndLifts) {
    // No delegate ever, and one that has gone away: nobody is asked, and the tap does all the rest.
    for (const bool delegateGone : {false, true}) {
        SCOPED_TRACE(delegateGone ? "a delegate that has gone away" : "no delegate");
        nuvaro::newWordTriggers().replaceRecents({});
        auto panel = makePanel();
        if (delegateGone) {
            PanelReceiver gone;
            panel->delegate = &gone;
        }
        panel->layoutIfNeeded();
        NVEmojiCollectionView *faces = grid(*panel, 1);
        ASSERT_NE(faces, nullptr);
        faces->layoutIfNeeded();
        auto *cell = faces->cellForItem(ui::IndexPath{0, 3});
        ASSERT_NE(cell, nullptr);
        const cg::Rect rest = cell->frame();
        ns::UserDefaults::standard().setStringArray("recent", {"a"});
        faces->didSelectItem(*faces, ui::IndexPath{0, 3});
        // Joins: the separators take the recents as stored before this tap's save.
        EXPECT_EQ(nuvaro::newWordTriggers().snapshot(), separatorsWith({"a"}));
        expectLiftedThenBack(*cell, rest);
        // Saves: the tapped emoji leads the recents.
        dispatch::drainAll();
        EXPECT_EQ(storedRecents(), (List{nuvaro_test::text(U"\U0001F603"), "a"}));
        // The "ABC" button reports to nobody.
        panel->modeChangeButton->sendActions(ui::ControlEvent::TouchUpInside);
    }
}

TEST_F(EmojiPanel, ACellDroppedDuringTheLiftIsLeftAlone) {
    auto panel = makePanel();
    auto cell = std::make_shared<NVEmojiCollectionViewCell>(cg::makeRect(0, 0, 40, 40));
    panel->emojiTapped("x", cell.get());
    EXPECT_EQ(cell->frame(), cg::makeRect(0, -32, 40, 40));
    cell.reset();
    ns::RunLoop::main().advance(0.2);  // the completion finds no cell
}

TEST_F(EmojiPanel, DroppingThePanelReleasesItsPages) {
    auto panel = makePanel();
    std::shared_ptr<ui::SwipeView> pages = panel->emojiButtonView;
    std::shared_ptr<nuvaro::NVEmojiCategoryScrollView> bar = panel->categoryView;
    panel.reset();
    EXPECT_EQ(pages->dataSource.get(), nullptr);
    EXPECT_EQ(pages->delegate.get(), nullptr);
    EXPECT_EQ(pages->superview(), nullptr);
    EXPECT_EQ(bar->superview(), nullptr);
    EXPECT_EQ(bar->delegate.get(), nullptr);
}

}  // namespace
