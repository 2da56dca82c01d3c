// The version-4 bigram lists' refusal to write after a list that cannot be read.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "libDict/suggest/policyimpl/dictionary/structure/v4/bigram/ver4_bigram_list_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/bigram_dict_content.h"
#include "tests/libDict/suggest/policyimpl/dictionary/structure/v4/ver4_test_support.h"

namespace vocabrix::testing_support {
namespace {

TEST(Ver4BigramListPolicyTest, UnreadableListIsNeverWrittenAfter) {
    TempDir tempDir;
    auto dict = openDict(createDict(tempDir, "dict"));
    ASSERT_TRUE(dict);
    const std::vector<int> target = cps("x");
    const BigramProperty property(&target, 10, NO_TIMESTAMP, 0, 0);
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
        BigramDictContent content(false /* hasHistoricalInfo */);
        TerminalPositionLookupTable table;
        for (int id = 0; id < 3; ++id) {
            ASSERT_TRUE(table.setTerminalPtNodePosition(id, 10 + id));
        }
        HeaderPolicy header(FormatUtils::VERSION_403, cps("en"), nullptr);
        Ver4BigramListPolicy policyWithHeader(&content, &table, &header);
        bool added = false;
        ASSERT_TRUE(policyWithHeader.addNewEntry(1, 2, &property, &added));
        const std::vector<uint8_t> before = [&] {
            std::vector<uint8_t> bytes;
            for (int pos = 0; pos < content.getContentTailPos(); ++pos) {
                bytes.push_back(static_cast<uint8_t>(content.getContentBuffer()->readUint(1, pos)));
            }
            return bytes;
        }();
        c.damage(&content);
        const int tailBefore = content.getContentTailPos();
        EXPECT_FALSE(policyWithHeader.addNewEntry(0, 2, &property, &added));
        EXPECT_EQ(tailBefore, content.getContentTailPos());
        for (size_t pos = 0; pos < before.size(); ++pos) {
            ASSERT_EQ(before[pos], content.getContentBuffer()->readUint(1, static_cast<int>(pos))) << pos;
        }
        // The other word's list is whole.
        EXPECT_EQ(1, policyWithHeader.getBigramEntryConut(1));
    }
}

}  // namespace
}  // namespace vocabrix::testing_support
