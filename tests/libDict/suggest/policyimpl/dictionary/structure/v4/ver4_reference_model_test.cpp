// Random sequences of word and n-gram changes, flushes, garbage collections and reopenings,
// checked against a std::map model after every step; and the bigram lists' refusal to write
// after a list that cannot be read.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "libDict/suggest/policyimpl/dictionary/structure/v4/bigram/ver4_bigram_list_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/bigram_dict_content.h"
#include "tests/libDict/suggest/policyimpl/dictionary/structure/v4/ver4_test_support.h"

namespace vocabrix::testing {
namespace {

// Compares the dictionary with the model and stops at the first difference. The ASSERT macros
// return from this function alone, so the caller has to ask afterwards whether one of them failed.
void expectAgrees(DictionaryStructureWithBufferPolicy *const dict, const std::vector<std::string> &universe,
                  const std::map<std::string, int> &words,
                  const std::map<std::pair<std::string, std::string>, int> &ngrams) {
    // Goes through the whole universe and not just the stored words, so a word that was removed or
    // not yet added must answer NO_PROBABILITY_VALUE.
    for (const std::string &word : universe) {
        const auto it = words.find(word);
        ASSERT_EQ(it == words.end() ? NO_PROBABILITY_VALUE : it->second, wordProbability(dict, word)) << word;
    }
    for (const auto &[pair, probability] : ngrams) {
        ASSERT_EQ(probability, ngramProbability(dict, prevWord(pair.first), pair.second))
                << pair.first << " " << pair.second;
    }
    ASSERT_EQ(static_cast<int>(words.size()), property(dict, "UNIGRAM_COUNT"));
    std::set<std::string> enumerated;
    for (const std::string &word : allWords(dict)) {
        enumerated.insert(word);
    }
    std::set<std::string> expected;
    for (const auto &entry : words) {
        expected.insert(entry.first);
    }
    // Sets make the order of enumeration irrelevant; a missing word or one too many still shows up
    // as a difference.
    ASSERT_EQ(expected, enumerated);
    ASSERT_FALSE(dict->isCorrupted());
}

// Each step draws a word, a second word, a probability and an action, and no case draws more. The
// sequence for a seed is therefore the same whatever the dictionary answers, and a failing step
// can be reached again.
TEST(Ver4ReferenceModelTest, StructureAgreesWithModelThroughChangesFlushesAndCollections) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // Short words over few letters, so that words share prefixes and split each other's nodes.
        std::vector<std::string> universe;
        for (int i = 0; i < 60; ++i) {
            std::string word;
            // Lengths run from 1 to 5 over the letters a to c. The same word may be drawn several
            // times, which merely makes it likelier to be picked.
            const int length = 1 + static_cast<int>(random() % 5);
            for (int j = 0; j < length; ++j) {
                word.push_back(static_cast<char>('a' + random() % 3));
            }
            universe.push_back(word);
        }
        TempDir tempDir;
        const std::string dictDir = createDict(tempDir, "dict");
        auto dict = openDict(dictDir);
        ASSERT_TRUE(dict);
        std::map<std::string, int> words;
        std::map<std::pair<std::string, std::string>, int> ngrams;
        for (int step = 0; step < 400; ++step) {
            const std::string &word = universe[random() % universe.size()];
            // May be the same word as the first, so n-grams from a word to itself are tried too.
            const std::string &other = universe[random() % universe.size()];
            const int probability = static_cast<int>(random() % 256);
            switch (random() % 10) {
                case 0:
                case 1:
                case 2:
                    // Adding a word that is already there must succeed and replace its
                    // probability, just as the assignment to the map does.
                    ASSERT_TRUE(addWord(dict.get(), word, probability));
                    words[word] = probability;
                    break;
                case 3: {
                    const bool present = words.count(word) > 0;
                    if (present) {
                        // The model drops the word's n-grams; the structure is told so first.
                        for (auto it = ngrams.begin(); it != ngrams.end();) {
                            if (it->first.first == word || it->first.second == word) {
                                // Must come before the erase, which invalidates the iterator whose
                                // words are used here. The iterator returned by erase then carries
                                // the loop on.
                                ASSERT_TRUE(removeNgram(dict.get(), prevWord(it->first.first), it->first.second));
                                it = ngrams.erase(it);
                            } else {
                                ++it;
                            }
                        }
                    }
                    // For an absent word the removal must report false, so the return value is
                    // checked in both situations.
                    ASSERT_EQ(present, removeWord(dict.get(), word));
                    words.erase(word);
                    break;
                }
                case 4:
                case 5: {
                    // An n-gram is accepted when both of its words are stored; otherwise the call
                    // must fail and the model stays as it is.
                    const bool possible = words.count(word) > 0 && words.count(other) > 0;
                    ASSERT_EQ(possible, addNgram(dict.get(), prevWord(word), other, probability));
                    if (possible) {
                        ngrams[{word, other}] = probability;
                    }
                    break;
                }
                case 6: {
                    const bool present = ngrams.count({word, other}) > 0;
                    ASSERT_EQ(present, removeNgram(dict.get(), prevWord(word), other));
                    ngrams.erase({word, other});
                    break;
                }
                case 7:
                    ASSERT_TRUE(dict->flush(dictDir.c_str()));
                    // The following steps work on the reopened dictionary, so later changes are
                    // applied to what was written and read back.
                    dict = openDict(dictDir);
                    ASSERT_TRUE(dict);
                    break;
                case 8:
                    ASSERT_TRUE(dict->flushWithGC(dictDir.c_str()));
                    dict = openDict(dictDir);
                    ASSERT_TRUE(dict);
                    // The n-gram count is compared here, straight after a collection; the other
                    // steps compare n-grams by their probabilities.
                    ASSERT_EQ(static_cast<int>(ngrams.size()), property(dict.get(), "BIGRAM_COUNT"));
                    break;
                default:
                    break;
            }
            expectAgrees(dict.get(), universe, words, ngrams);
            // The leading colons are needed because this code sits in vocabrix::testing, where a
            // plain testing would name that namespace and not GoogleTest's. FAIL then leaves the
            // test, so no further steps run on a dictionary that already differs.
            if (::testing::Test::HasFatalFailure()) {
                FAIL() << "step " << step;
            }
        }
    }
}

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
                 // Writes a link at the tail that points to itself and makes it the head of list
                 // 0. Following the links would not end unless the reader notices the circle.
                 content->writeLink(pos, pos);
                 content->getUpdatableAddressLookupTable()->set(0, static_cast<uint32_t>(pos));
             }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BigramDictContent content(false /* hasHistoricalInfo */);
        TerminalPositionLookupTable table;
        for (int id = 0; id < 3; ++id) {
            // Ids 0, 1 and 2 get the positions 10, 11 and 12, so each id used below has a terminal
            // to refer to.
            ASSERT_TRUE(table.setTerminalPtNodePosition(id, 10 + id));
        }
        HeaderPolicy header(FormatUtils::VERSION_403, cps("en"), nullptr);
        Ver4BigramListPolicy policyWithHeader(&content, &table, &header);
        bool added = false;
        // Gives id 1 a sound list with one entry before the damage; the test later checks that it
        // survived.
        ASSERT_TRUE(policyWithHeader.addNewEntry(1, 2, &property, &added));
        // A copy of the content, byte by byte, from before the damage. The comparison below covers
        // this stretch, so the link that the circle case adds at the tail does not count as a
        // change.
        const std::vector<uint8_t> before = [&] {
            std::vector<uint8_t> bytes;
            for (int pos = 0; pos < content.getContentTailPos(); ++pos) {
                bytes.push_back(static_cast<uint8_t>(content.getContentBuffer()->readUint(1, pos)));
            }
            return bytes;
        }();
        c.damage(&content);
        // Read after the damage, since the circle case itself writes at the tail; from here on the
        // refused addition must not move it.
        const int tailBefore = content.getContentTailPos();
        // Id 0 has the unreadable list, so adding to it must fail and leave the content as it was,
        // rather than append an entry to a list whose end is unknown.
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
}  // namespace vocabrix::testing
