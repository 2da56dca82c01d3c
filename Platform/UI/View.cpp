/*
 * Keeps a view's geometry as two pieces, an origin in the superview and a bounds rectangle, and
 * derives the frame, centre, layer values and coordinate conversions from them. Size changes flow
 * from the setters into `sizeChanged`, which marks layout and resizes subviews at once, while
 * `layoutSubviews` and `draw` wait for a later pass that consumes the marks. Tree edits share
 * `insertAt` and `removeFromSuperview`, which keep the owning list and the back pointer in step.
 * Passes that call overridable code walk copies of the subview list, because that code may edit
 * the tree under them.
 */
#include "Platform/UI/View.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Platform/UI/Window.h"

namespace ui {

View::View(cg::Rect frame) : origin_(frame.origin), bounds_{{0, 0}, frame.size} {}

// A subview with another owner outlives this view, so its plain back pointer must be cleared here
// or it would dangle. No removal hooks run.
View::~View() {
    for (const auto &sub : subviews_) {
        sub->superview_ = nullptr;
    }
}

// The bounds origin is left alone, so a scroll offset survives a frame change. A pure move syncs
// the layer but marks no layout. The size is stored before `sizeChanged` runs, since autoresizing
// compares the new bounds with `oldSize`.
void View::setFrame(const cg::Rect &frame) {
    const cg::Size oldSize = bounds_.size;
    origin_ = frame.origin;
    bounds_.size = frame.size;
    syncLayer();
    if (!(oldSize == frame.size)) {
        sizeChanged(oldSize);
    }
}

void View::setBounds(const cg::Rect &bounds) {
    const cg::Size oldSize = bounds_.size;
    // The frame keeps its centre, as on the platform.
    const cg::Point c = center();
    // `center()` reads the bounds, so it had to be taken before this assignment. With frame (10,
    // 10, 100, 50), a new bounds size of 60 by 50 keeps the centre (60, 35) and moves the origin
    // to (30, 10).
    bounds_ = bounds;
    origin_ = {c.x - bounds.size.width / 2, c.y - bounds.size.height / 2};
    syncLayer();
    if (!(oldSize == bounds.size)) {
        sizeChanged(oldSize);
    }
}

cg::Point View::center() const {
    return {origin_.x + bounds_.size.width / 2, origin_.y + bounds_.size.height / 2};
}

void View::setCenter(cg::Point c) {
    // Goes through the virtual `setFrame`, so overrides see centre changes too.
    setFrame(cg::Rect{{c.x - bounds_.size.width / 2, c.y - bounds_.size.height / 2}, bounds_.size});
}

void View::sizeChanged(cg::Size oldSize) {
    needsLayout_ = true;
    if (contentMode == ContentMode::Redraw) {
        needsDisplay_ = true;
    }
    autoresizeSubviews(oldSize);
}

namespace {

// Shares `delta` among the flexible parts of (margin before, length, margin after).
void share(cg::Float delta, bool flexBefore, bool flexLength, bool flexAfter, cg::Float before,
           cg::Float length, cg::Float after, cg::Float &outOrigin, cg::Float &outLength) {
    const int count = int{flexBefore} + int{flexLength} + int{flexAfter};
    if (count == 0) {
        return;
    }
    // Fixed parts stay out of the sum, so they neither receive nor dilute the change. Example: a
    // parent grows from 200 to 300 around a subview at 20 with width 60, left margin and width
    // flexible. The sum is 80, so the margin gains 25 and the width 75, giving origin 45 and width
    // 135; the right margin stays 120.
    const cg::Float sum = (flexBefore ? before : 0) + (flexLength ? length : 0) + (flexAfter ? after : 0);
    auto part = [&](bool flex, cg::Float value) -> cg::Float {
        if (!flex) {
            return 0;
        }
        // Proportions mean nothing when the flexible lengths add up to zero or less (a margin can
        // be negative), so the change is split equally and no division by zero occurs.
        return sum > 0 ? delta * value / sum : delta / count;
    };
    outOrigin += part(flexBefore, before);
    outLength += part(flexLength, length);
}

}  // namespace

void View::autoresizeSubviews(cg::Size oldSize) {
    const cg::Float dw = bounds_.size.width - oldSize.width;
    const cg::Float dh = bounds_.size.height - oldSize.height;
    // `setFrame` is virtual and an override may change `subviews_`; the copy keeps the iteration
    // valid and the views alive.
    const auto snapshot = subviews_;
    for (const auto &sub : snapshot) {
        const unsigned m = sub->autoresizingMask;
        if (!sub->translatesAutoresizingMaskIntoConstraints || m == Autoresizing::None) {
            continue;
        }
        // Both axes are worked out on this copy and assigned once, so an override of `setFrame`
        // sees one change instead of two.
        cg::Rect f = sub->frame();
        share(dw, m & Autoresizing::FlexibleLeftMargin, m & Autoresizing::FlexibleWidth,
              m & Autoresizing::FlexibleRightMargin, f.origin.x, f.size.width,
              oldSize.width - f.origin.x - f.size.width, f.origin.x, f.size.width);
        share(dh, m & Autoresizing::FlexibleTopMargin, m & Autoresizing::FlexibleHeight,
              m & Autoresizing::FlexibleBottomMargin, f.origin.y, f.size.height,
              oldSize.height - f.origin.y - f.size.height, f.origin.y, f.size.height);
        sub->setFrame(f);
    }
}

// Tree.

void View::markForTreeChange() {
    // Without this test, a layout that adds or removes its own subviews would mark itself again on
    // each round and run into the iteration limit.
    if (!inOwnLayout_) {
        needsLayout_ = true;
    }
}

bool View::isDescendantOf(const View *view) const {
    for (const View *v = this; v != nullptr; v = v->superview_) {
        if (v == view) {
            return true;
        }
    }
    return false;
}

void View::insertAt(const std::shared_ptr<View> &view, std::size_t index) {
    // `isDescendantOf` counts a view as its own descendant, so this one test refuses both adding a
    // view to itself and adding one of its ancestors, either of which would make a cycle.
    if (!view || isDescendantOf(view.get())) {
        return;
    }
    // The argument may refer to an element of the very list erased from below, and that list may
    // be the last owner.
    const std::shared_ptr<View> keep = view;
    const bool sameParent = keep->superview_ == this;
    if (keep->superview_) {
        View *old = keep->superview_;
        auto &list = old->subviews_;
        auto it = std::find(list.begin(), list.end(), keep);
        if (it != list.end()) {
            const auto position = static_cast<std::size_t>(it - list.begin());
            if (!sameParent) {
                old->willRemoveSubview(keep.get());
                old->markForTreeChange();
            }
            list.erase(it);
            // `index` was counted with the view still in the list; erasing an earlier entry shifts
            // the target down by one. In [A, B, C], moving A to index 2 becomes index 1 and gives
            // [B, A, C].
            if (sameParent && position < index) {
                --index;
            }
        }
        keep->superview_ = nullptr;
    }
    // Clamping lets callers pass any large index to mean the front, as `addSubview` does.
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->superview_ = this;
    // The hooks run once list and back pointer agree. A move between superviews gives the view one
    // `didMoveToSuperview`, after it has arrived, and none for leaving.
    if (!sameParent) {
        markForTreeChange();
        didAddSubview(keep.get());
        keep->didMoveToSuperview();
    }
}

void View::addSubview(const std::shared_ptr<View> &view) {
    insertAt(view, subviews_.size() + 1);
}

void View::insertSubview(const std::shared_ptr<View> &view, std::size_t index) {
    if (view && view->superview_ == this) {
        // Moving within the list: the index counts the list without the view.
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        const auto position = static_cast<std::size_t>(it - subviews_.begin());
        // `insertAt` expects an index that still counts the view and takes one off when the view
        // lies before it; adding one here cancels that. Moving A to index 1 in [A, B, C] passes 2,
        // which comes back to 1.
        insertAt(view, index >= position ? index + 1 : index);
        return;
    }
    insertAt(view, index);
}

void View::insertSubviewAbove(const std::shared_ptr<View> &view, const View *sibling) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(),
                           [&](const auto &p) { return p.get() == sibling; });
    // An unknown or null sibling is no error: the view goes to the front. `insertSubviewBelow`
    // does the same, although its name suggests the back.
    if (it == subviews_.end()) {
        addSubview(view);
        return;
    }
    insertAt(view, static_cast<std::size_t>(it - subviews_.begin()) + 1);
}

