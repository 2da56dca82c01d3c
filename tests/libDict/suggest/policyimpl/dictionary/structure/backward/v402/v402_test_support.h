// Helpers of the format-402 dictionary tests: creating, opening and damaging ten-file dictionary
// directories inside a per-test temporary directory. The word-level helpers are shared with the
// version-4 tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_dict_constants.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_patricia_trie_policy.h"
#include "tests/libDict/suggest/policyimpl/dictionary/structure/v4/ver4_test_support.h"

namespace vocabrix::testing {

using V402Policy = backward::v402::Ver4PatriciaTriePolicy;
using V402Buffers = backward::v402::Ver4DictBuffers;
using V402Constants = backward::v402::Ver4DictConstants;

// An empty format-402 dictionary directory "<dir>/<name>".
inline std::string createDict402(const TempDir &tempDir, const std::string &name = "dict",
                                 const Attributes &attributes = {}) {
    return createDict(tempDir, name, 402, attributes);
}

// The ten file names of the dictionary directory, header first.
inline std::vector<std::string> dictFileNames(const std::string &name = "dict") {
    std::vector<std::string> names;
    for (const char *extension : V402Constants::FILE_EXTENSIONS) {
        names.push_back(name + extension);
    }
    return names;
}

// Opens a format-402 directory the way the factory does, without going through it.
inline std::unique_ptr<V402Policy> openDict402(const std::string &dictDir, const bool isUpdatable = true) {
    const std::string name = dictDir.substr(dictDir.rfind('/') + 1);
    const std::string prefix = dictDir + "/" + name;
    std::unique_ptr<const MmappedBuffer> header = MmappedBuffer::openBuffer((prefix + ".header").c_str(), isUpdatable);
    if (!header) {
        return nullptr;
    }
    const ReadOnlyByteArrayView bytes = header->getReadOnlyByteArrayView();
    const FormatUtils::FORMAT_VERSION version =
            FormatUtils::detectFormatVersion(bytes.data(), static_cast<int>(bytes.size()));
    V402Buffers::Ver4DictBuffersPtr buffers = V402Buffers::openVer4DictBuffers(prefix.c_str(), std::move(header), version);
    if (!buffers || !buffers->isValid()) {
        return nullptr;
    }
    return std::make_unique<V402Policy>(std::move(buffers));
}

inline bool addWordWithShortcut(DictionaryStructureWithBufferPolicy *const dict, const std::string &word,
                                const int probability, const std::string &shortcut, const int shortcutProbability) {
    const std::vector<int> target = cps(shortcut);
    const std::vector<UnigramProperty::ShortcutProperty> shortcuts = {
            UnigramProperty::ShortcutProperty(&target, shortcutProbability)};
    const UnigramProperty property = unigram(probability, false, &shortcuts);
    const std::vector<int> codePoints = cps(word);
    return dict->addUnigramEntry(codePoints.data(), static_cast<int>(codePoints.size()), &property);
}

// A flushed dictionary with words, n-grams and shortcuts in every file.
inline std::string createFilledDict402(const TempDir &tempDir, const std::string &name = "dict") {
    const std::string dictDir = createDict402(tempDir, name);
    auto dict = openDict402(dictDir);
    if (!dict) {
        return std::string();
    }
    for (const char *word : {"the", "then", "there", "a", "ab", "abc", "xyz"}) {
        addWord(dict.get(), word, 100);
    }
    addNgram(dict.get(), prevWord("the"), "there", 50);
    addNgram(dict.get(), prevWord("the"), "abc", 60);
    addNgram(dict.get(), prevWord("a"), "the", 70);
    addWordWithShortcut(dict.get(), "xyz", 90, "abc", 15);
    if (!dict->flush(dictDir.c_str())) {
        return std::string();
    }
    return dictDir;
}

// Everything a caller may do with an opened dictionary; none of it may crash or hang.
inline void exercise402(V402Policy *const dict, const std::string &scratchDir) {
    for (const char *word : {"the", "then", "there", "a", "ab", "abc", "xyz", "q"}) {
        wordProbability(dict, word);
        ngramProbability(dict, prevWord("the"), word);
        const std::vector<int> codePoints = cps(word);
        dict->getWordProperty(codePoints.data(), static_cast<int>(codePoints.size()));
        dict->getShortcutPositionOfPtNode(findWord(dict, word));
    }
    allWords(dict);
    addWord(dict, "thx", 10);
    addWord(dict, "ab", 20);
    addNgram(dict, prevWord("the"), "thx", 30);
    addNgram(dict, prevWord("a"), "ab", 30);
    addNgram(dict, prevWord("", true), "the", 40);
    removeNgram(dict, prevWord("the"), "abc");
    addWordWithShortcut(dict, "then", 30, "thx", 3);
    dict->needsToRunGC(false);
    dict->flush((scratchDir + "/plain").c_str());
    dict->flushWithGC((scratchDir + "/collected").c_str());
}

}  // namespace vocabrix::testing
