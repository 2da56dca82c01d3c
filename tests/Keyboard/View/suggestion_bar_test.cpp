// The suggestion bar on the keyboard host with the real engine and the bundled dictionaries: suggestions
// after every key, the three buttons, auto-correction on word-ending keys, predictions after a word, the
// words reported to the host, backspace into a word, the idle bar, English and Arabic.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <sstream>

#include "Keyboard/Controller/InputControllerTable.h"
#include "Keyboard/View/SuggestionControllerTable.h"
#include "Platform/Foundation/Bundle.h"
#include "tests/Keyboard/View/SuggestionTestSupport.h"
#include "tests/support/temp_dir.h"
#include "tools/dictc/dictc_command.h"

namespace nuvaro_test {
namespace {

namespace table = nuvaro::suggestion;
using Words = std::vector<std::string>;

class SuggestionBarTest : public SuggestionTest {
  protected:
    // What the bundled engine of `language` answers, asked directly: the oracle of the bar.
    static Words engineSuggestions(const std::string &language, const std::string &word,
                                   const std::string &previous) {
        ns::UserDefaults::standard().setString("Language", language);
        NVWordSuggestions engine;
        bool permission = false;
        Words words = engine.getSuggestionsForWord(word, previous, table::kNoTouchPoint, &permission);
        engine.dismissWordSuggestor();
        return words;
    }
    // Whether the bundled engine of `language` permits replacing `word` by its first suggestion.
    static bool enginePermits(const std::string &language, const std::string &word,
                              const std::string &previous) {
        ns::UserDefaults::standard().setString("Language", language);
        NVWordSuggestions engine;
        bool permission = false;
        engine.getSuggestionsForWord(word, previous, table::kNoTouchPoint, &permission);
        engine.dismissWordSuggestor();
        return permission;
    }
    static Words enginePredictions(const std::string &previous) {
        ns::UserDefaults::standard().setString("Language", "en");
        NVWordSuggestions engine;
        bool flag = false;
        Words words = engine.getPredicWord("", previous, table::kNoTouchPoint, &flag);
        engine.dismissWordSuggestor();
        return words;
    }
    static Titles firstThree(const Words &words) {
        Titles shown;
        for (std::size_t index = 0; index < 3 && index < words.size(); ++index) {
            shown[index] = words[index];
        }
        return shown;
    }
    void useLanguage(const std::string &language) {
        ns::UserDefaults::standard().setString("Language", language);
    }
};

TEST_F(SuggestionBarTest, EveryKeyShowsTheEngineAnswerForTheWordSoFar) {
    struct Case {
        const char *language;
        const char *before;  // typed first, with the previous word
        const char *word;
    };
    const Case cases[] = {
            {"en", "", "helo"},
            {"en", "the ", "wor"},
            {"ar", "", "مرحب"},
            {"ar", "في ", "كت"},
    };
    for (const Case &c : cases) {
        makeHost();
        useLanguage(c.language);
        showKeyboard();
        typeKeys(c.before);
        std::string typed;
        for (const std::string_view character : ns::graphemes(c.word)) {
            typeKeys(std::string(character));
            typed += character;
            const std::string previous =
                    nv().getTheCurrentAndPrevWordFromSentence(field().text()).at("previousKey");
            EXPECT_TRUE(wordFace()) << typed;
            EXPECT_EQ(titles(), firstThree(engineSuggestions(c.language, typed, previous)))
                    << c.language << " " << typed;
            EXPECT_FALSE(centreHighlighted()) << typed;
        }
        useLanguage(c.language);
    }
}

TEST_F(SuggestionBarTest, SuggestionsTakeTheCapitalsOfTheTypedWord) {
    struct Case {
        const char *typed;
        const char *asked;
        std::string (*shown)(std::string_view);
    };
    const Case cases[] = {
            {"Hel", "Hel",
             [](std::string_view s) { return ns::capitalized(s.substr(0, 1)) + std::string(s.substr(1)); }},
            {"HEL", "HEL", [](std::string_view s) { return ns::uppercased(s); }},
            {"hel", "hel", [](std::string_view s) { return std::string(s); }},
            {"H", "H",
             [](std::string_view s) { return ns::capitalized(s.substr(0, 1)) + std::string(s.substr(1)); }},
    };
    for (const Case &c : cases) {
        makeHost();
        showKeyboard();
        typeKeys(c.typed);
        const Words answer = engineSuggestions("en", c.asked, "");
        ASSERT_GE(answer.size(), 3u) << c.typed;
        EXPECT_EQ(titles(), (Titles{c.shown(answer[0]), c.shown(answer[1]), c.shown(answer[2])})) << c.typed;
    }
}

TEST_F(SuggestionBarTest, EveryRequestAdvancesItsCounterUpToTwentyThenZero) {
    showKeyboard();
    // The last case is what a settings file may hold: a number with no successor.
    const std::pair<std::optional<std::int64_t>, std::int64_t> cases[] = {
            {std::nullopt, 1}, {20, 0}, {0, 1}, {7, 8}, {std::numeric_limits<std::int64_t>::max(), 0}};
    for (const auto &[stored, next] : cases) {
        if (stored) {
            ns::UserDefaults::standard().setInteger(table::kWordSuggestionCount, *stored);
        } else {
            ns::UserDefaults::standard().removeObject(table::kWordSuggestionCount);
        }
        nv().suggestWordsFor("hel", "", table::kNoTouchPoint);
        host().pump();
        EXPECT_EQ(ns::UserDefaults::standard().integerForKey(table::kWordSuggestionCount), next);
    }
}

TEST_F(SuggestionBarTest, WithAutoCorrectionTheCentreHoldsTheCorrectionAndTheLeftTheTypedWord) {
    useSetting(nuvaro::kAutoCorrection, true);
    showKeyboard();
    typeKeys("teh");
    EXPECT_EQ(titles(), (Titles{"\"teh\"", "the", "try"}));
    EXPECT_TRUE(nv().autoCorrectCurrentSession);
    EXPECT_TRUE(centreHighlighted());
    EXPECT_EQ(bar().wordLabel_2->titleColor(ui::ControlState::Normal), table::pendingTitleColor());
    // A suggestion equal to the typed word but for its case is no correction.
    typeKeys(" hel");
    EXPECT_EQ(titles()[0], "\"hel\"");
    EXPECT_FALSE(nv().autoCorrectCurrentSession);
    EXPECT_FALSE(centreHighlighted());
}

TEST_F(SuggestionBarTest, WordEndingKeysCorrectWhenAllowedAndReportWhatWasTyped) {
    struct Case {
        bool autoCorrection;
        const char *keys;
        const char *text;
        Words commits;
    };
    const Case cases[] = {
            {true, "teh ", "the ", {"teh"}},
            {true, "teh\n", "the\n", {"teh"}},
            {false, "teh ", "teh ", {"teh"}},
            {true, "helo ", "help ", {"helo"}},
            // The correction was for "teh" only: "a" is never replaced by it.
            {true, "teh a ", "the a ", {"teh", "a"}},
            {true, "tehx ", "tehx ", {"tehx"}},
    };
    for (const Case &c : cases) {
        makeHost();
        useSetting(nuvaro::kAutoCorrection, c.autoCorrection);
        showKeyboard();
        typeKeys(c.keys);
        EXPECT_EQ(field().text(), c.text) << c.keys;
        EXPECT_EQ(committed(), c.commits) << c.keys;
        EXPECT_FALSE(nv().autoCorrectCurrentSession) << c.keys;
    }
}

TEST_F(SuggestionBarTest, TheBarMarksACorrectionExactlyWhenTheWordsEndAppliesIt) {
    struct Case {
        const char *language;
        const char *keys;   // typed after the first word
        const char *first;  // typed first, with a space
        bool marked;
        const char *afterSpace;
    };
    // The engine permits a correction of every typed word here; the keyboard's rule decides.
    const Case cases[] = {
            {"en", "teh", "so", true, "so the "},
            {"en", "TEh", "so", true, "so The "},
            {"en", "dont", "so", true, "so don't "},
            {"en", "macOS", "update", false, "update macOS "},
            {"en", "SpaceX", "so", false, "so SpaceX "},
            // The Arabic keyboard corrects nothing: its corrections are not written in ASCII.
            {"ar", "كتا", "من", false, "من كتا "},
            {"ar", "جزيلل", "شكرا", false, "شكرا جزيلل "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.first) + " " + c.keys);
        ASSERT_TRUE(enginePermits(c.language, c.keys, c.first));
        makeHost();
        useLanguage(c.language);
        useSetting(nuvaro::kAutoCorrection, true);
        showKeyboard();
        // Typed into a field that asks for no capitals, so that the keys give the text as written.
        field().setText(std::string(c.first) + " ");
        typeKeys(c.keys);
        EXPECT_EQ(centreHighlighted(), c.marked);
        EXPECT_EQ(nv().autoCorrectCurrentSession, c.marked);
        EXPECT_EQ(nv().autoCorrectWordFor(), c.marked ? c.keys : "");
        press(Type::Space, " ");
        EXPECT_EQ(field().text(), c.afterSpace);
    }
}

TEST_F(SuggestionBarTest, ACorrectionAppliesOnlyToTheWordItWasFoundFor) {
    // The host moves the text under the keyboard: the word before the cursor is another one now, or the
    // same word joined to a word before it.
    const char *const texts[] = {"tech", "a-teh", "I'teh"};
    for (const char *text : texts) {
        makeHost();
        useSetting(nuvaro::kAutoCorrection, true);
        showKeyboard();
        typeKeys("teh");
        ASSERT_TRUE(nv().autoCorrectCurrentSession) << text;
        field().setText(text);
        press(Type::Space, " ");
        EXPECT_EQ(field().text(), std::string(text) + " ") << text;
    }
}

TEST_F(SuggestionBarTest, WordsTheBarOffersButNeverCorrects) {
    // Why the word the bar serves is never replaced at its end; a word alone is, beside them.
    enum class Reason {
        Alone,              // corrected: it stands alone, is typed in lower case, outside an address
        Joined,             // a piece of something else: right after a word end that is no blank or opening
        Digit,              // a name, a number or a code
        NoLetter,           // nothing to spell: the engine is not asked
        NotAWordCharacter,  // an emoji or a symbol in it: the engine is not asked
        Capitals,           // every letter typed as a capital
        Address,            // typed into a web or e-mail address field
    };
    struct Case {
        Reason reason;
        const char *text;                 // the host's text before the cursor
        const char *word;                 // the word the bar serves
        const char *corrected = nullptr;  // the text after a space, for a word alone
        const char *language = "en";
        bool autoCorrection = true;
        std::optional<int> keyboardType = std::nullopt;  // the host field's: 3 a web, 7 an e-mail address
        std::vector<std::string> recents = {};
    };
    const Case cases[] = {
            {Reason::Alone, "teh", "teh", "the "},
            {Reason::Alone, "so teh", "teh", "so the "},
            {Reason::Alone, "so  teh", "teh", "so  the "},
            {Reason::Alone, "so\tteh", "teh", "so\tthe "},
            {Reason::Alone, "(teh", "teh", "(the "},
            {Reason::Alone, "so [teh", "teh", "so [the "},
            {Reason::Alone, "\"teh", "teh", "\"the "},
            {Reason::Alone, "'teh", "teh", "'the "},
            {Reason::Alone, "so 'teh", "teh", "so 'the "},
            {Reason::Alone, "one\nteh", "teh", "one\nthe "},
            {Reason::Alone, "one.\nteh", "teh", "one.\nthe "},
            {Reason::Alone, "- teh", "teh", "- the "},
            {Reason::Alone, "so adn", "adn", "so and "},
            {Reason::Alone, "so Teh", "Teh", "so The "},
            {Reason::Alone, "so teh", "teh", "so the ", "en", true, 0},
            {Reason::Joined, "I'll", "ll"},
            {Reason::Joined, "don't", "t"},
            {Reason::Joined, "They've", "ve"},
            {Reason::Joined, "co-op", "op"},
            {Reason::Joined, "file.txt", "txt"},
            {Reason::Joined, "www.example.com", "com"},
            {Reason::Joined, "a/b", "b"},
            {Reason::Joined, "3-teh", "teh"},
            {Reason::Joined, "\u0643\u062a\u0627\u0628-teh", "teh"},  // after an Arabic letter
            {Reason::Joined, ":D", "D"},
            {Reason::Joined, "haha :D", "D"},
            {Reason::Joined, "so :-D", "D"},
            {Reason::Joined, "so ;P", "P"},
            {Reason::Joined, "so =D", "D"},
            {Reason::Joined, "ok :P", "P"},
            {Reason::Joined, "yes,teh", "teh"},
            {Reason::Joined, "so .teh", "teh"},
            {Reason::Joined, "me@teh", "teh"},
            {Reason::Joined, "a_teh", "teh"},
            {Reason::Joined, "(a)teh", "teh"},
            {Reason::Joined, "[a]teh", "teh"},
            {Reason::Joined, "so \"a\"teh", "teh"},
            {Reason::Joined, "hi 👍teh", "teh", nullptr, "en", true, std::nullopt, {"👍"}},
            {Reason::Digit, "so line1", "line1"},
            {Reason::Digit, "so 2nd", "2nd"},
            {Reason::Digit, "so b2b", "b2b"},
            {Reason::Digit, "so mp3", "mp3"},
            {Reason::Digit, "so 4th", "4th"},
            {Reason::NoLetter, "Call 91", "91"},
            {Reason::NoLetter, "Call 91", "91", nullptr, "en", false},
            {Reason::NoLetter, "3.5", "5"},
            {Reason::NoLetter, "in 2026", "2026"},
            {Reason::NoLetter, "٣٥", "٣٥", nullptr, "ar"},  // Arabic-Indic digits
            // The toned thumb is no word end when the plain one is, nor is an emoji not among the recents.
            {Reason::NotAWordCharacter,
             "so 👍🏽teh",
             "👍🏽teh",
             nullptr,
             "en",
             true,
             std::nullopt,
             {"👍"}},
            {Reason::NotAWordCharacter,
             "من 👍🏽كتا",
             "👍🏽كتا",
             nullptr,
             "ar",
             true,
             std::nullopt,
             {"👍"}},
            {Reason::NotAWordCharacter, "so 😀teh", "😀teh"},
            {Reason::NotAWordCharacter, "من 😀كتا", "😀كتا", nullptr, "ar"},
            // The heart's variation selector is a mark: it makes no letter of the heart.
            {Reason::NotAWordCharacter, "so ❤️teh", "❤️teh"},
            {Reason::NotAWordCharacter, "❤️", "❤️", nullptr, "ar"},
            {Reason::NotAWordCharacter, "so ※teh", "※teh"},
            {Reason::Capitals, "TV", "TV"},
            {Reason::Capitals, "so TV", "TV"},
            {Reason::Capitals, "the UN", "UN"},
            {Reason::Capitals, "so HR", "HR"},
            {Reason::Capitals, "so DIY", "DIY"},
            {Reason::Capitals, "ok XD", "XD"},
            {Reason::Address, "etsy", "etsy", nullptr, "en", true, 3},
            {Reason::Address, "bing", "bing", nullptr, "en", true, 3},
            {Reason::Address, "cnn", "cnn", nullptr, "en", true, 3},
            {Reason::Address, "so teh", "teh", nullptr, "en", true, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " (" + c.language + (c.autoCorrection ? ")" : ", no correction)"));
        makeHost();
        useLanguage(c.language);
        useSetting(nuvaro::kAutoCorrection, c.autoCorrection);
        showKeyboard();
        nuvaro::newWordTriggers().replaceRecents(c.recents);
        if (c.keyboardType) {
            field().setKeyboardType(*c.keyboardType);
        }
        field().setText(c.text);
        CapturedOutputLines engineLines;
        nv().checkTheCurrentWord(table::kNoTouchPoint);
        host().pump();
        // The engine prints a line for every search it makes.
        const bool asked = c.reason != Reason::NoLetter && c.reason != Reason::NotAWordCharacter;
        EXPECT_EQ(engineLines.take().find("isGestureBool") != std::string::npos, asked);
        EXPECT_TRUE(wordFace());
        const std::string quoted = std::string("\"") + c.word + "\"";
        if (asked) {
            EXPECT_EQ(titles()[0], quoted);
            // The bar still offers words: a tap is the user's own choice.
            EXPECT_NE(titles()[1], "");
        } else {
            // What an empty answer shows.
            EXPECT_EQ(titles(), (Titles{c.autoCorrection ? quoted : "", "", ""}));
        }
        if (c.reason == Reason::Capitals) {
            EXPECT_EQ(titles()[1], ns::uppercased(titles()[1]));
        }
        const bool corrected = c.reason == Reason::Alone;
        EXPECT_EQ(nv().autoCorrectCurrentSession, corrected);
        EXPECT_EQ(centreHighlighted(), corrected);
        press(Type::Space, " ");
        EXPECT_EQ(field().text(), corrected ? std::string(c.corrected) : std::string(c.text) + " ");
    }
}

TEST_F(SuggestionBarTest, ATapOnTheBarNeverDeletesAnEmojiBeforeTheWord) {
    struct Case {
        const char *language;
        std::vector<std::string> recents;
        const char *before;  // the host's text: its emoji is no word end
        const char *keys;    // then typed
    };
    const Case cases[] = {
            // The toned thumb, when the plain one is among the recents.
            {"ar", {"👍"}, "من 👍🏽", "كتا"},
            {"en", {"👍"}, "so 👍🏽", "hel"},
            // An emoji not among the recents.
            {"ar", {}, "من 😀", "كتا"},
            {"en", {}, "so 😀", "hel"},
            // Emojis built on a letter or a digit: the information source with its emoji presentation, and
            // bare (a pictograph by Unicode's properties, though a letter by its category), the keycaps.
            {"ar", {}, "من ℹ️", "كتا"},
            {"en", {}, "so ℹ️", "hel"},
            {"ar", {}, "من ℹ", "كتا"},
            {"en", {}, "so ℹ", "hel"},
            {"ar", {}, "من 1️⃣", "كتا"},
            {"en", {}, "so 1️⃣", "hel"},
            {"ar", {}, "من #️⃣", "كتا"},
            {"en", {}, "so #️⃣", "hel"},
    };
    for (const Case &c : cases) {
        for (const bool autoCorrection : {false, true}) {
            std::size_t taps = 0;
            for (std::size_t button = 0; button < 3; ++button) {
                SCOPED_TRACE(std::string(c.before) + c.keys + " " + std::to_string(autoCorrection) + " " +
                             std::to_string(button));
                makeHost();
                useLanguage(c.language);
                useSetting(nuvaro::kAutoCorrection, autoCorrection);
                showKeyboard();
                nuvaro::newWordTriggers().replaceRecents(c.recents);
                field().setText(c.before);
                typeKeys(c.keys);
                if (titles()[button].empty()) {
                    continue;
                }
                ++taps;
                host().tap(button == 0   ? *bar().wordLabel_1
                           : button == 1 ? *bar().wordLabel_2
                                         : *bar().wordLabel_3);
                // Only the typed word itself is offered: the emoji stays before it.
                EXPECT_EQ(field().text(), std::string(c.before) + c.keys + " ");
            }
            // With auto-correction on, the typed word stands on the left.
            EXPECT_EQ(taps, autoCorrection ? 1u : 0u) << c.before << c.keys;
        }
    }
}

TEST_F(SuggestionBarTest, TheCapitalsOfAWordAreReadFromItsLettersAlone) {
    using Shown = std::string (*)(std::string_view);
    const Shown asIs = [](std::string_view s) { return std::string(s); };
    const Shown firstCapital = [](std::string_view s) {
        return ns::capitalized(s.substr(0, 1)) + std::string(s.substr(1));
    };
    const Shown allCapitals = [](std::string_view s) { return ns::uppercased(s); };
    struct Case {
        const char *typed;
        Shown shown;
    };
    const Case cases[] = {
            {"2go", asIs}, {"2Go", firstCapital}, {"2GO", allCapitals}, {"G2", firstCapital}, {"g2", asIs},
    };
    for (const Case &c : cases) {
        makeHost();
        showKeyboard();
        const Words answer = engineSuggestions("en", c.typed, "");
        ASSERT_GE(answer.size(), 3u) << c.typed;
        field().setText(c.typed);
        nv().checkTheCurrentWord(table::kNoTouchPoint);
        host().pump();
        EXPECT_EQ(titles(), (Titles{c.shown(answer[0]), c.shown(answer[1]), c.shown(answer[2])})) << c.typed;
    }
}

// The framework's bundle, while this lives: the bundled resources, but an English dictionary compiled from
// `words` (the dictionary compiler's word list).
class EnglishWordsOfTheTest {
  public:
    explicit EnglishWordsOfTheTest(const std::string &words) {
        for (const auto &entry :
             std::filesystem::directory_iterator(ns::Bundle::frameworkBundle().bundlePath())) {
            if (entry.is_regular_file() && entry.path().filename() != "en_US.dic") {
                std::filesystem::copy_file(entry.path(), bundle_.path() / entry.path().filename());
            }
        }
        std::ostringstream out;
        std::ostringstream err;
        const int status =
                vocabrix::dictc::runDictc({"--words", scratch_.write("words.tsv", words), "--locale", "en_US",
                                           "--date", "1", "-o", bundle_.file("en_US.dic")},
                                          out, err);
        EXPECT_EQ(status, 0) << err.str();
        ns::Bundle::setFrameworkBundlePath(bundle_.path());
    }
    ~EnglishWordsOfTheTest() { ns::Bundle::setFrameworkBundlePath(""); }
    EnglishWordsOfTheTest(const EnglishWordsOfTheTest &) = delete;
    EnglishWordsOfTheTest &operator=(const EnglishWordsOfTheTest &) = delete;

