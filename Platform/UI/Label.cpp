/*
 * Measures a label's text with its font: absent or empty text takes no room, a single line is
 * measured unwrapped, and other line counts go through the wrapping measure.
 */
#include "Platform/UI/Label.h"

namespace ui {

cg::Size Label::intrinsicContentSize() const {
    const std::string &t = text ? *text : std::string();
    if (t.empty()) {
        return {0, 0};
    }
    if (numberOfLines == 1) {
        return measureSingleLine(t, font);
    }
    const cg::Size line = measureSingleLine(t, font);
    return {line.width, measureWrappedHeight(t, font, line.width, numberOfLines)};
}

cg::Float Label::intrinsicHeightForWidth(cg::Float width) const {
    const std::string &t = text ? *text : std::string();
    if (t.empty()) {
        return 0;
    }
    if (numberOfLines == 1) {
        return font.lineHeight();
    }
    return measureWrappedHeight(t, font, width, numberOfLines);
}

cg::Size Label::sizeThatFits(cg::Size) const {
    // The offered size plays no part; wrapping to a width goes through `intrinsicHeightForWidth`.
    return intrinsicContentSize();
}

}  // namespace ui