void View::insertSubviewBelow(const std::shared_ptr<View> &view, const View *sibling) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(),
                           [&](const auto &p) { return p.get() == sibling; });
    if (it == subviews_.end()) {
        addSubview(view);
        return;
    }
    insertAt(view, static_cast<std::size_t>(it - subviews_.begin()));
}

void View::bringSubviewToFront(const View *view) {
    auto it =
            std::find_if(subviews_.begin(), subviews_.end(), [&](const auto &p) { return p.get() == view; });
    if (it == subviews_.end()) {
        return;
    }
    // Erasing releases the list's reference, so this copy keeps the view alive until it is put
    // back. No hooks run, since the superview stays the same.
    std::shared_ptr<View> keep = *it;
    subviews_.erase(it);
    subviews_.push_back(keep);
}

void View::sendSubviewToBack(const View *view) {
    auto it =
            std::find_if(subviews_.begin(), subviews_.end(), [&](const auto &p) { return p.get() == view; });
    if (it == subviews_.end()) {
        return;
    }
    std::shared_ptr<View> keep = *it;
    subviews_.erase(it);
    subviews_.insert(subviews_.begin(), keep);
}

void View::removeFromSuperview() {
    View *parent = superview_;
    if (!parent) {
        return;
    }
    auto &list = parent->subviews_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto &p) { return p.get() == this; });
    if (it == list.end()) {
        superview_ = nullptr;
        return;
    }
    // The superview may be this view's only owner: keep it alive until the call returns.
    std::shared_ptr<View> keep = *it;
    parent->willRemoveSubview(this);
    // The hook may have changed the list, so the position is looked up again instead of reusing
    // `it`.
    list.erase(std::find(list.begin(), list.end(), keep));
    parent->markForTreeChange();
    superview_ = nullptr;
    didMoveToSuperview();
}

