#pragma once

// The view of one key: a control that draws its rounded outline as layers (a face, an under-strip along the
// lower edge, a thin border and, under a pop-up, a soft shadow), shows its cap as a one-line label or a
// drawn glyph, and, while pressed on a phone, carries a magnified pop-up above itself joined to the key by
// a connector. Key, pop-up and connector are merged into the same three shape views, so they draw as one.
//
// View tree, back to front: `shadowView` (holding `shadowLayer`), `displayView` (the merged fill),
// `underView` (the key's under-strip), `borderView` (the merged border strokes), `background` (the key's own
// outline, holding `label`); the glyph goes in front of all of these, and the pop-up outline and the
// connector are added while a pop-up exists.
//
// Layout pass (`layoutSubviews`):
//   1. `layoutPopupIfNeeded()`: places a new pop-up and shows the shadow and border for this one pass;
//      otherwise hides both (a key at rest shows neither).
//   2. The bounding box: the bounds joined with the pop-up's frame while there is one.
//   3. A zero width or height ends the pass, as does a box of the same size as the last one that did its
//      work (`oldBounds`; only the size counts).
//   4. Otherwise the outline, label and shape views are framed (the shape views over the whole box) and
//      `refreshViews()` merges the paths and recolours the key, in a display transaction without actions.
//
// Colours (`updateColors`, run by every colour, flag and state assignment, also of the current value):
//   - highlighted or selected: the down colours, each falling back to its normal colour when none;
//   - else, while the user-defaults flag "iskeyboardTheme" is true: the stored theme colours ("keyColor",
//     "keyUnderLinecolor", "keyBorderColor", "keyTextcolor"); a key without a text value leaves its targets
//     as the last update left them;
//   - else the normal colours;
//   - while a pop-up exists the face takes `popupColor` whatever the state.
// A theme notification ("theameChange") makes the key selected for good and puts the theme's colours into
// the down colours; a removal clears them.
//
// Lifetimes: the delegate is not owned and is not asked once it has gone; the "theameChange" registration
// is made at the first text assignment and ends in the destructor, so a later post never reaches a dropped
// key view.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "Keyboard/Model/DirectionEnum.h"
#include "Keyboard/View/KeyboardConnector.h"
#include "Keyboard/View/KeyboardKeyBackground.h"
#include "Keyboard/View/KeyboardKeyProtocol.h"
#include "Keyboard/View/Shape.h"
#include "Keyboard/View/ShapeView.h"
#include "Keyboard/View/VibrancyType.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Control.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"

namespace nuvaro {

class KeyboardKey : public ui::Control {
  public:
    // The user-defaults keys and the notification the theme travels by.
    static constexpr const char *kThemeChangeNotification = "theameChange";
    static constexpr const char *kIsKeyboardTheme = "iskeyboardTheme";
    static constexpr const char *kKeyColor = "keyColor";
    static constexpr const char *kKeyUnderLinecolor = "keyUnderLinecolor";
    static constexpr const char *kKeyBorderColor = "keyBorderColor";
    static constexpr const char *kKeyTextcolor = "keyTextcolor";

    // A zero frame; the stored theme colours, when present, become the down colours and the pop-up colour.
    // Runs no observer.
    explicit KeyboardKey(std::optional<VibrancyType> vibrancy);
    ~KeyboardKey() override;

    KeyboardKeyProtocol *delegate() const { return delegate_.get(); }
    void setDelegate(KeyboardKeyProtocol *delegate) { delegate_ = delegate; }

    std::optional<VibrancyType> vibrancy;

    const std::string &text() const { return text_; }
    // Puts the text into the label, re-frames and centres it; the first assignment registers for the theme.
    virtual void setText(std::string text);

    // Where the last touch on this key ended, in the touch surface's coordinates; never read here.
    std::optional<cg::Point> touchedAtPosition;

    const ui::Color &color() const { return color_; }
    void setColor(const ui::Color &value);
    const ui::Color &underColor() const { return underColor_; }
    void setUnderColor(const ui::Color &value);
    const ui::Color &borderColor() const { return borderColor_; }
    void setBorderColor(const ui::Color &value);
    const ui::Color &popupColor() const { return popupColor_; }
    void setPopupColor(const ui::Color &value);
    // Kept as configuration; no drawing step reads them (a false `drawBorder` does not hide the border).
    bool drawUnder() const { return drawUnder_; }
    void setDrawUnder(bool value);
    bool drawOver() const { return drawOver_; }
    void setDrawOver(bool value);
    bool drawBorder() const { return drawBorder_; }
    void setDrawBorder(bool value);
    // Handed to every outline made later (pop-up, connector); the key's own outline keeps the value it was
    // made with.
    cg::Float underOffset() const { return underOffset_; }
    void setUnderOffset(cg::Float value);
    const ui::Color &textColor() const { return textColor_; }
    void setTextColor(const ui::Color &value);
    const std::optional<ui::Color> &downColor() const { return downColor_; }
    void setDownColor(std::optional<ui::Color> value);
    const std::optional<ui::Color> &downUnderColor() const { return downUnderColor_; }
    void setDownUnderColor(std::optional<ui::Color> value);
    const std::optional<ui::Color> &downBorderColor() const { return downBorderColor_; }
    void setDownBorderColor(std::optional<ui::Color> value);
    const std::optional<ui::Color> &downTextColor() const { return downTextColor_; }
    void setDownTextColor(std::optional<ui::Color> value);

