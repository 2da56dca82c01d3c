#pragma once

// Weak references to the layer's objects (delegates, data sources, the controller of a view).

#include "Platform/Foundation/Object.h"

namespace ui {

// A non-owning reference to an object that derives from `ns::Object` (a view, a controller, a delegate):
// it reads as null once the object has gone away. This is how weak delegates are kept.
template <typename T>
class Weak {
  public:
    Weak() = default;
    // The object must derive from `ns::Object` (directly or beside `T`); otherwise the reference stays
    // null, since its lifetime cannot be followed.
    Weak(T *object) : object_(object) {  // NOLINT: converting on purpose, like the platform's assignment
        if (object_) {
            if (const auto *anchor = dynamic_cast<const ns::Object *>(object_)) {
                ref_ = anchor->weakRef();
            }
        }
    }
    T *get() const { return ref_.isAlive() ? object_ : nullptr; }
    T *operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Weak(); }

  private:
    T *object_ = nullptr;
    ns::WeakRef ref_;
};

}  // namespace ui
