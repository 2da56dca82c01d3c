// The keyboard's one rule of auto-correction, over the engine's answer, the typed word and where it stands;
// and the capitals of a typed word that the rule reads.

#include "Keyboard/View/CorrectionDecision.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Keyboard/View/TypedCapitals.h"

namespace {

using nuvaro::CorrectionDecision;
using nuvaro::TypedCapitals;
using nuvaro::WordPlace;
using Words = std::vector<std::string>;

// Runs tables of typed words through decideCorrection and TypedCapitals and compares the results
// with those written in each row. A word and its capitals go into the decision together with the
// engine's answer and the word's place; what comes back is the verdict and two facts about the
// first three suggestions. The later tables test TypedCapitals alone, first the two signs that a
// form is meant, then the capitals it lends to a suggestion. The cases share no state, so rows can
// be added or reordered freely.
TEST(CorrectionDecisionTest, TheFirstSuggestionReplacesTheWordOnlyWhenEveryRuleAllows) {
    enum class Outcome { Corrects, Keeps };
    struct Case {
        const char *why;
        const char *typed;
        Words answer;
        Outcome outcome;
        // The defaults describe a permitted answer whose first suggestion is no shortcut. They are
        // filled by position, so a row that sets a place must spell out both flags before it.
        bool permits = true;
        bool firstIsShortcut = false;
        WordPlace place = {};
    };
    // All false is not the default place: "teh" is corrected with an empty WordPlace and kept with
    // this one. The address and password places below each turn on one more flag and keep the
    // first one true.
    const WordPlace joined{false, false, false};
    const WordPlace address{true, true, false};
    const WordPlace password{true, false, true};
    // Rows that differ in one thing show which rule decides. "helo" is corrected because its own
    // spelling comes fourth, past the three suggestions that count, while "hel" is kept because
    // "Hel" comes second. "do not" among the three does not stop "dont" when the first suggestion
    // is marked a shortcut, yet "be cause" stops "becuase". The shortcut mark lifts only that
    // rule: the typed word among the three, a refusal or a joined place still keeps the word.
    const Case cases[] = {
            {"a typo alone", "teh", {"the", "ten", "tech"}, Outcome::Corrects},
            {"a typo at a sentence's start", "Teh", {"the", "ten", "tech"}, Outcome::Corrects},
            {"a held shift at the word's start", "TEh", {"the", "ten", "tech"}, Outcome::Corrects},
            {"a shortcut", "dont", {"don't", "font", "done"}, Outcome::Corrects},
            {"a shortcut beside several words",
             "dont",
             {"don't", "font", "do not"},
             Outcome::Corrects,
             true,
             true},
            {"a shortcut beside the typed word", "Im", {"I'm", "im", "in"}, Outcome::Keeps, true, true},
            {"a shortcut the engine refuses", "dont", {"don't", "do not"}, Outcome::Keeps, false, true},
            {"a shortcut joined to the text before",
             "dont",
             {"don't", "do not"},
             Outcome::Keeps,
             true,
             true,
             joined},
            {"the typed word fourth", "helo", {"hello", "help", "hell", "helo"}, Outcome::Corrects},
            {"the engine's refusal", "teh", {"the", "ten", "tech"}, Outcome::Keeps, false},
            {"no answer", "teh", {}, Outcome::Keeps},
            {"an empty first suggestion", "teh", {"", "ten"}, Outcome::Keeps},
            {"the typed word second, in another case", "hel", {"help", "Hel", "hello"}, Outcome::Keeps},
            {"the typed word third", "us", {"use", "up", "US"}, Outcome::Keeps},
            {"a held shift on a word the engine knows", "THe", {"the", "they", "there"}, Outcome::Keeps},
            {"several words among the first three",
             "becuase",
             {"because", "be cause", "be case"},
             Outcome::Keeps},
            {"a digit", "tehx2", {"the", "ten", "tech"}, Outcome::Keeps},
            {"an Arabic-Indic digit", "teh\u0663", {"the", "ten", "tech"}, Outcome::Keeps},
            {"an acronym", "TV", {"to", "tv's", "TB"}, Outcome::Keeps},
            {"a capital inside", "macOS", {"marcos", "macos", "mac"}, Outcome::Keeps},
            {"a capital at the end", "SpaceX", {"spaces", "space", "spacey"}, Outcome::Keeps},
            {"a capital second", "iPhone", {"phone", "iphone", "phones"}, Outcome::Keeps},
            {"a capital second, short", "eBay", {"bay", "ebay", "obey"}, Outcome::Keeps},
            {"joined to the text before", "teh", {"the", "ten", "tech"}, Outcome::Keeps, true, false, joined},
            {"an address field", "teh", {"the", "ten", "tech"}, Outcome::Keeps, true, false, address},
            {"a password", "teh", {"the", "ten", "tech"}, Outcome::Keeps, true, false, password},
            {"an Arabic correction",
             "\u0643\u062a\u0627",
             {"\u0643\u0646\u0627", "\u0643\u0646\u062a"},
             Outcome::Keeps},
            {"an accented correction", "cafe", {"caf\u00e9", "cafes"}, Outcome::Keeps},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // The capitals are built from the same string as the typed word, so the two arguments
        // always agree.
        const CorrectionDecision decision = nuvaro::decideCorrection(
                c.typed, TypedCapitals(c.typed), {c.answer, c.permits, c.firstIsShortcut}, c.place);
        EXPECT_EQ(decision.corrects, c.outcome == Outcome::Corrects);
    }
}

// The two facts are reported apart from the verdict, and they are tested here with a permitting
// engine and the default place.
TEST(CorrectionDecisionTest, ItTellsWhatTheFirstThreeHold) {
    struct Case {
        const char *typed;
        Words answer;
        bool typedWord;
        bool severalWords;
    };
    const Case cases[] = {
            {"teh", {"the", "ten", "tech", "teh", "t eh"}, false, false},
            {"teh", {"the", "Teh", "tech"}, true, false},
            {"alot", {"a lot", "slot", "allot"}, false, true},
            {"im", {"I'm", "in", "Im", "i m"}, true, false},
            {"im", {}, false, false},
    };
    for (const Case &c : cases) {
        const CorrectionDecision decision = nuvaro::decideCorrection(c.typed, TypedCapitals(c.typed),
                                                                     {c.answer, true, false}, WordPlace{});
        EXPECT_EQ(decision.typedWordAmongFirstThree, c.typedWord) << c.typed;
        EXPECT_EQ(decision.severalWordsAmongFirstThree, c.severalWords) << c.typed;
    }
}

// A capital counts as inside once a small letter has come before it, even with a digit or an
// apostrophe between, as in "b2B" and "o'Neil". "THe" has its capitals only at the front, so it
// reads as a shift held too long.
TEST(TypedCapitalsTest, CapitalsThatSayTheFormIsMeant) {
    struct Case {
        const char *typed;
        bool acronym;
        bool capitalInside;
    };
    // An acronym needs at least two letters, all capital: "T" is not one. Digits are passed over,
    // so "2GO" counts by its G and O.
    const Case cases[] = {
            {"tv", false, false},
            {"TV", true, false},
            {"T", false, false},
            {"Teh", false, false},
            {"THe", false, false},
            {"TEh", false, false},
            {"THE", true, false},
            {"macOS", false, true},
            {"iPhone", false, true},
            {"eBay", false, true},
            {"SpaceX", false, true},
            {"McDonald", false, true},
            {"hELLO", false, true},
            {"2GO", true, false},
            {"b2B", false, true},
            {"o'Neil", false, true},
            {"\u0643\u062a\u0628", false, false},  // Arabic letters have no case
            {"\u2139\ufe0fTV", true, false},       // the emoji built on a letter is no letter
            {"a\u2139\ufe0f", false, false},
    };
    for (const Case &c : cases) {
        const TypedCapitals capitals(c.typed);
        EXPECT_EQ(capitals.acronym(), c.acronym) << c.typed;
        EXPECT_EQ(capitals.capitalInside(), c.capitalInside) << c.typed;
    }
}

// Three outcomes are possible: an acronym makes the whole suggestion capital, a capital first
// letter raises only the suggestion's first, and otherwise the suggestion is left as it came.
TEST(TypedCapitalsTest, SuggestionsAreShownInTheCapitalsOfTheTypedWord) {
    struct Case {
        const char *typed;
        const char *suggestion;
        const char *shown;
    };
    // A single capital letter is no acronym, so "H" and "G2" give "Hello" and "Going", not "HELLO"
    // and "GOING". The first letter is sought past digits: "2Go" gives "Going".
    const Case cases[] = {
            {"hel", "hello", "hello"},
            {"Hel", "hello", "Hello"},
            {"HEL", "hello", "HELLO"},
            {"H", "hello", "Hello"},
            {"h", "hello", "hello"},
            {"2go", "going", "going"},
            {"2Go", "going", "Going"},
            {"2GO", "going", "GOING"},
            {"G2", "going", "Going"},
            {"macOS", "macos", "macos"},
            {"\u2139\ufe0fhel", "hello", "hello"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TypedCapitals(c.typed).shown(c.suggestion), c.shown) << c.typed;
    }
}

}  // namespace
