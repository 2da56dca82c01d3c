/*
 * Turns a view's constraints into frames, or into a fitting size, by passing known edges from item
 * to item until nothing changes. Each axis is solved separately, the horizontal one first because
 * a wrapped text's height depends on its width. Explicit constraints come first, then intrinsic
 * sizes, then current frames for whatever is still open. `layoutSubviews` writes the frames, while
 * `systemLayoutSizeFitting` runs the same solve and writes none. Constraints that cannot be used
 * are skipped and noted in a process-wide log guarded by a mutex.
 */
#include "Platform/UI/LayoutConstraint.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "Platform/UI/View.h"

namespace ui {
namespace {

// Atomic, so that constraints made on different threads still get distinct serials, which the
// issue log uses as keys.
std::atomic<std::uint64_t> nextSerial{1};

struct IssueLog {
    std::mutex mutex;
    std::set<std::string> keys;
    std::vector<std::string> messages;
};

IssueLog &issueLog() {
    static IssueLog log;
    return log;
}

bool isHorizontal(LayoutAttribute a) {
    switch (a) {
        case LayoutAttribute::Left:
        case LayoutAttribute::Right:
        case LayoutAttribute::Leading:
        case LayoutAttribute::Trailing:
        case LayoutAttribute::Width:
        case LayoutAttribute::CenterX:
            return true;
        default:
            return false;
    }
}

bool isSize(LayoutAttribute a) {
    return a == LayoutAttribute::Width || a == LayoutAttribute::Height;
}

// The order is the index into `Axis::v`, and `derive` uses the bare indices, so the two must
// change together.
enum class Slot { Min, Max, Size, Center };

Slot slotOf(LayoutAttribute a) {
    // Leading counts as left and trailing as right, which makes every solve left-to-right. Both
    // axes share the slots: top is a Min and bottom a Max.
    switch (a) {
        case LayoutAttribute::Left:
        case LayoutAttribute::Leading:
        case LayoutAttribute::Top:
            return Slot::Min;
        case LayoutAttribute::Right:
        case LayoutAttribute::Trailing:
        case LayoutAttribute::Bottom:
            return Slot::Max;
        case LayoutAttribute::Width:
        case LayoutAttribute::Height:
            return Slot::Size;
        default:
            return Slot::Center;
    }
}

// Values reached by different routes through halving and adding may differ by rounding; a gap up
// to this size still counts as agreement.
constexpr cg::Float kTolerance = 1e-6;

// One item's edges on one axis.
struct Axis {
    std::optional<cg::Float> v[4];

    std::optional<cg::Float> get(Slot s) const { return v[static_cast<int>(s)]; }
    bool complete() const { return v[0] && v[1] && v[2] && v[3]; }

    // False on a contradiction.
    bool set(Slot s, cg::Float value) {
        auto &slot = v[static_cast<int>(s)];
        // The first value to arrive stays. A later one is only compared with it, so the order in
        // which constraints are handled decides which of two contradicting ones wins.
        if (slot) {
            return std::abs(*slot - value) <= kTolerance;
        }
        slot = value;
        return derive();
    }

