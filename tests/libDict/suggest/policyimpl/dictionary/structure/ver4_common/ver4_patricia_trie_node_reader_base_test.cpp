// The node reader shared by version 4 and format 402, through both formats, over hand-built trie
// bytes: the fields of a node, the word's probability as the search needs it (decoded from its
// history where the dictionary keeps history, not the stored value), moved nodes followed forward
// only, and nodes cut short.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "libDict/suggest/policyimpl/dictionary/utils/forgetting_curve_utils.h"
#include "libDict/suggest/policyimpl/dictionary/utils/format_utils.h"
#include "libDict/utils/time_keeper.h"
#include "tests/libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_formats_test_support.h"

namespace vocabrix::testing_support {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr int NOW = 1700000000;

// One node of the writable format with a terminal id: flags, parent offset, one code point, terminal
// id (4 bytes), children offset ("none").
Bytes node(const uint8_t flags, const uint32_t parentOffsetCode, const char codePoint,
           const uint32_t terminalId) {
    return {flags,
            static_cast<uint8_t>(parentOffsetCode >> 16),
            static_cast<uint8_t>(parentOffsetCode >> 8),
            static_cast<uint8_t>(parentOffsetCode),
            static_cast<uint8_t>(codePoint),
            static_cast<uint8_t>(terminalId >> 24),
            static_cast<uint8_t>(terminalId >> 16),
            static_cast<uint8_t>(terminalId >> 8),
            static_cast<uint8_t>(terminalId),
            0,
            0,
            0};
}

constexpr uint8_t NORMAL_TERMINAL = 0xC0 | 0x10;
constexpr uint8_t MOVED_TERMINAL = 0x40 | 0x10;
constexpr int NODE_SIZE = 12;
// The root array's head (two nodes), the two nodes from position 2, then the forward link.
constexpr int FIRST_NODE = 2;
constexpr int SECOND_NODE = FIRST_NODE + NODE_SIZE;

// A 3-byte sign-magnitude offset code.
uint32_t offsetCode(const int offset) {
    return offset < 0 ? 0x800000u | static_cast<uint32_t>(-offset) : static_cast<uint32_t>(offset);
}

// "a" (terminal id 0) and a second node as given, then a copy of "b" (terminal id 1) behind the array.
Bytes trie(const Bytes &secondNode) {
    Bytes bytes = {0x80, 0x02};
    const Bytes a = node(NORMAL_TERMINAL, 0, 'a', 0);
    bytes.insert(bytes.end(), a.begin(), a.end());
    bytes.insert(bytes.end(), secondNode.begin(), secondNode.end());
    bytes.insert(bytes.end(), {0, 0, 0});
    const Bytes copy = node(NORMAL_TERMINAL, 0, 'b', 1);
    bytes.insert(bytes.end(), copy.begin(), copy.end());
    return bytes;
}
constexpr int COPY_NODE = SECOND_NODE + NODE_SIZE + 3;

template <class Format>
class Ver4NodeReaderTest : public ::testing::Test {
  protected:
    void SetUp() override { TimeKeeper::startTestModeWithForceCurrentTime(NOW); }
    void TearDown() override { TimeKeeper::stopTestMode(); }

    // The params of the node at the position of `bytes`, with probabilities from `content`.
    PtNodeParams read(const Bytes &bytes, const typename Format::ProbabilityContent *const content,
                      const HeaderPolicy *const header, const int pos) {
        mBytes = bytes;
        mBuffer = std::make_unique<BufferWithExtendableBuffer>(
                ReadOnlyByteArrayView(mBytes.data(), mBytes.size()),
                BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE);
        const typename Format::NodeReader reader(mBuffer.get(), content, header);
        return reader.fetchPtNodeParamsInBufferFromPtNodePos(pos);
    }

    static HeaderPolicy header(const bool hasHistoricalInfo) {
        HeaderPolicy::AttributeMap attributes;
        if (hasHistoricalInfo) {
            attributes = toAttributeMap({{"USES_FORGETTING_CURVE", "1"}, {"HAS_HISTORICAL_INFO", "1"}});
        }
        return HeaderPolicy(FormatUtils::getFormatVersion(Format::VERSION), cps("en"), &attributes);
    }

