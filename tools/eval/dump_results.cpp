// Writes everything the engine answers while words are typed key by key, as text, so that two builds of
// the engine can be compared line by line (tools/eval/compare_dumps.sh).
//
//   nuvaro_dump --lang en|ar --dictionary FILE --keys DIR --words FILE [--count N] --out DUMP
//
// The words are the first column of FILE (one word a line, TAB-separated columns; blank lines and lines
// starting with '#' are skipped). N of them (default 10000), spread evenly over the list, are typed one
// key at a time through one dictionary and one traverse session, as the keyboard sends them: each key
// is one request, every coordinate slot holds the key centre of its own code point, and the previous
// word is, in turn, none, the word typed before, and one of the list's first hundred words (which carry
// most of the word pairs). Every fifth word is typed with its second and third letters swapped, so that
// the corrections are exercised as well as the completions.
//
// One line per request: "S", the previous word, the typed text, then every result in the order the
// result queue yields them (worst first) as word:score:type, the type with its flag bits in hex. After
// each word, one line "P", the word, then its next-word predictions in the same form.
//
// Only the engine's own long-standing interfaces are used (the dictionary facade, the traverse session,
// the proximity provider), so that the same source builds against an older revision of the engine.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Text/Text.h"
#include "SuggestionProvider/proximity_provider.h"
#include "SuggestionProvider/suggestion_provider.h"
#include "libDict/suggest/core/dictionary/dictionary.h"
#include "libDict/suggest/core/result/suggestion_results.h"
#include "libDict/suggest/core/session/dic_traverse_session.h"
#include "libDict/suggest/core/session/prev_words_info.h"
#include "libDict/suggest/core/suggest_options.h"
#include "libDict/suggest/policyimpl/dictionary/structure/dictionary_structure_with_buffer_policy_factory.h"

namespace {

// As many results as the keyboard asks for.
constexpr int MAX_RESULT_COUNT = 18;
constexpr int OPTION_COUNT = 4;
// Previous words drawn from the head of the list, where the word pairs are.
constexpr int FREQUENT_WORD_COUNT = 100;

struct Options {
    std::string language;
    std::string dictionary;
    std::string keys;
    std::string words;
    std::string out;
    int count = 10000;
};

[[noreturn]] void usage(const std::string &problem) {
    std::cerr << "nuvaro_dump: " << problem << "\n"
              << "usage: nuvaro_dump --lang en|ar --dictionary FILE --keys DIR --words FILE [--count N] "
                 "--out DUMP\n";
    std::exit(2);
}

Options parse(const int argc, char **argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc) usage("missing value after " + name);
        const std::string value = argv[++i];
        if (name == "--lang") {
            options.language = value;
        } else if (name == "--dictionary") {
            options.dictionary = value;
        } else if (name == "--keys") {
            options.keys = value;
        } else if (name == "--words") {
            options.words = value;
        } else if (name == "--out") {
            options.out = value;
        } else if (name == "--count") {
            char *end = nullptr;
            const long count = std::strtol(value.c_str(), &end, 10);
            if (end == value.c_str() || *end != '\0' || count < 1 || count > 1000000) {
                usage("--count takes a number from 1 to 1000000");
            }
            options.count = static_cast<int>(count);
        } else {
            usage("unknown option " + name);
        }
    }
    if (options.language != "en" && options.language != "ar") usage("--lang must be en or ar");
    if (options.dictionary.empty() || options.keys.empty() || options.words.empty() || options.out.empty()) {
        usage("--dictionary, --keys, --words and --out are required");
    }
    return options;
}

std::vector<std::u32string> readWords(const std::string &path) {
    std::ifstream in(path);
    if (!in) usage("cannot read " + path);
    std::vector<std::u32string> words;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::string word = line.substr(0, line.find('\t'));
        const std::optional<std::u32string> codePoints = ns::utf8ToUtf32(word);
        if (!codePoints || codePoints->empty() ||
            codePoints->size() > static_cast<size_t>(vocabrix::WORD_CODE_POINT_LIMIT)) {
            continue;
        }
        words.push_back(*codePoints);
    }
    return words;
}

std::string textOf(const int *codePoints, const int count) {
    return SuggestionProvider::encodeCodePointsAsUtf8(codePoints, count);
}

std::string textOf(const std::u32string &word) {
    std::vector<int> codePoints(word.begin(), word.end());
    return textOf(codePoints.data(), static_cast<int>(codePoints.size()));
}

// The results in the order the queue yields them.
std::string resultsOf(const vocabrix::SuggestionResults &results) {
    std::ostringstream line;
    auto queue = results.getSuggestedWords();
    while (!queue.empty()) {
        const vocabrix::SuggestedWord &word = queue.top();
        char type[16];
        std::snprintf(type, sizeof type, "%x", static_cast<unsigned>(word.getType()));
        line << '\t' << textOf(word.getCodePoint(), word.getCodePointCount()) << ':' << word.getScore() << ':'
             << type;
        queue.pop();
    }
    return line.str();
}