    // The label's distance from each side of the bounds; a new value re-frames the label at once.
    cg::Float labelInset() const { return labelInset_; }
    void setLabelInset(cg::Float value);

    // Rasterisation of the three shape views at the screen's scale (the scale is set for false too).
    bool shouldRasterize() const { return shouldRasterize_; }
    void setShouldRasterize(bool value);

    // The side the current pop-up is attached on; none until it has been placed.
    std::optional<Direction> popupDirection;
    std::shared_ptr<ui::Label> label;
    std::shared_ptr<ui::Label> popupLabel;

    // The glyph that replaces the cap text. Setting none removes the old glyph; replacing one glyph by
    // another leaves the old one in this view.
    const std::shared_ptr<Shape> &shape() const { return shape_; }
    void setShape(std::shared_ptr<Shape> shape);

    std::shared_ptr<KeyboardKeyBackground> background;
    std::shared_ptr<KeyboardKeyBackground> popup;
    std::shared_ptr<KeyboardConnector> connector;
    std::shared_ptr<ShapeView> displayView;
    std::shared_ptr<ShapeView> borderView;
    std::shared_ptr<ShapeView> underView;
    std::shared_ptr<ui::View> shadowView;
    std::shared_ptr<ca::Layer> shadowLayer;
    // The bounding box of the last layout pass that did its work.
    std::optional<cg::Rect> oldBounds;

    // Every assignment, also of the current value, recolours the key.
    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;
    // Every assignment re-centres the label text.
    void setFrame(const cg::Rect &frame) override;
    void layoutSubviews() override;

    virtual void refreshViews();
    virtual void refreshShapes();
    virtual void layoutPopupIfNeeded();
    virtual void redrawText();
    virtual void redrawShape();

    virtual bool isKeyPresentInUserDefaults(const std::string &key) const;
    virtual void updateColors();
    virtual void themeChange(const ns::Notification &notification);
    virtual ui::Color hexStringToUIColor(const std::string &hex) const;

    virtual void layoutPopup(Direction dir);
    virtual void configurePopup(Direction direction);
    virtual void showPopup();
    virtual void hidePopup();

    // Pop-up constants.
    static constexpr cg::Float kPopupCornerRadius = 9;
    static constexpr cg::Float kConnectorCornerRadius = 4;
    static constexpr cg::Float kPopupFontSize = 44;
    static constexpr double kPopupMinimumScaleFactor = 0.1;
    // Keeps a key with a pop-up over its neighbours.
    static constexpr double kPopupZPosition = 1000;
    static constexpr double kConnectorZPosition = -1;
    static constexpr cg::Float kKeyCornerRadius = 5;
    static constexpr cg::Float kGlyphInset = 4;

  protected:
    // The host's theme is in force: "iskeyboardTheme" is stored and true.
    bool themeInForce() const;

  private:
    cg::Rect insetLabelFrame() const;
    void assignColor(ui::Color &field, const ui::Color &value);
    void assignColor(std::optional<ui::Color> &field, std::optional<ui::Color> value);
    void assignFlag(bool &field, bool value);
    void preloadTheme();
    void applyTextColor(const ui::Color &color);

    ui::Weak<KeyboardKeyProtocol> delegate_;
    std::string text_;
    bool observesTheme_ = false;
    ui::Color color_ = ui::Color::whiteColor();
    ui::Color underColor_ = ui::Color::grayColor();
    ui::Color borderColor_ = ui::Color::blackColor();
    ui::Color popupColor_ = ui::Color::whiteColor();
    bool drawUnder_ = true;
    bool drawOver_ = true;
    bool drawBorder_ = false;
    cg::Float underOffset_ = 1.0;
    ui::Color textColor_ = ui::Color::blackColor();
    std::optional<ui::Color> downColor_;
    std::optional<ui::Color> downUnderColor_;
    std::optional<ui::Color> downBorderColor_;
    std::optional<ui::Color> downTextColor_;
    cg::Float labelInset_ = 0;
    bool shouldRasterize_ = false;
    std::shared_ptr<Shape> shape_;
};

}  // namespace nuvaro
