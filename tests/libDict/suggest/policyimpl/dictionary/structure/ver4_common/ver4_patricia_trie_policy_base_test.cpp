// The structure shared by version 4 and format 402, through both formats: random sequences of word
// and n-gram changes, flushes, garbage collections and reopenings checked against a std::map model
// after every step, and the conditions under which the structure asks for a garbage collection or
// refuses to grow.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "libDict/suggest/policyimpl/dictionary/utils/forgetting_curve_utils.h"
#include "libDict/utils/time_keeper.h"
#include "tests/libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_formats_test_support.h"

namespace vocabrix::testing_support {
namespace {

using Ngrams = std::map<std::pair<std::string, std::string>, int>;

// The assertions return from this helper alone, so a caller that must stop at the first mismatch
// has to check for a fatal failure itself.
void expectAgrees(DictionaryStructureWithBufferPolicy *const dict, const std::vector<std::string> &universe,
                  const std::map<std::string, int> &words, const Ngrams &ngrams) {
    // The universe also holds words that are not in the model at the moment, so this loop catches
    // words that should be gone as well as wrong probabilities.
    for (const std::string &word : universe) {
        const auto it = words.find(word);
        ASSERT_EQ(it == words.end() ? NO_PROBABILITY_VALUE : it->second, wordProbability(dict, word)) << word;
    }
    // Looks up just the pairs the model knows. A pair the structure holds beyond those shows up in
    // the BIGRAM_COUNT comparison below.
    for (const auto &[pair, probability] : ngrams) {
        ASSERT_EQ(probability, ngramProbability(dict, prevWord(pair.first), pair.second))
                << pair.first << " " << pair.second;
    }
    ASSERT_EQ(static_cast<int>(words.size()), property(dict, "UNIGRAM_COUNT"));
    ASSERT_EQ(static_cast<int>(ngrams.size()), property(dict, "BIGRAM_COUNT"));
    const std::vector<std::string> enumerated = allWords(dict);
    std::set<std::string> expected;
    for (const auto &entry : words) {
        expected.insert(entry.first);
    }
    // Comparing sets makes the order of enumeration irrelevant.
    ASSERT_EQ(expected, std::set<std::string>(enumerated.begin(), enumerated.end()));
    ASSERT_FALSE(dict->isCorrupted());
}

// No shared state is needed; the class exists so that the typed suite has a fixture to instantiate
// for each format.
template <class Format>
class Ver4ReferenceModelTest : public ::testing::Test {};
TYPED_TEST_SUITE(Ver4ReferenceModelTest, Ver4Formats, Ver4FormatNames);

// Each step applies one random operation to both the dictionary and the model, checks that the
// call reported what the model predicts, and then compares the whole contents. An error is
// therefore found at the step that caused it and not at a later flush.
TYPED_TEST(Ver4ReferenceModelTest, StructureAgreesWithModelThroughChangesFlushesAndCollections) {
    // Fixed seeds make a failure repeatable, since the standard defines the output of
    // std::mt19937; the traced seed and the reported step lead back to it.
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // Short words over few letters, so that words share prefixes and split each other's nodes.
        std::vector<std::string> universe;
        for (int i = 0; i < 60; ++i) {
            std::string word;
            // Lengths run from 1 to 5 and letters from 'a' to 'c'. The same word may be drawn more
            // than once, which does no harm because the model is keyed by the string.
            const int length = 1 + static_cast<int>(random() % 5);
            for (int j = 0; j < length; ++j) {
                word.push_back(static_cast<char>('a' + random() % 3));
            }
            universe.push_back(word);
        }
        TempDir tempDir;
        const std::string dictDir = createDict(tempDir, "dict", TypeParam::VERSION);
        auto dict = openFormat<TypeParam>(dictDir);
        ASSERT_TRUE(dict);
        std::map<std::string, int> words;
        Ngrams ngrams;
        for (int step = 0; step < 400; ++step) {
            // Word, other word, probability and operation are drawn in every step, whether or not
            // the operation uses them. Both formats thus go through the same sequence for a seed,
            // even though one of them refuses removals.
            const std::string &word = universe[random() % universe.size()];
            const std::string &other = universe[random() % universe.size()];
            const int probability = static_cast<int>(random() % 256);
            // Of the ten values, three add a word, two add an n-gram, one each removes a word,
            // removes an n-gram, flushes and collects, and the last leaves the dictionary alone.
            switch (random() % 10) {
                case 0:
                case 1:
                case 2:
                    ASSERT_TRUE(addWord(dict.get(), word, probability));
                    // Adding a word that is already present must succeed too and replace its
                    // probability, as the assignment does in the model.
                    words[word] = probability;
                    break;
                case 3: {
                    const bool present = words.count(word) > 0;
                    if (!TypeParam::CAN_REMOVE_WORDS) {
                        // Refused, and nothing changes.
                        ASSERT_FALSE(removeWord(dict.get(), word));
                        break;
                    }
                    if (present) {
                        // The model drops the word's n-grams; the structure is told so first.
                        for (auto it = ngrams.begin(); it != ngrams.end();) {
                            // The word may be either side of a pair, or both when a word follows
                            // itself.
                            if (it->first.first == word || it->first.second == word) {
                                ASSERT_TRUE(
                                        removeNgram(dict.get(), prevWord(it->first.first), it->first.second));
                                // Erasing invalidates the iterator, so the loop continues from the
                                // one erase returns and advances by hand in the other branch.
                                it = ngrams.erase(it);
                            } else {
                                ++it;
                            }
                        }
                    }
                    // Removing an absent word must report false and change nothing.
                    ASSERT_EQ(present, removeWord(dict.get(), word));
                    words.erase(word);
                    break;
                }
                case 4:
                case 5: {
                    // An n-gram can be added just when both of its words are in the dictionary;
                    // otherwise the call must fail and the model stays as it is.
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
                    // Erasing a missing pair does nothing, so the model needs no check of its own
                    // here.
                    ngrams.erase({word, other});
                    break;
                }
                case 7:
                    // Writes back into the directory the dictionary was opened from and then
                    // reopens it, so that the comparison after the step reads what reached the
                    // files and not what was in memory.
                    ASSERT_TRUE(dict->flush(dictDir.c_str()));
                    dict = openFormat<TypeParam>(dictDir);
                    ASSERT_TRUE(dict);
                    break;
                case 8:
                    // Same round trip through a garbage collection, which must keep every live
                    // word and n-gram with its probability.
                    ASSERT_TRUE(dict->flushWithGC(dictDir.c_str()));
                    dict = openFormat<TypeParam>(dictDir);
                    ASSERT_TRUE(dict);
                    break;
                default:
                    break;
            }
            expectAgrees(dict.get(), universe, words, ngrams);
            // A fatal failure inside expectAgrees ends that helper but not this test. Without this
            // check the remaining steps would run on and bury the first mismatch.
            if (::testing::Test::HasFatalFailure()) {
                FAIL() << "step " << step;
            }
        }
    }
}

template <class Format>
class Ver4GarbageCollectionNeedTest : public ::testing::Test {
  protected:
    using Policy = typename Format::Policy;
    using Buffers = typename Format::Buffers;