Window *View::window() const {
    const View *root = this;
    while (root->superview_) {
        root = root->superview_;
    }
    // Yields null when the topmost view is not a window, which is how a detached tree is
    // recognised.
    return dynamic_cast<Window *>(const_cast<View *>(root));
}

View *View::viewWithTag(int wanted) {
    // Tags default to 0, so a search for 0 stops at the first untagged view, often this one.
    if (tag == wanted) {
        return this;
    }
    for (const auto &sub : subviews_) {
        if (View *found = sub->viewWithTag(wanted)) {
            return found;
        }
    }
    return nullptr;
}

// Look.

void View::setHidden(bool hidden) {
    hidden_ = hidden;
    syncLayer();
}

void View::setAlpha(double alpha) {
    // `std::clamp` would pass a NaN through, because comparisons with it are false; it is turned
    // into 0 first.
    alpha_ = std::isnan(alpha) ? 0 : std::clamp(alpha, 0.0, 1.0);
    syncLayer();
}

void View::setBackgroundColor(std::optional<Color> color) {
    backgroundColor_ = color;
    syncLayer();
}

ca::Layer &View::layer() {
    return *layerPointer();
}

const std::shared_ptr<ca::Layer> &View::layerPointer() {
    if (!layer_) {
        layer_ = makeLayer();
        if (!layer_) {
            layer_ = std::make_shared<ca::Layer>();
        }
        // Earlier `syncLayer` calls returned early for lack of a layer, so the look and frame set
        // until now are copied here.
        syncLayer();
    }
    return layer_;
}

void View::syncLayer() {
    if (!layer_) {
        return;
    }
    layer_->frame = frame();
    layer_->hidden = hidden_;
    layer_->opacity = alpha_;
    layer_->backgroundColor = backgroundColor_;
}

// Layout.

bool View::subtreeNeedsLayout() const {
    if (needsLayout_) {
        return true;
    }
    return std::any_of(subviews_.begin(), subviews_.end(),
                       [](const auto &s) { return s->subtreeNeedsLayout(); });
}

