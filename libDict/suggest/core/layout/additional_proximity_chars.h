// Extra candidate vowels that a locale adds behind a typed vowel: in English a wrong vowel is a
// common slip, so every vowel stands in for the others after the proximity delimiter.
#pragma once

namespace vocabrix {

class AdditionalProximityChars {
  public:
    AdditionalProximityChars() = delete;

    // Number of extra code points for the typed code point under the locale; 0 when none apply.
    // The locale may be null; it is read no further than the two characters compared.
    static int getAdditionalCharsSize(const char *localeStr, int codePoint);
    // The extra code points in the order they are appended, or null when none apply.
    static const int *getAdditionalChars(const char *localeStr, int codePoint);

  private:
    static constexpr const char *LOCALE_EN_US = "en";
    static constexpr int EN_US_ADDITIONAL_A_SIZE = 4;
    static const int EN_US_ADDITIONAL_A[];
    static constexpr int EN_US_ADDITIONAL_E_SIZE = 4;
    static const int EN_US_ADDITIONAL_E[];
    static constexpr int EN_US_ADDITIONAL_I_SIZE = 4;
    static const int EN_US_ADDITIONAL_I[];
    static constexpr int EN_US_ADDITIONAL_O_SIZE = 4;
    static const int EN_US_ADDITIONAL_O[];
    static constexpr int EN_US_ADDITIONAL_U_SIZE = 4;
    static const int EN_US_ADDITIONAL_U[];

    static bool isEnLocale(const char *localeStr);
};

}  // namespace vocabrix
