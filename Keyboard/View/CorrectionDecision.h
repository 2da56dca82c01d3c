#pragma once

// Whether the keyboard auto-corrects a typed word: the one rule behind the suggestion bar's pending mark,
// what a word-ending key applies, and the correction measure (tools/eval), so that what the bar marks is
// exactly what the word's end does.
//
// The engine's first suggestion replaces the typed word only when all of these hold:
// - the engine permits it (its answer's flag);
// - none of the first three suggestions is the typed word in another case ("Hel" for "hel"): a word the
//   dictionary knows is no typo;
// - none of the first three is a suggestion of several words ("be cause"): the engine is then unsure where
//   the word ends, unless the first suggestion is the dictionary's own replacement of the typed form (a
//   shortcut that may always replace it: "don't" for "dont", beside "do not");
// - the typed word holds no digit (a name, a number or a code: "mp3", "2nd");
// - its capitals do not say that the form is meant: not every letter a capital ("TV"), and no capital after
//   a lower-case letter ("macOS"), see TypedCapitals;
// - it stands alone where it is typed (not the "ll" of "I'll" or the "P" of ":P"), outside an address field
//   (a changed address leads somewhere else) and outside a password (nothing is ever put into one);
// - the first suggestion is written in ASCII: the keyboard corrects into English words only, so an Arabic
//   word is never marked nor replaced.
//
// A pure function of its arguments; any thread.

#include <string>
#include <vector>

#include "Keyboard/View/TypedCapitals.h"

namespace nuvaro {

// Where the typed word stands, as the keyboard reads it from the field it types into.
struct WordPlace {
    // At the text's start, or right after a blank, an opening bracket or an opening quotation mark.
    bool standsAlone = true;
    // The host's field is for a web or an e-mail address.
    bool addressField = false;
    // The typing goes into a password.
    bool passwordField = false;
};

// What the engine answered for a typed word.
struct EngineAnswer {
    // Best first, as the engine gave them.
    std::vector<std::string> suggestions;
    // The engine's permission to replace the typed word by the first one.
    bool permits = false;
    // The first one is the dictionary's shortcut for the typed form, which may always replace it.
    bool firstIsShortcut = false;
};

struct CorrectionDecision {
    // The first suggestion replaces the typed word at its end; the bar marks it as pending.
    bool corrects = false;
    // The typed word, in any case, is one of the first three suggestions.
    bool typedWordAmongFirstThree = false;
    // One of the first three suggestions is of several words.
    bool severalWordsAmongFirstThree = false;
};

// `answer` is the engine's for `typed`; `capitals` those of `typed`.
CorrectionDecision decideCorrection(const std::string &typed, const TypedCapitals &capitals,
                                    const EngineAnswer &answer, const WordPlace &place);

}  // namespace nuvaro
