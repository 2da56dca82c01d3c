// Opens arbitrary contents as the nine body files of a format-402 dictionary (beside a valid
// header) in a fresh temporary directory, then runs lookups and updates on it; inputs whose first
// byte asks for it also flush, plainly and with a garbage collection.
//
// Input: one option byte (bit 0: the header keeps historical information and decays; bit 1: flush),
// then for each of the nine files in directory order (".trie", ".tat", ".freq", the three bigram
// files, the three shortcut files) a 2-byte big-endian length and that many bytes, cut short where
// the input ends.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <iterator>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "libDict/suggest/core/session/prev_words_info.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_dict_buffers.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_dict_constants.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_patricia_trie_policy.h"
#include "libDict/suggest/policyimpl/dictionary/utils/dict_file_writing_utils.h"

using namespace vocabrix;
namespace v402 = vocabrix::backward::v402;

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

void exercise(v402::Ver4PatriciaTriePolicy *const dict, const std::string &root, const bool flushes) {
    const char *const words[] = {"a", "ab", "abc", "the", "zz"};
    for (const char *word : words) {
        const std::vector<int> codePoints = cps(word);
        const int pos = dict->getTerminalPtNodePositionOfWord(codePoints.data(), static_cast<int>(codePoints.size()),
                                                              false);
        dict->getProbabilityOfPtNode(nullptr, pos);
        dict->getProbabilityOfPtNode(&pos, pos);
        dict->getShortcutPositionOfPtNode(pos);
        dict->getWordProperty(codePoints.data(), static_cast<int>(codePoints.size()));
        const std::vector<int> shortcutTarget = cps("zz");
        const std::vector<UnigramProperty::ShortcutProperty> shortcuts = {
                UnigramProperty::ShortcutProperty(&shortcutTarget, 15)};
        const UnigramProperty property(false, false, false, 100, 1000, 0, 1, &shortcuts);
        dict->addUnigramEntry(codePoints.data(), static_cast<int>(codePoints.size()), &property);
        const PrevWordsInfo prev(codePoints.data(), static_cast<int>(codePoints.size()), false);
        const std::vector<int> target = cps("ab");
        const BigramProperty bigram(&target, 50, 1000, 0, 1);
        dict->addNgramEntry(&prev, &bigram);
        dict->removeNgramEntry(&prev, codePoints.data(), static_cast<int>(codePoints.size()));
    }
    int codePoints[WORD_CODE_POINT_LIMIT];
    int count = 0;
    for (int token = dict->getNextWordAndNextToken(0, codePoints, &count); token != 0;
         token = dict->getNextWordAndNextToken(token, codePoints, &count)) {
    }
    dict->needsToRunGC(false);
    if (flushes) {
        dict->flush((root + "/plain").c_str());
        dict->flushWithGC((root + "/collected").c_str());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const uint8_t options = data[0];
    char pattern[] = "/tmp/v402-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        return 0;
    }
    const std::string root(pattern);
    const std::string dictDir = root + "/dict";
    HeaderPolicy::AttributeMap attributes;
    if (options & 1) {
        attributes[cps("USES_FORGETTING_CURVE")] = cps("1");
        attributes[cps("HAS_HISTORICAL_INFO")] = cps("1");
    }
    if (DictFileWritingUtils::createEmptyDictFile(dictDir.c_str(), 402, cps("en"), &attributes)) {
        size_t pos = 1;
        // Every file but the header, in directory order.
        for (size_t i = 1; i < std::size(v402::Ver4DictConstants::FILE_EXTENSIONS); ++i) {
            size_t length = 0;
            if (pos + 2 <= size) {
                length = (static_cast<size_t>(data[pos]) << 8) | data[pos + 1];
                pos += 2;
            } else {
                pos = size;
            }
            length = std::min(length, size - pos);
            writeBytes(dictDir + "/dict" + v402::Ver4DictConstants::FILE_EXTENSIONS[i], data + pos, length);
            pos += length;
        }
        std::unique_ptr<const MmappedBuffer> header =
                MmappedBuffer::openBuffer((dictDir + "/dict.header").c_str(), true /* isUpdatable */);
        v402::Ver4DictBuffers::Ver4DictBuffersPtr buffers = v402::Ver4DictBuffers::openVer4DictBuffers(
                (dictDir + "/dict").c_str(), std::move(header), FormatUtils::VERSION_402);
        if (buffers && buffers->isValid()) {
            v402::Ver4PatriciaTriePolicy dict(std::move(buffers));
            exercise(&dict, root, (options & 2) != 0);
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return 0;
}
