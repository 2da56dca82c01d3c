// Where a page of keys stands in a keyboard's page list. Both keyboards number their pages by one rule,
//
//     page = 100 * form + 10 * return block + 3 * field kind + page kind,
//
// so that the input controller can pick a page from the host field alone, and a ModeChange key can name
// its target by absolute index. The last digit (3 * field + kind) runs from 0 to 8: an index that ends in 9
// never holds keys, nor do 59 to 99, and the highest index is 158, so a keyboard has 159 page entries.
#pragma once

#include <cstdint>
#include <optional>

namespace nuvaro {

// The narrow form fills a phone in portrait; the wide form frames every row with side keys.
enum class KeyboardForm : int { Narrow = 0, Wide = 1 };
// The kind of text the host field takes.
enum class FieldKind : int { Default = 0, EmailAddress = 1, WebAddress = 2 };
// The three pages of one form, block and field kind; their ModeChange keys lead only to each other.
enum class PageKind : int { Letters = 0, Numbers = 1, Symbols = 2 };

// The host field's keyboard type (the platform's raw value) as the pages read it.
// The field opens on the numbers page: numbers and punctuation, number pad, phone pad, decimal pad.
constexpr bool opensOnNumbersPage(int keyboardType) {
    return keyboardType == 2 || keyboardType == 4 || keyboardType == 5 || keyboardType == 8;
}

// The field gets no automatic capitals, whatever it asks for, since it holds digits alone and no letter
// typed there is meant as a capital: number pad (4), phone pad (5), decimal pad (8) and the number pad of
// ASCII digits (11). Numbers and punctuation (2) opens on the numbers page but holds words too, and the
// name-or-phone pad (6) holds names: neither is one.
constexpr bool takesNoCapitals(int keyboardType) {
    return keyboardType == 4 || keyboardType == 5 || keyboardType == 8 || keyboardType == 11;
}

// The pages' kind of field: web address (3) and e-mail address (7) have pages of their own.
constexpr FieldKind fieldKind(int keyboardType) {
    switch (keyboardType) {
        case 3:
            return FieldKind::WebAddress;
        case 7:
            return FieldKind::EmailAddress;
        default:
            return FieldKind::Default;
    }
}

struct PageAddress {
    // How many values each part takes.
    static constexpr int formCount = 2;
    static constexpr int returnBlockCount = 6;
    static constexpr int fieldKindCount = 3;
    static constexpr int pageKindCount = 3;
    // Entries of a keyboard's page list: one past the highest page number.
    static constexpr std::intptr_t pageEntryCount = 159;

    KeyboardForm form = KeyboardForm::Narrow;
    // Which return key the page carries: 0 return, 1 next, 2 go, 3 search, 4 done, 5 send.
    int returnBlock = 0;
    FieldKind field = FieldKind::Default;
    PageKind kind = PageKind::Letters;

    friend constexpr bool operator==(const PageAddress &, const PageAddress &) = default;
};

// The page number of `address`; none when a part lies outside its range (a return block outside 0 to 5, or
// an enumeration value forced out of range by a cast).
constexpr std::optional<std::intptr_t> pageNumber(const PageAddress &address) {
    const auto form = static_cast<int>(address.form);
    const auto field = static_cast<int>(address.field);
    const auto kind = static_cast<int>(address.kind);
    if (form < 0 || form >= PageAddress::formCount || address.returnBlock < 0 ||
        address.returnBlock >= PageAddress::returnBlockCount || field < 0 ||
        field >= PageAddress::fieldKindCount || kind < 0 || kind >= PageAddress::pageKindCount) {
        return std::nullopt;
    }
    return 100 * form + 10 * address.returnBlock + 3 * field + kind;
}

// The address of a page number; none for a number that holds no keys (negative, ending in 9, 59 to 99,
// above 158).
constexpr std::optional<PageAddress> pageAddress(std::intptr_t page) {
    if (page < 0 || page >= PageAddress::pageEntryCount) return std::nullopt;
    const auto block = static_cast<int>(page % 100 / 10);
    const auto lastDigit = static_cast<int>(page % 10);
    if (block >= PageAddress::returnBlockCount || lastDigit == 9) return std::nullopt;
    return PageAddress{static_cast<KeyboardForm>(page / 100), block, static_cast<FieldKind>(lastDigit / 3),
                       static_cast<PageKind>(lastDigit % 3)};
}

}  // namespace nuvaro
