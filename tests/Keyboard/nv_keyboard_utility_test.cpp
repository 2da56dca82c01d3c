#include "Keyboard/NVKeyboardUtility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <type_traits>

#include "Keyboard/NuvaroCallBackString.h"

namespace nuvaro {
namespace {

// The colour emoji font the keyboard's emoji-font name stands for on Debian (fonts-noto-color-emoji, which
// ./nuvaro installs). The expected answers below are what that font's character map gives.
constexpr const char *kEmojiFontFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// Both classes are plain and stateless; hosts may create them.
static_assert(std::is_default_constructible_v<NVKeyboardUtility>);
static_assert(std::is_default_constructible_v<NuvaroCallBackString>);

TEST(NVKeyboardUtilityTest, AnswersWhetherTheEmojiFontHasEveryCharacter) {
    if (!std::filesystem::exists(kEmojiFontFile))
        GTEST_SKIP() << "no colour emoji font at " << kEmojiFontFile;
    struct Case {
        const char *name;
        std::string text;
        bool expected;
    };
    const Case cases[] = {
            // An emoji font draws emoji, not letters.
            {"plain letter", "a", false},
            // U+1F600, two UTF-16 units, looked up as one character.
            {"smiley", "\U0001F600", true},
            // Two regional indicators (F, R), each in the font.
            {"flag", "\U0001F1EB\U0001F1F7", true},
            // Digit one, VARIATION SELECTOR-16, COMBINING ENCLOSING KEYCAP. The font has the digit and the
            // keycap mark, but reaches the emoji form of the variation selector through its sequence table,
            // not through its character map: the selector on its own has no glyph, so the rule says no.
            {"keycap sequence", "1\uFE0F\u20E3", false},
            // The same keycap without the selector: every character has a glyph.
            {"keycap without selector", "1\u20E3", true},
            {"two emoji", "\U0001F600\U0001F44D", true},
            {"one character without a glyph", "\U0001F600a", false},
            {"empty text", "", false},
            // A surrogate written as UTF-8 (a lone UTF-16 unit) and other ill-formed bytes name no character.
            {"lone surrogate", "\xED\xA0\x80", false},
            {"truncated sequence", "\xF0\x9F\x98", false},
            {"smiley then a stray byte", "\U0001F600\xFF", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(NVKeyboardUtility::canDisplayUnicode(c.text), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace nuvaro
