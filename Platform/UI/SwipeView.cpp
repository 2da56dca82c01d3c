/*
 * Shows items side by side in an inner scroll view while holding views for no more than the
 * current item and its neighbours. Index changes, reloadData and layout all run loadViews, which
 * trims and fills loaded_, and then placeViews, which derives frames, content size and offset from
 * the result. The item count is cached until reloadData asks for it again.
 */
#include "Platform/UI/SwipeView.h"

#include <algorithm>

namespace ui {

cg::Size SwipeViewDataSource::itemSize(SwipeView &swipeView) {
    return swipeView.bounds().size;
}

SwipeView::SwipeView(cg::Rect frame)
    : View(frame), scrollView_(std::make_shared<ScrollView>(cg::Rect{{0, 0}, frame.size})) {
    scrollView_->isPagingEnabled = true;
    scrollView_->autoresizingMask = Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight;
    addSubview(scrollView_);
}

void SwipeView::ensureCount() {
    if (countLoaded_) {
        return;
    }
    auto *source = dataSource.get();
    count_ = source ? std::max(0, source->numberOfItems(*this)) : 0;
    // Without a data source the count stays unloaded, so the next call asks again once one is set.
    countLoaded_ = source != nullptr;
    // Zero items are handled apart because clamp needs its upper bound not below its lower one. A
    // current index of 5 becomes 2 when 3 items remain.
    current_ = count_ == 0 ? 0 : std::clamp(current_, 0, count_ - 1);
}

int SwipeView::numberOfItems() {
    ensureCount();
    return count_;
}

void SwipeView::setCurrentItemIndex(int index) {
    const std::shared_ptr<View> keep = weak_from_this().lock();
    ensureCount();
    if (count_ == 0) {
        return;
    }
    const int target = std::clamp(index, 0, count_ - 1);
    // Compared after clamping: with 5 items, asking for 7 while on 4 stays on 4 and tells the
    // delegate nothing.
    const bool changed = target != current_;
    current_ = target;
    loadViews();
    placeViews();
    if (changed) {
        if (auto *d = delegate.get()) {
            d->currentItemIndexDidChange(*this);
        }
    }
}

void SwipeView::swipe(int pages) {
    setCurrentItemIndex(current_ + pages);
}

void SwipeView::reloadData() {
    for (auto &[index, view] : loaded_) {
        view->removeFromSuperview();
    }
    loaded_.clear();
    spare_.clear();
    countLoaded_ = false;
    ensureCount();
    loadViews();
    placeViews();
}

void SwipeView::reloadItem(int index) {
    auto it = loaded_.find(index);
    auto *source = dataSource.get();
    if (it == loaded_.end() || !source) {
        return;
    }
    // Holds the old view while the source decides whether to reuse it; a null answer removes it
    // and leaves the item without a view.
    std::shared_ptr<View> old = it->second;
    std::shared_ptr<View> fresh = source->viewForItem(*this, index, old);
    if (fresh != old) {
        old->removeFromSuperview();
    }
    if (fresh) {
        loaded_[index] = fresh;
        scrollView_->addSubview(fresh);
    } else {
        loaded_.erase(index);
    }
    placeViews();
}

void SwipeView::loadViews() {
    ensureCount();
    auto *source = dataSource.get();
    const int first = std::max(0, current_ - 1);
    // With 5 items, current 0 gives 0 to 1 and current 4 gives 3 to 4. With no items last is -1,
    // so every loaded view is dropped.
    const int last = std::min(count_ - 1, current_ + 1);
    // Trimming comes before filling so that a view just freed can be offered: moving from 2 to 3
    // frees item 1's view for item 4.
    for (auto it = loaded_.begin(); it != loaded_.end();) {
        if (it->first < first || it->first > last) {
            it->second->removeFromSuperview();
            spare_.push_back(it->second);
            it = loaded_.erase(it);
        } else {
            ++it;
        }
    }
    if (!source) {
        return;
    }
    for (int i = first; i <= last; ++i) {
        if (loaded_.count(i)) {
            continue;
        }
        std::shared_ptr<View> reuse;
        if (!spare_.empty()) {
            reuse = spare_.back();
            spare_.pop_back();
        }
        if (auto view = source->viewForItem(*this, i, reuse)) {
            loaded_[i] = view;
            scrollView_->addSubview(view);
        }
        // Read again because the source may have gone away during its own callback.
        source = dataSource.get();
        if (!source) {
            return;
        }
    }
}

void SwipeView::placeViews() {
    auto *source = dataSource.get();
    const cg::Size item = source ? source->itemSize(*this) : bounds().size;
    for (auto &[index, view] : loaded_) {
        // At an item width of 320, item 2 sits at x 640, which is also the offset when it is
        // current.
        view->setFrame(cg::Rect{{index * item.width, 0}, item});
    }
    scrollView_->contentSize = cg::Size{count_ * item.width, item.height};
    scrollView_->setContentOffset(cg::Point{current_ * item.width, 0});
}

View *SwipeView::itemView(int index) const {
    auto it = loaded_.find(index);
    return it == loaded_.end() ? nullptr : it->second.get();
}

// Lists the items that have views, in ascending order, so the neighbours count even when they are
// off screen.
std::vector<int> SwipeView::indexesForVisibleItems() const {
    std::vector<int> out;
    for (const auto &[index, view] : loaded_) {
        out.push_back(index);
    }
    return out;
}

void SwipeView::layoutSubviews() {
    View::layoutSubviews();
    const std::shared_ptr<View> keep = weak_from_this().lock();
    loadViews();
    placeViews();
}

}  // namespace ui
