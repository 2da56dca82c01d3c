// End-to-end: small compiled dictionaries, a small QWERTY geometry, typing at the key centres.
#include <climits>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libDict/suggest/core/result/suggested_word.h"
#include "libDict/suggest/policyimpl/typing/scoring_params.h"
#include "libDict/utils/autocorrection_threshold_utils.h"
#include "tests/libDict/suggest/facade/suggest_test_support.h"
#include "tests/support/captured_output_lines.h"

namespace vocabrix {
namespace {

using testing::Contains;
using testing::Not;
using namespace testing_support;

constexpr int EXACT_FLAG = SuggestedWord::KIND_FLAG_EXACT_MATCH;
// A result's type holds its kind in the low byte and flags above it. Masking drops the flags, so
// an exactly matched word still compares equal to its plain kind.
constexpr int KIND_MASK = 0xFF;

// The tests below depend on these numbers as a set, since many of them check an order. Absences
// count too: "zebra" serves as the unknown word and "hello" starts no pair, so adding either would
// break the lookups and predictions that expect nothing.
DictionaryContents englishContents() {
    DictionaryContents contents;
    contents.words = {
            {"hello", 180}, {"help", 120}, {"held", 100}, {"hell", 90},   {"the", 200},  {"tea", 120},
            {"ten", 110},   {"cat", 150},  {"car", 140},  {"world", 120}, {"word", 130}, {"we", 160},
            {"a", 180},     {"I", 170},    {"dog", 120},  {"don't", 130},
    };
    // The number of a pair is not a probability itself: it says how far the first word lifts the
    // second word's own probability. Even 0 lifts it by one step, so "dog" is still predicted
    // after "the".
    contents.bigrams = {{"the", "cat", 12}, {"the", "world", 9}, {"the", "car", 3}, {"the", "dog", 0}};
    return contents;
}

// Every test gets its own directory, dictionary and engine, because gtest builds a new fixture
// object for each. Nodes saved in one test's session therefore cannot reach another test.
class DictionaryFacadeTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may use mEngine
        // without checking it for null.
        ASSERT_TRUE(compileDictionary(englishContents(), mDir.file("en.dict"), &error)) << error;
        mEngine = std::make_unique<Engine>(mDir.file("en.dict"));
        ASSERT_TRUE(mEngine->hasStructure());
    }

    TempDir mDir;
    // Declared after mDir and so destroyed before it: the engine is gone before the directory
    // object that holds its dictionary file.
    std::unique_ptr<Engine> mEngine;
};

TEST_F(DictionaryFacadeTest, CorrectsTypingErrors) {
    struct Case {
        const char *kind;
        const char *typed;
        const char *expected;
    };
    // "help" competes with "hello" for "helo" (p neighbours o); hello's higher probability decides.
    const std::vector<Case> cases = {
            {"omission", "helo", "hello"},
            {"transposition", "teh", "the"},
            {"proximity", "thw", "the"},
            {"insertion", "helllo", "hello"},
            {"exact word", "hello", "hello"},
            {"capitalised word", "Hello", "hello"},
            {"apostrophe left out", "dont", "don't"},
    };
    // One engine serves all the rows, so each request also runs in a session that has already
    // answered the rows before it.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << ": " << c.typed);
        const std::vector<Result> results = mEngine->suggest(c.typed);
        // front() on an empty vector is undefined, so an empty answer has to end the test here and
        // not merely be recorded.
        ASSERT_FALSE(results.empty());
        EXPECT_EQ(results.front().word, c.expected) << testing::PrintToString(wordsOf(results));
        // Even a word typed exactly is reported as a correction; what sets it apart is the exact
        // flag, which the mask removes here.
        EXPECT_EQ(results.front().type & KIND_MASK, SuggestedWord::KIND_CORRECTION);
    }
}

TEST_F(DictionaryFacadeTest, ExactAndCapitalisedWordsAreFlaggedExact) {
    struct Case {
        const char *typed;
        bool exact;
    };
    // A difference in case alone keeps the flag, while a missing letter or a neighbouring key
    // loses it, although the best word is the right one in all four rows. The temporary vector
    // lives until the loop ends because the range-for binds it to a reference.
    for (const Case &c :
         std::vector<Case>{{"hello", true}, {"Hello", true}, {"helo", false}, {"thw", false}}) {
        SCOPED_TRACE(c.typed);
        const std::vector<Result> results = mEngine->suggest(c.typed);
        ASSERT_FALSE(results.empty());
        EXPECT_EQ((results.front().type & EXACT_FLAG) != 0, c.exact);
    }
}

