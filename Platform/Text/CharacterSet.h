#pragma once

// The platform's predefined character sets, over Unicode scalar values by general category.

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
        Punctuation
    };
    explicit constexpr CharacterSet(Kind kind) : kind_(kind) {}
    Kind kind_;
};

}  // namespace ns
