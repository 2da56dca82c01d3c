// The writer of updatable dictionaries (format 403, a directory): unlike the format-2 writer it lays
// out no bytes itself. It creates an empty dictionary through the engine, adds every word (with its
// flags and shortcuts) and every bigram with the engine's own update operations, and lets the engine
// write the directory with garbage collection. What it decides:
//
// - Header: "locale", "description" (only when not empty) and "MULTIPLE_WORDS_DEMOTION_RATE" (only
//   when given) as given, as format 2 writes them; "date" is the given date. The engine stamps a
//   header with its clock, so the clock is pinned to that date while the dictionary is built and
//   written, which also keeps the output independent of the time it is compiled at.
// - Words are added in ascending code-point order and bigrams in file order. The engine puts a new
//   shortcut target at the head of its word's list, so a word's shortcuts are added in reverse file
//   order. Both lists of a word thus keep the order of the input files, as in format 2; the search
//   offers equally scored shortcuts in list order.
// - Bigram probabilities: a format-2 bigram entry holds 0..15, a step above the next word's unigram
//   probability; a version-4 bigram entry holds the final probability that replaces the unigram one.
//   Each entry therefore stores the value the format-2 reader computes from the two, so both formats
//   give every word pair the same probability.
// - Output: built inside a private temporary directory beside OUTPUT, made readable by anyone (0755
//   and 0644, as a compiled resource), and renamed onto OUTPUT only when complete. An existing OUTPUT
//   is replaced only when it is a directory holding nothing but the files of a dictionary of the same
//   name; anything else there is refused, never removed. On failure nothing is left behind.
#pragma once

#include <string>

#include "tools/dictc/dictionary_source.h"

namespace vocabrix::dictc {

inline constexpr int VERSION4_FORMAT_VERSION = 403;

// Checks `source` as the format-2 writer does (a word listed twice, bigram and shortcut words that are
// not listed words, a pair listed twice, values out of range), builds the dictionary and writes it as
// the directory `outputDir`. On failure returns false and reports the first fault in *error.
bool compileVersion4Dictionary(const DictionarySource &source, const std::string &outputDir,
                               CompileError *error);

}  // namespace vocabrix::dictc