TEST_F(DictionaryFacadeTest, ExactWordScoreFollowsTheFormula) {
    // Typed at the sweet spots, "the" costs nothing spatially: its compound distance is its language
    // cost, (255 - 200) / 255 x 1.1214; the exact match is promoted by 1.1.
    const std::vector<Result> results = mEngine->suggest("the");
    ASSERT_FALSE(results.empty());
    ASSERT_EQ(results.front().word, "the");
    // 55 / 255 is about 0.216, which the weight turns into a cost of about 0.242. A word of
    // probability 255 would cost nothing.
    const float languageCost =
            static_cast<float>(255 - 200) / 255.0f * ScoringParams::DISTANCE_WEIGHT_LANGUAGE;
    // The cost is measured against a maximum that grows with the input: one language weight plus a
    // fixed amount for each of the three typed keys.
    const float maxDistance =
            ScoringParams::DISTANCE_WEIGHT_LANGUAGE + 3 * ScoringParams::TYPING_MAX_OUTPUT_SCORE_PER_INPUT;
    const float expected =
            (1.0f - languageCost / maxDistance + ScoringParams::EXACT_MATCH_PROMOTION) * 1000000.0f;
    // The score is scaled by a million, so this tolerance is 0.02 on the unscaled value.
    EXPECT_NEAR(results.front().score, expected, 20000.0);
}

TEST_F(DictionaryFacadeTest, CompletesAPrefix) {
    const std::vector<Result> results = mEngine->suggest("hel");
    EXPECT_THAT(wordsOf(results), Contains("hello"));
    EXPECT_THAT(wordsOf(results), Contains("help"));
    // Completions rank by probability: hello (180) before help (120) before held (100).
    EXPECT_LT(rankOf(results, "hello"), rankOf(results, "help"));
    // rankOf() gives -1 for a word that is not there, which would pass as the smaller side of a
    // comparison. The Contains checks rule that out for "hello" and "help"; a missing "held" fails
    // here by itself, as no rank is below -1.
    EXPECT_LT(rankOf(results, "help"), rankOf(results, "held"));
}

// "thecat" is no word of the dictionary, but both halves are. The split comes back as a single
// result whose text contains the space. Only its presence is checked, not its rank.
TEST_F(DictionaryFacadeTest, SplitsAWordAtAnOmittedSpace) {
    const std::vector<Result> results = mEngine->suggest("thecat");
    EXPECT_THAT(wordsOf(results), Contains("the cat"));
}

// Both letters are words of the dictionary, with probabilities 180 and 170, so neither half is
// ruled out for being unknown.
TEST_F(DictionaryFacadeTest, OneLetterWordAfterOneLetterWordIsNeverOffered) {
    // "a" then "I" is an invalid two-word candidate: its terminal cost is the impossible one, and
    // such a terminal is not offered at all.
    const std::vector<Result> results = mEngine->suggest("ai");
    for (const Result &result : results) {
        EXPECT_NE(result.word, "a I");
        EXPECT_GT(result.score, INT_MIN);
    }
}

// Only the order: the engine does not merge equal texts, so a word may rightly come more than once.
TEST_F(DictionaryFacadeTest, ResultsComeBestFirstAndTheShorterFirstAtEqualScores) {
    const std::vector<Result> results = mEngine->suggest("wor");
    // Ensures that the loop below compares at least one pair.
    ASSERT_GE(results.size(), 2u);
    for (size_t i = 1; i < results.size(); ++i) {
        EXPECT_GE(results[i - 1].score, results[i].score);
        if (results[i - 1].score == results[i].score) {
            // size() counts bytes, which equals the number of letters here because every word of
            // this dictionary is plain ASCII.
            EXPECT_LE(results[i - 1].word.size(), results[i].word.size());
        }
    }
    EXPECT_THAT(wordsOf(results), Contains("word"));
    EXPECT_THAT(wordsOf(results), Contains("world"));
}

