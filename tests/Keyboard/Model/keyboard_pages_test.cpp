// The invariants that hold for the key pages of both keyboards, checked on each. Every check reads only the
// built `Keyboard`, never the data it was built from.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Keyboard/Model/ArabicKeyboard.h"
#include "Keyboard/Model/DefaultKeyboard.h"
#include "Keyboard/Model/KeyboardModel.h"
#include "Keyboard/Model/PageAddress.h"
#include "Keyboard/Model/PageListing.h"
#include "Platform/Text/Text.h"
#include "tests/support/golden_file.h"

namespace nuvaro {
namespace {

using KeyType = Key::KeyType;
using KeyRow = std::vector<std::shared_ptr<Key>>;

// What differs between the keyboards in the keys that every page has.
struct KeyboardTraits {
    // Used as gtest's test-name suffix and by PrintTo, so it must differ between the cases and
    // hold only characters that gtest accepts in a name.
    std::string_view name;
    // Expected cap of every Space key. expectedFields builds the whole Space form from it, and the
    // last checks of EveryBuildMakesNewKeysWhateverTheField compare against it too.
    std::string_view spaceCap;
    // Per return block: the return key's kind and cap (none: no cap).
    std::array<Key::KeyType, PageAddress::returnBlockCount> returnTypes;
    // An absent cap is not the same as an empty one: expectReturnKeys compares optionals, so
    // std::nullopt here requires the key to have no cap at all.
    std::array<std::optional<std::string_view>, PageAddress::returnBlockCount> returnCaps;
    // The cap of the return key on the narrow e-mail pages of block 0.
    std::string_view narrowEmailBlock0ReturnCap;
};

// The rows that differ from the same row of another page, ignoring the return key (checked on its own) and
// ModeChange targets taken relative to each page's own block: key "<form> <field> <kind> row <n>", value
// the blocks on which the row differs, as "1 2 3".
using RowDifferences = std::map<std::string, std::string>;

// The axes that both row comparisons loop over. With the six return blocks they span 2 × 3 × 3 × 6
// = 108 addresses. An enumerator added to the page scheme must be added here as well, or those
// comparisons pass over its pages without a failure.
constexpr KeyboardForm forms[] = {KeyboardForm::Narrow, KeyboardForm::Wide};
constexpr FieldKind fields[] = {FieldKind::Default, FieldKind::EmailAddress, FieldKind::WebAddress};
constexpr PageKind kinds[] = {PageKind::Letters, PageKind::Numbers, PageKind::Symbols};

// The same five kinds share one case in expectedFields. A new return kind has to go into both
// places: here so that the key is found and left out of row comparisons, there so that its form is
// known.
bool isReturnType(KeyType type) {
    constexpr KeyType returnTypes[] = {KeyType::Return, KeyType::Return_II, KeyType::Return_Send,
                                       KeyType::Return_Search, KeyType::Return_Done};
    return std::ranges::find(returnTypes, type) != std::end(returnTypes);
}

// The quotes keep an empty text ("") apart from an absent one, and a text that reads none apart
// from the bare word none.
std::string show(const std::optional<std::string> &text) {
    return text ? "\"" + *text + "\"" : std::string("none");
}

// Dereferences the page number unchecked, so the address must belong to the scheme. The callers
// take theirs from allPageAddresses, where that holds.
std::string pageLabel(const PageAddress &address) {
    return "page " + std::to_string(*pageNumber(address));
}

// A key's properties with its target taken relative to the letters page of `address`'s own block, so that
// equal keys on two blocks or two forms give equal texts; the return key stands as "return".
std::string relativeSignature(const Key &key, const PageAddress &address) {
    // Kind, cap and output of the return key are dropped because they depend on the block. Its
    // position still counts, since the word takes its place in the row's text.
    if (isReturnType(key.type)) return "return";
    std::string text(keyTypeName(key.type));
    // All four texts go in, so two keys that look alike but type something different still count
    // as different.
    text += " " + show(key.uppercaseKeyCap) + " " + show(key.lowercaseKeyCap) + " " +
            show(key.uppercaseOutput) + " " + show(key.lowercaseOutput);
    // An absolute target would make every ModeChange row differ between blocks. Page 10's "123"
    // key leads to 11 and page 0's to 1; taken from their own letters pages 10 and 0, both read
    // "+1". A key leading back to letters reads "+0".
    if (key.toMode) {
        PageAddress letters = address;
        letters.kind = PageKind::Letters;
        text += " -> +" + std::to_string(*key.toMode - *pageNumber(letters));
    }
    return text;
}

// Keys are joined in order, each closed by a separator, so a missing, extra or swapped key changes
// the text. An empty row gives an empty text.
std::string relativeSignature(const KeyRow &row, const PageAddress &address) {
    std::string text;
    for (const auto &key : row) text += relativeSignature(*key, address) + "; ";
    return text;
}

// Blocks are appended in call order, not sorted. Both callers visit the blocks upwards and report
// a row at most once per block, which is why the result can be compared with a literal such as "1
// 2 3 4".
void addDifference(RowDifferences &differences, const std::string &group, std::size_t row, int block) {
    // operator[] creates the entry on the first difference, so rows without one have no entry in
    // the map.
    std::string &blocks = differences[group + " row " + std::to_string(row)];
    if (!blocks.empty()) blocks += " ";
    blocks += std::to_string(block);
}

// What a key must carry, given its kind. A default-constructed value means no caps, no outputs and
// no target, which is the complete form of keys such as Shift and Backspace.
struct ExpectedFields {
    std::optional<std::string> uppercaseKeyCap;
    std::optional<std::string> lowercaseKeyCap;
    std::optional<std::string> uppercaseOutput;
    std::optional<std::string> lowercaseOutput;
    // Only whether a target exists. Its number depends on the page, which expectedFields doesn't
    // know; expectModeChangeKeys checks it.
    bool hasTarget = false;
};

// The key forms, one entry per kind that a keyboard uses. The distinguishing text (a letter, a ModeChange
// cap, a return cap) comes from the key itself and is checked elsewhere; everything that follows from it is
// checked here.
std::optional<ExpectedFields> expectedFields(const Key &key, const KeyboardTraits &traits) {
    const std::optional<std::string> none;
    switch (key.type) {
        case KeyType::Character:
        case KeyType::SpecialCharacter: {
            // Without a cap there is no text to derive the other fields from, so the key is then
            // expected to be blank in all of them.
            if (!key.uppercaseKeyCap) return ExpectedFields{};
            const std::string &text = *key.uppercaseKeyCap;
            // Lowering first and raising the result makes the outcome independent of how the cap
            // is written: a key capped Z must have Z as upper cap and output and z as lower ones.
            // The key ".com" is the exception and stays in lower case in all four fields.
            const std::string lower = ns::lowercased(text);
            const std::string upper = text == ".com" ? lower : ns::uppercased(lower);
            return ExpectedFields{upper, lower, upper, lower};
        }
        // The text must be identical in all four fields, with no case conversion. The keys of this
        // kind in the listed rows are side keys of wide pages, such as `#` and `?`.
        case KeyType::Other: {
            const auto &text = key.uppercaseKeyCap;
            return ExpectedFields{text, text, text, text};
        }
        // The cap is held only as the upper one and nothing is typed. This is the one kind that
        // must have a target; on each other kind a target is a failure.
        case KeyType::ModeChange:
            return ExpectedFields{key.uppercaseKeyCap, none, none, none, true};
        case KeyType::Space:
            return ExpectedFields{std::string(traits.spaceCap), none, " ", " "};
        case KeyType::Return:
        case KeyType::Return_II:
        case KeyType::Return_Send:
        case KeyType::Return_Search:
        case KeyType::Return_Done:
            return ExpectedFields{key.uppercaseKeyCap, none, "\n", "\n"};
        // These show the same cap in both cases but have no output.
        case KeyType::adjust_Left:
            return ExpectedFields{"❮", "❮", none, none};
        case KeyType::adjust_Right:
            return ExpectedFields{"❯", "❯", none, none};
        case KeyType::Shift:
        case KeyType::Backspace:
        case KeyType::KeyboardChange:
        case KeyType::LaunchEmoji:
        case KeyType::dismiss_Self:
            return ExpectedFields{};
        // Distinct from the blank form above: nullopt says that the kind itself may not occur, and
        // expectKeyForms turns it into a failure.
        default:
            return std::nullopt;
    }
}

// Every address of the page scheme, in page-number order.
std::vector<PageAddress> allPageAddresses() {
    std::vector<PageAddress> addresses;
    // Walks all 159 entry numbers and keeps those that pageAddress can decode. The gaps, such as 9
    // or 59 to 99, drop out, leaving 108 addresses.
    for (std::intptr_t page = 0; page < PageAddress::pageEntryCount; ++page) {
        if (const auto address = pageAddress(page)) addresses.push_back(*address);
    }
    return addresses;
}

// "wide e-mail numbers", for messages and tables.
std::string describeGroup(KeyboardForm form, FieldKind field, PageKind kind) {
    // The enum values index these arrays directly, so the names must stand in the order of the
    // enumerators. The finished text is also a key of the expectation tables, so rewording a name
    // means rewording the tables. The kind has to stay the last word and a single one, because the
    // key-count test cuts it off at the last space.
    constexpr std::string_view formNames[] = {"narrow", "wide"};
    constexpr std::string_view fieldNames[] = {"default", "e-mail", "web"};
    constexpr std::string_view kindNames[] = {"letters", "numbers", "symbols"};
    std::string text(formNames[static_cast<int>(form)]);
    text += " ";
    text += fieldNames[static_cast<int>(field)];
    text += " ";
    text += kindNames[static_cast<int>(kind)];
    return text;
}

// The page at `address`; fails the test and returns nullptr when it is missing.
const Page *pageAt(const Keyboard &keyboard, const PageAddress &address) {
    const auto number = pageNumber(address);
    // The order matters: the number must exist before it is used as an index, and the index must
    // be in range before the entry is tested for null.
    if (!number || static_cast<std::size_t>(*number) >= keyboard.pages.size() ||
        !keyboard.pages[static_cast<std::size_t>(*number)]) {
        // A non-fatal failure, so the caller goes on and must test the result for nullptr. The -1
        // stands for an address that has no number.
        ADD_FAILURE() << "no page at " << (number ? *number : -1);
        return nullptr;
    }
    // A borrowed pointer: it is valid only while the keyboard lives, so callers must hold the
    // keyboard for as long as they use the page.
    return keyboard.pages[static_cast<std::size_t>(*number)].get();
}

// A row without its first and last key on a wide page (the frame), as it stands on a narrow page.
KeyRow rowInsideFrame(const Page &page, KeyboardForm form, std::size_t row) {
    // A row that doesn't exist counts as empty, which lets wideRowsDifferingFromNarrow ask for
    // rows 0 to 3 without checking the page's length.
    if (row >= page.rows.size()) return {};
    const KeyRow &keys = page.rows[row];
    // A row of fewer than two keys has no pair of ends to remove and is returned whole; cutting it
    // would put the range's begin past its end.
    if (form == KeyboardForm::Narrow || keys.size() < 2) return keys;
    // Twelve keys on a wide page become the ten of the narrow one. The new row is a copy of the
    // pointers, so its keys are still the page's own objects.
    return KeyRow(keys.begin() + 1, keys.end() - 1);
}

// 159 entries; the 108 numbers of the scheme hold exactly four rows, every other entry is a page without
// rows.
void expectPageEntries(const Keyboard &keyboard) {
    // In a helper a fatal assertion leaves only the helper, not the test. A test that relies on
    // these facts afterwards has to ask HasFatalFailure itself.
    ASSERT_EQ(keyboard.pages.size(), static_cast<std::size_t>(PageAddress::pageEntryCount));
    std::size_t filled = 0;
    for (std::size_t index = 0; index < keyboard.pages.size(); ++index) {
        SCOPED_TRACE("page " + std::to_string(index));
        const auto &page = keyboard.pages[index];
        ASSERT_NE(page, nullptr);
        if (pageAddress(static_cast<std::intptr_t>(index))) {
            ++filled;
            // Exactly four, because other checks index rows[3] directly and expectWideFrame has
            // one frame entry for each of four rows.
            ASSERT_EQ(page->rows.size(), 4U);
            for (const KeyRow &row : page->rows) EXPECT_FALSE(row.empty());
        } else {
            EXPECT_TRUE(page->rows.empty());
        }
    }
    // 2 forms × 6 return blocks × 3 fields × 3 kinds. This guards the scheme as well as the
    // keyboard: if pageAddress accepted more or fewer numbers, the total would be off.
    EXPECT_EQ(filled, 108U);
}

// Each kind of key carries exactly the properties of its form, and only the kinds that a keyboard uses
// occur (no Period, no Settings).
void expectKeyForms(const Keyboard &keyboard, const KeyboardTraits &traits) {
    for (std::size_t index = 0; index < keyboard.pages.size(); ++index) {
        if (!keyboard.pages[index]) continue;
        const auto &rows = keyboard.pages[index]->rows;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            for (std::size_t position = 0; position < rows[row].size(); ++position) {
                const Key &key = *rows[row][position];
                SCOPED_TRACE("page " + std::to_string(index) + " row " + std::to_string(row) + " key " +
                             std::to_string(position) + ": " + rowListing({rows[row][position]}));
                // The expectation is partly derived from the key under test, so this function
                // judges whether the fields agree with each other and with the kind, not whether
                // the right letter stands in the right place.
                const auto expected = expectedFields(key, traits);
                if (!expected) {
                    ADD_FAILURE() << "a kind of key that no page holds";
                    continue;
                }
                // For Other, ModeChange and return keys the expected cap is the key's own, so the
                // comparison says something only for the remaining kinds: a Character, for
                // example, must hold its cap in upper case.
                EXPECT_EQ(key.uppercaseKeyCap, expected->uppercaseKeyCap);
                EXPECT_EQ(key.lowercaseKeyCap, expected->lowercaseKeyCap);
                EXPECT_EQ(key.uppercaseOutput, expected->uppercaseOutput);
                EXPECT_EQ(key.lowercaseOutput, expected->lowercaseOutput);
                // Catches both a ModeChange key without a target and a target on some other kind
                // of key.
                EXPECT_EQ(key.toMode.has_value(), expected->hasTarget);
            }
        }
    }
}

// The ModeChange keys of a page are exactly those of its kind, in their places inside the frame, each
// leading to the right page of its own form, block and field.
void expectModeChangeKeys(const Keyboard &keyboard) {
    for (const PageAddress &address : allPageAddresses()) {
        SCOPED_TRACE(pageLabel(address));
        const Page *page = pageAt(keyboard, address);
        if (!page) continue;
        // Changes only the kind and keeps form, block and field. From page 131 it gives 132 for
        // symbols and 130 for letters.
        const auto target = [&](PageKind kind) {
            PageAddress to = address;
            to.kind = kind;
            return std::to_string(*pageNumber(to));
        };
        std::vector<std::string> expected;
        switch (address.kind) {
            case PageKind::Letters:
                // A letters page has a single ModeChange key; its row 2 has none. The symbols page
                // is reached through the numbers page.
                expected = {"row 3 key 0: \"123\" -> " + target(PageKind::Numbers)};
                break;
            case PageKind::Numbers:
                expected = {"row 2 key 0: \"#+=\" -> " + target(PageKind::Symbols),
                            "row 3 key 0: \"ABC\" -> " + target(PageKind::Letters)};
                break;
            case PageKind::Symbols:
                expected = {"row 2 key 0: \"123\" -> " + target(PageKind::Numbers),
                            "row 3 key 0: \"ABC\" -> " + target(PageKind::Letters)};
                break;
        }
        // Collected row by row and from left to right, the order in which the expected list is
        // written, so one comparison finds missing, extra, moved and misdirected keys alike.
        std::vector<std::string> actual;
        for (std::size_t row = 0; row < page->rows.size(); ++row) {
            // Positions are counted without the frame, so one expected list serves both forms. On
            // page 131 the "#+=" key is the second in row 2, after the side key `@`, yet counts as
            // key 0 here.
            const KeyRow keys = rowInsideFrame(*page, address.form, row);
            for (std::size_t position = 0; position < keys.size(); ++position) {
                const Key &key = *keys[position];
                if (key.type != KeyType::ModeChange) continue;
                actual.push_back("row " + std::to_string(row) + " key " + std::to_string(position) + ": " +
                                 show(key.uppercaseKeyCap) + " -> " +
                                 (key.toMode ? std::to_string(*key.toMode) : std::string("none")));
            }
        }
        EXPECT_EQ(actual, expected);
    }
}

// Each page has one return key, the block's, last in row 3 (before dismiss_Self on a wide page).
void expectReturnKeys(const Keyboard &keyboard, const KeyboardTraits &traits) {
    for (const PageAddress &address : allPageAddresses()) {
        SCOPED_TRACE(pageLabel(address));
        const Page *page = pageAt(keyboard, address);
        if (!page) continue;
        // Searches all rows, side keys included, so a second return key anywhere on the page makes
        // the list too long.
        std::vector<std::string> places;
        for (std::size_t row = 0; row < page->rows.size(); ++row) {
            for (std::size_t position = 0; position < page->rows[row].size(); ++position) {
                if (isReturnType(page->rows[row][position]->type)) {
                    places.push_back("row " + std::to_string(row) + " key " + std::to_string(position));
                }
            }
        }
        // Index of the last key, or of the one before it on a wide page. English page 0 has five
        // keys in row 3, giving 4; page 150 has eight, giving 6, with dismiss_Self behind it at 7.
        // The page must have its four rows.
        const std::size_t last = page->rows[3].size() - (address.form == KeyboardForm::Wide ? 2 : 1);
        // Fatal because the lines below take the key at this index to be the return key. The first
        // page that breaks the rule therefore ends the check for the pages after it.
        ASSERT_EQ(places, std::vector<std::string>{"row 3 key " + std::to_string(last)});

        const Key &key = *page->rows[3][last];
        const auto block = static_cast<std::size_t>(address.returnBlock);
        EXPECT_EQ(key.type, traits.returnTypes[block]);
        std::optional<std::string_view> cap = traits.returnCaps[block];
        // The special cap belongs to page 3 alone: page 103, its wide twin, shows the block's
        // ordinary cap, and page 13 in the next block shows "➔" as its neighbours do.
        if (address.form == KeyboardForm::Narrow && address.field == FieldKind::EmailAddress && block == 0) {
            cap = traits.narrowEmailBlock0ReturnCap;
        }
        // Converted to an optional string so that "no cap" is compared as such: a key with an
        // empty cap would not match.
        EXPECT_EQ(key.uppercaseKeyCap, cap ? std::optional<std::string>(*cap) : std::nullopt);
    }
}

// Wide pages begin and end every row with the side keys; those kinds of key stand nowhere else.
void expectWideFrame(const Keyboard &keyboard) {
    // The expected kind and cap of one end of a row. The cap is needed because six of the eight
    // ends share the kind Other; dismiss_Self has none.
    struct Side {
        KeyType type;
        std::optional<std::string> cap;
    };
    // Indexed by row number, left end first, so the entries must keep the order of the rows.
    const std::pair<Side, Side> frame[] = {
            {{KeyType::adjust_Left, "❮"}, {KeyType::adjust_Right, "❯"}},
            {{KeyType::Other, "#"}, {KeyType::Other, "?"}},
            {{KeyType::Other, "@"}, {KeyType::Other, "!"}},
            {{KeyType::Other, "*"}, {KeyType::dismiss_Self, std::nullopt}},
    };
    for (const PageAddress &address : allPageAddresses()) {
        SCOPED_TRACE(pageLabel(address));
        const Page *page = pageAt(keyboard, address);
        if (!page) continue;
        for (std::size_t row = 0; row < page->rows.size(); ++row) {
            SCOPED_TRACE("row " + std::to_string(row));
            const KeyRow &keys = page->rows[row];
            if (address.form == KeyboardForm::Wide) {
                // Must come before front() and back(), which need a key to exist. Two keys are the
                // minimum for the ends to be different objects.
                ASSERT_GE(keys.size(), 2U);
                EXPECT_EQ(keys.front()->type, frame[row].first.type);
                EXPECT_EQ(keys.front()->uppercaseKeyCap, frame[row].first.cap);
                EXPECT_EQ(keys.back()->type, frame[row].second.type);
                EXPECT_EQ(keys.back()->uppercaseKeyCap, frame[row].second.cap);
            }
            // Runs for narrow pages too, where rowInsideFrame returns the whole row. That is the
            // half of the rule that keeps side keys off narrow pages.
            for (const auto &key : rowInsideFrame(*page, address.form, row)) {
                EXPECT_FALSE(key->isLandscapeSpecific()) << rowListing({key}) << " inside the frame";
            }
        }
    }
}

// Blocks 1 to 5 against block 0 of the same form.
RowDifferences rowsDifferingFromBlock0(const Keyboard &keyboard) {
    RowDifferences differences;
    for (const KeyboardForm form : forms) {
        for (const FieldKind field : fields) {
            for (const PageKind kind : kinds) {
                const PageAddress base{form, 0, field, kind};
                // Fetched once, outside the block loop, so a missing base page is reported once
                // for the group and its five comparisons are skipped.
                const Page *basePage = pageAt(keyboard, base);
                for (int block = 1; block < PageAddress::returnBlockCount; ++block) {
                    const PageAddress address{form, block, field, kind};
                    const Page *page = pageAt(keyboard, address);
                    if (!basePage || !page) continue;
                    // Runs to the longer of the two pages, so a row that only one of them has is
                    // compared with an empty row and reported instead of being passed over.
                    for (std::size_t row = 0; row < std::max(page->rows.size(), basePage->rows.size());
                         ++row) {
                        const KeyRow empty;
                        const KeyRow &keys = row < page->rows.size() ? page->rows[row] : empty;
                        const KeyRow &baseKeys = row < basePage->rows.size() ? basePage->rows[row] : empty;
                        // Each side is taken relative to its own address; using one address for
                        // both would make every ModeChange key differ. In row 0 of the default
                        // symbols pages, page 12 has `!` and `÷` where page 22 has `#` and `*`,
                        // and only block 1 ends up in the map.
                        if (relativeSignature(keys, address) != relativeSignature(baseKeys, base)) {
                            addDifference(differences, describeGroup(form, field, kind), row, block);
                        }
                    }
                }
            }
        }
    }
    return differences;
}

// Wide pages, frame removed, against the narrow page 100 lower.
RowDifferences wideRowsDifferingFromNarrow(const Keyboard &keyboard) {
    RowDifferences differences;
    for (const FieldKind field : fields) {
        for (const PageKind kind : kinds) {
            // The innermost page loop, going upwards, so that addDifference receives the blocks of
            // one row in ascending order.
            for (int block = 0; block < PageAddress::returnBlockCount; ++block) {
                const PageAddress narrow{KeyboardForm::Narrow, block, field, kind};
                const PageAddress wide{KeyboardForm::Wide, block, field, kind};
                const Page *narrowPage = pageAt(keyboard, narrow);
                const Page *widePage = pageAt(keyboard, wide);
                if (!narrowPage || !widePage) continue;
                for (std::size_t row = 0; row < 4; ++row) {
                    // Page 100 against page 0: the frame is cut and "123" reads "+1" on both, so
                    // what is left of row 3 is the period that only the wide page has. It is
                    // recorded for block 0 under the wide group's name.
                    if (relativeSignature(rowInsideFrame(*widePage, KeyboardForm::Wide, row), wide) !=
                        relativeSignature(rowInsideFrame(*narrowPage, KeyboardForm::Narrow, row), narrow)) {
                        addDifference(differences, describeGroup(KeyboardForm::Wide, field, kind), row,
                                      block);
                    }
                }
            }
        }
    }
    return differences;
}

// No page or key object stands twice in one keyboard or in both of two keyboards; the numbers of each
// build are consecutive (one per key), and those of `later` are all above those of `earlier`.
void expectDistinctKeys(const Keyboard &earlier, const Keyboard &later) {
    // Sets of addresses drop duplicates, so a size below the running total reveals sharing. This
    // works only while both keyboards are alive, since memory of a freed one could be used again
    // at the same address.
    std::set<const Key *> objects;
    std::set<const Page *> pages;
    std::size_t pageTotal = 0;
    std::set<std::intptr_t> numbers;
    std::size_t total = 0;
    // Empty during the first round, when there is no earlier build to compare with.
    std::optional<std::intptr_t> earlierMax;
    for (const Keyboard *keyboard : {&earlier, &later}) {
        std::intptr_t low = INTPTR_MAX;
        std::intptr_t high = INTPTR_MIN;
        std::size_t count = 0;
        // Pages are dereferenced without a test, so each entry must be filled. The entries outside
        // the scheme are page objects as well and must be distinct like the rest; they merely add
        // no keys.
        for (const auto &page : keyboard->pages) {
            pages.insert(page.get());
            ++pageTotal;
            for (const KeyRow &row : page->rows) {
                for (const auto &key : row) {
                    objects.insert(key.get());
                    // hashValue is taken here to be the key's number, given out in the order of
                    // creation.
                    numbers.insert(key->hashValue());
                    low = std::min(low, key->hashValue());
                    high = std::max(high, key->hashValue());
                    ++count;
                }
            }
        }
        total += count;
        // Guards the next line: with no key at all, high and low would still hold their extreme
        // start values and their difference would overflow.
        ASSERT_GT(count, 0U);
        // For 3884 keys whose lowest number is n, the highest must be n + 3883. Alone this would
        // accept one repeated number together with one gap; the check at the end that all numbers
        // differ rules that out.
        EXPECT_EQ(static_cast<std::size_t>(high - low + 1), count) << "one number per key, none skipped";
        if (earlierMax) {
            // Only higher, not directly following, so keys numbered between the two builds do no
            // harm.
            EXPECT_GT(low, *earlierMax) << "a later build numbers its keys higher";
        }
        earlierMax = high;
    }
    EXPECT_EQ(pages.size(), pageTotal) << "a page object stands in two places";
    EXPECT_EQ(objects.size(), total) << "a key object stands in two places";
    EXPECT_EQ(numbers.size(), total) << "two keys share a number";
}

// Counts all keys of all rows, return and side keys included.
std::size_t keyCount(const Page &page) {
    std::size_t count = 0;
    for (const KeyRow &row : page.rows) count += row.size();
    return count;
}

// Goes through the raw entries, not the addresses, so keys on an entry outside the scheme would be
// counted too. Null entries add nothing.
std::size_t keyCount(const Keyboard &keyboard) {
    std::size_t count = 0;
    for (const auto &page : keyboard.pages) {
        if (page) count += keyCount(*page);
    }
    return count;
}

using Lengths = std::vector<std::size_t>;

// One row written out by hand. Page and row are zero-based indexes, and the listing must match the
// text of rowListing to the character.
struct RowExample {
    std::size_t page;
    std::size_t row;
    std::string listing;
};

// Everything that one keyboard is measured against. The cases fill it by position, so the order of
// the fields is also the order of the initialisers in keyboardCases.
struct KeyboardCase {
    // A plain function pointer, so each test makes its own keyboard and can change it without
    // affecting another test.
    std::shared_ptr<Keyboard> (*build)(int keyboardType, int returnKeyType);
    KeyboardTraits traits;
    std::string golden;
    // Row lengths of most pages of a group ("narrow default letters"), then of the pages that differ.
    std::map<std::string, Lengths> groupRowLengths;
    // Replaces the whole row-length entry of the group for that page; it isn't an adjustment to
    // it.
    std::map<std::intptr_t, Lengths> pageRowLengths;
    // Keys of each form and field kind ("narrow e-mail"), all six blocks together.
    std::map<std::string, std::size_t> groupKeyCounts;
    // Must equal the sum of groupKeyCounts; for English 596 + 564 + 564 + 744 + 708 + 708 = 3884.
    std::size_t keyCount;
    RowDifferences fromBlock0;
    RowDifferences wideFromNarrow;
    // Rows that the pages give in full or by example, in the listing's notation.
    std::vector<RowExample> examples;
};

// Found by gtest through the namespace of its argument, so it has to stand beside KeyboardCase. It
// makes messages show the keyboard's name in place of the contents of the struct.
void PrintTo(const KeyboardCase &keyboardCase, std::ostream *out) {
    *out << keyboardCase.traits.name;
}

// Shared by both keyboards: the period that block 0, and block 5's letters page, lack before the return
// key; page 12's "!" and "÷"; and the wide default pages, which all have the period, "* # ? , '" in row 2
// and "!" and "÷" on the symbols page.
const RowDifferences sharedFromBlock0 = {
        {"narrow default letters row 3", "1 2 3 4"},
        {"narrow default numbers row 3", "1 2 3 4 5"},
        {"narrow default symbols row 3", "1 2 3 4 5"},
        {"narrow default symbols row 0", "1"},
};
// Much of this follows from the map above. Narrow letters pages 0 and 50 lack the period that 100
// and 150 have, hence "0 5" in row 3. In row 0 of the symbols pages, block 1 is left out because
// narrow page 12 already has the "!" and "÷" that the wide pages show.
const RowDifferences sharedWideFromNarrow = {
        {"wide default letters row 3", "0 5"},         {"wide default numbers row 3", "0"},
        {"wide default symbols row 3", "0"},           {"wide default numbers row 2", "0 1 2 3 4 5"},
        {"wide default symbols row 2", "0 1 2 3 4 5"}, {"wide default symbols row 0", "0 2 3 4 5"},
};

// Works on a copy, so the shared maps stay as they are. insert keeps what is already there: for a
// row named in both maps the value of `differences` wins, so this can add rows but not override
// one.
RowDifferences with(RowDifferences differences, const RowDifferences &more) {
    differences.insert(more.begin(), more.end());
    return differences;
}

// The totals are tied to the row lengths, so a changed row means updating its length, its group
// count and the keyboard's total together, and the listed differences where blocks or forms no
// longer agree.
std::vector<KeyboardCase> keyboardCases() {
    // How 596 for "narrow default" comes about: six letters pages of 34 keys less one each on
    // pages 0 and 50 give 202; six numbers pages of 33 less one on page 1 give 197; the symbols
    // pages likewise give 197 through page 2.
    const KeyboardCase english = {
            defaultKeyboard,
            {"English",
             "space",
             {KeyType::Return, KeyType::Return, KeyType::Return_II, KeyType::Return_Search,
              KeyType::Return_Done, KeyType::Return_Send},
             {"return", "➔", "➔", std::nullopt, std::nullopt, "Send"},
             "↲"},
            "tests/Keyboard/Model/golden/english_pages.txt",
            {
                    {"narrow default letters", {10, 9, 9, 6}},
                    {"narrow default numbers", {10, 10, 7, 6}},
                    {"narrow default symbols", {10, 10, 7, 6}},
                    {"narrow e-mail letters", {10, 9, 9, 6}},
                    {"narrow e-mail numbers", {10, 8, 6, 6}},
                    {"narrow e-mail symbols", {10, 8, 6, 6}},
                    {"narrow web letters", {10, 9, 9, 6}},
                    {"narrow web numbers", {10, 8, 6, 6}},
                    {"narrow web symbols", {10, 8, 6, 6}},
                    {"wide default letters", {12, 11, 11, 8}},
                    {"wide default numbers", {12, 12, 9, 8}},
                    {"wide default symbols", {12, 12, 9, 8}},
                    {"wide e-mail letters", {12, 11, 11, 8}},
                    {"wide e-mail numbers", {12, 10, 8, 8}},
                    {"wide e-mail symbols", {12, 10, 8, 8}},
                    {"wide web letters", {12, 11, 11, 8}},
                    {"wide web numbers", {12, 10, 8, 8}},
                    {"wide web symbols", {12, 10, 8, 8}},
            },
            {{0, {10, 9, 9, 5}}, {1, {10, 10, 7, 5}}, {2, {10, 10, 7, 5}}, {50, {10, 9, 9, 5}}},
            {
                    {"narrow default", 596},
                    {"narrow e-mail", 564},
                    {"narrow web", 564},
                    {"wide default", 744},
                    {"wide e-mail", 708},
                    {"wide web", 708},
            },
            3884,
            sharedFromBlock0,
            sharedWideFromNarrow,
            {
                    {0, 2, "Shift; Character `Z` `X` `C` `V` `B` `N` `M`; Backspace"},
                    {10, 3,
                     "ModeChange \"123\" -> 11; KeyboardChange; LaunchEmoji; Space \"space\"; Character `.`; "
                     "Return \"➔\""},
                    {12, 0, "SpecialCharacter `[` `]` `{` `}` `!` `%` `^` `÷` `+` `=`"},
                    {22, 0, "SpecialCharacter `[` `]` `{` `}` `#` `%` `^` `*` `+` `=`"},
                    {22, 3,
                     "ModeChange \"ABC\" -> 20; KeyboardChange; LaunchEmoji; Space \"space\"; Character `.`; "
                     "Return_II \"➔\""},
                    {50, 3,
                     "ModeChange \"123\" -> 51; KeyboardChange; LaunchEmoji; Space \"space\"; Return_Send "
                     "\"Send\""},
                    {51, 3,
                     "ModeChange \"ABC\" -> 50; KeyboardChange; LaunchEmoji; Space \"space\"; Character `.`; "
                     "Return_Send \"Send\""},
                    {3, 3,
                     "ModeChange \"123\" -> 4; KeyboardChange; Space \"space\"; Character `@` `.`; Return "
                     "\"↲\""},
                    {5, 0, "SpecialCharacter `` ` `` `|` `{` `}` `?` `%` `^` `*` `/` `'`"},
                    {58, 2, "ModeChange \"123\" -> 57; SpecialCharacter `~` `;` `(` `)`; Backspace"},
                    {58, 3,
                     "ModeChange \"ABC\" -> 56; KeyboardChange; SpecialCharacter `.` `/` `.com`; "
                     "Return_Send \"Send\""},
                    {101, 1,
                     "Other `#`; SpecialCharacter `-` `/` `:` `;` `(` `)` `₹` `&` `@` `\"`; Other `?`"},
                    {131, 2,
                     "Other `@`; ModeChange \"#+=\" -> 132; SpecialCharacter `*` `#` `?` `,` `'`; Backspace; "
                     "Other `!`"},
                    {131, 3,
                     "Other `*`; ModeChange \"ABC\" -> 130; KeyboardChange; LaunchEmoji; Space \"space\"; "
                     "Character `.`; Return_Search; dismiss_Self"},
                    {141, 3,
                     "Other `*`; ModeChange \"ABC\" -> 140; KeyboardChange; LaunchEmoji; Space \"space\"; "
                     "Character `.`; Return_Done; dismiss_Self"},
                    {150, 3,
                     "Other `*`; ModeChange \"123\" -> 151; KeyboardChange; LaunchEmoji; Space \"space\"; "
                     "Character `.`; Return_Send \"Send\"; dismiss_Self"},
                    {152, 0,
                     "adjust_Left \"❮\"; SpecialCharacter `[` `]` `{` `}` `!` `%` `^` `÷` `+` `=`; "
                     "adjust_Right \"❯\""},
                    {152, 2,
                     "Other `@`; ModeChange \"123\" -> 151; SpecialCharacter `*` `#` `?` `,` `'`; Backspace; "
                     "Other `!`"},
                    {103, 3,
                     "Other `*`; ModeChange \"123\" -> 104; KeyboardChange; Space \"space\"; Character `@` "
                     "`.`; "
                     "Return \"return\"; dismiss_Self"},
                    {158, 3,
                     "Other `*`; ModeChange \"ABC\" -> 156; KeyboardChange; SpecialCharacter `.` `/` `.com`; "
                     "Return_Send \"Send\"; dismiss_Self"},
            },
    };
    // Here "narrow default" is 629. Letters: 6 × 40, less two on page 0 (no Shift, no period) and
    // one on page 50, is 237. Numbers: 6 × 32, plus one on page 1 and two on page 11 for their
    // nine-key row 2, is 195. Symbols: 6 × 33 less one on page 2 is 197.
    const KeyboardCase arabic = {
            arabicKeyboard,
            {"Arabic",
             "الفضاء",
             {KeyType::Return, KeyType::Return, KeyType::Return_II, KeyType::Return_Search,
              KeyType::Return_Done, KeyType::Return_Send},
             {"العودة", "➔", "➔", std::nullopt, std::nullopt, "إرسال"},
             "↲"},
            "tests/Keyboard/Model/golden/arabic_pages.txt",
            {
                    {"narrow default letters", {11, 11, 12, 6}},
                    {"narrow default numbers", {10, 9, 7, 6}},
                    {"narrow default symbols", {10, 10, 7, 6}},
                    {"narrow e-mail letters", {11, 11, 11, 6}},
                    {"narrow e-mail numbers", {10, 8, 6, 6}},
                    {"narrow e-mail symbols", {10, 8, 6, 6}},
                    {"narrow web letters", {11, 11, 11, 6}},
                    {"narrow web numbers", {10, 8, 6, 6}},
                    {"narrow web symbols", {10, 8, 6, 6}},
                    {"wide default letters", {13, 13, 13, 8}},
                    {"wide default numbers", {12, 11, 9, 8}},
                    {"wide default symbols", {12, 12, 9, 8}},
                    {"wide e-mail letters", {13, 13, 13, 8}},
                    {"wide e-mail numbers", {12, 10, 8, 8}},
                    {"wide e-mail symbols", {12, 10, 8, 8}},
                    {"wide web letters", {13, 13, 13, 8}},
                    {"wide web numbers", {12, 10, 8, 8}},
                    {"wide web symbols", {12, 10, 8, 8}},
            },
            {{0, {11, 11, 11, 5}},
             {50, {11, 11, 12, 5}},
             {1, {10, 9, 9, 5}},
             {11, {10, 9, 9, 6}},
             {2, {10, 10, 7, 5}}},
            {
                    {"narrow default", 629},
                    {"narrow e-mail", 594},
                    {"narrow web", 594},
                    {"wide default", 768},
                    {"wide e-mail", 738},
                    {"wide web", 738},
            },
            4061,
            // Shift on the narrow letters pages of blocks 1 to 5 alone; the seven-key row 2 of the narrow
            // numbers pages from block 2 on.
            with(sharedFromBlock0, {{"narrow default letters row 2", "1 2 3 4 5"},
                                    {"narrow default numbers row 2", "2 3 4 5"}}),
            with(sharedWideFromNarrow, {{"wide default letters row 2", "1 2 3 4 5"}}),
            {
                    {0, 2, "Character `ذ` `ء` `ؤ` `ر` `ى` `ة` `و` `ز` `ظ` `د`; Backspace"},
                    {10, 2, "Shift; Character `ذ` `ء` `ؤ` `ر` `ى` `ة` `و` `ز` `ظ` `د`; Backspace"},
                    {100, 0,
                     "adjust_Left \"❮\"; Character `ض` `ص` `ث` `ق` `ف` `غ` `ع` `ه` `خ` `ح` `ج`; adjust_Right "
                     "\"❯\""},
                    {100, 2,
                     "Other `@`; Character `ذ` `ء` `ؤ` `ر` `ى` `ة` `و` `ز` `ظ` `د`; Backspace; Other `!`"},
                    {11, 3,
                     "ModeChange \"ABC\" -> 10; KeyboardChange; LaunchEmoji; Space \"الفضاء\"; Character "
                     "`.`; "
                     "Return \"➔\""},
                    {50, 3,
                     "ModeChange \"123\" -> 51; KeyboardChange; LaunchEmoji; Space \"الفضاء\"; Return_Send "
                     "\"إرسال\""},
                    {52, 3,
                     "ModeChange \"ABC\" -> 50; KeyboardChange; LaunchEmoji; Space \"الفضاء\"; Character "
                     "`.`; "
                     "Return_Send \"إرسال\""},
                    {21, 2, "ModeChange \"#+=\" -> 22; SpecialCharacter `.` `,` `?` `!` `'`; Backspace"},
                    {12, 0, "SpecialCharacter `[` `]` `{` `}` `!` `%` `^` `÷` `+` `=`"},
                    {22, 0, "SpecialCharacter `[` `]` `{` `}` `#` `%` `^` `*` `+` `=`"},
                    {3, 3,
                     "ModeChange \"123\" -> 4; KeyboardChange; Space \"الفضاء\"; Character `@` `.`; Return "
                     "\"↲\""},
                    {13, 3,
                     "ModeChange \"123\" -> 14; KeyboardChange; Space \"الفضاء\"; Character `@` `.`; Return "
                     "\"➔\""},
                    {5, 0, "SpecialCharacter `` ` `` `|` `{` `}` `?` `%` `^` `*` `/` `'`"},
                    {6, 3,
                     "ModeChange \"123\" -> 7; KeyboardChange; SpecialCharacter `.` `/` `.com`; Return "
                     "\"العودة\""},
                    {28, 2, "ModeChange \"123\" -> 27; SpecialCharacter `~` `;` `(` `)`; Backspace"},
                    {100, 3,
                     "Other `*`; ModeChange \"123\" -> 101; KeyboardChange; LaunchEmoji; Space \"الفضاء\"; "
                     "Character `.`; Return \"العودة\"; dismiss_Self"},
                    {101, 2,
                     "Other `@`; ModeChange \"#+=\" -> 102; SpecialCharacter `*` `#` `?` `,` `'`; Backspace; "
                     "Other `!`"},
                    {103, 3,
                     "Other `*`; ModeChange \"123\" -> 104; KeyboardChange; Space \"الفضاء\"; Character `@` "
                     "`.`; "
                     "Return \"العودة\"; dismiss_Self"},
                    {104, 2,
                     "Other `@`; ModeChange \"#+=\" -> 105; SpecialCharacter `.` `_` `-` `+`; Backspace; "
                     "Other `!`"},
                    {158, 3,
                     "Other `*`; ModeChange \"ABC\" -> 156; KeyboardChange; SpecialCharacter `.` `/` `.com`; "
                     "Return_Send \"إرسال\"; dismiss_Self"},
            },
    };
    return {english, arabic};
}

// Runs each test below once per keyboard. The fixture holds no keyboard of its own.
class KeyboardPagesTest : public testing::TestWithParam<KeyboardCase> {
  protected:
    // Makes a new keyboard on each call. Where a test passes *build() straight to a check, the
    // temporary lives until that statement ends, long enough for the page pointers used inside.
    std::shared_ptr<Keyboard> build() const { return GetParam().build(0, 0); }
};

// Compares the complete listing, so it notices any change that the listing shows; the other tests
// then tell which rule was broken.
TEST_P(KeyboardPagesTest, MatchesTheReviewedListing) {
    nuvaro_test::expectMatchesGolden(keyboardListing(*build()), GetParam().golden);
}

TEST_P(KeyboardPagesTest, PageEntriesRowLengthsAndKeyCounts) {
    const auto keyboard = build();
    expectPageEntries(*keyboard);
    // A failed assertion in the helper has only ended the helper. Without this line the test would
    // go on with a keyboard whose size or pages are already known to be wrong.
    ASSERT_FALSE(HasFatalFailure());
    const KeyboardCase &c = GetParam();
    std::map<std::string, std::size_t> groupKeyCounts;
    for (const PageAddress &address : allPageAddresses()) {
        const std::intptr_t number = *pageNumber(address);
        SCOPED_TRACE("page " + std::to_string(number));
        const Page *page = pageAt(*keyboard, address);
        ASSERT_NE(page, nullptr);
        Lengths lengths;
        for (const auto &row : page->rows) lengths.push_back(row.size());
        const std::string group = describeGroup(address.form, address.field, address.kind);
        // An entry for the single page comes before that of its group. at() throws when a group
        // has no entry, so a misspelt group name can't go unnoticed.
        EXPECT_EQ(lengths, c.pageRowLengths.contains(number) ? c.pageRowLengths.at(number)
                                                             : c.groupRowLengths.at(group));
        // Cuts the kind off at the last space: "narrow e-mail numbers" becomes "narrow e-mail".
        // The last space is needed because the part that is kept has one of its own.
        groupKeyCounts[group.substr(0, group.rfind(' '))] += keyCount(*page);
    }
    // Compares whole maps, so a group missing from the table fails as surely as a wrong count.
    EXPECT_EQ(groupKeyCounts, c.groupKeyCounts);
    EXPECT_EQ(keyCount(*keyboard), c.keyCount);
}

TEST_P(KeyboardPagesTest, EveryKeyHasTheFormOfItsKind) {
    expectKeyForms(*build(), GetParam().traits);
}

// Reading a target as the page of the same form, block and field is what keeps the user's return
// key unchanged while switching between letters, numbers and symbols.
TEST_P(KeyboardPagesTest, ModeChangeKeysStayInsideTheirBlock) {
    expectModeChangeKeys(*build());
}

TEST_P(KeyboardPagesTest, EachPageHasItsBlocksReturnKey) {
    expectReturnKeys(*build(), GetParam().traits);
}

TEST_P(KeyboardPagesTest, WideFrameOnWidePagesOnly) {
    expectWideFrame(*build());
}

// Equality works in both directions: an unlisted difference fails, and so does a listed one that
// no longer exists, which keeps the tables exact.
TEST_P(KeyboardPagesTest, BlocksDifferFromBlock0OnlyWhereListed) {
    EXPECT_EQ(rowsDifferingFromBlock0(*build()), GetParam().fromBlock0);
}

// Together with the comparison against block 0 this ties the pages to each other: a key changed on
// one page alone shows up as a difference unless the tables name it.
TEST_P(KeyboardPagesTest, WidePagesAreTheirNarrowTwinsFramedButWhereListed) {
    EXPECT_EQ(wideRowsDifferingFromNarrow(*build()), GetParam().wideFromNarrow);
}

TEST_P(KeyboardPagesTest, EveryBuildMakesNewKeysWhateverTheField) {
    const auto first = build();
    // The arguments differ from the 0, 0 of build() on purpose: the listing must come out the same
    // whatever is passed.
    const auto second = GetParam().build(5, 7);
    // Must stay ahead of the change made to `first` further down, which would show in its listing.
    EXPECT_EQ(keyboardListing(*first), keyboardListing(*second));
    expectDistinctKeys(*first, *second);
    // A key changed on one page is seen on no other page and in no other keyboard.
    const std::string spaceCap(GetParam().traits.spaceCap);
    // Key 4 of row 3 is the Space key on both pages: side key, "123", KeyboardChange, LaunchEmoji,
    // Space. Pages 100 and 110 have the same row 3 apart from the return key, so a key object
    // shared between blocks would show the new cap on page 110.
    first->pages[100]->rows[3][4]->uppercaseKeyCap = "changed";
    EXPECT_EQ(first->pages[110]->rows[3][4]->uppercaseKeyCap, spaceCap);
    EXPECT_EQ(second->pages[100]->rows[3][4]->uppercaseKeyCap, spaceCap);
}

TEST_P(KeyboardPagesTest, WorkedExamples) {
    const auto keyboard = build();
    for (const RowExample &example : GetParam().examples) {
        SCOPED_TRACE("page " + std::to_string(example.page) + " row " + std::to_string(example.row));
        // at() throws for a page or row that doesn't exist, which gtest reports as a failure of
        // this test instead of reading outside the vector.
        EXPECT_EQ(rowListing(keyboard->pages.at(example.page)->rows.at(example.row)), example.listing);
    }
}

// Each case becomes an instance of every TEST_P above, with a name such as
// Keyboards/KeyboardPagesTest.WorkedExamples/English.
INSTANTIATE_TEST_SUITE_P(Keyboards, KeyboardPagesTest, testing::ValuesIn(keyboardCases()),
                         [](const testing::TestParamInfo<KeyboardCase> &info) {
                             return std::string(info.param.traits.name);
                         });

// Stands outside the parameterised suite because it needs both keyboards at once, whereas a case
// there knows only its own.
TEST(KeyboardPagesLanguagesTest, EnglishAndArabicBuildsShareNoKey) {
    // The order of these two builds matters: expectDistinctKeys requires the second argument's
    // numbers to lie above the first's, so the keyboard passed first must be built first. It also
    // means that both builders draw on one run of numbers.
    const auto english = defaultKeyboard(0, 0);
    const auto arabic = arabicKeyboard(0, 0);
    expectDistinctKeys(*english, *arabic);
}
}  // namespace
}  // namespace nuvaro
