// The page layout's caps and colours: the fonts, glyphs, pictures and cap texts of the key views, and their
// colours from the palette in use.

#include "Keyboard/Controller/KeyboardLayout.h"

#include "Keyboard/View/ActionlessTransaction.h"
#include "Keyboard/View/BackspaceShape.h"
#include "Keyboard/View/GlobeShape.h"
#include "Keyboard/View/ImageKey.h"
#include "Keyboard/View/ShiftShape.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Image.h"

namespace nuvaro {

namespace {

using Type = Key::KeyType;

// The glyph of each glyph key.
const ShapeClass *glyphClass(Type type) {
    switch (type) {
        case Type::Shift:
            return &ShiftShape::shapeClass();
        case Type::Backspace:
            return &BackspaceShape::shapeClass();
        case Type::KeyboardChange:
            return &GlobeShape::shapeClass();
        default:
            return nullptr;
    }
}

// The picture of each picture key, and whether it comes from the host application's bundle rather than the
// framework's.
struct Picture {
    Type type;
    const char *name;
    bool inMainBundle;
};
constexpr Picture kPictures[] = {
        {Type::Settings, "gear", false},          {Type::Return_Search, "search_keyboard", false},
        {Type::Return_Done, "done", false},       {Type::Return_Send, "send", false},
        {Type::LaunchEmoji, "emoji-dark", false}, {Type::dismiss_Self, "closekeyboard", true},
};

const Picture *pictureFor(Type type) {
    for (const Picture &picture : kPictures) {
        if (picture.type == type) {
            return &picture;
        }
    }
    return nullptr;
}

}  // namespace

void KeyboardLayout::updateKeyAppearance() {
    const ActionlessTransaction transaction;
    for (const auto &[key, view] : modelToView) {
        setAppearanceForKey(*view, *key, darkMode, solidColorMode);
    }
}

void KeyboardLayout::setAppearanceForKey(KeyboardKey &view, const Key &key, bool dark, bool solid) {
    if (ns::UserDefaults::standard().boolForKey(KeyboardKey::kIsKeyboardTheme)) {
        return;
    }
    if (key.type == Type::Other) {
        setAppearanceForOtherKey(view, key, dark, solid);
    }
    const GlobalColors &colors = *globalColors;
    const ui::Color regular = colors.regularKey(dark, solid);
    const ui::Color special = colors.specialKey(dark, solid);
    const ui::Color text = dark ? colors.darkModeTextColor() : colors.lightModeTextColor();
    const std::optional<ui::Color> none;

    struct Look {
        ui::Color color;
        std::optional<ui::Color> downColor;
        ui::Color textColor;
        std::optional<ui::Color> downTextColor;
    };
    const Look look = [&]() -> Look {
        switch (key.type) {
            case Type::Character:
            case Type::SpecialCharacter:
            case Type::Period:
                return {regular, isTablet() ? std::optional(special) : none, text, none};
            case Type::Space:
                return {regular, special, text, none};
            case Type::Shift:
                return {special, dark ? colors.darkModeShiftKeyDown() : colors.lightModeRegularKey(),
                        colors.darkModeTextColor(), colors.lightModeTextColor()};
            case Type::Backspace:
                return {special, regular, colors.darkModeTextColor(),
                        dark ? none : std::optional(colors.lightModeTextColor())};
            case Type::ModeChange:
                return {special, none, text, none};
            case Type::KeyboardChange:
            case Type::LaunchEmoji:
            case Type::Return:
            case Type::Settings:
                return {special, regular, text, none};
            case Type::Return_II:
            case Type::Return_Send:
            case Type::Return_Search:
            case Type::Return_Done:
                return {colors.returnKeySolidBlueColor(), regular, ui::Color::whiteColor(), none};
            case Type::adjust_Left:
            case Type::adjust_Right:
            case Type::dismiss_Self:
            case Type::Other:
                break;
        }
        return {special, regular, text, dark ? none : std::optional(colors.lightModeTextColor())};
    }();
    view.setColor(look.color);
    view.setDownColor(look.downColor);
    view.setTextColor(look.textColor);
    view.setDownTextColor(look.downTextColor);
    view.setPopupColor(colors.popup(dark, solid));
    view.setUnderColor(darkMode ? colors.darkModeUnderColor() : colors.lightModeUnderColor());
    view.setBorderColor(darkMode ? colors.darkModeBorderColor() : colors.lightModeBorderColor());
}

void KeyboardLayout::setAppearanceForOtherKey(KeyboardKey &, const Key &, bool, bool) {}

void KeyboardLayout::updateKeyCaps(bool fullReset, bool uppercase, bool characterUppercase,
                                   ShiftState shiftState) {
    const ActionlessTransaction transaction;
    if (fullReset) {
        for (const auto &[key, view] : modelToView) {
            view->setShape(nullptr);
            if (auto *picture = dynamic_cast<ImageKey *>(view.get())) {
                picture->setImage(nullptr);
            }
        }
    }
    for (const auto &[key, view] : modelToView) {
        updateKeyCap(*view, *key, fullReset, uppercase, characterUppercase, shiftState);
    }
}

void KeyboardLayout::updateKeyCap(KeyboardKey &view, const Key &key, bool fullReset, bool uppercase,
                                  bool characterUppercase, ShiftState shiftState) {
    const Type type = key.type;
    if (fullReset) {
        ui::Label &label = *view.label;
        if (type == Type::ModeChange || type == Type::Space || type == Type::Return ||
            type == Type::Return_II) {
            label.adjustsFontSizeToFitWidth = true;
            label.font = ui::Font::systemFont(16);
        } else {
            label.font = ui::Font::systemFont(23, ui::FontWeight::Light);
            label.adjustsFontSizeToFitWidth = true;
            label.textAlignment = ui::TextAlignment::Center;
            label.baselineAdjustment = ui::BaselineAdjustment::AlignCenters;
        }
        view.setLabelInset(type == Type::ModeChange ? 3 : 0);
        if (const ShapeClass *glyph = glyphClass(type); glyph && !view.shape()) {
            view.setShape(getShape(*glyph));
        }
        auto *pictureKey = dynamic_cast<ImageKey *>(&view);
        if (const Picture *picture = pictureFor(type); picture && pictureKey && !pictureKey->image()) {
            if (type == Type::LaunchEmoji) {
                view.setColor(ui::Color::whiteColor());
            }
            std::shared_ptr<ui::Image> image = picture->inMainBundle
                                                       ? ui::Image::namedInMainBundle(picture->name)
                                                       : ui::Image::named(picture->name);
            pictureKey->setImage(ui::make<ui::ImageView>(std::move(image)));
            if (type == Type::Return_Send) {
                label.baselineAdjustment = ui::BaselineAdjustment::AlignCenters;
                label.font = ui::Font::systemFont(16, ui::FontWeight::Light);
                label.adjustsFontSizeToFitWidth = true;
            }
        }
    }
    if (type == Type::Shift) {
        if (!view.shape()) {
            view.setShape(getShape(ShiftShape::shapeClass()));
        }
        view.setHighlighted(shiftState != ShiftState::Disabled);
        if (auto *shift = dynamic_cast<ShiftShape *>(view.shape().get())) {
            shift->setWithLock(shiftState == ShiftState::Locked);
        }
    }
    updateKeyCapText(view, key, uppercase, characterUppercase);
}

void KeyboardLayout::updateKeyCapText(KeyboardKey &view, const Key &key, bool uppercase,
                                      bool characterUppercase) {
    ui::Label &label = *view.label;
    if (key.type == Type::Character) {
        view.setText(key.keyCapForCase(characterUppercase));
        if (uppercase) {
            label.baselineAdjustment = ui::BaselineAdjustment::AlignCenters;
            label.font = ui::Font::systemFont(23, ui::FontWeight::Light);
        } else {
            label.font = ui::Font::systemFont(25, ui::FontWeight::Light);
        }
        label.adjustsFontSizeToFitWidth = true;
        label.textAlignment = ui::TextAlignment::Center;
        return;
    }
    view.setText(key.keyCapForCase(uppercase));
    label.textAlignment = ui::TextAlignment::Center;
}

}  // namespace nuvaro
