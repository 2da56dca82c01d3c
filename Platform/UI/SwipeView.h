#pragma once

// A paged swipe view: items side by side, one page (the view's width) each, with their views made on
// demand by a data source and recycled.
//
// Loaded views: the current item and its two neighbours have views (made with `viewForItem`, which is
// offered a view that left the loaded range, or none). Views that leave the range go to a spare list and
// are offered again. `reloadItem` asks again for one loaded item's view (offering the current one);
// `reloadData` drops every view and asks for the count again.
//
// The current item: `setCurrentItemIndex` goes there at once (clamped to the items; nothing without
// items) and tells the delegate when the index changed, as a user swipe does (`swipe`). Paging and
// deferred loading are kept as values: with no animation there is nothing in between to defer.

#include <map>
#include <memory>
#include <vector>

#include "Platform/Foundation/Object.h"
#include "Platform/UI/ScrollView.h"

namespace ui {

class SwipeView;

class SwipeViewDataSource : public virtual ns::Object {
  public:
    virtual ~SwipeViewDataSource() = default;
    virtual int numberOfItems(SwipeView &) = 0;
    virtual std::shared_ptr<View> viewForItem(SwipeView &, int index, std::shared_ptr<View> reusingView) = 0;
    // The size of one item; the swipe view's bounds size when not overridden.
    virtual cg::Size itemSize(SwipeView &swipeView);
};

class SwipeViewDelegate : public virtual ns::Object {
  public:
    virtual ~SwipeViewDelegate() = default;
    virtual void currentItemIndexDidChange(SwipeView &) {}
};

class SwipeView : public View {
  public:
    explicit SwipeView(cg::Rect frame = {});

    Weak<SwipeViewDataSource> dataSource;
    Weak<SwipeViewDelegate> delegate;
    bool isPagingEnabled = true;
    bool deferContentViewLoading = false;

    int numberOfItems();
    int currentItemIndex() const { return current_; }
    void setCurrentItemIndex(int index);
    // A user swipe by `pages` (negative: backwards).
    void swipe(int pages);
    void reloadData();
    void reloadItem(int index);

    View *itemView(int index) const;
    std::vector<int> indexesForVisibleItems() const;
    ScrollView &scrollView() const { return *scrollView_; }

    void layoutSubviews() override;

  private:
    void ensureCount();
    void loadViews();
    void placeViews();

    std::shared_ptr<ScrollView> scrollView_;
    bool countLoaded_ = false;
    int count_ = 0;
    int current_ = 0;
    std::map<int, std::shared_ptr<View>> loaded_;
    std::vector<std::shared_ptr<View>> spare_;
};

}  // namespace ui
