#pragma once

// The drawing context: a graphics state (translation, fill and stroke colours, line settings) with a
// save/restore stack, and the drawing operations the keyboard uses. A context is current only inside a
// display pass (or a `GraphicsContextScope` a test opens); outside, `graphicsGetCurrentContext()` is null
// and path fills, strokes and colour settings do nothing.
//
// `RecordingContext` keeps every operation in order, with the state it ran under and, for paths, the path
// elements moved by the current translation; tests compare these lists. Restoring more often than saving
// leaves the base state in place.

#include <string>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/UI/Path.h"

namespace cg {

struct GraphicsState {
    Float translateX = 0;
    Float translateY = 0;
    ui::Color fillColor = ui::Color::blackColor();
    ui::Color strokeColor = ui::Color::blackColor();
    Float lineWidth = 1;
    LineCap lineCap = LineCap::Butt;
    LineJoin lineJoin = LineJoin::Miter;
    Float miterLimit = 10;
    friend bool operator==(const GraphicsState &, const GraphicsState &) = default;
};

enum class DrawOperationType { Save, Restore, Translate, FillPath, StrokePath, FillRect };

struct DrawOperation {
    DrawOperationType type = DrawOperationType::Save;
    GraphicsState state;                // the state after the operation
    std::vector<PathElement> elements;  // FillPath and StrokePath, in device space (translation applied)
    Rect rect;                          // FillRect, in device space
    Float dx = 0, dy = 0;               // Translate
    bool evenOdd = false;               // FillPath
};

class Context {
  public:
    virtual ~Context() = default;

    void saveGState();
    void restoreGState();
    void translateCTM(Float tx, Float ty);
    void setFillColor(const ui::Color &color);
    void setStrokeColor(const ui::Color &color);
    void setLineWidth(Float width);
    void setLineCap(LineCap cap);
    void setLineJoin(LineJoin join);
    void setMiterLimit(Float limit);

    // Fills with the fill colour; strokes with the stroke colour and the path's own line settings (the
    // platform path object applies them for its stroke).
    void fillPath(const ui::BezierPath &path);
    void strokePath(const ui::BezierPath &path);
    void fillRect(const Rect &rect);

    const GraphicsState &state() const { return state_; }
    std::size_t saveDepth() const { return stack_.size(); }

  protected:
    virtual void perform(const DrawOperation &operation) = 0;

  private:
    std::vector<PathElement> toDevice(const ui::BezierPath &path) const;
    GraphicsState state_;
    std::vector<GraphicsState> stack_;
};

class RecordingContext : public Context {
  public:
    const std::vector<DrawOperation> &operations() const { return operations_; }
    void clear() { operations_.clear(); }

  protected:
    void perform(const DrawOperation &operation) override { operations_.push_back(operation); }

  private:
    std::vector<DrawOperation> operations_;
};

}  // namespace cg

namespace ui {

cg::Context *graphicsGetCurrentContext();

// Makes `context` current until the scope ends (scopes nest).
class GraphicsContextScope {
  public:
    explicit GraphicsContextScope(cg::Context &context);
    ~GraphicsContextScope();
    GraphicsContextScope(const GraphicsContextScope &) = delete;
    GraphicsContextScope &operator=(const GraphicsContextScope &) = delete;

  private:
    cg::Context *previous_;
};

// The colour's `setFill()` and `setStroke()`: into the current context, when there is one.
void setFill(const Color &color);
void setStroke(const Color &color);

}  // namespace ui
