/*
 * Checks SuggestionProvider from end to end: a small dictionary is compiled for each fixture test,
 * a provider is built on it and on the key descriptions, and words go in through suggest, which
 * fills in the arguments of a request. The answers are read from the returned words, from the two
 * auto-correction flags that getSuggestions writes through references, and from the coordinate
 * slots the provider keeps between requests. Because of that kept state, tests that compare
 * answers use separate providers. Further tests cover predictions, unusable dictionaries, the
 * cache choice by file size, the UTF-8 encoder and construction from key geometry.
 */
#include "SuggestionProvider/suggestion_provider.h"

#include <climits>
#include <filesystem>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libDict/suggest/core/dictionary/dictionary.h"
#include "libDict/suggest/core/layout/proximity_info.h"
#include "libDict/suggest/core/result/suggested_word.h"
#include "libDict/suggest/core/session/prev_words_info.h"
#include "libDict/suggest/core/suggest_options.h"
#include "libDict/utils/autocorrection_threshold_utils.h"
#include "tests/SuggestionProvider/provider_test_support.h"
#include "tests/support/captured_output_lines.h"

namespace {

using namespace provider_testing;
using testing::Contains;
using testing::ElementsAre;
using vocabrix::SuggestedWord;

// A char32_t holds one whole code point, so the length of the vector is the code point count that
// the provider expects.
std::vector<int> codePointsOf(const std::u32string &text) {
    return std::vector<int>(text.begin(), text.end());
}

// One request as the bridge makes it: no previous word, the four options off.
struct Request {
    std::vector<std::string> words;
    // Both flags start as true, so a false seen after the call was written by the provider and is
    // not left over from here.
    bool autoCorrectionRefused = true;
    bool canAutoCorrect = true;
};

// With the default touch neither axis has a touch point, so the last letter takes the coordinate
// of its key, as the earlier letters do.
Request suggest(SuggestionProvider &provider, std::vector<int> codePoints,
                ProximityProvider::KeyCoordinate touch = {NO_TOUCH_COORDINATE, NO_TOUCH_COORDINATE}) {
    Request request;
    vocabrix::PrevWordsInfo previous;
    int options[4] = {0, 0, 0, 0};
    vocabrix::SuggestOptions suggestOptions(options, 4);
    codePoints.resize(std::max<size_t>(codePoints.size(), 1));  // room for the pointer of an empty word
    request.words = provider.getSuggestions(18, codePoints.data(), static_cast<int>(codePoints.size()),
                                            &previous, &suggestOptions, request.autoCorrectionRefused,
                                            request.canAutoCorrect, &touch);
    return request;
}

class SuggestionProviderTest : public testing::Test {
  protected:
    void SetUp() override {
        copyDescriptions(descriptions_.path(), allDescriptions());
        // compileDictionary returns an empty string on success and the compiler's messages
        // otherwise, so comparing with "" prints those messages on failure. A fatal failure in
        // SetUp also keeps GoogleTest from running the test body without a dictionary.
        ASSERT_EQ(compileDictionary(scratch_, dictionary(), smallEnglishWords(), smallEnglishBigrams(),
                                    smallEnglishShortcuts()),
                  "");
    }
    std::string dictionary() const { return scratch_.file("en_US.dic"); }