TEST_F(DictionaryFacadeTest, PredictionsFollowTheCombinedProbability) {
    const std::vector<Result> results = mEngine->predict("the");
    const std::vector<std::string> words = wordsOf(results);
    // The pair's number and the word's own probability both count. By the formula in
    // ProbabilityLookups, "cat" reaches 232, "world" 201, "car" 167 and "dog" 128, although "car"
    // alone (140) is more probable than "world" (120).
    EXPECT_EQ(words, (std::vector<std::string>{"cat", "world", "car", "dog"}));
    const std::vector<int> the = toCodePoints("the");
    const PrevWordsInfo prev(the.data(), static_cast<int>(the.size()), false);
    for (const Result &result : results) {
        SCOPED_TRACE(result.word);
        const std::vector<int> word = toCodePoints(result.word);
        // Compared without the mask: a prediction carries no flags.
        EXPECT_EQ(result.type, SuggestedWord::KIND_PREDICTION);
        // A prediction's score is the pair's probability as it stands, not the scaled score that
        // typing gives, so the two kinds of score cannot be compared with each other.
        EXPECT_EQ(result.score, mEngine->dictionary().getNgramProbability(&prev, word.data(),
                                                                          static_cast<int>(word.size())));
    }
    // The previous word is looked up in lower case too.
    EXPECT_EQ(wordsOf(mEngine->predict("The")), words);
    EXPECT_TRUE(mEngine->predict("zebra").empty());
    // "hello" is in the dictionary but starts no pair. Prediction does not fall back on words that
    // are merely frequent, so the answer is as empty as for an unknown word.
    EXPECT_TRUE(mEngine->predict("hello").empty());
}

TEST_F(DictionaryFacadeTest, ProbabilityLookups) {
    struct Case {
        const char *prev;
        const char *word;
        int expected;
    };
    // The looked-up word must match in case, while the previous word may differ: "Hello" is not
    // found, but "The" finds the pair stored under "the". For that pair the step is (255 - 150) /
    // 16.5, about 6.36; the stored 12 counts as 13 steps, about 82.7, cut to 82, which gives 232.
    // Without a pair the word's own probability is not used instead.
    const std::vector<Case> cases = {
            {nullptr, "hello", 180},
            {nullptr, "Hello", NO_PROBABILITY_VALUE},
            {nullptr, "zebra", NO_PROBABILITY_VALUE},
            {"zebra", "cat", NO_PROBABILITY_VALUE},  // a previous word without the pair gives -1
            {"The", "cat", 150 + static_cast<int>(13 * (static_cast<float>(255 - 150) / 16.5f))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word);
        const std::vector<int> word = toCodePoints(c.word);
        if (c.prev == nullptr) {
            EXPECT_EQ(mEngine->dictionary().getProbability(word.data(), static_cast<int>(word.size())),
                      c.expected);
        } else {
            const std::vector<int> prevWord = toCodePoints(c.prev);
            const PrevWordsInfo prev(prevWord.data(), static_cast<int>(prevWord.size()), false);
            EXPECT_EQ(mEngine->dictionary().getNgramProbability(&prev, word.data(),
                                                                static_cast<int>(word.size())),
                      c.expected);
        }
    }
    // Unlike getProbability(), this lookup passes over case and the apostrophe, so "DONT" finds
    // "don't" and its 130.
    const std::vector<int> typed = toCodePoints("DONT");
    EXPECT_EQ(mEngine->dictionary().getMaxProbabilityOfExactMatches(typed.data(),
                                                                    static_cast<int>(typed.size())),
              130);
    // "hel" begins four words but is none itself, and completions do not count as exact matches.
    const std::vector<int> prefix = toCodePoints("hel");
    EXPECT_EQ(mEngine->dictionary().getMaxProbabilityOfExactMatches(prefix.data(),
                                                                    static_cast<int>(prefix.size())),
              NO_PROBABILITY_VALUE);
}