void View::layoutSubtreeOnce() {
    if (needsLayout_) {
        // Cleared before the call, so a mark set during `layoutSubviews` survives and triggers
        // another round.
        needsLayout_ = false;
        // Subviews this view adds or removes now are its own layout's doing: no mark for that.
        struct OwnLayout {
            bool &flag;
            // The previous value is restored instead of false, so a nested layout of the same view
            // does not end the outer one's exemption early.
            const bool outer;
            explicit OwnLayout(bool &f) : flag(f), outer(f) { flag = true; }
            ~OwnLayout() { flag = outer; }
        } scope(inOwnLayout_);
        layoutSubviews();
    }
    // Taken after `layoutSubviews`, so subviews it has just added are visited in this round.
    const auto snapshot = subviews_;
    for (const auto &sub : snapshot) {
        // An earlier sibling's layout may have removed this view or moved it elsewhere; it is then
        // no longer this view's to lay out.
        if (sub->superview_ == this) {
            sub->layoutSubtreeOnce();
        }
    }
}

void View::clearLayoutMarks() {
    needsLayout_ = false;
    for (const auto &sub : subviews_) {
        sub->clearLayoutMarks();
    }
}

void View::layoutIfNeeded() {
    // The pass may drop the last owner of this view (a layout that removes its own superview's subviews).
    const std::shared_ptr<View> keep = weak_from_this().lock();
    for (int round = 0; round < kLayoutIterationLimit; ++round) {
        if (!subtreeNeedsLayout()) {
            return;
        }
        layoutSubtreeOnce();
    }
    // Checked once more because the last permitted round may have settled everything, in which
    // case nothing is reported.
    if (subtreeNeedsLayout()) {
        reportLayoutIssueOnce("iteration-cap", "layout pass stopped after " +
                                                       std::to_string(kLayoutIterationLimit) +
                                                       " rounds: views kept asking for layout");
        clearLayoutMarks();
    }
}

cg::Float View::intrinsicHeightForWidth(cg::Float) const {
    return intrinsicContentSize().height;
}

cg::Size View::sizeThatFits(cg::Size) const {
    const cg::Size intrinsic = intrinsicContentSize();
    // A negative metric means no intrinsic size on that axis, so the current size stands in.
    // Intrinsic (-1, 20) on a 100 by 50 view gives 100 by 20. The size passed in is ignored here;
    // overrides may use it.
    return {intrinsic.width >= 0 ? intrinsic.width : bounds_.size.width,
            intrinsic.height >= 0 ? intrinsic.height : bounds_.size.height};
}

void View::sizeToFit() {
    setFrame(cg::Rect{origin_, sizeThatFits(bounds_.size)});
}

void View::addConstraint(const std::shared_ptr<LayoutConstraint> &constraint) {
    if (!constraint) {
        return;
    }
    if (std::find(constraints_.begin(), constraints_.end(), constraint) == constraints_.end()) {
        constraints_.push_back(constraint);
    }
    // Marks layout even when the constraint was already held, whereas removing one that is not
    // held marks nothing.
    needsLayout_ = true;
}

void View::addConstraints(const ConstraintList &list) {
    for (const auto &c : list) {
        addConstraint(c);
    }
}

void View::removeConstraint(const std::shared_ptr<LayoutConstraint> &constraint) {
    auto it = std::find(constraints_.begin(), constraints_.end(), constraint);
    if (it != constraints_.end()) {
        constraints_.erase(it);
        needsLayout_ = true;
    }
}

void View::removeConstraints(const ConstraintList &list) {
    for (const auto &c : list) {
        removeConstraint(c);
    }
}

// Display.

void View::draw(const cg::Rect &) {}

void View::displaySubtree(cg::Context &context, const View *root) {
    // Returning before the mark is touched leaves it set, so a view marked while hidden is drawn
    // in the first pass after it is shown.
    if (hidden_) {
        return;
    }
    if (needsDisplay_) {
        // Cleared before drawing, so a `setNeedsDisplay` made inside `draw` is kept for the next
        // pass.
        needsDisplay_ = false;
        const cg::Point offset = convertPointTo(bounds_.origin, root);
        const cg::Point rootOrigin = root ? root->bounds_.origin : cg::Point{};
        context.saveGState();
        // Places the view's bounds origin at its offset from the root's top-left corner. With root
        // bounds origin (0, 100), a direct subview at (10, 120) and its own bounds origin (0, 5),
        // the shift is (10, 15), so drawing at y 5 lands at y 20.
        context.translateCTM(offset.x - rootOrigin.x - bounds_.origin.x,
                             offset.y - rootOrigin.y - bounds_.origin.y);
        {
            GraphicsContextScope scope(context);
            draw(bounds_);
        }
        context.restoreGState();
    }
    const auto snapshot = subviews_;
    for (const auto &sub : snapshot) {
        sub->displaySubtree(context, root);
    }
}

