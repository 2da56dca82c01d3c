#pragma once

// Shared pieces of the key-view tests: a clean settings store and screen for each test, point and element
// checks, and a pop-up partner that records what it is asked and told.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Keyboard/View/KeyboardKey.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Layer.h"
#include "Platform/UIKit/Device.h"
#include "tests/Keyboard/View/ViewExpectations.h"

namespace nuvaro_test {

// Every test starts with empty settings (kept in memory), the default screen and device, and no open
// transaction, and leaves them so.
class KeyViewTest : public ::testing::Test {
  protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        ns::UserDefaults::standard().reset(std::nullopt);
        ui::Screen::main().resetToDefaults();
        ui::Device::current().resetToDefaults();
        ca::Transaction::resetForTesting();
    }
};

// A pop-up partner that answers a fixed frame and logs each call as "frame", "show" or "hide".
class RecordingPartner : public virtual ns::Object, public nuvaro::KeyboardKeyProtocol {
  public:
    cg::Rect frameForPopup(nuvaro::KeyboardKey &, nuvaro::Direction) override {
        log.push_back("frame");
        return popupFrame;
    }
    void willShowPopup(nuvaro::KeyboardKey &key, nuvaro::Direction) override {
        log.push_back("show");
        if (onShow) {
            onShow(key);
        }
    }
    void willHidePopup(nuvaro::KeyboardKey &) override { log.push_back("hide"); }

    cg::Rect popupFrame = cg::makeRect(-13, -60, 66, 52);
    std::function<void(nuvaro::KeyboardKey &)> onShow;
    std::vector<std::string> log;
};

}  // namespace nuvaro_test
