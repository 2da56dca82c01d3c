// Checks that hold for the key pages of every keyboard, shared by the English and Arabic tests. Each reads
// only the built `Keyboard`, never the definition it came from.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Keyboard/Model/KeyboardModel.h"
#include "Keyboard/Model/PageAddress.h"

namespace nuvaro_test {

// What differs between the keyboards in the keys that every page has.
struct KeyboardTraits {
    std::string_view name;
    std::string_view spaceCap;
    // Per return block: the return key's kind and cap (none: no cap).
    std::array<nuvaro::Key::KeyType, nuvaro::PageAddress::returnBlockCount> returnTypes;
    std::array<std::optional<std::string_view>, nuvaro::PageAddress::returnBlockCount> returnCaps;
    // The cap of the return key on the narrow e-mail pages of block 0.
    std::string_view narrowEmailBlock0ReturnCap;
};

// Every address of the page scheme, in page-number order.
std::vector<nuvaro::PageAddress> allPageAddresses();
// "wide e-mail address numbers", for messages and tables.
std::string describeGroup(nuvaro::KeyboardForm form, nuvaro::FieldKind field, nuvaro::PageKind kind);

// The page at `address`; fails the test and returns nullptr when it is missing.
const nuvaro::Page *pageAt(const nuvaro::Keyboard &keyboard, const nuvaro::PageAddress &address);
// A row without its first and last key on a wide page (the frame), as it stands on a narrow page.
std::vector<std::shared_ptr<nuvaro::Key>> rowInsideFrame(const nuvaro::Page &page, nuvaro::KeyboardForm form,
                                                         std::size_t row);

// Compares a listing with the checked-in file at `relativePath` under the source tree, reporting the first
// line that differs. With NUVARO_UPDATE_GOLDEN set in the environment it writes the file instead; review
// the difference before committing it.
void expectMatchesGolden(const std::string &listing, const std::string &relativePath);

// 159 entries; the 108 numbers of the scheme hold exactly four rows, every other entry is a page without
// rows.
void expectPageEntries(const nuvaro::Keyboard &keyboard);

// Each kind of key carries exactly the properties of its form, and only the kinds that a keyboard uses
// occur (no Period, no Settings).
void expectKeyForms(const nuvaro::Keyboard &keyboard, const KeyboardTraits &traits);

// The ModeChange keys of a page are exactly those of its kind, in their places (letters: "123" first in row
// 3; numbers: "#+=" first in row 2, "ABC" first in row 3; symbols: "123" first in row 2, "ABC" first in row
// 3, inside the frame on wide pages), each leading to the right page of its own form, block and field.
void expectModeChangeKeys(const nuvaro::Keyboard &keyboard);

// Each page has one return key, the block's, last in row 3 (before dismiss_Self on a wide page).
void expectReturnKeys(const nuvaro::Keyboard &keyboard, const KeyboardTraits &traits);

// Wide pages begin and end every row with the side keys; those kinds of key stand nowhere else.
void expectWideFrame(const nuvaro::Keyboard &keyboard);

// The rows that differ from the same row of another page, ignoring the return key (checked on its own) and
// ModeChange targets taken relative to each page's own block: key "<form> <field> <kind> row <n>", value
// the blocks on which the row differs, as "1 2 3".
using RowDifferences = std::map<std::string, std::string>;
// Blocks 1 to 5 against block 0 of the same form.
RowDifferences rowsDifferingFromBlock0(const nuvaro::Keyboard &keyboard);
// Wide pages, frame removed, against the narrow page 100 lower.
RowDifferences wideRowsDifferingFromNarrow(const nuvaro::Keyboard &keyboard);

// No key object stands twice in one keyboard or in both of two keyboards; the numbers of each build are
// consecutive (one per key), and those of `later` are all above those of `earlier`.
void expectDistinctKeys(const nuvaro::Keyboard &earlier, const nuvaro::Keyboard &later);

std::size_t keyCount(const nuvaro::Keyboard &keyboard);
std::size_t keyCount(const nuvaro::Page &page);

}  // namespace nuvaro_test
