// N-grams of a dictionary that keeps history, through both formats: the history that uses give an
// n-gram, the probability the forgetting curve reads from it (the stored probability is -1), the
// ageing of a garbage collection that keeps or drops it, and the trimming of a decaying dictionary's
// n-grams to the header's maximum.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "libDict/utils/time_keeper.h"
#include "tests/libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_formats_test_support.h"

namespace vocabrix::testing_support::ngram_history {
namespace {

constexpr int NOW = 1700000000;
// A time step of the default curve: 30 days to a level down, in 16 steps.
constexpr int STEP = 2592000 / 16;

// An n-gram's history as the dictionary reports it, and the probability the curve reads from it.
struct History {
    int level = 0;
    int count = 0;
    int stepsAgo = 0;
    int probability = NO_PROBABILITY_VALUE;

    bool operator==(const History &) const = default;
    friend std::ostream &operator<<(std::ostream &out, const History &h) {
        return out << "{level " << h.level << ", count " << h.count << ", " << h.stepsAgo << " steps ago, "
                   << h.probability << "}";
    }
};

// The n-grams after the word as its word property lists them, by target.
template <class Policy>
std::map<std::string, History> ngramsAfter(const Policy *const dict, const std::string &word) {
    const std::vector<int> codePoints = cps(word);
    const WordProperty property =
            dict->getWordProperty(codePoints.data(), static_cast<int>(codePoints.size()));
    std::map<std::string, History> ngrams;
    for (const BigramProperty &ngram : property.getBigramProperties()) {
        const std::vector<int> &target = ngram.getTargetCodePoints();
        ngrams[std::string(target.begin(), target.end())] = {ngram.getLevel(), ngram.getCount(),
                                                             (NOW - ngram.getTimestamp()) / STEP,
                                                             ngram.getProbability()};
    }
    return ngrams;
}

// One stored entry of a list, removed ones included.
struct StoredEntry {
    int pos;
    int targetTerminalId;
    int storedProbability;
    bool hasHistory;
};

// The word's list as the content stores it.
template <class Format>
std::vector<StoredEntry> storedList(const typename Format::Buffers *const buffers,
                                    const typename Format::Policy *const dict, const std::string &word) {
    std::vector<StoredEntry> entries;
    const int listPos = dict->getBigramsPositionOfPtNode(findWord(dict, word));
    buffers->getBigramDictContent()->forEachEntryInList(listPos, [&](const auto &entry, const int pos) {
        entries.push_back(
                {pos, entry.getTargetTerminalId(), entry.getProbability(), entry.hasHistoricalInfo()});
        return true;
    });
    return entries;
}

template <class Format>
class NgramHistoryTest : public ::testing::Test {
  protected:
    void SetUp() override { TimeKeeper::startTestModeWithForceCurrentTime(NOW); }
    void TearDown() override { TimeKeeper::stopTestMode(); }

