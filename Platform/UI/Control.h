#pragma once

// Controls: the enabled, selected and highlighted states, target-action bindings by event mask, and the
// touch tracking that turns touches into control events.
//
// Bindings. A binding is a target (held weakly: a target that has gone away is skipped and no longer
// listed), an action name and the callable that performs it, and an event mask. Adding the same target
// and name again widens the existing binding's mask and keeps its place and callable, so one event fires
// it once. `sendActions` takes a snapshot of the bindings first and then calls, in binding order, each one
// whose mask matches and whose target is still alive at that moment: an action may re-bind or remove
// bindings of the very control that sends it; those changes apply to the next send. A binding with no
// target always runs.
//
// Tracking. One touch at a time: touch-down (and touch-down-repeat after it for a tap count above 1) when
// it begins, drag inside/outside/enter/exit while it moves (inside means inside the bounds), touch-up
// inside or outside when it ends, cancel when it is cancelled; highlighted follows "inside". A disabled
// control tracks nothing.
//
// State hooks: `setEnabled`, `setSelected` and `setHighlighted` are virtual and run on every assignment,
// also of the current value; overrides call the base first.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/UI/View.h"

namespace ui {

// The platform's control-event bits.
namespace ControlEvent {
inline constexpr unsigned TouchDown = 1u << 0;
inline constexpr unsigned TouchDownRepeat = 1u << 1;
inline constexpr unsigned TouchDragInside = 1u << 2;
inline constexpr unsigned TouchDragOutside = 1u << 3;
inline constexpr unsigned TouchDragEnter = 1u << 4;
inline constexpr unsigned TouchDragExit = 1u << 5;
inline constexpr unsigned TouchUpInside = 1u << 6;
inline constexpr unsigned TouchUpOutside = 1u << 7;
inline constexpr unsigned TouchCancel = 1u << 8;
inline constexpr unsigned ValueChanged = 1u << 12;
inline constexpr unsigned PrimaryActionTriggered = 1u << 13;
inline constexpr unsigned EditingDidBegin = 1u << 16;
inline constexpr unsigned EditingChanged = 1u << 17;
inline constexpr unsigned EditingDidEnd = 1u << 18;
inline constexpr unsigned EditingDidEndOnExit = 1u << 19;
inline constexpr unsigned AllTouchEvents = 0x00000FFFu;
inline constexpr unsigned AllEditingEvents = 0x000F0000u;
inline constexpr unsigned AllEvents = 0xFFFFFFFFu;
}  // namespace ControlEvent

// The platform's control-state bits.
namespace ControlState {
inline constexpr unsigned Normal = 0;
inline constexpr unsigned Highlighted = 1u << 0;
inline constexpr unsigned Disabled = 1u << 1;
inline constexpr unsigned Selected = 1u << 2;
}  // namespace ControlState

class Control : public View {
  public:
    using Action = std::function<void(Control &sender, const Event *event)>;

    using View::View;

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    unsigned state() const;
    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }

    // `target` may be null (the action then has no target and always runs).
    void addTarget(const ns::Object *target, const std::string &action, Action function, unsigned events);
    // Removes `events` from the bindings of `target` (every target when null) and `action` (every action
    // when empty); a binding left with no event is dropped.
    void removeTarget(const ns::Object *target, const std::string &action, unsigned events);
    void removeAllTargets() { bindings_.clear(); }
    // Living targets, in the order of their first binding (no target: not listed).
    std::vector<const ns::Object *> allTargets() const;
    // The action names bound to `target` (null: the untargeted ones) for any of `events`, in binding order.
    std::vector<std::string> actions(const ns::Object *target, unsigned events) const;
    unsigned allControlEvents() const;
    // Performs the action named `action` bound to `target`; nothing when there is no such binding or the
    // target has gone away.
    void sendAction(const std::string &action, const ns::Object *target, const Event *event);
    void sendActions(unsigned events, const Event *event = nullptr);

    void touchesBegan(const TouchSet &touches, const Event *event) override;
    void touchesMoved(const TouchSet &touches, const Event *event) override;
    void touchesEnded(const TouchSet &touches, const Event *event) override;
    void touchesCancelled(const TouchSet &touches, const Event *event) override;

  protected:
    // Runs when tracking ends with the touch lifted, before the touch-up event is sent.
    virtual void endTracking(bool inside, const Event *event);

  private:
    struct Binding {
        const ns::Object *target = nullptr;
        ns::WeakRef ref;
        std::string name;
        std::shared_ptr<Action> function;
        unsigned events = 0;
        bool alive() const { return target == nullptr || ref.isAlive(); }
    };
    void call(const Binding &binding, const Event *event);
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
    std::uint64_t trackedTouch_ = 0;
    std::vector<Binding> bindings_;
};

}  // namespace ui
