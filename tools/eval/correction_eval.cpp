// Correction quality of the word-suggestion bridge on held-out text with simulated typos.
//
//   nuvaro_eval [--typos touch|edits|joined] [--words N] [--sigma F] [--seed S] TEXT...
//
// Samples N word occurrences (letters only) from the TEXT files, which must never feed the dictionaries,
// and types each with errors of one of three kinds:
//   touch   (the default) each letter is touched at a point drawn around its key's centre on the English
//           letter page (normal noise of F key widths across and F key heights down), and the key
//           nearest to that point is typed;
//   edits   a word of three letters or more gets one typing error of a kind drawn with equal odds: a
//           letter left out, a letter doubled, two neighbouring letters swapped, a letter replaced by a
//           key beside its own on the English letter page, or a vowel replaced by another vowel;
//   joined  the word and the word after it are typed without the space between them, and the two words
//           are the answer wanted.
// The typed word goes through the bridge one key at a time, after the word before it in the text, as
// the keyboard sends it. Reports, over the words that came out mistyped, how often the intended word is
// the first suggestion (top-1) and among the first three (top-3), and how auto-correction behaves: what
// the engine permits, and what the keyboard then does. With auto-correction on, the keyboard replaces
// the typed word by the first suggestion as its own rule decides (Keyboard/View/CorrectionDecision.h), for a
// word that stands alone in a plain text field.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "Keyboard/View/CorrectionDecision.h"
#include "Keyboard/View/TypedCapitals.h"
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
    int keyboardRight = 0;
    int keyboardWrong = 0;
    int severalWordsInFirstThree = 0;
};

enum class TypoKind { Touch, Edits, Joined };

