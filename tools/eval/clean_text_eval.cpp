// False corrections: held-out text typed without a single mistake through the whole keyboard.
//
//   nuvaro_clean_eval [--words N] [--top K] TEXT...
//
// Reads the TEXT files in the order given (they must never feed the dictionaries) and takes whole
// sentences until N words are taken (N from 1 to 10,000,000; 20,000 by default), cut into messages of about
// 50 words (a line ends one too, and a message never runs past 250 words, even inside a sentence). The
// keyboard host stands for a 375-point phone and shows the host-facing controller with the bundled
// resources, auto-correction on, in a plain text field with capitals at each sentence's start, as
// `nuvaro type` sets it up. Each message is typed, followed by a space, into the emptied field by touches
// at the key centres (tools/typist/Typist.h), with the text's own capitals; the field is then compared
// with what was typed, word by word (words are what stands between spaces, aligned so that a word split
// or joined by the keyboard throws no others off).
//
// A word counts as changed when the host's text differs from what was typed. A word whose only
// difference is a first letter turned upper-case is the keyboard's automatic capital at what it takes for
// a sentence's start (after "Mr." or "U.S." too): not counted, but reported. Curly apostrophes and quotes
// are typed as the straight ones; a word holding any other character that no key types is left out, and
// the output says how many and which characters.
//
// Prints the words changed per 1,000 typed, the same by kind of word (apostrophe inside, hyphen or dot
// inside, digits, other: the first that fits), and the K most frequent changes. Takes about 3 ms a key.

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "NuvaroKeyboardViewController.h"
#include "Platform/Text/Text.h"
#include "Platform/UI/KeyboardHost.h"
#include "tools/eval/word_alignment.h"
#include "tools/typist/HostSetUp.h"
#include "tools/typist/StandardOutputAside.h"
#include "tools/typist/Typist.h"

