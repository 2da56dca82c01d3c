#pragma once

// A key view that can also show one small picture, centred on the key and tinted with the key's text colour
// (its down text colour while highlighted or selected). Every key view the page layout makes is one of
// these; without a picture it behaves exactly like `KeyboardKey`.
//
// A single-colour picture (a template) is drawn in that tint. A picture in its own colours (the emoji key's
// dark ink) is drawn for the light, opaque face the page layout gives its key, and keeps its colours there.
// On any other face it would not read, so there it is drawn as a template in the colour the key's text is
// shown in, which was chosen to read on that face: on every face while the host's theme is in force and
// gives a key text colour (the theme's key colour, whatever it is), and on the look's translucent face that
// an appearance change gives the emoji key until its page is placed again (white ink on the dark look's).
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
    // Whether a picture in its own colours is drawn in the text's colour instead (see above).
    bool drawsPictureInTextColour() const;
    void drawOwnColouredPictureForFace();

    std::shared_ptr<ui::ImageView> image_;
    // While a picture in its own colours is drawn in the text's colour: the picture as given, and the
    // template made of it that the image view shows.
    std::shared_ptr<ui::Image> ownColours_;
    std::shared_ptr<ui::Image> inTextColour_;
};

}  // namespace nuvaro
