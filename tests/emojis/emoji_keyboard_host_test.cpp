// The emoji keyboard on the keyboard host: touched and swiped as a user does, typing into the host's field
// through a small keyboard that shows the panel below a 44-point strip, as the suggestion controller will.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/UI/KeyboardHost.h"
#include "Platform/UI/LayoutConstraint.h"
#include "emojis/NVEmoticonKeyboardView.h"
#include "emojis/NVEmoticonManager.h"
#include "emojis/NewWordTriggers.h"
#include "tests/Platform/UI/OwnHeight.h"
#include "tests/emojis/EmojiTestSupport.h"

namespace {

using nuvaro::NVEmojiCollectionView;
using nuvaro::NVEmoticonKeyboardView;
using List = std::vector<std::string>;

class EmojiOnHost : public nuvaro_test::EmojiTest {};

// A keyboard 260 points high that opens the emoji panel over everything but its top 44 points and types
// what the panel reports into the host's field.
class EmojiStage : public ui::InputViewController, public nuvaro::NVEmoticonKeyboardViewDelegate {
  public:
    using ui::InputViewController::InputViewController;

    std::shared_ptr<NVEmoticonKeyboardView> panel;
    std::shared_ptr<ui::LayoutConstraint> height;
    List log;

    void viewWillAppear(bool) override { nuvaro_test::setOwnHeight(*this, height, 260); }

    void openEmoji() {
        const cg::Float width = ui::Screen::main().bounds().size.width;
        panel = std::make_shared<NVEmoticonKeyboardView>(cg::makeRect(0, 0, width, 216));
        panel->setDark_mode(false);
        panel->delegate = this;
        panel->setBackgroundColor(nuvaro::EmojiKeyboardLook::kPanelBackground);
        panel->setFrame(cg::makeRect(0, 44, width, view().bounds().size.height - 44));
        view().addSubview(panel);
    }

