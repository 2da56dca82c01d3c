// The long form of the keyboard's stress run (tests/support/keyboard_stress.h): many more random presses
// through the keyboard host with the real engine and the suggestion queues running, every press checked
// against the model. Reports the presses per second; a failed check ends the run with its seed and the
// presses that led to it. $NUVARO_STRESS_PRESSES sets the presses of one run (20000 by default),
// $NUVARO_STRESS_SEED the first seed (each further iteration takes the next one).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tests/support/keyboard_stress.h"

namespace {

std::uint64_t fromEnvironment(const char *name, std::uint64_t fallback) {
    const char *value = std::getenv(name);
    return value ? std::strtoull(value, nullptr, 10) : fallback;
}

// Standard output goes to /dev/null while it lives: the keyboard prints a line for each request and word,
// which would bury the benchmark's own report.
class QuietStandardOutput {
  public:
    QuietStandardOutput() {
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            close(null);
        }
    }
    ~QuietStandardOutput() {
        std::fflush(stdout);
        if (saved_ >= 0) {
            dup2(saved_, STDOUT_FILENO);
            close(saved_);
        }
    }
    QuietStandardOutput(const QuietStandardOutput &) = delete;
    QuietStandardOutput &operator=(const QuietStandardOutput &) = delete;

  private:
    int saved_ = -1;
};

void BM_KeyboardStress(benchmark::State &state) {
    nuvaro_test::KeyboardStressOptions options;
    options.presses = static_cast<int>(fromEnvironment("NUVARO_STRESS_PRESSES", 20000));
    options.autoCorrection = state.range(0) != 0;
    options.seed = fromEnvironment("NUVARO_STRESS_SEED", 1);
    std::int64_t presses = 0;
    for (auto _ : state) {
        nuvaro_test::KeyboardStressResult result;
        {
            QuietStandardOutput quiet;
            result = nuvaro_test::runKeyboardStress(options);
        }
        presses += result.presses;
        if (!result.failure.empty()) {
            std::cerr << result.failure;
            state.SkipWithError("a press broke the model; its seed and presses are on standard error");
            break;
        }
        ++options.seed;
    }
    state.SetItemsProcessed(presses);
}
BENCHMARK(BM_KeyboardStress)->ArgName("autocorrect")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
