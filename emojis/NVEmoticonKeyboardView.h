// The emoji keyboard: a panel that the suggestion controller lays over the keys.
//
// From top to bottom it holds a horizontally paged view with one page per category (`emojiButtonView`;
// page 0 the recents, the others the built-in lists, each non-empty page a scrollable grid of emojis) and
// a bottom row of three controls 40 points high: the "ABC" button that returns to the letters at the left,
// the category bar in the middle and the backspace button at the right. With W and H the panel's width and
// height, the frames are (0, H - 40, 40, 40), (40, H - 40, W - 80, 40), (W - 40, H - 40, 40, 40) and
// (0, 0, W, H - 40) for the pages; `layoutSubviews` sets them again from the panel's present frame.
//
// It reports to its delegate a tapped emoji, the "ABC" button and the press and release of backspace (the
// release as often as the platform sends the release events: up inside or outside, drag exit, drag outside
// or cancel). Without a delegate the reports are dropped and nothing else changes.
//
// Category bar and pages stay in step both ways: a tap on a category goes to its page (a tap on the page
// shown only brings the highlight back to it), and every change of page moves the highlight, scrolls the
// bar in proportion to the page (the first page shows the bar's start, the last its end) and updates
// `currentIndex`. The panel opens on page 1, the first built-in category, not on the recents.
//
// An emoji tap reports the emoji first, then saves it as recent, then makes the recents as stored the word
// separators that follow the 40 built-in ones (`newWordTriggers`), then lifts the tapped cell by 0.8 of its
// height over 0.2 s and puts it back. The save completes later on the global queue, so the emoji just
// tapped may reach the separators only with the next tap. An emoji that the delegate says went into a
// password field is neither saved nor made a separator; the cell still rises.
//
// Pages are built anew each time the paged view asks for one (a reusable view offered is not used), with
// the list of their category as it is at that moment; a grid never changes after it is built. Grids have
// as many emojis per line as (screen width + 5) / 45 gives, whatever the panel's width.
//
// Colours: nothing is coloured until `setDark_mode` is called; every call, with the same value or not,
// applies the scheme. While the user default "iskeyboardTheme" is true the stored theme strings colour the
// pages' background ("keyboardBackgroundColor"), the "ABC" title ("keyTextcolor") and the "ABC" background
// ("keyColor"), each only when stored as a string, and the mode plays no part. Otherwise the light or dark
// look of EmojiKeyboardLook colours the "ABC" title and the backgrounds of both buttons, the pages and the
// bar. The panel's own background is left to its creator. The backspace picture and the category titles
// take the "ABC" title's colour of the look: the light one from construction on, which a theme leaves as it
// is (it leaves their ground as it is too).
//
// Main thread only, apart from the save of recents, which the manager does on the global queue.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Object.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/SwipeView.h"
#include "emojis/EmojiKeyboardLook.h"
#include "emojis/NVEmojiCategoryScrollView.h"
#include "emojis/NVEmojiCollectionView.h"

namespace nuvaro {

// Held weakly by the panel.
class NVEmoticonKeyboardViewDelegate : public virtual ns::Object {
  public:
    virtual ~NVEmoticonKeyboardViewDelegate() = default;
    // An emoji was tapped.
    virtual void emoctionSelectedSE(const std::string &emoction) = 0;
    // Asked right after `emoctionSelectedSE`: whether that emoji went into a password field. Such an emoji
    // is remembered nowhere, neither among the recents nor among the word separators.
    virtual bool emoctionWentIntoPassword() const { return false; }
    // The "ABC" button was released inside: close the emoji keyboard.
    virtual void dismissTheEmoctionKeyboardSE() = 0;
    // The backspace button was touched down.
    virtual void backspaceDownEmoctionSE() = 0;
    // The touch on the backspace button ended or left it.
    virtual void backspaceUpEmoctionSE() = 0;
};

class NVEmoticonKeyboardView : public ui::View,
                               public NVEmojiCategoryScrollViewDelegate,
                               public NVEmojiCollectionViewDelegate,
                               public ui::SwipeViewDataSource,
                               public ui::SwipeViewDelegate {
  public:
    // The theme the host may have stored (user-defaults keys).
    static constexpr const char *kIsKeyboardTheme = "iskeyboardTheme";
    static constexpr const char *kKeyboardBackgroundColorKey = "keyboardBackgroundColor";
    static constexpr const char *kKeyTextColorKey = "keyTextcolor";
    static constexpr const char *kKeyColorKey = "keyColor";

    // Side of the "ABC" and backspace buttons and height of the bottom row.
    static constexpr cg::Float kControlSize = 40;
    // The page the panel opens on.
    static constexpr int kFirstPage = 1;
    // Grid metrics: the spacing between items and lines and around the grid, and the width an emoji needs.
    static constexpr cg::Float kGridSpacing = 5;
    static constexpr cg::Float kGridItemWidth = 40;
    // The tapped cell's lift: seconds, and the share of its height.
    static constexpr double kTapLiftDuration = 0.2;
    static constexpr double kTapLift = 0.8;

    static constexpr ui::Color darkTheme = EmojiKeyboardLook::kDarkTheme;
    static constexpr ui::Color lightTheme = EmojiKeyboardLook::kLightTheme;

    explicit NVEmoticonKeyboardView(cg::Rect frame = {});
    ~NVEmoticonKeyboardView() override;

    ui::Weak<NVEmoticonKeyboardViewDelegate> delegate;
    // The page shown, from the first report of the paged view on (1 once the panel is made).
    std::intptr_t currentIndex = -1;
    // Kept for readers; the panel's own code does not use it.
    cg::Float emojiCategoryButtonWidth = 0;
    // The pages; the controller asks it to rebuild the page shown after a rotation.
    std::shared_ptr<ui::SwipeView> emojiButtonView;
    // The list of the page built last (not necessarily the page shown).
    std::vector<std::string> currentArray;
    const std::shared_ptr<ui::Button> modeChangeButton;
    const std::shared_ptr<ui::Button> backSpaceButton;
    std::shared_ptr<NVEmojiCategoryScrollView> categoryView;

    // A plain view with a translucent white background, made on first use; nothing places it.
    ui::View &category_highlight_view();

    bool dark_mode() const { return darkMode_; }
    void setDark_mode(bool dark);

    // The platform's one hex-colour rule (ui::Color::fromHexString).
    static ui::Color hexStringToUIColor(std::string_view hex);

    // Grid items per line on the main screen.
    static int itemsPerLine();

    // Button actions.
    void modeChange();
    void backspaceDown();
    void backspaceUp();

    // The paged view's data source and delegate.
    int numberOfItems(ui::SwipeView &) override;
    std::shared_ptr<ui::View> viewForItem(ui::SwipeView &, int index,
                                          std::shared_ptr<ui::View> reusingView) override;
    cg::Size itemSize(ui::SwipeView &) override;
    void currentItemIndexDidChange(ui::SwipeView &) override;

    void scrollMenuViewSelectedIndex(int index) override;
    void emojiTapped(const std::string &text, NVEmojiCollectionViewCell *sender) override;

    void layoutSubviews() override;

  private:
    std::shared_ptr<ui::View> makePage(int index);
    void applyColors();
    // Colours the backspace picture and the category titles.
    void colourControlInk(const ui::Color &colour);
    // Scrolls the category bar in proportion to `page`.
    void scrollCategoryBar(int page);

    bool darkMode_ = false;
    std::shared_ptr<ui::View> categoryHighlightView_;
};

}  // namespace nuvaro