    // The clock is frozen because one of the conditions depends on elapsed time, and the last test
    // moves it to the exact second where the answer changes.
    void SetUp() override { TimeKeeper::startTestModeWithForceCurrentTime(NOW); }
    void TearDown() override { TimeKeeper::stopTestMode(); }

    static std::unique_ptr<Policy> open(const std::string &dictDir, Buffers **const outBuffers,
                                        const bool isUpdatable = true) {
        return openFormatWithBuffers<Format>(dictDir, outBuffers, isUpdatable);
    }

    // Rewrites the header file with the given extended-region size, keeping everything else.
    static void setExtendedRegionSize(const std::string &dictDir, const int extendedRegionSize) {
        // The dictionary is opened just to obtain its header and its current counts, which are
        // written back as they are so that the extended-region size is the value that differs.
        Buffers *buffers = nullptr;
        auto dict = open(dictDir, &buffers);
        ASSERT_TRUE(dict);
        // This buffer has no original region, so the header starts at position 0 and the tail
        // position is its length in bytes.
        BufferWithExtendableBuffer header(BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE);
        ASSERT_TRUE(buffers->getHeaderPolicy()->fillInAndWriteHeaderToBuffer(
                false, property(dict.get(), "UNIGRAM_COUNT"), property(dict.get(), "BIGRAM_COUNT"),
                extendedRegionSize, &header));
        std::vector<uint8_t> bytes;
        for (int pos = 0; pos < header.getTailPosition(); ++pos) {
            bytes.push_back(static_cast<uint8_t>(header.readUint(1, pos)));
        }
        writeFile(dictDir + "/dict.header", bytes);
    }

