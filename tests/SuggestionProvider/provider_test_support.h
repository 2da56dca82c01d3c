// Test support for the suggestion provider and the bridge: a fresh temporary directory per test,
// small dictionaries compiled by the project's dictionary compiler, copies of the real key
// descriptions, and a bridge environment (a private in-memory settings store and a bundle directory of
// the test's own).
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/UserDefaults.h"
#include "tests/support/temp_dir.h"
#include "tools/dictc/dictc_command.h"

namespace provider_testing {

inline std::filesystem::path sourceDir() {
    return NUVARO_SOURCE_DIR;
}
inline std::filesystem::path resourcesDir() {
    return sourceDir() / "resources";
}

using TempDir = nuvaro_test::TempDir;

inline void writeFile(const std::string &path, const std::string &bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string readFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Compiles word lists (the compiler's TSV formats) into `outPath`; the compiler's messages on failure.
inline std::string compileDictionary(const TempDir &dir, const std::string &outPath, const std::string &words,
                                     const std::string &bigrams = "", const std::string &shortcuts = "",
                                     const std::string &locale = "en_US") {
    writeFile(dir.file("words.tsv"), words);
    writeFile(dir.file("bigrams.tsv"), bigrams);
    writeFile(dir.file("shortcuts.tsv"), shortcuts);
    std::ostringstream out, err;
    const int status = vocabrix::dictc::runDictc(
            {"--words", dir.file("words.tsv"), "--bigrams", dir.file("bigrams.tsv"), "--shortcuts",
             dir.file("shortcuts.tsv"), "--locale", locale, "--date", "1", "-o", outPath},
            out, err);
    return status == 0 ? std::string() : err.str();
}

// The committed key descriptions, copied into `dir`.
inline void copyDescriptions(const std::string &dir, const std::vector<std::string> &names) {
    for (const std::string &name : names) {
        std::filesystem::copy_file(resourcesDir() / name, std::filesystem::path(dir) / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

inline const std::vector<std::string> &allDescriptions() {
    static const std::vector<std::string> names = {"en_US_P_113.json", "en_US_P_81.json", "ar_SA_P.json"};
    return names;
}

// A small English word list that holds the words the tests type.
inline const char *smallEnglishWords() {
    return "the\t250\nhello\t200\nhelp\t150\nheld\t120\nworld\t190\nword\t180\nwould\t170\ncat\t160\n"
           "car\t150\ncart\t140\nreceive\t130\nrelieve\t60\nbecause\t200\nI\t230\ni\t100\tnot_a_word\n"
           "dont\t100\tnot_a_word\ndon't\t180\nthere\t200\nthey\t190\n";
}
inline const char *smallEnglishBigrams() {
    return "the\tworld\t15\nthe\tcat\t10\nthe\tcar\t5\n";
}
inline const char *smallEnglishShortcuts() {
    return "dont\tdon't\t15\ni\tI\t15\n";
}

// The bridge reads the standard settings store and the framework's bundle: each test gets an empty
// in-memory store and a bundle directory of its own, and the bundle goes back to the default after it.
class BridgeEnvironment : public testing::Test {
  protected:
    void SetUp() override {
        // Before the standard store is first made, so that it never touches the user's settings.
        setenv("NUVARO_CONFIG_DIR", settingsDir_.path().c_str(), 1);
        ns::UserDefaults::standard().reset(std::nullopt);
        ns::Bundle::setFrameworkBundlePath(bundle_.path());
    }
    void TearDown() override {
        ns::Bundle::setFrameworkBundlePath("");
        ns::UserDefaults::standard().reset(std::nullopt);
    }

    void setLanguage(const std::string &language) {
        ASSERT_TRUE(ns::UserDefaults::standard().setString("Language", language));
    }
    // The bundle holds the real resources.
    void useRealResources() { ns::Bundle::setFrameworkBundlePath(resourcesDir()); }
    // The bundle holds the real descriptions and a small compiled English dictionary.
    void useSmallEnglishBundle() {
        copyDescriptions(bundle_.path(), allDescriptions());
        ASSERT_EQ(compileDictionary(scratch_, bundle_.file("en_US.dic"), smallEnglishWords(),
                                    smallEnglishBigrams(), smallEnglishShortcuts()),
                  "");
    }

    TempDir settingsDir_;
    TempDir bundle_;
    TempDir scratch_;
};

}  // namespace provider_testing