TEST_F(DictionaryFacadeTest, SameRequestSequenceGivesSameResults) {
    // Each prefix as the keyboard sends it: later requests resume from nodes saved by earlier ones.
    const std::vector<std::string> sequence = {"w", "wo", "wor", "worl", "world",
                                               "t", "th", "thw", "hel",  "helo"};
    auto run = [&](Engine *engine) {
        std::vector<std::vector<Result>> all;
        for (const std::string &typed : sequence) all.push_back(engine->suggest(typed));
        return all;
    };
    const auto first = run(mEngine.get());
    // The second run starts in a session that last served "helo", the third in one that has served
    // nothing. Equal answers show that what a session did before the sequence leaves no trace in
    // the results.
    const auto second = run(mEngine.get());
    Engine fresh(mDir.file("en.dict"));
    const auto third = run(&fresh);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(sequence[i]);
        ASSERT_EQ(wordsOf(first[i]), wordsOf(second[i]));
        ASSERT_EQ(wordsOf(first[i]), wordsOf(third[i]));
        // The word lists were asserted equal just above, so j is a valid index in all three
        // answers.
        for (size_t j = 0; j < first[i].size(); ++j) {
            EXPECT_EQ(first[i][j].score, second[i][j].score);
            EXPECT_EQ(first[i][j].score, third[i][j].score);
        }
    }
    // A request resumed from saved nodes finds the same best word as one started afresh (the words that
    // ended before the saved pass are not collected again, so the tails may differ).
    Engine cold(mDir.file("en.dict"));
    // Index 4 is "world", which the first run reached through its four prefixes. Inserting a
    // request before it in the sequence would shift this index.
    EXPECT_EQ(cold.suggest("world").front().word, first[4].front().word);
}

TEST_F(DictionaryFacadeTest, UnusualInputsAreAnsweredWithoutHarm) {
    struct Case {
        const char *name;
        std::string typed;
        bool expectsResults;
    };
    // Rows marked false are held only to the result limit and to returning at all; a row marked
    // true must also bring a word.
    const std::vector<Case> cases = {
            // Every word of an empty input is pure completion, which is never offered.
            {"empty input", "", false},
            {"longer than a word can be", std::string(60, 'a'), false},
            {"keys that are not on the keyboard", "123", false},
            {"an accented letter", "h\u00e9llo", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Result> results = mEngine->suggest(c.typed);
        EXPECT_LE(results.size(), static_cast<size_t>(Engine::MAX_RESULTS));
        if (c.expectsResults) {
            EXPECT_FALSE(results.empty());
        }
    }
    // The session still answers normally afterwards.
    EXPECT_EQ(mEngine->suggest("hello").front().word, "hello");
}

TEST_F(DictionaryFacadeTest, GestureRequestWithoutGesturePoliciesGivesNoResults) {
    // Must exist before the first request, since it collects the line that each request prints.
    nuvaro_test::CapturedOutputLines lines;
    // Option 0 asks for a gesture search. The same typed word gives results once the option is
    // off, so the empty answer comes from the option and not from the input.
    const std::vector<Result> gesture = mEngine->suggest("hello", "", {1, 0, 0, 0});
    EXPECT_TRUE(gesture.empty());
    EXPECT_EQ(lines.take(), "isGestureBool: 1\n");
    EXPECT_FALSE(mEngine->suggest("hello").empty());
    // take() also removes what it returns, so only the second request's line is left here.
    EXPECT_EQ(lines.take(), "isGestureBool: 0\n");
    // One flush a request, for its one line.
    EXPECT_EQ(2, lines.flushCount());
}

// A dictionary compiled to a file and opened by path takes no updates: each call reports this by
// returning false, and none throws.
TEST_F(DictionaryFacadeTest, ReadOnlyDictionaryRefusesUpdates) {
    Dictionary &dictionary = mEngine->dictionary();
    const std::vector<int> word = toCodePoints("zebra");
    EXPECT_FALSE(dictionary.removeUnigramEntry(word.data(), static_cast<int>(word.size())));
    EXPECT_FALSE(dictionary.flush(mDir.file("out").c_str()));
    EXPECT_FALSE(dictionary.flushWithGC(mDir.file("out").c_str()));
    EXPECT_FALSE(dictionary.needsToRunGC(true));
}

TEST(DictionaryFacadeOutputTest, ShortcutsBlacklistAndOffensiveWords) {
    TempDir dir;
    DictionaryContents contents;
    contents.words = {{"brb", 120}, {"omw", 120}, {"ducking", 0}, {"duck", 150}, {"gonna", 100}};
    // The third number decides the kind of the target: 15 makes it whitelisted, while 5 leaves it
    // an ordinary shortcut.
    contents.shortcuts = {{"brb", "be right back", 15}, {"omw", "on my way", 5}};
    ASSERT_TRUE(compileDictionary(contents, dir.file("d.dict")));
    Engine engine(dir.file("d.dict"));
    ASSERT_TRUE(engine.hasStructure());

    // A whitelisted target of an exactly typed word tops everything.
    std::vector<Result> results = engine.suggest("brb");
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results.front().word, "be right back");
    EXPECT_EQ(results.front().type, SuggestedWord::KIND_WHITELIST);
    EXPECT_EQ(results.front().score, INT_MAX - 1);

    // Any other target sits two points below its word.
    results = engine.suggest("omw");
    const int word = rankOf(results, "omw");
    const int target = rankOf(results, "on my way");
    // A missing entry has rank -1, which the casts below would turn into a huge index, so both
    // ranks are asserted first.
    ASSERT_GE(word, 0);
    ASSERT_GE(target, 0);
    EXPECT_EQ(results[static_cast<size_t>(target)].type, SuggestedWord::KIND_SHORTCUT);
    EXPECT_EQ(results[static_cast<size_t>(target)].score, results[static_cast<size_t>(word)].score - 2);

    // A word of probability 0 is possibly offensive: flagged, and left out when the request blocks such
    // words and it is not a safe exact match.
    results = engine.suggest("duckin");
    const int offensive = rankOf(results, "ducking");
    ASSERT_GE(offensive, 0);
    EXPECT_NE(results[static_cast<size_t>(offensive)].type & SuggestedWord::KIND_FLAG_POSSIBLY_OFFENSIVE, 0);
    // Option 2 blocks offensive words. "duckin" reaches "ducking" only by adding a letter, so the
    // word is dropped; typed in full it is an exact match and stays.
    EXPECT_THAT(wordsOf(engine.suggest("duckin", "", {0, 0, 1, 0})), Not(Contains("ducking")));
    EXPECT_THAT(wordsOf(engine.suggest("ducking", "", {0, 0, 1, 0})), Contains("ducking"));
}

