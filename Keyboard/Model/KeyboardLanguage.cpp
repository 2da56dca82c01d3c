#include "Keyboard/Model/KeyboardLanguage.h"

namespace nuvaro {

namespace {

using namespace keyrecipes;
using Definition = KeyboardDefinition;
using Row = Definition::Row;

constexpr auto Character = Key::KeyType::Character;
constexpr auto Special = Key::KeyType::SpecialCharacter;
constexpr auto Shift = Key::KeyType::Shift;
constexpr auto Backspace = Key::KeyType::Backspace;
constexpr auto KeyboardChange = Key::KeyType::KeyboardChange;
constexpr auto LaunchEmoji = Key::KeyType::LaunchEmoji;
constexpr auto Space = Key::KeyType::Space;

constexpr auto Narrow = KeyboardForm::Narrow;
constexpr auto Wide = KeyboardForm::Wide;
constexpr auto Default = FieldKind::Default;
constexpr auto Email = FieldKind::EmailAddress;
constexpr auto Letters = PageKind::Letters;
constexpr auto Numbers = PageKind::Numbers;
constexpr auto Symbols = PageKind::Symbols;

}  // namespace

KeyboardDefinition KeyboardLanguage::definition() const {
    const auto space = key(Space, spaceCap);
    const Row digitRow = letters(Special, digits);
    const auto lettersRows = [&](Key::KeyType kind) {
        Row bottom = row(letters(kind, letterRows[2]), key(Backspace));
        if (shiftOnLettersPages) bottom.insert(bottom.begin(), key(Shift));
        return std::array<Row, 3>{letters(kind, letterRows[0]), letters(kind, letterRows[1]), bottom};
    };
    const auto toNumbers = modeChange("123", Numbers);
    const auto toSymbols = modeChange("#+=", Symbols);
    const auto toLetters = modeChange("ABC", Letters);

    // Default field: the bottom rows as blocks 1 to 4 have them, with a period before the return key.
    const Row defaultTail =
            row(key(KeyboardChange), key(LaunchEmoji), space, key(Character, "."), blockReturn());
    const Row defaultSigns = letters(Special, ". , ? ! '");
    // Block 0, and block 5's letters page, have no period there.
    const Row tailWithoutPeriod = row(key(KeyboardChange), key(LaunchEmoji), space, blockReturn());
    const Row symbolsTop = letters(Special, "[ ] { } # % ^ * + =");
    const Row symbolsTopWithDivide = letters(Special, "[ ] { } ! % ^ ÷ + =");
    const Row wideSigns = letters(Special, "* # ? , '");

    const Row emailTail =
            row(key(KeyboardChange), space, key(Character, "@"), key(Character, "."), blockReturn());
    const Row emailSigns = letters(Special, "$ ! ~ & = # [ ]");
    const Row emailThird = letters(Special, ". _ - +");
    const Row webTail = row(key(KeyboardChange), letters(Special, ". / .com"), blockReturn());

    const auto plainLetters = lettersRows(Character);
    const auto specialLetters = lettersRows(Special);

    Definition definition;
    definition.pages = {{
            {{
                    {plainLetters[0], plainLetters[1], plainLetters[2], row(toNumbers, defaultTail)},
                    {
                            digitRow,
                            letters(Special, numbersSigns),
                            row(toSymbols, defaultSigns, key(Backspace)),
                            row(toLetters, defaultTail),
                    },
                    {
                            symbolsTop,
                            letters(Special, symbolsSigns),
                            row(toNumbers, defaultSigns, key(Backspace)),
                            row(toLetters, defaultTail),
                    },
            }},
            {{
                    {specialLetters[0], specialLetters[1], specialLetters[2], row(toNumbers, emailTail)},
                    {
                            digitRow,
                            emailSigns,
                            row(toSymbols, emailThird, key(Backspace)),
                            row(toLetters, emailTail),
                    },
                    {
                            letters(Special, "` | { } ? % ^ * / '"),
                            emailSigns,
                            row(toNumbers, emailThird, key(Backspace)),
                            row(toLetters, emailTail),
                    },
            }},
            {{
                    {specialLetters[0], specialLetters[1], specialLetters[2], row(toNumbers, webTail)},
                    {
                            digitRow,
                            letters(Special, "@ & % ? , = [ ]"),
                            row(toSymbols, letters(Special, "_ : - +"), key(Backspace)),
                            row(toLetters, webTail),
                    },
                    {
                            digitRow,
                            letters(Special, "* $ # ! ' ^ [ ]"),
                            row(toNumbers, letters(Special, "~ ; ( )"), key(Backspace)),
                            row(toLetters, webTail),
                    },
            }},
    }};

    constexpr auto all = Definition::allBlocks;
    definition.rowOverrides = {
            {Narrow, Definition::blocks({0, 5}), Default, Letters, 3, row(toNumbers, tailWithoutPeriod)},
            {Narrow, Definition::blocks({0}), Default, Numbers, 3, row(toLetters, tailWithoutPeriod)},
            {Narrow, Definition::blocks({0}), Default, Symbols, 3, row(toLetters, tailWithoutPeriod)},
            {Narrow, Definition::blocks({1}), Default, Symbols, 0, symbolsTopWithDivide},
            {Wide, all, Default, Numbers, 2, row(toSymbols, wideSigns, key(Backspace))},
            {Wide, all, Default, Symbols, 2, row(toNumbers, wideSigns, key(Backspace))},
            {Wide, all, Default, Symbols, 0, symbolsTopWithDivide},
    };
    definition.rowOverrides.insert(definition.rowOverrides.end(), rowOverrides.begin(), rowOverrides.end());

    constexpr Key::KeyType returnTypes[] = {Key::KeyType::Return,      Key::KeyType::Return,
                                            Key::KeyType::Return_II,   Key::KeyType::Return_Search,
                                            Key::KeyType::Return_Done, Key::KeyType::Return_Send};
    for (std::size_t block = 0; block < definition.returnKeys.size(); ++block) {
        definition.returnKeys[block] = {returnTypes[block], returnCaps[block]};
    }
    definition.returnCapOverrides = {{Narrow, Definition::blocks({0}), Email, "↲"}};
    return definition;
}

}  // namespace nuvaro
