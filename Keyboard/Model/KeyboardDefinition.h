// A keyboard's pages as data, and the one generator that turns that data into a `Keyboard`.
//
// Every keyboard has one shape: for each form, return block and field kind (PageAddress.h) a letters, a
// numbers and a symbols page of four rows. A definition holds
// - the nine narrow pages as most return blocks have them (three field kinds by three page kinds), with a
//   placeholder where the block's return key goes and ModeChange keys that name the kind of page they lead
//   to;
// - the rows that differ on some pages, as row overrides by page number;
// - the return key of each block, and the few pages where its cap differs.
// `build()` walks the page addresses in the keyboard's order, takes each row from the override that matches
// it or else from the page, frames every row of a wide page with the side keys, gives each ModeChange key
// the absolute number of its target page and puts the block's return key in place of the placeholder.
//
// Key identity: each position of the keyboard receives a `Key` object of its own, made right before it is
// added. A build therefore draws one number from the key counter per key, in the order of adding (pages in
// build order, rows top to bottom, keys left to right): the numbers of one build increase in that order,
// are consecutive unless another thread makes keys meanwhile, and every number of a later build is higher.
//
// Key forms (what each kind of key is given after it is made):
// - Character, SpecialCharacter: `setLetter` with the text;
// - Other: `setLetter`, then both outputs set to the text as it stands;
// - ModeChange: the text as upper-case cap, the target as `toMode`;
// - Space: the text as upper-case cap, a single space as both outputs;
// - the five return kinds: the cap, when the block has one, as upper-case cap; "\n" as both outputs;
// - adjust_Left, adjust_Right: the text as lower-case, then as upper-case cap;
// - every other kind: nothing.
//
// Threads: `build()` draws from the process-wide key counter and leaves the definition unchanged; the
// keyboard it returns belongs to the caller.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "Keyboard/Model/KeyboardModel.h"
#include "Keyboard/Model/PageAddress.h"

namespace nuvaro {

class KeyboardDefinition {
  public:
    static constexpr std::size_t rowCount = 4;

    // One key before it exists. Texts are views of string literals: a definition is static data.
    struct KeyRecipe {
        Key::KeyType type = Key::KeyType::Other;
        // The letter of a Character, SpecialCharacter or Other key; the cap of a ModeChange, Space,
        // adjust_Left or adjust_Right key. Empty: none.
        std::string_view text;
        // ModeChange: the page of the same form, block and field kind that the key leads to.
        PageKind target = PageKind::Letters;
        // Stands for the return key of the page's block; `type` and `text` are then not read.
        bool blockReturn = false;
    };
    using Row = std::vector<KeyRecipe>;
    using PageRows = std::array<Row, rowCount>;

    // Replaces row `row` of each page in `pages` (page numbers, PageAddress.h). At most one override
    // matches a row.
    struct RowOverride {
        std::vector<std::intptr_t> pages;
        std::size_t row;
        Row keys;
    };

    struct ReturnKey {
        Key::KeyType type;
        std::string_view cap;  // empty: the key has no cap
    };
    // Gives the return key of each page in `pages` another cap.
    struct ReturnCapOverride {
        std::vector<std::intptr_t> pages;
        std::string_view cap;
    };

    // [field kind][page kind]: the narrow page as most blocks have it, without frame.
    std::array<std::array<PageRows, PageAddress::pageKindCount>, PageAddress::fieldKindCount> pages;
    PageRows &page(FieldKind field, PageKind kind) {
        return pages[static_cast<std::size_t>(field)][static_cast<std::size_t>(kind)];
    }
    const PageRows &page(FieldKind field, PageKind kind) const {
        return pages[static_cast<std::size_t>(field)][static_cast<std::size_t>(kind)];
    }
    std::vector<RowOverride> rowOverrides;
    std::array<ReturnKey, PageAddress::returnBlockCount> returnKeys;
    std::vector<ReturnCapOverride> returnCapOverrides;

    // A new keyboard with the 108 pages of the definition, filled form by form (narrow, wide), within a form
    // field kind by field kind, within a field kind block by block, within a block letters, numbers, symbols;
    // the 51 page numbers that hold no keys are empty pages.
    std::shared_ptr<Keyboard> build() const;

  private:
    // The keys of one row of the page at `address` as `build()` places them: the override or the page's
    // row, framed on a wide page, with the block's return key (its cap in `text`) for the placeholder.
    Row resolvedRow(const PageAddress &address, std::size_t row) const;
};

// Helpers for writing definitions as data.
namespace keyrecipes {

inline KeyboardDefinition::KeyRecipe key(Key::KeyType type, std::string_view text = {}) {
    return {type, text};
}
inline KeyboardDefinition::KeyRecipe modeChange(std::string_view cap, PageKind target) {
    return {Key::KeyType::ModeChange, cap, target};
}
inline KeyboardDefinition::KeyRecipe blockReturn() {
    return {Key::KeyType::Return, {}, PageKind::Letters, true};
}

// A run of letter keys of one kind from their texts separated by single spaces: "Q W E".
KeyboardDefinition::Row letters(Key::KeyType type, std::string_view texts);

inline void appendTo(KeyboardDefinition::Row &row, const KeyboardDefinition::KeyRecipe &key) {
    row.push_back(key);
}
inline void appendTo(KeyboardDefinition::Row &row, const KeyboardDefinition::Row &keys) {
    row.insert(row.end(), keys.begin(), keys.end());
}

// A row from single keys and runs, in order.
template <typename... Parts>
KeyboardDefinition::Row row(const Parts &...parts) {
    KeyboardDefinition::Row result;
    (appendTo(result, parts), ...);
    return result;
}

}  // namespace keyrecipes
}  // namespace nuvaro
