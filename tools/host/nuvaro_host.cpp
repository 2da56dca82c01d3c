// The command-line host over the word-suggestion bridge:
//   nuvaro_host suggest [--lang en|ar] [--prev WORD] WORD...
//   nuvaro_host predict [--lang en|ar] WORD
// `suggest` types each WORD into the bridge one key at a time, every prefix a request as the keyboard
// sends them, and prints the suggestions after the last key with the auto-correction permission. Without
// WORD it reads one word per line from standard input and prints "word<TAB>s1<TAB>s2..." per line; a line
// that is not UTF-8, holds a NUL, is longer than the keyboard's longest word or holds a character that no
// key of the language types is reported on standard error with its number and skipped, the other lines are
// answered, and the exit status is then 1. `predict` prints the engine's next words after WORD.
//
// A word of the command line is checked as the keyboard would send it: suggest's WORDs as the word being
// typed, predict's WORD and suggest's --prev as the word before it. An empty one, one that is not UTF-8 or
// one longer than the keyboard sends is a wrong argument (status 2). A typed word with a character that no
// key types fails the run before anything is answered (status 1); the word before is not held to the keys,
// since the keyboard takes it from the host's text or a tapped suggestion as well as from its own keys.
//
// The keyboard never asks the engine about a word longer than kMostCurrentWordCodePoints code points, nor
// after a word of kPreviousWordCharacterLimit characters or more, and neither does the host: a word costs at
// most that many requests, and a line is kept only as far as such a word can reach (the rest is read past,
// never held), so a long line costs time in proportion to its length and no more memory than a short one.
// Which characters have a key is read from the language's pages for a plain text field, as the typist reads
// them, and named as `./nuvaro type` names them.
//
// The language goes through the "Language" setting, in a settings store of this process alone (kept in
// memory): running the host never reads or changes the user's keyboard settings. The engine's and the
// keyboard's own log lines are dropped (StandardOutputAside.h), so that standard output holds only the
// answers; an answer that cannot be written (a full disk) is said on standard error and the exit status is 1.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Keyboard/Controller/InputControllerTable.h"
#include "Keyboard/Model/ArabicKeyboard.h"
#include "Keyboard/Model/DefaultKeyboard.h"
#include "Keyboard/View/SuggestionControllerTable.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Text/Text.h"
#include "SuggestionProvider/NVWordSuggestions.h"
#include "SuggestionProvider/file_utils.h"
#include "SuggestionProvider/language_resources.h"
#include "libDict/suggest/policyimpl/dictionary/structure/dictionary_structure_with_buffer_policy_factory.h"
#include "tools/typist/StandardOutputAside.h"
#include "tools/typist/Typist.h"

