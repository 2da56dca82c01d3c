// The long form of the keyboard's stress run (tests/support/keyboard_stress.h): many more random presses
// through the keyboard host with the real engine and the suggestion queues running, every press checked
// against the model. Reports the presses per second; a failed check ends the run with its seed and the
// presses that led to it. $NUVARO_STRESS_PRESSES sets the presses of one run (20000 by default),
// $NUVARO_STRESS_SEED the first seed (each further iteration takes the next one).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tests/support/keyboard_stress.h"
#include "tools/typist/StandardOutputAside.h"

namespace {

std::uint64_t fromEnvironment(const char *name, std::uint64_t fallback) {
    const char *value = std::getenv(name);
    return value ? std::strtoull(value, nullptr, 10) : fallback;
}

void BM_KeyboardStress(benchmark::State &state) {
    nuvaro_test::KeyboardStressOptions options;
    options.presses = static_cast<int>(fromEnvironment("NUVARO_STRESS_PRESSES", 20000));
    options.autoCorrection = state.range(0) != 0;
    options.seed = fromEnvironment("NUVARO_STRESS_SEED", 1);
    std::int64_t presses = 0;
    for (auto _ : state) {
        nuvaro_test::KeyboardStressResult result;
        {
            // The keyboard prints a line for each request and word, which would bury the report.
            const nuvaro_typist::StandardOutputAside aside;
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
