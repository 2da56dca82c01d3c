#pragma once

// Layout constraints as values, resolved by the layout pass of the view that holds them.
//
// Supported: equality between edges, sizes and centres of two views with multiplier 1, or of a size and a
// constant (no second item: the multiplier has nothing to multiply and is ignored, as on the platform), with
// the required priority (1000). Leading and trailing are read as left and right (left to right only). A
// constraint of another kind (an inequality, another multiplier between two views, a lower priority, an
// attribute of the other axis) is kept but not applied, and reported once.
//
// A view's own size. A constant width or height whose first item is the holding view itself is not the
// holder's layout to apply: whoever places the holder does. The input view's host (the window that hosts
// it, Window.h) applies its height; elsewhere it is kept and neither applied nor reported. Asked for the
// size that fits (`systemLayoutSizeFitting`), the holder's own constant height gives the height.
//
// Resolution, per axis (horizontal first, so that heights may follow resolved widths), in the coordinates
// of the holding view's bounds:
//   1. the holder's own edges are known (its bounds); so are all edges of an item that still translates its
//      frame into constraints (its frame stands);
//   2. every constraint whose one side is known fixes the other side; an item with two of (minimum,
//      maximum, size, centre) known has all four; this repeats until nothing changes;
//   3. then, one item at a time, an unknown size takes the item's intrinsic size (a height follows the
//      item's width where the item's height depends on it), and step 2 runs again;
//   4. what is still open keeps the item's current frame values (size first, then position);
//   5. a constraint whose two sides end up different (a contradictory or circular set) is reported once
//      and otherwise ignored; nothing loops.
// Items whose edges were determined get their frames set (through `setFrame`).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Geometry.h"

namespace ui {

class View;

enum class LayoutAttribute {
    NotAnAttribute = 0,
    Left = 1,
    Right = 2,
    Top = 3,
    Bottom = 4,
    Leading = 5,
    Trailing = 6,
    Width = 7,
    Height = 8,
    CenterX = 9,
    CenterY = 10,
};

enum class LayoutRelation { LessThanOrEqual = -1, Equal = 0, GreaterThanOrEqual = 1 };

inline constexpr float kLayoutPriorityRequired = 1000;

class LayoutConstraint {
  public:
    static std::shared_ptr<LayoutConstraint> make(const std::shared_ptr<View> &first,
                                                  LayoutAttribute firstAttribute, LayoutRelation relation,
                                                  const std::shared_ptr<View> &second,
                                                  LayoutAttribute secondAttribute, cg::Float multiplier,
                                                  cg::Float constant);
    // Equality with no second item (a width or height of `constant`).
    static std::shared_ptr<LayoutConstraint> makeConstant(const std::shared_ptr<View> &first,
                                                          LayoutAttribute attribute, cg::Float constant);

    std::shared_ptr<View> firstItem() const { return first_.lock(); }
    std::shared_ptr<View> secondItem() const { return second_.lock(); }
    bool hasSecondItem() const { return hasSecond_; }
    LayoutAttribute firstAttribute() const { return firstAttribute_; }
    LayoutAttribute secondAttribute() const { return secondAttribute_; }
    LayoutRelation relation() const { return relation_; }
    cg::Float multiplier() const { return multiplier_; }

    cg::Float constant = 0;
    float priority = kLayoutPriorityRequired;
    bool isActive = true;
    std::string identifier;

    std::uint64_t serial() const { return serial_; }
    // True for the kind the solver applies (see above).
    bool isSupported() const;

  private:
    LayoutConstraint() = default;
    std::weak_ptr<View> first_;
    std::weak_ptr<View> second_;
    bool hasSecond_ = false;
    LayoutAttribute firstAttribute_ = LayoutAttribute::NotAnAttribute;
    LayoutAttribute secondAttribute_ = LayoutAttribute::NotAnAttribute;
    LayoutRelation relation_ = LayoutRelation::Equal;
    cg::Float multiplier_ = 1;
    std::uint64_t serial_ = 0;
};

using ConstraintList = std::vector<std::shared_ptr<LayoutConstraint>>;

// Layout problems reported by the layout pass (unsatisfiable or unsupported constraints, the iteration
// cap). Each problem is reported once: on standard error and into this list, which tests read and clear.
std::vector<std::string> layoutIssues();
void clearLayoutIssues();
void reportLayoutIssueOnce(const std::string &key, const std::string &message);

}  // namespace ui
