/*
 * Checks the functions that turn header bytes into an attribute map and back. Reading is tried on
 * handmade headers with over-long strings and size fields that cut the data short; writing is
 * compared byte by byte with the expected strings. In between, the typed getters and setters are
 * checked on maps alone, with emphasis on when a default is returned. The tests share no state:
 * each builds its own maps and buffers.
 */
#include "libDict/suggest/policyimpl/dictionary/header/header_read_write_utils.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"
#include "tests/libDict/suggest/policyimpl/dictionary/header/header_test_support.h"

namespace vocabrix {
namespace {

using AttributeMap = HeaderReadWriteUtils::AttributeMap;
using testing_support::appendString;
using testing_support::cps;
using testing_support::makeHeaderBytes;

TEST(HeaderReadWriteUtilsTest, ReadsAttributePairsWithinTheHeader) {
    // These two lengths sit on either side of the limit: a string of 256 code points is still
    // read, one of 257 is not.
    const std::string key256(256, 'k');
    const std::string value257(257, 'v');
    struct Case {
        const char *name;
        std::vector<uint8_t> attributes;
        int64_t sizeField;  // -1: the header's real length
        AttributeMap expected;
    };
    std::vector<Case> cases;
    cases.push_back({"no attributes", {}, -1, {}});
    {
        std::vector<uint8_t> a;
        appendString(&a, "locale");
        appendString(&a, "en_US");
        appendString(&a, "locale");
        appendString(&a, "fr");
        cases.push_back({"first pair of a key wins", a, -1, {{cps("locale"), cps("en_US")}}});
    }
    {
        std::vector<uint8_t> a;
        appendString(&a, key256);
        appendString(&a, "x");
        appendString(&a, "next");
        appendString(&a, "1");
        cases.push_back({"key of 256 code points read whole",
                         a,
                         -1,
                         {{cps(key256), cps("x")}, {cps("next"), cps("1")}}});
    }
    {
        // The over-long value takes its key with it, but reading must go on to its terminator; the
        // pair after it shows that the reader is still in step.
        std::vector<uint8_t> a;
        appendString(&a, "long");
        appendString(&a, value257);
        appendString(&a, "next");
        appendString(&a, "1");
        cases.push_back({"value of 257 code points skipped", a, -1, {{cps("next"), cps("1")}}});
    }
    {
        // The value "x" has to be skipped along with its key, or it would be taken for the next
        // key and pair up with "next".
        std::vector<uint8_t> a;
        appendString(&a, std::string(300, 'k'));
        appendString(&a, "x");
        appendString(&a, "next");
        appendString(&a, "1");
        cases.push_back({"key of 300 code points skipped", a, -1, {{cps("next"), cps("1")}}});
    }
    {
        // The size field ends the header inside the value "abc"; what follows is not header.
        std::vector<uint8_t> a;
        appendString(&a, "key");
        appendString(&a, "abcdef");
        // The sum is the 12 fixed bytes, "key" with its terminator, and the three bytes "abc". The
        // value is accepted although no terminator lies inside the header.
        cases.push_back({"strings stop at the header's end", a, 12 + 4 + 3, {{cps("key"), cps("abc")}}});
    }
    {
        // A three-byte code point cut by the header's end.
        std::vector<uint8_t> a;
        appendString(&a, "key");
        // After 'a' come the three bytes 00 01 00 of one code point. The header's 19 bytes end
        // after the second of them, so the code point is dropped and only "a" remains.
        a.insert(a.end(), {'a', 0x00, 0x01, 0x00, 0x1F});
        cases.push_back({"code point cut by the header's end", a, 12 + 4 + 3, {{cps("key"), cps("a")}}});
    }
    {
        std::vector<uint8_t> a;
        appendString(&a, "key");
        appendString(&a, "value");
        // A size smaller than the fixed part leaves no room for attributes, so none are read even
        // though valid ones follow.
        cases.push_back({"size field below 12", a, 4, {}});
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = makeHeaderBytes(403, c.attributes, c.sizeField);
        AttributeMap map;
        // The function gets no length, only the pointer, so the size field in the bytes is all
        // that bounds the reading.
        HeaderReadWriteUtils::fetchAllHeaderAttributes(bytes.data(), &map);
        EXPECT_EQ(c.expected, map);
    }
}

TEST(HeaderReadWriteUtilsTest, ReadsIntegersOnlyWhenTheyAreWellFormedAndFit) {
    // 77 is not the value of any text below, so falling back to the default cannot be confused
    // with a parsed number.
    const int DEFAULT = 77;
    // An empty text and a lone minus sign read as 0, not as the default. Numbers just past either
    // end of the int range give the default instead of wrapping.
    const struct {
        const char *text;
        int expected;
    } cases[] = {
            {"12", 12},
            {"-7", -7},
            {"", 0},
            {"-", 0},
            {"12a", DEFAULT},
            {"--1", DEFAULT},
            {"1-", DEFAULT},
            {" 1", DEFAULT},
            {"2147483647", INT_MAX},
            {"-2147483648", INT_MIN},
            {"2147483648", DEFAULT},
            {"-2147483649", DEFAULT},
            {"99999999999999999999", DEFAULT},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        AttributeMap map = {{cps("N"), cps(c.text)}};
        EXPECT_EQ(c.expected, HeaderReadWriteUtils::readIntAttributeValue(&map, "N", DEFAULT));
    }
    const AttributeMap empty;
    EXPECT_EQ(DEFAULT, HeaderReadWriteUtils::readIntAttributeValue(&empty, "N", DEFAULT));
    EXPECT_TRUE(HeaderReadWriteUtils::readBoolAttributeValue(&empty, "N", true));
    // The defaults for "on" and "off" are the opposite of what is stored, so the stored value has
    // to decide; "bad" is not a number and yields the default.
    AttributeMap flags = {{cps("on"), cps("1")}, {cps("off"), cps("0")}, {cps("bad"), cps("x")}};
    EXPECT_TRUE(HeaderReadWriteUtils::readBoolAttributeValue(&flags, "on", false));
    EXPECT_FALSE(HeaderReadWriteUtils::readBoolAttributeValue(&flags, "off", true));
    EXPECT_TRUE(HeaderReadWriteUtils::readBoolAttributeValue(&flags, "bad", true));
}

TEST(HeaderReadWriteUtilsTest, SettersStoreTextThatReadsBack) {
    AttributeMap map;
    // INT_MIN is the hard case, because its magnitude does not fit in an int and cannot be had by
    // negating it. All values go to the same key, so each call must also replace the one before.
    for (const int value : {0, 42, -7, INT_MAX, INT_MIN, -1000000000}) {
        SCOPED_TRACE(value);
        HeaderReadWriteUtils::setIntAttribute(&map, "N", value);
        EXPECT_EQ(cps(std::to_string(value)), map[cps("N")]);
        // The default of 1 is not among the values, so a failed read would show.
        EXPECT_EQ(value, HeaderReadWriteUtils::readIntAttributeValue(&map, "N", 1));
    }
    HeaderReadWriteUtils::setBoolAttribute(&map, "B", true);
    EXPECT_EQ(cps("1"), map[cps("B")]);
    HeaderReadWriteUtils::setCodePointVectorAttribute(&map, "L", {0x3B1, 'x'});
    EXPECT_EQ((std::vector<int>{0x3B1, 'x'}),
              HeaderReadWriteUtils::readCodePointVectorAttributeValue(&map, "L"));
    // An absent key gives an empty vector, and there is no default to pass.
    EXPECT_TRUE(HeaderReadWriteUtils::readCodePointVectorAttributeValue(&map, "absent").empty());
}

TEST(HeaderReadWriteUtilsTest, WritesAttributesSortedAndSkipsThoseThatCannotBeStored) {
    // The terminator's code point decodes from its three-byte form (00 00 1F) but cannot be written
    // inside a string: a pair holding it would come back cut, as another key.
    const AttributeMap map = {
            {cps("date"), cps("5")}, {cps("UNIGRAM_COUNT"), cps("3")}, {cps("empty"), {}},
            {{}, cps("orphan")},     {cps("BIGRAM_COUNT"), cps("2")},  {cps("locale"), {0x3B1}},
            {{0x1F, 'k'}, cps("v")}, {cps("cut"), {'a', 0x1F, 'b'}},   {cps("none"), {-1}}};
    BufferWithExtendableBuffer buffer(BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE);
    int pos = 0;
    ASSERT_TRUE(HeaderReadWriteUtils::writeHeaderAttributes(&buffer, &map, &pos));
    // Four of the nine pairs are written. The order is by code point, which puts capitals before
    // small letters: 'B', 'U', 'd', 'l'. The others have an empty key or value, hold the
    // terminator, or hold -1, which is no code point.
    std::vector<uint8_t> expected;
    appendString(&expected, "BIGRAM_COUNT");
    appendString(&expected, "2");
    appendString(&expected, "UNIGRAM_COUNT");
    appendString(&expected, "3");
    appendString(&expected, "date");
    appendString(&expected, "5");
    appendString(&expected, "locale");
    // 0x3B1 is stored in three bytes, high byte first, and then comes the terminator.
    expected.insert(expected.end(), {0x00, 0x03, 0xB1, 0x1F});
    // The position must have moved by exactly the bytes written, so skipped pairs leave no gap.
    ASSERT_EQ(static_cast<int>(expected.size()), pos);
    std::vector<uint8_t> written;
    for (int i = 0; i < pos; ++i) {
        written.push_back(static_cast<uint8_t>(buffer.readUint(1, i)));
    }
    EXPECT_EQ(expected, written);

    // A buffer too small fails part-way.
    BufferWithExtendableBuffer small(10);
    // The first key alone, BIGRAM_COUNT with its terminator, takes 13 bytes, so ten are not
    // enough.
    int smallPos = 0;
    EXPECT_FALSE(HeaderReadWriteUtils::writeHeaderAttributes(&small, &map, &smallPos));
}

TEST(HeaderReadWriteUtilsTest, WritesOnlyUpdatableVersions) {
    const struct {
        FormatUtils::FORMAT_VERSION version;
        bool expected;
    } cases[] = {
            {FormatUtils::VERSION_2, false},
            {FormatUtils::UNKNOWN_VERSION, false},
            {FormatUtils::VERSION_4_ONLY_FOR_TESTING, true},
            {FormatUtils::VERSION_402, true},
            {FormatUtils::VERSION_403, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.version));
        BufferWithExtendableBuffer buffer(BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE);
        // Counts the bytes written from the start of the buffer: 4 for the magic number and 2 for
        // the version. After a refusal it stands at 4, so a caller has to go by the return value
        // and not by whether the buffer is empty.
        int pos = 0;
        EXPECT_EQ(c.expected, HeaderReadWriteUtils::writeDictionaryVersion(&buffer, c.version, &pos));
        // The magic number is written either way.
        EXPECT_EQ(FormatUtils::MAGIC_NUMBER, buffer.readUint(4, 0));
        EXPECT_EQ(c.expected ? 6 : 4, pos);
        if (c.expected) {
            // The enum's own value is what gets stored, for instance 403 for VERSION_403.
            EXPECT_EQ(static_cast<uint32_t>(c.version), buffer.readUint(2, 4));
        }
    }
}

}  // namespace
}  // namespace vocabrix
