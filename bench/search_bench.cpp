// Latency of the typing search and of next-word predictions as the keyboard drives them: every
// prefix of every word of a text, one request per key, then the predictions after each word.
// Two dictionaries: a generated one (~50k pseudo-words with a Zipf-like probability spread and
// bigrams for the most frequent ones, typed with a text drawn from it) and the bundled English one,
// typed with a held-out address that never fed it. Reports the median and the 99th percentile of
// single requests.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/libDict/suggest/facade/suggest_test_support.h"
#include "tools/typist/StandardOutputAside.h"

namespace {

using namespace vocabrix::testing_support;

constexpr int WORD_COUNT = 50000;
constexpr int TEXT_WORD_COUNT = 300;

struct Corpus {
    std::vector<std::string> words;  // by rank, most frequent first
    std::vector<std::string> text;
};

Corpus makeCorpus() {
    static const char *const onsets[] = {"",   "b",  "c",  "d",  "f",  "g",  "h",  "j",  "k",
                                         "l",  "m",  "n",  "p",  "r",  "s",  "t",  "v",  "w",
                                         "y",  "z",  "br", "ch", "cl", "dr", "fl", "gr", "pl",
                                         "pr", "sh", "sl", "st", "th", "tr", "wh"};
    static const char *const nuclei[] = {"a", "e", "i", "o", "u", "ea", "ee", "oo", "ou", "ai", "ie", "y"};
    static const char *const codas[] = {"",  "",   "n",  "r",  "s",  "t", "l",
                                        "d", "ng", "st", "nd", "ck", "m", "rt"};
    std::mt19937 random(20240601u);
    std::set<std::string> seen;
    Corpus corpus;
    while (static_cast<int>(corpus.words.size()) < WORD_COUNT) {
        const int syllables = 1 + static_cast<int>(random() % 3);
        std::string word;
        for (int s = 0; s < syllables; ++s) {
            word += onsets[random() % std::size(onsets)];
            word += nuclei[random() % std::size(nuclei)];
            word += codas[random() % std::size(codas)];
        }
        if (word.size() < 2 || word.size() > 14 || !seen.insert(word).second) continue;
        corpus.words.push_back(word);
    }
    // Text words drawn with a Zipf-like preference for frequent ranks.
    std::vector<double> weights;
    for (int rank = 1; rank <= 5000; ++rank) weights.push_back(1.0 / rank);
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    for (int i = 0; i < TEXT_WORD_COUNT; ++i)
        corpus.text.push_back(corpus.words[static_cast<size_t>(pick(random))]);
    return corpus;
}

struct Fixture {
    TempDir dir;
    Corpus corpus = makeCorpus();
    std::unique_ptr<Engine> engine;

    Fixture() {
        DictionaryContents contents;
        for (size_t rank = 0; rank < corpus.words.size(); ++rank) {
            // Probability falls with the logarithm of the rank, from 255 down to about 30.
            const int probability = std::max(1, 255 - static_cast<int>(22.0 * std::log(1.0 + rank)));
            contents.words.push_back({corpus.words[rank], probability});
        }
        for (size_t first = 0; first < 500; ++first) {
            for (size_t k = 1; k <= 8; ++k) {
                const size_t next = (first * 7 + k * 13) % 3000;
                if (next == first) continue;
                contents.bigrams.emplace_back(corpus.words[first], corpus.words[next],
                                              static_cast<int>(15 - k));
            }
        }
        std::string error;
        if (!compileDictionary(contents, dir.file("bench.dict"), &error)) {
            fprintf(stderr, "cannot compile the benchmark dictionary: %s\n", error.c_str());
            std::abort();
        }
        engine = std::make_unique<Engine>(
                dir.file("bench.dict"),
                Engine::fileSize(dir.file("bench.dict")) >=
                        vocabrix::DicTraverseSession::
                                DICTIONARY_SIZE_THRESHOLD_TO_USE_LARGE_CACHE_FOR_SUGGESTION);
    }
};

Fixture &fixture() {
    static Fixture instance;
    return instance;
}

// The bundled English dictionary and the first words of a held-out text, lower-cased letters only.
struct EnglishFixture {
    std::vector<std::string> text;
    std::unique_ptr<Engine> engine;

    EnglishFixture() {
        const std::string dictionary = NUVARO_SOURCE_DIR "/resources/en_US.dic";
        std::ifstream in(NUVARO_SOURCE_DIR "/tools/eval/data/sotu_2007.txt");
        std::string token;
        while (in >> token && text.size() < 1000) {
            std::string word;
            for (const char c : token) {
                if (c >= 'A' && c <= 'Z')
                    word += static_cast<char>(c - 'A' + 'a');
                else if (c >= 'a' && c <= 'z')
                    word += c;
            }
            if (!word.empty()) text.push_back(word);
        }
        engine = std::make_unique<Engine>(
                dictionary, Engine::fileSize(dictionary) >=
                                    vocabrix::DicTraverseSession::
                                            DICTIONARY_SIZE_THRESHOLD_TO_USE_LARGE_CACHE_FOR_SUGGESTION);
    }
};

EnglishFixture &englishFixture() {
    static EnglishFixture instance;
    return instance;
}

void reportPercentiles(benchmark::State &state, std::vector<double> *latenciesUs) {
    if (latenciesUs->empty()) return;
    std::sort(latenciesUs->begin(), latenciesUs->end());
    const auto at = [&](const double q) {
        return (*latenciesUs)[std::min(latenciesUs->size() - 1,
                                       static_cast<size_t>(q * latenciesUs->size()))];
    };
    state.counters["requests"] = static_cast<double>(latenciesUs->size());
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
}

void typeEveryPrefix(benchmark::State &state, const std::vector<std::string> &text, Engine *engine) {
    // Every request prints its input kind; keep that line out of the report.
    const nuvaro_typist::StandardOutputAside aside;
    std::vector<double> latencies;
    for (auto _ : state) {
        std::string previous;
        for (const std::string &word : text) {
            for (size_t length = 1; length <= word.size(); ++length) {
                const auto start = std::chrono::steady_clock::now();
                auto results = engine->suggest(word.substr(0, length), previous);
                const auto end = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(results);
                latencies.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            }
            previous = word;
        }
    }
    reportPercentiles(state, &latencies);
}

void predictAfterEachWord(benchmark::State &state, const std::vector<std::string> &text, Engine *engine) {
    // Every request prints its input kind; keep that line out of the report.
    const nuvaro_typist::StandardOutputAside aside;
    std::vector<double> latencies;
    for (auto _ : state) {
        for (const std::string &word : text) {
            const auto start = std::chrono::steady_clock::now();
            auto results = engine->predict(word);
            const auto end = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(results);
            latencies.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
    }
    reportPercentiles(state, &latencies);
}

void BM_GetSuggestionsPerKey(benchmark::State &state) {
    typeEveryPrefix(state, fixture().corpus.text, fixture().engine.get());
}
void BM_GetPredictions(benchmark::State &state) {
    predictAfterEachWord(state, fixture().corpus.text, fixture().engine.get());
}
void BM_GetSuggestionsPerKey_English(benchmark::State &state) {
    typeEveryPrefix(state, englishFixture().text, englishFixture().engine.get());
}
void BM_GetPredictions_English(benchmark::State &state) {
    predictAfterEachWord(state, englishFixture().text, englishFixture().engine.get());
}

BENCHMARK(BM_GetSuggestionsPerKey)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GetPredictions)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GetSuggestionsPerKey_English)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GetPredictions_English)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
