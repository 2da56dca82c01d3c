#pragma once

// Shared pieces of the input controller's tests: a keyboard host with the controller shown on it, settings
// kept in memory for each test, and helpers that act as the user does ("tap q", "hold backspace 0.6 s")
// through touches on the window.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Keyboard/Controller/KeyboardViewController.h"
#include "Keyboard/View/NVSuggestionsBanner.h"
#include "Platform/AudioToolbox/SystemSound.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/KeyboardHost.h"
#include "Platform/UI/Layer.h"
#include "Platform/UIKit/Device.h"

namespace nuvaro_test {

// A control's touch events with the short names the tests print them by.
struct ControlEventName {
    unsigned bit;
    const char *name;
};
inline constexpr ControlEventName kControlEvents[] = {
        {ui::ControlEvent::TouchDown, "down"},         {ui::ControlEvent::TouchDownRepeat, "repeat"},
        {ui::ControlEvent::TouchDragInside, "inside"}, {ui::ControlEvent::TouchDragOutside, "outside"},
        {ui::ControlEvent::TouchDragEnter, "enter"},   {ui::ControlEvent::TouchDragExit, "exit"},
        {ui::ControlEvent::TouchUpInside, "up"},       {ui::ControlEvent::TouchUpOutside, "upOutside"},
        {ui::ControlEvent::TouchCancel, "cancel"},
};

using nuvaro::Key;
using nuvaro::KeyboardKey;
using nuvaro::KeyboardViewController;
using nuvaro::ShiftState;
using Type = nuvaro::Key::KeyType;

// Makes a suggestion bar at every appearance and hands it the host's views, as the suggestion controller
// does.
class BarController : public KeyboardViewController {
  public:
    using KeyboardViewController::KeyboardViewController;

    std::shared_ptr<nuvaro::ExtraView> createBanner() override {
        auto bar = ui::make<nuvaro::NVSuggestionsBanner>(globalColors(), darkMode(), solidColorMode());
        bar->addCreateStickerButton();
        return bar;
    }
    void setBanner(const std::shared_ptr<ui::View> &view) override {
        if (auto *bar = dynamic_cast<nuvaro::NVSuggestionsBanner *>(bannerView.get())) {
            bar->setBannerView(view);
        }
    }
    nuvaro::NVSuggestionsBanner &bar() { return dynamic_cast<nuvaro::NVSuggestionsBanner &>(*bannerView); }
};

// Every test starts and ends with empty settings (in memory), no sounds played, no open transaction.
class ControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { resetProcessState(); }
    void TearDown() override {
        controller_.reset();
        host_.reset();
        resetProcessState();
    }

    static void resetProcessState() {
        ns::UserDefaults::standard().reset(std::nullopt);
        audio::clearPlayedSystemSounds();
        ca::Transaction::resetForTesting();
    }

    // A host of `screen`; `prepare` sets the host's field up quietly before the keyboard is shown.
    ui::KeyboardHost &makeHost(ui::HostScreen screen = ui::HostScreen::Phone375) {
        controller_.reset();
        host_.reset();
        host_ = std::make_unique<ui::KeyboardHost>(screen);
        return *host_;
    }

    // Shows a controller of type T on a host of `screen` (made when there is none).
    template <typename T = KeyboardViewController>
    std::shared_ptr<T> show(ui::HostScreen screen = ui::HostScreen::Phone375) {
        if (!host_) {
            makeHost(screen);
        }
        auto shown = host_->present<T>();
        controller_ = shown;
        return shown;
    }

    ui::KeyboardHost &host() { return *host_; }
    ui::HostTextField &field() { return host_->field(); }
    KeyboardViewController &controller() { return *controller_; }

    // The view of the first key on screen (top row first, left to right) that passes `test`.
    template <typename Test>
    std::shared_ptr<KeyboardKey> keyWhere(Test test) {
        const auto &pages = controller_->keyboard->pages;
        const auto page = static_cast<std::size_t>(controller_->currentMode());
        if (!controller_->layout || page >= pages.size()) {
            return nullptr;
        }
        for (const auto &row : pages[page]->rows) {
            for (const auto &key : row) {
                if (test(*key)) {
                    if (auto view = controller_->layout->viewForKey(*key)) {
                        return view;
                    }
                }
            }
        }
        return nullptr;
    }
    // The key that types `output` in lower case (" " is the space bar, "\n" the return key); a key that must
    // be there unless `required` is false.
    std::shared_ptr<KeyboardKey> key(const std::string &output, bool required = true) {
        auto view = keyWhere([&](const Key &k) { return k.lowercaseOutput == output; });
        EXPECT_TRUE(view || !required)
                << "no key types \"" << output << "\" on page " << controller_->currentMode();
        return view;
    }
    std::shared_ptr<KeyboardKey> keyOfType(Type type) {
        auto view = keyWhere([&](const Key &k) { return k.type == type; });
        EXPECT_TRUE(view) << "no key of type " << static_cast<int>(type) << " on page "
                          << controller_->currentMode();
        return view;
    }
    // A page key by its cap ("123", "ABC", "#+=").
    std::shared_ptr<KeyboardKey> pageKey(const std::string &cap) {
        auto view = keyWhere(
                [&](const Key &k) { return k.type == Type::ModeChange && k.uppercaseKeyCap == cap; });
        EXPECT_TRUE(view) << "no page key \"" << cap << "\"";
        return view;
    }

    void tap(const std::shared_ptr<KeyboardKey> &view) {
        ASSERT_TRUE(view);
        host_->tap(*view);
    }
    void tap(const std::string &output) { tap(key(output)); }
    // Taps the key of every character of `text` (lower-case letters, space, return) on the page on screen.
    void type(const std::string &text) {
        for (char c : text) {
            tap(std::string(1, c));
        }
    }
    void hold(const std::shared_ptr<KeyboardKey> &view, double seconds) {
        ASSERT_TRUE(view);
        host_->hold(*view, seconds);
    }
    void doubleTap(const std::shared_ptr<KeyboardKey> &view) {
        ASSERT_TRUE(view);
        host_->doubleTap(*view);
    }

    // How many key clicks were played.
    static std::size_t clicks() {
        const auto sounds = audio::playedSystemSounds();
        return static_cast<std::size_t>(
                std::count(sounds.begin(), sounds.end(), nuvaro::controller::kKeyClickSound));
    }

    std::unique_ptr<ui::KeyboardHost> host_;
    std::shared_ptr<KeyboardViewController> controller_;
};

}  // namespace nuvaro_test
