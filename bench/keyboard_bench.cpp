// The whole keyboard: held-out text typed by touches on the keyboard host, with the host-facing controller,
// the word engine of the bundled resources and its suggestion queues. For every key press (letters, shift,
// page keys, space, return) the time from the touch going down to the host's text and the suggestion bar
// showing that press's answer: the tap returns only when the host has pumped every queue, the engine's
// request and its answer on the main queue included. Reported as counters: the presses, their median, 99th
// percentile and maximum in microseconds.
//
// English types $NUVARO_HELDOUT_TEXT, else tools/eval/data/sotu_2007.txt (a State of the Union address of a
// year ending in 7; those years never feed the dictionaries). Arabic running text is not on hand, only the
// word-pair counts the dictionary's pairs come from: Arabic types the held-out pair occurrences (the same
// share the prediction evaluation measures, tools/resources/running_text.py), one pair a line, commonest
// first, from $NUVARO_AR_TEXT_DIR/ar_bigrams.tsv (default: shared/data/ar_text beside the checkout). That
// file is shared data, not part of the repository: where it is missing (a fresh clone) the Arabic run is left
// out, and a line on standard error says so and what it needs. Words with a character the keyboard has no
// key for are left out. $NUVARO_BENCH_CHARACTERS caps the characters
// typed per language (3000 by default).
//
// The cost of a press against the length of the text before the cursor: the host's field holds 100, 1,000
// or 10,000 characters (the English held-out text, ending in the same few words), then the same word is
// typed after them, again and again from that same text. Reported as above: the presses, their median, 99th
// percentile and maximum in microseconds. A press must cost the same whatever stands before the cursor.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Keyboard/Controller/InputControllerTable.h"
#include "NuvaroKeyboardViewController.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Text/Text.h"
#include "Platform/UI/KeyboardHost.h"
#include "tools/typist/StandardOutputAside.h"
#include "tools/typist/Typist.h"

