// Opens arbitrary bytes as the body of a version-4 dictionary (beside a valid header), then runs
// lookups, updates, flushes and a garbage collection on it. The files live in memory where the
// system allows (ver4_fuzz_support.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/ver4_fuzz_support.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_dict_buffers.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_patricia_trie_policy.h"

using namespace vocabrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string dictDir = fuzzing::freshDictDir("v4", 403, false /* decays */);
    fuzzing::writeBytes(dictDir + "/dict.body", data, size);
    Ver4DictBuffers::Ver4DictBuffersPtr buffers =
            fuzzing::openBuffers<Ver4DictBuffers>(dictDir, FormatUtils::VERSION_403);
    if (buffers) {
        Ver4PatriciaTriePolicy dict(std::move(buffers));
        fuzzing::exercise(&dict, dictDir + "/..", true /* flushes */);
    }
    return 0;
}
