// The whole keyboard under thousands of random presses with the real engine and the suggestion queues
// running (tests/support/keyboard_stress.h): the field always holds what the presses typed, and the bar
// always belongs to the text. A failure names its seed; NUVARO_STRESS_SEED=N runs that seed alone.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/keyboard_stress.h"

namespace nuvaro_test {
namespace {

TEST(KeyboardStressTest, RandomPressesKeepTheFieldAndTheBarTrue) {
    struct Case {
        std::uint64_t seed;
        bool autoCorrection;
    };
    std::vector<Case> cases = {{20261217, false}, {7, true}};
    const char *seed = std::getenv("NUVARO_STRESS_SEED");
    if (seed) {
        const std::uint64_t chosen = std::strtoull(seed, nullptr, 10);
        cases = {{chosen, false}, {chosen, true}};
    }
    for (const Case &c : cases) {
        KeyboardStressOptions options;
        options.seed = c.seed;
        options.autoCorrection = c.autoCorrection;
        options.presses = 2000;
        const KeyboardStressResult result = runKeyboardStress(options);
        SCOPED_TRACE("seed " + std::to_string(c.seed) + (c.autoCorrection ? ", auto-correction on" : ""));
        std::printf(
                "stress seed %llu%s: %d presses, %d bar words, %d corrections, %d language switches, %d "
                "emojis, %d line breaks\n",
                static_cast<unsigned long long>(c.seed), c.autoCorrection ? " (auto-correction on)" : "",
                result.presses, result.suggestionTaps, result.corrections, result.languageSwitches,
                result.emojis, result.lineBreaks);
        ASSERT_EQ(result.failure, "");
        EXPECT_EQ(result.presses, options.presses);
        if (seed) {
            continue;
        }
        // The run reached every kind of press that changes the text outside the keys.
        EXPECT_GT(result.suggestionTaps, 0);
        EXPECT_GT(result.emojis, 0);
        EXPECT_GT(result.languageSwitches, 0);
        EXPECT_GT(result.lineBreaks, 0);
        if (c.autoCorrection) {
            EXPECT_GT(result.corrections, 0);
        }
    }
}

}  // namespace
}  // namespace nuvaro_test