    // A word typed now at the top level: the collections below keep it.
    static bool addLastingWord(DictionaryStructureWithBufferPolicy *const dict, const std::string &word) {
        const std::vector<int> codePoints = cps(word);
        const UnigramProperty property = unigram(100, false, nullptr, NOW, 3 /* level */);
        return dict->addUnigramEntry(codePoints.data(), static_cast<int>(codePoints.size()), &property);
    }
};
TYPED_TEST_SUITE(NgramHistoryTest, Ver4Formats, Ver4FormatNames);

TYPED_TEST(NgramHistoryTest, UsesMakeTheHistoryThatTheCurveReadsAndTheCollectionAges) {
    // One use as a caller adds it: probability (-1: not yet to be shown), time, and the level and
    // count it proposes.
    struct Use {
        int probability;
        int stepsAgo;
        int level;
        int count;
    };
    struct Case {
        const char *target;
        std::vector<Use> uses;
        History afterUses;
        bool kept;
        History afterCollection;
    };
    // The default curve (table 3, a level up after 2 uses): level 1 reads 80 fresh, 76 a step later,
    // 56 at 8 steps, 41 from 15 steps on; level 2 reads 120 fresh, 105 at 5 steps, 82 from 15 steps
    // on; level 3 reads 160 fresh, 122 from 15 steps on; level 0 is not shown. A collection takes a
    // level off for every 16 steps (moving the time on by as much, the count back to 0), and drops
    // an entry of level 0 used 14 steps ago or more.
    const std::vector<Case> cases = {
            {"fresh", {{100, 0, 1, 0}}, {1, 0, 0, 80}, true, {1, 0, 0, 80}},
            {"again", {{100, 0, 1, 0}, {100, 0, 1, 0}}, {1, 1, 0, 80}, true, {1, 1, 0, 80}},
            {"thrice",
             {{100, 0, 1, 0}, {100, 0, 1, 0}, {100, 0, 1, 0}},
             {2, 0, 0, 120},
             true,
             {2, 0, 0, 120}},
            {"top", {{100, 0, 3, 1}, {100, 0, 3, 0}}, {3, 1, 0, 160}, true, {3, 1, 0, 160}},
            {"refreshed", {{100, 20, 1, 0}, {100, 0, 1, 0}}, {1, 1, 0, 80}, true, {1, 1, 0, 80}},
            {"five", {{100, 5, 2, 0}}, {2, 0, 5, 105}, true, {2, 0, 5, 105}},
            {"unseen", {{NO_PROBABILITY_VALUE, 13, 0, 0}}, {0, 0, 13, -1}, true, {0, 0, 13, -1}},
            {"stale", {{NO_PROBABILITY_VALUE, 14, 0, 0}}, {0, 0, 14, -1}, false, {}},
            {"lapsed", {{100, 20, 1, 0}}, {1, 0, 20, 41}, true, {0, 0, 4, -1}},
            {"gone", {{100, 30, 1, 0}}, {1, 0, 30, 41}, false, {}},
            {"old", {{100, 40, 3, 0}}, {3, 0, 40, 122}, true, {1, 0, 8, 56}},
            {"counted", {{100, 17, 2, 1}}, {2, 1, 17, 82}, true, {1, 0, 1, 76}},
    };
    TempDir tempDir;
    const std::string dictDir = createDict(tempDir, "dict", TypeParam::VERSION,
                                           {{"USES_FORGETTING_CURVE", "1"}, {"HAS_HISTORICAL_INFO", "1"}});
    typename TypeParam::Buffers *buffers = nullptr;
    auto dict = openFormatWithBuffers<TypeParam>(dictDir, &buffers);
    ASSERT_TRUE(dict);
    ASSERT_TRUE(TestFixture::addLastingWord(dict.get(), "the"));
    // The targets read 41 as words (level 1, 15 steps ago), below every n-gram shown: the search
    // reads an n-gram's own probability, plus the curve's 8 for a word after its previous word.
    for (const Case &c : cases) {
        const std::vector<int> codePoints = cps(c.target);
        const UnigramProperty property = unigram(100, false, nullptr, NOW - 15 * STEP, 1 /* level */);
        ASSERT_TRUE(dict->addUnigramEntry(codePoints.data(), static_cast<int>(codePoints.size()), &property));
    }
    const auto expectHistoriesAlone = [](const std::vector<StoredEntry> &list, const size_t size) {
        EXPECT_EQ(size, list.size());
        for (const StoredEntry &entry : list) {
            EXPECT_EQ(NO_PROBABILITY_VALUE, entry.storedProbability);
            EXPECT_TRUE(entry.hasHistory);
        }
    };
    const auto searchReads = [](const History &history) {
        return history.probability == NO_PROBABILITY_VALUE ? NO_PROBABILITY_VALUE : history.probability + 8;
    };
    for (const Case &c : cases) {
        for (const Use &use : c.uses) {
            ASSERT_TRUE(addNgram(dict.get(), prevWord("the"), c.target, use.probability,
                                 NOW - use.stepsAgo * STEP, use.level, use.count))
                    << c.target;
        }
    }
    // Each pair counts once, however often used.
    EXPECT_EQ(static_cast<int>(cases.size()), property(dict.get(), "BIGRAM_COUNT"));
    const std::map<std::string, History> used = ngramsAfter(dict.get(), "the");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        ASSERT_EQ(1u, used.count(c.target));
        EXPECT_EQ(c.afterUses, used.at(c.target));
        EXPECT_EQ(searchReads(c.afterUses), ngramProbability(dict.get(), prevWord("the"), c.target));
    }
    // The list stores histories alone, and an update rewrote its entry in place.
    expectHistoriesAlone(storedList<TypeParam>(buffers, dict.get(), "the"), cases.size());

    ASSERT_TRUE(dict->flushWithGC(dictDir.c_str()));
    dict = openFormatWithBuffers<TypeParam>(dictDir, &buffers);
    ASSERT_TRUE(dict);
    const std::map<std::string, History> aged = ngramsAfter(dict.get(), "the");
    int keptCount = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        ASSERT_EQ(c.kept ? 1u : 0u, aged.count(c.target));
        EXPECT_EQ(c.kept ? searchReads(c.afterCollection) : NO_PROBABILITY_VALUE,
                  ngramProbability(dict.get(), prevWord("the"), c.target));
        if (c.kept) {
            EXPECT_EQ(c.afterCollection, aged.at(c.target));
            ++keptCount;
        }
    }
    EXPECT_EQ(keptCount, property(dict.get(), "BIGRAM_COUNT"));
    expectHistoriesAlone(storedList<TypeParam>(buffers, dict.get(), "the"), static_cast<size_t>(keptCount));
}

