// The pages both keyboards share, one field kind at a time, and the few pages that depart from them.
//
// Each field kind has a letters, a numbers and a symbols page, written out below as most return blocks of
// the narrow form have them (`defaultFieldPages`, `emailFieldPages`, `webFieldPages`); the definition then
// puts each block's return key in place and frames the rows of the wide form with its side keys.
//
// The exceptions, by page number (100 × form + 10 × return block + 3 × field kind + page kind,
// PageAddress.h):
//   0, 1, 2, 50                         row 3: no period before the return key
//   3, 4, 5                             the return key's cap is "↲"
//   12, 102, 112, 122, 132, 142, 152    row 0: "!" and "÷" in place of "#" and "*"
//   101, 111, 121, 131, 141, 151        row 2: the signs "* # ? , '"
//   102, 112, 122, 132, 142, 152        row 2: the signs "* # ? , '"
// A language adds its own (ArabicKeyboard.cpp).

#include "Keyboard/Model/KeyboardLanguage.h"

#include <utility>
#include <vector>

namespace nuvaro {

namespace {

using namespace keyrecipes;
using Definition = KeyboardDefinition;
using KeyRecipe = Definition::KeyRecipe;
using Row = Definition::Row;
using PageRows = Definition::PageRows;

constexpr auto Character = Key::KeyType::Character;
constexpr auto Special = Key::KeyType::SpecialCharacter;
constexpr auto Shift = Key::KeyType::Shift;
constexpr auto Backspace = Key::KeyType::Backspace;
constexpr auto KeyboardChange = Key::KeyType::KeyboardChange;
constexpr auto LaunchEmoji = Key::KeyType::LaunchEmoji;
constexpr auto Space = Key::KeyType::Space;

constexpr auto Letters = PageKind::Letters;
constexpr auto Numbers = PageKind::Numbers;
constexpr auto Symbols = PageKind::Symbols;

// The three pages of one field kind.
struct FieldPages {
    PageRows letters;
    PageRows numbers;
    PageRows symbols;
};

// Row 3 of a letters page: the key to the numbers page, then the field kind's bottom keys.
Row lettersBottomRow(const Row &bottomKeys) {
    return row(modeChange("123", Numbers), bottomKeys);
}
// Row 3 of a numbers or symbols page: the key back to the letters page, then the field kind's bottom keys.
Row signsBottomRow(const Row &bottomKeys) {
    return row(modeChange("ABC", Letters), bottomKeys);
}
// Row 2 of a numbers page: the key to the symbols page, the signs, backspace.
Row numbersSignsRow(const Row &signs) {
    return row(modeChange("#+=", Symbols), signs, key(Backspace));
}
// Row 2 of a symbols page: the key to the numbers page, the signs, backspace.
Row symbolsSignsRow(const Row &signs) {
    return row(modeChange("123", Numbers), signs, key(Backspace));
}

PageRows lettersPage(const KeyboardLanguage &language, Key::KeyType kind, const Row &bottomKeys) {
    Row third = row(letters(kind, language.letterRows[2]), key(Backspace));
    if (language.shiftOnLettersPages) third.insert(third.begin(), key(Shift));
    return {letters(kind, language.letterRows[0]), letters(kind, language.letterRows[1]), third,
            lettersBottomRow(bottomKeys)};
}

Row digitRow(const KeyboardLanguage &language) {
    return letters(Special, language.digits);
}

KeyRecipe spaceKey(const KeyboardLanguage &language) {
    return key(Space, language.spaceCap);
}

// The bottom keys of the default field's pages on blocks 1 to 4, with a period before the return key, and
// without it (the exceptions).
Row defaultBottomKeys(const KeyboardLanguage &language) {
    return row(key(KeyboardChange), key(LaunchEmoji), spaceKey(language), key(Character, "."), blockReturn());
}
Row defaultBottomKeysWithoutPeriod(const KeyboardLanguage &language) {
    return row(key(KeyboardChange), key(LaunchEmoji), spaceKey(language), blockReturn());
}

FieldPages defaultFieldPages(const KeyboardLanguage &language) {
    const Row bottomKeys = defaultBottomKeys(language);
    const Row signs = letters(Special, ". , ? ! '");
    return {
            .letters = lettersPage(language, Character, bottomKeys),
            .numbers = {digitRow(language), letters(Special, language.numbersSigns), numbersSignsRow(signs),
                        signsBottomRow(bottomKeys)},
            .symbols = {letters(Special, "[ ] { } # % ^ * + ="), letters(Special, language.symbolsSigns),
                        symbolsSignsRow(signs), signsBottomRow(bottomKeys)},
    };
}

FieldPages emailFieldPages(const KeyboardLanguage &language) {
    const Row bottomKeys = row(key(KeyboardChange), spaceKey(language), key(Character, "@"),
                               key(Character, "."), blockReturn());
    const Row signs = letters(Special, "$ ! ~ & = # [ ]");
    const Row thirdSigns = letters(Special, ". _ - +");
    return {
            .letters = lettersPage(language, Special, bottomKeys),
            .numbers = {digitRow(language), signs, numbersSignsRow(thirdSigns), signsBottomRow(bottomKeys)},
            .symbols = {letters(Special, "` | { } ? % ^ * / '"), signs, symbolsSignsRow(thirdSigns),
                        signsBottomRow(bottomKeys)},
    };
}

FieldPages webFieldPages(const KeyboardLanguage &language) {
    const Row bottomKeys = row(key(KeyboardChange), letters(Special, ". / .com"), blockReturn());
    return {
            .letters = lettersPage(language, Special, bottomKeys),
            .numbers = {digitRow(language), letters(Special, "@ & % ? , = [ ]"),
                        numbersSignsRow(letters(Special, "_ : - +")), signsBottomRow(bottomKeys)},
            .symbols = {digitRow(language), letters(Special, "* $ # ! ' ^ [ ]"),
                        symbolsSignsRow(letters(Special, "~ ; ( )")), signsBottomRow(bottomKeys)},
    };
}

// The exceptions listed at the top of the file, but for the return key's cap.
std::vector<Definition::RowOverride> sharedRowOverrides(const KeyboardLanguage &language) {
    const Row bottomKeysWithoutPeriod = defaultBottomKeysWithoutPeriod(language);
    const Row symbolsTopWithDivide = letters(Special, "[ ] { } ! % ^ ÷ + =");
    const Row wideSigns = letters(Special, "* # ? , '");
    return {
            {{0, 50}, 3, lettersBottomRow(bottomKeysWithoutPeriod)},
            {{1, 2}, 3, signsBottomRow(bottomKeysWithoutPeriod)},
            {{12, 102, 112, 122, 132, 142, 152}, 0, symbolsTopWithDivide},
            {{101, 111, 121, 131, 141, 151}, 2, numbersSignsRow(wideSigns)},
            {{102, 112, 122, 132, 142, 152}, 2, symbolsSignsRow(wideSigns)},
    };
}

void setPages(Definition &definition, FieldKind field, FieldPages pages) {
    definition.page(field, Letters) = std::move(pages.letters);
    definition.page(field, Numbers) = std::move(pages.numbers);
    definition.page(field, Symbols) = std::move(pages.symbols);
}

}  // namespace

KeyboardDefinition KeyboardLanguage::definition() const {
    Definition definition;
    setPages(definition, FieldKind::Default, defaultFieldPages(*this));
    setPages(definition, FieldKind::EmailAddress, emailFieldPages(*this));
    setPages(definition, FieldKind::WebAddress, webFieldPages(*this));

    definition.rowOverrides = sharedRowOverrides(*this);
    definition.rowOverrides.insert(definition.rowOverrides.end(), rowOverrides.begin(), rowOverrides.end());

    constexpr Key::KeyType returnTypes[] = {Key::KeyType::Return,      Key::KeyType::Return,
                                            Key::KeyType::Return_II,   Key::KeyType::Return_Search,
                                            Key::KeyType::Return_Done, Key::KeyType::Return_Send};
    for (std::size_t block = 0; block < definition.returnKeys.size(); ++block) {
        definition.returnKeys[block] = {returnTypes[block], returnCaps[block]};
    }
    definition.returnCapOverrides = {{{3, 4, 5}, "↲"}};
    return definition;
}

}  // namespace nuvaro