  private:
    TempDir bundle_;
    TempDir scratch_;
};

TEST_F(SuggestionBarTest, TheBarNeverShowsAWordTwice) {
    struct Case {
        bool autoCorrection;
        const char *typed;
        Titles shown;
        bool correction;
        // The engine's words, when not the bundled dictionary's.
        const char *words = nullptr;
    };
    // The engine answers each text once; the bar still shows a word once when the capitals of the typed word
    // make two entries one (from a word list of the test's own), or an entry the typed word itself.
    const Case cases[] = {
            {true, "dont", {"\"dont\"", "don't", "font"}, true},
            {false, "dont", {"don't", "font", "done"}, false},
            {true, "becuase", {"\"becuase\"", "because", "be cause"}, false},
            {false, "becuase", {"because", "be cause", "be case"}, false},
            {false, "Becuase", {"Because", "Be cause", "Be case"}, false},
            {false, "DONT", {"DON'T", "DONE", "WON'T"}, false},
            {true, "im", {"\"im\"", "I'm", "in"}, true},
            {false,
             "Polis",
             {"Polish", "Police", "Policy"},
             false,
             "polish\t200\nPolish\t190\npolice\t150\npolicy\t140\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + std::to_string(c.autoCorrection));
        std::optional<EnglishWordsOfTheTest> words;
        if (c.words) {
            words.emplace(c.words);
        }
        makeHost();
        useSetting(nuvaro::kAutoCorrection, c.autoCorrection);
        const Words answer = engineSuggestions("en", c.typed, "");
        ASSERT_GE(answer.size(), 3u);
        for (std::size_t index = 0; index < answer.size(); ++index) {
            EXPECT_EQ(std::count(answer.begin(), answer.end(), answer[index]), 1) << answer[index];
        }
        if (c.words) {
            const auto oneByCase = [&answer](std::size_t a, std::size_t b) {
                return answer[a] != answer[b] && ns::lowercased(answer[a]) == ns::lowercased(answer[b]);
            };
            ASSERT_TRUE(oneByCase(0, 1) || oneByCase(1, 2) || oneByCase(0, 2));
        }
        showKeyboard();
        typeKeys(c.typed);
        EXPECT_EQ(titles(), c.shown);
        EXPECT_EQ(nv().autoCorrectCurrentSession, c.correction);
    }
}

TEST_F(SuggestionBarTest, AnyOtherBarEndsAPendingCorrection) {
    struct Case {
        const char *text;  // what the host's field holds when the bar is refreshed
        const char *shows;
    };
    const Case cases[] = {
            {"sauce ", "one prediction"},        {"the ", "three predictions"},
            {"", "the idle bar, empty field"},   {"one\n", "the idle bar after a line end"},
            {"1234", "an answer without words"},
    };
    for (const Case &c : cases) {
        makeHost();
        useSetting(nuvaro::kAutoCorrection, true);
        showKeyboard();
        typeKeys("teh");
        ASSERT_TRUE(nv().autoCorrectCurrentSession) << c.shows;
        field().setText(c.text);
        nv().checkTheCurrentWord(table::kNoTouchPoint);
        host().pump();
        EXPECT_FALSE(nv().autoCorrectCurrentSession) << c.shows;
        EXPECT_EQ(nv().autoCorrectWordFor(), "") << c.shows;
        EXPECT_FALSE(centreHighlighted()) << c.shows;
        // The same word standing again without a new answer is not replaced.
        field().setText("teh");
        press(Type::Space, " ");
        EXPECT_EQ(field().text(), "teh ") << c.shows;
    }
}

TEST_F(SuggestionBarTest, FewOrNoSuggestionsLeaveNoWordOfAnEarlierAnswer) {
    struct Case {
        bool autoCorrection;
        const char *first;  // typed first: every button holds a word
        const char *word;   // then the field holds this word alone
        Words answer;       // what the engine answers for it
        Titles shown;       // the capitals come from the letters: a digit gives none
    };
    const Case cases[] = {
            {false, "hel", "1234", {}, {"", "", ""}},
            {true, "teh", "1234", {}, {"\"1234\"", "", ""}},
            {false, "hel", "1qq", {"ow"}, {"ow", "", ""}},
            {true, "teh", "1qq", {"ow"}, {"\"1qq\"", "ow", ""}},
    };
    // A word list of the test's own, whose few words answer these typed words with one word or none.
    const EnglishWordsOfTheTest words(
            "hello\t200\nhelp\t190\nheld\t180\nhelmet\t150\nthe\t250\nthen\t220\n"
            "ten\t200\ntech\t150\now\t100\n");
    for (const Case &c : cases) {
        makeHost();
        useSetting(nuvaro::kAutoCorrection, c.autoCorrection);
        ASSERT_EQ(engineSuggestions("en", c.word, ""), c.answer) << c.word;
        showKeyboard();
        typeKeys(c.first);
        ASSERT_NE(titleOf(*bar().wordLabel_1), "") << c.first;
        ASSERT_NE(titleOf(*bar().wordLabel_3), "") << c.first;
        field().setText(c.word);
        nv().checkTheCurrentWord(table::kNoTouchPoint);
        host().pump();
        EXPECT_EQ(titles(), c.shown) << c.word << " " << c.autoCorrection;
        EXPECT_FALSE(nv().autoCorrectCurrentSession) << c.word;
        EXPECT_FALSE(centreHighlighted()) << c.word;
    }
}

TEST_F(SuggestionBarTest, AfterAWordTheBarShowsPredictions) {
    const Words predictions = enginePredictions("the");
    ASSERT_GE(predictions.size(), 3u);
    showKeyboard();
    typeKeys("the ");
    EXPECT_EQ(titles(), firstThree(predictions));
    EXPECT_TRUE(wordFace());
}

TEST_F(SuggestionBarTest, ShortPredictionsClearTheButtonsTheyDoNotFill) {
    struct Case {
        const char *keys;
        Titles shown;
        bool face;
    };
    const Case cases[] = {
            {"sauce ", {"by", "", ""}, true},
            {"cleverly ", {"arranged", "by", ""}, true},
            {"zebra ", {"", "", ""}, false},
    };
    for (const Case &c : cases) {
        makeHost();
        useSetting(nuvaro::kAutoCorrection, true);
        showKeyboard();
        typeKeys(c.keys);
        EXPECT_EQ(titles(), c.shown) << c.keys;
        EXPECT_EQ(wordFace(), c.face) << c.keys;
        EXPECT_FALSE(centreHighlighted()) << c.keys;
    }
}

TEST_F(SuggestionBarTest, TappingAButtonReplacesTheWordReportsItAndPredictsTheNext) {
    struct Case {
        bool autoCorrection;
        int button;
        const char *text;
    };
    const Case cases[] = {
            {false, 1, "Hel "}, {false, 2, "help "}, {false, 3, "hello "},
            {true, 1, "hel "},  {true, 2, "help "},  {true, 3, "hello "},
    };
    for (const Case &c : cases) {
        makeHost();
        useSetting(nuvaro::kAutoCorrection, c.autoCorrection);
        showKeyboard();
        typeKeys("hel");
        ui::Button &button = c.button == 1   ? *bar().wordLabel_1
                             : c.button == 2 ? *bar().wordLabel_2
                                             : *bar().wordLabel_3;
        host().tap(button);
        EXPECT_EQ(field().text(), c.text) << c.button;
        const std::string word = std::string(c.text).substr(0, std::string(c.text).size() - 1);
        EXPECT_EQ(committed(), Words{word}) << c.button;
        EXPECT_EQ(titles(), firstThree(enginePredictions(word))) << c.button;
        // The tapped word is reported once: the space that follows has nothing more to report.
        typeKeys("a ");
        EXPECT_EQ(committed(), (Words{word, "a"})) << c.button;
    }
}

TEST_F(SuggestionBarTest, BackspaceIntoAWordBringsItsSuggestionsBack) {
    showKeyboard();
    typeKeys("hello");
    tapBackspace();
    EXPECT_EQ(titles(), firstThree(engineSuggestions("en", "hell", "")));
    typeKeys("o wor");
    for (int step = 0; step < 4; ++step) {
        tapBackspace();
    }
    EXPECT_EQ(field().text(), "hello");
    EXPECT_EQ(titles(), firstThree(engineSuggestions("en", "hello", "")));
}

TEST_F(SuggestionBarTest, WithSuggestionsOffTheBarStaysIdleAndTheEngineIsNotAsked) {
    useSetting(nuvaro::kWordSuggestions, false);
    showKeyboard();
    testing::internal::CaptureStdout();
    typeKeys("hel");
    typeKeys("lo ");
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.find(table::kSuggestionRequestLine), std::string::npos);
    EXPECT_FALSE(wordFace());
    EXPECT_EQ(titles(), (Titles{"", "", ""}));
    EXPECT_EQ(committed(), Words{"hello"});
}

TEST_F(SuggestionBarTest, NoPrintedLineCarriesTypedText) {
    showKeyboard();
    testing::internal::CaptureStdout();
    typeKeys("zqxj zqxj");
    press(Type::Character, ".");
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.find("zqxj"), std::string::npos) << printed;
    EXPECT_NE(printed.find(table::kSuggestionRequestLine), std::string::npos);
}