    void emoctionSelectedSE(const std::string &emoction) override {
        log.push_back("emoji");
        textDocumentProxy()->insertText(emoction);
    }
    void dismissTheEmoctionKeyboardSE() override {
        log.push_back("dismiss");
        panel->removeFromSuperview();
        panel.reset();
    }
    void backspaceDownEmoctionSE() override {
        log.push_back("backspace down");
        textDocumentProxy()->deleteBackward();
    }
    void backspaceUpEmoctionSE() override { log.push_back("backspace up"); }
};

NVEmojiCollectionView *shownGrid(NVEmoticonKeyboardView &panel) {
    ui::View *page = panel.emojiButtonView->itemView(panel.emojiButtonView->currentItemIndex());
    if (!page || page->subviews().empty()) return nullptr;
    return dynamic_cast<NVEmojiCollectionView *>(page->subviews()[0].get());
}

ui::View *shownCell(NVEmoticonKeyboardView &panel, int item) {
    NVEmojiCollectionView *grid = shownGrid(panel);
    return grid ? grid->cellForItem(ui::IndexPath{0, item}) : nullptr;
}

TEST_F(EmojiOnHost, TappedEmojisReachTheFieldAndTheRecents) {
    ui::KeyboardHost host(ui::HostScreen::Phone375);
    auto stage = host.present<EmojiStage>();
    stage->openEmoji();
    host.pump();
    ASSERT_EQ(host.inputViewFrame(), cg::makeRect(0, 407, 375, 260));
    EXPECT_EQ(stage->panel->frame(), cg::makeRect(0, 44, 375, 216));
    EXPECT_EQ(stage->panel->emojiButtonView->frame(), cg::makeRect(0, 0, 375, 176));

    ui::View *grin = shownCell(*stage->panel, 0);
    ui::View *smiley = shownCell(*stage->panel, 3);
    ASSERT_NE(grin, nullptr);
    ASSERT_NE(smiley, nullptr);
    const cg::Rect rest = grin->frame();
    host.tap(*grin);
    host.tap(*smiley);
    EXPECT_EQ(host.field().text(), nuvaro_test::text(U"\U0001F600\U0001F603"));
    EXPECT_EQ(stage->log, (List{"emoji", "emoji"}));
    EXPECT_EQ(storedRecents(), (List{nuvaro_test::text(U"\U0001F603"), nuvaro_test::text(U"\U0001F600")}));
    // The first emoji is a word separator now; the second joins at the next tap.
    EXPECT_EQ(nuvaro::newWordTriggers().snapshot().size(), 41u);
    host.advance(0.2);
    EXPECT_EQ(grin->frame(), rest);
}

TEST_F(EmojiOnHost, CategoryTapsAndSwipesPageThroughTheCategories) {
    ui::KeyboardHost host(ui::HostScreen::Phone375);
    auto stage = host.present<EmojiStage>();
    stage->openEmoji();
    host.pump();
    NVEmoticonKeyboardView &panel = *stage->panel;
    const auto &buttons = panel.categoryView->itemViewArray();
    ASSERT_EQ(buttons.size(), 9u);

    host.tap(*buttons[3]);
    EXPECT_EQ(panel.currentIndex, 3);
    EXPECT_EQ(shownGrid(panel)->emojis(), nuvaro::NVEmoticonManager::food_n_drink_array());
    EXPECT_TRUE(buttons[3]->isSelected());

    // The user swipes on to the next pages; the bar's highlight follows.
    panel.emojiButtonView->swipe(1);
    host.pump();
    EXPECT_EQ(panel.currentIndex, 4);
    EXPECT_EQ(panel.categoryView->selectedItemView().frame().origin.x, 200);
    panel.emojiButtonView->swipe(4);
    host.pump();
    EXPECT_EQ(panel.currentIndex, 8);
    EXPECT_EQ(panel.categoryView->scrollView().contentOffset().x, 155);
    // With the bar scrolled to its end, the buttons are tapped where they now show.
    host.tap(*buttons[7]);
    EXPECT_EQ(panel.currentIndex, 7);
    host.tap(*buttons[8]);
    EXPECT_EQ(panel.currentIndex, 8);
    EXPECT_EQ(shownCell(panel, 101), nullptr);  // India is below the lines shown
    ui::View *afghanistan = shownCell(panel, 0);
    ASSERT_NE(afghanistan, nullptr);
    host.tap(*afghanistan);
    EXPECT_EQ(host.field().text(), nuvaro_test::flag("AF"));
}

TEST_F(EmojiOnHost, BackspaceHoldAndDragOutAndTheLettersButton) {
    ui::KeyboardHost host(ui::HostScreen::Phone375);
    auto stage = host.present<EmojiStage>();
    host.field().setText("abc");
    stage->openEmoji();
    host.pump();

    host.hold(*stage->panel->backSpaceButton, 0.6);
    EXPECT_EQ(stage->log, (List{"backspace down", "backspace up"}));
    EXPECT_EQ(host.field().text(), "ab");

    // Sliding off the button reports the release as soon as the touch leaves it, and again while it moves
    // outside.
    stage->log.clear();
    const cg::Point on = ui::KeyboardHost::centerOf(*stage->panel->backSpaceButton);
    auto touch = host.touchDown(on);
    host.touchMove(touch, {on.x - 60, on.y});
    host.touchMove(touch, {on.x - 70, on.y});
    host.touchUp(touch);
    EXPECT_EQ(stage->log, (List{"backspace down", "backspace up", "backspace up", "backspace up"}));

    stage->log.clear();
    host.tap(*stage->panel->modeChangeButton);
    EXPECT_EQ(stage->log, List{"dismiss"});
    EXPECT_EQ(stage->panel, nullptr);
}

TEST_F(EmojiOnHost, RecentsAreRememberedAcrossRuns) {
    {
        ui::KeyboardHost host(ui::HostScreen::Phone320);
        auto stage = host.present<EmojiStage>();
        stage->openEmoji();
        host.pump();
        EXPECT_EQ(shownGrid(*stage->panel)->collectionViewLayout()->itemsPerLine, 7);
        host.tap(*shownCell(*stage->panel, 1));
    }
    // The next run starts from the settings file.
    ns::UserDefaults::standard().reset(settingsDirectory());
    ui::KeyboardHost host(ui::HostScreen::Phone414);
    auto stage = host.present<EmojiStage>();
    stage->openEmoji();
    host.pump();
    host.tap(*stage->panel->categoryView->itemViewArray()[0]);
    NVEmojiCollectionView *recents = shownGrid(*stage->panel);
    ASSERT_NE(recents, nullptr);
    EXPECT_EQ(recents->emojis(), List{nuvaro_test::text(U"\U0001F601")});
    EXPECT_EQ(recents->collectionViewLayout()->itemsPerLine, 9);
}

}  // namespace
