// Everyday texts through the whole keyboard: what a user types right must come out as typed, and a common
// typo must come out as the word meant.
//
//   nuvaro_everyday_eval [--resources DIR] FILE
//
// FILE holds short texts, one a line, fields separated by a single TAB (tools/eval/data/everyday.tsv, which
// describes the format at its top, is the project's set; blank lines and lines starting with "#" are
// skipped):
//
//   correct TAB KIND TAB FIELD TAB TEXT              a text typed right, which must come out as typed
//   typo TAB KIND TAB FIELD TAB TYPED TAB INTENDED   a typo where the keyboard's rules let it correct
//   typo-outside TAB KIND TAB FIELD TAB TYPED TAB INTENDED
//                                                    a typo placed where the rules keep the word as typed
//
// KIND is one of the kinds below (those of a correct text, or those of a typo); FIELD is a field as
// `nuvaro type --field` takes it, optionally with its return key after a slash ("url/go", "text/send").
//
// Each text is typed on a new keyboard set up for its own field as `nuvaro type` sets it up (HostSetUp.h: a
// 375-point phone, English, auto-correction on, the bundled resources or those of --resources), so that no
// text's words reach the next and the host gets what `nuvaro type` prints; by touches at the key centres,
// followed by a space, or by the return key where the field's pages have no space bar. The host's text is
// then compared with the text meant, word by word (word_alignment.h); a first letter turned upper-case where
// a sentence starts (the text's first word, or one after ". ? !") is the keyboard's own capital and no
// change. A correct text is kept or changed; a typo is corrected (the host holds the text meant), left as
// typed, or changed to a wrong word (anything else).
//
// Prints the share of correct texts kept, by kind; the share of typos corrected, left and made wrong, by
// kind, and apart from them those outside the rules; then every changed correct text, every typo not
// corrected and every typo outside the rules not left as typed, one a line, with its line number. Every line
// of FILE is checked before the first key, also that a key of its field's pages types each of its characters:
// the first fault is said as FILE:LINE and the run exits 1. Takes about 3 ms a key: under a minute for the
// project's set.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "NuvaroKeyboardViewController.h"
#include "Platform/Text/Text.h"
#include "Platform/UI/KeyboardHost.h"
#include "tools/eval/word_alignment.h"
#include "tools/typist/AnswerLines.h"
#include "tools/typist/HostSetUp.h"
#include "tools/typist/StandardOutputAside.h"
#include "tools/typist/Typist.h"

