#pragma once

// The capitals of a typed word, read once from its letters alone: a digit or a sign has no case, so a number
// takes no capitals and "2nd" is no capital word; an emoji built on a letter ("ℹ️") is no letter.
//
// Two readings come from them. The bar shows every suggestion in the typed word's capitals (`shown`). And
// two ways of typing capitals say that the form is meant, so that the word is never auto-corrected: capitals
// on every letter (an acronym, "TV") and a capital after a lower-case letter (shift pressed inside the word,
// "macOS", "iPhone"). A held shift at the word's start ("THe", "TEh") says neither.
//
// A value; any thread.

#include <string>
#include <string_view>
#include <vector>

namespace nuvaro {

// The characters of `word` (user-perceived characters) that are letters, in their order: a letter with the
// marks that follow it. A mark makes no letter of what it follows (the variation selector after a heart),
// nor is a character that holds a part of an emoji a letter ("ℹ️", U+2139 U+FE0F).
std::vector<std::string_view> lettersOf(std::string_view word);

class TypedCapitals {
  public:
    explicit TypedCapitals(std::string_view word);

    // `suggestion` as the bar shows it for the typed word: one letter with its first capital; two or more
    // letters of which none has a lower-case form left, upper-cased; else with the first letter's capital.
    std::string shown(const std::string &suggestion) const;

    // Two or more letters, every one typed as a capital: an acronym ("TV", "UN"), written so on purpose.
    bool acronym() const { return acronym_; }
    // A capital follows a lower-case letter ("macOS", "SpaceX", "eBay"): shift was pressed inside the word.
    bool capitalInside() const { return capitalInside_; }

  private:
    bool oneLetter_ = false;
    bool firstCapital_ = false;
    // Upper-casing the letters leaves them as they are: true also for letters without case (Arabic ones),
    // which is why an acronym needs its own flag.
    bool allCapitals_ = false;
    bool acronym_ = false;
    bool capitalInside_ = false;
};

}  // namespace nuvaro
