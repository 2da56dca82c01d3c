#pragma once

// Shared pieces of the emoji keyboard's tests: every test gets its own settings store in a temporary
// directory, a global queue that runs only when drained, the default device and screen, the built-in word
// separators and a run loop on the manual clock; everything is put back afterwards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Dispatch/Dispatch.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Text/Text.h"
#include "Platform/UIKit/Device.h"
#include "emojis/NewWordTriggers.h"
#include "tests/support/temp_dir.h"

namespace nuvaro_test {

class EmojiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ns::UserDefaults::standard().reset(settings_.path());
        dispatch::global().setDeterministic(true);
        ns::RunLoop::main().reset();
        ns::RunLoop::main().useManualClock();
        ui::Device::current().resetToDefaults();
        ui::Screen::main().resetToDefaults();
        nuvaro::newWordTriggers().replaceRecents({});
    }
    void TearDown() override {
        dispatch::drainAll();
        dispatch::global().setDeterministic(false);
        ns::RunLoop::main().reset();
        ns::UserDefaults::standard().reset(std::nullopt);
        ui::Device::current().resetToDefaults();
        ui::Screen::main().resetToDefaults();
        nuvaro::newWordTriggers().replaceRecents({});
    }

    const std::filesystem::path &settingsDirectory() const { return settings_.path(); }

    static std::vector<std::string> storedRecents() {
        return ns::UserDefaults::standard().stringArrayForKey("recent").value_or(
                std::vector<std::string>{"<none>"});
    }

  private:
    TempDir settings_;
};

// The UTF-8 text of a code point sequence.
inline std::string text(std::u32string_view scalars) {
    return ns::utf32ToUtf8(scalars).value();
}

// The flag of a two-letter region code.
inline std::string flag(const char code[3]) {
    const char32_t pair[2] = {0x1F1E6 + char32_t(code[0] - 'A'), 0x1F1E6 + char32_t(code[1] - 'A')};
    return text(std::u32string_view(pair, 2));
}

}  // namespace nuvaro_test