    // Kept apart from scratch_, because a provider searches this directory for descriptions while
    // scratch_ collects word lists, dictionaries and deliberately broken files.
    TempDir descriptions_;
    TempDir scratch_;
};

TEST_F(SuggestionProviderTest, EveryCoordinateSlotTakesItsKeyAndTheLastTheTouchPoint) {
    SuggestionProvider provider("en", dictionary(), descriptions_.path());
    // The state before the first request: a language weight of -1 and zeros in the coordinate
    // slots.
    EXPECT_EQ(provider.getLanguageWeight(), -1.0f);
    for (int i = 0; i < SuggestionProvider::WORD_CODE_POINT_LIMIT; ++i) {
        EXPECT_EQ(provider.getXCoordinates()[i], 0);
        EXPECT_EQ(provider.getYCoordinates()[i], 0);
    }
    ProximityProvider *keys = provider.getProximityProvider();
    struct Case {
        float touchX, touchY;
        int lastX, lastY;
    };
    // The key of t has its sweet spot at (144.124, 26.9693).
    for (const Case &c : std::vector<Case>{{NO_TOUCH_COORDINATE, 250.7f, 144, 250},
                                           {12.9f, NO_TOUCH_COORDINATE, 12, 26},
                                           {NO_TOUCH_COORDINATE, NO_TOUCH_COORDINATE, 144, 26},
                                           {-3.5f, 1e30f, -3, INT_MAX}}) {
        SCOPED_TRACE(testing::Message() << c.touchX << ", " << c.touchY);
        suggest(provider, {'c', 'a', 't'}, {c.touchX, c.touchY});
        for (int i = 0; i < 2; ++i) {
            // Only c and a are looked up here; t is the last letter, and its slot is checked
            // separately against the touch point.
            const int codePoint = "cat"[i];
            EXPECT_EQ(provider.getXCoordinates()[i], static_cast<int>(keys->getKeyCoordinate(codePoint)->x));
            EXPECT_EQ(provider.getYCoordinates()[i], static_cast<int>(keys->getKeyCoordinate(codePoint)->y));
        }
        EXPECT_EQ(provider.getXCoordinates()[2], c.lastX);
        EXPECT_EQ(provider.getYCoordinates()[2], c.lastY);
    }
    for (int i = 0; i < SuggestionProvider::WORD_CODE_POINT_LIMIT; ++i) {
        EXPECT_EQ(provider.getInputTimes()[i], 0);
        EXPECT_EQ(provider.getPointerIds()[i], 0);
    }
}

TEST_F(SuggestionProviderTest, AWordGivenWholeIsAnsweredAsIfTypedKeyByKey) {
    for (const std::u32string &word :
         std::vector<std::u32string>{U"helo", U"wrld", U"recieve", U"becuase", U"xat"}) {
        // New providers for each word, because a provider carries its search over from one request
        // to the next and an earlier word could otherwise shape the answer.
        SuggestionProvider whole("en", dictionary(), descriptions_.path());
        // Another word first, so that nothing of it may leak into the next one.
        suggest(whole, codePointsOf(U"zzzzzzzzzz"));
        const Request atOnce = suggest(whole, codePointsOf(word));

        SuggestionProvider typed("en", dictionary(), descriptions_.path());
        Request keyByKey;
        // For helo this asks h, he, hel and helo in turn. Each answer overwrites the one before,
        // so keyByKey ends up holding the answer for the full word.
        for (size_t length = 1; length <= word.size(); ++length) {
            keyByKey = suggest(typed, codePointsOf(word.substr(0, length)));
        }
        // What the suggestion bar shows, and the auto-correction. (The far tail may differ: a search that
        // continues the previous key's search keeps only its best nodes.)
        ASSERT_GE(atOnce.words.size(), 3u);
        // The ranges below read up to begin() + 3, so a shorter list must end the test here.
        ASSERT_GE(keyByKey.words.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(atOnce.words.begin(), atOnce.words.begin() + 3),
                  std::vector<std::string>(keyByKey.words.begin(), keyByKey.words.begin() + 3));
        EXPECT_EQ(atOnce.canAutoCorrect, keyByKey.canAutoCorrect);
    }
}

TEST_F(SuggestionProviderTest, AutoCorrectionDecision) {
    SuggestionProvider provider("en", dictionary(), descriptions_.path());
    struct Case {
        const char32_t *typed;
        // Null where the first suggestion is left unchecked, as for car.
        const char *first;  // the first suggestion
        // Not the opposite of canAutoCorrect: car leaves both flags false, since a known word
        // needs no correction but nothing was refused either.
        bool refused;
        bool canAutoCorrect;
    };
    const std::vector<Case> cases = {
            // A whitelisted target of a typed form longer than one byte replaces it.
            {U"dont", "don't", false, true},
            // A whitelisted target of a one-byte form does not.
            {U"i", "I", true, false},
            // A word the dictionary holds is never replaced.
            {U"car", nullptr, false, false},
            // A plain correction close enough replaces the typed word.
            {U"helo", "hello", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::u32string(c.typed)));
        const Request r = suggest(provider, codePointsOf(c.typed));
        // front() on an empty list would be undefined, so the test stops here instead.
        ASSERT_FALSE(r.words.empty());
        if (c.first != nullptr) {
            EXPECT_EQ(r.words.front(), c.first);
        }
        EXPECT_EQ(r.autoCorrectionRefused, c.refused);
        EXPECT_EQ(r.canAutoCorrect, c.canAutoCorrect);
        // The typed word is never among the suggestions.
        EXPECT_THAT(r.words,
                    testing::Not(Contains(SuggestionProvider::encodeCodePointsAsUtf8(
                            codePointsOf(c.typed).data(), static_cast<int>(codePointsOf(c.typed).size())))));
    }
}

