/*
 * Keeps the device and screen values in file-level state, with Device and Screen as stateless
 * single objects in front of it. Getters copy a value out and setters write one in, all under one
 * mutex; the reduce-transparency flag is a separate atomic. Each call locks by itself, so two
 * getters in a row may see values from before and after another thread's write.
 */
#include "Platform/UIKit/Device.h"

#include <atomic>
#include <mutex>

namespace ui {

namespace {

// The initial values here are also what resetToDefaults restores, since it assigns a fresh object.
struct DeviceState {
    UserInterfaceIdiom idiom = UserInterfaceIdiom::Phone;
    std::string modelName = "Desktop";
    // The oldest system the framework supports.
    std::string systemVersion = "9.0";
};

// The fields are independent: 750 x 1334 is 375 x 667 times 2, but setting another scale or other
// bounds does not recompute the native size. A caller that changes one must set the others to
// match.
struct ScreenState {
    // A common phone screen in portrait: 375 x 667 points at scale 2.
    cg::Rect bounds = cg::Rect::make(0, 0, 375, 667);
    cg::Rect nativeBounds = cg::Rect::make(0, 0, 750, 1334);
    double scale = 2;
    std::optional<double> nativeScale;
};

// Not recursive, so code that holds it must not call another getter or setter of this file.
std::mutex stateMutex;
DeviceState deviceState;
ScreenState screenState;
std::atomic<bool> reduceTransparency{false};

}  // namespace

Device::Device() = default;

Device &Device::current() {
    static Device device;
    return device;
}

UserInterfaceIdiom Device::userInterfaceIdiom() const {
    std::lock_guard<std::mutex> lock(stateMutex);
    return deviceState.idiom;
}

std::string Device::modelName() const {
    std::lock_guard<std::mutex> lock(stateMutex);
    return deviceState.modelName;
}

std::string Device::systemVersion() const {
    std::lock_guard<std::mutex> lock(stateMutex);
    return deviceState.systemVersion;
}

void Device::setUserInterfaceIdiom(UserInterfaceIdiom idiom) {
    std::lock_guard<std::mutex> lock(stateMutex);
    deviceState.idiom = idiom;
}

void Device::setModelName(std::string name) {
    std::lock_guard<std::mutex> lock(stateMutex);
    deviceState.modelName = std::move(name);
}

void Device::setSystemVersion(std::string version) {
    std::lock_guard<std::mutex> lock(stateMutex);
    deviceState.systemVersion = std::move(version);
}

void Device::resetToDefaults() {
    std::lock_guard<std::mutex> lock(stateMutex);
    deviceState = DeviceState();
}

Screen::Screen() = default;

Screen &Screen::main() {
    static Screen screen;
    return screen;
}

cg::Rect Screen::bounds() const {
    std::lock_guard<std::mutex> lock(stateMutex);
    return screenState.bounds;
}

cg::Rect Screen::nativeBounds() const {
    std::lock_guard<std::mutex> lock(stateMutex);
    return screenState.nativeBounds;
}

double Screen::scale() const {
    std::lock_guard<std::mutex> lock(stateMutex);
    return screenState.scale;
}

double Screen::nativeScale() const {
    std::lock_guard<std::mutex> lock(stateMutex);
    // Reads the scale field directly, because calling scale() here would lock the mutex a second
    // time. With no native scale set, a scale of 3 gives 3.
    return screenState.nativeScale.value_or(screenState.scale);
}

void Screen::setNativeScale(std::optional<double> nativeScale) {
    std::lock_guard<std::mutex> lock(stateMutex);
    screenState.nativeScale = nativeScale;
}

void Screen::setBounds(cg::Rect bounds) {
    std::lock_guard<std::mutex> lock(stateMutex);
    screenState.bounds = bounds;
}

void Screen::setNativeBounds(cg::Rect nativeBounds) {
    std::lock_guard<std::mutex> lock(stateMutex);
    screenState.nativeBounds = nativeBounds;
}

void Screen::setScale(double scale) {
    std::lock_guard<std::mutex> lock(stateMutex);
    screenState.scale = scale;
}

void Screen::resetToDefaults() {
    std::lock_guard<std::mutex> lock(stateMutex);
    screenState = ScreenState();
}

namespace accessibility {
bool isReduceTransparencyEnabled() {
    return reduceTransparency.load();
}
// Neither resetToDefaults touches this flag; a test that sets it has to set it back.
void setReduceTransparencyEnabled(bool enabled) {
    reduceTransparency.store(enabled);
}
}  // namespace accessibility

}  // namespace ui