namespace {

using Clock = std::chrono::steady_clock;

std::size_t characterCap() {
    const char *cap = std::getenv("NUVARO_BENCH_CHARACTERS");
    return cap ? static_cast<std::size_t>(std::strtoul(cap, nullptr, 10)) : 3000;
}

std::string readText(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The CRC-32 of zlib (and of Python's zlib.crc32), which chooses the held-out pair occurrences.
std::uint32_t crc32(std::string_view text) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t index = 0; index < 256; ++index) {
            std::uint32_t value = index;
            for (int bit = 0; bit < 8; ++bit) {
                value = (value & 1U) ? 0xEDB88320U ^ (value >> 1) : value >> 1;
            }
            entries[index] = value;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const char c : text) {
        crc = table[(crc ^ static_cast<unsigned char>(c)) & 0xFFU] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFU;
}

// The English held-out address as typed text: its words and signs, one space between them.
std::string englishText() {
    const char *fromEnvironment = std::getenv("NUVARO_HELDOUT_TEXT");
    return readText(fromEnvironment ? fromEnvironment : NUVARO_SOURCE_DIR "/tools/eval/data/sotu_2007.txt");
}

// The Arabic word-pair counts of the shared data.
std::filesystem::path arabicPairsFile() {
    const char *directory = std::getenv("NUVARO_AR_TEXT_DIR");
    return std::filesystem::path(directory ? directory : NUVARO_SOURCE_DIR "/../shared/data/ar_text") /
           "ar_bigrams.tsv";
}

// The Arabic held-out pair occurrences, a pair a line, as many times as it was held out.
std::string arabicText() {
    std::ifstream in(arabicPairsFile());
    std::string text;
    std::string line;
    while (text.size() < 16 * characterCap() && std::getline(in, line)) {
        const std::size_t first = line.find('\t');
        const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
        if (second == std::string::npos) {
            continue;
        }
        const std::string pair = line.substr(0, second);
        const long count = std::strtol(line.c_str() + second + 1, nullptr, 10);
        for (long occurrence = 0; occurrence < count; ++occurrence) {
            if (crc32(pair + "\t" + std::to_string(occurrence)) % 10 == 7) {
                text += line.substr(0, first) + " " + line.substr(first + 1, second - first - 1) + "\n";
            }
        }
    }
    return text;
}

// The words of `text` that the typist can type whole, one space (or the line break that ended a line)
// between them, up to the cap of characters.
std::string typableText(const nuvaro_typist::Typist &typist, const std::string &text) {
    std::string result;
    std::string word;
    bool typable = true;
    std::size_t characters = 0;
    const std::size_t cap = characterCap();
    auto endWord = [&](const char *separator) {
        const std::size_t length = ns::graphemeCount(word);
        if (typable && !word.empty() && characters + length < cap) {
            result += word + separator;
            characters += length + 1;
        }
        word.clear();
        typable = true;
    };
    for (const std::string_view character : ns::graphemes(text)) {
        if (character == "\n" || character == "\r\n") {
            endWord("\n");
        } else if (character == " " || character == "\t" || character == "\r") {
            endWord(" ");
        } else {
            typable = typable && typist.canType(character);
            word += character;
        }
    }
    endWord(" ");
    return result;
}

// The value at `fraction` of the sorted `values` (nearest rank).
double rank(const std::vector<double> &sorted, double fraction) {
    if (sorted.empty()) {
        return 0;
    }
    const auto index = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(index, 1, sorted.size()) - 1];
}

// The keyboard on a phone host, with settings of the benchmark's own in memory: `run` types through it with
// a typist whose every press is timed into `microseconds`. Returns what went wrong, if anything.
using TimedTyping = std::function<std::string(ui::KeyboardHost &, nuvaro_typist::Typist &)>;
std::string typeTimed(const char *language, std::vector<double> &microseconds, const TimedTyping &run) {
    ns::UserDefaults::standardInMemory();
    ns::UserDefaults::standard().setString(nuvaro::controller::kLanguage, language);
    // The keyboard and the engine write fixed lines on standard output, which would mix with the report.
    const nuvaro_typist::StandardOutputAside aside;
    auto host = std::make_unique<ui::KeyboardHost>(ui::HostScreen::Phone375);
    auto controller = host->present<nuvaro::NuvaroKeyboardViewController>();
    host->pump();
    const auto engine = controller->indicSpellChecker();
    nuvaro_typist::Typist typist(*host, *controller);
    Clock::time_point start;
    typist.willPress = [&](const std::string &) { start = Clock::now(); };
    typist.didPress = [&](const std::string &) {
        microseconds.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    };
    std::string error =
            engine && engine->isReady() ? run(*host, typist) : "the word engine could not be set up";
    // The keyboard goes while the output is still silenced: its last log lines too.
    controller.reset();
    host.reset();
    return error;
}

// The figures per press, or the error that stopped the benchmark.
void reportPresses(benchmark::State &state, const std::string &error, std::vector<double> microseconds) {
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::sort(microseconds.begin(), microseconds.end());
    state.counters["presses"] = static_cast<double>(microseconds.size());
    state.counters["median_us"] = rank(microseconds, 0.5);
    state.counters["p99_us"] = rank(microseconds, 0.99);
    state.counters["max_us"] = rank(microseconds, 1.0);
}

void typeThroughTheKeyboard(benchmark::State &state, const char *language, const std::string &source) {
    std::vector<double> microseconds;
    std::size_t typed = 0;
    const std::string error =
            typeTimed(language, microseconds, [&](ui::KeyboardHost &, nuvaro_typist::Typist &typist) {
                const std::string text = typableText(typist, source);
                if (text.empty()) {
                    return std::string(
                            "no text to type: the held-out text is missing (see the top of "
                            "bench/keyboard_bench.cpp)");
                }
                std::string failure;
                for (auto _ : state) {
                    microseconds.clear();
                    if (!typist.type(text, failure)) {
                        break;
                    }
                    typed = ns::graphemeCount(text);
                }
                return failure;
            });
    state.counters["characters"] = static_cast<double>(typed);
    reportPresses(state, error, std::move(microseconds));
}

// The same word after `characters` characters of text in the host's field: `kRounds` times the host puts the
// text back (a host edit, outside the measure) and the word is typed after it, every press measured (after
// one round unmeasured). The text ends in the same words whatever its length, so that every round asks the
// engine the same.
void BM_KeyboardTypesAWordAfterExistingText(benchmark::State &state) {
    constexpr int kRounds = 40;
    constexpr std::string_view kEnding = " and so we came ";
    constexpr std::string_view kWord = "together ";
    const auto characters = static_cast<std::size_t>(state.range(0));

    // The held-out text, as often as needed, cut to length before the fixed ending.
    const std::string source = englishText();
    std::string existing;
    std::size_t count = 0;
    const std::size_t body = characters - kEnding.size();
    while (count < body && !source.empty()) {
        for (const std::string_view character : ns::graphemes(source)) {
            if (count == body) {
                break;
            }
            existing += character;
            ++count;
        }
    }
    existing += kEnding;

    std::vector<double> microseconds;
    const std::string error =
            typeTimed("en", microseconds, [&](ui::KeyboardHost &host, nuvaro_typist::Typist &typist) {
                if (count != body) {
                    return std::string("no text to stand before the word: the held-out text is missing");
                }
                std::string failure;
                for (auto _ : state) {
                    // A first round unmeasured: the dictionary's pages and the engine's caches warm up.
                    for (int round = 0; round <= kRounds && failure.empty(); ++round) {
                        if (round == 1) {
                            microseconds.clear();
                        }
                        host.field().setText(existing);
                        host.pump();
                        typist.type(kWord, failure);
                    }
                }
                return failure;
            });
    state.counters["characters_before"] = static_cast<double>(characters);
    reportPresses(state, error, std::move(microseconds));
}
BENCHMARK(BM_KeyboardTypesAWordAfterExistingText)
        ->Arg(100)
        ->Arg(1000)
        ->Arg(10000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);

void BM_KeyboardTypesHeldOutEnglish(benchmark::State &state) {
    typeThroughTheKeyboard(state, "en", englishText());
}
BENCHMARK(BM_KeyboardTypesHeldOutEnglish)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_KeyboardTypesHeldOutArabicPairs(benchmark::State &state) {
    typeThroughTheKeyboard(state, "ar", arabicText());
}
// Registered only where the shared data is; elsewhere a line says what the run needs.
[[maybe_unused]] const bool kArabicRunRegistered = [] {
    const std::filesystem::path pairs = arabicPairsFile();
    std::error_code error;
    if (!std::filesystem::is_regular_file(pairs, error)) {
        std::fprintf(
                stderr,
                "keyboard_bench: BM_KeyboardTypesHeldOutArabicPairs skipped: it types the held-out Arabic "
                "word pairs of %s, shared data that is not part of the repository; set "
                "NUVARO_AR_TEXT_DIR to the directory that holds ar_bigrams.tsv\n",
                pairs.c_str());
        return false;
    }
    benchmark::RegisterBenchmark("BM_KeyboardTypesHeldOutArabicPairs", BM_KeyboardTypesHeldOutArabicPairs)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    return true;
}();

}  // namespace
