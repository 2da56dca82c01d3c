// The typist on the keyboard host: which keys it presses for a character (page keys, shift, the key), what
// reaches the host's field, and the characters it refuses before typing anything.

#include "tools/typist/Typist.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Keyboard/Controller/InputControllerTable.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/KeyboardHost.h"

namespace {

using nuvaro_typist::Typist;
using Presses = std::vector<std::string>;

// The input controller on a phone host, in a language, with settings in memory for each case.
class TypistTest : public ::testing::Test {
  protected:
    void SetUp() override { ns::UserDefaults::standard().reset(std::nullopt); }
    void TearDown() override {
        controller_.reset();
        host_.reset();
        ns::UserDefaults::standard().reset(std::nullopt);
    }

    // A new keyboard in `language` on `screen`, for a field of `keyboardType` (none: the default field) that
    // asks for the automatic capitals of `capitals` (none: the field asks for none).
    void showKeyboard(const std::string &language, ui::HostScreen screen = ui::HostScreen::Phone375,
                      std::optional<int> keyboardType = std::nullopt,
                      std::optional<int> capitals = std::nullopt) {
        controller_.reset();
        host_.reset();
        ns::UserDefaults::standard().reset(std::nullopt);
        ns::UserDefaults::standard().setString(nuvaro::controller::kLanguage, language);
        host_ = std::make_unique<ui::KeyboardHost>(screen);
        host_->field().keyboardTypeValue = keyboardType;
        host_->field().autocapitalizationTypeValue = capitals;
        controller_ = host_->present<nuvaro::KeyboardViewController>();
        typist_ = std::make_unique<Typist>(*host_, *controller_);
        typist_->didPress = [this](const std::string &key) { presses_.push_back(key); };
        presses_.clear();
    }

