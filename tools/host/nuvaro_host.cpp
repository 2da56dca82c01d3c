// The command-line host over the word-suggestion bridge:
//   nuvaro_host suggest [--lang en|ar] [--prev WORD] WORD...
//   nuvaro_host predict [--lang en|ar] WORD
// `suggest` types each WORD into the bridge one key at a time, every prefix a request as the keyboard
// sends them, and prints the suggestions after the last key with the auto-correction permission. Without
// WORD it reads one word per line from standard input and prints "word<TAB>s1<TAB>s2..." per line; a line
// that is not UTF-8 or holds a NUL is reported on standard error with its number and skipped, the other
// lines are answered, and the exit status is then 1.
//
// The language goes through the "Language" setting, in a settings store of this process alone (kept in
// memory): running the host never reads or changes the user's keyboard settings. The engine's own
// progress lines go to the discarding sink, so that standard output holds only the answers.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Text/Text.h"
#include "SuggestionProvider/NVWordSuggestions.h"
#include "SuggestionProvider/file_utils.h"
#include "SuggestionProvider/language_resources.h"
#include "libDict/suggest/policyimpl/dictionary/structure/dictionary_structure_with_buffer_policy_factory.h"
#include "libDict/utils/output_line_sink.h"

namespace {

constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

const char *const USAGE =
        "Usage: nuvaro_host suggest [--lang en|ar] [--prev WORD] [WORD...]\n"
        "       nuvaro_host predict [--lang en|ar] WORD\n"
        "\n"
        "suggest  types each WORD one key at a time and prints the suggestions after its last key, best\n"
        "         first, and whether the best may replace the typed word (auto-correction). Without WORD,\n"
        "         reads one word per line from standard input and prints: word TAB suggestion TAB ...\n"
        "         (a line that is not UTF-8 or holds a NUL is reported, skipped, and the exit status is 1)\n"
        "predict  prints the next-word predictions after WORD, best first.\n"
        "--lang   the keyboard language, en (default) or ar\n"
        "--prev   the word typed before each WORD\n";

struct Options {
    std::string command;
    std::string language = "en";
    std::string previousWord;
    std::vector<std::string> words;
};

// Parses the command line; an error message when it is wrong.
std::optional<std::string> parse(int argc, char **argv, Options *options) {
    if (argc < 2) return std::string("no command given");
    options->command = argv[1];
    if (options->command != "suggest" && options->command != "predict") {
        return "unknown command \"" + options->command + "\"";
    }
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--lang" || arg == "--prev") {
            if (i + 1 >= argc) return arg + " needs a value";
            (arg == "--lang" ? options->language : options->previousWord) = argv[++i];
        } else if (arg == "--") {
            for (++i; i < argc; ++i) options->words.push_back(argv[i]);
        } else if (arg.size() > 1 && arg[0] == '-') {
            return "unknown option \"" + arg + "\"";
        } else {
            options->words.push_back(arg);
        }
    }
    if (!ns::utf8ToUtf32(options->previousWord)) return std::string("--prev is not UTF-8 text");
    for (std::size_t i = 0; i < options->words.size(); ++i) {
        if (!ns::utf8ToUtf32(options->words[i]))
            return "WORD " + std::to_string(i + 1) + " is not UTF-8 text";
    }
    if (findLanguage(options->language) == nullptr) {
        return "unknown language \"" + options->language + "\" (choose en or ar)";
    }
    if (options->command == "predict" && options->words.size() != 1)
        return std::string("predict takes one WORD");
    return std::nullopt;
}

// A settings store of this process alone, in memory: no user setting is read, moved aside or written.
bool isolateSettings() {
    ns::UserDefaults::standardInMemory();
    return true;
}

// Checks that the bundle holds a usable dictionary and key descriptions for the language; the bridge
// would answer a missing one with silence.
std::optional<std::string> checkResources(const std::string &language) {
    const ns::Bundle bundle = ns::Bundle::frameworkBundle();
    const LanguageResources &resources = languageResources(language);
    const std::string resource = resources.dictionary;
    const auto dictionary = bundle.pathForResource(resource, "dic");
    if (!dictionary) {
        return "missing resource: " + (bundle.bundlePath() / (resource + ".dic")).string() +
               " (build it with tools/resources/build_resources.sh --dictionaries)";
    }
    const std::error_code none;
    std::error_code error;
    const auto size = std::filesystem::file_size(*dictionary, error);
    if (error || size > static_cast<std::uintmax_t>(INT32_MAX) ||
        !vocabrix::DictionaryStructureWithBufferPolicyFactory::newPolicyForExistingDictFile(
                dictionary->c_str(), 0, static_cast<int>(size), false)) {
        return "damaged resource: " + dictionary->string() + " is not a dictionary this engine can open";
    }
    const std::string pattern = resources.descriptionPattern;
    if (FileUtils::getFiles(bundle.bundlePath().string(), true, pattern).empty()) {
        return "missing resource: no key description " + pattern + "*.json in " +
               bundle.bundlePath().string();
    }
    return std::nullopt;
}

