// Parses arbitrary bytes as a dictionary header: format detection, every attribute the engine reads,
// and write-back. A header the engine wrote must read back as itself: writing what was read from a
// written header gives the same attributes again (the first write may drop what cannot be stored, such
// as empty values).

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "libDict/suggest/policyimpl/dictionary/header/header_policy.h"
#include "libDict/suggest/policyimpl/dictionary/utils/buffer_with_extendable_buffer.h"
#include "libDict/suggest/policyimpl/dictionary/utils/format_utils.h"

using namespace vocabrix;

namespace {

std::optional<std::vector<uint8_t>> writeBack(const HeaderPolicy &header) {
    BufferWithExtendableBuffer out(BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE);
    if (!header.fillInAndWriteHeaderToBuffer(false, header.getUnigramCount(), header.getBigramCount(),
                                             header.getExtendedRegionSize(), &out)) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(out.getTailPosition()));
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(out.readUint(1, static_cast<int>(i)));
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > (1u << 20)) {
        return 0;
    }
    const FormatUtils::FORMAT_VERSION version =
            FormatUtils::detectFormatVersion(data, static_cast<int>(size));
    if (version == FormatUtils::UNKNOWN_VERSION) {
        return 0;
    }
    const HeaderPolicy header(data, version);
    int value[32];
    header.readHeaderValueOrQuestionMark(HeaderPolicy::LOCALE_KEY, value, 32);
    (void)header.supportsBeginningOfSentence();
    (void)header.getMultiWordCostMultiplier();

    const auto first = writeBack(header);
    if (!first) {
        return 0;  // format-2 headers are never written back
    }
    if (FormatUtils::detectFormatVersion(first->data(), static_cast<int>(first->size())) != version) {
        abort();
    }
    const HeaderPolicy reread(first->data(), version);
    const auto second = writeBack(reread);
    if (!second) {
        abort();
    }
    const HeaderPolicy rereadAgain(second->data(), version);
    // "date" is restamped from the engine clock on every write.
    HeaderPolicy::AttributeMap a = *reread.getAttributeMap();
    HeaderPolicy::AttributeMap b = *rereadAgain.getAttributeMap();
    const std::vector<int> dateKey(HeaderPolicy::DATE_KEY,
                                   HeaderPolicy::DATE_KEY + strlen(HeaderPolicy::DATE_KEY));
    a.erase(dateKey);
    b.erase(dateKey);
    if (a != b) {
        abort();
    }
    return 0;
}
