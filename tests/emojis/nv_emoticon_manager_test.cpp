// The emoji lists for both answers of the version test, and the stored recents.

#include "emojis/NVEmoticonManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Dispatch/Dispatch.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Text/Text.h"
#include "Platform/UIKit/Device.h"
#include "tests/emojis/EmojiTestSupport.h"

namespace {

using nuvaro::NVEmoticonManager;
using nuvaro_test::flag;
using nuvaro_test::text;
using List = std::vector<std::string>;

// Neither fixture adds anything; the two names only sort the tests into lists and recents. Tests
// of both kinds write to process-wide objects such as the current device and the standard user
// defaults.
class EmoticonLists : public nuvaro_test::EmojiTest {};
class RecentEmojis : public nuvaro_test::EmojiTest {};

// FNV-1a over the entries joined by line feeds: pins every entry of a list, in order.
std::uint64_t fingerprint(const List &list) {
    // An empty list returns this starting value. The multiplication below wraps modulo 2^64, which
    // is well defined for an unsigned type.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The line feed marks where one entry ends: without it {"ab", "c"} and {"a", "bc"} would
        // give the same hash.
        const std::string piece = (i > 0 ? "\n" : "") + list[i];
        // The bytes must be unsigned. Where char is signed, a UTF-8 byte of 0x80 or more would be
        // sign-extended and change the upper bits of the hash too.
        for (unsigned char byte : piece) {
            hash = (hash ^ byte) * 0x100000001b3ull;
        }
    }
    return hash;
}

// What one list must hold for each answer of systemVersionContainsEight(). The "BeforeEight"
// fields go with the answer false, whatever the age of the system: 11.4 uses them as well.
struct Category {
    const char *name;
    // A function rather than a finished list, because the contents depend on the system version
    // set at the moment of the call.
    std::function<List()> build;
    std::size_t countBeforeEight, countWithEight;
    std::uint64_t printBeforeEight, printWithEight;
};

const std::vector<Category> &categories() {
    // The order of the rows is part of the table: ReadingACategory takes row sender - 1 for
    // category sender, so "emoction" must stay category 1 and "flags" category 8.
    static const std::vector<Category> table = {
            {"emoction", NVEmoticonManager::emoction_array, 147, 147, 0xa6231e6c0e62bf7dull,
             0xa6231e6c0e62bf7dull},
            {"animals", NVEmoticonManager::animals_n_nature_array, 70, 69, 0xc7da4c24468fee58ull,
             0xfd0748058c692f8dull},
            {"food", NVEmoticonManager::food_n_drink_array, 56, 56, 0x733d7b091e5d2f95ull,
             0x733d7b091e5d2f95ull},
            {"activity", NVEmoticonManager::activity_array, 43, 42, 0x492f0cd285c97ae8ull,
             0x323194fe8171ae6bull},
            {"travel", NVEmoticonManager::travel_n_places_array, 86, 86, 0x844123d2109999b5ull,
             0x844123d2109999b5ull},
            {"office", NVEmoticonManager::office_array, 99, 97, 0xd405a92922f6a2d8ull, 0x77f4dd3d6cc2a6e3ull},
            {"misc", NVEmoticonManager::miscallenous_array, 90, 90, 0xca2b31dbc9685b78ull,
             0xca2b31dbc9685b78ull},
            {"flags", NVEmoticonManager::flags, 247, 247, 0x13a78a59f136d6feull, 0x13a78a59f136d6feull},
    };
    return table;
}

