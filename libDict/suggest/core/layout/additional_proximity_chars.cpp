/*
 * Maps a typed vowel, under a locale that begins with "en", to the other four vowels. The size
 * lookup and the array lookup run the same locale test and the same switch, so their answers pair
 * up: 0 with a null pointer, 4 with a table of four. The cases are lower-case letters, so 'A' gets
 * nothing.
 */
#include "libDict/suggest/core/layout/additional_proximity_chars.h"

namespace vocabrix {

// Each table leaves out the vowel it serves. None has a terminator, so the size constant is the
// only bound on reading it.
const int AdditionalProximityChars::EN_US_ADDITIONAL_A[EN_US_ADDITIONAL_A_SIZE] = {'e', 'i', 'o', 'u'};
const int AdditionalProximityChars::EN_US_ADDITIONAL_E[EN_US_ADDITIONAL_E_SIZE] = {'a', 'i', 'o', 'u'};
const int AdditionalProximityChars::EN_US_ADDITIONAL_I[EN_US_ADDITIONAL_I_SIZE] = {'a', 'e', 'o', 'u'};
const int AdditionalProximityChars::EN_US_ADDITIONAL_O[EN_US_ADDITIONAL_O_SIZE] = {'a', 'e', 'i', 'u'};
const int AdditionalProximityChars::EN_US_ADDITIONAL_U[EN_US_ADDITIONAL_U_SIZE] = {'a', 'e', 'i', 'o'};

// A prefix test on two characters: "en" and "en_GB" pass, while "e", "EN" and null fail.
bool AdditionalProximityChars::isEnLocale(const char *localeStr) {
    if (!localeStr) {
        return false;
    }
    // Compares character by character and stops at the first difference, so a locale shorter
    // than "en" (its terminator differs) is never read past its end.
    for (int i = 0; LOCALE_EN_US[i] != '\0'; ++i) {
        if (localeStr[i] != LOCALE_EN_US[i]) {
            return false;
        }
    }
    return true;
}

int AdditionalProximityChars::getAdditionalCharsSize(const char *localeStr, const int codePoint) {
    if (!isEnLocale(localeStr)) {
        return 0;
    }
    switch (codePoint) {
        case 'a':
            return EN_US_ADDITIONAL_A_SIZE;
        case 'e':
            return EN_US_ADDITIONAL_E_SIZE;
        case 'i':
            return EN_US_ADDITIONAL_I_SIZE;
        case 'o':
            return EN_US_ADDITIONAL_O_SIZE;
        case 'u':
            return EN_US_ADDITIONAL_U_SIZE;
        default:
            return 0;
    }
}

const int *AdditionalProximityChars::getAdditionalChars(const char *localeStr, const int codePoint) {
    if (!isEnLocale(localeStr)) {
        return nullptr;
    }
    switch (codePoint) {
        case 'a':
            return EN_US_ADDITIONAL_A;
        case 'e':
            return EN_US_ADDITIONAL_E;
        case 'i':
            return EN_US_ADDITIONAL_I;
        case 'o':
            return EN_US_ADDITIONAL_O;
        case 'u':
            return EN_US_ADDITIONAL_U;
        default:
            return nullptr;
    }
}

}  // namespace vocabrix
