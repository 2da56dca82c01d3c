// What the compiler builds a dictionary from, and the readers of its three tab-separated input files.
//
// Every file is UTF-8 text, one entry per line, fields separated by a single TAB. Lines that are empty
// and lines whose first character is '#' are skipped; a final CR before the line break is dropped; a
// byte-order mark at the very start of a file is skipped. Numbers are plain decimal digits.
//
//   words      word TAB probability [TAB flags]
//              probability 0..255; flags: empty, or a comma-separated list of "not_a_word" and
//              "blacklisted"
//   bigrams    word TAB next word TAB probability      probability 0..15
//   shortcuts  word TAB target TAB probability         probability 0..15, 15 makes a whitelist entry
//
// A word or a shortcut target holds 1 to 48 characters and no control character. The readers check
// each line on its own; what needs the whole word list (duplicates, bigram and shortcut words that
// must be listed words) is checked by the compiler, which reports the line of the entry at fault.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vocabrix::dictc {

// A failure in the input. `line` is 1-based; 0 when the failure concerns no single line, and `file`
// is empty when it concerns no input file (a header attribute, the size of the whole dictionary).
struct CompileError {
    std::string file;
    int line = 0;
    std::string message;

    // "file:line: message", "file: message" or "message".
    std::string toString() const;
};

struct WordEntry {
    std::vector<int> codePoints;
    int probability = 0;  // 0..255
    bool isNotAWord = false;
    bool isBlacklisted = false;
    int line = 0;
};

struct BigramEntry {
    std::vector<int> word;
    std::vector<int> nextWord;
    int probability = 0;  // 0..15
    int line = 0;
};

struct ShortcutEntry {
    std::vector<int> word;
    std::vector<int> target;
    int probability = 0;  // 0..15
    int line = 0;
};

// Everything one dictionary is compiled from. The file names only serve messages.
struct DictionarySource {
    std::string wordsFile;
    std::string bigramsFile;
    std::string shortcutsFile;
    std::vector<WordEntry> words;
    std::vector<BigramEntry> bigrams;      // in file order: each word's list keeps this order
    std::vector<ShortcutEntry> shortcuts;  // in file order: each word's list keeps this order
    std::vector<int> locale;               // required, 1..256 code points
    int date = 0;                          // seconds, 0..2147483647
    std::vector<int> description;          // 0..256 code points; absent from the header when empty
    // How much dearer the engine makes a suggestion of several words: it multiplies the cost of each
    // word break by 100 / rate (0: by 10,000,000, so such suggestions come last, if at all). Absent from
    // the header when not given, which the engine reads as 100.
    std::optional<int> multipleWordsDemotionRate;  // 0..2147483647
};

inline constexpr int MAX_WORD_PROBABILITY = 255;
inline constexpr int MAX_LIST_PROBABILITY = 15;
// The engine reads a header key or value up to this many code points.
inline constexpr int MAX_HEADER_VALUE_LENGTH = 256;

// Each reader appends the entries of `text` (the contents of `fileName`) to *out. On the first bad
// line it returns false and describes it in *error; entries read before that line stay appended.
bool readWordList(std::string_view text, const std::string &fileName, std::vector<WordEntry> *out,
                  CompileError *error);
bool readBigramList(std::string_view text, const std::string &fileName, std::vector<BigramEntry> *out,
                    CompileError *error);
bool readShortcutList(std::string_view text, const std::string &fileName, std::vector<ShortcutEntry> *out,
                      CompileError *error);

// Header values given as UTF-8 text. The locale must not be empty; the description may be. The date
// and the demotion rate are decimal digits only. On failure false with the message in *error.
bool parseLocale(std::string_view text, std::vector<int> *out, CompileError *error);
bool parseDescription(std::string_view text, std::vector<int> *out, CompileError *error);
bool parseDate(std::string_view text, int *out, CompileError *error);
bool parseMultipleWordsDemotionRate(std::string_view text, std::optional<int> *out, CompileError *error);

// The header attributes every format writes, by key: "date", "locale", "description" (only when not
// empty) and "MULTIPLE_WORDS_DEMOTION_RATE" (only when given), numbers as decimal text.
std::map<std::vector<int>, std::vector<int>> headerAttributes(const DictionarySource &source);

// The checks every writer makes of a source before encoding it, whatever built the source: the readers
// refuse all of this already, so this only guards sources made by other code. Each writer calls it
// first, so an input is accepted or refused alike whichever format it is compiled to.
bool checkDictionarySource(const DictionarySource &source, CompileError *error);

}  // namespace vocabrix::dictc
