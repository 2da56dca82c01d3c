#pragma once

// A page of the keyboard laid out by the page layout as the input controller lays it out on a phone: the
// holding view at the keyboard's size on its backdrop (`keyboardWidth`), the screen set to match (a portrait
// phone of that width, or a 375-point-high landscape one from 568 points on), the page placed with the shift
// state's caps, and optionally one key pressed (with its pop-up when it is a character key).

#include <memory>
#include <string>

#include "Keyboard/Controller/KeyboardLayout.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/View.h"
#include "tools/snapshot/SnapshotOptions.h"

namespace nuvaro_snapshot {

// The main screen's bounds and scale as they were when it was made, put back when it goes.
class SavedScreen {
  public:
    SavedScreen();
    ~SavedScreen();
    SavedScreen(const SavedScreen &) = delete;
    SavedScreen &operator=(const SavedScreen &) = delete;

  private:
    cg::Rect bounds_;
    cg::Rect nativeBounds_;
    double scale_;
};

// The root of the scene; it keeps the keyboard and its layout alive as long as the key views, and the main
// screen set to the page's phone until it goes: a scene drawn after it (the emoji grid counts its columns
// from the screen's width) then starts from the screen it would have alone.
class PageBoard : public ui::View {
  public:
    using View::View;
    std::unique_ptr<SavedScreen> savedScreen;
    std::shared_ptr<nuvaro::Keyboard> keyboard;
    std::shared_ptr<ui::View> holder;
    std::unique_ptr<nuvaro::KeyboardLayout> layout;
};

// Whether page `page` of `keyboard` holds a key.
bool pageHasKeys(const nuvaro::Keyboard &keyboard, std::intptr_t page);

// Sets the main screen to a phone that holds a keyboard of `width` points, at scale 2: a portrait phone of
// that width, or a 375-point-high turned one from 568 points on.
void setPhoneScreen(double width);

// Whether a phone keyboard of `width` points is a turned phone's (from 568 points on).
bool isLandscapeWidth(double width);

// A phone keyboard's height in points for its width (portrait below 568 points, landscape from there).
double phoneKeyboardHeight(double width);

// The colour behind the keys in each look.
ui::Color backdropColor(bool dark);

// The board for `options` over `keyboard`; null, with `error` set, when the page holds no keys or the
// pressed key is not on it. Sets the main screen's size and scale for as long as the board lives.
std::shared_ptr<PageBoard> makePageBoard(const SnapshotOptions &options,
                                         const std::shared_ptr<nuvaro::Keyboard> &keyboard,
                                         std::string &error);

// The board over the keyboard of `options.setUp.language`.
std::shared_ptr<PageBoard> makePageBoard(const SnapshotOptions &options, std::string &error);

}  // namespace nuvaro_snapshot
