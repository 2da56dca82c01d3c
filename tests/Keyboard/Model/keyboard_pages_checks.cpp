/*
 * Inspects a built keyboard by walking its page entries or the valid page addresses, looking up
 * each page and comparing its keys with rules written down here or in the caller's traits. The
 * expect functions report through the test framework, while the two row comparisons return a table
 * of differences for the caller to judge. Those comparisons turn rows into texts with mode targets
 * made relative, so that pages with different numbers can be compared. expectPageEntries
 * establishes the shape on which others depend: no null page, and four rows on every page of the
 * scheme.
 */
#include "tests/Keyboard/Model/keyboard_pages_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>

#include "Keyboard/Model/PageListing.h"
#include "Platform/Text/Text.h"

namespace nuvaro_test {

using nuvaro::FieldKind;
using nuvaro::Key;
using nuvaro::KeyboardForm;
using nuvaro::PageAddress;
using nuvaro::PageKind;
using nuvaro::rowListing;
using KeyType = Key::KeyType;
using KeyRow = std::vector<std::shared_ptr<Key>>;

namespace {

constexpr KeyboardForm forms[] = {KeyboardForm::Narrow, KeyboardForm::Wide};
constexpr FieldKind fields[] = {FieldKind::Default, FieldKind::EmailAddress, FieldKind::WebAddress};
constexpr PageKind kinds[] = {PageKind::Letters, PageKind::Numbers, PageKind::Symbols};

// Treats the five return kinds as one, since which of them a page uses depends on its return
// block.
bool isReturnType(KeyType type) {
    constexpr KeyType returnTypes[] = {KeyType::Return, KeyType::Return_II, KeyType::Return_Send,
                                       KeyType::Return_Search, KeyType::Return_Done};
    return std::ranges::find(returnTypes, type) != std::end(returnTypes);
}

// The quotes keep a present but empty text, shown as "", apart from an absent one, shown as none.
std::string show(const std::optional<std::string> &text) {
    return text ? "\"" + *text + "\"" : std::string("none");
}

// Needs an address that has a page number, because the result is used without a test.
std::string pageLabel(const PageAddress &address) {
    return "page " + std::to_string(*nuvaro::pageNumber(address));
}

// A key's properties with its target taken relative to the letters page of `address`'s own block, so that
// equal keys on two blocks or two forms give equal texts; the return key stands as "return".
std::string relativeSignature(const Key &key, const PageAddress &address) {
    // Leaving before any text is added keeps the return key's caps and outputs out too, so blocks
    // with differently labelled return keys still compare equal.
    if (isReturnType(key.type)) return "return";
    std::string text(nuvaro::keyTypeName(key.type));
    text += " " + show(key.uppercaseKeyCap) + " " + show(key.lowercaseKeyCap) + " " +
            show(key.uppercaseOutput) + " " + show(key.lowercaseOutput);
    if (key.toMode) {
        // Only the kind is changed, so this is the letters page of the same form, block and field.
        // With letters on page 20 and a target of 21 the text ends in "+1", as it does for 120 and
        // 121. The plus sign is fixed, so a target below the letters page would read "+-1".
        PageAddress letters = address;
        letters.kind = PageKind::Letters;
        text += " -> +" + std::to_string(*key.toMode - *nuvaro::pageNumber(letters));
    }
    return text;
}

// Order and number of keys both count. A row without keys gives an empty text, so it compares
// equal to a row that is not there.
std::string relativeSignature(const KeyRow &row, const PageAddress &address) {
    std::string text;
    for (const auto &key : row) text += relativeSignature(*key, address) + "; ";
    return text;
}

// The first difference creates the entry and later ones append to it, so a row that never differs
// has no entry. Blocks appear in the order of the calls; both callers go upwards, which gives
// texts such as "1 2 3".
void addDifference(RowDifferences &differences, const std::string &group, std::size_t row, int block) {
    std::string &blocks = differences[group + " row " + std::to_string(row)];
    if (!blocks.empty()) blocks += " ";
    blocks += std::to_string(block);
}

// An absent text here means that the key's field must be absent too, not that it is left
// unchecked.
struct ExpectedFields {
    std::optional<std::string> uppercaseKeyCap;
    std::optional<std::string> lowercaseKeyCap;
    std::optional<std::string> uppercaseOutput;
    std::optional<std::string> lowercaseOutput;
    // Says only whether a target must be present; where it leads is checked by
    // expectModeChangeKeys.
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
            // Without a cap there is nothing to derive the rest from, so the other three texts
            // must be absent as well.
            if (!key.uppercaseKeyCap) return ExpectedFields{};
            const std::string &text = *key.uppercaseKeyCap;
            // The upper text is rebuilt from the lower one, so the cap itself is tested too: "Q"
            // asks for Q, q, Q, q, while a key whose upper cap is "q" fails because "Q" is
            // expected. ".com" keeps its lower case in all four.
            const std::string lower = ns::lowercased(text);
            const std::string upper = text == ".com" ? lower : ns::uppercased(lower);
            return ExpectedFields{upper, lower, upper, lower};
        }
        case KeyType::Other: {
            // These keys do not change with the case: a "#" must stand in all four fields.
            const auto &text = key.uppercaseKeyCap;
            return ExpectedFields{text, text, text, text};
        }
        case KeyType::ModeChange:
            // The cap is taken over from the key, so comparing it cannot fail here; the absent
            // texts and the presence of a target are what is tested.
            return ExpectedFields{key.uppercaseKeyCap, none, none, none, true};
        case KeyType::Space:
            return ExpectedFields{std::string(traits.spaceCap), none, " ", " "};
        case KeyType::Return:
        case KeyType::Return_II:
        case KeyType::Return_Send:
        case KeyType::Return_Search:
        case KeyType::Return_Done:
            // Every return kind types a line feed in either case, whatever its cap says.
            return ExpectedFields{key.uppercaseKeyCap, none, "\n", "\n"};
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
        // Period and Settings end up here, and so would a kind added later until it gets a case of
        // its own.
        default:
            return std::nullopt;
    }
}

}  // namespace

