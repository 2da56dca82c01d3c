#pragma once

// The platform's predefined character sets, over Unicode scalar values by general category, and the one
// set of code points that make a picture of the character they stand in.

namespace ns {

class CharacterSet {
  public:
    // Letters, marks and numbers (L*, M*, N*).
    static const CharacterSet &alphanumerics();
    // Letters and marks (L*, M*).
    static const CharacterSet &letters();
    // Decimal digits of every script (Nd).
    static const CharacterSet &decimalDigits();
    // Space separators (Zs) and the tab.
    static const CharacterSet &whitespaces();
    // U+000A to U+000D, U+0085, U+2028 and U+2029.
    static const CharacterSet &newlines();
    // All separators (Z*), the tab and the newlines.
    static const CharacterSet &whitespacesAndNewlines();
    // Punctuation (P*).
    static const CharacterSet &punctuationCharacters();
    // What makes an emoji of a character: a code point with Unicode's Extended_Pictographic property
    // (U+2139 "information source", a letter by its category, is one), the presentation selectors U+FE0E
    // and U+FE0F, and the keycap's enclosing mark U+20E3 ("1", U+FE0F, U+20E3 is the keycap one).
    static const CharacterSet &emojiParts();

    // False for surrogate code points and values above U+10FFFF.
    bool contains(char32_t character) const;

  private:
    enum class Kind {
        Alphanumerics,
        Letters,
        DecimalDigits,
        Whitespaces,
        Newlines,
        WhitespacesAndNewlines,
        Punctuation,
        EmojiParts
    };
    explicit constexpr CharacterSet(Kind kind) : kind_(kind) {}
    Kind kind_;
};

}  // namespace ns
