// Decoders of the format-2 fields: node-array counts, code points, children offsets, whole nodes,
// bigram entries and shortcut lists. Every buffer is a heap copy of exactly the bytes under test, so
// a read past its end is caught by the address sanitizer.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "libDict/defines.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/bigram/bigram_list_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/bounded_byte_cursor.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/patricia_trie_reading_utils.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/shortcut/shortcut_list_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v2/ver2_patricia_trie_node_reader.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v2/ver2_pt_node_array_reader.h"

namespace vocabrix {
namespace {

using Bytes = std::vector<uint8_t>;

// `bytes` placed at `pos` of an area that ends right behind them.
Bytes at(const int pos, const Bytes &bytes) {
    // The leading zero bytes merely shift the field, so that offsets relative to its position can
    // be told from offsets relative to the start of the area.
    Bytes area(static_cast<size_t>(pos), 0x00);
    area.insert(area.end(), bytes.begin(), bytes.end());
    return area;
}

TEST(Format2FieldReadersTest, NodeArrayCount) {
    struct Case {
        Bytes bytes;
        int count;
        int firstNodePos;  // -1: unreadable
    };
    // A clear top bit means a one-byte count, so 0x7F is 127. A set top bit makes the other 7 bits
    // the high part of a two-byte count: 0x80 0x05 is 5 and 0xFF 0xFF is 0x7FFF, or 32767. The
    // first node follows directly, at 1 or 2.
    const Case cases[] = {
            {{0x00}, 0, 1},  {{0x7F}, 127, 1}, {{0x80, 0x05}, 5, 2}, {{0xFF, 0xFF}, 32767, 2},
            {{0x80}, 0, -1},  // the second byte of a two-byte count is missing
            {{}, 0, -1},
    };
    for (const Case &c : cases) {
        const Bytes area(c.bytes);
        Ver2PtNodeArrayReader reader(area.data(), static_cast<int>(area.size()));
        // Both outputs start at a value that no case expects, so a reader that returns true
        // without filling them fails.
        int count = -7;
        int firstNodePos = -7;
        const bool valid = reader.readPtNodeArrayInfoAndReturnIfValid(0, &count, &firstNodePos);
        EXPECT_EQ(c.firstNodePos >= 0, valid) << testing::PrintToString(c.bytes);
        if (valid) {
            EXPECT_EQ(c.count, count);
            EXPECT_EQ(c.firstNodePos, firstNodePos);
        }
    }
}

TEST(Format2FieldReadersTest, ForwardLinkAtTheEndOfTheAreaIsTheEndOfTheChain) {
    const Bytes area = {0x00};
    Ver2PtNodeArrayReader reader(area.data(), 1);
    struct Case {
        int linkPos;
        bool valid;
    };
    // The area is one byte long. Position 1, just behind it, is still accepted and reports no next
    // array, while 2 and the negative positions are refused.
    for (const Case &c :
         {Case{0, true}, Case{1, true}, Case{2, false}, Case{-1, false}, Case{NO_DICT_POSITION, false}}) {
        int next = 1234;
        EXPECT_EQ(c.valid, reader.readForwardLinkAndReturnIfValid(c.linkPos, &next)) << c.linkPos;
        if (c.valid) {
            EXPECT_EQ(NO_DICT_POSITION, next);
        }
    }
}

TEST(Format2FieldReadersTest, CodePointsAndStrings) {
    struct Case {
        Bytes bytes;
        std::vector<int> string;  // code points of the string read with a limit of 48
        int endPos;
        bool failed;
    };
    // Bytes from 0x20 up are whole code points, 0x1F ends the string, and another byte below 0x20
    // opens a three-byte code point: 0x00 0x30 0x42 is 0x3042. No upper range is enforced, so
    // 0x110000 comes back as it stands. The end position counts the terminator.
    const Case cases[] = {
            {{0x41, 0x1F}, {0x41}, 2, false},
            {{0x00, 0x30, 0x42, 0x1F}, {0x3042}, 4, false},
            {{0x1F}, {}, 1, false},
            {{0x11, 0x00, 0x00, 0x62, 0x1F}, {0x110000, 0x62}, 5, false},
            {{0x41, 0x00, 0x30}, {0x41}, 1, true},  // a three-byte code point cut short
            {{0x41, 0x42}, {0x41, 0x42}, 2, true},  // no terminator before the end
    };
    for (const Case &c : cases) {
        const Bytes area(c.bytes);
        BoundedByteCursor cursor(area.data(), static_cast<int>(area.size()), 0);
        int out[WORD_CODE_POINT_LIMIT] = {};
        const int length =
                PatriciaTrieReadingUtils::readStringAndAdvancePosition(WORD_CODE_POINT_LIMIT, out, &cursor);
        // Code points decoded before a failure are still returned. For 0x41 0x00 0x30 that is
        // 0x41, and the cursor stays at 1, in front of the incomplete code point.
        EXPECT_EQ(c.string, std::vector<int>(out, out + length)) << testing::PrintToString(c.bytes);
        EXPECT_EQ(c.endPos, cursor.getPosition());
        EXPECT_EQ(c.failed, cursor.hasFailed());
    }
}

TEST(Format2FieldReadersTest, ChildrenPosition) {
    struct Case {
        uint8_t flags;
        int fieldPos;
        Bytes field;
        int childrenPos;
        bool failed;
    };
    // The top two flag bits give the width of the field: 0x40 one byte, 0x80 two, 0xC0 three, 0x00
    // none. The offset counts from the first byte of the field, so a field at 200 holding 0x01
    // 0x00 leads to 200 + 256 = 456.
    const Case cases[] = {
            {0x40, 10, {0x05}, 15, false},
            {0x80, 200, {0x01, 0x00}, 456, false},
            {0xC0, 3, {0x01, 0x00, 0x00}, 65539, false},
            {0x00, 10, {0x05}, NO_DICT_POSITION, false},  // no children: nothing is read
            {0x80, 7, {0x01}, 0, true},
            {0xC0, 7, {0x01, 0x00}, 0, true},
    };
    for (const Case &c : cases) {
        const Bytes area = at(c.fieldPos, c.field);
        BoundedByteCursor cursor(area.data(), static_cast<int>(area.size()), c.fieldPos);
        const int childrenPos =
                PatriciaTrieReadingUtils::readChildrenPositionAndAdvancePosition(c.flags, &cursor);
        EXPECT_EQ(c.failed, cursor.hasFailed()) << int(c.flags);
        // After a failure the returned position has no meaning here; the 0 in those cases is a
        // filler.
        if (!c.failed) {
            EXPECT_EQ(c.childrenPos, childrenPos) << int(c.flags);
        }
    }
}

// One node read through the format-2 node reader, and the same node cut at every length: a cut
// node is the empty node, never a read outside the area.
TEST(Format2FieldReadersTest, NodeDecodingAndTruncation) {
    struct Case {
        const char *name;
        Bytes node;
        int codePointCount;  // 0: the empty node
        int probability;
        int childrenPos;
        int shortcutPos;
        int bigramPos;
    };
    // The second node has its string at 1 to 3 and its children field at 4, hence 4 + 9. In the
    // fourth, the flags, character and probability take 3 bytes, so the shortcut list starts at 3;
    // its size of 5 covers the size field itself and puts the bigram list at 8.
    const Case cases[] = {
            {"terminal single char",
             {0x10, 0x61, 0x64},
             1,
             0x64,
             NO_DICT_POSITION,
             NO_DICT_POSITION,
             NO_DICT_POSITION},
            {"multiple chars with one-byte children",
             {0x60, 0x61, 0x62, 0x1F, 0x09},
             2,
             NO_PROBABILITY_VALUE,
             4 + 9,
             NO_DICT_POSITION,
             NO_DICT_POSITION},
            {"three-byte code point, two-byte children",
             {0x80, 0x00, 0x30, 0x42, 0x01, 0x00},
             1,
             NO_PROBABILITY_VALUE,
             4 + 256,
             NO_DICT_POSITION,
             NO_DICT_POSITION},
            {"terminal with shortcut and bigram lists",
             {0x1C, 0x78, 0x20, 0x00, 0x05, 0x0F, 0x79, 0x1F, 0x17, 0x02},
             1,
             0x20,
             NO_DICT_POSITION,
             3,
             8},
            {"terminator as the only character", {0x10, 0x1F, 0x20}, 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        // The upper bound is inclusive: the last round reads the complete node, the earlier ones
        // each lack at least one byte.
        for (size_t cut = 0; cut <= c.node.size(); ++cut) {
            const Bytes area(c.node.begin(), c.node.begin() + static_cast<long>(cut));
            const int size = static_cast<int>(area.size());
            const BigramListPolicy bigramPolicy(area.data(), size);
            const ShortcutListPolicy shortcutPolicy(area.data(), size);
            const Ver2ParticiaTrieNodeReader reader(area.data(), size, &bigramPolicy, &shortcutPolicy);
            const PtNodeParams node = reader.fetchPtNodeParamsInBufferFromPtNodePos(0);
            // A lone 0x1F in place of the character leaves the node without code points, so that
            // case expects the empty node even when nothing is cut off.
            if (cut < c.node.size() || c.codePointCount == 0) {
                EXPECT_FALSE(node.isValid()) << c.name << " cut at " << cut;
                EXPECT_EQ(NO_DICT_POSITION, node.getHeadPos());
                continue;
            }
            ASSERT_TRUE(node.isValid()) << c.name;
            EXPECT_EQ(c.codePointCount, node.getCodePointCount()) << c.name;
            EXPECT_EQ(c.probability, node.getProbability()) << c.name;
            EXPECT_EQ(c.childrenPos, node.getChildrenPos()) << c.name;
            EXPECT_EQ(c.shortcutPos, node.getShortcutPos()) << c.name;
            EXPECT_EQ(c.bigramPos, node.getBigramsPos()) << c.name;
            // The sibling starts where this node ends. Reaching the end of the area shows that the
            // fields and lists were all stepped over, for example 10 bytes for the node with both
            // lists.
            EXPECT_EQ(size, node.getSiblingNodePos()) << c.name;
            EXPECT_FALSE(node.isDeleted()) << c.name;
        }
    }
}

TEST(Format2FieldReadersTest, BigramEntries) {
    struct Case {
        const char *name;
        int entryPos;
        Bytes entry;
        int target;
        int probability;
        bool hasNext;
    };
    // In the flags, 0x80 announces another entry, 0x40 makes the offset negative, 0x30 holds the
    // number of offset bytes and the low four bits the probability. The offset counts from the
    // byte after the flags: at 299, 0x50 0x05 gives 300 - 5 = 295, and 0xAF 0x00 0x10 gives 300 +
    // 16 = 316 with probability 15.
    const Case cases[] = {
            {"one-byte backward", 299, {0x50, 0x05}, 295, 0, false},
            {"two-byte forward with next", 299, {0xAF, 0x00, 0x10}, 316, 15, true},
            {"three-byte forward", 9, {0x33, 0x01, 0x00, 0x00}, 10 + 65536, 3, false},
            {"no offset bytes", 20, {0x07}, 21, 7, false},
    };
    for (const Case &c : cases) {
        const Bytes area = at(c.entryPos, c.entry);
        const BigramListPolicy policy(area.data(), static_cast<int>(area.size()));
        int pos = c.entryPos;
        int target = -7;
        int probability = -7;
        // Starts as the opposite of the expected value, so the call has to write it.
        bool hasNext = !c.hasNext;
        policy.getNextBigram(&target, &probability, &hasNext, &pos);
        EXPECT_EQ(c.target, target) << c.name;
        EXPECT_EQ(c.probability, probability) << c.name;
        EXPECT_EQ(c.hasNext, hasNext) << c.name;
        EXPECT_EQ(static_cast<int>(area.size()), pos) << c.name;
        // Cut short: nothing is read, the target is left alone, the list ends.
        for (size_t cut = static_cast<size_t>(c.entryPos); cut < area.size(); ++cut) {
            const Bytes cutArea(area.begin(), area.begin() + static_cast<long>(cut));
            const BigramListPolicy cutPolicy(cutArea.data(), static_cast<int>(cut));
            int cutPos = c.entryPos;
            int cutTarget = 1234;
            bool cutHasNext = true;
            cutPolicy.getNextBigram(&cutTarget, &probability, &cutHasNext, &cutPos);
            EXPECT_EQ(1234, cutTarget) << c.name << " cut at " << cut;
            // The variable still holds the probability of the complete entry at the first cut, so
            // this also shows that it gets overwritten.
            EXPECT_EQ(NO_PROBABILITY_VALUE, probability);
            EXPECT_FALSE(cutHasNext);
            EXPECT_EQ(c.entryPos, cutPos);
        }
    }
}

TEST(Format2FieldReadersTest, SkippingBigramLists) {
    struct Case {
        Bytes list;
        bool ended;
        int endPos;
    };
    // In the first list the entries take 2, 3 and 2 bytes, and the third has no next flag, so the
    // skip ends at 7. In the other two the position stays at 2, behind the last entry that could
    // be read in full, and the result is false.
    const Case cases[] = {
            {{0x95, 0x01, 0xA5, 0x00, 0x02, 0x15, 0x03}, true, 7},
            {{0x95, 0x01, 0xA5, 0x00}, false, 2},  // the second entry's offset is cut short
            {{0x95, 0x01}, false, 2},              // has-next on the last byte of the area
    };
    for (const Case &c : cases) {
        const Bytes area(c.list);
        const BigramListPolicy policy(area.data(), static_cast<int>(area.size()));
        int pos = 0;
        EXPECT_EQ(c.ended, policy.skipAllBigrams(&pos)) << testing::PrintToString(c.list);
        EXPECT_EQ(c.endPos, pos);
    }
}

// A list: size 00 0B, entry 0x8F "ab" (whitelist, has next), entry 0x0E "c".
TEST(Format2FieldReadersTest, ShortcutLists) {
    const Bytes area = {0x00, 0x0B, 0x8F, 0x61, 0x62, 0x1F, 0x0E, 0x63, 0x1F, 0x00, 0x00};
    const ShortcutListPolicy policy(area.data(), static_cast<int>(area.size()));
    // A missing list stays missing: no size field is added to NO_DICT_POSITION.
    EXPECT_EQ(NO_DICT_POSITION, policy.getStartPos(NO_DICT_POSITION));
    EXPECT_EQ(2, policy.getStartPos(0));
    int skipPos = 0;
    policy.skipAllShortcuts(&skipPos);
    // Skipping relies on the stored size, 11, which includes its own two bytes. It therefore also
    // passes the two zero bytes behind the last entry, whereas reading the entries one by one
    // stops at 9.
    EXPECT_EQ(11, skipPos);

    struct Case {
        bool withOutput;
    };
    for (const Case &c : {Case{true}, Case{false}}) {
        int pos = policy.getStartPos(0);
        int codePoints[WORD_CODE_POINT_LIMIT] = {};
        int count = -7;
        // Both flags start false, so the first entry has to set them; the second then has to clear
        // them again.
        bool isWhitelist = false;
        bool hasNext = false;
        policy.getNextShortcut(WORD_CODE_POINT_LIMIT, c.withOutput ? codePoints : nullptr, &count,
                               &isWhitelist, &hasNext, &pos);
        EXPECT_TRUE(isWhitelist);
        EXPECT_TRUE(hasNext);
        // Without an output buffer the position still moves past the target.
        EXPECT_EQ(6, pos) << c.withOutput;
        if (c.withOutput) {
            EXPECT_EQ(2, count);
            EXPECT_EQ(0x61, codePoints[0]);
            EXPECT_EQ(0x62, codePoints[1]);
        }
        // Continues from the position the first call left, 6, where the flags byte of the second
        // entry lies. Its low bits are 0x0E instead of 0x0F, so it is not a whitelist entry.
        policy.getNextShortcut(WORD_CODE_POINT_LIMIT, c.withOutput ? codePoints : nullptr, &count,
                               &isWhitelist, &hasNext, &pos);
        EXPECT_FALSE(isWhitelist);
        EXPECT_FALSE(hasNext);
        EXPECT_EQ(9, pos);
        if (c.withOutput) {
            EXPECT_EQ(1, count);
            EXPECT_EQ(0x63, codePoints[0]);
        }
    }
}

TEST(Format2FieldReadersTest, BrokenShortcutLists) {
    struct Case {
        const char *name;
        Bytes area;
    };
    // The first list claims 9 bytes where 5 exist. The last claims 1, which is less than the two
    // bytes of the size field, so following it would end inside the list's own header.
    const Case cases[] = {
            {"size runs past the end", {0x00, 0x09, 0x8F, 0x61, 0x1F}},
            {"size field cut short", {0x00}},
            {"size smaller than its own field", {0x00, 0x01, 0x0F, 0x1F}},
    };
    for (const Case &c : cases) {
        const Bytes area(c.area);
        const ShortcutListPolicy policy(area.data(), static_cast<int>(area.size()));
        int pos = 0;
        policy.skipAllShortcuts(&pos);
        EXPECT_EQ(NO_DICT_POSITION, pos) << c.name;
    }
    // An entry cut short inside its target ends the list and leaves the position.
    const Bytes cut = {0x00, 0x07, 0x8F, 0x61};
    const ShortcutListPolicy policy(cut.data(), static_cast<int>(cut.size()));
    for (const bool withOutput : {true, false}) {
        int pos = 2;
        int codePoints[WORD_CODE_POINT_LIMIT];
        int count = -7;
        // Both flags start true and are also set in the entry's flags byte 0x8F, so the false
        // expected below shows that nothing of the incomplete entry is reported.
        bool isWhitelist = true;
        bool hasNext = true;
        policy.getNextShortcut(WORD_CODE_POINT_LIMIT, withOutput ? codePoints : nullptr, &count, &isWhitelist,
                               &hasNext, &pos);
        EXPECT_FALSE(hasNext);
        EXPECT_FALSE(isWhitelist);
        EXPECT_EQ(2, pos);
        if (withOutput) {
            // The "a" itself was readable, yet an unfinished target counts as empty.
            EXPECT_EQ(0, count);
        }
    }
}

}  // namespace
}  // namespace vocabrix