// Compares whole strings, so an emoji with a variation selector does not match the same emoji
// without one.
bool contains(const List &list, const std::string &entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

TEST_F(EmoticonLists, EveryListForBothAnswersOfTheVersionTest) {
    struct Version {
        const char *version;
        bool eight;
    };
    // An 8 in any position counts, not just a major version of 8: 12.4.8 and 18.0 are expected to
    // answer true, while 9.3.5 has no 8 and answers false.
    const Version versions[] = {{"11.4", false}, {"9.3.5", false}, {"9.0", false},
                                {"8.4.1", true}, {"12.4.8", true}, {"18.0", true}};
    for (const Version &v : versions) {
        SCOPED_TRACE(v.version);
        // Must come before any list is built in this round, since the builders read the version
        // when they are called.
        ui::Device::current().setSystemVersion(v.version);
        EXPECT_EQ(NVEmoticonManager::systemVersionContainsEight(), v.eight);
        EXPECT_EQ(NVEmoticonManager::emoji_category_array().size(), v.eight ? 8u : 9u);
        for (const Category &c : categories()) {
            SCOPED_TRACE(c.name);
            const List list = c.build();
            // The size is checked beside the fingerprint because a wrong size says how many
            // entries are off, while a wrong fingerprint says only that something differs.
            EXPECT_EQ(list.size(), v.eight ? c.countWithEight : c.countBeforeEight);
            EXPECT_EQ(fingerprint(list), v.eight ? c.printWithEight : c.printBeforeEight);
        }
        // These four emojis account for the whole difference between the two counts: one from
        // animals (70 to 69), one from activity (43 to 42) and two from office (99 to 97).
        EXPECT_EQ(contains(NVEmoticonManager::animals_n_nature_array(), text(U"\U0001F336")), !v.eight);
        EXPECT_EQ(contains(NVEmoticonManager::activity_array(), text(U"\U0001F3C5")), !v.eight);
        const List office = NVEmoticonManager::office_array();
        EXPECT_EQ(contains(office, text(U"\U0001F4F8")), !v.eight);
        EXPECT_EQ(contains(office, text(U"\U0001F4FD")), !v.eight);
        // The direct neighbour below U+1F4FD stays for both answers, so the gap must not take in
        // more than the emoji itself.
        EXPECT_TRUE(contains(office, text(U"\U0001F4FC")));
    }
}

TEST_F(EmoticonLists, CategoryIconsInCategoryOrder) {
    const List icons = NVEmoticonManager::emoji_category_array();
    // The position is the category number: 0 is the recents, 8 the flags. This first comparison
    // needs a starting system version without an 8, or the last icon would be absent.
    const List expected = {text(U"\U0001F55B"), text(U"\U0001F601"),   text(U"\U0001F40C"),
                           text(U"\U0001F344"), text(U"\u26BD\uFE0E"), text(U"\U0001F681"),
                           text(U"\U0001F4B3"), text(U"\U0001F48B"),   flag("IN")};
    EXPECT_EQ(icons, expected);
    ui::Device::current().setSystemVersion("8.4.1");
    // With an 8 in the version only the last icon, the flag, goes. The flags list itself keeps its
    // 247 entries.
    EXPECT_EQ(NVEmoticonManager::emoji_category_array(), List(expected.begin(), expected.end() - 1));
}

TEST_F(EmoticonLists, RangesIncludeBothEndsAndLiteralsKeepTheirPlaces) {
    const List faces = NVEmoticonManager::emoction_array();
    EXPECT_EQ(faces[0], text(U"\U0001F600"));
    EXPECT_EQ(faces[1], text(U"\U0001F601"));
    // U+1F600 to U+1F636 with both ends is 0x36 + 1 = 55 entries, indexes 0 to 54, so the literals
    // start at index 55.
    EXPECT_EQ(faces[54], text(U"\U0001F636"));
    EXPECT_EQ(faces[55], text(U"\U0001F4A4"));  // the first smiley literal
    // Smiley entries 7 and 10, 8 and 23 are the same hands.
    const auto smiley = [&](int n) { return faces[static_cast<std::size_t>(54 + n)]; };
    EXPECT_EQ(smiley(7), text(U"\U0001F44F"));
    EXPECT_EQ(smiley(10), smiley(7));
    EXPECT_EQ(smiley(8), text(U"\U0001F450"));
    EXPECT_EQ(smiley(23), smiley(8));
    EXPECT_EQ(smiley(16), text(U"\u270C\uFE0F"));
    EXPECT_EQ(smiley(21), text(U"\u261D\uFE0F"));
    // Smiley numbers count from 1, so number 92 is index 54 + 92 = 146, the last of the 147
    // entries.
    EXPECT_EQ(smiley(92), text(U"\U0001F48D"));
    // 147 entries less the two repeated hands leaves 145, so no other entry occurs twice.
    EXPECT_EQ(std::set<std::string>(faces.begin(), faces.end()).size(), 145u);

    struct Ends {
        const char *name;
        List list;
        std::u32string first, last;
    };
    // Food shows the counting: U+1F344 to U+1F37B is 0x37 + 1 = 56 entries, as in the table.
    // Animals and travel end on a lower code point than they start with, so each joins more than
    // one range.
    const Ends ends[] = {
            {"animals", NVEmoticonManager::animals_n_nature_array(), U"\U0001F40C", U"\U0001F343"},
            {"food", NVEmoticonManager::food_n_drink_array(), U"\U0001F344", U"\U0001F37B"},
            {"activity", NVEmoticonManager::activity_array(), U"\U0001F3A0", U"\U0001F3CA"},
            {"travel", NVEmoticonManager::travel_n_places_array(), U"\U0001F681", U"\U0001F3F0"},
            {"office", NVEmoticonManager::office_array(), U"\U0001F4B3", U"\U0001F517"},
            {"misc", NVEmoticonManager::miscallenous_array(), U"\U0001F48B", U"\U0001F55B"},
    };
    for (const Ends &e : ends) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.list.front(), text(e.first));
        EXPECT_EQ(e.list.back(), text(e.last));
        // Range entries are one scalar each, with no variation selector.
        for (const std::string &entry : e.list) {
            EXPECT_EQ(ns::utf8ToUtf32(entry).value().size(), 1u) << entry;
        }
    }
    EXPECT_TRUE(contains(NVEmoticonManager::activity_array(), text(U"\U0001F3C0")));
    // The icon of category 4 stands in no list.
    for (const Category &c : categories()) {
        EXPECT_FALSE(contains(c.build(), text(U"\u26BD\uFE0E"))) << c.name;
    }
}

