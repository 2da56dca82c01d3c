// An empty class that hosts may name; nothing in the keyboard creates or uses it.
#pragma once

namespace nuvaro {

class NuvaroCallBackString {
  public:
    NuvaroCallBackString() = default;
};

}  // namespace nuvaro
