/*
 * Exercises a trie map kept in one flat run of bytes: a 128-byte head, then entries of 7 bytes,
 * with the root level at entry 0. Calls to put and get work on a single level named by an entry
 * index, and getNextLevelBitmapEntryIndex attaches a further level to a key and returns the index
 * to use for it. Some tests build maps through these calls and compare them with std::map, also
 * after saving and loading. Others load handmade bytes that are too short, nearly full or damaged.
 */
#include "libDict/suggest/policyimpl/dictionary/utils/trie_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "tests/libDict/suggest/policyimpl/dictionary/utils/storage_test_support.h"

namespace vocabrix {
namespace {

using testing_support::readFile;
using testing_support::TempDir;

constexpr int ROOT = 0;

// Every key of one level, as the iteration reports them.
std::map<int, uint64_t> entriesOf(const TrieMap::TrieMapRange &range) {
    // An ordered map makes the comparison independent of the order in which the trie yields its
    // keys.
    std::map<int, uint64_t> entries;
    for (const auto &entry : range) {
        // emplace refuses a key that is already there. Without this check a key reported twice
        // would disappear in the map unnoticed.
        EXPECT_TRUE(entries.emplace(entry.key(), entry.value()).second) << "key twice: " << entry.key();
    }
    return entries;
}

// Saves the map into a file in the directory and returns the bytes behind the size prefix.
std::vector<uint8_t> savedBytes(const TrieMap &map, const TempDir &dir) {
    // The name is the same on each call, so a later save in the same directory replaces the
    // earlier one.
    const std::string path = dir.file("map");
    std::remove(path.c_str());
    FILE *const file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(nullptr, file);
    EXPECT_TRUE(map.save(file));
    // Closing flushes the buffered output; reading the path before that could miss the end of the
    // data.
    std::fclose(file);
    std::vector<uint8_t> bytes = readFile(path);
    EXPECT_GE(bytes.size(), 4u);
    // The prefix is big-endian and does not count itself: for 135 bytes it is 0, 0, 0, 0x87. The
    // first byte is made unsigned before the shift because a shift by 24 can reach the sign bit of
    // an int.
    const uint32_t size =
            (static_cast<uint32_t>(bytes[0]) << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3];
    EXPECT_EQ(bytes.size() - 4, size);
    return std::vector<uint8_t>(bytes.begin() + 4, bytes.end());
}

TEST(TrieMapTest, NewMapLayoutAndEmptyLookups) {
    TempDir dir;
    TrieMap map;
    EXPECT_TRUE(map.isValid());
    const std::vector<uint8_t> bytes = savedBytes(map, dir);
    // 135 is the 128-byte head plus one 7-byte root entry. All zeros are thus a valid empty map,
    // which the tests that load zeroed bytes build on.
    EXPECT_EQ(std::vector<uint8_t>(135, 0), bytes);
    EXPECT_FALSE(map.get(5, ROOT).mIsValid);
    EXPECT_EQ(TrieMap::INVALID_INDEX, map.get(5, ROOT).mNextLevelBitmapEntryIndex);
    EXPECT_FALSE(map.getEntriesInRootLevel().begin() != map.getEntriesInRootLevel().end());
    // A next level hangs off a key that is present, so asking for one under an absent key fails.
    EXPECT_EQ(TrieMap::INVALID_INDEX, map.getNextLevelBitmapEntryIndex(5, ROOT));
}

TEST(TrieMapTest, ValuesAroundTheInlineLimitAndTheMaximum) {
    struct Case {
        uint64_t value;
        bool stored;
        bool linked;
    };
    // Values up to 0x3FFFFF, which is 22 bits, fit in the key's own entry. One more, 0x400000,
    // needs a separate table, and this shows as a next-level index although no level was asked
    // for. Above MAX_VALUE the put is refused and the key stays absent.
    const Case cases[] = {
            {0, true, false},
            {7, true, false},
            {0x3FFFFF, true, false},
            {0x400000, true, true},
            {TrieMap::MAX_VALUE, true, true},
            {TrieMap::MAX_VALUE + 1, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        TrieMap map;
        ASSERT_EQ(c.stored, map.put(5, c.value, ROOT));
        const TrieMap::Result result = map.get(5, ROOT);
        EXPECT_EQ(c.stored, result.mIsValid);
        // A refused value also reads as 0, so mIsValid is what tells it from the stored 0 of the
        // first case.
        EXPECT_EQ(c.stored ? c.value : 0, result.mValue);
        EXPECT_EQ(c.linked, result.mNextLevelBitmapEntryIndex != TrieMap::INVALID_INDEX);
        if (c.linked) {
            // An update with a small value keeps the link.
            ASSERT_TRUE(map.put(5, 3, ROOT));
            EXPECT_EQ(3u, map.get(5, ROOT).mValue);
            // Callers may already hold this index as the name of a level, so an update must
            // neither move nor drop it.
            EXPECT_EQ(result.mNextLevelBitmapEntryIndex, map.get(5, ROOT).mNextLevelBitmapEntryIndex);
        }
    }
}

TEST(TrieMapTest, ConflictingKeysAndNextLevels) {
    // 1 and 3 part at depth 1; 1 and 33 only at depth 2; the others spread the top bits.
    const std::vector<std::pair<int, uint64_t>> entries = {
            {1, 10}, {3, 30}, {33, 330}, {-1, 1}, {0x40000000, 4}, {static_cast<int>(0x80000000u), 8}};
    TrieMap map;
    for (const auto &[key, value] : entries) {
        ASSERT_TRUE(map.put(key, value, ROOT)) << key;
    }
    // Lookups wait until all keys are in, because a later key can push an earlier one into a
    // deeper table, and an entry lost in such a split shows only afterwards.
    for (const auto &[key, value] : entries) {
        EXPECT_EQ(value, map.get(key, ROOT).mValue) << key;
    }
    // The first next-level request allocates, the second finds the same level.
    const int level = map.getNextLevelBitmapEntryIndex(3, ROOT);
    ASSERT_NE(TrieMap::INVALID_INDEX, level);
    EXPECT_EQ(level, map.getNextLevelBitmapEntryIndex(3, ROOT));
    // 30 was small enough to sit in the entry itself; attaching a level must carry it along
    // unchanged.
    EXPECT_EQ(30u, map.get(3, ROOT).mValue);
    EXPECT_EQ(level, map.get(3, ROOT).mNextLevelBitmapEntryIndex);
    // Key 1 now exists in both levels, with 100 here and 10 in the root, and neither lookup may
    // see the other's value.
    ASSERT_TRUE(map.put(1, 100, level));
    EXPECT_EQ(100u, map.get(1, map.get(3, ROOT).mNextLevelBitmapEntryIndex).mValue);
    EXPECT_EQ(10u, map.get(1, ROOT).mValue);
    // Iteration lists each key of a level once and does not enter nested levels.
    std::map<int, uint64_t> expected(entries.begin(), entries.end());
    EXPECT_EQ(expected, entriesOf(map.getEntriesInRootLevel()));
    EXPECT_EQ((std::map<int, uint64_t>{{1, 100}}), entriesOf(map.getEntriesInSpecifiedLevel(level)));
    // The root values are all below the inline limit, so a next level can come only from the
    // explicit request for key 3.
    int withNextLevel = 0;
    for (const auto &entry : map.getEntriesInRootLevel()) {
        if (entry.hasNextLevelMap()) {
            ++withNextLevel;
            EXPECT_EQ(3, entry.key());
            EXPECT_EQ((std::map<int, uint64_t>{{1, 100}}), entriesOf(entry.getEntriesInNextLevel()));
        }
    }
    EXPECT_EQ(1, withNextLevel);
}

TEST(TrieMapTest, FreedTableIsReused) {
    TrieMap map;
    // Keys 1, 0x100 and 2 have the depth-0 labels 1, 2 and 0: the first two share one two-entry table
    // under the root, which adding 2 frees for a table of three.
    ASSERT_TRUE(map.put(1, 1, ROOT));
    ASSERT_TRUE(map.put(0x100, 0x100, ROOT));
    TempDir dir;
    const size_t sizeBefore = savedBytes(map, dir).size();
    ASSERT_TRUE(map.put(2, 2, ROOT));
    const size_t sizeAfterThree = savedBytes(map, dir).size();
    // The new three-entry table is appended, which adds 21 bytes. The old two-entry table stays in
    // the saved bytes as free space, so the growth is three entries and not one.
    EXPECT_EQ(sizeBefore + 3 * 7, sizeAfterThree);
    // A next level needs two entries: the freed two-entry table serves.
    ASSERT_NE(TrieMap::INVALID_INDEX, map.getNextLevelBitmapEntryIndex(1, ROOT));
    // An appended table would have added 14 bytes, so an unchanged size shows that the freed one
    // was taken.
    EXPECT_EQ(sizeAfterThree, savedBytes(map, dir).size());
    // Reusing the space must not have overwritten entries that are still live.
    EXPECT_EQ((std::map<int, uint64_t>{{1, 1}, {2, 2}, {0x100, 0x100}}),
              entriesOf(map.getEntriesInRootLevel()));
}

// Random puts, updates and next levels agree with a two-level reference map, before and after the
// map is saved and loaded again.
TEST(TrieMapTest, AgreesWithReferenceModelAcrossSaveAndLoad) {
    TempDir dir;
    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> keyDistribution(0, 400);
    std::uniform_int_distribution<int> kindDistribution(0, 9);
    std::uniform_int_distribution<uint64_t> valueDistribution(0, TrieMap::MAX_VALUE);
    TrieMap map;
    std::map<int, uint64_t> rootModel;
    std::map<int, std::map<int, uint64_t>> nestedModel;
    std::map<int, int> levelOfKey;
    for (int step = 0; step < 4000; ++step) {
        // There are 401 possible keys, from -100000 to 3067600, so both signs occur and 4000 steps
        // bring many updates of existing keys.
        const int key = keyDistribution(random) * 7919 - 100000;
        const int kind = kindDistribution(random);
        // The mask keeps half of the draws within the 22-bit inline limit; the others use the full
        // range and mostly need a separate table.
        const uint64_t value = kind < 5 ? valueDistribution(random) & 0x3FFFFF : valueDistribution(random);
        if (kind == 9 && !rootModel.empty()) {
            // The model is ordered, so this is the smallest root key so far. The parent changes
            // only when a smaller key arrives, which gathers many nested puts in few levels.
            const int parentKey = rootModel.begin()->first + 0;
            const int level = map.getNextLevelBitmapEntryIndex(parentKey, ROOT);
            ASSERT_NE(TrieMap::INVALID_INDEX, level);
            levelOfKey[parentKey] = level;
            ASSERT_TRUE(map.put(key, value, level));
            nestedModel[parentKey][key] = value;
            continue;
        }
        ASSERT_TRUE(map.put(key, value, ROOT));
        rootModel[key] = value;
    }
    std::vector<uint8_t> bytes = savedBytes(map, dir);
    // The map is given a view and not the vector, so bytes has to stay alive as long as loaded is
    // used.
    TrieMap loaded(ReadWriteByteArrayView(bytes.data(), bytes.size()));
    ASSERT_TRUE(loaded.isValid());
    // The map that was built goes first: a failure in the second round alone points to saving or
    // loading.
    for (const TrieMap *const m :
         {static_cast<const TrieMap *>(&map), static_cast<const TrieMap *>(&loaded)}) {
        EXPECT_EQ(rootModel, entriesOf(m->getEntriesInRootLevel()));
        for (const auto &[key, value] : rootModel) {
            ASSERT_EQ(value, m->get(key, ROOT).mValue) << key;
        }
        for (const auto &[parentKey, entries] : nestedModel) {
            const int level = m->get(parentKey, ROOT).mNextLevelBitmapEntryIndex;
            // A level index counts entries inside the saved bytes, so it must still name the same
            // level after loading.
            ASSERT_EQ(levelOfKey[parentKey], level);
            EXPECT_EQ(entries, entriesOf(m->getEntriesInSpecifiedLevel(level)));
        }
        // This key lies above the largest one the loop can draw, so it must be absent from both
        // maps.
        EXPECT_FALSE(m->get(123456789, ROOT).mIsValid);
    }
    // The loaded map takes further changes.
    ASSERT_TRUE(loaded.put(123456789, 5, ROOT));
    EXPECT_EQ(5u, loaded.get(123456789, ROOT).mValue);
}

TEST(TrieMapTest, MapLoadedFromTooFewBytesIsRefused) {
    // 128 bytes hold the head but no root entry, and 134 is one byte short of the smallest valid
    // map.
    for (const size_t size : {size_t{0}, size_t{1}, size_t{128}, size_t{134}}) {
        SCOPED_TRACE(size);
        // The spare byte gives the view a real address even at size 0, so the refusal depends on
        // the size alone.
        std::vector<uint8_t> bytes(size + 1, 0);
        TrieMap map(ReadWriteByteArrayView(bytes.data(), size));
        EXPECT_FALSE(map.isValid());
        EXPECT_FALSE(map.put(1, 1, ROOT));
        EXPECT_FALSE(map.get(1, ROOT).mIsValid);
        EXPECT_EQ(TrieMap::INVALID_INDEX, map.getNextLevelBitmapEntryIndex(1, ROOT));
        EXPECT_FALSE(map.getEntriesInRootLevel().begin() != map.getEntriesInRootLevel().end());
    }
    std::vector<uint8_t> bytes(135, 0);
    EXPECT_TRUE(TrieMap(ReadWriteByteArrayView(bytes.data(), bytes.size())).isValid());
}

// No table may reach entry index 0x400000: its index would read back as a terminal flag.
TEST(TrieMapTest, RefusesTableReachingTheFlagIndex) {
    // A loaded map whose next free entry index is 0x3FFFFF.
    std::vector<uint8_t> bytes(128 + 7 * static_cast<size_t>(0x3FFFFF), 0);
    // Entries 0 to 0x3FFFFE take 128 + 7 * 4194303 = 29360249 bytes. The root entry is zero, so
    // the map is empty although it is almost at its limit.
    TrieMap map(ReadWriteByteArrayView(bytes.data(), bytes.size()));
    ASSERT_TRUE(map.isValid());
    // A one-entry table fits exactly at 0x3FFFFF.
    ASSERT_TRUE(map.put(1, 1, ROOT));
    EXPECT_EQ(1u, map.get(1, ROOT).mValue);
    // Any further table would end at 0x400000 or beyond.
    EXPECT_FALSE(map.put(2, 2, ROOT));
    // Key 1 exists, but this value is one above the inline limit and would need a table of its
    // own, so even an update can fail.
    EXPECT_FALSE(map.put(1, 0x400000, ROOT));
    EXPECT_FALSE(map.get(2, ROOT).mIsValid);
    // A refused put must leave the old value and the iteration as they were.
    EXPECT_EQ(1u, map.get(1, ROOT).mValue);
    EXPECT_EQ((std::map<int, uint64_t>{{1, 1}}), entriesOf(map.getEntriesInRootLevel()));
}

// Damaged bytes give clean failures, and walks over them end.
TEST(TrieMapTest, DamagedMapsFailCleanly) {
    // Writes one entry as a 4-byte and a 3-byte big-endian field, growing the bytes with zeros if
    // needed. Entry 1 starts at 128 + 7 = 135, so writing it extends the bytes to 142.
    auto entryAt = [](std::vector<uint8_t> *bytes, const int index, const uint32_t first,
                      const uint32_t second) {
        const size_t pos = 128 + 7 * static_cast<size_t>(index);
        if (bytes->size() < pos + 7) {
            bytes->resize(pos + 7, 0);
        }
        for (int i = 0; i < 4; ++i) {
            (*bytes)[pos + i] = static_cast<uint8_t>(first >> (24 - 8 * i));
        }
        for (int i = 0; i < 3; ++i) {
            (*bytes)[pos + 4 + i] = static_cast<uint8_t>(second >> (16 - 8 * i));
        }
    };
    struct Case {
        const char *name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    {
        // Every label present, the child table being the root entry itself.
        Case c{"tables that point back at the root", std::vector<uint8_t>(135, 0)};
        // Following child index 0 leads back to the same bitmap at each depth, so a walk without a
        // depth bound would not end.
        entryAt(&c.bytes, 0, 0xFFFFFFFFu, 0);
        cases.push_back(c);
    }
    {
        Case c{"child table beyond the end", std::vector<uint8_t>(135, 0)};
        // The index points about 29 million bytes in, while the data ends at 135.
        entryAt(&c.bytes, 0, 0xFFFFFFFFu, 0x3FFF00);
        cases.push_back(c);
    }
    {
        Case c{"link to a value table beyond the end", std::vector<uint8_t>(135, 0)};
        // One bitmap bit is set and its table is entry 1. That entry carries the link, whose index
        // lies far past the two entries present.
        entryAt(&c.bytes, 0, 0x00000002u, 1);
        entryAt(&c.bytes, 1, 1, 0x800000 | 0x7FFFF0);
        cases.push_back(c);
    }
    {
        Case c{"free-list heads beyond the end", std::vector<uint8_t>(135, 0xFF)};
        // Clearing the root entry leaves only the head filled with 0xFF, so lookups find an empty
        // map while allocations meet the bad list heads.
        entryAt(&c.bytes, 0, 0, 0);
        cases.push_back(c);
    }
    {
        // 139 is the smallest map of 135 bytes plus 4 of the 7 bytes of another entry.
        Case c{"bytes that end inside an entry", std::vector<uint8_t>(139, 0)};
        cases.push_back(c);
    }
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        TrieMap map(ReadWriteByteArrayView(c.bytes.data(), c.bytes.size()));
        for (const int key : {0, 1, 2, 33, -1}) {
            const TrieMap::Result result = map.get(key, ROOT);
            if (result.mIsValid) {
                EXPECT_NE(TrieMap::INVALID_INDEX, key);
            }
            // The results are ignored because success and refusal are both acceptable on damaged
            // data. 0x500000 is above the inline limit, so a put that gets that far has to
            // allocate.
            map.put(key, 0x500000, ROOT);
            map.getNextLevelBitmapEntryIndex(key, ROOT);
        }
        int count = 0;
        for (const auto &entry : map.getEntriesInRootLevel()) {
            (void)entry;
            ++count;
        }
        // The bound is loose, as the puts above may have added entries; the main point is that the
        // loop ends.
        EXPECT_LE(count, static_cast<int>(c.bytes.size()));
    }
}

}  // namespace
}  // namespace vocabrix