  private:
    Bytes mBytes;
    std::unique_ptr<BufferWithExtendableBuffer> mBuffer;
};
TYPED_TEST_SUITE(Ver4NodeReaderTest, Ver4Formats, Ver4FormatNames);

TYPED_TEST(Ver4NodeReaderTest, ReadsTheFieldsAndTheStoredProbabilityWithoutHistory) {
    const HeaderPolicy header = TestFixture::header(false);
    typename TypeParam::ProbabilityContent content(false /* hasHistoricalInfo */);
    const ProbabilityEntry stored(0, 123);
    ASSERT_TRUE(content.setProbabilityEntry(0, &stored));
    const PtNodeParams a = this->read(trie(node(NORMAL_TERMINAL, 0, 'b', 1)), &content, &header, FIRST_NODE);
    ASSERT_TRUE(a.isValid());
    EXPECT_EQ(FIRST_NODE, a.getHeadPos());
    EXPECT_EQ(1, a.getCodePointCount());
    EXPECT_EQ('a', a.getCodePoints()[0]);
    EXPECT_TRUE(a.isTerminal());
    EXPECT_EQ(0, a.getTerminalId());
    EXPECT_EQ(FIRST_NODE + 5, a.getTerminalIdFieldPos());
    EXPECT_EQ(123, a.getProbability());
    EXPECT_EQ(NO_DICT_POSITION, a.getParentPos());
    EXPECT_FALSE(a.hasChildren());
    EXPECT_EQ(SECOND_NODE, a.getSiblingNodePos());
    // A terminal id without an entry has no probability.
    const PtNodeParams b = this->read(trie(node(NORMAL_TERMINAL, 0, 'b', 1)), &content, &header, SECOND_NODE);
    ASSERT_TRUE(b.isValid());
    EXPECT_EQ(NO_PROBABILITY_VALUE, b.getProbability());
}

TYPED_TEST(Ver4NodeReaderTest, ProbabilityWithHistoryIsDecodedByTheForgettingCurve) {
    const HeaderPolicy header = TestFixture::header(true);
    typename TypeParam::ProbabilityContent content(true /* hasHistoricalInfo */);
    struct Case {
        const char *name;
        HistoricalInfo history;
    };
    const Case cases[] = {
            {"fresh, level 1", HistoricalInfo(NOW, 1, 2)},
            {"fresh, top level", HistoricalInfo(NOW, ForgettingCurveUtils::MAX_LEVEL, 0)},
            {"a day old, level 2", HistoricalInfo(NOW - 24 * 60 * 60, 2, 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ProbabilityEntry stored(0, NO_PROBABILITY_VALUE, &c.history);
        ASSERT_TRUE(content.setProbabilityEntry(0, &stored));
        const ProbabilityEntry entry = content.getProbabilityEntry(0);
        ASSERT_TRUE(entry.hasHistoricalInfo());
        const int decoded = ForgettingCurveUtils::decodeProbability(entry.getHistoricalInfo(), &header);
        ASSERT_NE(decoded, entry.getProbability());
        ASSERT_NE(NO_PROBABILITY_VALUE, decoded);
        const PtNodeParams a =
                this->read(trie(node(NORMAL_TERMINAL, 0, 'b', 1)), &content, &header, FIRST_NODE);
        ASSERT_TRUE(a.isValid());
        EXPECT_EQ(decoded, a.getProbability());
    }
}

TYPED_TEST(Ver4NodeReaderTest, MovedNodesAreFollowedForwardOnly) {
    const HeaderPolicy header = TestFixture::header(false);
    typename TypeParam::ProbabilityContent content(false /* hasHistoricalInfo */);
    const ProbabilityEntry stored(0, 77);
    ASSERT_TRUE(content.setProbabilityEntry(1, &stored));
    // Moved to its copy behind the array: read as the copy, with the sibling of the moved node.
    const PtNodeParams forward =
            this->read(trie(node(MOVED_TERMINAL, offsetCode(COPY_NODE - SECOND_NODE), 'b', 1)), &content,
                       &header, SECOND_NODE);
    ASSERT_TRUE(forward.isValid());
    EXPECT_EQ(COPY_NODE, forward.getHeadPos());
    EXPECT_EQ('b', forward.getCodePoints()[0]);
    EXPECT_EQ(77, forward.getProbability());
    EXPECT_EQ(SECOND_NODE + NODE_SIZE, forward.getSiblingNodePos());
    // A copy never lies before the node it replaces: a chain that goes back, or stays, is damage.
    for (const int offset : {FIRST_NODE - SECOND_NODE, 0}) {
        SCOPED_TRACE(offset);
        const uint32_t code = offset == 0 ? 0x7FFFFF : offsetCode(offset);
        EXPECT_FALSE(this->read(trie(node(MOVED_TERMINAL, code, 'b', 1)), &content, &header, SECOND_NODE)
                             .isValid());
    }
}

TYPED_TEST(Ver4NodeReaderTest, NodesOutsideOrCutShortReadAsEmpty) {
    const HeaderPolicy header = TestFixture::header(false);
    typename TypeParam::ProbabilityContent content(false /* hasHistoricalInfo */);
    const Bytes whole = trie(node(NORMAL_TERMINAL, 0, 'b', 1));
    for (const int pos : {-1, static_cast<int>(whole.size()), NO_DICT_POSITION}) {
        SCOPED_TRACE(pos);
        EXPECT_FALSE(this->read(whole, &content, &header, pos).isValid());
    }
    // Cut inside the terminal id, inside the children field, and right before it.
    for (const int length : {FIRST_NODE + 7, FIRST_NODE + 10, FIRST_NODE + 9}) {
        SCOPED_TRACE(length);
        const Bytes cut(whole.begin(), whole.begin() + length);
        EXPECT_FALSE(this->read(cut, &content, &header, FIRST_NODE).isValid());
    }
}

}  // namespace
}  // namespace vocabrix::testing_support
