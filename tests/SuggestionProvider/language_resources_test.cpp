/*
 * Checks the table that maps a language setting to its dictionary and keyboard description names,
 * through two lookups: languageResources falls back to Arabic for a setting it does not know,
 * while findLanguage returns null. The second test joins those names to the source tree's
 * resources directory, so a renamed entry without its file fails here.
 */
#include "SuggestionProvider/language_resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(LanguageResourcesTest, EachLanguageNamesItsResources) {
    struct Case {
        const char *setting;
        const char *dictionary;
        // The start shared by the description names: "en_US_P_" begins both English pages, while
        // Arabic has one page, so its pattern is the whole name.
        const char *pattern;
        const char *lowerCase;
        const char *upperCase;
    };
    const Case cases[] = {
            {"en", "en_US", "en_US_P_", "en_US_P_113", "en_US_P_81"},
            {"ar", "ar_SA", "ar_SA_P", "ar_SA_P", "ar_SA_P"},
            // Only "en" is English: any other setting reads the Arabic resources.
            {"", "ar_SA", "ar_SA_P", "ar_SA_P", "ar_SA_P"},
            {"EN", "ar_SA", "ar_SA_P", "ar_SA_P", "ar_SA_P"},
            {"fr", "ar_SA", "ar_SA_P", "ar_SA_P", "ar_SA_P"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        const LanguageResources &resources = languageResources(c.setting);
        EXPECT_STREQ(c.dictionary, resources.dictionary);
        EXPECT_STREQ(c.pattern, resources.descriptionPattern);
        EXPECT_STREQ(c.lowerCase, resources.lowerCaseDescription);
        EXPECT_STREQ(c.upperCase, resources.upperCaseDescription);
    }
    // Addresses are compared, not contents: both lookups must hand out the same entry.
    EXPECT_EQ(&languageResources("en"), findLanguage("en"));
    EXPECT_EQ(&languageResources("ar"), findLanguage("ar"));
    EXPECT_EQ(nullptr, findLanguage("fr"));
    EXPECT_EQ(nullptr, findLanguage("EN"));
}

TEST(LanguageResourcesTest, EveryNamedResourceShips) {
    const std::filesystem::path resources = std::filesystem::path(NUVARO_SOURCE_DIR) / "resources";
    for (const char *code : {"en", "ar"}) {
        SCOPED_TRACE(code);
        const LanguageResources *const language = findLanguage(code);
        // Stops the whole test on null, since the lines below dereference the pointer.
        ASSERT_NE(nullptr, language);
        EXPECT_TRUE(std::filesystem::exists(resources / (std::string(language->dictionary) + ".dic")));
        // The table holds bare names, so the extension is added here: "en_US_P_113" becomes
        // en_US_P_113.json.
        EXPECT_TRUE(
                std::filesystem::exists(resources / (std::string(language->lowerCaseDescription) + ".json")));
        EXPECT_TRUE(
                std::filesystem::exists(resources / (std::string(language->upperCaseDescription) + ".json")));
    }
}

}  // namespace
