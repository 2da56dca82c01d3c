// The emoji keyboard on the keyboard host, shown by the suggestion controller: opened by the emoji key or
// the notification, typing into the target, its backspace repeating, recents becoming word ends, and closed
// by its letters button or a turn of the screen.

#include "Keyboard/Controller/InputControllerTable.h"
#include "Keyboard/View/SuggestionControllerTable.h"
#include "emojis/NVEmoticonManager.h"
#include "tests/Keyboard/View/SuggestionTestSupport.h"

namespace nuvaro_test {
namespace {

namespace table = nuvaro::suggestion;
using nuvaro::NVEmojiCollectionView;
using nuvaro::NVEmoticonKeyboardView;

class EmojiHostingTest : public SuggestionTest {
  protected:
    NVEmoticonKeyboardView *panel() { return nv().second_emoction_KeyboardView.get(); }
    void openWithKey() { tap(keyOfType(Type::LaunchEmoji)); }
    // The cell of `item` on the page shown.
    ui::View *cell(int item) {
        ui::View *page = panel()->emojiButtonView->itemView(panel()->emojiButtonView->currentItemIndex());
        if (!page || page->subviews().empty()) {
            return nullptr;
        }
        auto *grid = dynamic_cast<NVEmojiCollectionView *>(page->subviews()[0].get());
        return grid ? grid->cellForItem(ui::IndexPath{0, item}) : nullptr;
    }
};

TEST_F(EmojiHostingTest, TheEmojiKeyOpensOnePanelBelowTheTopStrip) {
    showKeyboard();
    const cg::Float height = host().inputViewFrame().size.height;
    openWithKey();
    ASSERT_TRUE(panel());
    EXPECT_EQ(panel()->frame(), cg::makeRect(0, 44, 375, height - 44));
    EXPECT_EQ(panel()->superview(), &controller().view());
    EXPECT_EQ(panel()->backgroundColor(), nuvaro::EmojiKeyboardLook::kPanelBackground);
    EXPECT_EQ(panel()->delegate.get(), &nv());
    NVEmoticonKeyboardView *first = panel();
    openWithKey();
    ns::NotificationCenter::defaultCenter().post(table::kOpenEmojiKeyboardNotification);
    host().pump();
    EXPECT_EQ(panel(), first);
}

TEST_F(EmojiHostingTest, TheNotificationOpensItToo) {
    showKeyboard();
    ns::NotificationCenter::defaultCenter().post(table::kOpenEmojiKeyboardNotification);
    host().pump();
    EXPECT_TRUE(panel());
}

TEST_F(EmojiHostingTest, AnEmojiGoesIntoTheFieldAndEndsTheWordBeforeIt) {
    showKeyboard();
    typeKeys("hi");
    openWithKey();
    ui::View *first = cell(0);
    ASSERT_TRUE(first);
    host().tap(*first);
    const std::string emoji = field().text().substr(2);
    ASSERT_FALSE(emoji.empty());
    EXPECT_FALSE(nv().backspaceTapped);
    const auto recents =
            ns::UserDefaults::standard().stringArrayForKey(nuvaro::NVEmoticonManager::kRecentKey);
    ASSERT_TRUE(recents && !recents->empty());
    EXPECT_EQ(recents->front(), emoji);
    // Tapped once more: the recents are now word ends, and "hi" before it a finished word.
    host().advance(1);
    host().tap(*cell(0));
    EXPECT_EQ(field().text(), "hi" + emoji + emoji);
    EXPECT_EQ(nv().getTheCurrentAndPrevWordFromSentence(field().text() + "yo").at("currentKey"), "yo");
    EXPECT_TRUE(committed().empty());
}

TEST_F(EmojiHostingTest, ItsBackspaceDeletesAndRepeatsLikeTheKey) {
    showKeyboard();
    typeKeys("hello");
    openWithKey();
    host().hold(*panel()->backSpaceButton, 0.6);
    EXPECT_EQ(field().text(), "he");
    EXPECT_EQ(nv().stringToSend, "he");
    host().advance(1);
    EXPECT_EQ(field().text(), "he");
}

TEST_F(EmojiHostingTest, TheLettersButtonAndATurnCloseIt) {
    showKeyboard();
    openWithKey();
    host().tap(*panel()->modeChangeButton);
    EXPECT_TRUE(panel());
    host().advance(table::kEmojiSlideDuration);
    EXPECT_FALSE(panel());
    openWithKey();
    ASSERT_TRUE(panel());
    nv().dismissOtherViewsIfOpen();
    host().advance(table::kEmojiSlideDuration);
    EXPECT_FALSE(panel());
    // A new opening builds a new panel.
    openWithKey();
    EXPECT_TRUE(panel());
}

TEST_F(EmojiHostingTest, EachLayoutPlacesItBelowTheHostsBars) {
    showKeyboard();
    openWithKey();
    nv().isTopBar = true;
    nv().isCustomView = true;
    nv().viewDidLayoutSubviews();
    EXPECT_EQ(panel()->frame().origin.y, 325);
    EXPECT_EQ(panel()->frame().size.height, controller().view().frame().size.height - 325);
}

TEST_F(EmojiHostingTest, IntoAPasswordFieldAnEmojiIsOneBullet) {
    showKeyboard();
    auto input = giveInKeyboardField(true);
    typeKeys("a");
    nv().emoctionSelectedSE("👍🏽");
    host().pump();
    EXPECT_EQ(input->textStore(), "••");
    EXPECT_EQ(input->passwordString(), "a👍🏽");
    // One backspace takes the whole emoji, bullet and hidden text alike.
    tapBackspace();
    EXPECT_EQ(input->textStore(), "•");
    EXPECT_EQ(input->passwordString(), "a");
}

TEST_F(EmojiHostingTest, ATransitionRebuildsThePageShownWithItsListAsItIsNow) {
    showKeyboard();
    // Without the emoji keyboard a transition brings up nothing; with it (a size change alone, as on a
    // phone keeping its traits) the panel stays up.
    const cg::Size size = controller().view().frame().size;
    controller().transitionToSize(size);
    host().pump();
    EXPECT_FALSE(panel());
    openWithKey();
    ui::SwipeView &pages = *panel()->emojiButtonView;
    // The recents page was built when the panel opened, before this emoji was saved.
    host().tap(*cell(0));
    host().advance(1);
    const std::string emoji = field().text();
    ASSERT_FALSE(emoji.empty());
    pages.setCurrentItemIndex(0);
    ASSERT_EQ(panel()->currentIndex, 0);
    auto emojisOn = [&](int index) {
        ui::View *page = pages.itemView(index);
        auto *grid = page && !page->subviews().empty()
                             ? dynamic_cast<NVEmojiCollectionView *>(page->subviews()[0].get())
                             : nullptr;
        return grid ? grid->emojis() : std::vector<std::string>{};
    };
    EXPECT_TRUE(emojisOn(0).empty());
    const ui::View *neighbour = pages.itemView(1);
    controller().transitionToSize(size);
    host().pump();
    ASSERT_TRUE(panel());
    EXPECT_EQ(emojisOn(0), std::vector<std::string>{emoji});
    EXPECT_EQ(pages.itemView(1), neighbour);
}

TEST_F(EmojiHostingTest, NothingTypedIntoAPasswordIsRemembered) {
    showKeyboard();
    auto input = giveInKeyboardField(true);
    openWithKey();
    ASSERT_TRUE(cell(0));
    // Twice: a second tap would make the first one's recents word ends.
    host().tap(*cell(0));
    host().advance(1);
    host().tap(*cell(0));
    // An emoji tapped on the bar.
    nv().wordTapped("🎉", 2);
    host().pump();
    EXPECT_EQ(input->textStore(), "••••");
    EXPECT_FALSE(ns::UserDefaults::standard().objectForKey(nuvaro::NVEmoticonManager::kRecentKey));
    EXPECT_EQ(nuvaro::newWordTriggers().snapshot().size(), nuvaro::NewWordTriggers::kBuiltInCount);
    EXPECT_TRUE(committed().empty());
    // The same taps into a plain field are remembered.
    input->setIsPasswordProtacted(false);
    host().advance(1);
    host().tap(*cell(0));
    nv().wordTapped("🎉", 2);
    host().pump();
    const auto recents =
            ns::UserDefaults::standard().stringArrayForKey(nuvaro::NVEmoticonManager::kRecentKey);
    ASSERT_TRUE(recents);
    EXPECT_EQ(recents->size(), 2u);
}

}  // namespace
}  // namespace nuvaro_test
