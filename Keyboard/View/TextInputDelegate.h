#pragma once

// The receiver of an in-keyboard text field's reports. The field keeps one for its owner, without owning
// it, and sends it nothing: the interface has no operations. It derives from `ns::Object` so that the
// field sees its receiver go.

#include "Platform/Foundation/Object.h"

namespace nuvaro {

class TextInputDelegate : public virtual ns::Object {
  public:
    virtual ~TextInputDelegate() = default;
};

}  // namespace nuvaro
