#pragma once

// The receiver of an in-keyboard text field's reports. The field keeps one for its owner, without owning
// it, and sends it nothing: the interface has no operations. A receiver derives from `ns::Object` so that
// the field sees it go.

namespace nuvaro {

class TextInputDelegate {
  public:
    virtual ~TextInputDelegate() = default;
};

}  // namespace nuvaro
