#pragma once

// The base of the views the keyboard places above or over its keys: the suggestion bar and the settings
// panel. It carries the keyboard's appearance context from construction on: the palette in use, whether the
// dark look applies and whether the solid-colour look (the platform's reduced transparency) applies.
//
// The owner (the input controller's `bannerView` or `settingsView`) writes `darkMode` when the host's
// appearance changes. Writing a value here only stores it: nothing is redrawn and nobody is told. A
// subclass that must react overrides the setter (the settings panel does; the suggestion bar keeps the
// colours of its construction).
//
// A new view has a zero frame; its owner sets it. There is no construction from a frame alone.
//
// The palette (the page layout's colour table) is held for the owner and the subclasses; nothing here asks
// it for a colour.
//
// Main thread only.

#include <memory>

#include "Keyboard/Controller/GlobalColors.h"
#include "Platform/UI/View.h"

namespace nuvaro {

class ExtraView : public ui::View {
  public:
    // Stores the three values in this order; the frame is zero.
    ExtraView(std::shared_ptr<const GlobalColors> globalColors, bool darkMode, bool solidColorMode);

    virtual const std::shared_ptr<const GlobalColors> &globalColors() const { return globalColors_; }
    virtual void setGlobalColors(std::shared_ptr<const GlobalColors> value) {
        globalColors_ = std::move(value);
    }
    virtual bool darkMode() const { return darkMode_; }
    virtual void setDarkMode(bool value) { darkMode_ = value; }
    virtual bool solidColorMode() const { return solidColorMode_; }
    virtual void setSolidColorMode(bool value) { solidColorMode_ = value; }

  private:
    std::shared_ptr<const GlobalColors> globalColors_;
    bool darkMode_;
    bool solidColorMode_;
};

}  // namespace nuvaro
