#pragma once

// The input controller's watch over the host field's appearance: one display link for the whole process
// polls the host's proxy at every display refresh (in the main run loop's default mode, so it pauses while
// the loop tracks touches in another mode) and pushes a change of the dark look into the controller that
// started it. `KeyboardViewController::addInputTraitsObservers()` starts a new poll and stops the one
// before; `pollTraits()` is one step of it. Both, with the two look queries, are defined in
// KeyboardInputTraits.cpp.
//
// Main thread only, apart from the first access to the link's slot, which is safe from any thread.

#include <memory>

#include "Platform/QuartzCore/DisplayLink.h"
#include "Platform/UI/TextDocumentProxy.h"

namespace nuvaro {

// The process's poll, empty until a controller lays its keys out for the first time.
std::shared_ptr<ca::DisplayLink> &traitPollingTimer();

// The host's field asks for the dark keyboard: its proxy answers the appearance trait with the dark value
// (1). No proxy, no answer, the default (0) and the light (2) appearance are all light.
bool hostAsksForDarkLook(const ui::TextDocumentProxy *proxy);

}  // namespace nuvaro