TEST(DictionaryFacadeDigraphTest, UmlautTypedAsTwoLetters) {
    TempDir dir;
    DictionaryContents contents;
    contents.words = {{"m\u00e4dchen", 150}, {"madchen", 10}, {"hallo", 120}};
    contents.germanUmlautDigraphs = true;
    ASSERT_TRUE(compileDictionary(contents, dir.file("de.dict")));
    Engine engine(dir.file("de.dict"));
    ASSERT_TRUE(engine.hasStructure());
    const std::vector<Result> results = engine.suggest("maedchen");
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results.front().word, "m\u00e4dchen");
    const std::vector<int> typed = toCodePoints("maedchen");
    EXPECT_EQ(
            engine.dictionary().getMaxProbabilityOfExactMatches(typed.data(), static_cast<int>(typed.size())),
            150);

    // Without the header attribute the same spelling is not read as an umlaut.
    contents.germanUmlautDigraphs = false;
    // Goes to a second file, as the first engine still exists and was opened on "de.dict".
    ASSERT_TRUE(compileDictionary(contents, dir.file("plain.dict")));
    Engine plain(dir.file("plain.dict"));
    EXPECT_EQ(
            plain.dictionary().getMaxProbabilityOfExactMatches(typed.data(), static_cast<int>(typed.size())),
            NO_PROBABILITY_VALUE);
}

