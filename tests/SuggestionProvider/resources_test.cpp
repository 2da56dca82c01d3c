// The committed dictionaries are exactly what the dictionary compiler makes of the committed word lists.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/SuggestionProvider/provider_test_support.h"
#include "tools/dictc/dictc_command.h"

namespace {

using namespace provider_testing;

// The English multi-word demotion rate that tools/resources/build_resources.sh gives the compiler, read from
// the script so that the rate is chosen in one place; empty when the script sets none.
std::string englishDemotionRate() {
    std::ifstream script(sourceDir() / "tools" / "resources" / "build_resources.sh");
    const std::string setting = "EN_MULTIPLE_WORDS_DEMOTION_RATE=";
    for (std::string line; std::getline(script, line);) {
        if (line.rfind(setting, 0) == 0) return line.substr(setting.size());
    }
    return {};
}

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
        if (lang == "en_US") {
            const std::string rate = englishDemotionRate();
            ASSERT_FALSE(rate.empty()) << "build_resources.sh sets no English demotion rate";
            args.insert(args.end(), {"--multiple-words-demotion-rate", rate});
        }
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
