#pragma once

// The base view: a rectangle in its superview, a tree of subviews, a look, a layer, and the layout,
// display and touch protocols.
//
// Ownership. Views are made with `std::make_shared` (`ui::make<T>(...)`). A superview owns its subviews;
// `superview()` is a plain back pointer that is cleared when the view is removed or the superview goes
// away. A view whose only owner is its superview stays alive until a call that removes it returns.
//
// Geometry. `frame()` is the view's rectangle in its superview's coordinates; `bounds()` is the same
// rectangle in the view's own coordinates (its origin is the scroll offset, zero for most views). Setting
// either one's size sets the other's. There are no transforms. Both setters are virtual and every
// frame change made by this library (constraints, autoresizing, scroll views, cells) goes through
// `setFrame`, so an override sees every assignment.
//
// Layout protocol.
//   - `setNeedsLayout()` marks the view; a change of its bounds size marks it too. Nothing runs then.
//   - `layoutIfNeeded()` runs the layout pass over the view's subtree: views are visited parents first,
//     subviews in order; each marked view is unmarked and its `layoutSubviews()` runs. The base
//     `layoutSubviews()` resolves the constraints the view holds (LayoutConstraint.h); an override calls it
//     first and then sets its subviews' frames. A `layoutSubviews()` may change any frame in the subtree,
//     its own included, and may mark views again: the pass repeats while anything in the subtree is marked,
//     at most `kLayoutIterationLimit` times; reaching the cap is reported once and the marks are dropped.
//   - A size change of a view resizes, at once, the subviews that translate their autoresizing mask
//     (flexible margins and sizes share the change in proportion to their current lengths, equally when
//     those are all 0).
//   - The tree marks too: adding a subview, or moving one in from another superview, marks the receiver;
//     removing one (or moving it out) marks the old superview. Reordering subviews marks nothing, and
//     neither does a change a view makes to its own subviews inside its own `layoutSubviews()` (it is
//     laying them out; a subview it adds is new and laid out as the pass goes down).
//   - Who runs the pass: the window of the tree, after every step of the main run loop (each timer or
//     display-link firing, each batch of main-queue blocks, the end of `runPending()` and `advance()`) and
//     after every touch it delivers (Window.h). A tree without a window is laid out only when someone calls
//     `layoutIfNeeded()`; tests may call it on any view at any time.
//
// Display protocol. A new view, a view given `setNeedsDisplay()`, and a view with content mode redraw
// whose size changed are marked. `displayIfNeeded(context)` visits the subtree parents first, skipping
// hidden views and their subviews, and calls `draw(bounds)` for each marked view with `context` current and
// translated so that the view's own coordinates apply; the state is saved and restored around each call.
// The window runs this pass right after its layout pass when a drawing context is attached to it; without
// one the marks wait.
//
// Touches. `hitTest` asks subviews front-most first (last added first) and skips hidden views, views with
// alpha below 0.01 and views with user interaction off; the deepest view that contains the point wins,
// else the view itself when the point is inside it. The base touch handlers pass the touches on to the
// superview, as the platform's responder chain does.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/Foundation/Object.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/LayoutConstraint.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/Weak.h"

namespace ui {

class Window;

// The platform's content-mode values.
enum class ContentMode {
    ScaleToFill = 0,
    ScaleAspectFit = 1,
    ScaleAspectFill = 2,
    Redraw = 3,
    Center = 4,
    Top = 5,
    Bottom = 6,
    Left = 7,
    Right = 8,
    TopLeft = 9,
    TopRight = 10,
    BottomLeft = 11,
    BottomRight = 12,
};

// The platform's autoresizing bits.
namespace Autoresizing {
inline constexpr unsigned None = 0;
inline constexpr unsigned FlexibleLeftMargin = 1u << 0;
inline constexpr unsigned FlexibleWidth = 1u << 1;
inline constexpr unsigned FlexibleRightMargin = 1u << 2;
inline constexpr unsigned FlexibleTopMargin = 1u << 3;
inline constexpr unsigned FlexibleHeight = 1u << 4;
inline constexpr unsigned FlexibleBottomMargin = 1u << 5;
}  // namespace Autoresizing

// The platform's view-animation option bits (kept, not interpreted).
namespace AnimationOptions {
inline constexpr unsigned AllowUserInteraction = 1u << 1;
inline constexpr unsigned BeginFromCurrentState = 1u << 2;
inline constexpr unsigned CurveEaseInOut = 0u << 16;
inline constexpr unsigned CurveEaseIn = 1u << 16;
inline constexpr unsigned CurveEaseOut = 2u << 16;
inline constexpr unsigned CurveLinear = 3u << 16;
}  // namespace AnimationOptions

// "No intrinsic size" on an axis.
inline constexpr cg::Float kNoIntrinsicMetric = -1;

class View : public virtual ns::Object, public std::enable_shared_from_this<View> {
  public:
    explicit View(cg::Rect frame = {});
    ~View() override;
    View(const View &) = delete;
    View &operator=(const View &) = delete;