TEST_F(SuggestionBarTest, AnswersOfAnOlderTextNeverReachTheBar) {
    useSetting(nuvaro::kAutoCorrection, true);
    showKeyboard();
    // The request for "teh" waits on the queue while the user goes on.
    field().setText("teh");
    nv().serialQueue->setSuspended(true);
    nv().suggestWordsFor("teh", "", table::kNoTouchPoint);
    field().setText("sauce ");
    nv().checkTheCurrentWord(table::kNoTouchPoint);
    nv().serialQueue->setSuspended(false);
    host().pump();
    EXPECT_EQ(titles(), (Titles{"by", "", ""}));
    EXPECT_FALSE(nv().autoCorrectCurrentSession);
    EXPECT_FALSE(centreHighlighted());
}

TEST_F(SuggestionBarTest, FastTypingEndsWithTheLastWordsSuggestions) {
    useSetting(nuvaro::kAutoCorrection, true);
    showKeyboard();
    nv().serialQueue->setSuspended(true);
    typeKeys("tehx");
    nv().serialQueue->setSuspended(false);
    host().pump();
    EXPECT_EQ(titles()[0], "\"tehx\"");
    EXPECT_FALSE(nv().autoCorrectCurrentSession);
}

TEST_F(SuggestionBarTest, AWordTooLongForTheEngineGetsNoSuggestions) {
    struct Case {
        std::size_t length;
        bool asked;
    };
    // The engine takes a word of up to 48 code points.
    const Case cases[] = {{48, true}, {49, false}};
    for (const Case &c : cases) {
        makeHost();
        showKeyboard();
        typeKeys("hel");
        CapturedOutputLines engineLines;
        field().setText(std::string(c.length, 'a'));
        nv().checkTheCurrentWord(table::kNoTouchPoint);
        host().pump();
        // The engine prints a line for every search it makes.
        EXPECT_EQ(engineLines.take().find("isGestureBool") != std::string::npos, c.asked) << c.length;
        EXPECT_EQ(titles() == (Titles{"", "", ""}), !c.asked) << c.length;
        EXPECT_FALSE(nv().autoCorrectCurrentSession);
    }
}

