// The bigram lists shared by version 4 and format 402, through both formats: the garbage collection
// refuses a damaged list instead of writing out a copy cut short at the damage and reporting
// success, at the content, in the list policy and for a whole dictionary.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "libDict/suggest/policyimpl/dictionary/utils/format_utils.h"
#include "tests/libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_formats_test_support.h"

namespace vocabrix::testing_support {
namespace {

// Every file of the directory with its bytes.
std::map<std::string, std::vector<uint8_t>> directorySnapshot(const std::string &dir) {
    // directory_iterator promises no order, but the map sorts by file name, so two snapshots
    // compare equal exactly when the names and the bytes are the same. A file added, removed or
    // changed makes them differ.
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto &entry : std::filesystem::directory_iterator(dir)) {
        files[entry.path().filename().string()] = readFile(entry.path().string());
    }
    return files;
}

template <class Format>
class BigramListCollectionTest : public ::testing::Test {
  protected:
    using Content = typename Format::BigramContent;

    struct Case {
        const char *name;
        // Gives id 0 a list in a content where id 1 holds a whole list.
        std::function<void(Content *, typename Format::BigramListPolicy *)> makeListOfWord0;
        // The expected answer of both the copying collection and the ageing of word 0's list.
        bool isWhole;
        // Entries the collection keeps when the content is whole.
        int keptEntryCount;
    };

    static std::vector<Case> cases() {
        // Word 1 always brings two entries, so the whole case keeps 1 + 2 = 3. The head that
        // points 100 past the tail has nothing to read and counts as an empty list, not as damage,
        // which leaves the 2 of word 1.
        std::vector<Case> cases = {
                {"whole", [](Content *, typename Format::BigramListPolicy *policy) { addPair(policy, 0, 3); },
                 true, 3},
                {"nothing readable at its head (its first entry was never written)",
                 [](Content *content, typename Format::BigramListPolicy *) {
                     content->setBigramListHeadPos(0, content->getContentTailPos() + 100);
                 },
                 true, 2},
                {"an entry at the end of the content that promises another",
                 [](Content *content, typename Format::BigramListPolicy *) {
                     const int listPos = content->getContentTailPos();
                     // The entry is the last thing in the content, so the next one it announces
                     // would lie past the end. listPos is taken before the write, since writing
                     // moves the tail.
                     const BigramEntry promising(true /* hasNext */, 10, 2);
                     content->writeBigramEntryAtTail(&promising);
                     content->setBigramListHeadPos(0, listPos);
                 },
                 false, 0},
        };
        // A content without links is spared this branch at compile time, so it needs no writeLink.
        if constexpr (Content::LINKS_ENTRIES) {
            cases.push_back(
                    {"two entries whose link leads back to the first: more entries than the content holds",
                     [](Content *content, typename Format::BigramListPolicy *) {
                         const int listPos = content->getContentTailPos();
                         const BigramEntry first(true /* hasNext */, 10, 2);
                         const BigramEntry second(true /* hasNext */, 10, 3);
                         content->writeBigramEntryAtTail(&first);
                         content->writeBigramEntryAtTail(&second);
                         // The tail is read after both entries are written, so the link sits right
                         // behind the second. A walk goes first, second, link, first again and
                         // would never end by itself; only the number of entries passed gives the
                         // loop away.
                         content->writeLink(listPos, content->getContentTailPos());
                         content->setBigramListHeadPos(0, listPos);
                     },
                     false, 0});
        }
        return cases;
    }