    // Geometry.
    cg::Rect frame() const { return cg::Rect{origin_, bounds_.size}; }
    virtual void setFrame(const cg::Rect &frame);
    cg::Rect bounds() const { return bounds_; }
    virtual void setBounds(const cg::Rect &bounds);
    cg::Point center() const;
    void setCenter(cg::Point center);

    // Tree. Adding a view to itself or to one of its own subviews does nothing. Adding a view that is
    // already a subview moves it to the front. A change of superview marks layout (see above).
    View *superview() const { return superview_; }
    const std::vector<std::shared_ptr<View>> &subviews() const { return subviews_; }
    void addSubview(const std::shared_ptr<View> &view);
    void insertSubview(const std::shared_ptr<View> &view, std::size_t index);
    void insertSubviewAbove(const std::shared_ptr<View> &view, const View *sibling);
    void insertSubviewBelow(const std::shared_ptr<View> &view, const View *sibling);
    void bringSubviewToFront(const View *view);
    void sendSubviewToBack(const View *view);
    void removeFromSuperview();
    bool isDescendantOf(const View *view) const;
    // The root of this view's tree when that root is a window.
    Window *window() const;
    // This view or the first view below it (parents first, subviews in order) with the tag.
    View *viewWithTag(int tag);

    // Hooks, called after the change.
    virtual void didMoveToSuperview() {}
    virtual void didAddSubview(View *) {}
    virtual void willRemoveSubview(View *) {}

    // Look and interaction.
    bool isHidden() const { return hidden_; }
    virtual void setHidden(bool hidden);
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    const std::optional<Color> &backgroundColor() const { return backgroundColor_; }
    virtual void setBackgroundColor(std::optional<Color> color);
    std::optional<Color> tintColor;
    bool isUserInteractionEnabled = true;
    bool isMultipleTouchEnabled = false;
    bool isExclusiveTouch = false;
    bool isOpaque = true;
    bool clipsToBounds = false;
    int tag = 0;
    ContentMode contentMode = ContentMode::ScaleToFill;
    unsigned autoresizingMask = Autoresizing::None;
    bool translatesAutoresizingMaskIntoConstraints = true;

    // The backing layer, made on first use by `makeLayer()` (the platform's layer class).
    ca::Layer &layer();
    const std::shared_ptr<ca::Layer> &layerPointer();

    // Layout.
    static constexpr int kLayoutIterationLimit = 32;
    void setNeedsLayout() { needsLayout_ = true; }
    bool needsLayout() const { return needsLayout_; }
    void layoutIfNeeded();
    virtual void layoutSubviews();

    void addConstraint(const std::shared_ptr<LayoutConstraint> &constraint);
    void addConstraints(const ConstraintList &constraints);
    void removeConstraint(const std::shared_ptr<LayoutConstraint> &constraint);
    void removeConstraints(const ConstraintList &constraints);
    const ConstraintList &constraints() const { return constraints_; }

    virtual cg::Size intrinsicContentSize() const { return {kNoIntrinsicMetric, kNoIntrinsicMetric}; }
    // The height the view needs at a given width (views that wrap text override this).
    virtual cg::Float intrinsicHeightForWidth(cg::Float width) const;
    // The size the constraints held by this view give it at `target`'s width, its own height left open.
    cg::Size systemLayoutSizeFitting(cg::Size target);
    virtual cg::Size sizeThatFits(cg::Size size) const;
    void sizeToFit();