    static constexpr int NOW = 1700000000;
    static constexpr int MAX_EXTENDED_REGION_SIZE = Ver4DictConstantsBase::MAX_DICT_EXTENDED_REGION_SIZE;
    // A trie of this size or more takes no further words. One byte less still accepts one, even if
    // that word carries the trie past the limit.
    static constexpr int MIN_SIZE_TO_REFUSE_GROWTH = Ver4DictConstantsBase::MAX_DICTIONARY_SIZE - 1024;
};
TYPED_TEST_SUITE(Ver4GarbageCollectionNeedTest, Ver4Formats, Ver4FormatNames);

// Shows that a single buffer running out of room is enough to ask for a collection, and that a
// read-only dictionary does not ask however full the buffer is.
TYPED_TEST(Ver4GarbageCollectionNeedTest, ABufferNearItsRoomToGrowAsksForACollection) {
    TempDir tempDir;
    const std::string dictDir = createFilledDict<typename TypeParam::Policy, typename TypeParam::Buffers>(
            tempDir, TypeParam::VERSION);
    const int roomToGrow = BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE;
    struct Case {
        const char *name;
        bool isUpdatable;
        int grownBytes;
        bool needsGC;
    };
    // With a room of 1048576 bytes, a tenth is 104857 bytes, far from the limit. 1048576 / 100 *
    // 95 gives 996075 bytes in integer arithmetic, which is above nine tenths of the room
    // (943718).
    const Case cases[] = {
            {"as opened", true, 0, false},
            {"a tenth of the room used", true, roomToGrow / 10, false},
            {"95 % of the room used", true, roomToGrow / 100 * 95, true},
            {"95 % used, read-only", false, roomToGrow / 100 * 95, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        typename TypeParam::Buffers *buffers = nullptr;
        auto dict = TestFixture::open(dictDir, &buffers, c.isUpdatable);
        ASSERT_TRUE(dict);
        if (c.grownBytes > 0) {
            // Extending the shortcut buffer directly uses up room without adding words, so neither
            // the counts nor the trie can be the reason for the answer.
            ASSERT_TRUE(buffers->getMutableShortcutDictContent()->getWritableContentBuffer()->extend(
                    c.grownBytes));
        }
        // A full buffer is reported for both argument values, unlike an elapsed decay interval,
        // which is reported for false alone.
        EXPECT_EQ(c.needsGC, dict->needsToRunGC(false));
        EXPECT_EQ(c.needsGC, dict->needsToRunGC(true));
    }
}

// The extended-region size stored in the header counts together with what has been appended since
// opening. At the maximum, the first added word tips the balance; 1000 bytes below it, one short
// word does not.
TYPED_TEST(Ver4GarbageCollectionNeedTest, TrieGrownPastItsExtendedRegionAsksForACollection) {
    struct Case {
        const char *name;
        int extendedRegionSize;
        bool addsWord;
        bool needsGC;
    };
    const Case cases[] = {
            {"at the limit, nothing added", TestFixture::MAX_EXTENDED_REGION_SIZE, false, false},
            {"at the limit, a word added", TestFixture::MAX_EXTENDED_REGION_SIZE, true, true},
            {"well below, a word added", TestFixture::MAX_EXTENDED_REGION_SIZE - 1000, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rewrites the header file, so each gets a fresh directory.
        TempDir tempDir;
        const std::string dictDir = createFilledDict<typename TypeParam::Policy, typename TypeParam::Buffers>(
                tempDir, TypeParam::VERSION);
        // Has to happen before the open below, which is the one that reads the changed header.
        TestFixture::setExtendedRegionSize(dictDir, c.extendedRegionSize);
        typename TypeParam::Buffers *buffers = nullptr;
        auto dict = TestFixture::open(dictDir, &buffers);
        ASSERT_TRUE(dict);
        if (c.addsWord) {
            ASSERT_TRUE(addWord(dict.get(), "newword", 50));
        }
        EXPECT_EQ(c.needsGC, dict->needsToRunGC(true));
    }
}

TYPED_TEST(Ver4GarbageCollectionNeedTest, TrieAtItsSizeLimitRefusesToGrowAndAsksForACollection) {
    TempDir tempDir;
    const std::string dictDir = createFilledDict<typename TypeParam::Policy, typename TypeParam::Buffers>(
            tempDir, TypeParam::VERSION);
    // One byte short of the limit: one more word still goes in, and then the trie must be collected.
    TypeParam::padTrieFile(dictDir, TestFixture::MIN_SIZE_TO_REFUSE_GROWTH - 1);
    typename TypeParam::Buffers *buffers = nullptr;
    auto dict = TestFixture::open(dictDir, &buffers);
    ASSERT_TRUE(dict);
    EXPECT_FALSE(dict->needsToRunGC(true));
    // The size is checked before the word goes in: one byte below the limit passes, and the
    // appended bytes then take the trie to the limit or beyond, so the next addition is refused.
    ASSERT_TRUE(addWord(dict.get(), "zz", 50));
    EXPECT_TRUE(dict->needsToRunGC(true));
    EXPECT_FALSE(addWord(dict.get(), "zzz", 50));
    // The limit applies to n-grams as well as to words.
    EXPECT_FALSE(addNgram(dict.get(), prevWord("the"), "a", 5));
    // A refused addition must leave earlier words readable and no trace of the refused one.
    EXPECT_EQ(50, wordProbability(dict.get(), "zz"));
    EXPECT_EQ(NO_PROBABILITY_VALUE, wordProbability(dict.get(), "zzz"));
    // At the limit as opened: nothing appended yet, so nothing to collect, but no growth either.
    TypeParam::padTrieFile(dictDir, TestFixture::MIN_SIZE_TO_REFUSE_GROWTH);
    // The word "zz" was added in memory and not flushed, so the reopened dictionary does not have
    // it and the addition below is a new word again.
    dict = TestFixture::open(dictDir, &buffers);
    ASSERT_TRUE(dict);
    EXPECT_FALSE(dict->needsToRunGC(true));
    EXPECT_FALSE(addWord(dict.get(), "zz", 50));
}

// Covers two separate reasons to collect: the number of words, with the clock standing still, and
// the time since the last decay, with no words added.
TYPED_TEST(Ver4GarbageCollectionNeedTest, DecayingDictionaryAsksAtItsCountLimitAndAfterTheDecayInterval) {
    TempDir tempDir;
    // At most 5 words: the hard limit is 5 * 1.2 = 6.
    const std::string dictDir = createDict(
            tempDir, "dict", TypeParam::VERSION,
            {{"USES_FORGETTING_CURVE", "1"}, {"HAS_HISTORICAL_INFO", "1"}, {"MAX_UNIGRAM_COUNT", "5"}});
    typename TypeParam::Buffers *buffers = nullptr;
    auto dict = TestFixture::open(dictDir, &buffers);
    ASSERT_TRUE(dict);
    // Words of a decaying dictionary carry the time they were typed.
    const auto addTypedWord = [&](const std::string &word) {
        const std::vector<int> codePoints = cps(word);
        const UnigramProperty property = unigram(100, false, nullptr, TestFixture::NOW);
        return dict->addUnigramEntry(codePoints.data(), static_cast<int>(codePoints.size()), &property);
    };
    const int hardLimit = static_cast<int>(5 * ForgettingCurveUtils::UNIGRAM_COUNT_HARD_LIMIT_WEIGHT);
    // Adds 'a' to 'e', five words. That equals MAX_UNIGRAM_COUNT but stays below the hard limit of
    // 6, so nothing is asked for yet.
    for (int i = 0; i < hardLimit - 1; ++i) {
        ASSERT_TRUE(addTypedWord(std::string(1, static_cast<char>('a' + i))));
    }
    EXPECT_FALSE(dict->needsToRunGC(true));
    EXPECT_FALSE(dict->needsToRunGC(false));
    // The sixth word reaches the hard limit; reaching it is enough, it need not be passed.
    ASSERT_TRUE(addTypedWord("z"));
    EXPECT_TRUE(dict->needsToRunGC(true));

    // Below the count limit, only the time since the last decay can ask, and only when the caller
    // minds more than the counts.
    dict = TestFixture::open(createDict(tempDir, "other", TypeParam::VERSION,
                                        {{"USES_FORGETTING_CURVE", "1"}, {"HAS_HISTORICAL_INFO", "1"}}),
                             &buffers);
    ASSERT_TRUE(dict);
    // This dictionary was created with the clock at NOW, so the clock now stands exactly one decay
    // interval later, which is not yet enough. One second more is. Calling the function again
    // simply moves the frozen time, and TearDown ends the test mode.
    TimeKeeper::startTestModeWithForceCurrentTime(TestFixture::NOW +
                                                  ForgettingCurveUtils::DECAY_INTERVAL_SECONDS);
    EXPECT_FALSE(dict->needsToRunGC(false));
    TimeKeeper::startTestModeWithForceCurrentTime(TestFixture::NOW +
                                                  ForgettingCurveUtils::DECAY_INTERVAL_SECONDS + 1);
    EXPECT_TRUE(dict->needsToRunGC(false));
    // With true, elapsed time is left out of the decision, so an empty dictionary has no reason to
    // collect.
    EXPECT_FALSE(dict->needsToRunGC(true));
}

}  // namespace
}  // namespace vocabrix::testing_support
