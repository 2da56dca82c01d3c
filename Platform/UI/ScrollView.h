#pragma once

// Scroll views and text views. The content offset is the bounds' origin, so subviews placed in content
// coordinates appear scrolled and conversions between views account for it. Nothing decelerates or
// bounces: an offset set "animated" is applied at once.

#include <optional>
#include <string>

#include "Platform/Foundation/Object.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

namespace ui {

class ScrollView;

class ScrollViewDelegate : public virtual ns::Object {
  public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView &) {}
};

class ScrollView : public View {
  public:
    using View::View;

    cg::Size contentSize;
    EdgeInsets contentInset;
    bool showsVerticalScrollIndicator = true;
    bool showsHorizontalScrollIndicator = true;
    bool scrollsToTop = true;
    bool isPagingEnabled = false;
    bool isScrollEnabled = true;
    bool bounces = true;
    // Weak: the delegate is not owned and reads as null once it has gone away.
    Weak<ScrollViewDelegate> delegate;

    cg::Point contentOffset() const { return bounds().origin; }
    void setContentOffset(cg::Point offset, bool animated = false);
    // Scrolls the least distance that shows `rect` (content coordinates), within the content's range.
    void scrollRectToVisible(const cg::Rect &rect, bool animated = false);
};

class TextView : public ScrollView {
  public:
    explicit TextView(cg::Rect frame = {}) : ScrollView(frame) {}

    std::string text;
    Font font = Font::systemFont(12);
    std::optional<Color> textColor;
    TextAlignment textAlignment = TextAlignment::Natural;
    bool isEditable = true;
    bool isSelectable = true;
    EdgeInsets textContainerInset{8, 0, 8, 0};
    // Space kept at both ends of each line inside the container.
    cg::Float lineFragmentPadding = 5;

    // Without scrolling, a text view is as high as its wrapped text.
    cg::Size intrinsicContentSize() const override;
    cg::Float intrinsicHeightForWidth(cg::Float width) const override;
};

}  // namespace ui
