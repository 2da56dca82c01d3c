// The centre word button's look, computed alone: the built-in looks keep their colours, and under a theme the
// pending title is the theme's text colour wherever it reads on the pending background, else one that reads
// at 4.5 : 1 or more, over bars from black to white and theme texts of every lightness.

#include "Keyboard/View/CentreLook.h"

#include <gtest/gtest.h>

#include "Keyboard/View/SuggestionControllerTable.h"

namespace {

namespace table = nuvaro::suggestion;
using nuvaro::centreLook;
using nuvaro::CentreLook;

ui::Color pendingBackground(bool dark) {
    return dark ? table::pendingBackgroundDark() : table::pendingBackgroundLight();
}

TEST(CentreLook, WithoutAThemeTheBuiltInLooks) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        const CentreLook pending = centreLook(true, dark, std::nullopt, ui::Color::blackColor());
        EXPECT_EQ(pending.title, table::pendingTitleColor());
        EXPECT_EQ(pending.background, pendingBackground(dark));
        const CentreLook plain = centreLook(false, dark, std::nullopt, ui::Color::blackColor());
        EXPECT_EQ(plain.title, ui::Color::whiteColor());
        EXPECT_EQ(plain.background, ui::Color::clearColor());
    }
}

TEST(CentreLook, UnderAThemeThePendingTitleReads) {
    struct Case {
        const char *name;
        const char *text;
        const char *bar;
        bool dark;
        bool keepsText;
    };
    const Case cases[] = {
            // 1.04 : 1 on the light pending background.
            {"light text, light look", "E8F5E9", "1B5E20", false, false},
            // The dark look's pending background lets the dark bar through: 4.3 : 1.
            {"light text, dark look", "E8F5E9", "1B5E20", true, true},
            {"dark text, light look", "3A2A00", "FFD166", false, true},
            {"dark text, dark look", "3A2A00", "FFD166", true, true},
            // Two greys on either side of 3 : 1 on the light pending background (3.02 and 2.98).
            {"a grey just readable, kept", "888888", "FFFFFF", false, true},
            {"a grey just too light", "898989", "FFFFFF", false, false},
            {"white text on a light bar, dark look", "FFFFFF", "F0F0F0", true, false},
            {"dark text on a dark bar, dark look", "202020", "101010", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ui::Color text = ui::Color::fromHexString(c.text);
        const ui::Color bar = ui::Color::fromHexString(c.bar);
        const CentreLook look = centreLook(true, c.dark, text, bar);
        EXPECT_EQ(look.background, pendingBackground(c.dark));
        const ui::Color seen = look.background.over(bar);
        const double kept = ui::Color::contrastRatio(text, seen);
        if (c.keepsText) {
            EXPECT_GE(kept, nuvaro::kThemeTextKeptFrom);
            EXPECT_EQ(look.title, text);
        } else {
            EXPECT_LT(kept, nuvaro::kThemeTextKeptFrom);
            EXPECT_GE(ui::Color::contrastRatio(look.title, seen), 4.5);
        }
        // The plain look gives the theme's colour back.
        const CentreLook plain = centreLook(false, c.dark, text, bar);
        EXPECT_EQ(plain.title, text);
        EXPECT_EQ(plain.background, ui::Color::clearColor());
    }
}

// Every theme gets a pending title that reads: theme texts and bars over the whole range of greys and
// colours, in both looks.
TEST(CentreLook, EveryThemesPendingTitleReads) {
    const double levels[] = {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1};
    int replaced = 0;
    for (const bool dark : {false, true}) {
        for (const double textLevel : levels) {
            for (const double barLevel : levels) {
                for (const ui::Color text :
                     {ui::Color::white(textLevel), ui::Color::rgba(textLevel, 0.6, 0.2)}) {
                    const ui::Color bar = ui::Color::rgba(barLevel, barLevel * 0.8, 0.3);
                    const CentreLook look = centreLook(true, dark, text, bar);
                    const double contrast = ui::Color::contrastRatio(look.title, look.background.over(bar));
                    if (look.title == text) {
                        EXPECT_GE(contrast, nuvaro::kThemeTextKeptFrom) << textLevel << " on " << barLevel;
                    } else {
                        ++replaced;
                        EXPECT_GE(contrast, 4.5) << textLevel << " on " << barLevel;
                    }
                }
            }
        }
    }
    EXPECT_GT(replaced, 0);
}

}  // namespace
