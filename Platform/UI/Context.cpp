/*
 * Applies drawing calls to a graphics state and hands saves, restores, translations and drawings
 * to `perform` as operations that carry that state. Paths and rectangles are moved by the current
 * translation first, so whoever receives them must not add it again. A separate per-thread pointer
 * names the current context; scopes set it and put the former one back, and the free colour
 * functions write through it.
 */
#include "Platform/UI/Context.h"

namespace cg {

void Context::saveGState() {
    stack_.push_back(state_);
    perform(DrawOperation{DrawOperationType::Save, state_, {}, {}, 0, 0, false});
}

void Context::restoreGState() {
    if (stack_.empty()) {
        return;
    }
    state_ = stack_.back();
    stack_.pop_back();
    // Passed on after the pop, so the operation carries the state now in force, not the one given
    // up.
    perform(DrawOperation{DrawOperationType::Restore, state_, {}, {}, 0, 0, false});
}

void Context::translateCTM(Float tx, Float ty) {
    state_.translateX += tx;
    state_.translateY += ty;
    perform(DrawOperation{DrawOperationType::Translate, state_, {}, {}, tx, ty, false});
}

// The setters pass no operation on; a new value shows up in the state of the next one.
void Context::setFillColor(const ui::Color &color) {
    state_.fillColor = color;
}
void Context::setStrokeColor(const ui::Color &color) {
    state_.strokeColor = color;
}
void Context::setLineWidth(Float width) {
    state_.lineWidth = width;
}
void Context::setLineCap(LineCap cap) {
    state_.lineCap = cap;
}
void Context::setLineJoin(LineJoin join) {
    state_.lineJoin = join;
}
void Context::setMiterLimit(Float limit) {
    state_.miterLimit = limit;
}

std::vector<PathElement> Context::toDevice(const ui::BezierPath &path) const {
    ui::BezierPath moved = path;
    moved.applyTransform(AffineTransform::translation(state_.translateX, state_.translateY));
    return moved.elements();
}

void Context::fillPath(const ui::BezierPath &path) {
    perform(DrawOperation{
            DrawOperationType::FillPath, state_, toDevice(path), {}, 0, 0, path.usesEvenOddFillRule});
}

void Context::strokePath(const ui::BezierPath &path) {
    // A copy, so that the path's line settings reach this operation only and the context keeps its
    // own.
    GraphicsState used = state_;
    used.lineWidth = path.lineWidth;
    used.lineCap = path.lineCapStyle;
    used.lineJoin = path.lineJoinStyle;
    used.miterLimit = path.miterLimit;
    perform(DrawOperation{DrawOperationType::StrokePath, used, toDevice(path), {}, 0, 0, false});
}

void Context::fillRect(const Rect &rect) {
    // After translateCTM(10, 5), a rectangle at (2, 3) is passed on at (12, 8).
    perform(DrawOperation{DrawOperationType::FillRect,
                          state_,
                          {},
                          offsetBy(rect, state_.translateX, state_.translateY),
                          0,
                          0,
                          false});
}

}  // namespace cg

namespace ui {
namespace {
thread_local cg::Context *currentContext = nullptr;
}

cg::Context *graphicsGetCurrentContext() {
    return currentContext;
}

GraphicsContextScope::GraphicsContextScope(cg::Context &context) : previous_(currentContext) {
    currentContext = &context;
}

GraphicsContextScope::~GraphicsContextScope() {
    currentContext = previous_;
}

void setFill(const Color &color) {
    if (currentContext) {
        currentContext->setFillColor(color);
    }
}

void setStroke(const Color &color) {
    if (currentContext) {
        currentContext->setStrokeColor(color);
    }
}

}  // namespace ui
