// What the fuzz targets of the two updatable formats share: one scratch directory per process on a
// RAM-backed file system where there is one, the header file of a fresh dictionary made once per
// kind, the writing of input files, and the run of lookups, updates and flushes over an opened
// dictionary. An input costs file writes in memory, no directory made or removed, and no repeated
// creation of an empty dictionary.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "fuzz/scratch_directory.h"
#include "libDict/suggest/core/dictionary/property/bigram_property.h"
#include "libDict/suggest/core/dictionary/property/unigram_property.h"
#include "libDict/suggest/core/session/prev_words_info.h"
#include "libDict/suggest/policyimpl/dictionary/utils/dict_file_writing_utils.h"
#include "libDict/suggest/policyimpl/dictionary/utils/mmapped_buffer.h"
#include "libDict/utils/time_keeper.h"

namespace vocabrix::fuzzing {

inline std::vector<int> cps(const char *text) {
    return std::vector<int>(text, text + std::char_traits<char>::length(text));
}

// The process's scratch directory (fuzz/scratch_directory.h) as a string.
inline const std::string &scratchDir() {
    static const std::string path = ::fuzz::scratchDirectory().string();
    return path;
}

// Replaces the file with exactly these bytes.
inline void writeBytes(const std::string &path, const uint8_t *const data, const size_t size) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return;
    }
    size_t written = 0;
    while (written < size) {
        const ssize_t n = write(fd, data + written, size - written);
        if (n <= 0) {
            break;
        }
        written += static_cast<size_t>(n);
    }
    close(fd);
}

// The files of a fresh, empty dictionary of the version and attributes (header first, with their
// extensions), made once per kind in the scratch directory and then read from memory.
inline const std::map<std::string, std::vector<uint8_t>> &emptyDictFiles(const int version,
                                                                         const bool decays) {
    static std::map<std::pair<int, bool>, std::map<std::string, std::vector<uint8_t>>> cache;
    auto &files = cache[{version, decays}];
    if (files.empty()) {
        const std::string dictDir =
                scratchDir() + "/empty-" + std::to_string(version) + (decays ? "-decaying" : "") + "/dict";
        std::filesystem::create_directories(std::filesystem::path(dictDir).parent_path());
        HeaderPolicy::AttributeMap attributes;
        if (decays) {
            attributes[cps("USES_FORGETTING_CURVE")] = cps("1");
            attributes[cps("HAS_HISTORICAL_INFO")] = cps("1");
            // Below what exercise() adds, so that its garbage collection trims words and n-grams.
            attributes[cps("MAX_UNIGRAM_COUNT")] = cps("3");
            attributes[cps("MAX_BIGRAM_COUNT")] = cps("1");
        }
        if (!DictFileWritingUtils::createEmptyDictFile(dictDir.c_str(), version, cps("en"), &attributes)) {
            abort();
        }
        for (const auto &entry : std::filesystem::directory_iterator(dictDir)) {
            const std::string name = entry.path().filename().string();
            FILE *const file = fopen(entry.path().c_str(), "rb");
            std::vector<uint8_t> bytes;
            for (int c = file ? fgetc(file) : EOF; c != EOF; c = fgetc(file)) {
                bytes.push_back(static_cast<uint8_t>(c));
            }
            if (file) {
                fclose(file);
            }
            files[name.substr(name.find('.'))] = bytes;
        }
    }
    return files;
}

// The directory "<scratch>/<name>/dict" holding the empty dictionary's files, ready for an input to
// replace some of them; the same directory for every input of the process.
inline std::string freshDictDir(const std::string &name, const int version, const bool decays) {
    const std::string dictDir = scratchDir() + "/" + name + "/dict";
    std::error_code ignored;
    std::filesystem::create_directories(dictDir, ignored);
    for (const auto &[extension, bytes] : emptyDictFiles(version, decays)) {
        writeBytes(dictDir + "/dict" + extension, bytes.data(), bytes.size());
    }
    return dictDir;
}

// Everything a caller may do with an opened dictionary: lookups, properties, additions and removals
// of words, n-grams and shortcuts, enumeration, and, when asked, a plain flush and a flush with a
// garbage collection into directories beside the input's.
template <class Policy>
void exercise(Policy *const dict, const std::string &outputDir, const bool flushes) {
    // Uses of now, which the forgetting curve of a dictionary that keeps history does not age away.
    const int now = TimeKeeper::peekCurrentTime();
    const char *const words[] = {"a", "ab", "abc", "the", "zz"};
    for (const char *word : words) {
        const std::vector<int> codePoints = cps(word);
        const int length = static_cast<int>(codePoints.size());
        const int pos = dict->getTerminalPtNodePositionOfWord(codePoints.data(), length, false);
        dict->getProbabilityOfPtNode(nullptr, pos);
        dict->getProbabilityOfPtNode(&pos, pos);
        dict->getShortcutPositionOfPtNode(pos);
        dict->getWordProperty(codePoints.data(), length);
        const std::vector<int> shortcutTarget = cps("zz");
        const std::vector<UnigramProperty::ShortcutProperty> shortcuts = {
                UnigramProperty::ShortcutProperty(&shortcutTarget, 15)};
        const UnigramProperty property(false, false, false, 100, now, 0, 1, &shortcuts);
        dict->addUnigramEntry(codePoints.data(), length, &property);
        const PrevWordsInfo prev(codePoints.data(), length, false);
        const std::vector<int> target = cps("ab");
        const BigramProperty bigram(&target, 50, now, 0, 1);
        dict->addNgramEntry(&prev, &bigram);
        dict->removeNgramEntry(&prev, codePoints.data(), length);
    }
    int codePoints[WORD_CODE_POINT_LIMIT];
    int count = 0;
    for (int token = dict->getNextWordAndNextToken(0, codePoints, &count); token != 0;
         token = dict->getNextWordAndNextToken(token, codePoints, &count)) {
    }
    const std::vector<int> removed = cps("abc");
    dict->removeUnigramEntry(removed.data(), 3);
    dict->needsToRunGC(false);
    if (flushes) {
        dict->flush((outputDir + "/plain").c_str());
        dict->flushWithGC((outputDir + "/collected").c_str());
    }
}

// Opens the dictionary directory's buffers as the structure factory does.
template <class Buffers>
typename Buffers::Ver4DictBuffersPtr openBuffers(const std::string &dictDir,
                                                 const FormatUtils::FORMAT_VERSION version) {
    std::unique_ptr<const MmappedBuffer> header =
            MmappedBuffer::openBuffer((dictDir + "/dict.header").c_str(), true /* isUpdatable */);
    typename Buffers::Ver4DictBuffersPtr buffers =
            Buffers::openVer4DictBuffers((dictDir + "/dict").c_str(), std::move(header), version);
    return buffers && buffers->isValid() ? std::move(buffers) : nullptr;
}

}  // namespace vocabrix::fuzzing
