// The format-402 contents on their own: the terminal table, the fixed-size probability records and
// their gap records, the three ways of adding a bigram (and a list whose first entry was never
// written), and the compaction of bigram lists.
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/bigram/ver4_bigram_list_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/bigram_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/probability_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/terminal_position_lookup_table.h"
#include "tests/libDict/suggest/policyimpl/dictionary/structure/backward/v402/v402_test_support.h"

namespace vocabrix::testing_support {
namespace {

using backward::v402::BigramDictContent;
using backward::v402::BigramEntry;
using backward::v402::ProbabilityDictContent;
using backward::v402::ProbabilityEntry;
using backward::v402::TerminalPositionLookupTable;
using backward::v402::Ver4BigramListPolicy;

// The seven bytes are read as big-endian 24-bit positions: 0 0 100 gives id 0 the position 100, 0
// 0 200 gives id 1 the position 200, and the lone 7 belongs to no entry. Unlike the probability
// file, a table with such a remainder still counts as valid. The second half starts from an empty
// table and checks growth, gaps and renumbering.
TEST(V402TerminalTableTest, GrowsClearsAndRenumbers) {
    TempDir tempDir;
    writeFile(tempDir.file("d.tat"), {0, 0, 100, 0, 0, 200, 7});
    TerminalPositionLookupTable table(tempDir.file("d").c_str(), true);
    ASSERT_TRUE(table.isValid());
    EXPECT_EQ(2, table.getNextTerminalId());
    EXPECT_EQ(100, table.getTerminalPtNodePosition(0));
    // Two entries hold ids 0 and 1, so id 2 is the first past the end. Reading past either end
    // answers "no position" instead of failing.
    EXPECT_EQ(NO_DICT_POSITION, table.getTerminalPtNodePosition(2));
    EXPECT_EQ(NO_DICT_POSITION, table.getTerminalPtNodePosition(-1));
    // A 7-byte file holds two entries; the flush writes exactly those.
    ASSERT_TRUE(table.flushToFile(tempDir.file("out").c_str()));
    EXPECT_EQ(6u, readFile(tempDir.file("out.tat")).size());

    TerminalPositionLookupTable fresh;
    // A negative id is accepted and has no effect: the call reports success, yet the next id is
    // still 0 afterwards.
    EXPECT_TRUE(fresh.setTerminalPtNodePosition(-1, 10));
    EXPECT_EQ(0, fresh.getNextTerminalId());
    ASSERT_TRUE(fresh.setTerminalPtNodePosition(0, 100));
    // Id 1 is skipped on purpose. Writing id 2 grows the table to three entries, and the gap left
    // at id 1 must read as "no position", not as position 0.
    ASSERT_TRUE(fresh.setTerminalPtNodePosition(2, 250));
    EXPECT_EQ(3, fresh.getNextTerminalId());
    EXPECT_EQ(NO_DICT_POSITION, fresh.getTerminalPtNodePosition(1));
    // Positions that do not fit 24 bits are refused, not wrapped.
    EXPECT_FALSE(fresh.setTerminalPtNodePosition(1, 0x1000000));
    TerminalPositionLookupTable::TerminalIdMap map;
    // The collection drops ids without a position and closes the gaps in order: id 1 is empty, so
    // id 2 moves down to 1 and takes its position 250 along. The map holds old id to new id and
    // has no pair for the dropped id; the probability and bigram collections take a map of this
    // kind.
    ASSERT_TRUE(fresh.runGCTerminalIds(&map));
    EXPECT_EQ(2, fresh.getNextTerminalId());
    EXPECT_EQ(250, fresh.getTerminalPtNodePosition(1));
    EXPECT_EQ((TerminalPositionLookupTable::TerminalIdMap{{0, 0}, {2, 1}}), map);
    // Storing "no position" is a valid write that empties the entry, so it must get past the
    // 24-bit range check that refuses 0x1000000.
    ASSERT_TRUE(fresh.setTerminalPtNodePosition(1, NO_DICT_POSITION));
    EXPECT_EQ(NO_DICT_POSITION, fresh.getTerminalPtNodePosition(1));
}

// The cases fix the record sizes: four bytes make two plain records of two bytes, and sixteen make
// two records of eight bytes with history. One byte more makes the content invalid, while its size
// still counts the whole records, as in 5 / 2 = 2.
TEST(V402ProbabilityContentTest, RecordsGapsAndFileLengths) {
    struct Case {
        const char *name;
        bool hasHistoricalInfo;
        size_t fileLength;
        bool isValid;
        int size;
    };
    const Case cases[] = {
            {"empty", false, 0, true, 0},
            {"two records", false, 4, true, 2},
            {"ragged plain", false, 5, false, 2},
            {"two records with history", true, 16, true, 2},
            {"ragged with history", true, 17, false, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tempDir;
        writeFile(tempDir.file("d.freq"), std::vector<uint8_t>(c.fileLength, 0x11));
        ProbabilityDictContent content(tempDir.file("d").c_str(), c.hasHistoricalInfo, true);
        EXPECT_EQ(c.isValid, content.isValid());
        EXPECT_EQ(c.size, content.getSize());
        if (!c.isValid) {
            continue;
        }
        // Gap records land at their own ids, so id 4 is read back where it was written.
        const HistoricalInfo history(1000, 2, 3);
        const ProbabilityEntry entry =
                c.hasHistoricalInfo ? ProbabilityEntry(1, 77, &history) : ProbabilityEntry(1, 77);
        // The content holds none or two records here, so writing id 4 has to fill the ids before
        // it, from 0 or from 2 up to 3, and the size becomes 5 either way.
        ASSERT_TRUE(content.setProbabilityEntry(4, &entry));
        EXPECT_EQ(5, content.getSize());
        const ProbabilityEntry readBack = content.getProbabilityEntry(4);
        EXPECT_EQ(1, readBack.getFlags());
        EXPECT_EQ(77, readBack.getProbability());
        // A plain record has no room for a time stamp, so its history reads back as NO_TIMESTAMP
        // even though the getter still returns an object to ask.
        EXPECT_EQ(c.hasHistoricalInfo ? 1000 : NO_TIMESTAMP, readBack.getHistoricalInfo()->getTimeStamp());
        const ProbabilityEntry gap = content.getProbabilityEntry(3);
        EXPECT_EQ(0, gap.getFlags());
        // A gap record is a real record with flags 0 and probability 255. Ids outside the content,
        // such as 5 and -1, answer NO_PROBABILITY_VALUE instead, so the two cases stay
        // distinguishable.
        EXPECT_EQ(255, gap.getProbability());
        EXPECT_FALSE(gap.hasHistoricalInfo());
        EXPECT_EQ(NO_PROBABILITY_VALUE, content.getProbabilityEntry(5).getProbability());
        EXPECT_EQ(NO_PROBABILITY_VALUE, content.getProbabilityEntry(-1).getProbability());
        EXPECT_FALSE(content.setProbabilityEntry(-1, &entry));
        ASSERT_TRUE(content.flushToFile(tempDir.file("out").c_str()));
        // The gap records are written out too: five records take 10 bytes plain and 40 bytes with
        // history.
        EXPECT_EQ(static_cast<size_t>(5 * content.getEntrySize()), readFile(tempDir.file("out.freq")).size());
    }
}

// Each probability is ten times its old id, which shows where a record came from: old id 4 arrives
// at new id 2 with 40, old id 2 at new id 1 with 20. Old ids 1 and 3 are not in the map and
// vanish. The map is unordered, so the result must not depend on which pair is taken first.
TEST(V402ProbabilityContentTest, CollectionSizeFollowsTheMap) {
    ProbabilityDictContent original(false);
    for (int id = 0; id < 5; ++id) {
        const ProbabilityEntry entry(0, 10 * id);
        ASSERT_TRUE(original.setProbabilityEntry(id, &entry));
    }
    ProbabilityDictContent collected(false);
    const std::unordered_map<int, int> map = {{4, 2}, {0, 0}, {2, 1}};
    ASSERT_TRUE(collected.runGC(&map, &original));
    EXPECT_EQ(3, collected.getSize());
    EXPECT_EQ(40, collected.getProbabilityEntry(2).getProbability());
    EXPECT_EQ(20, collected.getProbabilityEntry(1).getProbability());
}

// A content with word 0's list at the head and, optionally, another list behind it.
class V402BigramPolicyTest : public ::testing::Test {
  protected:
    // Ids 0 to 9 get a position each, so the words and targets used by the tests are known to the
    // terminal table. A test that needs a higher id has to extend this loop.
    V402BigramPolicyTest()
        : mHeaderPolicy(FormatUtils::VERSION_402, cps("en"), nullptr),
          mContent(false),
          mPolicy(&mContent, &mTable, &mHeaderPolicy) {
        for (int id = 0; id < 10; ++id) {
            mTable.setTerminalPtNodePosition(id, 100 + id);
        }
    }

    // Word and target are given as terminal ids, and the code points "x" merely fill the property.
    // outAdded may be null; otherwise it tells a new pair (true) from a rewritten one (false).
    bool add(const int word, const int target, const int probability, bool *const outAdded = nullptr) {
        const std::vector<int> codePoints = cps("x");
        const BigramProperty property(&codePoints, probability, NO_TIMESTAMP, 0, 0);
        return mPolicy.addNewEntry(word, target, &property, outAdded);
    }

    // The list of the word as (target, has next) pairs.
    std::vector<std::pair<int, bool>> list(const int word) const {
        std::vector<std::pair<int, bool>> entries;
        int pos = mContent.getBigramListHeadPos(word);
        bool hasNext = pos != NO_DICT_POSITION;
        // The limit of 20 ends the walk if has-next bits ever chain entries without end, so a
        // broken list fails a comparison instead of hanging the test. Invalidated entries are kept
        // in the result with target -1.
        while (hasNext && entries.size() < 20) {
            const BigramEntry entry = mContent.getBigramEntryAndAdvancePosition(&pos);
            hasNext = entry.hasNext();
            entries.emplace_back(entry.getTargetTerminalId(), entry.hasNext());
        }
        return entries;
    }

    using Entries = std::vector<std::pair<int, bool>>;

    // mPolicy is given the addresses of the other three members, so it has to stay declared last:
    // it is then built after them and destroyed before them.
    HeaderPolicy mHeaderPolicy;
    TerminalPositionLookupTable mTable;
    BigramDictContent mContent;
    Ver4BigramListPolicy mPolicy;
};

// The steps build on each other and cannot be reordered, since the path an add takes depends on
// whose list lies at the tail at that moment. Comparing the head position before and after an add
// tells growth or reuse in place from a copy.
TEST_F(V402BigramPolicyTest, TheAddPaths) {
    bool added = false;
    // No list: a one-entry list at the tail.
    ASSERT_TRUE(add(0, 1, 10, &added));
    EXPECT_TRUE(added);
    EXPECT_EQ((Entries{{1, false}}), list(0));
    const int head = mContent.getBigramListHeadPos(0);
    // A list that ends at the tail grows in place.
    ASSERT_TRUE(add(0, 2, 20, &added));
    EXPECT_TRUE(added);
    EXPECT_EQ(head, mContent.getBigramListHeadPos(0));
    EXPECT_EQ((Entries{{1, true}, {2, false}}), list(0));
    // An existing pair is rewritten in place and keeps its has-next bit.
    ASSERT_TRUE(add(0, 1, 30, &added));
    EXPECT_FALSE(added);
    EXPECT_EQ((Entries{{1, true}, {2, false}}), list(0));
    EXPECT_EQ(30, mContent.getBigramEntry(head).getProbability());
    // Another list behind it: word 0's list no longer ends at the tail and is copied there.
    ASSERT_TRUE(add(5, 6, 10));
    ASSERT_TRUE(add(0, 3, 40, &added));
    EXPECT_TRUE(added);
    EXPECT_NE(head, mContent.getBigramListHeadPos(0));
    EXPECT_EQ((Entries{{1, true}, {2, true}, {3, false}}), list(0));
    EXPECT_EQ((Entries{{6, false}}), list(5));
    // A removed entry of a list that is not at the tail is reused.
    ASSERT_TRUE(add(5, 7, 10));
    ASSERT_TRUE(mPolicy.removeEntry(0, 2));
    // The first removal invalidates the entry but leaves it in the chain with its has-next bit, so
    // a second removal finds no such pair. The count below skips it: three entries are linked, two
    // are live.
    EXPECT_FALSE(mPolicy.removeEntry(0, 2));
    EXPECT_EQ((Entries{{1, true}, {-1, true}, {3, false}}), list(0));
    EXPECT_EQ(2, mPolicy.getBigramEntryConut(0));
    const int copiedHead = mContent.getBigramListHeadPos(0);
    // Adding target 7 has moved word 5's list behind word 0's, so word 0 cannot grow in place
    // here. The slot freed by target 2 is taken instead: the head stays, and the slot keeps its
    // has-next bit so that target 3 remains reachable.
    ASSERT_TRUE(add(0, 4, 50, &added));
    EXPECT_TRUE(added);
    EXPECT_EQ(copiedHead, mContent.getBigramListHeadPos(0));
    EXPECT_EQ((Entries{{1, true}, {4, true}, {3, false}}), list(0));
    EXPECT_FALSE(mPolicy.removeEntry(9, 1));
}

TEST_F(V402BigramPolicyTest, AListWithoutReadableEntryIsNeverWrittenAfter) {
    struct Case {
        const char *name;
        int headOffsetFromTail;
    };
    // A head that names the tail (its first entry was never written) and one past it.
    for (const Case &c : {Case{"head at the tail", 0}, Case{"head past the tail", 3}}) {
        SCOPED_TRACE(c.name);
        // Each case needs a content of its own because it plants a bad head position; the table
        // and the header policy are shared from the fixture.
        BigramDictContent content(false);
        Ver4BigramListPolicy policy(&content, &mTable, &mHeaderPolicy);
        const std::vector<int> codePoints = cps("x");
        const BigramProperty property(&codePoints, 10, NO_TIMESTAMP, 0, 0);
        ASSERT_TRUE(policy.addNewEntry(1, 2, &property, nullptr));
        ASSERT_TRUE(content.setBigramListHeadPos(0, content.getContentTailPos() + c.headOffsetFromTail));
        bool added = false;
        ASSERT_TRUE(policy.addNewEntry(0, 3, &property, &added));
        EXPECT_TRUE(added);
        // Whatever is appended next must not become part of word 0's list.
        ASSERT_TRUE(policy.addNewEntry(4, 5, &property, nullptr));
        EXPECT_EQ(1, policy.getBigramEntryConut(0));
        // With has-next set here, the entry appended afterwards for word 4 would be read as the
        // second entry of word 0.
        EXPECT_FALSE(content.getBigramEntry(content.getBigramListHeadPos(0)).hasNext());
        EXPECT_EQ(1, policy.getBigramEntryConut(4));
    }
}

// Has-next bits cannot simply be copied by a collection. In the first case target 3 has no new id,
// so target 2 becomes the last entry and its bit must change from true to false, or a reader would
// run on into whatever follows. Targets are renumbered through the same map, as 3 to 1 and 1 to 0
// in the third case.
TEST(V402BigramContentTest, CollectionClearsHasNextOnTheLastKeptEntry) {
    struct Case {
        const char *name;
        std::vector<int> targets;  // -1 stands for an invalidated entry
        std::unordered_map<int, int> map;
        std::vector<std::pair<int, bool>> expected;
    };
    const Case cases[] = {
            {"last target removed", {1, 2, 3}, {{0, 0}, {1, 1}, {2, 2}}, {{1, true}, {2, false}}},
            {"last entry invalidated", {1, 2, -1}, {{0, 0}, {1, 1}, {2, 2}}, {{1, true}, {2, false}}},
            {"renumbered", {3, 1}, {{0, 0}, {1, 0}, {3, 1}}, {{1, true}, {0, false}}},
            {"nothing kept", {-1, 7}, {{0, 0}}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BigramDictContent original(false);
        // The list is opened before its entries are written, while the tail is still the place
        // where the first of them will go.
        ASSERT_TRUE(original.createNewBigramList(0));
        for (size_t i = 0; i < c.targets.size(); ++i) {
            const BigramEntry entry(i + 1 < c.targets.size(), 10, c.targets[i]);
            ASSERT_TRUE(original.writeBigramEntryAtTail(&entry));
        }
        BigramDictContent collected(false);
        int count = 0;
        ASSERT_TRUE(collected.runGC(&c.map, &original, &count));
        EXPECT_EQ(static_cast<int>(c.expected.size()), count);
        std::vector<std::pair<int, bool>> entries;
        int pos = collected.getBigramListHeadPos(0);
        // When nothing is kept, the word must end up without a head position: any other value
        // would make this loop read at least one entry and differ from the empty expectation.
        bool hasNext = pos != NO_DICT_POSITION;
        while (hasNext && entries.size() < 10) {
            const BigramEntry entry = collected.getBigramEntryAndAdvancePosition(&pos);
            hasNext = entry.hasNext();
            entries.emplace_back(entry.getTargetTerminalId(), entry.hasNext());
        }
        EXPECT_EQ(c.expected, entries);
    }
}

TEST(V402BigramContentTest, ReadsOutsideTheContentEndTheList) {
    BigramDictContent content(true);
    const HistoricalInfo history(5, 1, 1);
    // The stored entry has its has-next bit set, so a false bit in the reads below can only come
    // from the refused read.
    const BigramEntry entry(true, NO_PROBABILITY_VALUE, &history, 3);
    ASSERT_TRUE(content.writeBigramEntryAtTail(&entry));
    EXPECT_EQ(10, content.getContentTailPos());
    // One entry with history takes ten bytes. Start -1 lies before the content, start 1 leaves
    // nine of the ten bytes needed, and start 10 is the tail itself. The position must stay put,
    // and the cleared has-next bit is what ends a caller's loop.
    for (const int start : {-1, 1, 10}) {
        SCOPED_TRACE(start);
        int pos = start;
        const BigramEntry read = content.getBigramEntryAndAdvancePosition(&pos);
        EXPECT_EQ(start, pos);
        EXPECT_FALSE(read.hasNext());
        EXPECT_FALSE(read.isValid());
    }
    // A target that would not fit 24 bits (or read as "invalidated") is refused.
    const BigramEntry tooLarge(false, 10, 0xFFFFFF);
    EXPECT_FALSE(content.writeBigramEntryAtTail(&tooLarge));
}

}  // namespace
}  // namespace vocabrix::testing_support
