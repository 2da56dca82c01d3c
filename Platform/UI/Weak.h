#pragma once

// Weak references to the layer's objects (delegates, data sources, the controller of a view).

#include <concepts>

#include "Platform/Foundation/Object.h"

namespace ui {

// A non-owning reference to an object that derives from `ns::Object` (a view, a controller, a delegate):
// it reads as null once the object has gone away. This is how weak delegates are kept. `T` itself must
// derive from `ns::Object`, so that whatever the reference is given has a lifetime to follow; an interface
// whose implementers are held this way derives from it virtually (Object.h). A `Weak` of any other type
// does not compile.
template <typename T>
requires std::derived_from<T, ns::Object>
class Weak {
  public:
    Weak() = default;
    Weak(T *object)  // NOLINT: converting on purpose, like the platform's assignment
        : object_(object), ref_(object ? object->weakRef() : ns::WeakRef()) {}
    T *get() const { return ref_.isAlive() ? object_ : nullptr; }
    T *operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Weak(); }

  private:
    T *object_ = nullptr;
    ns::WeakRef ref_;
};

}  // namespace ui