namespace {

constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;
// The longest word the keyboard asks the engine about, in code points.
constexpr std::size_t kLongestWord = nuvaro::suggestion::kMostCurrentWordCodePoints;
// The longest word before it that the keyboard sends the engine, in characters.
constexpr std::size_t kLongestWordBefore = nuvaro::suggestion::kPreviousWordCharacterLimit - 1;
// Bytes of a line that can still hold a word of kLongestWord code points (four bytes at most each) and the
// CR of a CR LF line end; a longer line is too long whatever it holds.
constexpr std::size_t kLongestLineBytes = 4 * kLongestWord + 1;

std::size_t codePointCount(std::string_view word) {
    return ns::utf8ToUtf32(word).value_or(std::u32string()).size();
}

// How long a word the keyboard sends may be, counted as the keyboard counts it.
struct WordLimit {
    std::size_t longest;
    std::size_t (*count)(std::string_view word);
    // What is counted and which word this is, after "is longer than N ".
    const char *what;
};
// The word being typed, and the word before it.
constexpr WordLimit kTypedWord = {
        kLongestWord, codePointCount,
        "characters (code points), the longest word the keyboard asks the engine about"};
constexpr WordLimit kWordBefore = {
        kLongestWordBefore, ns::graphemeCount,
        "characters, the longest word before the typed one that the keyboard sends "
        "the engine"};

// Why a word is too long, after "WORD 1 " or a line's number.
std::string tooLong(const WordLimit &limit) {
    return "is longer than " + std::to_string(limit.longest) + " " + limit.what;
}

// Why `word` is no word the keyboard would send within `limit`: empty, not UTF-8 text or too long; none when
// it is one. After "WORD 1 " or a line's number.
std::optional<std::string> unsendable(const std::string &word, const WordLimit &limit) {
    if (word.empty()) return std::string("is empty");
    if (!ns::utf8ToUtf32(word)) return std::string("is not UTF-8 text");
    if (limit.count(word) > limit.longest) return tooLong(limit);
    return std::nullopt;
}

std::string usage() {
    std::string text =
            "Usage: nuvaro_host suggest [--lang en|ar] [--prev WORD] [WORD...]\n"
            "       nuvaro_host predict [--lang en|ar] WORD\n"
            "\n"
            "suggest  types each WORD one key at a time and prints the suggestions after its last key, best\n"
            "         first, and whether the best may replace the typed word (auto-correction). Without\n"
            "         WORD, reads one word per line from standard input and prints: word TAB suggestion TAB\n"
            "         ... (a line that is not UTF-8, holds a NUL, is too long or holds a character without\n"
            "         a key is reported, skipped, and the exit status is 1). A word holds at most LONGEST\n"
            "         characters (code points), the longest the keyboard asks the engine about.\n"
            "predict  prints the next-word predictions after WORD, best first.\n"
            "--lang   the keyboard language, en (default) or ar\n"
            "--prev   the word typed before each WORD\n"
            "\n"
            "predict's WORD and the word of --prev hold at most BEFORE characters, the longest word before\n"
            "the typed one that the keyboard sends the engine, and may hold any character: the keyboard\n"
            "takes the word before from the host's text too. suggest's words hold only characters that a\n"
            "key of the language's pages types. Every word holds one character or more.\n"
            "\n"
            "Exits 0 when every word was answered, 1 when one could not be (or the answer could not be\n"
            "written), 2 on a wrong argument.\n";
    for (const auto &[placeholder, value] :
         {std::pair<std::string_view, std::size_t>{"LONGEST", kLongestWord},
          {"BEFORE", kLongestWordBefore}}) {
        text.replace(text.find(placeholder), placeholder.size(), std::to_string(value));
    }
    return text;
}

struct Options {
    std::string command;
    std::string language = "en";
    // suggest's --prev.
    std::optional<std::string> previousWord;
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
            if (arg == "--lang") {
                options->language = argv[++i];
            } else {
                options->previousWord = argv[++i];
            }
        } else if (arg == "--") {
            for (++i; i < argc; ++i) options->words.push_back(argv[i]);
        } else if (arg.size() > 1 && arg[0] == '-') {
            return "unknown option \"" + arg + "\"";
        } else {
            options->words.push_back(arg);
        }
    }
    // Its WORD is the word before: a --prev would be left unused.
    if (options->command == "predict" && options->previousWord)
        return std::string("--prev is used only with suggest (predict's WORD is the word before)");
    if (options->previousWord) {
        if (const auto problem = unsendable(*options->previousWord, kWordBefore)) return "--prev " + *problem;
    }
    const WordLimit &limit = options->command == "suggest" ? kTypedWord : kWordBefore;
    for (std::size_t i = 0; i < options->words.size(); ++i) {
        if (const auto problem = unsendable(options->words[i], limit))
            return "WORD " + std::to_string(i + 1) + " " + *problem;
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

// The language's pages as the keyboard builds them, by the keyboard's own rule: English for "en", Arabic
// for any other code.
std::shared_ptr<nuvaro::Keyboard> languagePages(const std::string &language) {
    return language == nuvaro::controller::kEnglishCode ? nuvaro::defaultKeyboard(0, 0)
                                                        : nuvaro::arabicKeyboard(0, 0);
}

// The page of a plain text field that the keyboard opens on: its letters, numbers and symbols pages are
// the ones a word is typed on.
constexpr std::intptr_t kPlainTextPage = 0;

// Why a word cannot be typed on `pages`: the character that no key types, named as the typist names it.
std::optional<std::string> untypable(const nuvaro::Keyboard &pages, const std::string &word) {
    std::string error;
    if (!nuvaro_typist::splitForPages(pages, kPlainTextPage, word, error)) return error;
    return std::nullopt;
}

// Why a line of standard input cannot be typed: a NUL would cut the word short, bytes that are not UTF-8 are
// no characters to type, the keyboard sends no longer word, and a character without a key is not typed.
std::optional<std::string> badLine(const std::string &line, bool cut, const nuvaro::Keyboard &pages) {
    if (cut) return tooLong(kTypedWord);
    if (line.find('\0') != std::string::npos) return std::string("holds a NUL byte");
    // An empty line is answered by an empty line, so that the answers stay in step with the input.
    if (line.empty()) return std::nullopt;
    if (const auto problem = unsendable(line, kTypedWord)) return problem;
    return untypable(pages, line);
}

// Reads the next line of `in` into `line` without its LF, keeping at most `keep` bytes: the rest of a longer
// line is read past and dropped, and `cut` set. False at the end of the input, when no line is left.
bool readLine(FILE *in, std::size_t keep, std::string &line, bool &cut) {
    line.clear();
    cut = false;
    int c = std::getc(in);
    if (c == EOF) return false;
    for (; c != EOF && c != '\n'; c = std::getc(in)) {
        if (line.size() < keep) {
            line.push_back(static_cast<char>(c));
        } else {
            cut = true;
        }
    }
    return true;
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
    const std::shared_ptr<nuvaro::Keyboard> pages = languagePages(options.language);
    // Every typed word is checked before the first is answered, as `type` checks its whole text.
    for (std::size_t i = 0; options.command == "suggest" && i < options.words.size(); ++i) {
        if (const auto problem = untypable(*pages, options.words[i])) {
            std::cerr << "nuvaro_host: WORD " << i + 1 << ": " << *problem << "\n";
            return EXIT_FAILED;
        }
    }
    ns::UserDefaults::standard().setString("Language", options.language);
    NVWordSuggestions bridge;
    const std::string previous = options.previousWord.value_or("");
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
            const auto suggestions = typeWord(bridge, word, previous, &canAutoCorrect);
            std::fprintf(out, "%s: %s\n", word.c_str(),
                         suggestions.empty() ? "(no suggestions)" : joined(suggestions, ", ").c_str());
            std::fprintf(out, "  auto-correct: %s\n",
                         canAutoCorrect && !suggestions.empty()
                                 ? ("yes, to \"" + suggestions.front() + "\"").c_str()
                                 : "no");
        }
    } else {
        std::string line;
        bool cut = false;
        long number = 0;
        bool badLines = false;
        // Once an answer cannot be written, the rest of the input is left unread.
        while (!std::ferror(out) && readLine(stdin, kLongestLineBytes, line, cut)) {
            ++number;
            if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
            if (const auto problem = badLine(line, cut, *pages)) {
                // The other lines are still answered, so that one stray line does not cost a long list;
                // the exit status tells that something was left out.
                std::cerr << "nuvaro_host: standard input line " << number << ": " << *problem
                          << "; skipped\n";
                badLines = true;
                continue;
            }
            bool canAutoCorrect = false;
            const auto suggestions = typeWord(bridge, line, previous, &canAutoCorrect);
            std::fprintf(out, "%s%s%s\n", line.c_str(), suggestions.empty() ? "" : "\t",
                         joined(suggestions, "\t").c_str());
        }
        if (badLines) status = EXIT_FAILED;
    }
    bridge.dismissWordSuggestor();
    return status;
}

}  // namespace

int main(int argc, char **argv) {
    Options options;
    if (const auto problem = parse(argc, argv, &options)) {
        if (argc >= 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
            std::cout << usage();
            return EXIT_SUCCESS;
        }
        std::cerr << "nuvaro_host: " << *problem << "\n" << usage();
        return EXIT_USAGE;
    }
    return nuvaro_typist::answerAlone("nuvaro_host", [&options](FILE *out) { return run(options, out); });
}
