// Arbitrary bytes as a key description file, loaded through the proximity provider as set-up loads
// it: the bytes either make a provider, whose models and keys are then asked, or a runtime error.
// Nothing else may come out: no crash, no other exception, no read past an array.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "SuggestionProvider/proximity_provider.h"
#include "fuzz/scratch_directory.h"
#include "libDict/suggest/core/layout/proximity_info.h"
#include "libDict/utils/output_line_sink.h"

namespace {

// The directory holding the one description file that each input overwrites.
const std::string &descriptionDirectory() {
    static const std::string directory = [] {
        // The provider's line on its destruction, once an input, would flood the fuzzer's output.
        vocabrix::OutputLineSink::install(&vocabrix::OutputLineSink::discarding());
        return fuzz::scratchDirectory().string();
    }();
    return directory;
}

volatile int gSink;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string path = descriptionDirectory() + "/en_US_P_fuzz.json";
    FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) abort();
    std::fclose(file);

    try {
        ProximityProvider provider("en", descriptionDirectory());
        for (const int codePoint : {int{'a'}, int{'q'}, int{'Q'}, int{' '}, 0, -1, 0x10FFFF}) {
            const ProximityProvider::KeyCoordinate *point = provider.getKeyCoordinate(codePoint);
            vocabrix::ProximityInfo *model = provider.getProximity(codePoint);
            if (model != nullptr) {
                const int x = static_cast<int>(
                        point->x == point->x ? std::max(-1e6f, std::min(point->x, 1e6f)) : 0);
                const int y = static_cast<int>(
                        point->y == point->y ? std::max(-1e6f, std::min(point->y, 1e6f)) : 0);
                const int *cell = model->getProximityCodePointsOfCell(x, y);
                if (cell != nullptr) {
                    int sum = 0;
                    for (int i = 0; i < 16; ++i) sum += cell[i];
                    gSink = sum;
                }
                gSink = model->getKeyIndexOf(codePoint) + model->getKeyCount();
            }
        }
    } catch (const std::runtime_error &) {
        // A refused description: the one failure the provider may report.
    }
    return 0;
}
