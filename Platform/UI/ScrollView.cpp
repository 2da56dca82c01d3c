/*
 * Scrolls by moving the origin of the view's bounds: scrollRectToVisible works out a clamped
 * offset and leaves the move to setContentOffset. Text views derive their size from their text
 * just while scrolling is off.
 */
#include "Platform/UI/ScrollView.h"

#include <algorithm>

namespace ui {

void ScrollView::setContentOffset(cg::Point offset, bool) {
    cg::Rect b = bounds();
    // An unchanged offset causes no layout and no delegate call.
    if (b.origin == offset) {
        return;
    }
    b.origin = offset;
    // The frame stays where it is: only the origin of the bounds moves.
    const cg::Rect f = frame();
    setBounds(b);
    setFrame(f);
    // Scrolling shows other content: table and collection views place their cells again.
    setNeedsLayout();
    if (auto *d = delegate.get()) {
        d->scrollViewDidScroll(*this);
    }
}

void ScrollView::scrollRectToVisible(const cg::Rect &rect, bool animated) {
    const cg::Rect visible = bounds();
    cg::Point offset = visible.origin;
    const cg::Rect r = cg::standardized(rect);
    if (cg::maxX(r) > cg::maxX(visible)) {
        offset.x = cg::maxX(r) - visible.size.width;
    }
    // Checked after the far edge, so the near edge wins when the rectangle is wider than the view:
    // with 0 to 100 visible, 50 to 250 gives 150, then 50.
    if (r.origin.x < offset.x) {
        offset.x = r.origin.x;
    }
    if (cg::maxY(r) > cg::maxY(visible)) {
        offset.y = cg::maxY(r) - visible.size.height;
    }
    if (r.origin.y < offset.y) {
        offset.y = r.origin.y;
    }
    // Content smaller than the view gives 0, which also keeps the clamp's limits in order.
    const cg::Float maxX = std::max<cg::Float>(0, contentSize.width - visible.size.width);
    const cg::Float maxY = std::max<cg::Float>(0, contentSize.height - visible.size.height);
    offset.x = std::clamp<cg::Float>(offset.x, 0, maxX);
    offset.y = std::clamp<cg::Float>(offset.y, 0, maxY);
    setContentOffset(offset, animated);
}

cg::Size TextView::intrinsicContentSize() const {
    if (isScrollEnabled) {
        return {kNoIntrinsicMetric, kNoIntrinsicMetric};
    }
    const cg::Size line = measureSingleLine(text, font);
    return {line.width + 2 * lineFragmentPadding + textContainerInset.left + textContainerInset.right,
            line.height + textContainerInset.top + textContainerInset.bottom};
}

cg::Float TextView::intrinsicHeightForWidth(cg::Float width) const {
    if (isScrollEnabled) {
        return kNoIntrinsicMetric;
    }
    // Text wraps in what padding and side insets leave: width 100 with padding 5 and no insets
    // gives 90.
    const cg::Float inner =
            width - 2 * lineFragmentPadding - textContainerInset.left - textContainerInset.right;
    return measureWrappedHeight(text, font, inner) + textContainerInset.top + textContainerInset.bottom;
}

}  // namespace ui
