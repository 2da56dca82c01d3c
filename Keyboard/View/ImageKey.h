#pragma once

// A key view that can also show one small picture, centred on the key and tinted with the key's text colour
// (its down text colour while highlighted or selected). Every key view the page layout makes is one of
// these; without a picture it behaves exactly like `KeyboardKey`.
//
// The picture is the 20 x 20 point square centred in the bounds as they were at the last refresh of the
// key's shapes (so it follows every size change), not snapped to the pixel grid. Writing a picture adds it
// on top of the other subviews (aspect fit) and recolours; writing none only removes the old one.
//
// Main thread only.

#include <memory>
#include <optional>

#include "Keyboard/View/KeyboardKey.h"
#include "Platform/UI/Label.h"

namespace nuvaro {

class ImageKey : public KeyboardKey {
  public:
    explicit ImageKey(std::optional<VibrancyType> vibrancy = std::nullopt) : KeyboardKey(vibrancy) {}

    const std::shared_ptr<ui::ImageView> &image() const { return image_; }
    virtual void setImage(std::shared_ptr<ui::ImageView> image);

    virtual void redrawImage();
    void refreshShapes() override;
    void updateColors() override;

    static constexpr cg::Float kImageSide = 20;

  private:
    std::shared_ptr<ui::ImageView> image_;
};

}  // namespace nuvaro
