// The committed dictionaries are exactly what the dictionary compiler makes of the committed word lists.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/SuggestionProvider/provider_test_support.h"
#include "tools/dictc/dictc_command.h"

namespace {

using namespace provider_testing;

TEST(LanguageResourcesTest, DictionariesAreReproducibleFromTheWordLists) {
    // The fixed date and description, and the English multi-word demotion rate, that
    // tools/resources/build_resources.sh gives the compiler.
    for (const std::string &lang : {std::string("en_US"), std::string("ar_SA")}) {
        SCOPED_TRACE(lang);
        TempDir dir;
        const std::filesystem::path lists = resourcesDir() / lang;
        std::vector<std::string> args = {"--words",
                                         (lists / "words.tsv").string(),
                                         "--bigrams",
                                         (lists / "bigrams.tsv").string(),
                                         "--shortcuts",
                                         (lists / "shortcuts.tsv").string(),
                                         "--locale",
                                         lang,
                                         "--date",
                                         "1767225600",
                                         "--description",
                                         "NuvaroKeyboardSDK " + lang + " dictionary",
                                         "-o",
                                         dir.file("built.dic")};
        if (lang == "en_US") args.insert(args.end(), {"--multiple-words-demotion-rate", "55"});
        std::ostringstream out, err;
        ASSERT_EQ(vocabrix::dictc::runDictc(args, out, err), 0) << err.str();
        const std::string committed = readFile((resourcesDir() / (lang + ".dic")).string());
        ASSERT_FALSE(committed.empty()) << "resources/" << lang << ".dic is missing";
        EXPECT_TRUE(readFile(dir.file("built.dic")) == committed)
                << "resources/" << lang << ".dic differs from its word lists; rebuild it with "
                << "tools/resources/build_resources.sh --dictionaries";
    }
}

}  // namespace
