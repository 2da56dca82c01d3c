#pragma once

// Labels and image views: values that describe what would be shown. Text is measured with the fixed
// metrics of Font.h; nothing is rendered. Both take no touches by default, as on the platform.

#include <memory>
#include <optional>
#include <string>

#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/View.h"

namespace ui {

// The platform's raw values.
enum class TextAlignment { Left = 0, Center = 1, Right = 2, Justified = 3, Natural = 4 };
enum class BaselineAdjustment { AlignBaselines = 0, AlignCenters = 1, None = 2 };
enum class LineBreakMode {
    ByWordWrapping = 0,
    ByCharWrapping = 1,
    ByClipping = 2,
    ByTruncatingHead = 3,
    ByTruncatingTail = 4,
    ByTruncatingMiddle = 5,
};

class Label : public View {
  public:
    explicit Label(cg::Rect frame = {}) : View(frame) {
        isUserInteractionEnabled = false;
        isOpaque = false;
    }

    std::optional<std::string> text;
    Color textColor = Color::blackColor();
    Font font = Font::systemFont(17);
    TextAlignment textAlignment = TextAlignment::Natural;
    // 0 means as many lines as the text needs.
    int numberOfLines = 1;
    LineBreakMode lineBreakMode = LineBreakMode::ByTruncatingTail;
    bool adjustsFontSizeToFitWidth = false;
    double minimumScaleFactor = 0;
    BaselineAdjustment baselineAdjustment = BaselineAdjustment::AlignBaselines;

    cg::Size intrinsicContentSize() const override;
    cg::Float intrinsicHeightForWidth(cg::Float width) const override;
    cg::Size sizeThatFits(cg::Size size) const override;
};

class ImageView : public View {
  public:
    explicit ImageView(std::shared_ptr<Image> image = nullptr, cg::Rect frame = {})
        : View(frame), image(std::move(image)) {
        isUserInteractionEnabled = false;
    }

    std::shared_ptr<Image> image;
    std::shared_ptr<Image> highlightedImage;
    bool isHighlighted = false;

    cg::Size intrinsicContentSize() const override {
        return image ? image->size() : cg::Size{kNoIntrinsicMetric, kNoIntrinsicMetric};
    }
};

}  // namespace ui
