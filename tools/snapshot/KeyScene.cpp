#include "tools/snapshot/KeyScene.h"

#include <string>

#include "Keyboard/Controller/GlobalColors.h"
#include "Keyboard/View/BackspaceShape.h"
#include "Keyboard/View/GlobeShape.h"
#include "Keyboard/View/ImageKey.h"
#include "Keyboard/View/ShiftShape.h"
#include "Platform/UI/Image.h"
#include "tools/snapshot/PageScene.h"

namespace nuvaro_snapshot {
namespace {

// The light look of the keyboard's palette.
const nuvaro::GlobalColors kPalette;
const ui::Color kRegular = kPalette.regularKey(false, false);
const ui::Color kSpecial = kPalette.specialKey(false, false);
const ui::Color kReturnBlue = kPalette.returnKeySolidBlueColor();
const ui::Color kText = kPalette.lightModeTextColor();

// Places pop-ups the way the page layout does on a 320-point phone: 26 points wider than the key, 8
// points above it, its top 102 points above the key's bottom.
class ScenePartner : public virtual ns::Object, public nuvaro::KeyboardKeyProtocol {
  public:
    cg::Rect frameForPopup(nuvaro::KeyboardKey &key, nuvaro::Direction) override {
        const cg::Size size = key.bounds().size;
        const cg::Float width = size.width + 26;
        const cg::Float height = (102 - 8) - size.height;
        return cg::makeRect((size.width - width) / 2, -height - 8, width, height);
    }
    void willShowPopup(nuvaro::KeyboardKey &, nuvaro::Direction) override {}
    void willHidePopup(nuvaro::KeyboardKey &) override {}
};

// The board keeps the pop-up partner alive as long as the keys that ask it.
class Board : public ui::View {
  public:
    using View::View;
    ScenePartner partner;
};

struct KeyLook {
    cg::Rect frame;
    std::string text;
    ui::Color face = kRegular;
    cg::Float fontSize = 25;
    double weight = ui::FontWeight::Light;
    ui::Color textColor = kText;
};

std::shared_ptr<nuvaro::ImageKey> addKey(Board &board, const KeyLook &look) {
    auto key = ui::make<nuvaro::ImageKey>();
    board.addSubview(key);
    key->setDelegate(&board.partner);
    key->setFrame(look.frame);
    key->label->font = ui::Font::systemFont(look.fontSize, look.weight);
    key->setText(look.text);
    key->setColor(look.face);
    key->setTextColor(look.textColor);
    key->setUnderColor(kPalette.lightModeUnderColor());
    key->setBorderColor(kPalette.lightModeBorderColor());
    key->setPopupColor(kPalette.popup(false, false));
    return key;
}

}  // namespace

std::shared_ptr<ui::View> makeKeyScene() {
    auto board = ui::make<Board>(cg::makeRect(0, 0, kKeySceneWidth, kKeySceneHeight));
    board->setBackgroundColor(backdropColor(false));

    // Middle row first, so that the top row lies above it in the view order.
    auto shift = addKey(*board, {cg::makeRect(3, 66, 36, 42), "", kSpecial});
    auto shiftGlyph = ui::make<nuvaro::ShiftShape>();
    shift->setShape(shiftGlyph);
    shift->setDownColor(kRegular);
    shift->setDownTextColor(kText);
    shift->setTextColor(ui::Color::whiteColor());
    shift->setHighlighted(true);
    shiftGlyph->setWithLock(true);
    addKey(*board, {cg::makeRect(45, 66, 26, 42), "a"});
    auto pressed = addKey(*board, {cg::makeRect(77, 66, 26, 42), "s"});
    addKey(*board, {cg::makeRect(109, 66, 26, 42), "d"});
    auto backspace = addKey(*board, {cg::makeRect(141, 66, 36, 42), "", kSpecial});
    backspace->setTextColor(ui::Color::whiteColor());
    backspace->setShape(ui::make<nuvaro::BackspaceShape>());

    // Top row: "w" pressed with a pressed face colour, "e" and "r" under the pop-up.
    addKey(*board, {cg::makeRect(3, 12, 26, 42), "q"});
    auto w = addKey(*board, {cg::makeRect(35, 12, 26, 42), "w"});
    w->setDownColor(kSpecial);
    w->setHighlighted(true);
    addKey(*board, {cg::makeRect(67, 12, 26, 42), "e", kSpecial});
    addKey(*board, {cg::makeRect(99, 12, 26, 42), "r"});
    addKey(*board, {cg::makeRect(131, 12, 26, 42), "t"});

    // Bottom row.
    auto globe = addKey(*board, {cg::makeRect(3, 120, 36, 42), "", kSpecial});
    globe->setShape(ui::make<nuvaro::GlobeShape>());
    addKey(*board, {cg::makeRect(45, 120, 36, 42), "123", kSpecial, 16, ui::FontWeight::Regular});
    addKey(*board, {cg::makeRect(87, 120, 120, 42), "space", kRegular, 16, ui::FontWeight::Regular});
    addKey(*board, {cg::makeRect(213, 120, 60, 42), "Go", kReturnBlue, 16, ui::FontWeight::Regular,
                    ui::Color::whiteColor()});
    auto settings = addKey(*board, {cg::makeRect(279, 120, 38, 42), "", kSpecial});
    settings->setImage(ui::make<ui::ImageView>(ui::Image::named("gear")));

    board->layoutIfNeeded();
    pressed->showPopup();
    board->layoutIfNeeded();
    return board;
}

}  // namespace nuvaro_snapshot
