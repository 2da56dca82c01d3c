// The word separators: the 40 built-in entries and the recents that follow them.

#include "emojis/NewWordTriggers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Text/Text.h"

namespace {

using nuvaro::NewWordTriggers;
using List = std::vector<std::string>;

// Entries are addressed by index, so this also pins their order. "$" stands at both 14 and 29: the
// list keeps duplicates, and dropping one would shift all that follows and change the count of 40.
TEST(NewWordTriggers, FortyBuiltInSeparatorsOfOneUnitEach) {
    NewWordTriggers triggers;
    const List list = triggers.snapshot();
    ASSERT_EQ(list.size(), 40u);
    EXPECT_EQ(list[0], " ");
    EXPECT_EQ(list[9], "\"");
    EXPECT_EQ(list[14], "$");
    EXPECT_EQ(list[24], "|");
    EXPECT_EQ(list[25], "\\");
    EXPECT_EQ(list[28], "\u00D7");
    EXPECT_EQ(list[29], "$");
    EXPECT_EQ(list[33], "\u20B9");
    EXPECT_EQ(list[35], "\u2022");
    EXPECT_EQ(list[36], "'");
    EXPECT_EQ(list[39], "\u00A3");
    for (const std::string &entry : list) {
        EXPECT_EQ(ns::utf16Length(entry), 1u) << entry;
    }
}

TEST(NewWordTriggers, RecentsReplaceWhatFollowsTheBuiltInEntries) {
    NewWordTriggers triggers;
    triggers.replaceRecents({"a", "b", "c"});
    // The second list is shorter and in another order, so appending would show as 45 entries and
    // merging as the wrong order; replacing gives 40 + 2 = 42.
    triggers.replaceRecents({"c", "a"});
    List expected(NewWordTriggers::kBuiltIn.begin(), NewWordTriggers::kBuiltIn.end());
    expected.push_back("c");
    expected.push_back("a");
    EXPECT_EQ(triggers.snapshot(), expected);
    triggers.replaceRecents({});
    EXPECT_EQ(triggers.snapshot().size(), 40u);
}

TEST(NewWordTriggers, AReaderSeesAWholeListWhileAnotherThreadWrites) {
    NewWordTriggers triggers;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 2000; ++i) {
            triggers.replaceRecents(i % 2 ? List{"x", "y", "z"} : List{"p"});
        }
        done = true;
    });
    while (!done) {
        const List list = triggers.snapshot();
        // The size is tested before the entries are read, since a list of 40 taken before the
        // first write has no index 40.
        const bool whole = (list.size() == 43 && list[40] == "x" && list[42] == "z") ||
                           (list.size() == 41 && list[40] == "p") || list.size() == 40;
        ASSERT_TRUE(whole) << list.size();
    }
    writer.join();
}

}  // namespace
