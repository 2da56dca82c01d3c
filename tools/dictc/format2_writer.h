// The writer of single-file (format 2) dictionaries: the only producer of the files the keyboard loads.
// The layout and the rules its reader relies on are written down in doc/format2.md; this writer keeps
// all of them. What the layout leaves to the writer is decided here:
//
// - Header: magic and version 2 come from this writer (the engine's header writer refuses version 2),
//   flags 0, then the attributes in ascending code-point order of their keys, as the engine orders
//   them: "MULTIPLE_WORDS_DEMOTION_RATE" (decimal, only when given), "date" (decimal seconds),
//   "description" (only when not empty) and "locale".
//   "USES_FORGETTING_CURVE" is never written: a compiled dictionary does not decay.
// - Trie: one node per run of code points shared by the same set of words, split where a word ends
//   (at most 48 code points per node, since a word holds at most 48). Siblings are sorted by their
//   first code point; an array is followed by the subtree of its first node with children, then by
//   that of the next one (depth-first in sibling order), so every child array lies after its parent.
// - Offsets: children offsets and bigram target offsets in the smallest width that holds them; a
//   bigram offset takes at least one byte (the zero-width form is never written).
// - Lists: a word's bigrams and shortcuts keep the order of the input files. Shortcut lists come
//   before bigram lists inside a node, as the layout requires.
// - Code points 0x20..0xFF take one byte, all others three. Control characters are refused on input,
//   so the string terminator 0x1F never occurs inside a string.
//
// The output depends on nothing but the input's content (not on the order of the word list, not on
// hash order or time): the same input always gives the same bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/dictc/dictionary_source.h"

namespace vocabrix::dictc {

inline constexpr std::uint32_t FORMAT2_MAGIC_NUMBER = 0x9BC13AFE;
inline constexpr int FORMAT2_VERSION = 2;

// Compiles `source` into the complete bytes of a dictionary file. Checks what needs the whole input:
// a word listed twice, a bigram or shortcut whose words are not listed words, a bigram or shortcut
// listed twice, a shortcut list over 65535 bytes, more than 32767 siblings, an offset beyond three
// bytes. On failure returns false, leaves *out empty and reports the first fault in *error.
bool compileFormat2Dictionary(const DictionarySource &source, std::vector<std::uint8_t> *out,
                              CompileError *error);

}  // namespace vocabrix::dictc