// The prefixes of a word, one per key (code point); the word itself when it is no valid UTF-8.
std::vector<std::string> keyPrefixes(const std::string &word) {
    const auto codePoints = ns::utf8ToUtf32(word);
    if (!codePoints) return {word};
    std::vector<std::string> prefixes;
    for (size_t i = 1; i <= codePoints->size(); ++i) {
        prefixes.push_back(
                ns::utf32ToUtf8(std::u32string_view(*codePoints).substr(0, i)).value_or(std::string()));
    }
    return prefixes;
}

// Why a line of standard input cannot be typed: a NUL would cut the word short, and bytes that are not
// UTF-8 are no characters to type.
std::optional<std::string> badLine(const std::string &line) {
    if (line.find('\0') != std::string::npos) return std::string("holds a NUL byte");
    if (!ns::utf8ToUtf32(line)) return std::string("is not UTF-8 text");
    return std::nullopt;
}

// Types `word` one key at a time; the answer after the last key.
std::vector<std::string> typeWord(NVWordSuggestions &bridge, const std::string &word,
                                  const std::string &previous, bool *canAutoCorrect) {
    std::vector<std::string> suggestions;
    *canAutoCorrect = false;
    for (const std::string &prefix : keyPrefixes(word)) {
        *canAutoCorrect = false;
        suggestions = bridge.getSuggestionsForWord(prefix, previous, cg::Point{0, 0}, canAutoCorrect);
    }
    return suggestions;
}

std::string joined(const std::vector<std::string> &words, const char *separator) {
    std::string text;
    for (size_t i = 0; i < words.size(); ++i) text += (i ? separator : "") + words[i];
    return text;
}

int run(const Options &options, FILE *out) {
    if (!isolateSettings()) {
        std::cerr << "nuvaro_host: cannot make a private settings store\n";
        return EXIT_FAILED;
    }
    if (const auto problem = checkResources(options.language)) {
        std::cerr << "nuvaro_host: " << *problem << "\n";
        return EXIT_FAILED;
    }
    ns::UserDefaults::standard().setString("Language", options.language);
    NVWordSuggestions bridge;
    int status = EXIT_SUCCESS;
    if (!bridge.isReady()) {
        std::cerr << "nuvaro_host: the engine could not be set up: " << bridge.setUpError() << "\n";
        return EXIT_FAILED;
    }

    if (options.command == "predict") {
        bool ignored = false;
        const auto predictions = bridge.getPredicWord("", options.words.front(), cg::Point{0, 0}, &ignored);
        std::fprintf(out, "%s\n",
                     predictions.empty() ? "(no predictions)" : joined(predictions, "\n").c_str());
    } else if (!options.words.empty()) {
        for (const std::string &word : options.words) {
            bool canAutoCorrect = false;
            const auto suggestions = typeWord(bridge, word, options.previousWord, &canAutoCorrect);
            std::fprintf(out, "%s: %s\n", word.c_str(),
                         suggestions.empty() ? "(no suggestions)" : joined(suggestions, ", ").c_str());
            std::fprintf(out, "  auto-correct: %s\n",
                         canAutoCorrect && !suggestions.empty()
                                 ? ("yes, to \"" + suggestions.front() + "\"").c_str()
                                 : "no");
        }
    } else {
        std::string line;
        long number = 0;
        bool badLines = false;
        while (std::getline(std::cin, line)) {
            ++number;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (const auto problem = badLine(line)) {
                // The other lines are still answered, so that one stray line does not cost a long list;
                // the exit status tells that something was left out.
                std::cerr << "nuvaro_host: standard input line " << number << ": " << *problem
                          << "; skipped\n";
                badLines = true;
                continue;
            }
            bool canAutoCorrect = false;
            const auto suggestions = typeWord(bridge, line, options.previousWord, &canAutoCorrect);
            std::fprintf(out, "%s%s%s\n", line.c_str(), suggestions.empty() ? "" : "\t",
                         joined(suggestions, "\t").c_str());
        }
        if (badLines) status = EXIT_FAILED;
    }
    bridge.dismissWordSuggestor();
    return std::fflush(out) == 0 ? status : EXIT_FAILED;
}

}  // namespace

int main(int argc, char **argv) {
    Options options;
    if (const auto problem = parse(argc, argv, &options)) {
        if (argc >= 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
            std::cout << USAGE;
            return EXIT_SUCCESS;
        }
        std::cerr << "nuvaro_host: " << *problem << "\n" << USAGE;
        return EXIT_USAGE;
    }
    // Standard output holds the answers alone.
    vocabrix::OutputLineSink::install(&vocabrix::OutputLineSink::discarding());
    return run(options, stdout);
}
