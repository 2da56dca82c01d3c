// Code-point forms that matching compares: lower case, base letter without accents, and the
// valid Unicode range. Stateless; every function may be called from any thread.
#pragma once

#include <cstddef>

namespace vocabrix {

// One upper/lower pair of the lower-casing table.
struct LatinCapitalSmallPair {
    unsigned short capital;
    unsigned short small;
};

// Simple lower-case pairs of U+00C0..U+FFFF, sorted ascending by capital, no capital repeated.
// ASCII is lower-cased arithmetically and is not in the table. Defined in the generated
// char_tables_generated.cpp (tools/gen_char_tables.py).
inline constexpr std::size_t SORTED_CHAR_MAP_SIZE = 972;
extern const LatinCapitalSmallPair SORTED_CHAR_MAP[SORTED_CHAR_MAP_SIZE];

class CharUtils {
  public:
    static constexpr int MIN_UNICODE_CODE_POINT = 0;
    static constexpr int MAX_UNICODE_CODE_POINT = 0x10FFFF;

    // Base character (accents and compatibility forms removed) of U+0000..U+04FF; the
    // characters beyond this range are their own base. Defined in char_tables_generated.cpp.
    static constexpr int BASE_CHARS_SIZE = 1280;
    static const unsigned short BASE_CHARS[BASE_CHARS_SIZE];

    CharUtils() = delete;

    // The small form of a capital listed in SORTED_CHAR_MAP, otherwise c unchanged.
    static unsigned short latin_tolower(unsigned short c);

    // Lower-case form used in matching. Values outside the 16-bit table range (negative
    // sentinels, supplementary code points such as emoji, the beginning-of-sentence marker)
    // come back unchanged: lower-casing only their low 16 bits would alias unrelated characters.
    static int toLowerCase(int c) {
        if (c >= 'A' && c <= 'Z') {
            return c + ('a' - 'A');
        }
        if (c >= 0 && c <= 0x7F) {
            return c;
        }
        if (c < 0 || c > 0xFFFF) {
            return c;
        }
        return latin_tolower(static_cast<unsigned short>(c));
    }

    static int toBaseCodePoint(int c) {
        if (c >= 0 && c < BASE_CHARS_SIZE) {
            return BASE_CHARS[c];
        }
        return c;
    }

    static int toBaseLowerCase(int c) { return toLowerCase(toBaseCodePoint(c)); }

    static bool isInUnicodeSpace(int c) { return c >= MIN_UNICODE_CODE_POINT && c <= MAX_UNICODE_CODE_POINT; }
};

}  // namespace vocabrix