TEST_F(SuggestionBarTest, APreviousWordOf47CharactersReachesNoEngine) {
    const std::string accent = "e\u0301";  // one character of two code points
    struct Case {
        bool prediction;
        std::string previous;
        bool asked;
    };
    const Case cases[] = {
            {false, std::string(46, 'a'), true},          {false, std::string(47, 'a'), false},
            {false, std::string(45, 'a') + accent, true}, {false, std::string(46, 'a') + accent, false},
            {true, std::string(46, 'a'), true},           {true, std::string(47, 'a'), false},
            {true, std::string(46, 'a') + accent, false},
    };
    const Titles earlier{"x", "y", "z"};
    for (const Case &c : cases) {
        makeHost();
        showKeyboard();
        bar().wordLabel_1->setTitle(earlier[0], ui::ControlState::Normal);
        bar().wordLabel_2->setTitle(earlier[1], ui::ControlState::Normal);
        bar().wordLabel_3->setTitle(earlier[2], ui::ControlState::Normal);
        if (c.prediction) {
            nv().predictWordsFor("", c.previous, table::kNoTouchPoint);
        } else {
            nv().suggestWordsFor("hel", c.previous, table::kNoTouchPoint);
        }
        host().pump();
        // An engine not asked is shown as an empty answer: no word of the earlier text stays. The engine
        // always finds words for "hel", so a blank bar tells that it was not asked; it predicts nothing after
        // so long a word, asked or not.
        EXPECT_NE(titles(), earlier) << c.prediction << " " << c.previous;
        const bool blank = titles() == Titles{"", "", ""};
        EXPECT_EQ(blank, c.prediction || !c.asked) << c.prediction << " " << c.previous;
    }
}