TEST_F(SuggestionProviderTest, ThresholdAndSafetyNet) {
    SuggestionProvider provider("en", dictionary(), descriptions_.path());
    // In this test type 3 marks a whitelisted word and type 1 an ordinary correction; score and
    // type are the only properties that vary besides the text.
    auto word = [](const std::u32string &text, int score, int type) {
        const std::vector<int> cps = codePointsOf(text);
        return SuggestedWord(cps.data(), static_cast<int>(cps.size()), score, type, -1, INT_MIN);
    };
    const std::vector<int> three = codePointsOf(U"abc");
    const std::vector<int> six = codePointsOf(U"abcdef");
    const std::vector<int> far4 = codePointsOf(U"wxyzef");  // 4 edits from abcdef
    const std::vector<int> far5 = codePointsOf(U"vwxyzf");  // 5 edits
    struct Case {
        const std::vector<int> *typed;
        const std::vector<int> *suggestion;
        bool blocked;
    };
    // Being blocked takes both a long enough typed word and a large enough distance. From abc to
    // vwxyzf it takes 6 edits, yet the three-letter word is let through. For the six-letter word 4
    // edits pass and 5 are blocked.
    for (const Case &c :
         std::vector<Case>{{&three, &far5, false}, {&six, &far4, false}, {&six, &far5, true}}) {
        EXPECT_EQ(provider.shouldBlockAutoCorrectionBySafetyNet(
                          c.typed->data(), static_cast<int>(c.typed->size()), c.suggestion->data(),
                          static_cast<int>(c.suggestion->size())),
                  c.blocked);
    }
    const float t = SuggestionProvider::AUTO_CORRECTION_THRESHOLD;
    // A whitelisted word passes whatever its score and distance.
    EXPECT_TRUE(provider.suggestionExceedsAutoCorrectionThreshold(word(U"vwxyzf", INT_MIN + 1, 3), six.data(),
                                                                  6, t));
    // One edit away, but a score of 0 does not reach the threshold, so closeness alone is not
    // enough.
    EXPECT_FALSE(provider.suggestionExceedsAutoCorrectionThreshold(word(U"abd", 0, 1), three.data(), 3, t));
    // Close to the largest int, 2147483647, so that the normalized score clears the threshold even
    // for a distant word.
    const int high = 2000000000;
    const std::vector<int> abd = codePointsOf(U"abd");
    // Confirms that the score by itself clears the threshold, so the result of the next check does
    // not hinge on an unnoticed change in the score formula.
    ASSERT_GE(
            vocabrix::AutocorrectionThresholdUtils::calcNormalizedScore(three.data(), 3, abd.data(), 3, high),
            t);
    EXPECT_TRUE(provider.suggestionExceedsAutoCorrectionThreshold(word(U"abd", high, 1), three.data(), 3, t));
    // The score is high enough here too, so the refusal that follows must come from the safety
    // net, which blocks this pair at 5 edits.
    ASSERT_GE(
            vocabrix::AutocorrectionThresholdUtils::calcNormalizedScore(six.data(), 6, far5.data(), 6, high),
            t);
    EXPECT_FALSE(
            provider.suggestionExceedsAutoCorrectionThreshold(word(U"vwxyzf", high, 1), six.data(), 6, t));
}

