/*
 * Expands a compact keyboard description into a full set of keys. build walks every combination of
 * form, field, return block and page kind, asks resolvedRow for the finished recipes of each row,
 * and lets makeKey turn each recipe into a new Key. resolvedRow settles everything that depends on
 * the page: row overrides, the return key and the side keys of wide pages. The definition itself
 * is only read, so it can be built from repeatedly.
 */
#include "Keyboard/Model/KeyboardDefinition.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace nuvaro {

namespace {

using KeyType = Key::KeyType;
using KeyRecipe = KeyboardDefinition::KeyRecipe;
using Row = KeyboardDefinition::Row;

// The side keys that begin and end each row of every wide page, of every keyboard.
const std::array<std::pair<KeyRecipe, KeyRecipe>, KeyboardDefinition::rowCount> &wideFrame() {
    // Indexed by row number, so the order of the pairs is the order of the rows from 0. Built once
    // and shared by all definitions.
    static const std::array<std::pair<KeyRecipe, KeyRecipe>, KeyboardDefinition::rowCount> frame = {{
            {keyrecipes::key(KeyType::adjust_Left, "❮"), keyrecipes::key(KeyType::adjust_Right, "❯")},
            {keyrecipes::key(KeyType::Other, "#"), keyrecipes::key(KeyType::Other, "?")},
            {keyrecipes::key(KeyType::Other, "@"), keyrecipes::key(KeyType::Other, "!")},
            {keyrecipes::key(KeyType::Other, "*"), keyrecipes::key(KeyType::dismiss_Self)},
    }};
    return frame;
}

// An empty list matches no page.
bool listsPage(const std::vector<std::intptr_t> &pages, std::intptr_t page) {
    return std::find(pages.begin(), pages.end(), page) != pages.end();
}

// The caller works out toMode, and only a ModeChange key stores it; for other types it is ignored.
std::shared_ptr<Key> makeKey(const KeyRecipe &recipe, std::optional<std::intptr_t> toMode) {
    auto key = std::make_shared<Key>(recipe.type);
    const std::string text(recipe.text);
    switch (recipe.type) {
        case KeyType::Character:
        case KeyType::SpecialCharacter:
            key->setLetter(text);
            break;
        case KeyType::Other:
            key->setLetter(text);
            // A side key types its sign as it stands in both cases.
            key->uppercaseOutput = text;
            key->lowercaseOutput = text;
            break;
        case KeyType::ModeChange:
            key->uppercaseKeyCap = text;
            key->toMode = toMode;
            break;
        case KeyType::Space:
            key->uppercaseKeyCap = text;
            key->uppercaseOutput = " ";
            key->lowercaseOutput = " ";
            break;
        case KeyType::Return:
        case KeyType::Return_II:
        case KeyType::Return_Send:
        case KeyType::Return_Search:
        case KeyType::Return_Done:
            // An empty text leaves the cap as the Key constructor set it; the line-break output is
            // set either way.
            if (!text.empty()) key->uppercaseKeyCap = text;
            key->uppercaseOutput = "\n";
            key->lowercaseOutput = "\n";
            break;
        case KeyType::adjust_Left:
        case KeyType::adjust_Right:
            // These keys get a cap for both cases but no output here.
            key->lowercaseKeyCap = text;
            key->uppercaseKeyCap = text;
            break;
        // Types not listed, such as Shift, Backspace and dismiss_Self, stay as constructed, and
        // any text in their recipe is dropped.
        default:
            break;
    }
    return key;
}

}  // namespace

KeyboardDefinition::Row KeyboardDefinition::resolvedRow(const PageAddress &address, std::size_t row) const {
    // Dereferenced without a check, so the address must be one that has a page number.
    const std::intptr_t number = *pageNumber(address);
    const Row *keys = &page(address.field, address.kind)[row];
    // The first matching override wins and replaces the whole row, so the order of the list
    // matters. Wide side keys are added afterwards and must not be part of an override.
    for (const RowOverride &override : rowOverrides) {
        if (override.row == row && listsPage(override.pages, number)) {
            keys = &override.keys;
            break;
        }
    }

    Row result;
    result.reserve(keys->size() + 2);
    const bool wide = address.form == KeyboardForm::Wide;
    if (wide) result.push_back(wideFrame()[row].first);
    for (const KeyRecipe &recipe : *keys) {
        // A blockReturn recipe is a placeholder: the same row serves every return block, and the
        // address's block picks the real key.
        if (!recipe.blockReturn) {
            result.push_back(recipe);
            continue;
        }
        const ReturnKey &returnKey = returnKeys[static_cast<std::size_t>(address.returnBlock)];
        KeyRecipe resolved{returnKey.type, returnKey.cap};
        // Only the cap changes here; the key type still comes from the block. Again the first
        // match wins.
        for (const ReturnCapOverride &override : returnCapOverrides) {
            if (listsPage(override.pages, number)) {
                resolved.text = override.cap;
                break;
            }
        }
        result.push_back(resolved);
    }
    if (wide) result.push_back(wideFrame()[row].second);
    return result;
}

std::shared_ptr<Keyboard> KeyboardDefinition::build() const {
    auto keyboard = std::make_shared<Keyboard>();
    // The nesting fixes the order in which keys are created and added, so reordering the loops
    // changes that sequence. Two forms, three fields, six blocks and three kinds give 108 pages.
    for (const KeyboardForm form : {KeyboardForm::Narrow, KeyboardForm::Wide}) {
        for (const FieldKind field : {FieldKind::Default, FieldKind::EmailAddress, FieldKind::WebAddress}) {
            for (int block = 0; block < PageAddress::returnBlockCount; ++block) {
                for (const PageKind kind : {PageKind::Letters, PageKind::Numbers, PageKind::Symbols}) {
                    const PageAddress address{form, block, field, kind};
                    const std::intptr_t page = *pageNumber(address);
                    for (std::size_t row = 0; row < rowCount; ++row) {
                        for (const KeyRecipe &recipe : resolvedRow(address, row)) {
                            std::optional<std::intptr_t> toMode;
                            if (recipe.type == KeyType::ModeChange) {
                                // Only the page kind changes, so switching from letters to symbols
                                // stays within the same form, return block and field.
                                toMode = pageNumber({form, block, field, recipe.target});
                            }
                            keyboard->addKey(makeKey(recipe, toMode), static_cast<std::intptr_t>(row), page);
                        }
                    }
                }
            }
        }
    }
    return keyboard;
}

namespace keyrecipes {

// Splits at single spaces: "Q W" gives Q, then W. A trailing space adds nothing, but two spaces in
// a row give a recipe with empty text. Multi-byte UTF-8 signs stay whole, since no byte inside
// them equals a space.
KeyboardDefinition::Row letters(Key::KeyType type, std::string_view texts) {
    KeyboardDefinition::Row run;
    while (!texts.empty()) {
        const std::size_t end = texts.find(' ');
        run.push_back(key(type, texts.substr(0, end)));
        // Needed to end the loop: npos + 1 wraps to 0, so nothing would be removed and the last
        // text would repeat forever.
        if (end == std::string_view::npos) break;
        texts.remove_prefix(end + 1);
    }
    return run;
}

}  // namespace keyrecipes
}  // namespace nuvaro
