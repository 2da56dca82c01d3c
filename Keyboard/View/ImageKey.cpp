/*
 * Centres a picture on a key and keeps it legible on the key's face. A picture in its own colours
 * is swapped for a template copy, tinted like the text, unless the face is light and opaque and no
 * theme text colour applies. `ownColours_` and `inTextColour_` are set and cleared together: the
 * first keeps the original while the second is on show. Each colour update decides the swap again.
 */
#include "Keyboard/View/ImageKey.h"

#include "Platform/Foundation/UserDefaults.h"

namespace nuvaro {

namespace {

// The light, opaque face a picture in its own dark colours is drawn for (the emoji key's white face).
bool isLightOpaqueFace(const std::optional<ui::Color> &face) {
    constexpr double kLightest = 0.5;
    return face && face->alpha >= 1 && face->relativeLuminance() >= kLightest;
}

}  // namespace

void ImageKey::setImage(std::shared_ptr<ui::ImageView> image) {
    if (image_) {
        image_->removeFromSuperview();
        // The image view goes with the picture it was given.
        if (ownColours_ && image_->image == inTextColour_) {
            image_->image = ownColours_;
        }
        ownColours_.reset();
        inTextColour_.reset();
    }
    image_ = std::move(image);
    if (!image_) {
        return;
    }
    addSubview(image_);
    image_->contentMode = ui::ContentMode::ScaleAspectFit;
    redrawImage();
    updateColors();
}

void ImageKey::redrawImage() {
    if (!image_) {
        return;
    }
    const cg::Rect b = bounds();
    // On a key smaller than the picture the origin turns negative, so the picture overhangs
    // equally on both sides.
    image_->setFrame(cg::makeRect((b.size.width - kImageSide) / 2, (b.size.height - kImageSide) / 2,
                                  kImageSide, kImageSide));
}

void ImageKey::refreshShapes() {
    KeyboardKey::refreshShapes();
    redrawImage();
}

void ImageKey::updateColors() {
    KeyboardKey::updateColors();
    if (!image_) {
        return;
    }
    if (isHighlighted() || isSelected()) {
        image_->tintColor = downTextColor().value_or(textColor());
    } else {
        image_->tintColor = textColor();
    }
    drawOwnColouredPictureForFace();
}

bool ImageKey::drawsPictureInTextColour() const {
    // A stored theme text colour decides alone, even on a light face.
    if (themeInForce() && ns::UserDefaults::standard().stringForKey(kKeyTextcolor)) {
        return true;
    }
    return !isLightOpaqueFace(displayView->fillColor());
}

void ImageKey::drawOwnColouredPictureForFace() {
    if (image_->image != inTextColour_) {
        // A picture given to the image view since: that one is the picture now.
        ownColours_.reset();
        inTextColour_.reset();
    }
    const std::shared_ptr<ui::Image> picture = ownColours_ ? ownColours_ : image_->image;
    // A template picture already follows the tint set in `updateColors()`, so it needs no copy.
    if (!picture || picture->renderingMode() == ui::ImageRenderingMode::AlwaysTemplate) {
        return;
    }
    if (!drawsPictureInTextColour()) {
        // The face has become light since the swap, so the original goes back.
        if (ownColours_) {
            image_->image = ownColours_;
            ownColours_.reset();
            inTextColour_.reset();
        }
        return;
    }
    // Copies only once; later updates reuse the copy and renew just its tint.
    if (!ownColours_) {
        ownColours_ = picture;
        inTextColour_ = picture->withRenderingMode(ui::ImageRenderingMode::AlwaysTemplate);
        image_->image = inTextColour_;
    }
    // Overrides the tint chosen in `updateColors()`, so the swapped picture matches the label.
    image_->tintColor = label->textColor;
}

}  // namespace nuvaro
