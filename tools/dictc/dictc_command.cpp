/*
 * Runs one compilation from command-line arguments to a written dictionary. The arguments are
 * first gathered as text under canonical option names; the header values are then parsed, the
 * input lists are read into one DictionarySource, and that source goes to the writer for the
 * chosen format. Each stage stops at its first failure, prints one message and returns an exit
 * status. Cheap checks come first, so a wrong option or header value is reported before an input
 * file is opened.
 */
#include "tools/dictc/dictc_command.h"

#include <cstdint>
#include <map>

#include "tools/dictc/dictionary_source.h"
#include "tools/dictc/file_io.h"
#include "tools/dictc/format2_writer.h"
#include "tools/dictc/version4_writer.h"

namespace vocabrix::dictc {

const char *dictcUsage() {
    return R"(Usage: dictc --words FILE [--bigrams FILE] [--shortcuts FILE]
             --locale LOCALE --date SECONDS [--description TEXT]
             [--multiple-words-demotion-rate RATE] [--format 2|403] -o OUTPUT

Compiles word lists into a dictionary for the keyboard's engine: a single file (format 2, the
default) or an updatable dictionary directory (format 403).

Options:
  --words FILE        the word list (required)
  --bigrams FILE      next-word pairs
  --shortcuts FILE    shortcuts of listed words
  --locale LOCALE     the dictionary's locale, e.g. en_US (required)
  --date SECONDS      the dictionary's date in seconds since 1970 (required; 0..2147483647)
  --description TEXT  a description kept in the header (left out when empty)
  --multiple-words-demotion-rate RATE
                      how much dearer the engine makes a suggestion of several words, kept in the
                      header: each word break costs 100/RATE times its base cost (0..2147483647;
                      at 0 such suggestions come last, if at all). Left out: the engine takes 100
  --format VERSION    2 (default): a single read-only file; 403: a directory holding an updatable
                      dictionary, built with the engine's own update operations. Both give the same
                      words, probabilities, bigrams and shortcuts. An existing 403 OUTPUT is replaced
                      only when it is a dictionary directory of the same name.
  -o, --output FILE   the dictionary to write (required); replaced only when compiling succeeds
  -h, --help          print this text

Input files are UTF-8 text with one entry per line and fields separated by one TAB. Empty lines and
lines starting with '#' are skipped; a CR before the line break and a byte-order mark at the start of
a file are ignored. Numbers are decimal digits.

  words       word TAB probability [TAB flags]
              probability 0..255 (higher is more frequent); flags: empty, or a comma-separated
              list of not_a_word and blacklisted (the engine offers neither kind of word)
  bigrams     word TAB next word TAB probability
              probability 0..15; both words must be in the word list; each pair at most once;
              a word's entries keep the file's order
  shortcuts   word TAB target TAB probability
              probability 0..15, where 15 marks a whitelist entry; the word must be in the word
              list; each pair at most once; a word's entries keep the file's order

A word or shortcut target holds 1 to 48 characters and no control character; each word is listed
once. The first fault is reported as FILE:LINE: MESSAGE and nothing is written. The same input
always gives the same bytes.

Exit status: 0 on success, 1 when an input is wrong or a file cannot be read or written, 2 on a
wrong command line.
)";
}

namespace {

struct Options {
    // A missing key means the option was not given, which differs from an option given with an
    // empty value.
    std::map<std::string, std::string> values;  // by canonical option name
    bool help = false;
};

bool parseArguments(const std::vector<std::string> &args, Options *options, std::string *error) {
    // Both spellings of the output option map to one key, so giving -o and --output together
    // counts as a duplicate.
    static const std::map<std::string, std::string> NAMES = {
            {"--words", "--words"},
            {"--bigrams", "--bigrams"},
            {"--shortcuts", "--shortcuts"},
            {"--locale", "--locale"},
            {"--date", "--date"},
            {"--description", "--description"},
            {"-o", "--output"},
            {"--output", "--output"},
            {"--format", "--format"},
            {"--multiple-words-demotion-rate", "--multiple-words-demotion-rate"}};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // Help does not end the scan: an unknown argument after it still makes parsing fail.
        if (arg == "-h" || arg == "--help") {
            options->help = true;
            continue;
        }
        const auto name = NAMES.find(arg);
        if (name == NAMES.end()) {
            *error = "unknown argument \"" + arg + "\"";
            return false;
        }
        // The next argument is taken as the value whatever it looks like. In "--words --bigrams",
        // the string "--bigrams" becomes the word list's file name.
        if (i + 1 >= args.size()) {
            *error = arg + " needs a value";
            return false;
        }
        // emplace does not replace an existing entry, so its false result reveals a repeated
        // option. The increment steps over the value, which must not be read as an option name.
        if (!options->values.emplace(name->second, args[++i]).second) {
            *error = name->second + " is given twice";
            return false;
        }
    }
    // Returns before the required options are checked, so that --help works on its own.
    if (options->help) return true;
    for (const char *required : {"--words", "--locale", "--date", "--output"}) {
        if (options->values.count(required) == 0) {
            *error = std::string(required) + " is required";
            return false;
        }
    }
    // An empty path is refused even for the optional lists. This lets runDictc take an empty
    // string to mean that the option was not given.
    for (const char *path : {"--words", "--bigrams", "--shortcuts", "--output"}) {
        const auto value = options->values.find(path);
        if (value != options->values.end() && value->second.empty()) {
            *error = std::string(path) + " needs a file name";
            return false;
        }
    }
    // The comparison is on the text itself, so "02" is refused although it is numerically 2.
    const auto format = options->values.find("--format");
    if (format != options->values.end() && format->second != "2" &&
        format->second != std::to_string(VERSION4_FORMAT_VERSION)) {
        *error = "--format must be 2 or 403, not \"" + format->second + "\"";
        return false;
    }
    return true;
}

