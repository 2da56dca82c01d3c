/*
 * Pins the exact text that the listing functions produce for a key row, a whole keyboard and a key
 * type. Rows are built from bare keys and compared as complete strings, so a change in separators,
 * quoting or run grouping fails here. The keyboard test then checks how those rows sit under page
 * headings, including empty pages and pages whose number has no address.
 */
#include "Keyboard/Model/PageListing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace nuvaro {
namespace {

using KeyType = Key::KeyType;
using KeyRow = std::vector<std::shared_ptr<Key>>;

// Goes through setLetter, and the listing shows the capital: "z" is listed as `Z`, in backticks.
std::shared_ptr<Key> letterKey(KeyType type, const char *letter) {
    auto key = std::make_shared<Key>(type);
    key->setLetter(letter);
    return key;
}

// Sets the cap directly and no letter, which the listing shows in double quotes instead of
// backticks.
std::shared_ptr<Key> cappedKey(KeyType type, const char *cap) {
    auto key = std::make_shared<Key>(type);
    key->uppercaseKeyCap = cap;
    return key;
}

TEST(PageListingTest, RowsReadLikeThePageTables) {
    auto toNumbers = cappedKey(KeyType::ModeChange, "123");
    toNumbers->toMode = 11;
    // Has no toMode, unlike the key above, so its target is listed as "-> none".
    auto broken = cappedKey(KeyType::ModeChange, "ABC");
    struct Case {
        const char *name;
        KeyRow row;
        std::string listing;
    };
    // Neighbouring Character or SpecialCharacter keys share one type name and are parted by
    // spaces, while a semicolon starts the next entry. Other keys repeat their name each time. A
    // letter that is itself a backtick gets a double fence with inner spaces, and a null pointer
    // in the row is listed, not skipped.
    const Case cases[] = {
            {"runs of one kind name the kind once",
             {std::make_shared<Key>(KeyType::Shift), letterKey(KeyType::Character, "z"),
              letterKey(KeyType::Character, "x"), letterKey(KeyType::SpecialCharacter, "."),
              std::make_shared<Key>(KeyType::Backspace)},
             "Shift; Character `Z` `X`; SpecialCharacter `.`; Backspace"},
            {"side keys are not runs",
             {letterKey(KeyType::Other, "#"), letterKey(KeyType::Other, "?")},
             "Other `#`; Other `?`"},
            {"caps and targets",
             {toNumbers, cappedKey(KeyType::Space, "space"), std::make_shared<Key>(KeyType::Return_Search),
              cappedKey(KeyType::Return_Send, "Send"), cappedKey(KeyType::adjust_Left, "❮"),
              std::make_shared<Key>(KeyType::dismiss_Self)},
             "ModeChange \"123\" -> 11; Space \"space\"; Return_Search; Return_Send \"Send\"; adjust_Left "
             "\"❮\"; "
             "dismiss_Self"},
            {"a backtick takes a longer fence",
             {letterKey(KeyType::SpecialCharacter, "`"), letterKey(KeyType::SpecialCharacter, "|")},
             "SpecialCharacter `` ` `` `|`"},
            {"what is missing shows",
             {broken, std::make_shared<Key>(KeyType::Character), nullptr},
             "ModeChange \"ABC\" -> none; Character <none>; <no key>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rowListing(c.row), c.listing);
    }
}

TEST(PageListingTest, PagesAreHeadedByNumberPlaceAndKeyCount) {
    // Keys are added as (key, row, page). Pages 0, 9 and 131 are filled, so the pages between them
    // exist but are empty.
    Keyboard keyboard;
    ASSERT_TRUE(keyboard.addKey(letterKey(KeyType::Character, "q"), 0, 0));
    ASSERT_TRUE(keyboard.addKey(std::make_shared<Key>(KeyType::Backspace), 1, 0));
    ASSERT_TRUE(keyboard.addKey(std::make_shared<Key>(KeyType::Shift), 0, 9));
    ASSERT_TRUE(keyboard.addKey(std::make_shared<Key>(KeyType::Shift), 0, 131));
    const std::string listing = keyboardListing(keyboard);
    EXPECT_TRUE(
            listing.starts_with("page 0: narrow, block 0, default field, letters (2 keys)\n"
                                "  row 0: Character `Q`\n"
                                "  row 1: Backspace\n"
                                "page 1: narrow, block 0, default field, numbers, empty\n"))
            << listing;
    // Page 9 has no address, yet its keys must still be listed. The heading says "keys" even for
    // one.
    EXPECT_NE(listing.find("page 9: outside the page scheme (1 keys)\n  row 0: Shift\n"), std::string::npos);
    EXPECT_NE(listing.find("page 59: outside the page scheme, empty\n"), std::string::npos);
    // The listing ends with the highest page that was added, with nothing after its last row.
    EXPECT_TRUE(
            listing.ends_with("page 131: wide, block 3, default field, numbers (1 keys)\n  row 0: Shift\n"));
}

TEST(PageListingTest, KeyTypeNamesAreTheCaseNames) {
    EXPECT_EQ(keyTypeName(KeyType::Character), "Character");
    EXPECT_EQ(keyTypeName(KeyType::Return_II), "Return_II");
    EXPECT_EQ(keyTypeName(KeyType::Other), "Other");
    // A value without a case name gives "?"; naming a type with the value 19 would break this
    // check.
    EXPECT_EQ(keyTypeName(static_cast<KeyType>(19)), "?");
}

}  // namespace
}  // namespace nuvaro
