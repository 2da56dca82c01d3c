#pragma once

// The device and its main screen, as the keyboard asks about them. A desktop run gets fixed defaults (a
// phone-sized portrait screen); tests set what they need and `resetToDefaults()` afterwards. Reads and
// writes may come from any thread.

#include <optional>
#include <string>

#include "Platform/Graphics/Geometry.h"

namespace ui {

enum class UserInterfaceIdiom { Phone, Pad };

class Device {
  public:
    static Device &current();

    UserInterfaceIdiom userInterfaceIdiom() const;
    // The readable model name that the device-model lookup gives ("Desktop" on a desktop run).
    std::string modelName() const;
    std::string systemVersion() const;

    void setUserInterfaceIdiom(UserInterfaceIdiom idiom);
    void setModelName(std::string name);
    void setSystemVersion(std::string version);

    void resetToDefaults();

  private:
    Device();
};

class Screen {
  public:
    static Screen &main();

    // In points.
    cg::Rect bounds() const;
    // In pixels, portrait.
    cg::Rect nativeBounds() const;
    double scale() const;
    // The pixels per point of the physical screen: the scale unless set apart from it (a phone whose
    // rendering is scaled down for its panel).
    double nativeScale() const;

    void setBounds(cg::Rect bounds);
    void setNativeBounds(cg::Rect nativeBounds);
    void setScale(double scale);
    // None follows the scale again.
    void setNativeScale(std::optional<double> nativeScale);

    void resetToDefaults();

  private:
    Screen();
};

namespace accessibility {
bool isReduceTransparencyEnabled();
void setReduceTransparencyEnabled(bool enabled);
}  // namespace accessibility

}  // namespace ui
