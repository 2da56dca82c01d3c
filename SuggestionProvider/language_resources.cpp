/*
 * Holds the language table and two lookups over it, one answering null for an unlisted code and
 * the other falling back to the Arabic entry.
 */
#include "SuggestionProvider/language_resources.h"

#include <iterator>

namespace {

const LanguageResources LANGUAGES[] = {
        {"en", "en_US", "en_US_P_", "en_US_P_113", "en_US_P_81"},
        // One description serves both cases of the Arabic page.
        {"ar", "ar_SA", "ar_SA_P", "ar_SA_P", "ar_SA_P"},
};
// These refer to rows by position, so reordering the table would change which entry is the
// fallback.
const LanguageResources &ENGLISH = LANGUAGES[0];
const LanguageResources &ARABIC = LANGUAGES[1];

}  // namespace

const LanguageResources *findLanguage(const std::string &code) {
    for (const LanguageResources &language : LANGUAGES) {
        if (code == language.code) {
            return &language;
        }
    }
    return nullptr;
}

const LanguageResources &languageResources(const std::string &code) {
    return code == ENGLISH.code ? ENGLISH : ARABIC;
}