TEST(DictionaryFacadeMissingTest, MissingOrDamagedDictionaryGivesEmptyAnswers) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(compileDictionary(englishContents(), dir.file("good.dict"), &error)) << error;
    std::ifstream in(dir.file("good.dict"), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    const std::vector<char> good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto write = [&](const std::string &name, const std::vector<char> &bytes) {
        std::ofstream out(dir.file(name), std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // The stream closes when the lambda returns, so the file is complete before an Engine
        // opens the path.
        return dir.file(name);
    };
    std::vector<char> badMagic = good;
    badMagic[0] = 0;
    // Each path fails at a different point. The size of the header is stored in bytes 8 to 11, so
    // a file of 11 bytes ends one byte before that field is complete.
    const std::vector<std::string> paths = {
            dir.file("missing.dict"),
            write("empty.dict", {}),
            write("short.dict", std::vector<char>(good.begin(), good.begin() + 11)),
            write("magic.dict", badMagic),
            dir.path(),  // a directory without a header file
    };
    for (const std::string &path : paths) {
        SCOPED_TRACE(path);
        Engine engine(path);
        ASSERT_FALSE(engine.hasStructure());
        // suggest() is the one call here that throws; the calls after it answer with an empty or
        // failing value. An exception of another type is not caught and fails the test.
        try {
            engine.suggest("hello");
            ADD_FAILURE() << "a request without a structure must fail in the session";
        } catch (const std::runtime_error &e) {
            EXPECT_STREQ(e.what(), "Dictionary Buffer Policy is nil.");
        }
        EXPECT_TRUE(engine.predict("the").empty());
        Dictionary &dictionary = engine.dictionary();
        const std::vector<int> word = toCodePoints("hello");
        const int length = static_cast<int>(word.size());
        EXPECT_EQ(dictionary.getProbability(word.data(), length), NO_PROBABILITY_VALUE);
        EXPECT_EQ(dictionary.getNgramProbability(nullptr, word.data(), length), NO_PROBABILITY_VALUE);
        EXPECT_EQ(dictionary.getMaxProbabilityOfExactMatches(word.data(), length), NO_PROBABILITY_VALUE);
        // The property is null, so the missing structure has to be noticed before the arguments
        // are used. The same holds for the null arguments of the n-gram calls below.
        EXPECT_FALSE(dictionary.addUnigramEntry(word.data(), length, nullptr));
        EXPECT_FALSE(dictionary.removeUnigramEntry(word.data(), length));
        EXPECT_FALSE(dictionary.addNgramEntry(nullptr, nullptr));
        EXPECT_FALSE(dictionary.removeNgramEntry(nullptr, word.data(), length));
        EXPECT_FALSE(dictionary.flush(dir.file("out").c_str()));
        EXPECT_FALSE(dictionary.flushWithGC(dir.file("out").c_str()));
        EXPECT_FALSE(dictionary.needsToRunGC(false));
        // Filled beforehand so that a buffer set to the empty string can be told from one left
        // untouched. The 13 passed below is the length of the key without its terminator.
        char property[8] = "unset";
        dictionary.getProperty("UNIGRAM_COUNT", 13, property, sizeof(property));
        EXPECT_STREQ(property, "");
        int codePoints[WORD_CODE_POINT_LIMIT];
        // Starts at -1 so that the 0 expected below proves the call wrote it.
        int count = -1;
        EXPECT_EQ(dictionary.getNextWordAndNextToken(0, codePoints, &count), 0);
        EXPECT_EQ(count, 0);
    }
}

TEST(DictionaryFacadeMissingTest, CorruptedTrieNeverCrashesTheSearch) {
    TempDir dir;
    ASSERT_TRUE(compileDictionary(englishContents(), dir.file("good.dict")));
    std::ifstream in(dir.file("good.dict"), std::ios::binary);
    const std::vector<char> good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The header size is stored with its highest byte first: bytes 0, 0, 1, 44 would mean 256 + 44
    // = 300. Without the casts to uint8_t, a byte of 0x80 or more could be sign-extended where
    // char is signed and would spoil the upper bits.
    const size_t headerSize = (size_t(uint8_t(good[8])) << 24) | (size_t(uint8_t(good[9])) << 16) |
                              (size_t(uint8_t(good[10])) << 8) | size_t(uint8_t(good[11]));
    ASSERT_LT(headerSize, good.size());
    // Every trie byte set to a few patterns in turn, and the trie cut short at every length.
    for (size_t position = headerSize; position < good.size(); ++position) {
        for (const char pattern : {char(0xFF), char(0x00), char(0x7F)}) {
            // Copied afresh for each pattern, so a file never has more than one changed byte.
            std::vector<char> bytes = good;
            bytes[position] = pattern;
            // The temporary stream is closed at the end of this statement, before the Engine below
            // opens the file.
            std::ofstream(dir.file("bad.dict"), std::ios::binary | std::ios::trunc)
                    .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            Engine engine(dir.file("bad.dict"));
            // Refusing the damaged file is an accepted outcome; only a file that is opened has to
            // survive the searches.
            if (!engine.hasStructure()) continue;
            engine.suggest("helo");
            engine.suggest("thecat");
            engine.predict("the");
        }
        // Keeps the first position bytes: at the first step the header alone, at the last all but
        // the final byte.
        std::ofstream(dir.file("cut.dict"), std::ios::binary | std::ios::trunc)
                .write(good.data(), static_cast<std::streamsize>(position));
        Engine cut(dir.file("cut.dict"));
        if (cut.hasStructure()) {
            cut.suggest("hel");
            cut.predict("the");
        }
    }
    // No answer is compared, since damaged data may yield any words. Reaching this line without a
    // crash or an exception is the check.
    SUCCEED();
}

}  // namespace
}  // namespace vocabrix
