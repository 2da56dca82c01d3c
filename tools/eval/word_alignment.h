#pragma once

// What the whole keyboard made of a typed text, word by word: the measures that type text through it compare
// the host's text with what was meant this one way.
//
// Words are what stands between blanks (spaces, line breaks, tabs), marks included: "end." and "end" differ.
// The typed words and the host's are aligned by their longest common subsequence, so that a word the
// keyboard split ("alot" -> "a lot") or joined throws no other word off; what lies between two matches is a
// gap, one change. A host's word that is the typed one with its first letter turned upper-case matches it
// where the caller excuses that capital (the keyboard's own at a sentence's start).

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace nuvaro_eval {

// The words of `text`, in order.
std::vector<std::string> spaceSeparated(const std::string &text);

// The words [from, to) of `words`, one space between them.
std::string joined(const std::vector<std::string> &words, std::size_t from, std::size_t to);

// The host's word is the typed one with its first letter, a lower-case ASCII letter, turned upper-case.
bool capitalAdded(const std::string &typed, const std::string &got);

// Whether a word ends a sentence: its last mark, before closing quotes or brackets, is ". ? !".
bool endsSentence(const std::string &word);

// Whether `words[i]` starts a sentence: it is the first word, or the word before it ends a sentence.
bool startsSentence(const std::vector<std::string> &words, std::size_t i);

// Typed words [typedFrom, typedTo) stand where the host has [gotFrom, gotTo); either may be empty, not both.
struct WordGap {
    std::size_t typedFrom;
    std::size_t typedTo;
    std::size_t gotFrom;
    std::size_t gotTo;
};

struct WordAlignment {
    // In the order of the text.
    std::vector<WordGap> gaps;
    // Typed words matched by a host's word with the capital added.
    int capitals = 0;
};

// Aligns `typed` with `got`; `capitalExcused(i)` says whether typed word i matches a host's word with its
// first letter turned upper-case. Time and memory grow with the product of the two counts of words.
WordAlignment alignWords(const std::vector<std::string> &typed, const std::vector<std::string> &got,
                         const std::function<bool(std::size_t)> &capitalExcused);

}  // namespace nuvaro_eval
