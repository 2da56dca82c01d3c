// The version-4 bigram lists: a removed entry's slot taken by a new target, and the refusal to write
// after a list that cannot be read.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "libDict/suggest/policyimpl/dictionary/structure/v4/bigram/ver4_bigram_list_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/bigram_dict_content.h"
#include "tests/libDict/suggest/policyimpl/dictionary/structure/v4/ver4_test_support.h"

namespace vocabrix::testing_support {
namespace {

// A content without history whose terminal ids 0 to 9 all have a node, with its list policy.
struct Lists {
    Lists() {
        for (int id = 0; id < 10; ++id) {
            table.setTerminalPtNodePosition(id, 10 + id);
        }
    }

    bool add(const int word, const int target, bool *const outAdded = nullptr) {
        const std::vector<int> unused = cps("x");
        const BigramProperty property(&unused, 10, NO_TIMESTAMP, 0, 0);
        return policy.addNewEntry(word, target, &property, outAdded);
    }

    // The word's list in reading order, removed entries (-1) included.
    std::vector<int> targets(const int word) const {
        std::vector<int> targets;
        content.forEachEntryInList(content.getBigramListHeadPos(word), [&](const BigramEntry &entry, int) {
            targets.push_back(entry.getTargetTerminalId());
            return true;
        });
        return targets;
    }

    BigramDictContent content{false /* hasHistoricalInfo */};
    TerminalPositionLookupTable table;
    HeaderPolicy header{FormatUtils::VERSION_403, cps("en"), nullptr};
    Ver4BigramListPolicy policy{&content, &table, &header};
};

TEST(Ver4BigramListPolicyTest, ANewTargetTakesTheLastRemovedSlotInReadingOrder) {
    Lists lists;
    // Word 0's list goes on behind a link: 1 and 2 where it started, 3 behind word 5's list.
    ASSERT_TRUE(lists.add(0, 1));
    ASSERT_TRUE(lists.add(0, 2));
    ASSERT_TRUE(lists.add(5, 6));
    ASSERT_TRUE(lists.add(0, 3));
    ASSERT_EQ((std::vector<int>{1, 2, 3}), lists.targets(0));
    ASSERT_TRUE(lists.policy.removeEntry(0, 1));
    ASSERT_TRUE(lists.policy.removeEntry(0, 3));
    EXPECT_FALSE(lists.policy.removeEntry(0, 3));
    EXPECT_EQ((std::vector<int>{-1, 2, -1}), lists.targets(0));
    const int tailBefore = lists.content.getContentTailPos();
    bool added = false;
    ASSERT_TRUE(lists.add(0, 4, &added));
    EXPECT_TRUE(added);
    EXPECT_EQ(tailBefore, lists.content.getContentTailPos());
    EXPECT_EQ((std::vector<int>{-1, 2, 4}), lists.targets(0));
    EXPECT_EQ(2, lists.policy.getBigramEntryConut(0));
    // A target the list holds is updated where it is, not moved into the other removed slot.
    ASSERT_TRUE(lists.add(0, 2, &added));
    EXPECT_FALSE(added);
    EXPECT_EQ((std::vector<int>{-1, 2, 4}), lists.targets(0));
    EXPECT_EQ((std::vector<int>{6}), lists.targets(5));
}

TEST(Ver4BigramListPolicyTest, UnreadableListIsNeverWrittenAfter) {
    struct Case {
        const char *name;
        // Makes the list of id 0 unreadable in a content where ids 1 has a list.
        std::function<void(BigramDictContent *)> damage;
    };
    const Case cases[] = {
            {"head outside the content",
             [](BigramDictContent *content) { content->getUpdatableAddressLookupTable()->set(0, 100000); }},
            {"head inside another list's entry",
             [](BigramDictContent *content) { content->getUpdatableAddressLookupTable()->set(0, 2); }},
            {"links in a circle",
             [](BigramDictContent *content) {
                 const int pos = content->getContentTailPos();
                 content->writeLink(pos, pos);
                 content->getUpdatableAddressLookupTable()->set(0, static_cast<uint32_t>(pos));
             }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Lists lists;
        BigramDictContent &content = lists.content;
        ASSERT_TRUE(lists.add(1, 2));
        const std::vector<uint8_t> before = [&] {
            std::vector<uint8_t> bytes;
            for (int pos = 0; pos < content.getContentTailPos(); ++pos) {
                bytes.push_back(static_cast<uint8_t>(content.getContentBuffer()->readUint(1, pos)));
            }
            return bytes;
        }();
        c.damage(&content);
        const int tailBefore = content.getContentTailPos();
        EXPECT_FALSE(lists.add(0, 2));
        EXPECT_EQ(tailBefore, content.getContentTailPos());
        for (size_t pos = 0; pos < before.size(); ++pos) {
            ASSERT_EQ(before[pos], content.getContentBuffer()->readUint(1, static_cast<int>(pos))) << pos;
        }
        // The other word's list is whole.
        EXPECT_EQ(1, lists.policy.getBigramEntryConut(1));
    }
}

}  // namespace
}  // namespace vocabrix::testing_support
