// Opens arbitrary contents as the nine body files of a format-402 dictionary (beside a valid
// header), then runs lookups and updates on it; inputs whose first byte asks for it also flush,
// plainly and with a garbage collection. The files live in memory where the system allows
// (ver4_fuzz_support.h).
//
// Input: one option byte (bit 0: the header keeps historical information and decays; bit 1: flush),
// then for each of the nine files in directory order (".trie", ".tat", ".freq", the three bigram
// files, the three shortcut files) a 2-byte big-endian length and that many bytes, cut short where
// the input ends.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "fuzz/ver4_fuzz_support.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_dict_buffers.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_dict_constants.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_patricia_trie_policy.h"

using namespace vocabrix;
namespace v402 = vocabrix::backward::v402;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const uint8_t options = data[0];
    const std::string dictDir = fuzzing::freshDictDir("v402", 402, (options & 1) != 0);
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
        fuzzing::writeBytes(dictDir + "/dict" + v402::Ver4DictConstants::FILE_EXTENSIONS[i], data + pos,
                            length);
        pos += length;
    }
    v402::Ver4DictBuffers::Ver4DictBuffersPtr buffers =
            fuzzing::openBuffers<v402::Ver4DictBuffers>(dictDir, FormatUtils::VERSION_402);
    if (buffers) {
        v402::Ver4PatriciaTriePolicy dict(std::move(buffers));
        fuzzing::exercise(&dict, dictDir + "/..", (options & 2) != 0);
    }
    return 0;
}