class Typist {
  public:
    explicit Typist(const Options &options)
        : proximity_(options.language, options.keys),
          dictionary_(vocabrix::DictionaryStructureWithBufferPolicyFactory::newPolicyForExistingDictFile(
                  options.dictionary.c_str(), 0, fileSize(options.dictionary), false)),
          session_(
                  fileSize(options.dictionary) >=
                  vocabrix::DicTraverseSession::DICTIONARY_SIZE_THRESHOLD_TO_USE_LARGE_CACHE_FOR_SUGGESTION) {
        if (dictionary_.getDictionaryStructurePolicy() == nullptr) {
            usage("cannot open the dictionary " + options.dictionary);
        }
    }

    // One request for the first `length` code points of `word`; the line for it.
    std::string suggest(const std::u32string &word, const size_t length, const std::u32string &previous) {
        int codePoints[vocabrix::WORD_CODE_POINT_LIMIT] = {};
        int xs[vocabrix::WORD_CODE_POINT_LIMIT] = {};
        int ys[vocabrix::WORD_CODE_POINT_LIMIT] = {};
        int times[vocabrix::WORD_CODE_POINT_LIMIT] = {};
        int pointerIds[vocabrix::WORD_CODE_POINT_LIMIT] = {};
        for (size_t i = 0; i < length; ++i) {
            codePoints[i] = static_cast<int>(word[i]);
            const ProximityProvider::KeyCoordinate *const key = proximity_.getKeyCoordinate(codePoints[i]);
            xs[i] = static_cast<int>(key->x);
            ys[i] = static_cast<int>(key->y);
        }
        const int size = static_cast<int>(length);
        std::vector<int> previousCodePoints(previous.begin(), previous.end());
        const vocabrix::PrevWordsInfo prevWordsInfo(previousCodePoints.data(),
                                                    static_cast<int>(previousCodePoints.size()), false);
        int options[OPTION_COUNT] = {0, 0, 0, 0};
        const vocabrix::SuggestOptions suggestOptions(options, OPTION_COUNT);
        vocabrix::SuggestionResults results(MAX_RESULT_COUNT);
        dictionary_.getSuggestions(proximity_.getProximity(codePoints[size - 1]), &session_, xs, ys, times,
                                   pointerIds, codePoints, size, &prevWordsInfo, &suggestOptions,
                                   -1.0f /* the provider's language weight */, &results);
        return "S\t" + textOf(previous) + '\t' + textOf(codePoints, size) + resultsOf(results);
    }

    std::string predict(const std::u32string &word) {
        std::vector<int> codePoints(word.begin(), word.end());
        const vocabrix::PrevWordsInfo prevWordsInfo(codePoints.data(), static_cast<int>(codePoints.size()),
                                                    false);
        vocabrix::SuggestionResults results(MAX_RESULT_COUNT);
        dictionary_.getPredictions(&prevWordsInfo, &results);
        return "P\t" + textOf(word) + resultsOf(results);
    }

  private:
    static int fileSize(const std::string &path) {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        return in ? static_cast<int>(in.tellg()) : -1;
    }

    ProximityProvider proximity_;
    vocabrix::Dictionary dictionary_;
    vocabrix::DicTraverseSession session_;
};

}  // namespace

int main(int argc, char **argv) {
    const Options options = parse(argc, argv);
    const std::vector<std::u32string> list = readWords(options.words);
    if (list.empty()) usage("no words in " + options.words);
    std::ofstream out(options.out, std::ios::binary | std::ios::trunc);
    if (!out) usage("cannot write " + options.out);
    try {
        Typist typist(options);
        std::u32string before;
        for (int i = 0; i < options.count; ++i) {
            const size_t index = static_cast<size_t>(i) * list.size() / static_cast<size_t>(options.count);
            std::u32string word = list[index % list.size()];
            if (i % 5 == 4 && word.size() >= 3) std::swap(word[1], word[2]);
            std::u32string previous;
            if (i % 3 == 1) {
                previous = before;
            } else if (i % 3 == 2) {
                previous = list[static_cast<size_t>(i) % std::min<size_t>(list.size(), FREQUENT_WORD_COUNT)];
            }
            for (size_t length = 1; length <= word.size(); ++length) {
                out << typist.suggest(word, length, previous) << '\n';
            }
            out << typist.predict(word) << '\n';
            before = word;
        }
    } catch (const std::exception &error) {
        std::cerr << "nuvaro_dump: " << error.what() << "\n";
        return 1;
    }
    out.close();
    if (!out) {
        std::cerr << "nuvaro_dump: cannot write " << options.out << "\n";
        return 1;
    }
    return 0;
}
