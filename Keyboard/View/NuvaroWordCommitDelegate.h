#pragma once

// The host's receiver of committed words. The suggestion controller calls it on the main thread,
// synchronously, with the text the user typed when a key ends it (trimmed of white space and line ends),
// and with the tapped word when the user taps a suggestion. Text typed into a password field is never sent.
// The controller owns its receiver (one at a time) from the host's hand-over on.

#include <string>

namespace nuvaro {

class NuvaroWordCommitDelegate {
  public:
    virtual ~NuvaroWordCommitDelegate() = default;

    virtual void didCommitWord(const std::string &word) = 0;
};

}  // namespace nuvaro
