#include "SuggestionProvider/NVWordSuggestions.h"

#include <json/reader.h>
#include <json/value.h>

#include <cmath>
#include <fstream>
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Platform/Text/Text.h"
#include "SuggestionProvider/suggestion_provider.h"
#include "tests/SuggestionProvider/provider_test_support.h"
#include "tests/support/captured_output_lines.h"

namespace {

using namespace provider_testing;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// Asks for `word` one key at a time, as the keyboard does; the answer after the last key.
std::vector<std::string> typeKeyByKey(NVWordSuggestions &bridge, const std::string &word,
                                      const std::string &previous, bool *canAutoCorrect) {
    const std::u32string codePoints = *ns::utf8ToUtf32(word);
    std::vector<std::string> answer;
    for (size_t length = 1; length <= codePoints.size(); ++length) {
        answer = bridge.getSuggestionsForWord(*ns::utf32ToUtf8(codePoints.substr(0, length)), previous,
                                              {0, 0}, canAutoCorrect);
    }
    return answer;
}

using NVWordSuggestionsTest = BridgeEnvironment;

TEST_F(NVWordSuggestionsTest, EnglishWithTheRealResources) {
    useRealResources();
    setLanguage("en");
    nuvaro_test::CapturedOutputLines lines;
    NVWordSuggestions bridge;
    EXPECT_EQ(lines.take(), "set up called for word suggestions\n");
    ASSERT_TRUE(bridge.isReady()) << bridge.setUpError();
    EXPECT_FALSE(bridge.language().has_value());
    EXPECT_FALSE(bridge.useTouchPoint());

    struct Case {
        const char *typed;
        const char *expected;  // among the first three
    };
    for (const Case &c : std::vector<Case>{{"helo", "hello"},
                                           {"teh", "the"},
                                           {"recieve", "receive"},
                                           {"becuase", "because"},
                                           {"dont", "don't"},
                                           {"wrld", "world"}}) {
        SCOPED_TRACE(c.typed);
        bool keyCanAutoCorrect = false;
        const auto keyByKey = typeKeyByKey(bridge, c.typed, "", &keyCanAutoCorrect);
        ASSERT_GE(keyByKey.size(), 3u);
        EXPECT_THAT(std::vector<std::string>(keyByKey.begin(), keyByKey.begin() + 3), Contains(c.expected));
        EXPECT_THAT(keyByKey, Not(Contains(c.typed)));

        // The same word in one request, on a bridge that was just asked something else.
        NVWordSuggestions other;
        bool dummy = false;
        other.getSuggestionsForWord("zzzzzzzz", "", {0, 0}, &dummy);
        bool onceCanAutoCorrect = !keyCanAutoCorrect;
        EXPECT_EQ(other.getSuggestionsForWord(c.typed, "", {0, 0}, &onceCanAutoCorrect), keyByKey);
        EXPECT_EQ(onceCanAutoCorrect, keyCanAutoCorrect);
    }

    bool canAutoCorrect = true;
    const auto predictions = bridge.getPredicWord("", "the", {0, 0}, &canAutoCorrect);
    EXPECT_FALSE(predictions.empty());
    EXPECT_FALSE(canAutoCorrect);  // predictions never auto-correct

    // A previous word too long for the slots is no previous word; the word is still looked up.
    bool flag = false;
    EXPECT_THAT(bridge.getSuggestionsForWord("helo", std::string(60, 'a'), {0, 0}, &flag), Contains("hello"));
}

TEST_F(NVWordSuggestionsTest, ArabicWithTheRealResources) {
    useRealResources();
    setLanguage("ar");
    NVWordSuggestions bridge;
    ASSERT_TRUE(bridge.isReady()) << bridge.setUpError();
    bool canAutoCorrect = false;
    const auto answer = typeKeyByKey(bridge, "مرحب", "", &canAutoCorrect);
    EXPECT_THAT(answer, Contains("مرحبا"));
    // "in the year" is the commonest pair of the Arabic text the word pairs come from.
    const auto predictions = bridge.getPredicWord("", "في", {0, 0}, &canAutoCorrect);
    EXPECT_THAT(predictions, Contains("عام"));
    for (const auto *words : {&answer, &predictions}) {
        for (const std::string &word : *words) {
            const std::u32string codePoints = *ns::utf8ToUtf32(word);
            EXPECT_GE(codePoints.front(), 0x0600u) << word;
            EXPECT_LE(codePoints.front(), 0x06FFu) << word;
        }
    }
    // A word the pairs never saw first has no predictions.
    EXPECT_TRUE(bridge.getPredicWord("", "مرحبا", {0, 0}, &canAutoCorrect).empty());
}

TEST_F(NVWordSuggestionsTest, TheLanguageSettingPicksTheResources) {
    // The bundle holds only the Arabic resources.
    copyDescriptions(bundle_.path(), {"ar_SA_P.json"});
    ASSERT_EQ(compileDictionary(scratch_, bundle_.file("ar_SA.dic"), "مرحبا\t200\n", "", "", "ar_SA"), "");
    struct Case {
        const char *language;  // null: no setting
        bool ready;
        const char *error;
    };
    for (const Case &c : std::vector<Case>{{"ar", true, ""},
                                           {"EN", true, ""},
                                           {"en_US", true, ""},
                                           {"", true, ""},
                                           {"en", false, "en_US.dic"},
                                           {nullptr, false, "Language"}}) {
        SCOPED_TRACE(c.language ? c.language : "(none)");
        if (c.language) {
            setLanguage(c.language);
        } else {
            ns::UserDefaults::standard().removeObject("Language");
        }
        NVWordSuggestions bridge;
        EXPECT_EQ(bridge.isReady(), c.ready);
        EXPECT_THAT(bridge.setUpError(), HasSubstr(c.error));
        bool flag = true;
        const auto answer = bridge.getSuggestionsForWord("مرحب", "", {0, 0}, &flag);
        EXPECT_EQ(!answer.empty(), c.ready);
        if (!c.ready) {
            EXPECT_TRUE(flag);  // a bridge that is not ready leaves the boolean alone
        }
    }
}

TEST_F(NVWordSuggestionsTest, ADictionaryThatDoesNotOpenAnswersEmpty) {
    copyDescriptions(bundle_.path(), allDescriptions());
    setLanguage("en");
    struct Case {
        const char *what;
        std::string bytes;
    };
    std::string truncated;
    {
        TempDir dir;
        ASSERT_EQ(compileDictionary(dir, dir.file("d.dic"), smallEnglishWords()), "");
        truncated = readFile(dir.file("d.dic")).substr(0, 20);
    }
    for (const Case &c :
         std::vector<Case>{{"not a dictionary", "hello world\n"}, {"empty", ""}, {"cut", truncated}}) {
        SCOPED_TRACE(c.what);
        writeFile(bundle_.file("en_US.dic"), c.bytes);
        NVWordSuggestions bridge;
        ASSERT_TRUE(bridge.isReady()) << bridge.setUpError();
        bool flag = true;
        nuvaro_test::CapturedOutputLines lines;
        EXPECT_TRUE(bridge.getSuggestionsForWord("helo", "", {0, 0}, &flag).empty());
        EXPECT_EQ(lines.take(), "Error Message = Buffer policy\n");
        EXPECT_TRUE(flag);  // a failed request leaves the boolean alone
        EXPECT_TRUE(bridge.getPredicWord("", "the", {0, 0}, &flag).empty());
    }
}

TEST_F(NVWordSuggestionsTest, DescriptionsThatCannotBeUsedLeaveTheBridgeNotReady) {
    useSmallEnglishBundle();
    setLanguage("en");
    struct Case {
        const char *what;
        const char *contents;  // of en_US_P_113.json; null: removed
        bool ready;
    };
    for (const Case &c : std::vector<Case>{{"grid width a string", R"({"gridWidth": "x"})", false},
                                           {"grid width 0", R"({"gridWidth": 0, "gridHeight": 16})", false},
                                           {"not JSON", "{{{", false},
                                           {"an array", "[]", false},
                                           {"removed", nullptr, true}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(bundle_.file("en_US_P_113.json"));
        if (c.contents) writeFile(bundle_.file("en_US_P_113.json"), c.contents);
        NVWordSuggestions bridge;
        EXPECT_EQ(bridge.isReady(), c.ready);
        if (!c.ready) {
            EXPECT_THAT(bridge.setUpError(), HasSubstr("en_US_P_113.json"));
        }
        bool flag = false;
        // Without the lower-case page, the upper-case page still answers.
        EXPECT_EQ(bridge.getSuggestionsForWord("helo", "", {0, 0}, &flag).empty(), !c.ready);
    }
    // Without any description there is no keyboard model: empty answers, both flags false.
    std::filesystem::remove(bundle_.file("en_US_P_81.json"));
    NVWordSuggestions bridge;
    ASSERT_TRUE(bridge.isReady());
    bool flag = true;
    EXPECT_TRUE(bridge.getSuggestionsForWord("helo", "", {0, 0}, &flag).empty());
    EXPECT_FALSE(flag);
}

TEST_F(NVWordSuggestionsTest, WordsOutsideTheLimitsAnswerEmpty) {
    useSmallEnglishBundle();
    setLanguage("en");
    NVWordSuggestions bridge;
    ASSERT_TRUE(bridge.isReady());
    EXPECT_EQ(bridge.getFromNSString("a\xF0\x9F\x98\x80"), std::u32string(U"a\U0001F600"));
    EXPECT_TRUE(bridge.getFromNSString("\xFF\xFE").empty());
    for (const std::string &word : {std::string(), std::string(49, 'a'), std::string("\xFF\xFE"),
                                    std::string(49 * 2, '\xD8') /* not UTF-8 either */}) {
        SCOPED_TRACE(word.size());
        bool flag = true;
        EXPECT_TRUE(bridge.getSuggestionsForWord(word, "", {0, 0}, &flag).empty());
        EXPECT_FALSE(flag);
    }
    bool flag = false;
    EXPECT_FALSE(bridge.getSuggestionsForWord(std::string(48, 'a'), "", {0, 0}, &flag).size() > 18);
    EXPECT_THAT(bridge.getSuggestionsForWord("helo", "", {0, 0}, &flag), Contains("hello"));
}

TEST_F(NVWordSuggestionsTest, ReleaseAndRepeatedRelease) {
    useSmallEnglishBundle();
    setLanguage("en");
    nuvaro_test::CapturedOutputLines lines;
    {
        NVWordSuggestions bridge;
        ASSERT_TRUE(bridge.isReady());
        bridge.dismissWordSuggestor();
        bridge.dismissWordSuggestor();
        bool flag = true;
        EXPECT_TRUE(bridge.getSuggestionsForWord("helo", "", {0, 0}, &flag).empty());
        EXPECT_TRUE(bridge.getPredicWord("", "the", {0, 0}, &flag).empty());
        EXPECT_TRUE(flag);
    }
    EXPECT_EQ(lines.take(),
              "set up called for word suggestions\n"
              "delete called for word suggestions\n"
              "Destructor for ProximityProvider called\n"
              "delete called for word suggestions\n");
    // A bridge destroyed while it holds its provider releases it then.
    { NVWordSuggestions bridge; }
    EXPECT_EQ(lines.take(), "set up called for word suggestions\nDestructor for ProximityProvider called\n");
}

TEST_F(NVWordSuggestionsTest, TheAnswerHoldsEachTextOnceAtItsFirstPlace) {
    useSmallEnglishBundle();
    setLanguage("en");
    // The engine finds "don't" by the shortcut of "dont" and as a word of its own.
    SuggestionProvider provider("en", bundle_.file("en_US.dic"), bundle_.path());
    bool refused = false;
    bool permits = false;
    ProximityProvider::KeyCoordinate noTouch(NO_TOUCH_COORDINATE, NO_TOUCH_COORDINATE);
    const std::vector<std::string> engine =
            getSuggestionForInput(U"dont", U"", &provider, refused, permits, &noTouch);
    ASSERT_GT(std::count(engine.begin(), engine.end(), "don't"), 1);
    std::vector<std::string> once;
    for (const std::string &text : engine) {
        if (std::find(once.begin(), once.end(), text) == once.end()) once.push_back(text);
    }

    NVWordSuggestions bridge;
    ASSERT_TRUE(bridge.isReady()) << bridge.setUpError();
    bool canAutoCorrect = false;
    EXPECT_EQ(bridge.getSuggestionsForWord("dont", "", {0, 0}, &canAutoCorrect), once);
    EXPECT_EQ(canAutoCorrect, permits);
}

// A word list of the test's own: short words at the lowest probability beside many common ones that a search
// for them finds first, a form that is no word of its own with its shortcut, and a misspelling the
// dictionary marks as no word.
constexpr const char *kShortWords =
        "the\t250\nthey\t220\nthen\t210\nthem\t205\nthan\t200\nthat\t240\nthis\t235\nthus\t150\n"
        "tax\t120\nthy\t100\ntho\t90\nthee\t90\nthin\t130\nthing\t180\nthink\t190\nthose\t170\n"
        "three\t160\nthrow\t110\nthrough\t150\nthru\t60\ntha\t40\nthx\t0\nBjorn\t0\nborn\t200\n"
        "bjork\t30\nb\t0\nbe\t240\nby\t230\nbut\t230\nbee\t100\nbay\t90\nboy\t120\nbuy\t110\n"
        "bi\t20\nbye\t80\ndont\t100\tnot_a_word\ndon't\t180\ndo\t240\nnot\t230\nfont\t100\n"
        "done\t150\nteh\t0\tnot_a_word\n";
constexpr const char *kShortWordShortcuts = "dont\tdon't\t15\nthru\tthrough\t10\n";

// The bridge over the short words' dictionary.
class ShortWordsTest : public BridgeEnvironment {
  protected:
    void SetUp() override {
        BridgeEnvironment::SetUp();
        copyDescriptions(bundle_.path(), allDescriptions());
        ASSERT_EQ(
                compileDictionary(scratch_, bundle_.file("en_US.dic"), kShortWords, "", kShortWordShortcuts),
                "");
        setLanguage("en");
        bridge_ = std::make_unique<NVWordSuggestions>();
        ASSERT_TRUE(bridge_->isReady()) << bridge_->setUpError();
    }
    void TearDown() override {
        bridge_.reset();
        BridgeEnvironment::TearDown();
    }
    std::unique_ptr<NVWordSuggestions> bridge_;
};

TEST_F(ShortWordsTest, AWordOfTheDictionaryIsNeverCorrectedWhateverItsCase) {
    struct Case {
        const char *typed;
        const char *correction;  // null: the engine may not correct it
    };
    const Case cases[] = {
            // Words at the lowest probability: typed exactly, with a first capital (a sentence's start), in
            // capitals, in lower case.
            {"thx", nullptr},
            {"Thx", nullptr},
            {"THX", nullptr},
            {"Bjorn", nullptr},
            {"bjorn", nullptr},
            {"BJORN", nullptr},
            {"b", nullptr},
            {"B", nullptr},
            // A misspelling the dictionary marks as no word, and the form of a shortcut.
            {"teh", "the"},
            {"Teh", "the"},
            {"dont", "don't"},
    };
    for (const Case &c : cases) {
        bool canAutoCorrect = false;
        const std::vector<std::string> answer = typeKeyByKey(*bridge_, c.typed, "", &canAutoCorrect);
        EXPECT_EQ(canAutoCorrect, c.correction != nullptr) << c.typed;
        if (c.correction) {
            ASSERT_FALSE(answer.empty()) << c.typed;
            EXPECT_EQ(answer.front(), c.correction) << c.typed;
        }
    }
}

TEST_F(ShortWordsTest, TheDictionarysOwnReplacementOfATypedForm) {
    struct Case {
        const char *typed;
        const char *replacement;
        bool replaces;
    };
    const Case cases[] = {
            {"dont", "don't", true},    {"Dont", "don't", true},   {"DONT", "don't", true},
            {"dont", "done", false},    {"dont", "do not", false}, {"don't", "don't", false},
            {"teh", "the", false},       // no shortcut
            {"thru", "through", false},  // a shortcut that may not always replace its form
            {"", "don't", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(bridge_->replacesByShortcut(c.typed, c.replacement), c.replaces)
                << c.typed << " " << c.replacement;
    }
    bridge_->dismissWordSuggestor();
    EXPECT_FALSE(bridge_->replacesByShortcut("dont", "don't"));
}

// The key rectangles and characters of the lower-case letter page, as a host would measure them.
void letterPage(std::vector<cg::Rect> *frames, std::vector<std::string> *chars) {
    std::ifstream in(resourcesDir() / "en_US_P_113.json");
    Json::Value d;
    in >> d;
    for (Json::ArrayIndex i = 0; i < d["keyCharCodes"].size(); ++i) {
        frames->push_back(cg::Rect::make(d["keyXCoordinates"][i].asDouble(),
                                         d["keyYCoordinates"][i].asDouble(), d["keyWidths"][i].asDouble(),
                                         d["keyHeights"][i].asDouble()));
        chars->push_back(std::string(1, static_cast<char>(d["keyCharCodes"][i].asInt())));
    }
}

TEST_F(NVWordSuggestionsTest, KeyGeometryRoad) {
    useSmallEnglishBundle();
    setLanguage("en");
    std::vector<cg::Rect> frames;
    std::vector<std::string> chars;
    letterPage(&frames, &chars);
    // More rectangles than characters: the keys without a character are left out.
    frames.push_back(cg::Rect::make(0, 162, 320, 54));
    nuvaro_test::CapturedOutputLines lines;
    NVWordSuggestions bridge(frames, chars, 320.9, 216.2);
    EXPECT_EQ(lines.take(), "Set up with custom values called\n");
    ASSERT_TRUE(bridge.isReady()) << bridge.setUpError();
    EXPECT_TRUE(bridge.useTouchPoint());
    EXPECT_EQ(bridge.language(), std::optional<std::string>("en"));

    bool flag = false;
    EXPECT_THAT(typeKeyByKey(bridge, "helo", "", &flag), Contains("hello"));
    // The touch point counts: an "o" touched on the p key reads as p.
    const auto onP = bridge.getSuggestionsForWord("helo", "", {304, 27}, &flag);
    ASSERT_FALSE(onP.empty());
    EXPECT_EQ(onP.front(), "help");

    struct Case {
        const char *what;
        size_t frames;
        size_t chars;
    };
    for (const Case &c : std::vector<Case>{{"no rectangles", 0, 26}, {"no characters", 26, 0}}) {
        SCOPED_TRACE(c.what);
        NVWordSuggestions empty(std::vector<cg::Rect>(frames.begin(), frames.begin() + c.frames),
                                std::vector<std::string>(chars.begin(), chars.begin() + c.chars), 320, 216);
        EXPECT_FALSE(empty.isReady());
        EXPECT_FALSE(empty.setUpError().empty());
        EXPECT_TRUE(empty.getSuggestionsForWord("helo", "", {0, 0}, &flag).empty());
    }
    // Absurd sizes and characters are refused or carried, never a crash.
    NVWordSuggestions odd({cg::Rect::make(-1e300, 1e300, std::nan(""), -5)}, {""}, 1e300, -1e300);
    EXPECT_FALSE(odd.isReady());
    NVWordSuggestions nonAscii({cg::Rect::make(0, 0, 32, 54)}, {"é"}, 320, 216);
    EXPECT_TRUE(nonAscii.isReady()) << nonAscii.setUpError();
    EXPECT_TRUE(nonAscii.getSuggestionsForWord("é", "", {1e300, -1e300}, &flag).size() <= 18);
}

}  // namespace