TYPED_TEST(NgramHistoryTest, DecayingDictionaryTrimsItsNgramsToTheMaximum) {
    struct Ngram {
        const char *prev;
        const char *target;
        // -1 with level 0: used, but not yet to be shown.
        int probability;
        int level;
        int secondsAgo;
    };
    using Pairs = std::set<std::pair<std::string, std::string>>;
    struct Case {
        const char *name;
        bool decays;
        int maxNgramCount;
        std::vector<Ngram> ngrams;
        Pairs kept;
    };
    const std::vector<Ngram> threeNgrams = {
            {"the", "one", 100, 3, 0}, {"the", "two", 100, 1, 0}, {"a", "three", NO_PROBABILITY_VALUE, 0, 0}};
    const Pairs allThree = {{"the", "one"}, {"the", "two"}, {"a", "three"}};
    // Read by the default curve: level 3 fresh 160, level 2 fresh 120, level 1 fresh 80, 8 steps
    // old 56, 13 steps old 45; level 0 not shown (-1). Every entry here is young enough for the
    // ageing to keep it unchanged, so whatever goes, the trimming took.
    const std::vector<Case> cases = {
            {"the lowest probabilities go, over every list",
             true,
             3,
             {{"the", "one", 100, 3, 0},
              {"the", "two", 100, 1, 8 * STEP},
              {"a", "three", 100, 2, 0},
              {"a", "four", NO_PROBABILITY_VALUE, 0, 0},
              {"the", "five", 100, 1, 0},
              {"a", "six", 100, 1, 13 * STEP}},
             {{"the", "one"}, {"a", "three"}, {"the", "five"}}},
            {"equal probabilities: the newer goes first",
             true,
             2,
             {{"the", "one", 100, 1, 100},
              {"the", "two", 100, 1, 0},
              {"a", "three", 100, 1, 50},
              {"a", "four", 100, 1, 150}},
             {{"the", "one"}, {"a", "four"}}},
            {"equal probabilities and times: the one stored first goes first",
             true,
             2,
             {{"the", "one", 100, 1, 0}, {"the", "two", 100, 1, 0}, {"a", "three", 100, 1, 0}},
             {{"the", "two"}, {"a", "three"}}},
            {"exactly the maximum: nothing goes", true, 3, threeNgrams, allThree},
            {"a dictionary that does not decay is never trimmed", false, 1, threeNgrams, allThree},
    };
    const auto pairsOf = [](const typename TypeParam::Policy *const dict) {
        Pairs pairs;
        for (const char *prev : {"the", "a"}) {
            for (const auto &ngram : ngramsAfter(dict, prev)) {
                pairs.emplace(prev, ngram.first);
            }
        }
        return pairs;
    };
    // The lists of both previous words as stored, removed entries included.
    const auto storedLists = [](const typename TypeParam::Buffers *const buffers,
                                const typename TypeParam::Policy *const dict) {
        std::vector<StoredEntry> entries;
        for (const char *prev : {"the", "a"}) {
            const std::vector<StoredEntry> list = storedList<TypeParam>(buffers, dict, prev);
            entries.insert(entries.end(), list.begin(), list.end());
        }
        return entries;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Attributes attributes = {{"HAS_HISTORICAL_INFO", "1"},
                                 {"MAX_BIGRAM_COUNT", std::to_string(c.maxNgramCount)}};
        if (c.decays) {
            attributes["USES_FORGETTING_CURVE"] = "1";
        }
        TempDir tempDir;
        const std::string dictDir = createDict(tempDir, "dict", TypeParam::VERSION, attributes);
        typename TypeParam::Buffers *buffers = nullptr;
        auto dict = openFormatWithBuffers<TypeParam>(dictDir, &buffers);
        ASSERT_TRUE(dict);
        for (const char *word : {"the", "a", "one", "two", "three", "four", "five", "six"}) {
            ASSERT_TRUE(TestFixture::addLastingWord(dict.get(), word));
        }
        for (const Ngram &ngram : c.ngrams) {
            ASSERT_TRUE(addNgram(dict.get(), prevWord(ngram.prev), ngram.target, ngram.probability,
                                 NOW - ngram.secondsAgo, ngram.level, 0 /* count */));
        }
        const std::vector<StoredEntry> before = storedLists(buffers, dict.get());
        const int tailBefore = buffers->getBigramDictContent()->getContentTailPos();

        ASSERT_TRUE(dict->flushWithGC(dictDir.c_str()));
        // The open dictionary's lists were trimmed in place: the same slots, each with its target or
        // removed.
        EXPECT_EQ(c.kept, pairsOf(dict.get()));
        EXPECT_EQ(tailBefore, buffers->getBigramDictContent()->getContentTailPos());
        const std::vector<StoredEntry> after = storedLists(buffers, dict.get());
        ASSERT_EQ(before.size(), after.size());
        size_t removedCount = 0;
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(before[i].pos, after[i].pos);
            if (after[i].targetTerminalId == Ver4DictConstantsBase::NOT_A_TERMINAL_ID) {
                ++removedCount;
            } else {
                EXPECT_EQ(before[i].targetTerminalId, after[i].targetTerminalId);
            }
        }
        EXPECT_EQ(c.ngrams.size() - c.kept.size(), removedCount);

        // The compaction written to the directory holds the kept n-grams alone.
        dict = openFormatWithBuffers<TypeParam>(dictDir, &buffers);
        ASSERT_TRUE(dict);
        EXPECT_EQ(c.kept, pairsOf(dict.get()));
        EXPECT_EQ(static_cast<int>(c.kept.size()), property(dict.get(), "BIGRAM_COUNT"));
        EXPECT_EQ(c.kept.size(), storedLists(buffers, dict.get()).size());
    }
}

}  // namespace
}  // namespace vocabrix::testing_support::ngram_history
