#include "libDict/suggest/policyimpl/dictionary/utils/sparse_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "libDict/defines.h"
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"
#include "tests/libDict/suggest/policyimpl/dictionary/utils/storage_test_support.h"

namespace vocabrix {
namespace {

constexpr uint32_t NO_VALUE = static_cast<uint32_t>(NO_DICT_POSITION);
const int MAX_SIZE = BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE;

using testing_support::bytesOf;

TEST(SparseTableTest, FreshTableAllocatesOneBlockPerGroup) {
    struct Case {
        int id;
        uint32_t value;
        int expectedIndexEntries;
        int expectedBlockNumberOfId;
        int expectedValuePos;
    };
    // Block size 16, data size 4: id 40 lies in group 2, slot 8.
    const Case cases[] = {
            {0, 7, 1, 0, 0},
            {40, 9, 3, 0, 32},
            {17, 0, 2, 0, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        BufferWithExtendableBuffer index(MAX_SIZE);
        BufferWithExtendableBuffer content(MAX_SIZE);
        SparseTable table(&index, &content, 16, 4);
        EXPECT_FALSE(table.contains(c.id));
        EXPECT_EQ(NO_VALUE, table.get(c.id));
        ASSERT_TRUE(table.set(c.id, c.value));
        EXPECT_EQ(c.expectedIndexEntries * SparseTable::INDEX_SIZE, index.getTailPosition());
        EXPECT_EQ(16 * 4, content.getTailPosition());
        for (int group = 0; group < c.expectedIndexEntries - 1; ++group) {
            EXPECT_EQ(SparseTable::NOT_EXIST, index.readUint(4, group * 4));
        }
        EXPECT_EQ(static_cast<uint32_t>(c.expectedBlockNumberOfId),
                  index.readUint(4, table.getPosInIndexTable(c.id)));
        EXPECT_EQ(c.value, content.readUint(4, c.expectedValuePos));
        EXPECT_EQ(c.value, table.get(c.id));
        // Another id of the same group has no value; an id of an earlier group has no block.
        EXPECT_EQ(NO_VALUE, table.get(c.id ^ 1));
        if (c.id >= 16) {
            EXPECT_FALSE(table.contains(c.id % 16));
        }
        // A second id of the group writes into the block and allocates nothing.
        ASSERT_TRUE(table.set(c.id ^ 1, 5));
        EXPECT_EQ(16 * 4, content.getTailPosition());
        EXPECT_EQ(5u, table.get(c.id ^ 1));
        EXPECT_EQ(c.value, table.get(c.id));
        // All ones cannot be stored: it is what an empty slot holds.
        ASSERT_TRUE(table.set(c.id, 0xFFFFFFFFu));
        EXPECT_EQ(NO_VALUE, table.get(c.id));
    }
}

TEST(SparseTableTest, PositionsAndRefusedArguments) {
    BufferWithExtendableBuffer index(MAX_SIZE);
    BufferWithExtendableBuffer content(MAX_SIZE);
    SparseTable table(&index, &content, 16, 4);
    EXPECT_EQ(8, table.getPosInIndexTable(40));
    EXPECT_EQ((3 * 16 + 8) * 4, table.getPosInContentTable(40, 3));
    EXPECT_EQ(3, table.getIndexFromContentTablePos((3 * 16 + 8) * 4));
    // Positions beyond the 32-bit range are reported as none rather than wrapped.
    EXPECT_EQ(NO_DICT_POSITION, table.getPosInContentTable(0, INT_MAX));
    EXPECT_FALSE(table.contains(-3));
    EXPECT_EQ(NO_VALUE, table.get(-3));
    EXPECT_FALSE(table.set(-3, 1));
    EXPECT_EQ(0, index.getTailPosition());

    SparseTable unusable(&index, &content, 0, 4);
    EXPECT_FALSE(unusable.set(1, 1));
    EXPECT_FALSE(unusable.contains(1));
}

// Values and ids drawn at random agree with a map after every operation, and survive being reopened
// over the saved bytes.
TEST(SparseTableTest, AgreesWithReferenceModel) {
    for (const int blockSize : {1, 16, 64}) {
        SCOPED_TRACE(blockSize);
        std::mt19937 random(1234u + static_cast<unsigned>(blockSize));
        std::uniform_int_distribution<int> idDistribution(0, 3000);
        std::uniform_int_distribution<uint32_t> valueDistribution(0, 0xFFFFFFFEu);
        BufferWithExtendableBuffer index(MAX_SIZE);
        BufferWithExtendableBuffer content(MAX_SIZE);
        SparseTable table(&index, &content, blockSize, 4);
        std::map<int, uint32_t> model;
        for (int step = 0; step < 2000; ++step) {
            const int id = idDistribution(random);
            const uint32_t value = valueDistribution(random);
            ASSERT_TRUE(table.set(id, value));
            model[id] = value;
        }
        std::vector<uint8_t> indexBytes = bytesOf(index);
        std::vector<uint8_t> contentBytes = bytesOf(content);
        BufferWithExtendableBuffer reopenedIndex(ReadWriteByteArrayView(indexBytes.data(), indexBytes.size()),
                                                 MAX_SIZE);
        BufferWithExtendableBuffer reopenedContent(
                ReadWriteByteArrayView(contentBytes.data(), contentBytes.size()), MAX_SIZE);
        SparseTable reopened(&reopenedIndex, &reopenedContent, blockSize, 4);
        for (int id = 0; id <= 3100; ++id) {
            const auto it = model.find(id);
            const uint32_t expected = (it == model.end() || it->second == NO_VALUE) ? NO_VALUE : it->second;
            ASSERT_EQ(expected, table.get(id)) << id;
            ASSERT_EQ(expected, reopened.get(id)) << id;
        }
    }
}

// Tables loaded from a damaged file: reads stay inside the buffers and report no value.
TEST(SparseTableTest, DamagedTablesReadNoValue) {
    struct Case {
        const char *name;
        std::vector<uint8_t> index;
        size_t contentSize;
        int id;
    };
    const Case cases[] = {
            {"block number far beyond the content", {0x7F, 0xFF, 0xFF, 0xFF}, 64, 3},
            {"block number whose position overflows 32 bits", {0xFF, 0xFF, 0xFF, 0xFE}, 64, 15},
            {"block just past the content's end", {0x00, 0x00, 0x00, 0x01}, 64, 0},
            {"content cut inside the slot", {0x00, 0x00, 0x00, 0x00}, 62, 15},
            {"index cut inside its entry", {0x00, 0x00}, 64, 0},
            {"id whose entry lies past the index", {0x00, 0x00, 0x00, 0x00}, 64, 16 * 1000},
            {"largest id", {0x00, 0x00, 0x00, 0x00}, 64, INT_MAX},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> indexBytes = c.index;
        std::vector<uint8_t> contentBytes(c.contentSize, 0x00);
        BufferWithExtendableBuffer index(ReadWriteByteArrayView(indexBytes.data(), indexBytes.size()),
                                         MAX_SIZE);
        BufferWithExtendableBuffer content(ReadWriteByteArrayView(contentBytes.data(), contentBytes.size()),
                                           MAX_SIZE);
        SparseTable table(&index, &content, 16, 4);
        EXPECT_EQ(NO_VALUE, table.get(c.id));
        // A set either lands inside the table or is refused; it never writes outside it.
        const int contentTail = content.getTailPosition();
        if (table.set(c.id, 7)) {
            EXPECT_EQ(7u, table.get(c.id));
        } else {
            EXPECT_EQ(contentTail, content.getTailPosition());
        }
    }
}

// A block that cannot be allocated leaves no index entry naming it.
TEST(SparseTableTest, FailedAllocationLeavesNoDanglingBlockNumber) {
    BufferWithExtendableBuffer index(MAX_SIZE);
    // Room for one block of 16 four-byte slots only.
    BufferWithExtendableBuffer content(64);
    SparseTable table(&index, &content, 16, 4);
    ASSERT_TRUE(table.set(1, 11));
    EXPECT_FALSE(table.set(20, 22));
    EXPECT_FALSE(table.contains(20));
    EXPECT_EQ(NO_VALUE, table.get(20));
    EXPECT_EQ(11u, table.get(1));
    // The failed group's entry reads as empty, so a later set of it tries again.
    EXPECT_EQ(SparseTable::NOT_EXIST, index.readUint(4, 4));
}

}  // namespace
}  // namespace vocabrix