    static void addPair(typename Format::BigramListPolicy *const policy, const int terminalId,
                        const int target) {
        // The policy works with terminal ids, so the target's code points play no part and any
        // word will do. The check on added makes sure the pair became a new entry and did not
        // update an old one, which would upset the counts.
        const std::vector<int> unused = cps("x");
        const BigramProperty property(&unused, 10, NO_TIMESTAMP, 0, 0);
        bool added = false;
        ASSERT_TRUE(policy->addNewEntry(terminalId, target, &property, &added));
        ASSERT_TRUE(added);
    }
};
TYPED_TEST_SUITE(BigramListCollectionTest, Ver4Formats, Ver4FormatNames);

TYPED_TEST(BigramListCollectionTest, DamagedListIsRefusedRatherThanCutShort) {
    using Content = typename TypeParam::BigramContent;
    for (const auto &c : TestFixture::cases()) {
        SCOPED_TRACE(c.name);
        Content content(false /* hasHistoricalInfo */);
        typename TypeParam::TerminalTable table;
        for (int id = 0; id < 4; ++id) {
            ASSERT_TRUE(table.setTerminalPtNodePosition(id, 10 + id));
        }
        const HeaderPolicy header(FormatUtils::getFormatVersion(TypeParam::VERSION), cps("en"), nullptr);
        typename TypeParam::BigramListPolicy policy(&content, &table, &header);
        // Word 1's list has to be written before word 0's. The damaged cases depend on their entry
        // being the last in the content; an entry appended later would lie where the promised one
        // is looked for and could make the list readable.
        TestFixture::addPair(&policy, 1, 2);
        TestFixture::addPair(&policy, 1, 3);
        c.makeListOfWord0(&content, &policy);

        // Every id maps to itself, so no entry is lost for want of its word, and a lower count can
        // only come from the lists.
        const typename Content::TerminalIdMap allKept = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
        Content collected(false /* hasHistoricalInfo */);
        int keptEntryCount = 0;
        EXPECT_EQ(c.isWhole, collected.runGC(&allKept, &content, &keptEntryCount));
        if (c.isWhole) {
            // The count is compared only for a whole content; after a refusal the test expects
            // nothing of it.
            EXPECT_EQ(c.keptEntryCount, keptEntryCount);
        }
        int agedEntryCount = 0;
        EXPECT_EQ(c.isWhole, policy.updateAllBigramEntriesAndDeleteUselessEntries(0, &agedEntryCount));
        // The other word's list is whole and ages as ever.
        agedEntryCount = 0;
        EXPECT_TRUE(policy.updateAllBigramEntriesAndDeleteUselessEntries(1, &agedEntryCount));
        EXPECT_EQ(2, agedEntryCount);
        EXPECT_EQ(2, policy.getBigramEntryConut(1));
    }
}

TYPED_TEST(BigramListCollectionTest, DictionaryWithADamagedListIsNotCollected) {
    TempDir tempDir;
    const std::string dictDir = createFilledDict<typename TypeParam::Policy, typename TypeParam::Buffers>(
            tempDir, TypeParam::VERSION);
    ASSERT_FALSE(dictDir.empty());
    // The buffers are opened without a policy so that the list can be damaged first. content is a
    // plain pointer into them and is used only until they move into the policy below.
    auto buffers = openBuffers<typename TypeParam::Buffers>(dictDir);
    ASSERT_TRUE(buffers);
    // An entry that promises another behind the content's end.
    auto *const content = buffers->getMutableBigramDictContent();
    const int listPos = content->getContentTailPos();
    const BigramEntry promising(true /* hasNext */, 10, 0);
    ASSERT_TRUE(content->writeBigramEntryAtTail(&promising));
    // Every word's list now ends there.
    for (int id = 0; id < buffers->getTerminalPositionLookupTable()->getNextTerminalId(); ++id) {
        // In a dictionary from createFilledDict, "the" and "a" have lists. Words without one keep
        // no head, so the damage replaces existing lists and adds none.
        if (content->getBigramListHeadPos(id) != NO_DICT_POSITION) {
            ASSERT_TRUE(content->setBigramListHeadPos(id, listPos));
        }
    }
    typename TypeParam::Policy dict(std::move(buffers));
    // Taken after the damage and right before the collection, so any difference found afterwards
    // is the work of flushWithGC. It is told to write to the very directory the dictionary came
    // from, where a partial write would destroy the only copy.
    const auto filesBefore = directorySnapshot(dictDir);
    EXPECT_FALSE(dict.flushWithGC(dictDir.c_str()));
    EXPECT_TRUE(dict.isCorrupted());
    EXPECT_EQ(filesBefore, directorySnapshot(dictDir));
}

}  // namespace
}  // namespace vocabrix::testing_support
