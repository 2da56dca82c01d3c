// Opens arbitrary bytes as a format-2 dictionary and runs every reading operation over it: lookups,
// child expansion, word rebuilding, bigram and shortcut iteration, properties and enumeration.
//
// An input that starts with the dictionary magic number is the whole file. Any other input is the
// trie area, put behind a sound header that is stretched so that the file ends on a page boundary,
// with an inaccessible page after the mapping: a read past the end of the file then faults.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/scratch_directory.h"
#include "tests/libDict/suggest/policyimpl/dictionary/structure/v2/format2_test_support.h"

namespace {

const std::string &dictionaryPath() {
    static const std::string path = (fuzz::scratchDirectory() / "input.dict").string();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::vector<uint8_t> input(data, data + size);
    const bool wholeFile =
            size >= 4 && data[0] == 0x9B && data[1] == 0xC1 && data[2] == 0x3A && data[3] == 0xFE;
    const std::vector<uint8_t> file =
            wholeFile ? input : vocabrix::format2_test::makeFormat2File(input, true /* pageAligned */);

    // Lookups of short words taken from the input itself, as well as of the words found.
    std::vector<std::vector<int>> words;
    for (size_t i = 0; i + 1 < size && words.size() < 8; i += 3) {
        words.push_back({data[i], data[i + 1]});
    }
    words.push_back({});
    words.push_back(std::vector<int>(vocabrix::WORD_CODE_POINT_LIMIT + 1, 'a'));

    vocabrix::format2_test::OpenedDictionary dictionary(dictionaryPath(), file);
    if (dictionary.policy() != nullptr) {
        vocabrix::format2_test::exerciseDictionary(dictionary.policy(), words);
    }
    unlink(dictionaryPath().c_str());
    return 0;
}
