// Helpers of the version-4 dictionary tests: creating, opening and inspecting dictionary
// directories inside a per-test temporary directory.
#pragma once

#include <sys/stat.h>

#include <utility>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libDict/suggest/core/dictionary/property/bigram_property.h"
#include "libDict/suggest/core/dictionary/property/unigram_property.h"
#include "libDict/suggest/core/session/prev_words_info.h"
#include "libDict/suggest/policyimpl/dictionary/header/header_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_patricia_trie_policy.h"
#include "libDict/suggest/policyimpl/dictionary/utils/dict_file_writing_utils.h"
#include "libDict/suggest/policyimpl/dictionary/utils/format_utils.h"
#include "libDict/suggest/policyimpl/dictionary/utils/mmapped_buffer.h"
#include "tests/libDict/suggest/policyimpl/dictionary/header/header_test_support.h"
#include "tests/libDict/suggest/policyimpl/dictionary/utils/storage_test_support.h"

namespace vocabrix::testing_support {

using Attributes = std::map<std::string, std::string>;

// Keys and values both go through cps, because the header's map holds code points where the tests
// write plain strings. An empty input gives an empty map, which createDict still passes on by
// address, so the header never receives a null map from here.
inline HeaderPolicy::AttributeMap toAttributeMap(const Attributes &attributes) {
    HeaderPolicy::AttributeMap map;
    for (const auto &[key, value] : attributes) {
        map[cps(key)] = cps(value);
    }
    return map;
}

// An empty dictionary directory "<dir>/<name>" of the version.
inline std::string createDict(const TempDir &tempDir, const std::string &name, const int version = 403,
                              const Attributes &attributes = {}) {
    const std::string dictDir = tempDir.file(name);
    const HeaderPolicy::AttributeMap map = toAttributeMap(attributes);
    // The locale is fixed to en_US for every test dictionary. A failure comes back as an empty
    // path, which a caller can test with empty() before it tries to open anything.
    if (!DictFileWritingUtils::createEmptyDictFile(dictDir.c_str(), version, cps("en_US"), &map)) {
        return std::string();
    }
    return dictDir;
}

// The buffer set of a dictionary directory ("<dir>/<name>") opened as the factory opens it, without
// going through it, so that the tests of this layer do not depend on the search layer. Empty when the
// directory does not open or the set is not valid.
template <class Buffers>
typename Buffers::Ver4DictBuffersPtr openBuffers(const std::string &dictDir, const bool isUpdatable = true) {
    // The files inside the directory repeat its name: "/tmp/t/dict" gives the name "dict", the
    // prefix "/tmp/t/dict/dict" and the header file "/tmp/t/dict/dict.header". Without a slash,
    // rfind returns npos, and npos + 1 wraps to 0, so the whole string is the name. A trailing
    // slash would leave the name empty.
    const std::string name = dictDir.substr(dictDir.rfind('/') + 1);
    const std::string prefix = dictDir + "/" + name;
    std::unique_ptr<const MmappedBuffer> header =
            MmappedBuffer::openBuffer((prefix + ".header").c_str(), isUpdatable);
    if (!header) {
        return nullptr;
    }
    const ReadOnlyByteArrayView bytes = header->getReadOnlyByteArrayView();
    // The version comes from the header's own bytes, not from the caller. This has to happen
    // before the next statement, which moves the header away; the view only points into that
    // buffer.
    const FormatUtils::FORMAT_VERSION version =
            FormatUtils::detectFormatVersion(bytes.data(), static_cast<int>(bytes.size()));
    typename Buffers::Ver4DictBuffersPtr buffers =
            Buffers::openVer4DictBuffers(prefix.c_str(), std::move(header), version);
    if (!buffers || !buffers->isValid()) {
        return nullptr;
    }
    return buffers;
}

// The structure over openBuffers.
template <class Policy, class Buffers>
std::unique_ptr<Policy> openPolicy(const std::string &dictDir, const bool isUpdatable = true) {
    typename Buffers::Ver4DictBuffersPtr buffers = openBuffers<Buffers>(dictDir, isUpdatable);
    // The policy takes over the buffers. A failed open ends here as null, so no policy is ever
    // built over missing buffers and callers need only one check.
    return buffers ? std::make_unique<Policy>(std::move(buffers)) : nullptr;
}

inline std::unique_ptr<Ver4PatriciaTriePolicy> openDict(const std::string &dictDir,
                                                        const bool isUpdatable = true) {
    return openPolicy<Ver4PatriciaTriePolicy, Ver4DictBuffers>(dictDir, isUpdatable);
}

// A word as a caller adds it; its time and level matter only where the dictionary keeps history.
inline UnigramProperty unigram(const int probability, const bool isNotAWord = false,
                               const std::vector<UnigramProperty::ShortcutProperty> *shortcuts = nullptr,
                               const int timestamp = NO_TIMESTAMP, const int level = 0) {
    return UnigramProperty(false, isNotAWord, false, probability, timestamp, level, 0, shortcuts);
}

inline bool addWord(DictionaryStructureWithBufferPolicy *const dict, const std::string &word,
                    const int probability) {
    const std::vector<int> codePoints = cps(word);
    const UnigramProperty property = unigram(probability);
    // The word goes in without a time and at level 0, the defaults of unigram. A test that needs a
    // word to survive the ageing of a dictionary with history has to build the property itself and
    // give both.
    return dict->addUnigramEntry(codePoints.data(), static_cast<int>(codePoints.size()), &property);
}

inline bool removeWord(DictionaryStructureWithBufferPolicy *const dict, const std::string &word) {
    const std::vector<int> codePoints = cps(word);
    return dict->removeUnigramEntry(codePoints.data(), static_cast<int>(codePoints.size()));
}

inline int findWord(const DictionaryStructureWithBufferPolicy *const dict, const std::string &word) {
    const std::vector<int> codePoints = cps(word);
    return dict->getTerminalPtNodePositionOfWord(codePoints.data(), static_cast<int>(codePoints.size()),
                                                 false);
}

inline int wordProbability(const DictionaryStructureWithBufferPolicy *const dict, const std::string &word) {
    // The null argument means no previous word, so this asks for the word's own probability;
    // ngramProbability passes a position there instead. The result of findWord is not checked, so
    // a word that is not in the dictionary reaches getProbabilityOfPtNode with whatever position
    // the lookup gave.
    return dict->getProbabilityOfPtNode(nullptr, findWord(dict, word));
}

inline PrevWordsInfo prevWord(const std::string &word, const bool isBeginningOfSentence = false) {
    static const int noCodePoint = NO_CODE_POINT;
    const std::vector<int> codePoints = cps(word);
    // data() of an empty vector may be null, so an empty word points at a static placeholder with
    // length 0 instead. exercise relies on this for the beginning of a sentence, which it writes
    // as prevWord("", true).
    return PrevWordsInfo(codePoints.empty() ? &noCodePoint : codePoints.data(),
                         static_cast<int>(codePoints.size()), isBeginningOfSentence);
}

// An n-gram as a caller adds it; its time, level and count matter only where the dictionary keeps
// history.
inline bool addNgram(DictionaryStructureWithBufferPolicy *const dict, const PrevWordsInfo &prev,
                     const std::string &word, const int probability, const int timestamp = NO_TIMESTAMP,
                     const int level = 0, const int count = 0) {
    const std::vector<int> target = cps(word);
    const BigramProperty property(&target, probability, timestamp, level, count);
    return dict->addNgramEntry(&prev, &property);
}

inline bool removeNgram(DictionaryStructureWithBufferPolicy *const dict, const PrevWordsInfo &prev,
                        const std::string &word) {
    const std::vector<int> target = cps(word);
    return dict->removeNgramEntry(&prev, target.data(), static_cast<int>(target.size()));
}

// The n-gram probability of (prev, word), or -1.
inline int ngramProbability(const DictionaryStructureWithBufferPolicy *const dict, const PrevWordsInfo &prev,
                            const std::string &word) {
    // One slot is enough because prevWord describes a single previous word. It starts as "no
    // position", so a previous word that cannot be found leaves it that way and the function
    // answers -1 without asking for a probability.
    int prevPos[1] = {NO_DICT_POSITION};
    prev.getPrevWordsTerminalPtNodePos(dict, prevPos, false);
    if (prevPos[0] == NO_DICT_POSITION) {
        return NO_PROBABILITY_VALUE;
    }
    return dict->getProbabilityOfPtNode(prevPos, findWord(dict, word));
}

inline int property(DictionaryStructureWithBufferPolicy *const dict, const std::string &query) {
    char result[32] = {};
    dict->getProperty(query.c_str(), static_cast<int>(query.size()), result, sizeof(result));
    // The buffer starts zeroed, so a query that writes nothing leaves an empty string, reported as
    // -999 to keep it apart from a real 0 or -1. Text that is not a number makes std::stoi throw,
    // which fails the test.
    return std::stoi(result[0] == '\0' ? std::string("-999") : std::string(result));
}

inline std::vector<std::string> allWords(DictionaryStructureWithBufferPolicy *const dict) {
    std::vector<std::string> words;
    int codePoints[WORD_CODE_POINT_LIMIT];
    int token = 0;
    // Token 0 both starts the walk and ends it, so the call has to come before the check; a loop
    // testing first would never run. count is reset on each round, so a call that yields no word
    // adds nothing.
    do {
        int count = 0;
        token = dict->getNextWordAndNextToken(token, codePoints, &count);
        if (count > 0) {
            // Each code point is narrowed to one char, not encoded as UTF-8: 97, 98 becomes "ab",
            // but a code point above 127 would not come back as the string it was added from. The
            // words compared this way should be ASCII.
            words.emplace_back(codePoints, codePoints + count);
        }
    } while (token != 0);
    return words;
}

inline bool addWordWithShortcut(DictionaryStructureWithBufferPolicy *const dict, const std::string &word,
                                const int probability, const std::string &shortcut,
                                const int shortcutProbability) {
    const std::vector<int> target = cps(shortcut);
    // The shortcut and the property refer to their data by address, so target and shortcuts are
    // named locals that live until addUnigramEntry has returned.
    const std::vector<UnigramProperty::ShortcutProperty> shortcuts = {
            UnigramProperty::ShortcutProperty(&target, shortcutProbability)};
    const UnigramProperty property = unigram(probability, false, &shortcuts);
    const std::vector<int> codePoints = cps(word);
    return dict->addUnigramEntry(codePoints.data(), static_cast<int>(codePoints.size()), &property);
}

// A flushed dictionary of the structure's format with words, n-grams and shortcuts in every file and
// section; empty when it cannot be made.
template <class Policy, class Buffers>
std::string createFilledDict(const TempDir &tempDir, const int version, const std::string &name = "dict") {
    const std::string dictDir = createDict(tempDir, name, version);
    auto dict = openPolicy<Policy, Buffers>(dictDir);
    if (!dict) {
        return std::string();
    }
    // The shared beginnings make the trie branch and let words end inside longer ones: "the"
    // within "then" and "there", "a" within "ab" and "abc". "xyz" shares nothing with them. The
    // results of the additions are not checked here.
    for (const char *word : {"the", "then", "there", "a", "ab", "abc", "xyz"}) {
        addWord(dict.get(), word, 100);
    }
    // Words come first so that both ends of each n-gram exist. "the" gets a list of two entries
    // and "a" a list of one, while the other words have none. "xyz" is then added a second time,
    // which gives the existing word its shortcut.
    addNgram(dict.get(), prevWord("the"), "there", 50);
    addNgram(dict.get(), prevWord("the"), "abc", 60);
    addNgram(dict.get(), prevWord("a"), "the", 70);
    addWordWithShortcut(dict.get(), "xyz", 90, "abc", 15);
    return dict->flush(dictDir.c_str()) ? dictDir : std::string();
}

// Everything a caller may do with an opened dictionary, writing only below scratchDir; none of it may
// crash or hang.
template <class Policy>
void exercise(Policy *const dict, const std::string &scratchDir) {
    // "q" is not among the words of createFilledDict, so each lookup also runs with a missing
    // word. The results are dropped: what counts is that every call returns.
    for (const char *word : {"the", "then", "there", "a", "ab", "abc", "xyz", "q"}) {
        wordProbability(dict, word);
        ngramProbability(dict, prevWord("the"), word);
        const std::vector<int> codePoints = cps(word);
        dict->getWordProperty(codePoints.data(), static_cast<int>(codePoints.size()));
        dict->getShortcutPositionOfPtNode(findWord(dict, word));
    }
    allWords(dict);
    // The changes follow the reads and mix new with existing: "thx" is new and then serves as an
    // n-gram target and a shortcut, "ab" is there already, and "then" is removed before it is
    // added again with a shortcut.
    addWord(dict, "thx", 10);
    addWord(dict, "ab", 20);
    addNgram(dict, prevWord("the"), "thx", 30);
    addNgram(dict, prevWord("a"), "ab", 30);
    addNgram(dict, prevWord("", true), "the", 40);
    removeNgram(dict, prevWord("the"), "abc");
    removeWord(dict, "then");
    addWordWithShortcut(dict, "then", 30, "thx", 3);
    dict->needsToRunGC(false);
    // Each write has its own directory below scratchDir, so neither replaces the files the
    // dictionary was opened from. The collection goes last because it may change the open
    // dictionary's lists in place.
    dict->flush((scratchDir + "/plain").c_str());
    dict->flushWithGC((scratchDir + "/collected").c_str());
}

inline int fileMode(const std::string &path) {
    struct stat st;
    // The mask drops the file type and keeps the permission bits, so a regular file with mode
    // 0100600 gives 0600. A path that stat cannot read gives -1, which no mode can equal.
    return stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

}  // namespace vocabrix::testing_support
