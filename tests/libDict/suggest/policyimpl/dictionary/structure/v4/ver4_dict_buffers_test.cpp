// The directory and body framing of version-4 dictionaries, and damaged files: opening either fails
// or gives a structure that answers (possibly reporting corruption) without crashing or hanging.
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_dict_buffers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/libDict/suggest/policyimpl/dictionary/structure/v4/ver4_test_support.h"

namespace vocabrix::testing_support {
namespace {

using Bytes = std::vector<uint8_t>;

// Walks a body made of sections, each a 4-byte big-endian length followed by that many bytes. The
// bytes 00 00 00 02 AA BB give one section {AA, BB} and move pos from 0 to 6. The length is used
// as found, so the body must be well formed; up to three bytes left at the end are ignored.
std::vector<Bytes> splitSections(const Bytes &body) {
    std::vector<Bytes> sections;
    size_t pos = 0;
    while (pos + 4 <= body.size()) {
        const size_t length = (static_cast<size_t>(body[pos]) << 24) |
                              (static_cast<size_t>(body[pos + 1]) << 16) |
                              (static_cast<size_t>(body[pos + 2]) << 8) | body[pos + 3];
        sections.emplace_back(body.begin() + static_cast<long>(pos + 4),
                              body.begin() + static_cast<long>(pos + 4 + length));
        pos += 4 + length;
    }
    return sections;
}

// The inverse of splitSections. Each length is computed afresh from the section's size, so a test
// that edits a section still gets correct framing around it. No section count is written; a reader
// learns it by walking to the end.
Bytes joinSections(const std::vector<Bytes> &sections) {
    Bytes body;
    for (const Bytes &section : sections) {
        const uint32_t length = static_cast<uint32_t>(section.size());
        body.insert(body.end(), {static_cast<uint8_t>(length >> 24), static_cast<uint8_t>(length >> 16),
                                 static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)});
        body.insert(body.end(), section.begin(), section.end());
    }
    return body;
}

// The shared template is named by its full path because this wrapper, having the same name in the
// unnamed namespace, would otherwise hide it.
std::string createFilledDict(const TempDir &tempDir) {
    return ::vocabrix::testing_support::createFilledDict<Ver4PatriciaTriePolicy, Ver4DictBuffers>(tempDir,
                                                                                                  403);
}

TEST(Ver4DictBuffersTest, BodyFramingIsExact) {
    TempDir tempDir;
    const std::string dictDir = createFilledDict(tempDir);
    const std::string bodyPath = dictDir + "/dict.body";
    const Bytes original = readFile(bodyPath);
    const std::vector<Bytes> sections = splitSections(original);
    ASSERT_EQ(9u, sections.size());
    // The round trip must lose nothing, or the cases below would differ from the written file by
    // more than their own edit.
    ASSERT_EQ(original, joinSections(sections));
    struct Case {
        const char *name;
        std::function<Bytes()> makeBody;
        bool opens;
    };
    const Case cases[] = {
            {"as written", [&] { return original; }, true},
            {"empty", [] { return Bytes(); }, false},
            {"eight sections",
             [&] {
                 return joinSections({sections.begin(), sections.end() - 1});
             },
             false},
            {"ten sections",
             [&] {
                 std::vector<Bytes> more = sections;
                 more.emplace_back();
                 return joinSections(more);
             },
             false},
            {"two stray bytes",
             [&] {
                 Bytes body = original;
                 body.push_back(0);
                 body.push_back(0);
                 return body;
             },
             false},
            {"last length one past the end",
             [&] {
                 Bytes body = original;
                 // Start of the last section's length prefix. With a 20-byte body and a last
                 // section of 6 bytes this is 20 - 6 - 4 = 10, so the low byte of the length is at
                 // 13; raising it makes the section claim 7 bytes where 6 are left.
                 const size_t lastLengthPos = body.size() - sections.back().size() - 4;
                 body[lastLengthPos + 3] = static_cast<uint8_t>(body[lastLengthPos + 3] + 1);
                 return body;
             },
             false},
            {"negative length",
             [&] {
                 Bytes body = original;
                 // Sets the top bit of the first section's big-endian length, which makes it
                 // negative when read as a signed 32-bit number.
                 body[0] = 0x80;
                 return body;
             },
             false},
            {"language model too short for its trie map",
             [&] {
                 std::vector<Bytes> shorter = sections;
                 // The cut is made on the section list, so joinSections writes the matching length
                 // 134 and the framing stays correct. The refusal has to come from looking at the
                 // content of the section.
                 shorter[Ver4DictConstants::LANGUAGE_MODEL_BUFFER_INDEX].resize(134);
                 return joinSections(shorter);
             },
             false},
            {"odd terminal table",
             [&] {
                 std::vector<Bytes> odd = sections;
                 // In contrast to the cases above, one surplus byte in this table is tolerated:
                 // the dictionary opens and its words still answer.
                 odd[Ver4DictConstants::TERMINAL_ADDRESS_LOOKUP_TABLE_BUFFER_INDEX].push_back(0);
                 return joinSections(odd);
             },
             true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case overwrites the same body beside the untouched header, and dict is destroyed
        // at the end of each pass, before the next write.
        writeFile(bodyPath, c.makeBody());
        auto dict = openDict(dictDir);
        EXPECT_EQ(c.opens, dict != nullptr);
        if (dict) {
            EXPECT_EQ(100, wordProbability(dict.get(), "there"));
            EXPECT_EQ(50, ngramProbability(dict.get(), prevWord("the"), "there"));
        }
    }
}

TEST(Ver4DictBuffersTest, OddTerminalTableIsCompactedOnFlush) {
    TempDir tempDir;
    const std::string dictDir = createFilledDict(tempDir);
    const std::string bodyPath = dictDir + "/dict.body";
    std::vector<Bytes> sections = splitSections(readFile(bodyPath));
    // Taken before the surplus byte is added, as this is the size the flush has to bring back.
    const size_t tableSize = sections[Ver4DictConstants::TERMINAL_ADDRESS_LOOKUP_TABLE_BUFFER_INDEX].size();
    sections[Ver4DictConstants::TERMINAL_ADDRESS_LOOKUP_TABLE_BUFFER_INDEX].push_back(0);
    writeFile(bodyPath, joinSections(sections));
    auto dict = openDict(dictDir);
    ASSERT_TRUE(dict);
    // Nothing is changed between opening and flushing, so a difference in the table's size can
    // come only from dropping the surplus byte. The flush goes to the same directory, so the body
    // read next is the new one.
    ASSERT_TRUE(dict->flush(dictDir.c_str()));
    EXPECT_EQ(tableSize,
              splitSections(readFile(bodyPath))[Ver4DictConstants::TERMINAL_ADDRESS_LOOKUP_TABLE_BUFFER_INDEX]
                      .size());
}

TEST(Ver4DictBuffersTest, TruncatedFilesNeverOpen) {
    TempDir tempDir;
    const std::string dictDir = createFilledDict(tempDir);
    for (const std::string file : {"dict.body", "dict.header"}) {
        const std::string path = dictDir + "/" + file;
        const Bytes original = readFile(path);
        // The header is cut at each length from 0 up to one byte less than the whole, the body at
        // 0, 7, 14 and so on. As 7 is odd, the body cuts fall on all alignments to 4 bytes: 0, 7,
        // 14 and 21 leave 0, 3, 2 and 1.
        for (size_t length = 0; length < original.size(); length += (file == "dict.body" ? 7 : 1)) {
            SCOPED_TRACE(file + " " + std::to_string(length));
            writeFile(path, Bytes(original.begin(), original.begin() + static_cast<long>(length)));
            EXPECT_FALSE(openDict(dictDir));
        }
        // Without this the header's turn would run beside a cut body, and each opening would fail
        // whatever the header held.
        writeFile(path, original);
    }
}

TEST(Ver4DictBuffersTest, DamagedSectionsAreAnsweredWithoutCrashing) {
    TempDir tempDir;
    const std::string dictDir = createFilledDict(tempDir);
    const std::string bodyPath = dictDir + "/dict.body";
    const Bytes original = readFile(bodyPath);
    const std::vector<Bytes> sections = splitSections(original);
    // A fixed seed gives the same damage on each run, so the section and round in a failure's
    // trace are enough to repeat it.
    std::mt19937 random(20240607);
    for (size_t sectionIndex = 0; sectionIndex < sections.size(); ++sectionIndex) {
        // An empty section has no byte to damage, and the remainder by its size below would divide
        // by zero.
        if (sections[sectionIndex].empty()) {
            continue;
        }
        for (int round = 0; round < 24; ++round) {
            SCOPED_TRACE("section " + std::to_string(sectionIndex) + " round " + std::to_string(round));
            std::vector<Bytes> damaged = sections;
            Bytes &section = damaged[sectionIndex];
            const int flips = 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < flips; ++i) {
                const size_t pos = random() % section.size();
                // Every third round puts a random byte in place, which may equal the old one; the
                // other rounds flip a single bit.
                section[pos] = (round % 3 == 0) ? static_cast<uint8_t>(random())
                                                : static_cast<uint8_t>(section[pos] ^ (1u << (random() % 8)));
            }
            // Rounds 4, 9, 14 and 19 also shorten the section, to a length between 0 and one less
            // than its size.
            if (round % 5 == 4) {
                section.resize(random() % section.size());
            }
            // The lengths are written to fit the damaged sections, so the framing holds and the
            // damage reaches the code that reads the contents.
            writeFile(bodyPath, joinSections(damaged));
            auto dict = openDict(dictDir);
            // Refusing to open is as good a result as opening, so neither is asserted; an opened
            // dictionary has to get through exercise and return.
            if (dict) {
                TempDir scratch;
                exercise(dict.get(), scratch.path());
            }
        }
    }
    writeFile(bodyPath, original);
    // Shows that the header and directory were still good, so the refusals above were due to the
    // damaged body.
    EXPECT_TRUE(openDict(dictDir));
}

}  // namespace
}  // namespace vocabrix::testing_support