    bool derive() {
        auto &mn = v[0], &mx = v[1], &sz = v[2], &ct = v[3];
        const int known =
                int{mn.has_value()} + int{mx.has_value()} + int{sz.has_value()} + int{ct.has_value()};
        // One value cannot fix an axis, and four leave nothing to fill in.
        if (known < 2 || known == 4) {
            return true;
        }
        cg::Float a = 0, b = 0;
        // Any two of the four values fix the other two. Each branch reduces its pair to the edges
        // a and b: Min 10 and Size 30 give 10 and 40, Center 50 and Size 20 give 40 and 60. The
        // last branch is left with Max and Center: 60 and 50 give a = 2 * 50 - 60 = 40.
        if (mn && mx) {
            a = *mn, b = *mx;
        } else if (mn && sz) {
            a = *mn, b = *mn + *sz;
        } else if (mx && sz) {
            a = *mx - *sz, b = *mx;
        } else if (ct && sz) {
            a = *ct - *sz / 2, b = *ct + *sz / 2;
        } else if (mn && ct) {
            a = *mn, b = 2 * *ct - *mn;
        } else {
            a = 2 * *ct - *mx, b = *mx;
        }
        // In slot order: for edges 10 and 40 this is 10, 40, 30, 25. Slots already filled are
        // checked rather than overwritten.
        const cg::Float values[4] = {a, b, b - a, (a + b) / 2};
        for (int i = 0; i < 4; ++i) {
            if (v[i]) {
                if (std::abs(*v[i] - values[i]) > kTolerance) {
                    return false;
                }
                continue;
            }
            v[i] = values[i];
        }
        return true;
    }
};

}  // namespace

std::shared_ptr<LayoutConstraint> LayoutConstraint::make(const std::shared_ptr<View> &first,
                                                         LayoutAttribute firstAttribute,
                                                         LayoutRelation relation,
                                                         const std::shared_ptr<View> &second,
                                                         LayoutAttribute secondAttribute,
                                                         cg::Float multiplier, cg::Float constant) {
    std::shared_ptr<LayoutConstraint> c(new LayoutConstraint());
    c->first_ = first;
    c->second_ = second;
    // Kept apart from the view itself, so that the solver can tell a second view that has since
    // gone from a constraint made without one.
    c->hasSecond_ = second != nullptr;
    c->firstAttribute_ = firstAttribute;
    // Without a second view the caller's second attribute is dropped.
    c->secondAttribute_ = second ? secondAttribute : LayoutAttribute::NotAnAttribute;
    c->relation_ = relation;
    c->multiplier_ = multiplier;
    c->constant = constant;
    c->serial_ = nextSerial++;
    return c;
}

std::shared_ptr<LayoutConstraint> LayoutConstraint::makeConstant(const std::shared_ptr<View> &first,
                                                                 LayoutAttribute attribute, cg::Float value) {
    return make(first, attribute, LayoutRelation::Equal, nullptr, LayoutAttribute::NotAnAttribute, 1, value);
}

bool LayoutConstraint::isSupported() const {
    // The solver only passes equal values along and has no way to weigh priorities, so
    // inequalities and optional constraints are turned away here.
    if (relation_ != LayoutRelation::Equal || priority < kLayoutPriorityRequired) {
        return false;
    }
    if (firstAttribute_ == LayoutAttribute::NotAnAttribute) {
        return false;
    }
    if (!hasSecond_) {
        // A constant alone can give a width or a height; an edge or a centre needs another view to
        // be measured from.
        return isSize(firstAttribute_);
    }
    if (multiplier_ != 1) {
        return false;
    }
    if (secondAttribute_ == LayoutAttribute::NotAnAttribute) {
        return false;
    }
    // Both sides must lie on one axis and be of one kind. Left to CenterX passes, since both are
    // positions; Width to Height fails on the axis and Width to Left on the kind.
    return isHorizontal(firstAttribute_) == isHorizontal(secondAttribute_) &&
           isSize(firstAttribute_) == isSize(secondAttribute_);
}

std::vector<std::string> layoutIssues() {
    auto &log = issueLog();
    std::lock_guard lock(log.mutex);
    return log.messages;
}

void clearLayoutIssues() {
    auto &log = issueLog();
    std::lock_guard lock(log.mutex);
    log.keys.clear();
    log.messages.clear();
}

void reportLayoutIssueOnce(const std::string &key, const std::string &message) {
    auto &log = issueLog();
    std::lock_guard lock(log.mutex);
    // The key stays until the log is cleared, so a constraint that fails on every layout pass adds
    // one message and not one per pass.
    if (!log.keys.insert(key).second) {
        return;
    }
    log.messages.push_back(message);
    std::cerr << "layout: " << message << '\n';
}

// Resolves the constraints a view holds (see LayoutConstraint.h).
class ConstraintSolver {
  public:
    // `openHeight`: the holder's height is not fixed (sizing to fit); the result's height is what the
    // constraints give it, or its current height.
    static cg::Size solve(View &holder, bool apply, std::optional<cg::Float> fittingWidth) {
        std::vector<std::shared_ptr<LayoutConstraint>> usable;
        for (const auto &c : holder.constraints_) {
            if (!c->isActive) {
                continue;
            }
            // `solveAxis` builds the same key, so a constraint is reported once in all, whichever
            // problem is met first.
            const std::string key = "constraint-" + std::to_string(c->serial());
            if (!c->isSupported()) {
                reportLayoutIssueOnce(
                        key, "constraint " + std::to_string(c->serial()) +
                                     " is not an equality of one axis with multiplier 1 and required "
                                     "priority; it is not applied");
                continue;
            }
            auto first = c->firstItem();
            auto second = c->secondItem();
            if (first.get() == &holder && !c->hasSecondItem()) {
                // The holder's own size is set by whoever places it; only a fitting height is its own.
                if (fittingWidth && c->firstAttribute() == LayoutAttribute::Height) {
                    usable.push_back(c);
                }
                continue;
            }
            // The holder may stand on either side. Views outside its tree are refused because
            // frames are converted to and from the holder's coordinates.
            if (!first || (c->hasSecondItem() && !second) || !first->isDescendantOf(&holder) ||
                (second && !second->isDescendantOf(&holder))) {
                reportLayoutIssueOnce(
                        key, "constraint " + std::to_string(c->serial()) +
                                     " refers to a view that is gone or outside the view holding it");
                continue;
            }
            usable.push_back(c);
        }
        // The starting answer is the holder's present size, with the width replaced when fitting;
        // it stands unless the constraints settle a height.
        cg::Size result = holder.bounds().size;
        if (fittingWidth) {
            result.width = *fittingWidth;
        }
        if (usable.empty()) {
            return result;
        }

        std::vector<View *> items;
        auto note = [&](View *v) {
            // Each view is listed once, in the order of first mention. That order decides whose
            // intrinsic size is used first. The holder is left out because its values are seeded
            // separately and its frame is not set here.
            if (v != &holder && std::find(items.begin(), items.end(), v) == items.end()) {
                items.push_back(v);
            }
        };
        for (const auto &c : usable) {
            note(c->firstItem().get());
            if (auto s = c->secondItem()) {
                note(s.get());
            }
        }

        // Inserting into a map does not move its existing entries, so the references to axes taken
        // below stay valid.
        std::map<View *, Axis> horizontal, vertical;
        for (bool h : {true, false}) {
            auto &axes = h ? horizontal : vertical;
            Axis &own = axes[&holder];
            const cg::Rect b = holder.bounds();
            own.set(Slot::Min, h ? b.origin.x : b.origin.y);
            if (h) {
                own.set(Slot::Size, fittingWidth.value_or(b.size.width));
            } else if (!fittingWidth) {
                // When fitting, the height stays open for the constraints to find. With a child 8
                // below the top, 40 high, and its bottom equal to the holder's bottom - 8, the
                // child ends at 48, the holder's Max becomes 48 + 8 = 56, and so does its height
                // from an origin of 0.
                own.set(Slot::Size, b.size.height);
            }
            for (View *item : items) {
                Axis &a = axes[item];
                // Such a view's frame is an input: it is fixed before any constraint is read,
                // other views can be placed against it, and it is not written back.
                if (item->translatesAutoresizingMaskIntoConstraints) {
                    const cg::Rect f = holder.convertRectFrom(item->frame(), item->superview());
                    a.set(Slot::Min, h ? f.origin.x : f.origin.y);
                    a.set(Slot::Size, h ? f.size.width : f.size.height);
                }
            }
            // The horizontal results go along so that the vertical pass can look up widths already
            // found.
            solveAxis(holder, usable, items, axes, h, horizontal);
        }
        if (fittingWidth) {
            if (auto height = vertical[&holder].get(Slot::Size)) {
                result.height = *height;
            }
        }
        if (apply) {
            for (View *item : items) {
                if (item->translatesAutoresizingMaskIntoConstraints) {
                    continue;
                }
                const Axis &x = horizontal[item];
                const Axis &y = vertical[item];
                const cg::Rect inHolder{{x.get(Slot::Min).value_or(0), y.get(Slot::Min).value_or(0)},
                                        {x.get(Slot::Size).value_or(0), y.get(Slot::Size).value_or(0)}};
                // An item may sit deeper than a direct child, so the solved rectangle is turned
                // from the holder's coordinates into those of its own superview.
                const cg::Rect inParent = holder.convertRectTo(inHolder, item->superview());
                // Once the layout has settled, solving again sets no frame.
                if (!(inParent == item->frame())) {
                    item->setFrame(inParent);
                }
            }
        }
        return result;
    }