TEST_F(EmoticonLists, FlagsAreRegionalIndicatorPairsInTheirOrder) {
    const List flags = NVEmoticonManager::flags();
    // Stops the test here on a wrong size, because the fixed indexes below, up to 246, would read
    // past the end of a shorter list.
    ASSERT_EQ(flags.size(), 247u);
    EXPECT_EQ(flags[0], flag("AF"));
    EXPECT_EQ(flags[101], flag("IN"));
    EXPECT_EQ(flags[233], flag("GB"));
    EXPECT_EQ(flags[234], flag("US"));
    EXPECT_EQ(flags[246], flag("VE"));
    for (const std::string &f : flags) {
        // A regional indicator lies above U+FFFF and takes two UTF-16 units, so a pair takes four.
        // The single grapheme checked next shows that the two letters join into one flag.
        EXPECT_EQ(ns::utf16Length(f), 4u);
        EXPECT_EQ(ns::graphemeCount(f), 1u);
    }
}

TEST_F(EmoticonLists, ReadingACategory) {
    const List untouched = {"keep", "me"};
    // One past the last category, a negative number and one far outside: each must leave the
    // caller's list as it was, not empty it.
    for (std::intptr_t sender : {9, -1, 100}) {
        List list = untouched;
        NVEmoticonManager::setTheCurrentArray(sender, list);
        EXPECT_EQ(list, untouched) << sender;
    }
    List list = untouched;
    // With nothing stored the recents are empty, and the old entries must go: category 0 replaces
    // the list even when it has nothing to put in.
    NVEmoticonManager::setTheCurrentArray(0, list);
    EXPECT_TRUE(list.empty());
    // The same list is passed each time without being cleared, so a call that appended instead of
    // replacing would fail from the second category on.
    for (std::intptr_t sender = 1; sender <= 8; ++sender) {
        NVEmoticonManager::setTheCurrentArray(sender, list);
        EXPECT_EQ(list, categories()[static_cast<std::size_t>(sender - 1)].build()) << sender;
    }
    // A stored value that is not a list of strings reads as no recents.
    ns::UserDefaults::standard().setString("recent", "not a list");
    // The list still holds the flags from the loop's last round, so an empty result proves that it
    // was cleared.
    NVEmoticonManager::setTheCurrentArray(0, list);
    EXPECT_TRUE(list.empty());
}

TEST_F(RecentEmojis, ASaveLandsOnTheGlobalQueue) {
    const std::string grin = text(U"\U0001F600");
    NVEmoticonManager::saveRecentEmoji(grin);
    // The save is only queued at this point; drainAll() below runs it. A test that reads the
    // recents without draining first would see the old value.
    EXPECT_FALSE(ns::UserDefaults::standard().objectForKey("recent").has_value());
    dispatch::drainAll();
    List recents;
    NVEmoticonManager::setTheCurrentArray(0, recents);
    EXPECT_EQ(recents, List{grin});
}