TEST_F(SuggestionProviderTest, ListOperationsWithoutCallers) {
    SuggestionProvider provider("en", dictionary(), descriptions_.path());
    // The score is the same for each word, so the outcomes below depend on text, type and
    // position.
    auto word = [](const char32_t *text, int type) {
        const std::vector<int> cps = codePointsOf(text);
        return SuggestedWord(cps.data(), static_cast<int>(cps.size()), 100, type, -1, INT_MIN);
    };
    std::vector<SuggestedWord> words = {word(U"a", 0), word(U"ab", 1), word(U"abc", 1)};
    nuvaro_test::CapturedOutputLines lines;
    // The list is changed in place. Of the three entries, a (first, of type 0) and ab (equal to
    // the given word) are removed, and abc stays.
    EXPECT_TRUE(provider.getSuggestedWordsExcludingTypedWordsForRecorrection(words, "ab"));
    // Lines of a request are not flushed one by one.
    EXPECT_EQ(0, lines.flushCount());
    // One line for each of the three entries, including the two that are removed.
    EXPECT_EQ(lines.take(),
              "currentSuggestion.getType(): 0\ncurrentSuggestion.getType(): 1\ncurrentSuggestion.getType(): "
              "1\n");
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].getCodePointCount(), 3);
    // The first position is passed over: a whitelisted x in front finds nothing, while a
    // whitelisted y in second place is returned. Finding nothing is reported as an empty string,
    // also for an empty list.
    EXPECT_EQ(provider.getWhitelistedWordOrNull({word(U"x", 3), word(U"y", 1)}), "");
    EXPECT_EQ(provider.getWhitelistedWordOrNull({word(U"x", 1), word(U"y", 3)}), "y");
    EXPECT_EQ(provider.getWhitelistedWordOrNull({}), "");
}

TEST_F(SuggestionProviderTest, WordsOutsideTheSlotsOrWithoutAModelAnswerNothing) {
    SuggestionProvider provider("en", dictionary(), descriptions_.path());
    // 49 is the first length beyond the 48 slots, and 200 lies far beyond them.
    for (size_t length : {size_t{0}, size_t{49}, size_t{200}}) {
        SCOPED_TRACE(length);
        // At least one element is allocated so that data() points at storage even for length 0;
        // the true length is passed separately in the call.
        std::vector<int> word(std::max<size_t>(length, 1), 'a');
        vocabrix::PrevWordsInfo previous;
        int options[4] = {};
        vocabrix::SuggestOptions suggestOptions(options, 4);
        // Both start as true to show that the early return writes the flags as well; a caller
        // reusing its variables must not see the previous decision.
        bool refused = true, can = true;
        const ProximityProvider::KeyCoordinate touch(NO_TOUCH_COORDINATE, NO_TOUCH_COORDINATE);
        EXPECT_TRUE(provider.getSuggestions(18, word.data(), static_cast<int>(length), &previous,
                                            &suggestOptions, refused, can, &touch)
                            .empty());
        EXPECT_FALSE(refused);
        EXPECT_FALSE(can);
    }
    // A word of exactly 48 code points is asked.
    EXPECT_NO_THROW(suggest(provider, std::vector<int>(48, 'a')));

    // The dictionary is usable here, but with no description there is no proximity model, and the
    // request ends without suggestions and without an exception.
    TempDir noDescriptions;
    SuggestionProvider withoutModels("en", dictionary(), noDescriptions.path());
    const Request r = suggest(withoutModels, codePointsOf(U"helo"));
    EXPECT_TRUE(r.words.empty());
    EXPECT_FALSE(r.autoCorrectionRefused);
    EXPECT_FALSE(r.canAutoCorrect);
}

