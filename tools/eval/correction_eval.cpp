// Correction quality of the word-suggestion bridge on held-out text with simulated touch typos.
//
//   nuvaro_eval [--words N] [--sigma F] [--seed S] TEXT...
//
// Samples N word occurrences (letters only) from the TEXT files, which must never feed the dictionaries.
// Each letter is touched at a point drawn around its key's centre on the English letter page (normal
// noise of F key widths across and F key heights down), and the key nearest to that point is typed.
// The typed word goes through the bridge one key at a time, after the word before it in the text, as
// the keyboard sends it. Reports, over the words that came out mistyped, how often the intended word is
// the first suggestion (top-1) and among the first three (top-3), and how auto-correction behaves.
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/UserDefaults.h"
#include "SuggestionProvider/NVWordSuggestions.h"
#include "SuggestionProvider/file_utils.h"
#include "libDict/utils/output_line_sink.h"

namespace {

struct Key {
    char letter;
    double centreX, centreY, width, height;
};

struct Tally {
    int words = 0;
    int top1 = 0;
    int top3 = 0;
    int autoCorrectRight = 0;
    int autoCorrectWrong = 0;
};

std::string lowered(std::string text) {
    for (char &c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

double percent(int part, int whole) {
    return whole ? 100.0 * part / whole : 0.0;
}

std::vector<Key> letterKeys(const std::string &descriptionPath) {
    const Json::Value d = FileUtils::loadJson(descriptionPath);
    std::vector<Key> keys;
    for (Json::ArrayIndex i = 0; i < d["keyCharCodes"].size(); ++i) {
        const double x = d["keyXCoordinates"][i].asDouble(), y = d["keyYCoordinates"][i].asDouble();
        const double w = d["keyWidths"][i].asDouble(), h = d["keyHeights"][i].asDouble();
        keys.push_back({static_cast<char>(d["keyCharCodes"][i].asInt()), x + w / 2, y + h / 2, w, h});
    }
    return keys;
}

// The word as typed with noisy touches; letters keep their case.
std::string mistype(const std::string &word, const std::vector<Key> &keys, double sigma,
                    std::mt19937 &random) {
    std::string typed;
    for (const char c : word) {
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const Key *own = nullptr;
        for (const Key &key : keys) {
            if (key.letter == lower) own = &key;
        }
        if (own == nullptr) {
            typed.push_back(c);
            continue;
        }
        std::normal_distribution<double> dx(0.0, sigma * own->width), dy(0.0, sigma * own->height);
        const double x = own->centreX + dx(random), y = own->centreY + dy(random);
        const Key *nearest = own;
        double best = INFINITY;
        for (const Key &key : keys) {
            const double distance = std::hypot(key.centreX - x, key.centreY - y);
            if (distance < best) best = distance, nearest = &key;
        }
        typed.push_back(std::isupper(static_cast<unsigned char>(c))
                                ? static_cast<char>(std::toupper(static_cast<unsigned char>(nearest->letter)))
                                : nearest->letter);
    }
    return typed;
}

}  // namespace

int main(int argc, char **argv) {
    size_t sampleSize = 2000;
    double sigma = 0.25;
    unsigned seed = 7;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--words" || arg == "--sigma" || arg == "--seed") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--words") sampleSize = std::stoul(value);
            if (arg == "--sigma") sigma = std::stod(value);
            if (arg == "--seed") seed = static_cast<unsigned>(std::stoul(value));
        } else if (!arg.empty() && arg[0] == '-') {
            std::cerr << "usage: nuvaro_eval [--words N] [--sigma F] [--seed S] TEXT...\n";
            return 2;
        } else {
            files.push_back(arg);
        }
    }
    // The text: every letters-only word with the word before it.
    std::vector<std::pair<std::string, std::string>> occurrences;
    const std::regex token("[A-Za-z]+(?:'[A-Za-z]+)?");
    for (const std::string &file : files) {
        std::ifstream in(file);
        if (!in) {
            std::cerr << "nuvaro_eval: cannot read " << file << "\n";
            return 1;
        }
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string previous;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator();
             ++it) {
            const std::string word = it->str();
            if (word.find('\'') == std::string::npos && word.size() <= 48)
                occurrences.push_back({word, previous});
            previous = word;
        }
    }
    if (occurrences.empty()) {
        std::cerr << "nuvaro_eval: no words in the given texts\n";
        return 1;
    }

    // A settings store of this run alone, in memory; the engine's progress lines go nowhere.
    ns::UserDefaults::standardInMemory();
    ns::UserDefaults::standard().setString("Language", "en");
    vocabrix::OutputLineSink::install(&vocabrix::OutputLineSink::discarding());
    FILE *out = stdout;

    NVWordSuggestions bridge;
    if (!bridge.isReady()) {
        std::cerr << "nuvaro_eval: set-up failed: " << bridge.setUpError() << "\n";
        return 1;
    }
    const std::vector<Key> keys =
            letterKeys((ns::Bundle::frameworkBundle().bundlePath() / "en_US_P_113.json").string());

    std::mt19937 random(seed);
    std::uniform_int_distribution<size_t> pick(0, occurrences.size() - 1);
    Tally mistyped, clean;
    int letters = 0, letterErrors = 0;
    for (size_t n = 0; n < sampleSize; ++n) {
        const auto &[word, previous] = occurrences[pick(random)];
        const std::string typed = mistype(word, keys, sigma, random);
        for (size_t i = 0; i < word.size(); ++i) letterErrors += typed[i] != word[i];
        letters += static_cast<int>(word.size());
        std::vector<std::string> suggestions;
        bool canAutoCorrect = false;
        for (size_t length = 1; length <= typed.size(); ++length) {
            canAutoCorrect = false;
            suggestions =
                    bridge.getSuggestionsForWord(typed.substr(0, length), previous, {0, 0}, &canAutoCorrect);
        }
        const std::string target = lowered(word);
        const bool first = !suggestions.empty() && lowered(suggestions[0]) == target;
        bool inTop3 = false;
        for (size_t i = 0; i < suggestions.size() && i < 3; ++i) inTop3 |= lowered(suggestions[i]) == target;
        Tally &tally = typed == word ? clean : mistyped;
        ++tally.words;
        tally.top1 += first;
        tally.top3 += inTop3;
        tally.autoCorrectRight += canAutoCorrect && first;
        tally.autoCorrectWrong += canAutoCorrect && !first;
    }
    bridge.dismissWordSuggestor();

    std::fprintf(out, "words sampled: %zu (from %zu held-out word occurrences), touch noise sigma %.2f key\n",
                 sampleSize, occurrences.size(), sigma);
    std::fprintf(out, "letters mistyped: %.1f%%; words with a typo: %d (%.1f%%)\n",
                 percent(letterErrors, letters), mistyped.words,
                 percent(mistyped.words, static_cast<int>(sampleSize)));
    std::fprintf(out,
                 "mistyped words: top-1 %.1f%%, top-3 %.1f%%; auto-corrected to the right word %.1f%%, to a "
                 "wrong word %.1f%%\n",
                 percent(mistyped.top1, mistyped.words), percent(mistyped.top3, mistyped.words),
                 percent(mistyped.autoCorrectRight, mistyped.words),
                 percent(mistyped.autoCorrectWrong, mistyped.words));
    std::fprintf(out, "words typed right: %d; wrongly auto-corrected %.1f%%\n", clean.words,
                 percent(clean.autoCorrectWrong, clean.words));
    std::fflush(out);
    return 0;
}
