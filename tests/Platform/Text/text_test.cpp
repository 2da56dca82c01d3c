/*
 * Checks the ns text functions: strict conversion between UTF-8 and UTF-32, UTF-16 offsets,
 * grapheme clusters, case mapping, character sets and trimming. Most tests walk a table of literal
 * inputs with their expected results. One builds random strings instead and compares the functions
 * that read from the end of a text with the clusters of the whole text. Many strings are spelled
 * as escaped bytes, so that ill-formed sequences can be given exactly. The tests share no state
 * and can run in any order.
 */
#include "Platform/Text/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(Text, StrictUtf8ToUtf32) {
    struct Case {
        const char *name;
        std::string bytes;
        // nullopt means that the bytes are refused as a whole: a valid start, such as the a before
        // \x80, gives no partial result.
        std::optional<std::u32string> expected;
    };
    // The row with a NUL passes lengths to both constructors, which would otherwise stop at the
    // NUL and compare one character instead of three. The three overlong rows, C0 AF, E0 80 AF and
    // F0 80 80 AF, would all decode to U+002F, whose only permitted form is the single byte 2F.
    const Case cases[] = {
            {"empty", "", U""},
            {"ascii", "abc", U"abc"},
            {"two to four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u00E9\u20AC\U0001F600"},
            {"nul inside", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
            {"highest scalar", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
            {"overlong slash", "\xC0\xAF", std::nullopt},
            {"overlong three bytes", "\xE0\x80\xAF", std::nullopt},
            {"overlong four bytes", "\xF0\x80\x80\xAF", std::nullopt},
            {"encoded surrogate", "\xED\xA0\x80", std::nullopt},
            {"above U+10FFFF", "\xF4\x90\x80\x80", std::nullopt},
            {"F5 lead", "\xF5\x80\x80\x80", std::nullopt},
            {"truncated", "\xE2\x82", std::nullopt},
            {"lone continuation", "a\x80", std::nullopt},
            {"FF byte", "\xFF", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ns::utf8ToUtf32(c.bytes), c.expected);
        EXPECT_EQ(ns::isValidUtf8(c.bytes), c.expected.has_value());
        // Accepted text must encode back to the same bytes. This can be asked of each valid row
        // because a scalar has just one permitted UTF-8 form.
        if (c.expected) {
            EXPECT_EQ(ns::utf32ToUtf8(*c.expected), c.bytes);
        }
    }
    // The values are both ends of the surrogate range, the first one above U+10FFFF and the
    // largest that fits in 32 bits. Each follows a valid letter, so a single bad unit must fail
    // the whole string.
    for (char32_t bad : {char32_t(0xD800), char32_t(0xDFFF), char32_t(0x110000), char32_t(0xFFFFFFFF)}) {
        EXPECT_EQ(ns::utf32ToUtf8(std::u32string(U"a") + bad), std::nullopt) << static_cast<unsigned>(bad);
    }
}

TEST(Text, Utf16LengthsAndOffsets) {
    const std::string text = "a\xF0\x9F\x98\x80\xC3\xA9";  // a, U+1F600, U+00E9
    EXPECT_EQ(ns::utf16Length(""), 0u);
    // U+1F600 needs a surrogate pair, so the 1 + 4 + 2 bytes are 1 + 2 + 1 units.
    EXPECT_EQ(ns::utf16Length(text), 4u);
    EXPECT_EQ(ns::utf16Length("\xE2\x80\xA2"), 1u);
    // The literal is split because a hex escape takes in every hex digit that follows it: \xFFb
    // would be read as one escape.
    EXPECT_EQ(ns::utf16Length("a\xFF"
                              "b"),
              3u);  // an ill-formed byte reads as one U+FFFD
    struct Case {
        std::size_t utf16;
        std::optional<std::size_t> byte;
    };
    // Unit 2 falls between the halves of the surrogate pair and has no byte offset. Unit 3 is byte
    // 5, after the one-byte a and the four-byte emoji. Unit 4 is byte 7, the end of the text,
    // which still counts as an offset, while 5 lies beyond it.
    const Case cases[] = {{0, 0}, {1, 1}, {2, std::nullopt}, {3, 5}, {4, 7}, {5, std::nullopt}};
    for (const auto &c : cases) {
        EXPECT_EQ(ns::utf8OffsetFromUtf16(text, c.utf16), c.byte) << c.utf16;
        if (c.byte) {
            EXPECT_EQ(ns::utf16OffsetFromUtf8(text, *c.byte), c.utf16);
        }
    }
    EXPECT_EQ(ns::utf16OffsetFromUtf8(text, 3), 1u);    // inside the emoji: counts from its start
    EXPECT_EQ(ns::utf16OffsetFromUtf8(text, 100), 4u);  // past the end: the whole length
}

TEST(Text, GraphemeClusters) {
    struct Case {
        const char *name;
        std::string text;
        std::size_t count;
        std::string last;
    };
    // Regional indicators pair from the left: three of them make one flag and one left over, so
    // the count is 2 and the last cluster is the third indicator alone. An ill-formed byte is a
    // cluster of its own.
    const Case cases[] = {
            {"empty", "", 0, ""},
            {"letters", "abc", 3, "c"},
            {"CR LF is one", "a\r\n", 2, "\r\n"},
            {"LF CR is two", "\n\r", 2, "\r"},
            {"combining acute", "cafe\xCC\x81", 4, "e\xCC\x81"},
            {"two combining marks", "a\xCC\x81\xCC\xA3", 1, "a\xCC\x81\xCC\xA3"},
            {"family ZWJ sequence",
             "x\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", 2,
             "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"},
            {"skin tone", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 1, "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"},
            {"two flags", "\xF0\x9F\x87\xAE\xF0\x9F\x87\xB3\xF0\x9F\x87\xBA\xF0\x9F\x87\xB8", 2,
             "\xF0\x9F\x87\xBA\xF0\x9F\x87\xB8"},
            {"three regional indicators", "\xF0\x9F\x87\xAE\xF0\x9F\x87\xB3\xF0\x9F\x87\xBA", 2,
             "\xF0\x9F\x87\xBA"},
            {"keycap", "1\xEF\xB8\x8F\xE2\x83\xA3", 1, "1\xEF\xB8\x8F\xE2\x83\xA3"},
            {"hangul syllable from jamo", "\xE1\x84\x80\xE1\x85\xA1", 1, "\xE1\x84\x80\xE1\x85\xA1"},
            {"ill-formed byte", "ab\xFF", 3, "\xFF"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ns::graphemeCount(c.text), c.count);
        EXPECT_EQ(ns::lastGrapheme(c.text), c.last);
        // Both functions must cut the text at the same byte. For an empty text both parts are
        // empty.
        EXPECT_EQ(std::string(ns::droppingLastGrapheme(c.text)) + std::string(ns::lastGrapheme(c.text)),
                  c.text);
        std::string joined;
        // The joined clusters must equal the input, so no byte may be lost, repeated or replaced
        // by U+FFFD, ill-formed ones included.
        for (auto g : ns::graphemes(c.text)) joined += g;
        EXPECT_EQ(joined, c.text);
        EXPECT_EQ(ns::graphemes(c.text).size(), c.count);
    }
}

// The characters read from the end of a text are those that the whole text's clusters end with, on texts
// where the end alone does not tell: runs of regional indicators (their pairing counts from the first),
// emoji sequences joined by ZWJ, modifiers and variation selectors, combining marks after a separator, Hangul
// jamo, CR LF, prepended marks, ill-formed bytes; each after a long run of plain text as well. So is the
// boundary at or before each offset, inside a code point too.
TEST(Text, CharactersFromTheEndAreThoseOfTheWholeText) {
    // Some pieces are only parts of a sequence, and neighbours can complete each other: \xC3
    // followed by \x80 is the valid letter U+00C0. Random joining therefore also tests how broken
    // bytes turn into whole characters.
    const std::vector<std::string> pieces = {
            "a",
            " ",
            ".",
            "\r",
            "\n",
            "\t",
            "\xD8\xB3",          // letters, separators, Arabic
            "\xF0\x9F\x87\xBA",  // a regional indicator
            "\xE2\x80\x8D",      // ZWJ
            "\xF0\x9F\x91\xA8",
            "\xF0\x9F\x91\xA9",  // man, woman
            "\xF0\x9F\x8F\xBD",
            "\xEF\xB8\x8F",
            "\xE2\x83\xA3",  // skin tone, VS16, keycap
            "\xCC\x81",
            "\xD9\x8E",  // combining acute, fatha
            "\xE1\x84\x80",
            "\xE1\x85\xA1",
            "\xE1\x86\xA8",  // Hangul L, V, T
            "\xD8\x80",      // an Arabic prepended mark
            "\xE2\x9D\xA4",
            "\xF0\x9F\x98\x80",  // heart, grinning face
            "\xFF",
            "\xE2\x82",
            "\xC3",
            "\x80",  // ill-formed bytes
    };
    // The sequence of mt19937 is fixed by the standard, and % is used below instead of a library
    // distribution, so this seed gives the same strings on each platform and a failure can be
    // repeated.
    std::mt19937 random(20240611);
    for (int round = 0; round < 3000; ++round) {
        std::string text = round % 3 == 0 ? std::string(200, 'x') : std::string();
        const std::size_t length = random() % 14;
        for (std::size_t i = 0; i < length; ++i) text += pieces[random() % pieces.size()];
        SCOPED_TRACE(testing::PrintToString(text));
        // The views must point into text itself: the offsets below come from subtracting
        // text.data() from a view's data(). Changing text while they are in use would break them.
        const std::vector<std::string_view> whole = ns::graphemes(text);
        ASSERT_EQ(ns::lastGrapheme(text), whole.empty() ? "" : whole.back());
        const std::size_t lastStart = whole.empty() ? 0 : whole.back().data() - text.data();
        ASSERT_EQ(ns::droppingLastGrapheme(text), std::string_view(text).substr(0, lastStart));
        // The counts run from 0, which must give an empty view, to one more than there are
        // characters, which must give the whole text.
        for (std::size_t count = 0; count <= whole.size() + 1; ++count) {
            // Skips the middle of a long text, where the plain letters are: with 210 characters
            // the counts tried are 0 to 19 and then 209, 210 and 211.
            if (count == 20 && whole.size() > 40) count = whole.size() - 1;  // the start of a long text
            const std::size_t start = count == 0 ? text.size()
                                      : count >= whole.size()
                                              ? 0
                                              : whole[whole.size() - count].data() - text.data();
            ASSERT_EQ(ns::lastGraphemes(text, count), std::string_view(text).substr(start)) << count;
        }
        // The byte offsets of the cluster edges in rising order, which upper_bound needs. For an a
        // followed by U+1F600 they are 0, 1 and 5.
        std::vector<std::size_t> boundaries{0};
        for (const std::string_view character : whole) {
            boundaries.push_back(static_cast<std::size_t>(character.data() - text.data()) + character.size());
        }
        // Long texts start at 190, ten plain letters before the varied part. The last offset is
        // one past the end and must give the end itself.
        for (std::size_t offset = round % 3 == 0 ? 190 : 0; offset <= text.size() + 1; ++offset) {
            // upper_bound finds the first boundary beyond the offset, and the one before it is the
            // answer: with boundaries 0, 1 and 5, offset 3 finds 5 and steps back to 1. There is
            // always one to step back to, because 0 is in the list.
            const std::size_t expected =
                    *(std::upper_bound(boundaries.begin(), boundaries.end(), std::min(offset, text.size())) -
                      1);
            ASSERT_EQ(ns::graphemeBoundaryAtOrBefore(text, offset), expected) << offset;
        }
    }
}

TEST(Text, CaseMapping) {
    struct Case {
        std::string text;
        std::string upper;
        std::string lower;
        std::string capital;
    };
    // Mapping can change the number of characters: one sharp s becomes SS. Capitalizing also
    // lowers the rest of a word, so wORLD gives World. A new word starts after a space or a tab,
    // but not after an apostrophe or a digit, so don't gives Don't and 1abc stays as it is. Arabic
    // has no case and comes back unchanged.
    const Case cases[] = {
            {"", "", "", ""},
            {"hello wORLD", "HELLO WORLD", "hello world", "Hello World"},
            {"stra\xC3\x9F"
             "e",
             "STRASSE",
             "stra\xC3\x9F"
             "e",
             "Stra\xC3\x9F"
             "e"},
            {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9", "\xC3\x89t\xC3\xA9"},
            // The title-case form of dz differs from its capital.
            {"\xC7\x86", "\xC7\x84", "\xC7\x86", "\xC7\x85"},
            {"1abc", "1ABC", "1abc", "1abc"},
            {"don't stop\tnow", "DON'T STOP\tNOW", "don't stop\tnow", "Don't Stop\tNow"},
            {"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85",
             "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85"},
            {"I", "I", "i", "I"},  // no language rules: no dotless i
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ns::uppercased(c.text), c.upper);
        EXPECT_EQ(ns::lowercased(c.text), c.lower);
        EXPECT_EQ(ns::capitalized(c.text), c.capital);
    }
}

TEST(Text, CharacterSets) {
    using ns::CharacterSet;
    struct Case {
        const CharacterSet &set;
        char32_t character;
        bool member;
    };
    // Membership reaches far beyond ASCII: combining marks count as letters, and the no-break
    // space is whitespace, but the zero-width space U+200B is not. The characters 1 and # can
    // begin a keycap emoji, yet are no emoji parts by themselves. Values that are not Unicode
    // scalars, such as a lone surrogate or 0x110000, must give false.
    const Case cases[] = {
            {CharacterSet::alphanumerics(), U'a', true},
            {CharacterSet::alphanumerics(), U'7', true},
            {CharacterSet::alphanumerics(), U'\u0628', true},  // Arabic letter
            {CharacterSet::alphanumerics(), U'\u0301', true},  // combining mark
            {CharacterSet::alphanumerics(), U'\u0663', true},  // Arabic-Indic digit
            {CharacterSet::alphanumerics(), U'\U0001F600', false},
            {CharacterSet::alphanumerics(), U'_', false},
            {CharacterSet::alphanumerics(), char32_t(0xD83D), false},  // a lone surrogate unit
            {CharacterSet::whitespaces(), U' ', true},
            {CharacterSet::whitespaces(), U'\t', true},
            {CharacterSet::whitespaces(), U'\u00A0', true},
            {CharacterSet::whitespaces(), U'\n', false},
            {CharacterSet::newlines(), U'\n', true},
            {CharacterSet::newlines(), U'\r', true},
            {CharacterSet::newlines(), U'\u2028', true},
            {CharacterSet::newlines(), U' ', false},
            {CharacterSet::whitespacesAndNewlines(), U'\u3000', true},
            {CharacterSet::whitespacesAndNewlines(), U'\u0085', true},
            {CharacterSet::whitespacesAndNewlines(), U'\u200B', false},
            {CharacterSet::punctuationCharacters(), U'.', true},
            {CharacterSet::punctuationCharacters(), U'\u060C', true},  // Arabic comma
            {CharacterSet::punctuationCharacters(), U'$', false},
            {CharacterSet::punctuationCharacters(), char32_t(0x110000), false},
            {CharacterSet::letters(), U'Q', true},
            {CharacterSet::letters(), U'\u0628', true},  // Arabic letter
            {CharacterSet::letters(), U'\u0301', true},  // combining mark
            {CharacterSet::letters(), U'7', false},
            {CharacterSet::letters(), U'\u0663', false},  // Arabic-Indic digit
            {CharacterSet::letters(), U'\'', false},
            {CharacterSet::decimalDigits(), U'7', true},
            {CharacterSet::decimalDigits(), U'\u0663', true},   // Arabic-Indic digit
            {CharacterSet::decimalDigits(), U'\u00B2', false},  // superscript two: a number, no digit
            {CharacterSet::decimalDigits(), U'a', false},
            {CharacterSet::decimalDigits(), char32_t(0xDC00), false},  // a lone surrogate unit
            {CharacterSet::emojiParts(), U'\U0001F600', true},
            {CharacterSet::emojiParts(), U'\u2764', true},       // heavy black heart, a symbol
            {CharacterSet::emojiParts(), U'\u2139', true},       // information source, a letter
            {CharacterSet::emojiParts(), U'\uFE0F', true},       // emoji presentation
            {CharacterSet::emojiParts(), U'\uFE0E', true},       // text presentation
            {CharacterSet::emojiParts(), U'\u20E3', true},       // the keycap's enclosing mark
            {CharacterSet::emojiParts(), U'\U0001F3FD', false},  // a skin tone: a modifier, no picture
            {CharacterSet::emojiParts(), U'1', false},
            {CharacterSet::emojiParts(), U'#', false},
            {CharacterSet::emojiParts(), U'a', false},
            {CharacterSet::emojiParts(), U'\u0628', false},         // Arabic letter
            {CharacterSet::emojiParts(), U'\u0301', false},         // combining mark
            {CharacterSet::emojiParts(), U'\uFE00', false},         // another variation selector
            {CharacterSet::emojiParts(), char32_t(0xD83D), false},  // a lone surrogate unit
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.set.contains(c.character), c.member) << std::hex << static_cast<unsigned>(c.character);
    }
}

TEST(Text, TrimmingAndAscii) {
    const auto &set = ns::CharacterSet::whitespacesAndNewlines();
    EXPECT_EQ(ns::trimming(" \t#ff8000\n", set), "#ff8000");
    // The no-break space and the line separator U+2028 belong to the set too. The space between a
    // and b stays, because only the ends are trimmed.
    EXPECT_EQ(ns::trimming("\xC2\xA0 a b \xE2\x80\xA8", set), "a b");
    EXPECT_EQ(ns::trimming(" \n ", set), "");
    // An ill-formed byte is not a member of the set, so trimming stops at it and keeps it as it
    // stands.
    EXPECT_EQ(ns::trimming("\xFF ", set), "\xFF");
    EXPECT_TRUE(ns::isASCII("abc1 "));
    EXPECT_FALSE(ns::isASCII("caf\xC3\xA9"));
}

}  // namespace
