/*
 * Checks which colours a keyboard key paints on its face, under view, border and text at rest,
 * when pressed or selected, under a stored theme and with a popup open. The tests start from a key
 * with known normal colours, change its state, and then read back what its views hold instead of
 * what was set on the key. Theme values live in the shared user defaults, so a test writes them
 * first and then calls updateColors or a setter on the key; a theme notification reaches the key
 * without such a call.
 */
#include <gtest/gtest.h>

#include "Keyboard/KeyboardThemeModel.h"
#include "Keyboard/View/ShiftShape.h"
#include "tests/Keyboard/View/KeyViewTestSupport.h"

namespace {

using nuvaro::KeyboardKey;
using ui::Color;

class KeyColours : public nuvaro_test::KeyViewTest {};

// None of these four equals a normal colour from colouredKey, so a fallback can't pass for a down
// or theme colour. The tests keep one role for each: red face, green under view, blue border,
// yellow text.
const Color kRed = Color::rgba(1, 0, 0);
const Color kGreen = Color::rgba(0, 1, 0);
const Color kBlue = Color::rgba(0, 0, 1);
const Color kYellow = Color::rgba(1, 1, 0);

// What the six targets show.
struct Shown {
    std::optional<Color> face, under, border, text;
};

Shown shown(const KeyboardKey &key) {
    return {key.displayView->fillColor(), key.underView->fillColor(), key.borderView->strokeColor(),
            key.label->textColor};
}

void expectShown(const KeyboardKey &key, const Shown &expected) {
    const Shown got = shown(key);
    nuvaro_test::expectColor(got.face, expected.face);
    nuvaro_test::expectColor(got.under, expected.under);
    nuvaro_test::expectColor(got.border, expected.border);
    nuvaro_test::expectColor(got.text, expected.text);
    // A shape is optional, and when present it has to follow the text colour, so it has no field
    // of its own in Shown.
    if (key.shape()) {
        nuvaro_test::expectColor(key.shape()->color(), expected.text);
    }
}

// Border and text are both black here, so a mix-up between those two shows only in cases that give
// them different colours.
std::shared_ptr<KeyboardKey> colouredKey() {
    auto key = ui::make<KeyboardKey>(std::nullopt);
    key->setColor(Color::whiteColor());
    key->setUnderColor(Color::grayColor());
    key->setBorderColor(Color::blackColor());
    key->setTextColor(Color::blackColor());
    key->setShape(ui::make<nuvaro::ShiftShape>());
    return key;
}

TEST_F(KeyColours, HexStrings) {
    // The 128.0 keeps the division in floating point; 128 / 255 in integers would give 0 and turn
    // the orange into red.
    const Color orange = Color::rgba(1, 128.0 / 255, 0);
    struct Case {
        std::string hex;
        Color color;
    };
    // Surrounding blanks and line breaks are dropped, then one "#", and six characters must
    // remain, in either letter case. Any other length gives gray: "abc" leaves three, "1234567"
    // seven. "zz0000" passes the length test, so it ends black, not gray.
    const Case cases[] = {
            {"#FF8000", orange},
            {"ff8000", orange},
            {"  #ff8000\n", orange},
            {"\tFF8000 \n", orange},
            {"abc", Color::grayColor()},
            {"1234567", Color::grayColor()},
            {"", Color::grayColor()},
            {"##FF8000", Color::grayColor()},  // one "#" goes, seven characters remain
            {"zz0000", Color::blackColor()},   // the scanner reads nothing from the start
    };
    KeyboardKey key(std::nullopt);
    for (const Case &c : cases) {
        nuvaro_test::expectColor(key.hexStringToUIColor(c.hex), c.color);
    }
}

TEST_F(KeyColours, DownStateTakesTheDownColoursWithFallbacks) {
    struct Case {
        const char *name;
        bool highlighted, selected;
        std::optional<Color> down, downUnder, downBorder, downText;
        Shown expected;
    };
    const Color white = Color::whiteColor(), gray = Color::grayColor(), black = Color::blackColor();
    // Each role falls back separately: in the last row under view and text have no down colour and
    // stay gray and black, while face and border turn red and blue.
    const Case cases[] = {
            {"rest", false, false, kRed, kGreen, kBlue, kYellow, {white, gray, black, black}},
            {"highlighted, all down colours",
             true,
             false,
             kRed,
             kGreen,
             kBlue,
             kYellow,
             {kRed, kGreen, kBlue, kYellow}},
            {"selected, all down colours",
             false,
             true,
             kRed,
             kGreen,
             kBlue,
             kYellow,
             {kRed, kGreen, kBlue, kYellow}},
            {"highlighted, none: exactly the normal colours",
             true,
             false,
             {},
             {},
             {},
             {},
             {white, gray, black, black}},
            {"highlighted, some", true, false, kRed, {}, kBlue, {}, {kRed, gray, kBlue, black}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto key = colouredKey();
        // The down colours are set while the key is still at rest, so the pressed rows pass only
        // if the later state change repaints the key.
        key->setDownColor(c.down);
        key->setDownUnderColor(c.downUnder);
        key->setDownBorderColor(c.downBorder);
        key->setDownTextColor(c.downText);
        key->setHighlighted(c.highlighted);
        key->setSelected(c.selected);
        expectShown(*key, c.expected);
    }
}

TEST_F(KeyColours, ThemeStateShowsTheStoredColoursAndKeepsWhatIsNotStored) {
    auto &defaults = ns::UserDefaults::standard();
    auto key = colouredKey();  // normal colours applied
    defaults.setBool("iskeyboardTheme", true);
    defaults.setString("keyColor", "#FF0000");
    key->updateColors();
    expectShown(*key, {kRed, Color::grayColor(), Color::blackColor(), Color::blackColor()});

    // These three come without the "#" that keyColor has; both forms are accepted.
    defaults.setString("keyUnderLinecolor", "00FF00");
    defaults.setString("keyBorderColor", "0000FF");
    defaults.setString("keyTextcolor", "FFFF00");
    key->updateColors();
    expectShown(*key, {kRed, kGreen, kBlue, kYellow});

    // A stored value that is not text is skipped.
    defaults.setInteger("keyColor", 3);
    // With the flag on, the normal white must not reach the face. The number under keyColor
    // supplies no colour either, so the red from the earlier update stays.
    key->setColor(Color::whiteColor());
    EXPECT_EQ(key->displayView->fillColor(), kRed);

    // The flag off (or absent): the normal colours.
    defaults.setBool("iskeyboardTheme", false);
    // The three theme strings are still stored here; the flag alone decides whether they count.
    key->updateColors();
    expectShown(*key, {Color::whiteColor(), Color::grayColor(), Color::blackColor(), Color::blackColor()});
}

TEST_F(KeyColours, APopupFillsTheFaceWithThePopupColourInEveryState) {
    auto key = colouredKey();
    key->setPopupColor(kGreen);
    key->setDownColor(kRed);
    key->showPopup();
    // The red down colour would show in the highlighted round if the popup didn't take precedence
    // over it.
    for (const bool highlighted : {false, true}) {
        key->setHighlighted(highlighted);
        EXPECT_EQ(key->displayView->fillColor(), kGreen);
    }
    // The caption follows the text colour like the label.
    ASSERT_TRUE(key->popupLabel);
    key->setTextColor(kYellow);
    EXPECT_EQ(key->popupLabel->textColor, kYellow);

    ns::UserDefaults::standard().setBool("iskeyboardTheme", true);
    ns::UserDefaults::standard().setString("keyColor", "0000FF");
    // The loop left the key highlighted, so this is a real state change. The stored blue must lose
    // to the popup colour as well.
    key->setHighlighted(false);
    EXPECT_EQ(key->displayView->fillColor(), kGreen);
}

TEST_F(KeyColours, AThemeShowsThroughThePermanentSelectedState) {
    auto &defaults = ns::UserDefaults::standard();
    auto key = colouredKey();
    key->setText("a");
    // The order differs from Shown: the second value, red, gives both popup and face, and the last
    // three colours are text, border and under view.
    auto theme = std::make_shared<nuvaro::KeyboardThemeModel>("#000000", "#FF0000", "", "", "", "#FFFF00",
                                                              "#0000FF", "#00FF00", false);
    ns::NotificationCenter::defaultCenter().post("theameChange", nullptr, theme);
    EXPECT_TRUE(key->isSelected());
    EXPECT_TRUE(defaults.boolForKey("iskeyboardTheme"));
    EXPECT_EQ(key->popupColor(), kRed);
    expectShown(*key, {kRed, kGreen, kBlue, kYellow});
    // The key stays selected throughout, so neither the press nor the release may bring back a
    // normal colour.
    key->setHighlighted(true);
    expectShown(*key, {kRed, kGreen, kBlue, kYellow});
    key->setHighlighted(false);
    expectShown(*key, {kRed, kGreen, kBlue, kYellow});

    // Removal: the flag goes back to false, the down colours go, the still selected key shows its normal
    // colours pressed and at rest.
    ns::NotificationCenter::defaultCenter().post("theameChange");
    EXPECT_FALSE(defaults.boolForKey("iskeyboardTheme"));
    // boolForKey can't tell a stored false from an absent value, so this line proves the flag was
    // written and not removed.
    EXPECT_TRUE(defaults.objectForKey("iskeyboardTheme").has_value());
    EXPECT_TRUE(key->isSelected());
    EXPECT_FALSE(key->downColor() || key->downUnderColor() || key->downBorderColor() || key->downTextColor());
    const Shown normal{Color::whiteColor(), Color::grayColor(), Color::blackColor(), Color::blackColor()};
    expectShown(*key, normal);
    key->setHighlighted(true);
    expectShown(*key, normal);

    // An object that is not a theme counts as a removal.
    ns::NotificationCenter::defaultCenter().post("theameChange", nullptr, theme);
    // The theme posted just before gives this call down colours and a true flag to clear; without
    // it both checks would hold already from the earlier removal.
    ns::NotificationCenter::defaultCenter().post("theameChange", nullptr, std::string("#FF0000"));
    EXPECT_FALSE(key->downColor());
    EXPECT_FALSE(defaults.boolForKey("iskeyboardTheme"));
}

}  // namespace