TEST_F(SuggestionProviderTest, PredictionsFollowThePreviousWord) {
    SuggestionProvider provider("en", dictionary(), descriptions_.path());
    const std::vector<int> the = codePointsOf(U"the");
    vocabrix::PrevWordsInfo previous(the.data(), 3, false);
    // The bigram list gives the word after "the" as world 15, cat 10 and car 5, and the
    // predictions follow that order. Asking for 2 below drops car, the weakest.
    EXPECT_THAT(provider.getPredictions(18, &previous), ElementsAre("world", "cat", "car"));
    EXPECT_EQ(provider.getEmptySuggestions(18, &previous), provider.getPredictions(18, &previous));
    EXPECT_THAT(provider.getPredictions(2, &previous), ElementsAre("world", "cat"));
    // Neither a dictionary word nor the first word of a bigram, so there is nothing to predict
    // from.
    const std::vector<int> unknown = codePointsOf(U"qqq");
    vocabrix::PrevWordsInfo none(unknown.data(), 3, false);
    EXPECT_TRUE(provider.getPredictions(18, &none).empty());
    // Predictions touch no coordinate slot.
    for (int i = 0; i < SuggestionProvider::WORD_CODE_POINT_LIMIT; ++i)
        EXPECT_EQ(provider.getXCoordinates()[i], 0);
}

TEST_F(SuggestionProviderTest, DictionariesThatDoNotOpenAnswerThroughTheEngineError) {
    // Four ways for a dictionary not to open: no file, no bytes, bytes of another kind, and a
    // directory under the file's name.
    writeFile(scratch_.file("empty.dic"), "");
    writeFile(scratch_.file("text.dic"), "this is not a dictionary");
    std::string directory = scratch_.file("dir.dic");
    std::filesystem::create_directory(directory);
    for (const std::string &path :
         {scratch_.file("missing.dic"), scratch_.file("empty.dic"), scratch_.file("text.dic"), directory}) {
        SCOPED_TRACE(path);
        // Construction succeeds with any of these paths; the failure surfaces with the first
        // request for suggestions. Code that creates a provider therefore cannot take success here
        // as proof of a usable dictionary.
        SuggestionProvider provider("en", path, descriptions_.path());
        EXPECT_EQ(provider.getDictionary()->getDictionaryStructurePolicy(), nullptr);
        EXPECT_FALSE(provider.usesLargeCache());
        // Caught by hand because the message is checked as well as the type; ADD_FAILURE is
        // reached only if the request returns normally.
        try {
            suggest(provider, codePointsOf(U"helo"));
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error &error) {
            EXPECT_STREQ(error.what(), "Dictionary Buffer Policy is nil.");
        }
        const std::vector<int> the = codePointsOf(U"the");
        vocabrix::PrevWordsInfo previous(the.data(), 3, false);
        // Predictions on the same provider do not throw but come back empty, so the two kinds of
        // request report a broken dictionary differently.
        EXPECT_TRUE(provider.getPredictions(18, &previous).empty());
    }
}

