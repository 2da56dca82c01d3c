#pragma once

// The pop-up partner of a key view (the page layout): asked where the pop-up goes and told when it is
// shown and removed. Key views hold it without owning it and stop asking once it has gone away.

#include "Keyboard/Model/DirectionEnum.h"
#include "Platform/Foundation/Object.h"
#include "Platform/Graphics/Geometry.h"

namespace nuvaro {

class KeyboardKey;

class KeyboardKeyProtocol : public virtual ns::Object {
  public:
    virtual ~KeyboardKeyProtocol() = default;

    // The frame the pop-up is to take, in the key view's coordinates.
    virtual cg::Rect frameForPopup(KeyboardKey &key, Direction direction) = 0;
    // Sent once the pop-up is placed and its connector made; the partner may move it.
    virtual void willShowPopup(KeyboardKey &key, Direction direction) = 0;
    // Sent before anything of the pop-up is removed.
    virtual void willHidePopup(KeyboardKey &key) = 0;
};

}  // namespace nuvaro
