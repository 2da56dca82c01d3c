// Typing words through the word-suggestion bridge, one request per key, as the keyboard sends them.
// Reports the per-key latency (median and 99th percentile), the time to set the bridge up (for English
// and for Arabic) and the resident memory after set-up, as counters.
//
// English types held-out text: $NUVARO_HELDOUT_TEXT, else tools/eval/data/sotu_2007.txt (a State of the
// Union address of a year ending in 7; those years never feed the dictionaries). No Arabic running text
// is on hand (only word-pair counts), so Arabic types words spread evenly over its dictionary's word list
// (resources/ar_SA/words.tsv), each after the one before. $NUVARO_BENCH_WORDS caps the words typed
// (3000 by default).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "Platform/Foundation/UserDefaults.h"
#include "SuggestionProvider/NVWordSuggestions.h"
#include "tools/typist/StandardOutputAside.h"

namespace {

using Clock = std::chrono::steady_clock;

// A settings store of the benchmark's own, in memory, with the keyboard in `language`.
void useLanguage(const char *language) {
    static const bool done = [] {
        ns::UserDefaults::standardInMemory();
        return true;
    }();
    (void)done;
    ns::UserDefaults::standard().setString("Language", language);
}

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

size_t wordCap() {
    const char *cap = std::getenv("NUVARO_BENCH_WORDS");
    return cap ? static_cast<size_t>(std::strtoul(cap, nullptr, 10)) : 3000;
}

std::vector<std::string> heldOutWords() {
    const char *fromEnvironment = std::getenv("NUVARO_HELDOUT_TEXT");
    const std::string path =
            fromEnvironment ? fromEnvironment : NUVARO_SOURCE_DIR "/tools/eval/data/sotu_2007.txt";
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::regex wordPattern("[A-Za-z]+(?:'[A-Za-z]+)?");
    std::vector<std::string> words;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), wordPattern); it != std::sregex_iterator();
         ++it) {
        words.push_back(it->str());
    }
    if (words.size() > wordCap()) words.resize(wordCap());
    return words;
}

// The first column of the Arabic word list, sampled evenly.
std::vector<std::string> arabicWords() {
    std::ifstream in(NUVARO_SOURCE_DIR "/resources/ar_SA/words.tsv");
    std::vector<std::string> list;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#') list.push_back(line.substr(0, line.find('\t')));
    }
    const size_t count = std::min(list.size(), wordCap());
    std::vector<std::string> words;
    for (size_t i = 0; i < count; ++i) words.push_back(list[i * list.size() / count]);
    return words;
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t index =
            std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
    return values[index];
}

void setUpRepeatedly(benchmark::State &state, const char *language) {
    useLanguage(language);
    const double before = residentMegabytes();
    double after = before;
    // The bridge's fixed progress lines would mix with the report: they go nowhere meanwhile.
    const nuvaro_typist::StandardOutputAside aside;
    for (auto _ : state) {
        NVWordSuggestions bridge;
        if (!bridge.isReady()) {
            state.SkipWithError(("set-up failed: " + bridge.setUpError()).c_str());
            break;
        }
        after = residentMegabytes();
        state.PauseTiming();
        bridge.dismissWordSuggestor();
        state.ResumeTiming();
    }
    state.counters["rss_after_setup_MB"] = after;
    state.counters["rss_growth_MB"] = after - before;
}

void BM_BridgeSetUp(benchmark::State &state) {
    setUpRepeatedly(state, "en");
}
BENCHMARK(BM_BridgeSetUp)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BridgeSetUpArabic(benchmark::State &state) {
    setUpRepeatedly(state, "ar");
}
BENCHMARK(BM_BridgeSetUpArabic)->Unit(benchmark::kMillisecond)->Iterations(20);

// Every prefix of every word, after the word before it; code points, not bytes, make the prefixes.
void typeKeyByKey(benchmark::State &state, const char *language, const std::vector<std::string> &words) {
    useLanguage(language);
    if (words.empty()) {
        state.SkipWithError("no words to type");
        return;
    }
    // The engine notes every request on standard output; the bridge goes before it is put back.
    const nuvaro_typist::StandardOutputAside aside;
    const auto bridge = std::make_unique<NVWordSuggestions>();
    if (!bridge->isReady()) {
        state.SkipWithError(("set-up failed: " + bridge->setUpError()).c_str());
        return;
    }
    std::vector<double> microseconds;
    for (auto _ : state) {
        microseconds.clear();
        std::string previous;
        for (const std::string &word : words) {
            for (size_t length = 1; length <= word.size(); ++length) {
                // A UTF-8 continuation byte does not end a key.
                if (length < word.size() && (static_cast<unsigned char>(word[length]) & 0xC0) == 0x80)
                    continue;
                bool canAutoCorrect = false;
                const auto start = Clock::now();
                auto answer = bridge->getSuggestionsForWord(word.substr(0, length), previous, {0, 0},
                                                            &canAutoCorrect);
                const auto end = Clock::now();
                benchmark::DoNotOptimize(answer);
                microseconds.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            }
            previous = word;
        }
    }
    state.counters["keys"] = static_cast<double>(microseconds.size());
    state.counters["median_us"] = percentile(microseconds, 0.5);
    state.counters["p99_us"] = percentile(microseconds, 0.99);
    state.counters["max_us"] = percentile(microseconds, 1.0);
    bridge->dismissWordSuggestor();
}

void BM_TypeHeldOutTextKeyByKey(benchmark::State &state) {
    typeKeyByKey(state, "en", heldOutWords());
}
BENCHMARK(BM_TypeHeldOutTextKeyByKey)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TypeArabicWordsKeyByKey(benchmark::State &state) {
    typeKeyByKey(state, "ar", arabicWords());
}
BENCHMARK(BM_TypeArabicWordsKeyByKey)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