TEST_F(SuggestionProviderTest, FileSizeDecidesTheCachesAndRefusesWhatAnIntCannotHold) {
    SuggestionProvider provider("en", dictionary(), descriptions_.path());
    struct Case {
        const char *name;
        std::uintmax_t size;  // UINTMAX_MAX: no file
        int expected;
        bool largeCache;
    };
    // The large cache begins at exactly 262144 bytes, which is 256 * 1024; one byte less stays
    // small. 2^31 is one more than INT_MAX, so that size is reported as -1, the same as a missing
    // file, and gets the small cache too.
    const std::vector<Case> cases = {
            {"missing", UINTMAX_MAX, -1, false},
            {"empty", 0, 0, false},
            {"just below", 262143, 262143, false},
            {"threshold", 262144, 262144, true},
            {"too large for an int", std::uintmax_t{1} << 31, -1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = scratch_.file(std::string(c.name) + ".bin");
        if (c.size != UINTMAX_MAX) {
            writeFile(path, "");
            // Growing the file fills it with zero bytes, so the cache choice checked below follows
            // from the size and not from dictionary contents.
            std::filesystem::resize_file(path, c.size);  // sparse: takes no room
        }
        EXPECT_EQ(provider.get_file_size(path), c.expected);
        SuggestionProvider sized("en", path, descriptions_.path());
        EXPECT_EQ(sized.usesLargeCache(), c.largeCache);
    }
}

TEST(SuggestionProviderTextTest, Utf8TextHoldsWholeWords) {
    struct Case {
        std::vector<int> codePoints;
        size_t bytes;
    };
    // The single values sit on the borders between lengths: 7 bits fit in one byte, 11 in two, 16
    // in three and 21 in four. Values from 0x200000 on lie outside Unicode but are still encoded,
    // in five bytes and, from 0x4000000, in six. The runs check that long text is not cut: 30 * 2
    // = 60, 17 * 3 = 51 and 48 * 4 = 192 bytes.
    const std::vector<Case> cases = {
            {{0x7F}, 1},
            {{0x80}, 2},
            {{0x7FF}, 2},
            {{0x800}, 3},
            {{0xFFFF}, 3},
            {{0x10000}, 4},
            {{0x10FFFF}, 4},
            {{0x200000}, 5},
            {{0x4000000}, 6},
            {std::vector<int>(30, 0x0628), 60},    // 30 Arabic letters, whole
            {std::vector<int>(17, 0x4E00), 51},    // 17 three-byte characters, whole
            {std::vector<int>(48, 0x1F600), 192},  // 48 emoji, whole
            {{'a', 'b', 0, 'c'}, 2},               // a code point 0 ends the text
            {{'a', -5, 'c'}, 1},                   // so does a negative one
            {{}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.codePoints));
        const std::string text = SuggestionProvider::encodeCodePointsAsUtf8(
                c.codePoints.data(), static_cast<int>(c.codePoints.size()));
        EXPECT_EQ(text.size(), c.bytes);
    }
    // The table above compares lengths only, so the bytes themselves are checked here.
    const int emoji[] = {0x1F600};
    EXPECT_EQ(SuggestionProvider::encodeCodePointsAsUtf8(emoji, 1), "\xF0\x9F\x98\x80");
    // 0x0645 splits into the upper bits 0x19 and the lower six bits 0x05, giving 0xC0 + 0x19 =
    // 0xD9 and 0x80 + 0x05 = 0x85.
    const int arabic[] = {0x0645, 0x0631};
    EXPECT_EQ(SuggestionProvider::encodeCodePointsAsUtf8(arabic, 2), "\xD9\x85\xD8\xB1");
    // A null pointer gives an empty text even with a count of 3, so the pointer is tested before
    // the count is used.
    EXPECT_EQ(SuggestionProvider::encodeCodePointsAsUtf8(nullptr, 3), "");
}

TEST_F(SuggestionProviderTest, KeyGeometryRoadNeedsAKey) {
    int value = 10;
    // The widths and heights are null here. As the common key size is taken from the first key, a
    // count of 0 has to be refused before either array is read.
    EXPECT_THROW(SuggestionProvider("en", dictionary(), 320, 216, 0, &value, &value, &value, &value, nullptr,
                                    nullptr, descriptions_.file("en_US_P_113.json"),
                                    descriptions_.file("en_US_P_81.json")),
                 std::runtime_error);
    // The first key's size stands for the most common key size.
    int xs[] = {0, 32}, ys[] = {0, 0}, widths[] = {30, 64}, heights[] = {50, 54}, codes[] = {'q', 'w'},
        upper[] = {'Q', 'W'};
    // This constructor takes the plain codes, the shifted codes and then the geometry, whereas
    // ProximityProvider takes the geometry first and the shifted codes before the plain ones. The
    // arrays are int pointers in both, so a mixed-up order compiles without complaint.
    SuggestionProvider provider("en", dictionary(), 320, 216, 2, codes, upper, xs, ys, widths, heights,
                                descriptions_.file("en_US_P_113.json"),
                                descriptions_.file("en_US_P_81.json"));
    // 30 is the width of the first key; the second key's 64 has no influence, and neither does an
    // average, which would be 47.
    EXPECT_EQ(provider.getProximityProvider()->getProximityInfos().front()->getMostCommonKeyWidth(), 30);
}

}  // namespace