std::vector<PageAddress> allPageAddresses() {
    std::vector<PageAddress> addresses;
    // Tries every entry number and keeps those that convert to an address, so gaps in the
    // numbering are skipped and the result is in page order.
    for (std::intptr_t page = 0; page < PageAddress::pageEntryCount; ++page) {
        if (const auto address = nuvaro::pageAddress(page)) addresses.push_back(*address);
    }
    return addresses;
}

std::string describeGroup(KeyboardForm form, FieldKind field, PageKind kind) {
    // The enumerators' numeric values index these three tables, so the names must follow the order
    // of the enumerators. A new enumerator needs a name here, or the lookup runs past the end.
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

// The failure does not stop the test, so callers have to skip a null result themselves. The
// pointer does not own the page and is valid only while the keyboard keeps it.
const nuvaro::Page *pageAt(const nuvaro::Keyboard &keyboard, const PageAddress &address) {
    const auto number = nuvaro::pageNumber(address);
    // The order of the tests matters: the number is read only once it is known to exist, and the
    // slot only once the number is within the list. An address without a number is reported as -1.
    if (!number || static_cast<std::size_t>(*number) >= keyboard.pages.size() ||
        !keyboard.pages[static_cast<std::size_t>(*number)]) {
        ADD_FAILURE() << "no page at " << (number ? *number : -1);
        return nullptr;
    }
    return keyboard.pages[static_cast<std::size_t>(*number)].get();
}

KeyRow rowInsideFrame(const nuvaro::Page &page, KeyboardForm form, std::size_t row) {
    // A missing row counts as empty, which lets callers ask for a fixed number of rows.
    if (row >= page.rows.size()) return {};
    const KeyRow &keys = page.rows[row];
    // With fewer than two keys, cutting one off at each end would give a reversed range, so such a
    // row is returned whole. A wide row of exactly two keys gives an empty one.
    if (form == KeyboardForm::Narrow || keys.size() < 2) return keys;
    // Positions move down by one: key 1 of the wide row becomes key 0. The list is new, but the
    // key objects in it are shared with the page.
    return KeyRow(keys.begin() + 1, keys.end() - 1);
}

void expectMatchesGolden(const std::string &listing, const std::string &relativePath) {
    const std::filesystem::path path = std::filesystem::path(NUVARO_SOURCE_DIR) / relativePath;
    const char *update = std::getenv("NUVARO_UPDATE_GOLDEN");
    // A variable that is set but empty counts as not set; any other value, even 0, switches to
    // writing.
    if (update != nullptr && *update != '\0') {
        // Binary mode keeps the line ends as they are in the listing, here and when reading back,
        // so the comparison works on the same bytes on every platform.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << listing;
        ASSERT_TRUE(out.good()) << "cannot write " << path;
        std::cout << "wrote " << path << ": review the difference before committing it\n";
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << "missing " << path << " (NUVARO_UPDATE_GOLDEN=1 writes it)";
    const std::string golden((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // This comparison of the whole text decides the result; the walk below only looks for the line
    // to report.
    if (golden == listing) return;
    std::istringstream expected(golden);
    std::istringstream actual(listing);
    std::string expectedLine;
    std::string actualLine;
    for (int line = 1;; ++line) {
        const bool moreExpected = static_cast<bool>(std::getline(expected, expectedLine));
        const bool moreActual = static_cast<bool>(std::getline(actual, actualLine));
        if (!moreExpected && !moreActual) break;
        // The flags are compared as well as the texts because an extra blank line at the end reads
        // as an empty string, and so can a stream that has run out.
        if (moreExpected != moreActual || expectedLine != actualLine) {
            ADD_FAILURE() << relativePath << ":" << line
                          << " differs\n  checked in: " << (moreExpected ? expectedLine : "<end>")
                          << "\n  built:      " << (moreActual ? actualLine : "<end>");
            return;
        }
    }
    // Reached when all lines agree although the texts do not, for example when only one of them
    // ends in a line feed, which getline removes.
    ADD_FAILURE() << relativePath << " differs in its line ends";
}

void expectPageEntries(const nuvaro::Keyboard &keyboard) {
    ASSERT_EQ(keyboard.pages.size(), static_cast<std::size_t>(PageAddress::pageEntryCount));
    std::size_t filled = 0;
    for (std::size_t index = 0; index < keyboard.pages.size(); ++index) {
        SCOPED_TRACE("page " + std::to_string(index));
        const auto &page = keyboard.pages[index];
        ASSERT_NE(page, nullptr);
        // Whether an entry belongs to the scheme is decided by its number alone, so a page with
        // rows in a gap and a page without rows in the scheme both fail.
        if (nuvaro::pageAddress(static_cast<std::intptr_t>(index))) {
            ++filled;
            // A failed assertion leaves this function only, not the calling test.
            ASSERT_EQ(page->rows.size(), 4U);
            for (const KeyRow &row : page->rows) EXPECT_FALSE(row.empty());
        } else {
            EXPECT_TRUE(page->rows.empty());
        }
    }
    // 2 forms times 6 return blocks times 3 fields times 3 kinds give 108.
    EXPECT_EQ(filled, 108U);
}

void expectKeyForms(const nuvaro::Keyboard &keyboard, const KeyboardTraits &traits) {
    for (std::size_t index = 0; index < keyboard.pages.size(); ++index) {
        // Goes by entry and not by address, so keys on pages outside the scheme are examined too.
        // A null entry is passed over here, as it is a matter for expectPageEntries.
        if (!keyboard.pages[index]) continue;
        const auto &rows = keyboard.pages[index]->rows;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            for (std::size_t position = 0; position < rows[row].size(); ++position) {
                const Key &key = *rows[row][position];
                SCOPED_TRACE("page " + std::to_string(index) + " row " + std::to_string(row) + " key " +
                             std::to_string(position) + ": " + rowListing({rows[row][position]}));
                const auto expected = expectedFields(key, traits);
                // Moving on to the next key avoids reading an empty result and still lets the
                // remaining keys be checked.
                if (!expected) {
                    ADD_FAILURE() << "a kind of key that no page holds";
                    continue;
                }
                EXPECT_EQ(key.uppercaseKeyCap, expected->uppercaseKeyCap);
                EXPECT_EQ(key.lowercaseKeyCap, expected->lowercaseKeyCap);
                EXPECT_EQ(key.uppercaseOutput, expected->uppercaseOutput);
                EXPECT_EQ(key.lowercaseOutput, expected->lowercaseOutput);
                EXPECT_EQ(key.toMode.has_value(), expected->hasTarget);
            }
        }
    }
}

void expectModeChangeKeys(const nuvaro::Keyboard &keyboard) {
    for (const PageAddress &address : allPageAddresses()) {
        SCOPED_TRACE(pageLabel(address));
        const nuvaro::Page *page = pageAt(keyboard, address);
        if (!page) continue;
        // Changes only the kind, so a key that leads to the right kind of page in another block,
        // field or form gives a different number and fails.
        const auto target = [&](PageKind kind) {
            PageAddress to = address;
            to.kind = kind;
            return std::to_string(*nuvaro::pageNumber(to));
        };
        std::vector<std::string> expected;
        switch (address.kind) {
            case PageKind::Letters:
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
        // Collected by row and then by position, the order in which the expected texts are listed.
        // Comparing the whole lists catches a missing, an extra and a moved key alike.
        std::vector<std::string> actual;
        for (std::size_t row = 0; row < page->rows.size(); ++row) {
            // Counting inside the frame lets narrow and wide pages share one table: "key 0" is the
            // second key of a wide row.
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

void expectReturnKeys(const nuvaro::Keyboard &keyboard, const KeyboardTraits &traits) {
    for (const PageAddress &address : allPageAddresses()) {
        SCOPED_TRACE(pageLabel(address));
        const nuvaro::Page *page = pageAt(keyboard, address);
        if (!page) continue;
        // Unlike the mode keys, return keys are counted in the full row, frame included.
        std::vector<std::string> places;
        for (std::size_t row = 0; row < page->rows.size(); ++row) {
            for (std::size_t position = 0; position < page->rows[row].size(); ++position) {
                if (isReturnType(page->rows[row][position]->type)) {
                    places.push_back("row " + std::to_string(row) + " key " + std::to_string(position));
                }
            }
        }
        // On a wide page the frame key comes last, so in a row of 7 keys the return key is key 5;
        // on a narrow page with 5 keys it is key 4. The page must have its four rows for this to
        // be read.
        const std::size_t last = page->rows[3].size() - (address.form == KeyboardForm::Wide ? 2 : 1);
        // Exactly one return key in exactly this place, or the check ends here. That also guards
        // the indexing below: for a row that is too short the subtraction wraps round to a number
        // that no place can match.
        ASSERT_EQ(places, std::vector<std::string>{"row 3 key " + std::to_string(last)});

        const Key &key = *page->rows[3][last];
        const auto block = static_cast<std::size_t>(address.returnBlock);
        EXPECT_EQ(key.type, traits.returnTypes[block]);
        std::optional<std::string_view> cap = traits.returnCaps[block];
        // Only this group has a cap of its own; the wide e-mail pages of block 0 take the block's
        // usual one.
        if (address.form == KeyboardForm::Narrow && address.field == FieldKind::EmailAddress && block == 0) {
            cap = traits.narrowEmailBlock0ReturnCap;
        }
        // The cap is copied into a string so that both sides have the same type, and a block
        // without a cap requires the key to have none.
        EXPECT_EQ(key.uppercaseKeyCap, cap ? std::optional<std::string>(*cap) : std::nullopt);
    }
}

void expectWideFrame(const nuvaro::Keyboard &keyboard) {
    struct Side {
        KeyType type;
        std::optional<std::string> cap;
    };
    // Indexed by row, the left key first and the right key second, so a page may have at most
    // these four rows.
    const std::pair<Side, Side> frame[] = {
            {{KeyType::adjust_Left, "❮"}, {KeyType::adjust_Right, "❯"}},
            {{KeyType::Other, "#"}, {KeyType::Other, "?"}},
            {{KeyType::Other, "@"}, {KeyType::Other, "!"}},
            {{KeyType::Other, "*"}, {KeyType::dismiss_Self, std::nullopt}},
    };
    for (const PageAddress &address : allPageAddresses()) {
        SCOPED_TRACE(pageLabel(address));
        const nuvaro::Page *page = pageAt(keyboard, address);
        if (!page) continue;
        for (std::size_t row = 0; row < page->rows.size(); ++row) {
            SCOPED_TRACE("row " + std::to_string(row));
            const KeyRow &keys = page->rows[row];
            if (address.form == KeyboardForm::Wide) {
                // With two keys or more, the first and the last are different objects; an empty
                // row would have neither to look at.
                ASSERT_GE(keys.size(), 2U);
                EXPECT_EQ(keys.front()->type, frame[row].first.type);
                EXPECT_EQ(keys.front()->uppercaseKeyCap, frame[row].first.cap);
                EXPECT_EQ(keys.back()->type, frame[row].second.type);
                EXPECT_EQ(keys.back()->uppercaseKeyCap, frame[row].second.cap);
            }
            // This runs for narrow pages too, where nothing is cut off, so the side kinds are
            // ruled out for the whole row.
            for (const auto &key : rowInsideFrame(*page, address.form, row)) {
                EXPECT_FALSE(key->isLandscapeSpecific()) << rowListing({key}) << " inside the frame";
            }
        }
    }
}

RowDifferences rowsDifferingFromBlock0(const nuvaro::Keyboard &keyboard) {
    RowDifferences differences;
    for (const KeyboardForm form : forms) {
        for (const FieldKind field : fields) {
            for (const PageKind kind : kinds) {
                const PageAddress base{form, 0, field, kind};
                // Looked up once for each group. If it is missing, pageAt has already reported it
                // and every block of the group is skipped.
                const nuvaro::Page *basePage = pageAt(keyboard, base);
                for (int block = 1; block < PageAddress::returnBlockCount; ++block) {
                    const PageAddress address{form, block, field, kind};
                    const nuvaro::Page *page = pageAt(keyboard, address);
                    if (!basePage || !page) continue;
                    // Goes up to the longer page, so a row that only one of them has is compared
                    // with an empty one and counts as different if it holds keys.
                    for (std::size_t row = 0; row < std::max(page->rows.size(), basePage->rows.size());
                         ++row) {
                        // Constant like the page's rows, so both branches below have the same type
                        // and the references bind without copying a row.
                        const KeyRow empty;
                        const KeyRow &keys = row < page->rows.size() ? page->rows[row] : empty;
                        const KeyRow &baseKeys = row < basePage->rows.size() ? basePage->rows[row] : empty;
                        // Each row is described relative to its own address. Against a common
                        // base, every mode key would differ merely because its block has other
                        // page numbers.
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

RowDifferences wideRowsDifferingFromNarrow(const nuvaro::Keyboard &keyboard) {
    RowDifferences differences;
    for (const FieldKind field : fields) {
        for (const PageKind kind : kinds) {
            // Starts at block 0, since each block is compared with its narrow counterpart and not
            // with a base block.
            for (int block = 0; block < PageAddress::returnBlockCount; ++block) {
                const PageAddress narrow{KeyboardForm::Narrow, block, field, kind};
                const PageAddress wide{KeyboardForm::Wide, block, field, kind};
                const nuvaro::Page *narrowPage = pageAt(keyboard, narrow);
                const nuvaro::Page *widePage = pageAt(keyboard, wide);
                if (!narrowPage || !widePage) continue;
                // The fixed count is within reach even of a shorter page, because rowInsideFrame
                // returns an empty row for one that is missing.
                for (std::size_t row = 0; row < 4; ++row) {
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

void expectDistinctKeys(const nuvaro::Keyboard &earlier, const nuvaro::Keyboard &later) {
    // Sets drop duplicates, so a set smaller than the total number of keys means that an object or
    // a number occurred twice.
    std::set<const Key *> objects;
    std::set<std::intptr_t> numbers;
    std::size_t total = 0;
    std::optional<std::intptr_t> earlierMax;
    // The order matters: the highest number of the first keyboard is the bar for the second.
    // Neither may have a null page.
    for (const nuvaro::Keyboard *keyboard : {&earlier, &later}) {
        std::intptr_t low = INTPTR_MAX;
        std::intptr_t high = INTPTR_MIN;
        std::size_t count = 0;
        for (const auto &page : keyboard->pages) {
            for (const KeyRow &row : page->rows) {
                for (const auto &key : row) {
                    objects.insert(key.get());
                    numbers.insert(key->hashValue());
                    low = std::min(low, key->hashValue());
                    high = std::max(high, key->hashValue());
                    ++count;
                }
            }
        }
        total += count;
        // Without a key, low and high would keep their starting extremes and the subtraction below
        // would overflow.
        ASSERT_GT(count, 0U);
        // Ten keys numbered 40 to 49 give 49 - 40 + 1 = 10. A key built or copied and then
        // discarded in the middle of the build also takes a number and leaves a gap here. A gap
        // and a duplicate can cancel out, as in 1, 1, 3; the count of distinct numbers at the end
        // catches that.
        EXPECT_EQ(static_cast<std::size_t>(high - low + 1), count) << "one number per key, none skipped";
        // Empty during the first round, so only the later keyboard is compared.
        if (earlierMax) {
            EXPECT_GT(low, *earlierMax) << "a later build numbers its keys higher";
        }
        earlierMax = high;
    }
    EXPECT_EQ(objects.size(), total) << "a key object stands in two places";
    EXPECT_EQ(numbers.size(), total) << "two keys share a number";
}

std::size_t keyCount(const nuvaro::Page &page) {
    std::size_t count = 0;
    for (const KeyRow &row : page.rows) count += row.size();
    return count;
}

// Null page slots count as having no keys. A key object that stands in two places is counted
// twice.
std::size_t keyCount(const nuvaro::Keyboard &keyboard) {
    std::size_t count = 0;
    for (const auto &page : keyboard.pages) {
        if (page) count += keyCount(*page);
    }
    return count;
}

}  // namespace nuvaro_test