TEST_F(SuggestionBarTest, EachReasonNotToAskTheEngineShowsAnEmptyAnswer) {
    enum class Reason { PreviousWordOf47, NoEngine, EngineNotReady };
    struct Case {
        Reason reason;
        bool prediction;  // the text ends after a word: predictions are asked for, not suggestions
        const char *name;
    };
    const Case cases[] = {
            {Reason::PreviousWordOf47, false, "suggestions after a previous word of 47 characters"},
            {Reason::PreviousWordOf47, true, "predictions after a word of 47 characters"},
            {Reason::NoEngine, false, "suggestions without an engine"},
            {Reason::NoEngine, true, "predictions without an engine"},
            {Reason::EngineNotReady, false, "suggestions from an engine not ready"},
            {Reason::EngineNotReady, true, "predictions from an engine not ready"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeHost();
        useSetting(nuvaro::kAutoCorrection, true);
        showKeyboard();
        // Every button holds a word of this earlier text, and its correction waits for a word-ending key.
        typeKeys("teh");
        ASSERT_TRUE(nv().autoCorrectCurrentSession);
        std::string previous = "the";
        switch (c.reason) {
            case Reason::PreviousWordOf47:
                previous = std::string(47, 'a');
                break;
            case Reason::NoEngine:
                nv().removeSpellChecker();
                host().pump();
                ASSERT_FALSE(nv().indicSpellChecker());
                break;
            case Reason::EngineNotReady: {
                // An engine made while the language setting is missing fails its set-up and stays not ready.
                const std::optional<std::string> language =
                        ns::UserDefaults::standard().stringForKey(nuvaro::controller::kLanguage);
                ns::UserDefaults::standard().removeObject(nuvaro::controller::kLanguage);
                nv().wordSuggestionsOn();
                host().pump();
                ns::UserDefaults::standard().setString(nuvaro::controller::kLanguage,
                                                       language.value_or("en"));
                ASSERT_TRUE(nv().indicSpellChecker());
                ASSERT_FALSE(nv().indicSpellChecker()->isReady());
                break;
            }
        }
        field().setText(previous + (c.prediction ? " " : " wor"));
        nv().checkTheCurrentWord(table::kNoTouchPoint);
        host().pump();
        // What an empty answer shows: the typed word in quotes, or after a word the idle bar.
        EXPECT_EQ(titles(), c.prediction ? (Titles{"", "", ""}) : (Titles{"\"wor\"", "", ""}));
        EXPECT_EQ(wordFace(), !c.prediction);
        EXPECT_FALSE(nv().autoCorrectCurrentSession);
        EXPECT_FALSE(centreHighlighted());
    }
}

TEST_F(SuggestionBarTest, AWordAfterOneTooLongForTheEngineShowsNothingOfIt) {
    useSetting(nuvaro::kAutoCorrection, true);
    showKeyboard();
    const std::string longWord(50, 'a');
    typeKeys(longWord + " ");
    // Neither predictions after it nor the idle bar keep the long word.
    EXPECT_EQ(titles(), (Titles{"", "", ""}));
    typeKeys("ok");
    EXPECT_EQ(titles()[0], "\"ok\"");
    for (const std::string &title : titles()) {
        EXPECT_EQ(title.find("aaa"), std::string::npos) << title;
    }
    EXPECT_FALSE(nv().autoCorrectCurrentSession);
    host().tap(*bar().wordLabel_1);
    EXPECT_EQ(field().text(), longWord + " ok ");
    EXPECT_EQ(committed(), (Words{longWord, "ok"}));
}

TEST_F(SuggestionBarTest, ALineBreakOrATabEndsTheWordThatTheBarServes) {
    // The host's text holds a line before the word: the bar serves the word alone.
    const char *const texts[] = {"Dear Sir\nteh", "Dear Sir\r\nteh", "Dear Sir\rteh", "Dear Sir\tteh"};
    for (const char *text : texts) {
        makeHost();
        useSetting(nuvaro::kAutoCorrection, true);
        showKeyboard();
        field().setText(text);
        nv().checkTheCurrentWord(table::kNoTouchPoint);
        host().pump();
        EXPECT_EQ(titles()[0], "\"teh\"") << text;
        EXPECT_EQ(titles()[1], "the") << text;
        EXPECT_EQ(nv().autoCorrectWordFor(), "teh") << text;
    }
    // Typed on a new line, the first word is corrected at its end, and a tapped word replaces it alone.
    struct Case {
        const char *keys;
        bool tapCentre;
        const char *text;
    };
    const Case cases[] = {
            {"Dear Sir\nteh ", false, "Dear Sir\nthe "},
            {"Dear Sir\nhel", true, "Dear Sir\nhelp "},
    };
    for (const Case &c : cases) {
        makeHost();
        useSetting(nuvaro::kAutoCorrection, true);
        showKeyboard();
        typeKeys(c.keys);
        if (c.tapCentre) {
            host().tap(*bar().wordLabel_2);
        }
        EXPECT_EQ(field().text(), c.text) << c.keys;
    }
}

TEST_F(SuggestionBarTest, TheArabicQuestionMarkSemicolonAndCommaEndAWord) {
    struct Case {
        const char *text;
        const char *word;  // the word the bar serves: quoted on the left; none after a word end
    };
    const Case cases[] = {
            {"مرحبا ؟", nullptr}, {"حالك؟", nullptr}, {"نعم،", nullptr},
            {"أ؛", nullptr},      {"٥٪", nullptr},    {"حالك؟كت", "كت"},
    };
    for (const Case &c : cases) {
        makeHost();
        useLanguage("ar");
        useSetting(nuvaro::kAutoCorrection, true);
        showKeyboard();
        field().setText(c.text);
        nv().checkTheCurrentWord(table::kNoTouchPoint);
        host().pump();
        if (c.word) {
            EXPECT_EQ(titles()[0], std::string("\"") + c.word + "\"") << c.text;
            continue;
        }
        // Predictions, or the idle bar: no request for a word.
        EXPECT_FALSE(titles()[0].starts_with("\"")) << c.text << " " << titles()[0];
        // A word end and a tapped word keep the sign.
        press(Type::Space, " ");
        EXPECT_EQ(field().text(), std::string(c.text) + " ") << c.text;
        field().setText(c.text);
        nv().wordTapped("كتاب", 2);
        EXPECT_EQ(field().text(), std::string(c.text) + "كتاب ") << c.text;
    }
}

TEST_F(SuggestionBarTest, TheRefreshChoosesByTheTextBeforeTheCursor) {
    struct Case {
        const char *language;
        const char *text;
        bool face;   // predictions leave the face as it was: idle here
        bool asked;  // suggestions or predictions were shown
    };
    const Case cases[] = {
            {"en", "Hello wor", true, true}, {"en", "Hello ", false, true}, {"en", "one\n", false, false},
            {"en", "", false, false},        {"en", "café", false, false},  {"ar", "café", true, true},
            {"en", "كتاب", false, false},    {"ar", "كتاب", true, true},    {"en", "abc1", true, true},
            {"en", "one\r\n", false, false}, {"en", "one\r", false, false},
    };
    for (const Case &c : cases) {
        makeHost();
        useLanguage(c.language);
        showKeyboard();
        field().setText(c.text);
        nv().checkTheCurrentWord(table::kNoTouchPoint);
        host().pump();
        EXPECT_EQ(wordFace(), c.face) << c.language << " " << c.text;
        if (!c.asked) {
            EXPECT_EQ(titles(), (Titles{"", "", ""})) << c.text;
        } else {
            EXPECT_NE(titles(), (Titles{"", "", ""})) << c.text;
        }
    }
}

TEST_F(SuggestionBarTest, TheIdleBarKeepsOnlyASingleEmojiAfterASpace) {
    struct Case {
        const char *text;
        Titles before;
        Titles after;
        bool face;
    };
    const Case cases[] = {
            {"Hi ", {"x", "😀", "word"}, {"", "😀", ""}, true},
            {"Hi ", {"x", "a", "word"}, {"", "", ""}, false},
            {"Hi", {"x", "😀", "word"}, {"", "", ""}, false},
    };
    for (const Case &c : cases) {
        makeHost();
        showKeyboard();
        field().setText(c.text);
        for (int index = 0; index < 3; ++index) {
            ui::Button &button = index == 0   ? *bar().wordLabel_1
                                 : index == 1 ? *bar().wordLabel_2
                                              : *bar().wordLabel_3;
            button.setTitle(c.before[static_cast<std::size_t>(index)], ui::ControlState::Normal);
        }
        nv().switchSettingsStateWithValues(true, "", "", table::kNoTouchPoint);
        host().pump();
        EXPECT_EQ(titles(), c.after) << c.text;
        EXPECT_EQ(wordFace(), c.face) << c.text;
    }
}

TEST_F(SuggestionBarTest, TheSameBarWhenTheWordCutRunsOnTheGlobalQueuesThreads) {
    useSetting(nuvaro::kAutoCorrection, true);
    showKeyboard();
    // The host runs the global queue on the main thread; here it runs on its own threads, as on the phone.
    dispatch::global().setDeterministic(false);
    typeKeys("teh");
    EXPECT_EQ(titles(), (Titles{"\"teh\"", "the", "try"}));
    typeKeys(" hello ");
    nuvaro::newWordTriggers().replaceRecents({"😀"});
    typeKeys("wor");
    EXPECT_EQ(field().text(), "the hello wor");
    EXPECT_EQ(titles()[1], "work");
    dispatch::global().setDeterministic(true);
}

TEST_F(SuggestionBarTest, ArabicTypingAfterSwitchingTheLanguage) {
    showKeyboard();
    nv().changeKeyboardLanguage("ar");
    host().pump();
    ASSERT_TRUE(nv().indicSpellChecker());
    typeKeys("مرحب");
    useLanguage("ar");
    EXPECT_EQ(titles(), firstThree(engineSuggestions("ar", "مرحب", "")));
    typeKeys(" ");
    EXPECT_EQ(committed(), Words{"مرحب"});
}

}  // namespace
}  // namespace nuvaro_test
