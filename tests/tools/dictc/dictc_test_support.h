// Helpers shared by the compiler's tests: a private temporary directory per test, files in it, and
// sources built from inline tab-separated text.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tools/dictc/dictionary_source.h"

namespace vocabrix::dictc::testing_support {

using TempDir = nuvaro_test::TempDir;

inline std::vector<std::uint8_t> readBytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A source read from inline file contents, with the header values "en_US" and 0. Fails the test
// when a reader rejects the text.
inline DictionarySource makeSource(const std::string &words, const std::string &bigrams = "",
                                   const std::string &shortcuts = "") {
    DictionarySource source;
    source.wordsFile = "words.tsv";
    source.bigramsFile = "bigrams.tsv";
    source.shortcutsFile = "shortcuts.tsv";
    source.locale = {'e', 'n', '_', 'U', 'S'};
    CompileError error;
    EXPECT_TRUE(readWordList(words, source.wordsFile, &source.words, &error)) << error.toString();
    EXPECT_TRUE(readBigramList(bigrams, source.bigramsFile, &source.bigrams, &error)) << error.toString();
    EXPECT_TRUE(readShortcutList(shortcuts, source.shortcutsFile, &source.shortcuts, &error))
            << error.toString();
    return source;
}

// Bytes written readably: hex bytes and 'quoted ASCII', separated by spaces, e.g. "01 10 'ab' 1F".
inline std::vector<std::uint8_t> fixtureBytes(const std::string &text) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
        } else if (text[i] == '\'') {
            const std::size_t end = text.find('\'', i + 1);
            for (std::size_t k = i + 1; k < end; ++k) bytes.push_back(static_cast<std::uint8_t>(text[k]));
            i = end + 1;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
            i += 2;
        }
    }
    return bytes;
}

inline std::string hexOf(const std::vector<std::uint8_t> &bytes) {
    static const char HEX[] = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        if (!text.empty()) text += ' ';
        text += HEX[byte >> 4];
        text += HEX[byte & 0xF];
    }
    return text;
}

// The trie area of a compiled file: everything after the header size that the file itself gives.
inline std::vector<std::uint8_t> trieOf(const std::vector<std::uint8_t> &file) {
    if (file.size() < 12) return {};
    const std::size_t headerSize = (std::size_t{file[8]} << 24) | (std::size_t{file[9]} << 16) |
                                   (std::size_t{file[10]} << 8) | file[11];
    if (headerSize > file.size()) return {};
    return std::vector<std::uint8_t>(file.begin() + static_cast<std::ptrdiff_t>(headerSize), file.end());
}

}  // namespace vocabrix::dictc::testing_support