namespace {

const char *const kProgram = "nuvaro_everyday_eval";
const char *const kUsage = "usage: nuvaro_everyday_eval [--resources DIR] FILE\n";
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// A text is a short message; a longer line is a fault of the file, and the alignment of a text with the
// host's grows with the square of its words.
constexpr std::size_t kMostCharacters = 1000;

enum class Row { kCorrect, kTypo, kTypoOutside };

constexpr std::pair<std::string_view, Row> kRows[] = {
        {"correct", Row::kCorrect}, {"typo", Row::kTypo}, {"typo-outside", Row::kTypoOutside}};

// The kinds, in the order the figures are printed.
constexpr std::array<std::string_view, 9> kCorrectKinds = {"chat",  "letter", "unit",      "time", "name",
                                                           "brand", "code",   "shortform", "plain"};
constexpr std::array<std::string_view, 8> kTypoKinds = {"misspelling", "missing", "doubled", "swapped",
                                                        "neighbour",   "vowel",   "shift",   "joined"};

struct Text {
    int line = 0;
    Row row = Row::kCorrect;
    std::string_view kind;
    // The field as written in the file.
    std::string field;
    nuvaro_typist::HostSetUp setUp;
    std::string typed;
    std::string intended;
};

// What the host holds: the text meant (for a correct text, the text as typed), the typo as typed, or another
// text.
enum Outcome { kIntended, kAsTyped, kOther, kOutcomes };

struct Typed {
    const Text *text;
    // What was typed: the text and the space or return key after it.
    std::string keys;
    // What the host got.
    std::string got;
    Outcome outcome;
};

// The fields of a line; a tab at either end, or two together, give an empty field.
std::vector<std::string> tabSeparated(const std::string &line) {
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == '\t') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

template <std::size_t N>
std::string listed(const std::array<std::string_view, N> &names) {
    std::string list;
    for (std::size_t i = 0; i < N; ++i) {
        list += std::string(i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(names[i]);
    }
    return list;
}

// The problem with a text's own characters, or none (its keys are checked later, on its field's pages).
std::optional<std::string> textProblem(const std::string &text, const char *what) {
    if (text.empty()) return std::string("the ") + what + " is empty";
    if (text.front() == ' ' || text.back() == ' ') {
        return std::string("the ") + what + " starts or ends with a space (the measure types one after it)";
    }
    if (ns::graphemeCount(text) > kMostCharacters) {
        return std::string("the ") + what + " is longer than " + std::to_string(kMostCharacters) +
               " characters";
    }
    return std::nullopt;
}

// One line of the file as a text; the problem with it, or none.
std::optional<std::string> parseLine(const std::string &line, Text &text) {
    if (!ns::isValidUtf8(line)) return std::string("the line is not UTF-8 text");
    const std::vector<std::string> fields = tabSeparated(line);
    const auto *row = std::find_if(std::begin(kRows), std::end(kRows),
                                   [&](const auto &named) { return named.first == fields[0]; });
    if (row == std::end(kRows)) {
        return "no row is \"" + fields[0] + "\" (choose correct, typo or typo-outside)";
    }
    text.row = row->second;
    const bool correct = text.row == Row::kCorrect;
    const std::size_t count = correct ? 4 : 5;
    if (fields.size() != count) {
        return std::string(correct ? "a correct text takes 4 fields (correct, kind, field, text)"
                                   : "a typo takes 5 fields (" + fields[0] +
                                             ", kind, field, typed, intended)") +
               " separated by single tabs; the line has " + std::to_string(fields.size());
    }
    const auto kind = [&](const auto &kinds) -> std::optional<std::string> {
        const auto *found = std::find(kinds.begin(), kinds.end(), fields[1]);
        if (found == kinds.end()) {
            return "no kind of " + std::string(correct ? "correct text" : "typo") + " is \"" + fields[1] +
                   "\" (choose " + listed(kinds) + ")";
        }
        text.kind = *found;
        return std::nullopt;
    };
    if (auto problem = correct ? kind(kCorrectKinds) : kind(kTypoKinds)) return problem;
    text.field = fields[2];
    const std::size_t slash = text.field.find('/');
    if (auto problem = nuvaro_typist::setField(text.setUp, text.field.substr(0, slash))) return problem;
    if (slash != std::string::npos) {
        if (auto problem = nuvaro_typist::setReturnKey(text.setUp, text.field.substr(slash + 1))) {
            return problem;
        }
    }
    text.typed = fields[3];
    text.intended = correct ? fields[3] : fields[4];
    if (auto problem = textProblem(text.typed, correct ? "text" : "typed text")) return problem;
    if (!correct) {
        if (auto problem = textProblem(text.intended, "intended text")) return problem;
        if (text.typed == text.intended) return std::string("the typed text is the intended one");
    }
    return std::nullopt;
}

// The set-up of a text's field, as one key: a field written "text" and one written "text/return" are one.
std::string fieldKey(const Text &text) {
    return std::string(text.setUp.field.name) + "/" + std::to_string(text.setUp.returnKeyType);
}

// Every text of the file, each line checked; none, with `error` set to FILE:LINE and the problem, at the
// first fault.
std::optional<std::vector<Text>> readTexts(const std::string &path, std::string &error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::vector<Text> texts;
    // Each field's set-up and typed text, with the line that holds it: a text given twice would count twice.
    std::map<std::pair<std::string, std::string>, int> seen;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        Text text;
        text.line = number;
        std::optional<std::string> problem = parseLine(line, text);
        if (!problem) {
            const auto [earlier, added] = seen.insert({{fieldKey(text), text.typed}, number});
            if (!added) problem = "the same field and text as line " + std::to_string(earlier->second);
        }
        if (problem) {
            error = path + ":" + std::to_string(number) + ": " + *problem;
            return std::nullopt;
        }
        texts.push_back(std::move(text));
    }
    if (in.bad() || !in.eof()) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    if (texts.empty()) {
        error = path + " holds no texts";
        return std::nullopt;
    }
    return texts;
}

// Whether `got` holds the words of `meant`, a first letter turned upper-case at a sentence's start aside.
bool holds(const std::string &got, const std::string &meant) {
    const std::vector<std::string> meantWords = nuvaro_eval::spaceSeparated(meant);
    const auto sentenceStart = [&](std::size_t i) { return nuvaro_eval::startsSentence(meantWords, i); };
    return nuvaro_eval::alignWords(meantWords, nuvaro_eval::spaceSeparated(got), sentenceStart).gaps.empty();
}

// The keyboard set up for `text`'s field; false, with `error` set, when the word engine is not ready.
bool show(const Text &text, nuvaro_typist::HostedKeyboard &shown, std::string &error) {
    shown = nuvaro_typist::showKeyboard(text.setUp);
    const auto engine = shown.controller->indicSpellChecker();
    if (!engine || !engine->isReady()) {
        error = "the word engine could not be set up" +
                (engine ? ": " + engine->setUpError() : std::string());
        return false;
    }
    return true;
}

// The keyboard goes before its host.
void dismiss(nuvaro_typist::HostedKeyboard &shown) {
    shown.controller.reset();
    shown.host.reset();
}

// What is typed for `text` on `typist`'s pages: the text, then a space, or a line break (the return key)
// where no key types a space.
std::string keys(const Text &text, const nuvaro_typist::Typist &typist) {
    return text.typed + (typist.canType(" ") ? " " : "\n");
}

// Checks that a key of each text's field types every character of it, one keyboard for each field; false,
// with `error` set to the first fault, otherwise.
bool checkKeys(const std::vector<Text> &texts, const std::string &path, std::string &error) {
    std::map<std::string, std::vector<const Text *>> byField;
    for (const Text &text : texts) {
        byField[fieldKey(text)].push_back(&text);
    }
    std::optional<std::pair<int, std::string>> first;
    for (const auto &[field, fieldTexts] : byField) {
        nuvaro_typist::HostedKeyboard shown;
        if (!show(*fieldTexts.front(), shown, error)) {
            dismiss(shown);
            return false;
        }
        const nuvaro_typist::Typist typist(*shown.host, *shown.controller);
        for (const Text *text : fieldTexts) {
            std::string problem;
            if (!typist.split(keys(*text, typist), problem) && (!first || text->line < first->first)) {
                first = {text->line, problem + " in a " + text->setUp.field.name + " field"};
            }
        }
        dismiss(shown);
    }
    if (first) error = path + ":" + std::to_string(first->first) + ": " + first->second;
    return !first;
}

// Types `text` on a keyboard of its own; false, with `error` set, when it could not be typed.
bool type(const Text &text, Typed &typed, std::string &error) {
    nuvaro_typist::HostedKeyboard shown;
    bool done = show(text, shown, error);
    if (done) {
        nuvaro_typist::Typist typist(*shown.host, *shown.controller);
        typed.keys = keys(text, typist);
        done = typist.type(typed.keys, error);
        // The timers still due (the last key's pop-up) run, and what they start on the queues.
        shown.host->advance(1);
        typed.got = shown.text();
    }
    dismiss(shown);
    typed.text = &text;
    typed.outcome = holds(typed.got, text.intended) ? kIntended
                    : holds(typed.got, text.typed)  ? kAsTyped
                                                    : kOther;
    return done;
}

double percent(int part, int whole) {
    return whole ? 100.0 * part / whole : 0.0;
}

using Counts = std::array<int, kOutcomes>;

// The outcomes of the texts of `row`, kind by kind in the order of `kinds`.
template <std::size_t N>
std::vector<std::pair<std::string_view, Counts>> byKind(const std::vector<Typed> &all, Row row,
                                                        const std::array<std::string_view, N> &kinds) {
    std::vector<std::pair<std::string_view, Counts>> counts;
    for (const std::string_view kind : kinds) counts.push_back({kind, {}});
    for (const Typed &typed : all) {
        if (typed.text->row != row) continue;
        const std::size_t index = std::find(kinds.begin(), kinds.end(), typed.text->kind) - kinds.begin();
        ++counts[index].second[typed.outcome];
    }
    return counts;
}

int total(const Counts &counts) {
    return counts[kIntended] + counts[kAsTyped] + counts[kOther];
}

Counts sum(const std::vector<std::pair<std::string_view, Counts>> &byKind) {
    Counts all{};
    for (const auto &[kind, counts] : byKind) {
        for (int outcome = 0; outcome < kOutcomes; ++outcome) all[outcome] += counts[outcome];
    }
    return all;
}

// "N (P %)" of `part` in `whole`.
std::string share(int part, int whole) {
    char text[32];
    std::snprintf(text, sizeof text, "%d (%.1f %%)", part, percent(part, whole));
    return text;
}

// One text a line: its line number, kind and field, what was typed and what the host got, and for a typo what
// was meant.
void list(FILE *out, const char *title, const std::vector<Typed> &all,
          const std::function<std::optional<const char *>(const Typed &)> &listed) {
    std::fprintf(out, "%s\n", title);
    bool any = false;
    for (const Typed &typed : all) {
        const std::optional<const char *> note = listed(typed);
        if (!note) continue;
        any = true;
        const Text &text = *typed.text;
        std::fprintf(out, "  %5d  %-11s %-10s %s%s -> %s", text.line, std::string(text.kind).c_str(),
                     text.field.c_str(), *note, nuvaro_typist::quoted(typed.keys).c_str(),
                     nuvaro_typist::quoted(typed.got).c_str());
        if (text.row != Row::kCorrect) {
            std::fprintf(out, ", intended %s", nuvaro_typist::quoted(text.intended).c_str());
        }
        std::fprintf(out, "\n");
    }
    if (!any) std::fprintf(out, "  (none)\n");
}

void report(FILE *out, const std::string &path, const std::vector<Typed> &all) {
    const auto correct = byKind(all, Row::kCorrect, kCorrectKinds);
    const auto typos = byKind(all, Row::kTypo, kTypoKinds);
    const Counts correctAll = sum(correct), typosAll = sum(typos),
                 outside = sum(byKind(all, Row::kTypoOutside, kTypoKinds));
    std::fprintf(
            out,
            "typed: %d correct texts and %d typos (%d more outside the correction rules) from %s, each into "
            "an emptied field of its kind, followed by a space (the return key where there is no space "
            "bar), at the key centres, auto-correction on\n",
            total(correctAll), total(typosAll), total(outside), path.c_str());
    std::fprintf(out, "correct texts kept as typed: %s of %d\n",
                 share(correctAll[kIntended], total(correctAll)).c_str(), total(correctAll));
    for (const auto &[kind, counts] : correct) {
        if (total(counts) == 0) continue;
        std::fprintf(out, "  %-12s %4d of %4d  %5.1f %%\n", (std::string(kind) + ":").c_str(),
                     counts[kIntended], total(counts), percent(counts[kIntended], total(counts)));
    }
    const auto outcomes = [&](const Counts &counts) {
        return share(counts[kIntended], total(counts)) + " of " + std::to_string(total(counts)) +
               "; left as typed: " + share(counts[kAsTyped], total(counts)) +
               "; changed to a wrong word: " + share(counts[kOther], total(counts));
    };
    std::fprintf(out, "typos corrected: %s\n", outcomes(typosAll).c_str());
    std::fprintf(out, "  %-12s %20s   %13s   %13s\n", "", "corrected", "left as typed", "wrong word");
    for (const auto &[kind, counts] : typos) {
        const int whole = total(counts);
        if (whole == 0) continue;
        std::fprintf(out, "  %-12s %4d of %4d %5.1f %%   %5d %5.1f %%   %5d %5.1f %%\n",
                     (std::string(kind) + ":").c_str(), counts[kIntended], whole,
                     percent(counts[kIntended], whole), counts[kAsTyped], percent(counts[kAsTyped], whole),
                     counts[kOther], percent(counts[kOther], whole));
    }
    std::fprintf(out, "typos outside the correction rules, counted apart, corrected: %s\n",
                 outcomes(outside).c_str());

    list(out, "changed correct texts (line, kind, field: typed -> host):", all,
         [](const Typed &typed) -> std::optional<const char *> {
             if (typed.text->row != Row::kCorrect || typed.outcome == kIntended) return std::nullopt;
             return "";
         });
    list(out, "typos not corrected (line, kind, field, left or wrong: typed -> host, intended):", all,
         [](const Typed &typed) -> std::optional<const char *> {
             if (typed.text->row != Row::kTypo || typed.outcome == kIntended) return std::nullopt;
             return typed.outcome == kAsTyped ? "left   " : "wrong  ";
         });
    list(out,
         "typos outside the correction rules not left as typed (line, kind, field, corrected or wrong: typed "
         "-> host, intended):",
         all, [](const Typed &typed) -> std::optional<const char *> {
             if (typed.text->row != Row::kTypoOutside || typed.outcome == kAsTyped) return std::nullopt;
             return typed.outcome == kIntended ? "corrected  " : "wrong  ";
         });
}

int run(const std::string &path, FILE *out) {
    std::string error;
    const std::optional<std::vector<Text>> texts = readTexts(path, error);
    if (!texts || !checkKeys(*texts, path, error)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
        return kExitFailed;
    }
    std::vector<Typed> all(texts->size());
    for (std::size_t i = 0; i < texts->size(); ++i) {
        if (!type((*texts)[i], all[i], error)) {
            std::fprintf(stderr, "%s: %s:%d: %s\n", kProgram, path.c_str(), (*texts)[i].line, error.c_str());
            return kExitFailed;
        }
    }
    report(out, path, all);
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char **argv) {
    std::optional<std::string> file;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--resources" && i + 1 < argc) {
            const std::string directory = argv[++i];
            std::error_code failed;
            if (!std::filesystem::is_directory(directory, failed)) {
                std::fprintf(stderr, "%s: --resources takes a directory; %s is none\n%s", kProgram,
                             directory.c_str(), kUsage);
                return kExitUsage;
            }
            // The bundle the keyboard and its engine load their resources from
            // (Platform/Foundation/Bundle.h).
            setenv("NUVARO_RESOURCES_DIR", directory.c_str(), 1);
        } else if ((!argument.empty() && argument[0] == '-') || file) {
            std::fprintf(stderr, "%s", kUsage);
            return kExitUsage;
        } else {
            file = argument;
        }
    }
    if (!file) {
        std::fprintf(stderr, "%s", kUsage);
        return kExitUsage;
    }
    // The keyboard writes fixed lines on standard output: the report goes to the real one, kept aside.
    return nuvaro_typist::answerAlone(kProgram, [&](FILE *out) { return run(*file, out); });
}
