/*
 * Tests code points for membership in predefined sets. Each accessor returns a reference to one
 * shared constant object that stores only its kind, and `contains` switches on that kind to
 * consult ICU's general category, fixed code points or a Unicode property. No tables are built or
 * stored here.
 */
#include "Platform/Text/CharacterSet.h"

#include <unicode/uchar.h>

#include <cstdint>

namespace ns {

namespace {
bool isNewline(char32_t c) {
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Yields a single bit for the category, so one AND tests several categories at once.
std::uint32_t categoryMask(char32_t c) {
    return U_GET_GC_MASK(static_cast<UChar32>(c));
}
}  // namespace

// The local static is built once, on first use, even with several threads; the other accessors
// work the same way.
const CharacterSet &CharacterSet::alphanumerics() {
    static const CharacterSet set(Kind::Alphanumerics);
    return set;
}

const CharacterSet &CharacterSet::letters() {
    static const CharacterSet set(Kind::Letters);
    return set;
}

const CharacterSet &CharacterSet::decimalDigits() {
    static const CharacterSet set(Kind::DecimalDigits);
    return set;
}

const CharacterSet &CharacterSet::whitespaces() {
    static const CharacterSet set(Kind::Whitespaces);
    return set;
}

const CharacterSet &CharacterSet::newlines() {
    static const CharacterSet set(Kind::Newlines);
    return set;
}

const CharacterSet &CharacterSet::whitespacesAndNewlines() {
    static const CharacterSet set(Kind::WhitespacesAndNewlines);
    return set;
}

const CharacterSet &CharacterSet::punctuationCharacters() {
    static const CharacterSet set(Kind::Punctuation);
    return set;
}

const CharacterSet &CharacterSet::emojiParts() {
    static const CharacterSet set(Kind::EmojiParts);
    return set;
}

bool CharacterSet::contains(char32_t c) const {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    switch (kind_) {
        case Kind::Alphanumerics:
            return (categoryMask(c) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
        case Kind::Letters:
            return (categoryMask(c) & (U_GC_L_MASK | U_GC_M_MASK)) != 0;
        case Kind::DecimalDigits:
            return (categoryMask(c) & U_GC_ND_MASK) != 0;
        case Kind::Whitespaces:
            // The tab is a control character by category, so Zs does not cover it.
            return c == 0x09 || (categoryMask(c) & U_GC_ZS_MASK) != 0;
        case Kind::Newlines:
            return isNewline(c);
        case Kind::WhitespacesAndNewlines:
            // Z covers U+2028 and U+2029, but the other newlines are control characters and need
            // isNewline.
            return c == 0x09 || isNewline(c) || (categoryMask(c) & U_GC_Z_MASK) != 0;
        case Kind::Punctuation:
            return (categoryMask(c) & U_GC_P_MASK) != 0;
        case Kind::EmojiParts:
            return c == 0xFE0E || c == 0xFE0F || c == 0x20E3 ||
                   u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_EXTENDED_PICTOGRAPHIC);
    }
    return false;
}

}  // namespace ns
