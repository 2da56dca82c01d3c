// Opens arbitrary bytes as the body of a version-4 dictionary (beside a valid header) in a fresh
// temporary directory, then runs lookups, updates, flushes and a garbage collection on it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "libDict/suggest/core/session/prev_words_info.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_dict_buffers.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_patricia_trie_policy.h"
#include "libDict/suggest/policyimpl/dictionary/utils/dict_file_writing_utils.h"

using namespace vocabrix;

namespace {

std::vector<int> cps(const char *text) { return std::vector<int>(text, text + std::char_traits<char>::length(text)); }

void writeBytes(const std::string &path, const uint8_t *data, size_t size) {
    FILE *file = fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return;
    }
    if (size > 0) {
        fwrite(data, 1, size, file);
    }
    fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    char pattern[] = "/tmp/v4-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        return 0;
    }
    const std::string root(pattern);
    const std::string dictDir = root + "/dict";
    if (DictFileWritingUtils::createEmptyDictFile(dictDir.c_str(), 403, cps("en"), nullptr)) {
        writeBytes(dictDir + "/dict.body", data, size);
        std::unique_ptr<const MmappedBuffer> header =
                MmappedBuffer::openBuffer((dictDir + "/dict.header").c_str(), true /* isUpdatable */);
        Ver4DictBuffers::Ver4DictBuffersPtr buffers = Ver4DictBuffers::openVer4DictBuffers(
                (dictDir + "/dict").c_str(), std::move(header), FormatUtils::VERSION_403);
        if (buffers && buffers->isValid()) {
            Ver4PatriciaTriePolicy dict(std::move(buffers));
            const char *const words[] = {"a", "ab", "abc", "the", "zz"};
            for (const char *word : words) {
                const std::vector<int> codePoints = cps(word);
                const int pos = dict.getTerminalPtNodePositionOfWord(codePoints.data(),
                                                                     static_cast<int>(codePoints.size()), false);
                dict.getProbabilityOfPtNode(nullptr, pos);
                dict.getProbabilityOfPtNode(&pos, pos);
                dict.getWordProperty(codePoints.data(), static_cast<int>(codePoints.size()));
                const UnigramProperty property(false, false, false, 100, NO_TIMESTAMP, 0, 0, nullptr);
                dict.addUnigramEntry(codePoints.data(), static_cast<int>(codePoints.size()), &property);
                const PrevWordsInfo prev(codePoints.data(), static_cast<int>(codePoints.size()), false);
                const std::vector<int> target = cps("ab");
                const BigramProperty bigram(&target, 50, NO_TIMESTAMP, 0, 0);
                dict.addNgramEntry(&prev, &bigram);
            }
            int codePoints[WORD_CODE_POINT_LIMIT];
            int count = 0;
            for (int token = dict.getNextWordAndNextToken(0, codePoints, &count); token != 0;
                 token = dict.getNextWordAndNextToken(token, codePoints, &count)) {
            }
            const std::vector<int> removed = cps("abc");
            dict.removeUnigramEntry(removed.data(), 3);
            dict.needsToRunGC(false);
            dict.flush((root + "/plain").c_str());
            dict.flushWithGC((root + "/collected").c_str());
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return 0;
}