TEST_F(RecentEmojis, SavingIntoAStoredList) {
    auto numbered = [](int count, const std::string &prefix) {
        List list;
        for (int i = 0; i < count; ++i) list.push_back(prefix + std::to_string(i));
        return list;
    };
    struct Case {
        const char *name;
        List stored;
        std::string saved;
        List expected;
    };
    // The entries are all different and none is "new", so the save has to add one. With 32 stored,
    // "new" goes in front and "e31" falls off the end.
    List full = numbered(32, "e");
    List fullAfter = full;
    fullAfter.insert(fullAfter.begin(), "new");
    fullAfter.pop_back();
    // A list already over 32 is not cut down to it: 40 entries become 41 with the new one, then 40
    // again once the last is dropped.
    List forty = numbered(40, "e");
    List fortyAfter = forty;
    fortyAfter.insert(fortyAfter.begin(), "new");
    fortyAfter.pop_back();
    const Case cases[] = {
            {"third moves to the front", {"a", "b", "c", "d"}, "c", {"c", "a", "b", "d"}},
            {"the first stays", {"a", "b", "c"}, "a", {"a", "b", "c"}},
            {"a new one in front", {"a", "b"}, "z", {"z", "a", "b"}},
            {"32 stay 32", full, "new", fullAfter},
            {"one dropped per save, not eight", forty, "new", fortyAfter},
            {"any string is taken", {"a"}, "abc", {"abc", "a"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ns::UserDefaults::standard().setStringArray("recent", c.stored);
        NVEmoticonManager::saveRecentEmoji(c.saved);
        // Each case must be drained before the next one stores its list, or a save still waiting
        // would run on the wrong list.
        dispatch::drainAll();
        EXPECT_EQ(storedRecents(), c.expected);
    }
}

TEST_F(RecentEmojis, AStoredValueThatIsNoListIsReplaced) {
    ns::UserDefaults::standard().setString("recent", "garbage");
    NVEmoticonManager::saveRecentEmoji("x");
    dispatch::drainAll();
    EXPECT_EQ(storedRecents(), List{"x"});

    // An array holding other values keeps them where they stand.
    Json::Value mixed(Json::arrayValue);
    // Saving "x" into ["a", 7, "x"] must give ["x", "a", 7]: the old "x" moves to the front and
    // the number stays behind "a".
    mixed.append("a");
    mixed.append(7);
    mixed.append("x");
    ns::UserDefaults::standard().setObject("recent", mixed);
    NVEmoticonManager::saveRecentEmoji("x");
    dispatch::drainAll();
    // Read as raw JSON because the number 7 has no place in a list of strings.
    const Json::Value stored = ns::UserDefaults::standard().objectForKey("recent").value();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].asString(), "x");
    EXPECT_EQ(stored[1].asString(), "a");
    EXPECT_EQ(stored[2].asInt(), 7);
}

TEST_F(RecentEmojis, QuickSavesAreAppliedInOrderAndNoneIsLost) {
    // Two taps before the first save has run.
    NVEmoticonManager::saveRecentEmoji("a");
    // Each save has to build on the result of the one before. If both started from the empty list,
    // the later write would leave only one of the two.
    NVEmoticonManager::saveRecentEmoji("b");
    dispatch::drainAll();
    EXPECT_EQ(storedRecents(), (List{"b", "a"}));

    // Many quick saves on the real, concurrent pool: every one lands, newest first.
    ns::UserDefaults::standard().removeObject("recent");
    // From here the saves may run on real threads, so the order checked below has to come from the
    // saving code and not from a queue that runs one block at a time.
    dispatch::global().setDeterministic(false);
    List expected;
    // Thirty different names stay under the 32 that a full list keeps, so a missing entry means a
    // lost save and not one dropped for space.
    for (int i = 0; i < 30; ++i) {
        const std::string emoji = "e" + std::to_string(i);
        NVEmoticonManager::saveRecentEmoji(emoji);
        expected.insert(expected.begin(), emoji);
    }
    dispatch::drainAll();
    EXPECT_EQ(storedRecents(), expected);
}

TEST_F(RecentEmojis, RecentsOutlastTheProcess) {
    NVEmoticonManager::saveRecentEmoji("a");
    NVEmoticonManager::saveRecentEmoji("b");
    dispatch::drainAll();
    // A new run reads the settings file again.
    ns::UserDefaults::standard().reset(settingsDirectory());
    // Starts empty, so whatever it holds afterwards was read back after the reset.
    List recents;
    NVEmoticonManager::setTheCurrentArray(0, recents);
    EXPECT_EQ(recents, (List{"b", "a"}));
    // Looks into the file itself, to show that the key reached the disk and did not merely survive
    // in memory.
    EXPECT_NE(nuvaro_test::readFile(settingsDirectory() / "defaults.json").find("\"recent\""),
              std::string::npos);
}

}  // namespace