    // Display.
    void setNeedsDisplay() { needsDisplay_ = true; }
    bool needsDisplay() const { return needsDisplay_; }
    virtual void draw(const cg::Rect &rect);
    void displayIfNeeded(cg::Context &context);

    // Conversion between views of one tree; a null view means the root's coordinates. Between views of
    // different trees, each root's coordinates are taken as the same.
    cg::Point convertPointTo(cg::Point point, const View *view) const;
    cg::Point convertPointFrom(cg::Point point, const View *view) const;
    cg::Rect convertRectTo(const cg::Rect &rect, const View *view) const;
    cg::Rect convertRectFrom(const cg::Rect &rect, const View *view) const;

    // Touches.
    virtual View *hitTest(cg::Point point, const Event *event);
    virtual bool pointInside(cg::Point point, const Event *event) const;
    virtual void touchesBegan(const TouchSet &touches, const Event *event);
    virtual void touchesMoved(const TouchSet &touches, const Event *event);
    virtual void touchesEnded(const TouchSet &touches, const Event *event);
    virtual void touchesCancelled(const TouchSet &touches, const Event *event);

    // View animations: `animations` runs at once (the final values are applied immediately); `completion`
    // runs with true after delay + duration on the main run loop's clock (on its next turn for a zero
    // time).
    static void animate(double duration, double delay, unsigned options,
                        const std::function<void()> &animations, std::function<void(bool)> completion = {});
    static void animate(double duration, const std::function<void()> &animations,
                        std::function<void(bool)> completion = {});
    static void performWithoutAnimation(const std::function<void()> &actions) {
        if (actions) {
            actions();
        }
    }

  protected:
    virtual std::shared_ptr<ca::Layer> makeLayer() const { return std::make_shared<ca::Layer>(); }

  private:
    friend class ConstraintSolver;
    void sizeChanged(cg::Size oldSize);
    void autoresizeSubviews(cg::Size oldSize);
    void insertAt(const std::shared_ptr<View> &view, std::size_t index);
    bool subtreeNeedsLayout() const;
    void layoutSubtreeOnce();
    void clearLayoutMarks();
    void markForTreeChange();
    void displaySubtree(cg::Context &context, const View *root);
    cg::Point toRoot(cg::Point point) const;
    cg::Point fromRoot(cg::Point point) const;
    void syncLayer();

    cg::Point origin_;
    cg::Rect bounds_;
    View *superview_ = nullptr;
    std::vector<std::shared_ptr<View>> subviews_;
    bool hidden_ = false;
    double alpha_ = 1;
    std::optional<Color> backgroundColor_;
    std::shared_ptr<ca::Layer> layer_;
    bool needsLayout_ = true;
    bool needsDisplay_ = true;
    // Inside this view's own `layoutSubviews()`.
    bool inOwnLayout_ = false;
    ConstraintList constraints_;
};

// A type made in two steps: after its constructors have run, `completeConstruction()` runs the part of its
// construction that needs the most derived class's overrides (InputViewController.h).
template <typename T>
concept TwoStepConstructed = requires(T &object) {
    object.completeConstruction();
};

template <typename T, typename... Args>
std::shared_ptr<T> make(Args &&...args);

// What the constructors of a type made in two steps take first, and what only `make` can give: a derived
// class's constructors take it too and hand it on to their base's. So nothing outside `make` can build such
// a type, and none exists without its second step.
class ConstructionKey {
  private:
    ConstructionKey() = default;
    template <typename T, typename... Args>
    friend std::shared_ptr<T> make(Args &&...args);
};

// Makes a shared object: views, controllers and everything else of the layer that is shared. A type made in
// two steps is given the construction key, and gets its second step here, before the pointer is handed out.
template <typename T, typename... Args>
std::shared_ptr<T> make(Args &&...args) {
    if constexpr (TwoStepConstructed<T>) {
        auto object = std::make_shared<T>(ConstructionKey(), std::forward<Args>(args)...);
        object->completeConstruction();
        return object;
    } else {
        return std::make_shared<T>(std::forward<Args>(args)...);
    }
}

}  // namespace ui