// A word of the text with the words beside it (empty where none is, or where it holds an apostrophe).
struct Occurrence {
    std::string word;
    std::string previous;
    std::string next;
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

char lowerCase(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// The letter keys whose centres lie within 1.2 key sizes of each letter's own: its neighbours in its row
// and those above and below it.
std::map<char, std::string> keyNeighbours(const std::vector<Key> &keys) {
    std::map<char, std::string> neighbours;
    for (const Key &key : keys) {
        for (const Key &other : keys) {
            const double across = (other.centreX - key.centreX) / key.width;
            const double down = (other.centreY - key.centreY) / key.height;
            if (&other != &key && std::hypot(across, down) <= 1.2) {
                neighbours[lowerCase(key.letter)].push_back(lowerCase(other.letter));
            }
        }
    }
    return neighbours;
}

// The word with one typing error: a kind drawn with equal odds, at a place drawn among those where that
// kind changes the word (a vowel, two different letters side by side); a kind with no such place is drawn
// again. Letters keep their case.
std::string withOneEdit(const std::string &word, const std::map<char, std::string> &neighbours,
                        std::mt19937 &random) {
    enum Kind { LeftOut, Doubled, Swapped, NearKey, OtherVowel, KINDS };
    static const std::string VOWELS = "aeiou";
    const auto below = [&random](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    const auto isVowel = [](char c) { return VOWELS.find(lowerCase(c)) != std::string::npos; };
    const auto inCaseOf = [](char like, char letter) {
        return lowerCase(like) == like ? letter
                                       : static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    };
    while (true) {
        const Kind kind = static_cast<Kind>(below(KINDS));
        std::vector<std::size_t> places;
        for (std::size_t i = 0; i < word.size(); ++i) {
            const bool changes = kind == Swapped
                                         ? i + 1 < word.size() && lowerCase(word[i]) != lowerCase(word[i + 1])
                                 : kind == NearKey    ? neighbours.count(lowerCase(word[i])) != 0
                                 : kind == OtherVowel ? isVowel(word[i])
                                                      : true;
            if (changes) places.push_back(i);
        }
        if (places.empty()) continue;
        const std::size_t at = places[below(places.size())];
        std::string typed = word;
        switch (kind) {
            case LeftOut:
                typed.erase(at, 1);
                break;
            case Doubled:
                typed.insert(at, 1, word[at]);
                break;
            case Swapped:
                std::swap(typed[at], typed[at + 1]);
                break;
            case NearKey: {
                const std::string &beside = neighbours.at(lowerCase(word[at]));
                typed[at] = inCaseOf(word[at], beside[below(beside.size())]);
                break;
            }
            case OtherVowel:
            case KINDS: {
                std::string others = VOWELS;
                others.erase(others.find(lowerCase(word[at])), 1);
                typed[at] = inCaseOf(word[at], others[below(others.size())]);
                break;
            }
        }
        return typed;
    }
}

}  // namespace

int main(int argc, char **argv) {
    size_t sampleSize = 2000;
    double sigma = 0.25;
    unsigned seed = 7;
    TypoKind kind = TypoKind::Touch;
    std::vector<std::string> files;
    const char *const usage =
            "usage: nuvaro_eval [--typos touch|edits|joined] [--words N] [--sigma F] [--seed S] TEXT...\n";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--words" || arg == "--sigma" || arg == "--seed" || arg == "--typos") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--words") sampleSize = std::stoul(value);
            if (arg == "--sigma") sigma = std::stod(value);
            if (arg == "--seed") seed = static_cast<unsigned>(std::stoul(value));
            if (arg == "--typos") {
                if (value != "touch" && value != "edits" && value != "joined") {
                    std::cerr << usage;
                    return 2;
                }
                kind = value == "edits"    ? TypoKind::Edits
                       : value == "joined" ? TypoKind::Joined
                                           : TypoKind::Touch;
            }
        } else if (!arg.empty() && arg[0] == '-') {
            std::cerr << usage;
            return 2;
        } else {
            files.push_back(arg);
        }
    }
    // The text: every letters-only word with the words beside it.
    std::vector<Occurrence> occurrences;
    const std::regex token("[A-Za-z]+(?:'[A-Za-z]+)?");
    for (const std::string &file : files) {
        std::ifstream in(file);
        if (!in) {
            std::cerr << "nuvaro_eval: cannot read " << file << "\n";
            return 1;
        }
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> words;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator();
             ++it) {
            words.push_back(it->str());
        }
        const auto lettersOnly = [](const std::string &word) { return word.find('\'') == std::string::npos; };
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (!lettersOnly(words[i]) || words[i].size() > 48) continue;
            const std::string next = i + 1 < words.size() && lettersOnly(words[i + 1]) ? words[i + 1] : "";
            occurrences.push_back({words[i], i > 0 ? words[i - 1] : "", next});
        }
    }
    // The words each kind of typo applies to.
    const auto fits = [kind](const Occurrence &o) {
        switch (kind) {
            case TypoKind::Edits:
                return o.word.size() >= 3;
            case TypoKind::Joined:
                return !o.next.empty() && o.word.size() + o.next.size() <= 48;
            case TypoKind::Touch:
                break;
        }
        return true;
    };
    occurrences.erase(std::remove_if(occurrences.begin(), occurrences.end(),
                                     [&fits](const Occurrence &o) { return !fits(o); }),
                      occurrences.end());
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
    const std::map<char, std::string> neighbours = keyNeighbours(keys);

    std::mt19937 random(seed);
    std::uniform_int_distribution<size_t> pick(0, occurrences.size() - 1);
    Tally mistyped, clean;
    int letters = 0, letterErrors = 0;
    for (size_t n = 0; n < sampleSize; ++n) {
        const Occurrence &occurrence = occurrences[pick(random)];
        const std::string &word = occurrence.word;
        std::string typed, intended = word;
        switch (kind) {
            case TypoKind::Touch:
                typed = mistype(word, keys, sigma, random);
                for (size_t i = 0; i < word.size(); ++i) letterErrors += typed[i] != word[i];
                letters += static_cast<int>(word.size());
                break;
            case TypoKind::Edits:
                typed = withOneEdit(word, neighbours, random);
                break;
            case TypoKind::Joined:
                typed = word + occurrence.next;
                intended = word + " " + occurrence.next;
                break;
        }
        nuvaro::EngineAnswer answer;
        for (size_t length = 1; length <= typed.size(); ++length) {
            answer.permits = false;
            answer.suggestions = bridge.getSuggestionsForWord(typed.substr(0, length), occurrence.previous,
                                                              {0, 0}, &answer.permits);
        }
        answer.firstIsShortcut = answer.permits && !answer.suggestions.empty() &&
                                 bridge.replacesByShortcut(typed, answer.suggestions.front());
        const std::vector<std::string> &suggestions = answer.suggestions;
        const bool canAutoCorrect = answer.permits;
        const std::string target = lowered(intended);
        const bool first = !suggestions.empty() && lowered(suggestions[0]) == target;
        bool inTop3 = false;
        for (size_t i = 0; i < suggestions.size() && i < 3; ++i) inTop3 |= lowered(suggestions[i]) == target;
        const nuvaro::CorrectionDecision keyboard =
                nuvaro::decideCorrection(typed, nuvaro::TypedCapitals(typed), answer, nuvaro::WordPlace{});
        Tally &tally = typed == intended ? clean : mistyped;
        ++tally.words;
        tally.top1 += first;
        tally.top3 += inTop3;
        tally.autoCorrectRight += canAutoCorrect && first;
        tally.autoCorrectWrong += canAutoCorrect && !first;
        tally.keyboardRight += keyboard.corrects && first;
        tally.keyboardWrong += keyboard.corrects && !first;
        tally.severalWordsInFirstThree += keyboard.severalWordsAmongFirstThree;
    }
    bridge.dismissWordSuggestor();

    if (kind == TypoKind::Touch) {
        std::fprintf(out,
                     "words sampled: %zu (from %zu held-out word occurrences), touch noise sigma %.2f key\n",
                     sampleSize, occurrences.size(), sigma);
        std::fprintf(out, "letters mistyped: %.1f%%; words with a typo: %d (%.1f%%)\n",
                     percent(letterErrors, letters), mistyped.words,
                     percent(mistyped.words, static_cast<int>(sampleSize)));
    } else {
        std::fprintf(out, "words sampled: %zu (from %zu held-out word occurrences), %s\n", sampleSize,
                     occurrences.size(),
                     kind == TypoKind::Edits ? "each with one typing error" : "each joined to the next word");
    }
    std::fprintf(out,
                 "mistyped words: top-1 %.1f%%, top-3 %.1f%%; auto-corrected to the right word %.1f%%, to a "
                 "wrong word %.1f%%\n",
                 percent(mistyped.top1, mistyped.words), percent(mistyped.top3, mistyped.words),
                 percent(mistyped.autoCorrectRight, mistyped.words),
                 percent(mistyped.autoCorrectWrong, mistyped.words));
    std::fprintf(
            out,
            "  as the keyboard corrects them: to the right word %d (%.1f%%), to a wrong word %d (%.1f%%); "
            "a suggestion of several words among the first three: %d (%.1f%%)\n",
            mistyped.keyboardRight, percent(mistyped.keyboardRight, mistyped.words), mistyped.keyboardWrong,
            percent(mistyped.keyboardWrong, mistyped.words), mistyped.severalWordsInFirstThree,
            percent(mistyped.severalWordsInFirstThree, mistyped.words));
    if (kind == TypoKind::Touch) {
        std::fprintf(out, "words typed right: %d; wrongly auto-corrected %.1f%%, by the keyboard %.1f%%\n",
                     clean.words, percent(clean.autoCorrectWrong, clean.words),
                     percent(clean.keyboardWrong, clean.words));
    }
    std::fflush(out);
    return 0;
}
