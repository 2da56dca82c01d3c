#pragma once

// Layers as values: nothing is composited. A layer keeps its geometry, look and sublayers so that code
// and tests can read what would be shown.
//
// Sublayers are owned by their superlayer. `sublayersInDrawingOrder()` gives the siblings sorted by
// z-position (stable, so equal z-positions keep insertion order), back to front. A view's layer lists the
// layers added to it directly, not the layers of the view's subviews (the view tree keeps those).
//
// Defaults are the platform's: opacity 1; shadow colour opaque black, opacity 0, radius 3, offset (0, -3);
// no shadow path; rasterisation off at scale 1; shape layers fill opaque black, stroke nothing, line width 1,
// butt caps, miter joins, miter limit 10.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/UI/Path.h"

namespace ca {

// A basic animation kept as a value: a key path from one value to another, nothing runs.
struct BasicAnimation {
    enum class Timing { Default, Linear, EaseIn, EaseOut, EaseInEaseOut };
    std::string keyPath;
    double fromValue = 0;
    double toValue = 0;
    double duration = 0;
    Timing timing = Timing::Default;
    bool autoreverses = false;
    float repeatCount = 0;
};

class Layer {
  public:
    Layer() = default;
    virtual ~Layer();
    Layer(const Layer &) = delete;
    Layer &operator=(const Layer &) = delete;

    cg::Rect frame;
    std::optional<ui::Color> backgroundColor;
    double opacity = 1;
    bool hidden = false;
    double zPosition = 0;
    cg::Float cornerRadius = 0;
    bool masksToBounds = false;
    std::optional<ui::Color> shadowColor = ui::Color::blackColor();
    double shadowOpacity = 0;
    cg::Float shadowRadius = 3;
    cg::Size shadowOffset{0, -3};
    std::optional<ui::BezierPath> shadowPath;
    bool shouldRasterize = false;
    double rasterizationScale = 1;

    // Adding a layer that is this layer or one of its superlayers does nothing.
    void addSublayer(const std::shared_ptr<Layer> &layer);
    void insertSublayer(const std::shared_ptr<Layer> &layer, std::size_t index);
    void removeFromSuperlayer();
    const std::vector<std::shared_ptr<Layer>> &sublayers() const { return sublayers_; }
    std::vector<std::shared_ptr<Layer>> sublayersInDrawingOrder() const;
    Layer *superlayer() const { return superlayer_; }

    void addAnimation(const BasicAnimation &animation, const std::string &key);
    const BasicAnimation *animation(const std::string &key) const;
    void removeAnimation(const std::string &key);
    void removeAllAnimations() { animations_.clear(); }
    std::vector<std::string> animationKeys() const;

  private:
    bool isSelfOrAncestor(const Layer *layer) const;
    std::vector<std::shared_ptr<Layer>> sublayers_;
    Layer *superlayer_ = nullptr;
    std::map<std::string, BasicAnimation> animations_;
};

class ShapeLayer : public Layer {
  public:
    std::optional<ui::BezierPath> path;
    std::optional<ui::Color> fillColor = ui::Color::blackColor();
    std::optional<ui::Color> strokeColor;
    cg::Float lineWidth = 1;
    cg::LineCap lineCap = cg::LineCap::Butt;
    cg::LineJoin lineJoin = cg::LineJoin::Miter;
    cg::Float miterLimit = 10;
};

// Display transactions. There are no implicit animations to turn off; the nesting and the "disable
// actions" flag of each level are kept so that code can ask. A commit without a begin is ignored.
class Transaction {
  public:
    static void begin();
    static void commit();
    static void setDisableActions(bool disable);
    // The flag of the innermost open transaction (false when none is open).
    static bool disableActions();
    static std::size_t depth();
    // Counts begins since the last reset; for tests.
    static std::size_t beginCount();
    static void resetForTesting();
};

}  // namespace ca