void View::displayIfNeeded(cg::Context &context) {
    const std::shared_ptr<View> keep = weak_from_this().lock();
    displaySubtree(context, this);
}

// Conversion.

cg::Point View::toRoot(cg::Point p) const {
    // Each step leaves one view's coordinates for its superview's. The loop stops at the root
    // without applying the root's own origin, so results are in the root's bounds coordinates.
    for (const View *v = this; v->superview_ != nullptr; v = v->superview_) {
        p = {p.x - v->bounds_.origin.x + v->origin_.x, p.y - v->bounds_.origin.y + v->origin_.y};
    }
    return p;
}

cg::Point View::fromRoot(cg::Point p) const {
    std::vector<const View *> chain;
    for (const View *v = this; v->superview_ != nullptr; v = v->superview_) {
        chain.push_back(v);
    }
    // Undoes `toRoot` from the outermost view inward; the chain was gathered from this view
    // upward, hence the reverse walk.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const View *v = *it;
        p = {p.x - v->origin_.x + v->bounds_.origin.x, p.y - v->origin_.y + v->bounds_.origin.y};
    }
    return p;
}

cg::Point View::convertPointTo(cg::Point point, const View *view) const {
    const cg::Point inRoot = toRoot(point);
    return view ? view->fromRoot(inRoot) : inRoot;
}

cg::Point View::convertPointFrom(cg::Point point, const View *view) const {
    const cg::Point inRoot = view ? view->toRoot(point) : point;
    return fromRoot(inRoot);
}

cg::Rect View::convertRectTo(const cg::Rect &rect, const View *view) const {
    // Converting the origin is enough, since conversions only shift and never scale or rotate.
    return cg::Rect{convertPointTo(rect.origin, view), rect.size};
}

cg::Rect View::convertRectFrom(const cg::Rect &rect, const View *view) const {
    return cg::Rect{convertPointFrom(rect.origin, view), rect.size};
}

// Touches.

bool View::pointInside(cg::Point point, const Event *) const {
    return cg::contains(bounds_, point);
}

View *View::hitTest(cg::Point point, const Event *event) {
    if (hidden_ || !isUserInteractionEnabled || alpha_ < 0.01) {
        return nullptr;
    }
    // Tested before the subviews, so a part of a subview that sticks out of this view gets no
    // touches, whatever `clipsToBounds` says.
    if (!pointInside(point, event)) {
        return nullptr;
    }
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        const View *sub = it->get();
        // For a subview at (50, 20) with bounds origin (0, 30), the point (60, 25) becomes (10,
        // 35).
        const cg::Point local{point.x - sub->origin_.x + sub->bounds_.origin.x,
                              point.y - sub->origin_.y + sub->bounds_.origin.y};
        if (View *hit = (*it)->hitTest(local, event)) {
            return hit;
        }
    }
    return this;
}

void View::touchesBegan(const TouchSet &touches, const Event *event) {
    // Touches climb until an override does not call the base handler, or are dropped at a view
    // without a superview. The other three handlers follow the same path.
    if (superview_) {
        superview_->touchesBegan(touches, event);
    }
}

void View::touchesMoved(const TouchSet &touches, const Event *event) {
    if (superview_) {
        superview_->touchesMoved(touches, event);
    }
}

void View::touchesEnded(const TouchSet &touches, const Event *event) {
    if (superview_) {
        superview_->touchesEnded(touches, event);
    }
}

void View::touchesCancelled(const TouchSet &touches, const Event *event) {
    if (superview_) {
        superview_->touchesCancelled(touches, event);
    }
}

}  // namespace ui