// Reads one input file with `reader`; false after reporting to `err`.
template <typename Entry>
bool readList(const std::string &path,
              bool (*reader)(std::string_view, const std::string &, std::vector<Entry> *, CompileError *),
              std::vector<Entry> *out, std::ostream &err) {
    std::string text;
    std::string message;
    // A file that cannot be read yields a plain message, while a bad line yields a CompileError
    // that carries the file and line. Both are printed here, so the caller only has to return a
    // status.
    if (!readWholeFile(path, &text, &message)) {
        err << "dictc: " << message << "\n";
        return false;
    }
    CompileError error;
    if (!reader(text, path, out, &error)) {
        err << "dictc: " << error.toString() << "\n";
        return false;
    }
    return true;
}

}  // namespace

int runDictc(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
    Options options;
    std::string usageError;
    if (!parseArguments(args, &options, &usageError)) {
        err << "dictc: " << usageError << "\nTry 'dictc --help'.\n";
        return EXIT_USAGE_ERROR;
    }
    if (options.help) {
        out << dictcUsage();
        return EXIT_OK;
    }
    // Gives an empty string for an absent option. Code that must tell absent from empty has to ask
    // options.values directly, as the demotion rate does below.
    const auto value = [&options](const char *name) {
        const auto it = options.values.find(name);
        return it == options.values.end() ? std::string() : it->second;
    };

    DictionarySource source;
    CompileError error;
    // The chain stops at the first failure, so error describes exactly one fault. The demotion
    // rate is parsed only when given, because parseNumber refuses empty text; otherwise the
    // optional stays unset and the attribute is left out. The description needs no such guard,
    // since parseDescription accepts empty text.
    if (!parseLocale(value("--locale"), &source.locale, &error) ||
        !parseDate(value("--date"), &source.date, &error) ||
        !parseDescription(value("--description"), &source.description, &error) ||
        (options.values.count("--multiple-words-demotion-rate") != 0 &&
         !parseMultipleWordsDemotionRate(value("--multiple-words-demotion-rate"),
                                         &source.multipleWordsDemotionRate, &error))) {
        err << "dictc: " << error.toString() << "\n";
        return EXIT_INPUT_ERROR;
    }
    // Set before reading, because these paths are used to open the files and also to name them in
    // messages, including those the writers produce later.
    source.wordsFile = value("--words");
    source.bigramsFile = value("--bigrams");
    source.shortcutsFile = value("--shortcuts");
    // Words are read first, then bigrams, then shortcuts, so with faults in several files the
    // first in that order is reported. readList has already printed the message.
    if (!readList(source.wordsFile, &readWordList, &source.words, err) ||
        (!source.bigramsFile.empty() &&
         !readList(source.bigramsFile, &readBigramList, &source.bigrams, err)) ||
        (!source.shortcutsFile.empty() &&
         !readList(source.shortcutsFile, &readShortcutList, &source.shortcuts, err))) {
        return EXIT_INPUT_ERROR;
    }

    // Without --format the value is empty, does not match and falls through to format 2.
    if (value("--format") == std::to_string(VERSION4_FORMAT_VERSION)) {
        // This writer receives the output path and produces the output itself, whereas the format
        // 2 writer below only fills a buffer.
        if (!compileVersion4Dictionary(source, value("--output"), &error)) {
            err << "dictc: " << error.toString() << "\n";
            return EXIT_INPUT_ERROR;
        }
        return EXIT_OK;
    }
    // The whole file is built in memory first, so a compile error returns before the output path
    // is touched.
    std::vector<std::uint8_t> bytes;
    if (!compileFormat2Dictionary(source, &bytes, &error)) {
        err << "dictc: " << error.toString() << "\n";
        return EXIT_INPUT_ERROR;
    }
    std::string message;
    // A failed write shares the exit status of a bad input; only a wrong command line gives 2.
    if (!writeFileAtomically(value("--output"), bytes, &message)) {
        err << "dictc: " << message << "\n";
        return EXIT_INPUT_ERROR;
    }
    return EXIT_OK;
}

}  // namespace vocabrix::dictc
