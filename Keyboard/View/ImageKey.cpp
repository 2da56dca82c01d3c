#include "Keyboard/View/ImageKey.h"

namespace nuvaro {

void ImageKey::setImage(std::shared_ptr<ui::ImageView> image) {
    if (image_) {
        image_->removeFromSuperview();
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
}

}  // namespace nuvaro
