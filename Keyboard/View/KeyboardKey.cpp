/*
 * Keeps a key's outline, cap, colours and pop-up in step. Setters store a value and recolour at
 * once, while geometry waits for a layout pass, which places a new pop-up, sizes the shape views
 * to the key and pop-up together, merges the outlines' paths and recolours last. Showing a pop-up
 * only creates its views; the next layout pass places it and builds the connector, with
 * `popupDirection` marking that this has been done. Theme changes arrive as notifications and are
 * carried by the selected state and the down colours.
 */
#include "Keyboard/View/KeyboardKey.h"

#include <any>

#include "Keyboard/KeyboardThemeModel.h"
#include "Keyboard/View/ActionlessTransaction.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UIKit/Device.h"

namespace nuvaro {

namespace {

// The stored theme colour under `key` when it holds text; a value of any other kind counts as absent.
std::optional<std::string> storedThemeString(const std::string &key) {
    return ns::UserDefaults::standard().stringForKey(key);
}

}  // namespace

KeyboardKey::KeyboardKey(std::optional<VibrancyType> vibrancy)
    : ui::Control(cg::zeroRect()),
      vibrancy(vibrancy),
      label(ui::make<ui::Label>()),
      background(ui::make<KeyboardKeyBackground>(kKeyCornerRadius, 1.0)),
      displayView(ui::make<ShapeView>()),
      borderView(ui::make<ShapeView>()),
      underView(ui::make<ShapeView>()),
      shadowView(ui::make<ui::View>()),
      shadowLayer(std::make_shared<ca::ShapeLayer>()) {
    // The order of these calls is the drawing order: a view added later covers the earlier ones,
    // so the label inside `background` stays in front of the face, strip and border.
    addSubview(shadowView);
    shadowView->layer().addSublayer(shadowLayer);
    addSubview(displayView);
    addSubview(underView);
    addSubview(borderView);
    addSubview(background);
    background->addSubview(label);

    // Writes the colour fields directly instead of through the setters, so no virtual recolouring
    // runs during construction. The first one comes with a later setter or layout pass.
    preloadTheme();

    displayView->isOpaque = false;
    underView->isOpaque = false;
    borderView->isOpaque = false;
    shadowLayer->shadowOpacity = 0.4;
    shadowLayer->shadowRadius = 4.0;
    shadowLayer->shadowOffset = {0, 3.0};
    borderView->setLineWidth(0.5);
    // The border view covers the face, so it must have no fill of its own or it would hide what
    // lies behind it.
    borderView->setFillColor(ui::Color::clearColor());
    label->textAlignment = ui::TextAlignment::Center;
    label->baselineAdjustment = ui::BaselineAdjustment::AlignCenters;
    label->adjustsFontSizeToFitWidth = true;
    label->minimumScaleFactor = 0.1;
    label->isUserInteractionEnabled = false;
    label->numberOfLines = 1;
}

KeyboardKey::~KeyboardKey() {
    // The registered handler captures a raw `this`, so the registration must not outlive the key.
    ns::NotificationCenter::defaultCenter().removeObserver(*this);
}

// Each colour is looked up on its own. One that is not stored leaves its down colour at none, and
// `updateColors` then falls back to the normal colour; the key colour serves both the pressed face
// and the pop-up.
void KeyboardKey::preloadTheme() {
    if (auto hex = storedThemeString(kKeyColor)) {
        popupColor_ = hexStringToUIColor(*hex);
        downColor_ = popupColor_;
    }
    if (auto hex = storedThemeString(kKeyUnderLinecolor)) {
        downUnderColor_ = hexStringToUIColor(*hex);
    }
    if (auto hex = storedThemeString(kKeyBorderColor)) {
        downBorderColor_ = hexStringToUIColor(*hex);
    }
    if (auto hex = storedThemeString(kKeyTextcolor)) {
        downTextColor_ = hexStringToUIColor(*hex);
    }
}

// Properties.

cg::Rect KeyboardKey::insetLabelFrame() const {
    const cg::Rect b = bounds();
    // Measured from (0, 0), with the inset taken off both sides: an inset of 3 in bounds of 30 x
    // 40 gives (3, 3, 24, 34).
    return cg::makeRect(labelInset_, labelInset_, b.size.width - 2 * labelInset_,
                        b.size.height - 2 * labelInset_);
}

void KeyboardKey::setText(std::string text) {
    text_ = std::move(text);
    label->text = text_;
    label->setFrame(insetLabelFrame());
    redrawText();
    label->textAlignment = ui::TextAlignment::Center;
    label->baselineAdjustment = ui::BaselineAdjustment::AlignCenters;
    // The flag keeps later text assignments from registering again, so one theme post runs the
    // handler once per key.
    if (!observesTheme_) {
        observesTheme_ = true;
        ns::NotificationCenter::defaultCenter().addObserver(
                *this, "themeChangeWithNotification:", kThemeChangeNotification, nullptr,
                [this](const ns::Notification &notification) { themeChange(notification); });
    }
}

// The three assign helpers call the virtual `updateColors` without comparing old and new values,
// so a subclass that overrides it, as `ImageKey` does, follows each assignment too.
void KeyboardKey::assignColor(ui::Color &field, const ui::Color &value) {
    field = value;
    updateColors();
}

void KeyboardKey::assignColor(std::optional<ui::Color> &field, std::optional<ui::Color> value) {
    field = value;
    updateColors();
}

void KeyboardKey::assignFlag(bool &field, bool value) {
    field = value;
    updateColors();
}

void KeyboardKey::setColor(const ui::Color &value) {
    assignColor(color_, value);
}
void KeyboardKey::setUnderColor(const ui::Color &value) {
    assignColor(underColor_, value);
}
void KeyboardKey::setBorderColor(const ui::Color &value) {
    assignColor(borderColor_, value);
}
void KeyboardKey::setPopupColor(const ui::Color &value) {
    assignColor(popupColor_, value);
}
void KeyboardKey::setTextColor(const ui::Color &value) {
    assignColor(textColor_, value);
}
void KeyboardKey::setDownColor(std::optional<ui::Color> value) {
    assignColor(downColor_, value);
}
void KeyboardKey::setDownUnderColor(std::optional<ui::Color> value) {
    assignColor(downUnderColor_, value);
}
void KeyboardKey::setDownBorderColor(std::optional<ui::Color> value) {
    assignColor(downBorderColor_, value);
}
void KeyboardKey::setDownTextColor(std::optional<ui::Color> value) {
    assignColor(downTextColor_, value);
}
void KeyboardKey::setDrawUnder(bool value) {
    assignFlag(drawUnder_, value);
}
void KeyboardKey::setDrawOver(bool value) {
    assignFlag(drawOver_, value);
}
void KeyboardKey::setDrawBorder(bool value) {
    assignFlag(drawBorder_, value);
}

void KeyboardKey::setUnderOffset(cg::Float value) {
    underOffset_ = value;
    updateColors();
}

void KeyboardKey::setLabelInset(cg::Float value) {
    const cg::Float old = labelInset_;
    labelInset_ = value;
    if (old != value) {
        label->setFrame(insetLabelFrame());
    }
}

void KeyboardKey::setShouldRasterize(bool value) {
    shouldRasterize_ = value;
    const double scale = ui::Screen::main().scale();
    for (const auto &view : {displayView, borderView, underView}) {
        if (view) {
            view->layer().shouldRasterize = value;
            // Layers rasterise at a scale of 1 by default, which would look blurred on a denser
            // screen.
            view->layer().rasterizationScale = scale;
        }
    }
}

// The old glyph is held locally because it is needed after the field has been overwritten.
// Recolouring comes last so that a new glyph takes the text colour in force. Setting none does not
// bring back the cap text, which `redrawShape` emptied; the caller has to assign it again.
void KeyboardKey::setShape(std::shared_ptr<Shape> shape) {
    const std::shared_ptr<Shape> old = shape_;
    shape_ = std::move(shape);
    if (old && !shape_) {
        old->removeFromSuperview();
    }
    redrawShape();
    updateColors();
}

void KeyboardKey::setEnabled(bool enabled) {
    ui::Control::setEnabled(enabled);
    updateColors();
}

void KeyboardKey::setSelected(bool selected) {
    // The base class must store the state first, because `updateColors` reads it back through
    // `isSelected()`. The same order matters for highlighting.
    ui::Control::setSelected(selected);
    updateColors();
}

void KeyboardKey::setHighlighted(bool highlighted) {
    ui::Control::setHighlighted(highlighted);
    updateColors();
}

void KeyboardKey::setFrame(const cg::Rect &frame) {
    ui::Control::setFrame(frame);
    redrawText();
}

// Layout.

void KeyboardKey::layoutSubviews() {
    // Runs before the early returns, so the shadow and border are hidden even in a pass that stops
    // below. It must also precede the box, which needs the pop-up's final frame.
    layoutPopupIfNeeded();
    const cg::Rect keyBounds = bounds();
    // A 30 x 40 key with a pop-up at (-10, -60, 50, 55) gives the box (-10, -60, 50, 100). Once
    // that pop-up is gone the box is 30 x 40 again, and the changed size makes the next pass merge
    // the paths without it.
    const cg::Rect box = popup ? cg::unionRect(keyBounds, popup->frame()) : keyBounds;
    if (keyBounds.size.width == 0 || keyBounds.size.height == 0) {
        return;
    }
    if (oldBounds && oldBounds->size == box.size) {
        return;
    }
    oldBounds = box;
    ui::Control::layoutSubviews();
    {
        const ActionlessTransaction transaction;
        background->setFrame(keyBounds);
        label->setFrame(insetLabelFrame());
        label->textAlignment = ui::TextAlignment::Center;
        displayView->setFrame(box);
        shadowView->setFrame(box);
        if (borderView) {
            borderView->setFrame(box);
        }
        if (underView) {
            underView->setFrame(box);
        }
    }
    refreshViews();
}

// Shapes come first because they settle the geometry. Colours come last so that they also reach a
// glyph that `redrawShape` has just put back.
void KeyboardKey::refreshViews() {
    refreshShapes();
    redrawText();
    redrawShape();
    updateColors();
}

void KeyboardKey::redrawText() {
    label->textAlignment = ui::TextAlignment::Center;
}

void KeyboardKey::redrawShape() {
    if (!shape_) {
        return;
    }
    const std::shared_ptr<Shape> glyph = shape_;
    // Empties the label so that no text shows behind the glyph. For a key that never had text this
    // call also makes the theme registration.
    setText("");
    glyph->removeFromSuperview();
    // Removing and adding again brings the glyph to the front. The frame below leaves 4 points on
    // each side: bounds of 30 x 40 give (4, 4, 22, 32).
    addSubview(glyph);
    const cg::Rect b = bounds();
    const cg::Float w = b.size.width - kGlyphInset - kGlyphInset;
    const cg::Float h = b.size.height - kGlyphInset - kGlyphInset;
    glyph->setFrame(cg::makeRect((b.size.width - w) / 2, (b.size.height - h) / 2, w, h));
    glyph->setNeedsLayout();
}

void KeyboardKey::refreshShapes() {
    // The outline is laid out now rather than at the next cycle because its paths are read below.
    // The connector has to follow both the key's outline and the pop-up, since it asks them for
    // attachment points.
    background->setNeedsLayout();
    background->layoutIfNeeded();
    if (popup) {
        popup->layoutIfNeeded();
    }
    if (connector) {
        connector->layoutIfNeeded();
    }

    auto fill = std::make_shared<ui::BezierPath>();
    auto border = std::make_shared<ui::BezierPath>();
    // Moves the outline's own paths into the shape views' coordinates and collects them.
    const auto merge = [&](KeyboardKeyBackground *outline) -> cg::AffineTransform {
        if (!outline) {
            return {};
        }
        // The unit rectangle serves only to find where the outline's origin falls in
        // `displayView`. With the shape views at (-10, -60) and the key's outline at (0, 0) the
        // offset is (10, 60), so the key is drawn below the room taken by the pop-up.
        const cg::Point offset = outline->convertRectTo(cg::makeRect(0, 0, 1, 1), displayView.get()).origin;
        const auto move = cg::AffineTransform::translation(offset.x, offset.y);
        if (outline->fillPath) {
            outline->fillPath->applyTransform(move);
            fill->append(*outline->fillPath);
        }
        for (const auto &edge : outline->edgePaths) {
            edge->applyTransform(move);
            border->append(*edge);
        }
        return move;
    };
    merge(popup.get());
    merge(connector.get());
    // The shadow falls from the pop-up and its connector only.
    const ui::BezierPath shadowPath = *fill;
    const cg::AffineTransform backgroundMove = merge(background.get());
    std::shared_ptr<ui::BezierPath> under = background->underPath;
    if (under) {
        // The under path is not part of the merge, as it has its own view and colour, so it needs
        // the same move applied separately.
        under->applyTransform(backgroundMove);
    }

    const ActionlessTransaction transaction;
    // Without a pop-up the layer keeps its last path, which stays out of sight because the layout
    // pass hides `shadowView`.
    if (popup) {
        shadowLayer->shadowPath = shadowPath;
    }
    if (underView) {
        underView->setCurve(under);
    }
    displayView->setCurve(fill);
    if (borderView) {
        borderView->setCurve(border);
    }
}

// Colours.

bool KeyboardKey::themeInForce() const {
    return isKeyPresentInUserDefaults(kIsKeyboardTheme) &&
           ns::UserDefaults::standard().boolForKey(kIsKeyboardTheme);
}

bool KeyboardKey::isKeyPresentInUserDefaults(const std::string &key) const {
    return ns::UserDefaults::standard().objectForKey(key).has_value();
}

ui::Color KeyboardKey::hexStringToUIColor(const std::string &hex) const {
    return ui::Color::fromHexString(hex);
}

// Colours whichever cap carriers exist: the label, the pop-up's caption and the glyph, so that
// they match when one replaces another.
void KeyboardKey::applyTextColor(const ui::Color &color) {
    label->textColor = color;
    if (popupLabel) {
        popupLabel->textColor = color;
    }
    if (shape_) {
        shape_->setColor(color);
    }
}

void KeyboardKey::updateColors() {
    const ActionlessTransaction transaction;
    // This state is tested before the theme flag, so a pressed or selected key shows its down
    // colours even while a theme is in force.
    if (isHighlighted() || isSelected()) {
        displayView->setFillColor(downColor_.value_or(color_));
        if (underView) {
            underView->setFillColor(downUnderColor_.value_or(underColor_));
        }
        if (borderView) {
            borderView->setStrokeColor(downBorderColor_.value_or(borderColor_));
        }
        applyTextColor(downTextColor_.value_or(textColor_));
    } else if (themeInForce()) {
        if (auto hex = storedThemeString(kKeyColor)) {
            displayView->setFillColor(hexStringToUIColor(*hex));
        }
        if (auto hex = storedThemeString(kKeyUnderLinecolor); hex && underView) {
            underView->setFillColor(hexStringToUIColor(*hex));
        }
        if (auto hex = storedThemeString(kKeyBorderColor); hex && borderView) {
            borderView->setStrokeColor(hexStringToUIColor(*hex));
        }
        if (auto hex = storedThemeString(kKeyTextcolor)) {
            applyTextColor(hexStringToUIColor(*hex));
        }
    } else {
        displayView->setFillColor(color_);
        if (underView) {
            underView->setFillColor(underColor_);
        }
        if (borderView) {
            borderView->setStrokeColor(borderColor_);
        }
        applyTextColor(textColor_);
    }
    // Comes after the branches so that it overrides their fill. Key, pop-up and connector share
    // the single fill of `displayView`, so all three take this colour.
    if (popup) {
        displayView->setFillColor(popupColor_);
    }
}

void KeyboardKey::themeChange(const ns::Notification &notification) {
    ns::UserDefaults &defaults = ns::UserDefaults::standard();
    // Only the flag is stored here, not the colours. It is set at first and taken back below when
    // the payload holds no theme.
    defaults.setBool(kIsKeyboardTheme, true);
    defaults.synchronize();
    std::shared_ptr<const KeyboardThemeModel> theme;
    // `any_cast` matches the exact type, so a pointer to a const model needs its own attempt. A
    // payload of any other type leaves `theme` null and is handled as a removal.
    if (const auto *model = std::any_cast<std::shared_ptr<KeyboardThemeModel>>(&notification.payload)) {
        theme = *model;
    } else if (const auto *constModel =
                       std::any_cast<std::shared_ptr<const KeyboardThemeModel>>(&notification.payload)) {
        theme = *constModel;
    }
    if (!theme) {
        defaults.setBool(kIsKeyboardTheme, false);
        defaults.synchronize();
        // The key stays selected, but with the down colours cleared each lookup in that state
        // falls back to the normal colour.
        setSelected(true);
        setDownColor(std::nullopt);
        setDownUnderColor(std::nullopt);
        setDownBorderColor(std::nullopt);
        setDownTextColor(std::nullopt);
        updateColors();
        return;
    }
    // Selecting the key makes `updateColors` read the down colours, so each setter below shows its
    // new colour immediately.
    setSelected(true);
    setDownColor(hexStringToUIColor(theme->keyColor()));
    setDownUnderColor(hexStringToUIColor(theme->keyUnderLinecolor()));
    setDownBorderColor(hexStringToUIColor(theme->keyBorderColor()));
    setDownTextColor(hexStringToUIColor(theme->keyTextcolor()));
    setPopupColor(hexStringToUIColor(theme->keyColor()));
    if (shape_) {
        shape_->setColor(hexStringToUIColor(theme->keyTextcolor()));
    }
}

// Pop-up.

void KeyboardKey::showPopup() {
    if (popup) {
        return;
    }
    layer().zPosition = kPopupZPosition;
    popup = ui::make<KeyboardKeyBackground>(kPopupCornerRadius, underOffset_);
    // Adding it asks for the layout pass that places it.
    addSubview(popup);

    auto caption = ui::make<ui::Label>();
    caption->textAlignment = label->textAlignment;
    caption->baselineAdjustment = label->baselineAdjustment;
    caption->adjustsFontSizeToFitWidth = label->adjustsFontSizeToFitWidth;
    // Keeps the cap's typeface and changes only the size to 44 points.
    caption->font = label->font.withSize(kPopupFontSize);
    caption->minimumScaleFactor = kPopupMinimumScaleFactor;
    caption->isUserInteractionEnabled = false;
    caption->numberOfLines = 1;
    caption->setFrame(popup->bounds());
    // The text is copied once; a later `setText` reaches the label but not this caption. Its
    // colour comes from the next recolouring, through `applyTextColor`.
    caption->text = label->text;
    popup->addSubview(caption);
    popupLabel = caption;
    label->setHidden(true);
}

void KeyboardKey::layoutPopupIfNeeded() {
    if (popup && !popupDirection) {
        shadowView->setHidden(false);
        if (borderView) {
            borderView->setHidden(false);
        }
        // Set before the calls below, so a layout pass started from within them finds the pop-up
        // already placed and does not place it again.
        popupDirection = Direction::Up;
        layoutPopup(Direction::Up);
        configurePopup(Direction::Up);
        if (KeyboardKeyProtocol *partner = delegate()) {
            partner->willShowPopup(*this, Direction::Up);
        }
        return;
    }
    shadowView->setHidden(true);
    if (borderView) {
        borderView->setHidden(true);
    }
}

void KeyboardKey::layoutPopup(Direction dir) {
    if (!popup) {
        return;
    }
    KeyboardKeyProtocol *partner = delegate();
    if (!partner) {
        popup->setFrame(cg::zeroRect());
        // The key's centre in its superview's coordinates, taken as it is.
        popup->setCenter(center());
        return;
    }
    // The frame is in this key's coordinates, because the pop-up is its subview; a pop-up above
    // the key therefore has a negative y.
    popup->setFrame(partner->frameForPopup(*this, dir));
    if (popupLabel) {
        popupLabel->setFrame(popup->bounds());
    }
}

void KeyboardKey::configurePopup(Direction direction) {
    if (!popup) {
        return;
    }
    // The two outlines open towards each other: for Up, the key opens at its top and the pop-up at
    // its bottom. The connector gets the same pair of directions, which is its facing case.
    background->attach(direction);
    popup->attach(direction.opposite());
    if (connector) {
        // A connector left from an earlier call is taken out first, so that only the new one
        // remains in the view tree.
        connector->removeFromSuperview();
    }
    connector =
            ui::make<KeyboardConnector>(kConnectorCornerRadius, underOffset_, background.get(), popup.get(),
                                        background.get(), popup.get(), direction, direction.opposite());
    connector->layer().zPosition = kConnectorZPosition;
    addSubview(connector);
}

void KeyboardKey::hidePopup() {
    if (!popup) {
        return;
    }
    // The delegate is told first, while the pop-up, its caption and the connector still exist.
    if (KeyboardKeyProtocol *partner = delegate()) {
        partner->willHidePopup(*this);
    }
    if (popupLabel) {
        popupLabel->removeFromSuperview();
        popupLabel.reset();
    }
    if (connector) {
        connector->removeFromSuperview();
        connector.reset();
    }
    if (popup) {
        popup->removeFromSuperview();
        popup.reset();
    }
    label->setHidden(false);
    // Closes the side of the outline that was open towards the connector.
    background->attach(std::nullopt);
    layer().zPosition = 0;
    // Must be cleared, or the next pop-up would count as already placed and get neither a frame
    // nor a connector.
    popupDirection.reset();
}

}  // namespace nuvaro
