// Opens arbitrary bytes as the body of a version-4 dictionary (beside a valid header), then runs
// lookups, updates, flushes and a garbage collection on it. The files live in memory where the
// system allows (ver4_fuzz_support.h).
//
// Input: one option byte (bit 0: the header keeps historical information and decays), then the
// body file's bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/ver4_fuzz_support.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_dict_buffers.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_patricia_trie_policy.h"

using namespace vocabrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const uint8_t options = data[0];
    const std::string dictDir = fuzzing::freshDictDir("v4", 403, (options & 1) != 0);
    fuzzing::writeBytes(dictDir + "/dict.body", data + 1, size - 1);
    Ver4DictBuffers::Ver4DictBuffersPtr buffers =
            fuzzing::openBuffers<Ver4DictBuffers>(dictDir, FormatUtils::VERSION_403);
    if (buffers) {
        Ver4PatriciaTriePolicy dict(std::move(buffers));
        fuzzing::exercise(&dict, dictDir + "/..", true /* flushes */);
    }
    return 0;
}