  private:
    static void solveAxis(View &holder, const std::vector<std::shared_ptr<LayoutConstraint>> &usable,
                          const std::vector<View *> &items, std::map<View *, Axis> &axes, bool h,
                          std::map<View *, Axis> &horizontal) {
        std::vector<const LayoutConstraint *> pending;
        for (const auto &c : usable) {
            if (isHorizontal(c->firstAttribute()) == h) {
                pending.push_back(c.get());
            }
        }
        std::set<const LayoutConstraint *> failed;
        auto fail = [&](const LayoutConstraint *c) {
            failed.insert(c);
            reportLayoutIssueOnce(
                    "constraint-" + std::to_string(c->serial()),
                    "constraint " + std::to_string(c->serial()) +
                            " cannot be satisfied with the others (a contradictory or circular set); "
                            "it is ignored");
        };
        auto propagate = [&] {
            bool progress = true;
            // Every round that makes progress removes at least one constraint from the list, so
            // the loop ends. Further rounds are needed because a value set by a later constraint
            // may be what an earlier one was waiting for.
            while (progress) {
                progress = false;
                for (auto it = pending.begin(); it != pending.end();) {
                    const LayoutConstraint *c = *it;
                    Axis &lhs = axes[c->firstItem().get()];
                    const Slot ls = slotOf(c->firstAttribute());
                    std::optional<cg::Float> rhs;
                    Axis *other = nullptr;
                    Slot rs = Slot::Size;
                    if (c->hasSecondItem()) {
                        other = &axes[c->secondItem().get()];
                        rs = slotOf(c->secondAttribute());
                        if (auto v = other->get(rs)) {
                            rhs = *v + c->constant;
                        }
                    } else {
                        rhs = c->constant;
                    }
                    const auto l = lhs.get(ls);
                    bool done = false;
                    // With both sides known the constraint is only a check. A failing one is
                    // removed too, and the values already found stay.
                    if (rhs && l) {
                        if (std::abs(*l - *rhs) > kTolerance) {
                            fail(c);
                        }
                        done = true;
                    } else if (rhs) {
                        if (!lhs.set(ls, *rhs)) {
                            fail(c);
                        }
                        done = true;
                    } else if (l && other) {
                        if (!other->set(rs, *l - c->constant)) {
                            fail(c);
                        }
                        done = true;
                    }
                    if (done) {
                        it = pending.erase(it);
                        progress = true;
                    } else {
                        ++it;
                    }
                }
            }
        };
        // Explicit constraints go first, so that an intrinsic size cannot contradict a size they
        // already give.
        propagate();
        // Intrinsic sizes, one item at a time.
        for (View *item : items) {
            Axis &a = axes[item];
            // Looked up anew for each item, since the propagation after an earlier one may have
            // settled this size. If two labels have equal widths and the first measures 50, the
            // second becomes 50 and its own width is not asked for.
            if (a.get(Slot::Size)) {
                continue;
            }
            cg::Float size = kNoIntrinsicMetric;
            if (h) {
                size = item->intrinsicContentSize().width;
            } else {
                const auto width = horizontal[item].get(Slot::Size);
                // With a known width the item can report its height as wrapped to that width;
                // otherwise its unwrapped size has to do.
                size = width ? item->intrinsicHeightForWidth(*width) : item->intrinsicContentSize().height;
            }
            // A negative metric means the item has no size of its own here, which leaves it to the
            // frame fallback below.
            if (size >= 0) {
                a.set(Slot::Size, size);
                propagate();
            }
        }
        // The current frame for what is still open.
        for (int pass = 0; pass < 2; ++pass) {
            for (View *item : items) {
                Axis &a = axes[item];
                if (a.complete()) {
                    continue;
                }
                const cg::Rect f = holder.convertRectFrom(item->frame(), item->superview());
                // All missing sizes are taken before any missing origin, so that a pinned edge
                // wins over the old position. With the right edge pinned at 300 and a frame width
                // of 80, Min comes out as 220; taking the old origin first would have fixed the
                // width instead.
                if (pass == 0 && !a.get(Slot::Size)) {
                    a.set(Slot::Size, h ? f.size.width : f.size.height);
                    propagate();
                } else if (pass == 1 && !a.get(Slot::Min)) {
                    a.set(Slot::Min, h ? f.origin.x : f.origin.y);
                    propagate();
                }
            }
        }
        // What remains never had a value on either side, so there was nothing to check or pass on.
        for (const LayoutConstraint *c : pending) {
            fail(c);
        }
    }
};

void View::layoutSubviews() {
    // Without constraints the subviews keep the frames they have.
    if (!constraints_.empty()) {
        ConstraintSolver::solve(*this, true, std::nullopt);
    }
}

cg::Size View::systemLayoutSizeFitting(cg::Size target) {
    // Only the target's width is used; its height is ignored, and the height returned comes from
    // the constraints or else from the current bounds.
    return ConstraintSolver::solve(*this, false, target.width);
}

}  // namespace ui