    std::unique_ptr<ui::KeyboardHost> host_;
    std::shared_ptr<nuvaro::KeyboardViewController> controller_;
    std::unique_ptr<Typist> typist_;
    Presses presses_;
};

TEST_F(TypistTest, PressesThePageKeysShiftAndTheKeyOfEachCharacter) {
    struct Case {
        const char *language;
        const char *text;
        Presses presses;
    };
    // The host's field asks for no automatic capitals: shift is off at the start and after a line break.
    const Case cases[] = {
            {"en", "Hi", {"shift", "H", "i"}},
            {"en", "hi", {"h", "i"}},
            {"en", "HI", {"shift", "H", "shift", "I"}},
            {"en", "a b", {"a", "space", "b"}},
            {"en", "a\nB", {"a", "return", "shift", "B"}},
            {"en", "7", {"123", "7"}},
            {"en", "a7b", {"a", "123", "7", "ABC", "b"}},
            {"en", "[", {"123", "#+=", "["}},
            {"en", "a€", {"a", "123", "#+=", "€"}},
            {"en", "1+2", {"123", "1", "#+=", "+", "123", "2"}},
            {"en", "x, y.", {"x", "123", ",", "space", "ABC", "y", "123", "."}},
            {"ar", "بيت", {"ب", "ي", "ت"}},
            {"ar", "ما؟", {"م", "ا", "123", "؟"}},
            {"ar", "٣ و", {"123", "٣", "space", "ABC", "و"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.text);
        showKeyboard(c.language);
        std::string error;
        EXPECT_TRUE(typist_->type(c.text, error)) << error;
        EXPECT_EQ(host_->field().text(), c.text);
        EXPECT_EQ(presses_, c.presses);
    }
}

TEST_F(TypistTest, LowerCaseLettersTakeTheKeyboardsAutomaticCapitals) {
    struct Case {
        std::optional<int> capitals;
        const char *text;
        const char *typed;
        Presses presses;
    };
    // Capitals at each sentence's start (2) or word's start (1): where the keyboard turns shift on by
    // itself, a lower-case letter comes out in upper case and an upper-case one needs no shift press; a
    // field that asks for none (0) gets the text as it is.
    const Case cases[] = {
            {2, "a. b", "a. B", {"a", "123", ".", "space", "ABC", "B"}},
            {2, "a. B", "a. B", {"a", "123", ".", "space", "ABC", "B"}},
            {2, "a\nbC", "a\nBC", {"a", "return", "B", "shift", "C"}},
            {1, "ab cd", "ab Cd", {"a", "b", "space", "C", "d"}},
            {0, "a. b", "a. b", {"a", "123", ".", "space", "ABC", "b"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " capitals " + std::to_string(*c.capitals));
        showKeyboard("en", ui::HostScreen::Phone375, std::nullopt, c.capitals);
        std::string error;
        EXPECT_TRUE(typist_->type(c.text, error)) << error;
        EXPECT_EQ(host_->field().text(), c.typed);
        EXPECT_EQ(presses_, c.presses);
    }
}

TEST_F(TypistTest, TypesOnEveryScreenAndKindOfField) {
    struct Case {
        ui::HostScreen screen;
        std::optional<int> keyboardType;
        const char *text;
    };
    // 7 is the e-mail address field, 3 the web address field: their letters pages have "@" and "." or "/".
    const Case cases[] = {
            {ui::HostScreen::Phone320, std::nullopt, "Small, 1 & 2!"},
            {ui::HostScreen::Phone414, std::nullopt, "Tall: {x} ~ y"},
            {ui::HostScreen::Phone375Landscape, std::nullopt, "Wide #1, ok?"},
            {ui::HostScreen::Tablet768, std::nullopt, "Tablet\nsecond LINE"},
            {ui::HostScreen::Phone375, 7, "me@here.org"},
            {ui::HostScreen::Phone375, 3, "a.b/c"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        showKeyboard("en", c.screen, c.keyboardType);
        std::string error;
        EXPECT_TRUE(typist_->type(c.text, error)) << error;
        EXPECT_EQ(host_->field().text(), c.text);
    }
}

TEST_F(TypistTest, ACharacterWithoutAKeyIsNamedAndNothingIsTyped) {
    struct Case {
        const char *language;
        const char *text;
        const char *error;
    };
    const Case cases[] = {
            {"en", "ok \u00e7a", "no key types \"\u00e7\""},
            {"en", "smile \U0001F600", "no key types \"\U0001F600\""},
            {"en", "tab\there", "no key types U+0009"},
            {"en", "zero\u200Bwidth", "no key types U+200B"},
            {"en", "cafe\u0301", "no key types \"e\u0301\" (U+0065 U+0301)"},
            {"en", "line\r\nend", "no key types U+000D U+000A"},
            {"en", "Latin \u0628", "no key types \"\u0628\""},
            {"ar", "\u0628q", "no key types \"q\""},
            {"ar", "\u0623\u0646\u0627", "no key types \"\u0623\""},
            {"ar", "\u0628\u064E", "no key types \"\u0628\u064E\" (U+0628 U+064E)"},
            {"en", "bad \xFF byte", "the text is not valid UTF-8"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        showKeyboard(c.language);
        std::string error;
        EXPECT_FALSE(typist_->type(c.text, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(host_->field().text(), "");
        EXPECT_TRUE(presses_.empty());
    }
}

TEST_F(TypistTest, EachPressIsReportedBeforeItsTouchAndAfterItsTap) {
    showKeyboard("en");
    std::vector<std::string> seen;
    typist_->willPress = [&](const std::string &key) {
        seen.push_back(key + " before " + host_->field().text());
    };
    typist_->didPress = [&](const std::string &key) {
        seen.push_back(key + " after " + host_->field().text());
    };
    std::string error;
    ASSERT_TRUE(typist_->type("A1", error)) << error;
    EXPECT_EQ(seen, (std::vector<std::string>{"shift before ", "shift after ", "A before ", "A after A",
                                              "123 before A", "123 after A", "1 before A", "1 after A1"}));
}

TEST_F(TypistTest, KeysAreNamedByWhatTheyDo) {
    using Type = nuvaro::Key::KeyType;
    struct Case {
        Type type;
        const char *letter;
        bool uppercase;
        const char *name;
    };
    const Case cases[] = {
            {Type::Character, "q", false, "q"},
            {Type::Character, "q", true, "Q"},
            {Type::Shift, nullptr, false, "shift"},
            {Type::Space, nullptr, true, "space"},
            {Type::Return_Send, nullptr, false, "return"},
            {Type::Return, nullptr, false, "return"},
    };
    for (const Case &c : cases) {
        nuvaro::Key key(c.type);
        if (c.letter) {
            key.setLetter(c.letter);
        }
        EXPECT_EQ(nuvaro_typist::keyName(key, c.uppercase), c.name);
    }
    nuvaro::Key page(Type::ModeChange);
    page.uppercaseKeyCap = "#+=";
    EXPECT_EQ(nuvaro_typist::keyName(page, false), "#+=");
}

}  // namespace
