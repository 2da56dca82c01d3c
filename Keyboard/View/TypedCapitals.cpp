/*
 * Reduces a typed word to five flags about the case of its letters and applies them to
 * suggestions. `lettersOf` filters the word first, the constructor sets the flags from what is
 * left, and `shown` reads three of them to choose the capitals.
 */
#include "Keyboard/View/TypedCapitals.h"

#include <algorithm>

#include "Platform/Text/CharacterSet.h"
#include "Platform/Text/Text.h"

namespace nuvaro {

namespace {

bool isLetter(std::string_view character) {
    const std::u32string codePoints = ns::utf8ToUtf32(character).value_or(std::u32string());
    return !codePoints.empty() && ns::CharacterSet::letters().contains(codePoints.front()) &&
           std::none_of(codePoints.begin(), codePoints.end(),
                        [](char32_t c) { return ns::CharacterSet::emojiParts().contains(c); });
}

// A letter that has a lower-case form: typed as a capital. A letter without case (an Arabic one) is none.
bool isCapital(std::string_view letter) {
    return ns::lowercased(letter) != letter;
}

bool isLowerCase(std::string_view letter) {
    return ns::uppercased(letter) != letter;
}

std::string firstCharacterCapitalized(const std::string &text) {
    if (text.empty()) {
        return text;
    }
    const std::string_view first = ns::graphemes(text).front();
    return ns::capitalized(first) + text.substr(first.size());
}

}  // namespace

std::vector<std::string_view> lettersOf(std::string_view word) {
    std::vector<std::string_view> letters;
    for (const std::string_view character : ns::graphemes(word)) {
        if (isLetter(character)) {
            letters.push_back(character);
        }
    }
    return letters;
}

TypedCapitals::TypedCapitals(std::string_view word) {
    const std::vector<std::string_view> letters = lettersOf(word);
    // A word without letters, such as "123", leaves every flag false, and `shown` then returns the
    // suggestion unchanged.
    if (letters.empty()) {
        return;
    }
    std::string all;
    bool lowerCaseSeen = false;
    for (const std::string_view letter : letters) {
        all += letter;
        // The capital test comes before this letter is noted as lower-case, so a letter never
        // counts as following itself. In "iPhone" the "i" is noted and the "P" sets the flag; in
        // "THe" nothing does.
        capitalInside_ = capitalInside_ || (lowerCaseSeen && isCapital(letter));
        lowerCaseSeen = lowerCaseSeen || isLowerCase(letter);
    }
    allCapitals_ = ns::uppercased(all) == all;
    oneLetter_ = letters.size() == 1;
    firstCapital_ = ns::uppercased(letters.front()) == letters.front();
    acronym_ = !oneLetter_ && std::all_of(letters.begin(), letters.end(), isCapital);
}

std::string TypedCapitals::shown(const std::string &suggestion) const {
    // Tested before `allCapitals_`, which a single capital also satisfies: "T" turns "the" into
    // "The", not "THE".
    if (oneLetter_) {
        return firstCapital_ ? firstCharacterCapitalized(suggestion) : suggestion;
    }
    if (allCapitals_) {
        return ns::uppercased(suggestion);
    }
    return firstCapital_ ? firstCharacterCapitalized(suggestion) : suggestion;
}

}  // namespace nuvaro
