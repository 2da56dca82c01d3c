#pragma once

// Buttons: a control with a title label and an image view, each configured per control state. A value
// asked for the current state falls back to the normal state's. The title label and the image view show
// the current state's values after every change of a value or of the state; their frames are set by the
// layout pass: the content rectangle is the bounds inset by `contentEdgeInsets`; the image sits at its
// left, as large as the image (at most the content rectangle), then inset by `imageEdgeInsets`; the title
// takes the rest, inset by `titleEdgeInsets`.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Platform/UI/Control.h"
#include "Platform/UI/Label.h"

namespace ui {

enum class ButtonType { Custom = 0, System = 1 };

class Button : public Control {
  public:
    explicit Button(ButtonType type = ButtonType::Custom, cg::Rect frame = {});

    ButtonType buttonType() const { return type_; }

    void setTitle(std::optional<std::string> title, unsigned state);
    std::optional<std::string> title(unsigned state) const;
    std::optional<std::string> currentTitle() const { return title(state()); }
    void setTitleColor(std::optional<Color> color, unsigned state);
    std::optional<Color> titleColor(unsigned state) const;
    void setImage(std::shared_ptr<Image> image, unsigned state);
    std::shared_ptr<Image> image(unsigned state) const;
    void setBackgroundImage(std::shared_ptr<Image> image, unsigned state);
    std::shared_ptr<Image> backgroundImage(unsigned state) const;

    Label *titleLabel() const { return titleLabel_.get(); }
    ImageView *imageView() const { return imageView_.get(); }

    EdgeInsets contentEdgeInsets;
    EdgeInsets titleEdgeInsets;
    EdgeInsets imageEdgeInsets;
    // Whether the image is drawn darker while the button is highlighted (the renderer does that).
    bool adjustsImageWhenHighlighted = true;

    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;
    void layoutSubviews() override;
    cg::Size intrinsicContentSize() const override;

  private:
    template <typename T>
    static std::optional<T> lookup(const std::map<unsigned, T> &table, unsigned state);
    void updateContent();

    ButtonType type_;
    std::map<unsigned, std::optional<std::string>> titles_;
    std::map<unsigned, std::optional<Color>> titleColors_;
    std::map<unsigned, std::shared_ptr<Image>> images_;
    std::map<unsigned, std::shared_ptr<Image>> backgroundImages_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
};

// A switch. Setting the value in code sends no event; a user flip (a touch lifted inside) toggles it and
// sends value-changed, before touch-up-inside.
class Switch : public Control {
  public:
    explicit Switch(cg::Rect frame = {}) : Control(cg::Rect{frame.origin, {51, 31}}) {}

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false) {
        (void)animated;
        on_ = on;
    }
    std::optional<Color> onTintColor;
    std::optional<Color> thumbTintColor;

    cg::Size intrinsicContentSize() const override { return {51, 31}; }

  protected:
    void endTracking(bool inside, const Event *event) override {
        if (inside) {
            on_ = !on_;
            sendActions(ControlEvent::ValueChanged, event);
        }
    }

  private:
    bool on_ = false;
};

}  // namespace ui
