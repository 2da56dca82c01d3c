#pragma once

// The whole keyboard under random use: a seeded run of key presses through the keyboard host, with the
// real word engine and the suggestion queues running, checked after every press against a model of what
// the host's field must hold.
//
// Each press is one of: a key of the page on screen that types (letters, digits, punctuation, space,
// return), a common word or misspelling typed letter by letter, backspace (tapped or held), shift (tapped or
// tapped twice), a page key, a word of the suggestion bar, the emoji keyboard (opened, emojis tapped, its
// backspace, its pages swiped, closed), the settings panel opened from the bar with a language picked and
// closed, a host theme applied or taken away, and a pause. A burst types several letters straight into the
// key road without waiting for the queues in between, with the global queue on its own threads and the main
// run loop sometimes turning between two letters, so that answers of older requests can arrive after newer
// typing. The seed also picks the screen (three phones, one turned). The return key has a press of its own,
// followed half the time by a word at once, so that new lines start with words.
//
// The model is the user's view: a key that types adds exactly its output for the shift state on screen; a
// word-ending key first replaces the current word by the centre word only when the bar offers that
// correction for that word (auto-correction on: highlighted centre, the typed word quoted on the left);
// backspace takes the last character; a bar word replaces the current word and adds a space; an emoji is
// added whole; two spaces after a word become ". " when the period shortcut says so; nothing else changes
// the text. After every press the bar must belong to the text: a pending correction and a quoted word on
// the left name the current word, never an older one. The current word is the model's own: the text after
// the last white space, sign or emoji made a word end, found by scanning back from the end.
//
// The run owns the process-wide state a keyboard host owns (KeyboardHost.h) and keeps the settings in
// memory; one run at a time, on the main thread. It needs no test framework: benchmarks run it too.

#include <cstdint>
#include <string>

namespace nuvaro_test {

struct KeyboardStressOptions {
    std::uint64_t seed = 1;
    int presses = 2000;
    bool autoCorrection = false;
    // Bursts of typing with the queues running on their own threads (see above).
    bool bursts = true;
};

struct KeyboardStressResult {
    int presses = 0;  // presses made (all of them when nothing failed)
    int suggestionTaps = 0;
    int corrections = 0;  // word ends at which the bar's correction was applied
    int languageSwitches = 0;
    int emojis = 0;
    int lineBreaks = 0;
    // Empty when every check held; otherwise the seed, the press, what the model and the field hold, and the
    // presses before it.
    std::string failure;
};

KeyboardStressResult runKeyboardStress(const KeyboardStressOptions &options);

}  // namespace nuvaro_test