namespace {

const char *const kUsage = "usage: nuvaro_clean_eval [--words N] [--top K] TEXT...\n";
// A message ends with the sentence that brings it to this many words: a field of a few hundred characters,
// as a user's message is.
constexpr int kMessageWords = 50;
// ... and at this many words at the latest, inside a sentence too: the alignment of a message with the host's
// text grows with the square of its words, and a line without a sentence's end would otherwise be one
// message. No message of the held-out addresses comes near it.
constexpr int kMostMessageWords = 5 * kMessageWords;
// The most words --words takes: at 3 ms a key, about two days of typing.
constexpr long kMostWords = 10'000'000;

// What the text writes with characters no key types, and what is typed instead.
constexpr std::pair<std::string_view, std::string_view> kStraightened[] = {
        {"\u2019", "'"}, {"\u2018", "'"}, {"\u201C", "\""}, {"\u201D", "\""}};

enum Kind { kApostrophe, kHyphenOrDot, kDigits, kOther, kKinds };
constexpr std::array<const char *, kKinds> kKindNames = {"apostrophe inside", "hyphen or dot inside",
                                                         "digits", "other"};

bool isAlphanumeric(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// A word's kind, read from its letters and digits and what stands between them: the marks around it
// (quotes, brackets, the comma or period after it) do not count.
Kind kindOf(const std::string &word) {
    const auto first = std::find_if(word.begin(), word.end(), isAlphanumeric);
    const auto last = std::find_if(word.rbegin(), word.rend(), isAlphanumeric).base();
    const std::string core = first < last ? std::string(first, last) : std::string();
    if (core.find('\'') != std::string::npos) return kApostrophe;
    if (core.find_first_of("-.") != std::string::npos) return kHyphenOrDot;
    if (std::any_of(core.begin(), core.end(),
                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return kDigits;
    return kOther;
}

bool isWord(const std::string &token) {
    return std::any_of(token.begin(), token.end(), isAlphanumeric);
}

struct Tally {
    std::array<int, kKinds> typed{};
    std::array<int, kKinds> changed{};
    int capitals = 0;
    std::map<std::string, int> changes;
};

// Tallies the typed words, and those the host's text does not hold as typed (a word with an added capital
// matches), each gap of the alignment as one change.
void compare(const std::vector<std::string> &typed, const std::vector<std::string> &got, Tally &tally) {
    const nuvaro_eval::WordAlignment alignment =
            nuvaro_eval::alignWords(typed, got, [](std::size_t) { return true; });
    for (const std::string &word : typed) {
        if (isWord(word)) ++tally.typed[kindOf(word)];
    }
    tally.capitals += alignment.capitals;
    for (const nuvaro_eval::WordGap &gap : alignment.gaps) {
        bool counted = false;
        for (std::size_t k = gap.typedFrom; k < gap.typedTo; ++k) {
            if (!isWord(typed[k])) continue;
            ++tally.changed[kindOf(typed[k])];
            counted = true;
        }
        if (counted) {
            ++tally.changes[nuvaro_eval::joined(typed, gap.typedFrom, gap.typedTo) + " -> " +
                            nuvaro_eval::joined(got, gap.gotFrom, gap.gotTo)];
        }
    }
}

struct Messages {
    std::vector<std::string> texts;
    int words = 0;
    // The files that gave words.
    int files = 0;
    int straightened = 0;
    int leftOut = 0;
    std::set<std::string> untypable;
};

// The texts as typed: characters straightened, words with a character no key types left out, one space
// between words; cut into messages of whole sentences, each ending where a line does or at the end of the
// sentence that brings it to kMessageWords words (at kMostMessageWords words inside a sentence); whole
// sentences until `wordLimit` words.
Messages takeMessages(const std::vector<std::string> &files, int wordLimit,
                      const nuvaro_typist::Typist &typist, std::string &error) {
    Messages taken;
    for (const std::string &file : files) {
        if (taken.words >= wordLimit) break;
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            error = "cannot read " + file;
            return taken;
        }
        ++taken.files;
        std::string line;
        while (taken.words < wordLimit && std::getline(in, line)) {
            if (!ns::isValidUtf8(line)) {
                error = file + " is not UTF-8 text";
                return taken;
            }
            std::string message;
            int messageWords = 0;
            for (const std::string &original : nuvaro_eval::spaceSeparated(line)) {
                std::string word;
                bool typable = true;
                for (const std::string_view character : ns::graphemes(original)) {
                    const auto *straight =
                            std::find_if(std::begin(kStraightened), std::end(kStraightened),
                                         [&](const auto &pair) { return pair.first == character; });
                    if (straight != std::end(kStraightened)) {
                        word += straight->second;
                        ++taken.straightened;
                    } else if (typist.canType(character)) {
                        word += character;
                    } else {
                        taken.untypable.insert(nuvaro_typist::describeCharacter(character));
                        typable = false;
                    }
                }
                if (!typable) {
                    ++taken.leftOut;
                    continue;
                }
                message += (message.empty() ? "" : " ") + word;
                messageWords += isWord(word);
                if ((nuvaro_eval::endsSentence(word) &&
                     (messageWords >= kMessageWords || taken.words + messageWords >= wordLimit)) ||
                    messageWords >= kMostMessageWords) {
                    taken.texts.push_back(message);
                    taken.words += messageWords;
                    message.clear();
                    messageWords = 0;
                    if (taken.words >= wordLimit) break;
                }
            }
            if (!message.empty()) {
                taken.texts.push_back(message);
                taken.words += messageWords;
            }
        }
    }
    return taken;
}

double perThousand(int part, int whole) {
    return whole ? 1000.0 * part / whole : 0.0;
}

int run(int wordLimit, std::size_t top, const std::vector<std::string> &files, FILE *out) {
    // English in a plain text field with auto-correction on, as `nuvaro type` sets it up.
    nuvaro_typist::HostedKeyboard shown = nuvaro_typist::showKeyboard(nuvaro_typist::HostSetUp{});
    ui::KeyboardHost &host = *shown.host;
    const auto engine = shown.controller->indicSpellChecker();
    if (!engine || !engine->isReady()) {
        std::fprintf(stderr, "nuvaro_clean_eval: the word engine could not be set up%s\n",
                     engine ? (": " + engine->setUpError()).c_str() : "");
        return 1;
    }
    nuvaro_typist::Typist typist(host, *shown.controller);
    std::string error;
    const Messages messages = takeMessages(files, wordLimit, typist, error);
    if (!error.empty() || messages.texts.empty()) {
        std::fprintf(stderr, "nuvaro_clean_eval: %s\n",
                     error.empty() ? "no words in the given texts" : error.c_str());
        return 1;
    }

    Tally tally;
    for (const std::string &message : messages.texts) {
        host.field().setText("");
        host.field().clearLog();
        host.pump();
        if (!typist.type(message + " ", error)) {
            std::fprintf(stderr, "nuvaro_clean_eval: %s\n", error.c_str());
            return 1;
        }
        host.advance(1);
        compare(nuvaro_eval::spaceSeparated(message), nuvaro_eval::spaceSeparated(host.field().text()),
                tally);
    }
    // The keyboard goes while standard output still goes nowhere: its last log lines too.
    shown.controller.reset();
    shown.host.reset();

    int typed = 0, changed = 0;
    for (int kind = 0; kind < kKinds; ++kind) typed += tally.typed[kind], changed += tally.changed[kind];
    std::fprintf(out,
                 "typed: %d words in %zu messages from %d text(s), at the key centres, auto-correction on\n",
                 typed, messages.texts.size(), messages.files);
    std::string untypable;
    for (const std::string &character : messages.untypable) untypable += " " + character;
    std::fprintf(out,
                 "normalised: %d curly apostrophes or quotes typed straight; left out: %d words with a "
                 "character no key types%s%s\n",
                 messages.straightened, messages.leftOut, untypable.empty() ? "" : ":", untypable.c_str());
    std::fprintf(out, "changed: %d words, %.1f per 1,000\n", changed, perThousand(changed, typed));
    for (int kind = 0; kind < kKinds; ++kind) {
        std::fprintf(out, "  %-21s %5d of %6d typed, %6.1f per 1,000 of them, %5.1f per 1,000 of all words\n",
                     (std::string(kKindNames[kind]) + ":").c_str(), tally.changed[kind], tally.typed[kind],
                     perThousand(tally.changed[kind], tally.typed[kind]),
                     perThousand(tally.changed[kind], typed));
    }
    std::fprintf(out, "capitals added at what the keyboard takes for a sentence's start (not counted): %d\n",
                 tally.capitals);
    std::vector<std::pair<int, std::string>> changes;
    for (const auto &[change, count] : tally.changes) changes.push_back({-count, change});
    std::sort(changes.begin(), changes.end());
    std::fprintf(out, "most frequent changes (typed -> host):\n");
    for (std::size_t k = 0; k < changes.size() && k < top; ++k) {
        std::fprintf(out, "  %4d  %s\n", -changes[k].first, changes[k].second.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    int wordLimit = 20000;
    std::size_t top = 25;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--words" || arg == "--top") && i + 1 < argc) {
            char *end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || value <= 0) {
                std::fprintf(stderr, "nuvaro_clean_eval: %s takes a positive number\n%s", arg.c_str(),
                             kUsage);
                return 2;
            }
            if (arg == "--words" && value > kMostWords) {
                std::fprintf(stderr, "nuvaro_clean_eval: --words takes a number from 1 to %ld\n%s",
                             kMostWords, kUsage);
                return 2;
            }
            if (arg == "--words") wordLimit = static_cast<int>(value);
            if (arg == "--top") top = static_cast<std::size_t>(value);
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "%s", kUsage);
            return 2;
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    // The keyboard writes fixed lines on standard output: the report goes to the real one, kept aside.
    return nuvaro_typist::answerAlone("nuvaro_clean_eval",
                                      [&](FILE *out) { return run(wordLimit, top, files, out); });
}
