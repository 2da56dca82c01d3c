// The page layout as the key views' pop-up partner: where a pop-up goes, and keeping it inside the keyboard
// once shown.

#include "Keyboard/Controller/KeyboardLayout.h"

#include "Platform/UIKit/Device.h"

namespace nuvaro {

namespace {

// The screen's width in points in portrait, whatever the orientation.
cg::Float portraitScreenWidth() {
    // Native bounds are in pixels and do not turn with the device: 750 pixels at scale 2 give 375
    // points.
    const ui::Screen &screen = ui::Screen::main();
    return screen.nativeBounds().size.width / screen.nativeScale();
}

}  // namespace

// The result is in the key's own coordinates, centred and above its top edge. For a 30 by 40 key,
// a total of 100, a gap of 10 and a width increment of 20, it is 50 wide and 50 high at (-10,
// -60), so it ends 10 above the key.
cg::Rect KeyboardLayout::frameForPopup(KeyboardKey &key, Direction) {
    const LayoutConstants &lc = *layoutConstants;
    const cg::Size keySize = key.bounds().size;
    const cg::Float total = lc.popupTotalHeight(portraitScreenWidth());
    const cg::Float width = keySize.width + lc.popupWidthIncrement();
    const cg::Float height = (total - lc.popupGap()) - keySize.height;
    return cg::makeRect((keySize.width - width) / 2, -height - lc.popupGap(), width, height);
}

void KeyboardLayout::willShowPopup(KeyboardKey &key, Direction) {
    const std::shared_ptr<KeyboardKeyBackground> bubble = key.popup;
    ui::View *holder = superview();
    if (!bubble || !holder) {
        return;
    }
    ui::View *reference = holder->superview() ? holder->superview() : holder;
    ui::View *bubbleParent = bubble->superview() ? bubble->superview() : &key;
    // The bubble is measured in the outer view, since the key's own coordinates cannot tell how
    // near the keyboard's edges it is.
    cg::Rect r = bubbleParent->convertRectTo(bubble->frame(), reference);
    if (r.origin.y < kEdgeMargin) {
        r.origin.y = kEdgeMargin;
        key.background->attach(Direction::Down);
        if (key.connector) {
            key.connector->startDir = Direction::Down;
        }
        key.background->setHideDirectionIsOpposite(true);
    } else {
        key.background->setHideDirectionIsOpposite(false);
    }
    const cg::Rect keyFrame = key.frame();
    if (r.origin.x < kEdgeMargin) {
        r.origin.x = keyFrame.origin.x;
    }
    if (r.origin.x + r.size.width > holder->bounds().size.width - kEdgeMargin) {
        r.origin.x = keyFrame.origin.x + keyFrame.size.width - r.size.width;
    }
    // A frame is read in the parent's coordinates, so the corrected rectangle is converted back
    // first.
    bubble->setFrame(bubbleParent->convertRectFrom(r, reference));
}

void KeyboardLayout::willHidePopup(KeyboardKey &) {}

}  // namespace nuvaro
