#include "Platform/Text/Text.h"

#include <unicode/ubrk.h>
#include <unicode/ucasemap.h>
#include <unicode/utext.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace ns {

namespace {

struct Decoded {
    char32_t codePoint;  // U+FFFD when ill-formed
    std::size_t length;  // bytes consumed, at least 1
    bool valid;
};

// One step of UTF-8 decoding by the table of well-formed byte sequences; an ill-formed sequence consumes
// its maximal ill-formed part (the lead byte and the continuation bytes that were still acceptable).
Decoded decodeAt(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t needed;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t value;
    if (lead >= 0xC2 && lead <= 0xDF) {
        needed = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        needed = 2;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        needed = 3;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        return {0xFFFD, 1, false};
    }
    std::size_t consumed = 1;
    for (std::size_t i = 0; i < needed; ++i) {
        if (pos + consumed >= text.size()) return {0xFFFD, consumed, false};
        const unsigned char next = byte(pos + consumed);
        if (next < low || next > high) return {0xFFFD, consumed, false};
        value = (value << 6) | (next & 0x3F);
        ++consumed;
        low = 0x80;
        high = 0xBF;
    }
    return {value, consumed, true};
}

void encode(char32_t c, std::string &out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// ICU indexes texts with 32-bit integers; longer texts are cut at code points instead of characters.
bool fitsIcu(std::string_view text) {
    return text.size() <= static_cast<std::size_t>(INT32_MAX);
}

struct BreakIteratorCloser {
    void operator()(UBreakIterator *iterator) const { ubrk_close(iterator); }
};

// The thread's character break iterator set on a whole text for the life of this object. It holds no
// iterator when ICU cannot take the text (too long for its 32-bit offsets, or no iterator to be had); the
// text is then read by code points.
class CharacterBreaks {
  public:
    explicit CharacterBreaks(std::string_view text) {
        if (text.empty() || !fitsIcu(text)) return;
        thread_local std::unique_ptr<UBreakIterator, BreakIteratorCloser> shared;
        UErrorCode status = U_ZERO_ERROR;
        if (!shared) {
            shared.reset(ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status));
            if (U_FAILURE(status)) {
                shared.reset();
                return;
            }
        }
        utext_ = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
        if (U_SUCCESS(status)) ubrk_setUText(shared.get(), utext_, &status);
        if (U_FAILURE(status)) {
            utext_close(utext_);
            utext_ = nullptr;
            return;
        }
        iterator_ = shared.get();
    }
    ~CharacterBreaks() {
        if (iterator_ == nullptr) return;
        // Leave the shared iterator pointing at nothing that could dangle.
        static const UChar nothing[1] = {0};
        UErrorCode status = U_ZERO_ERROR;
        ubrk_setText(iterator_, nothing, 0, &status);
        utext_close(utext_);
    }
    CharacterBreaks(const CharacterBreaks &) = delete;
    CharacterBreaks &operator=(const CharacterBreaks &) = delete;

    UBreakIterator *iterator() const { return iterator_; }

  private:
    UBreakIterator *iterator_ = nullptr;
    UText *utext_ = nullptr;
};

// The boundaries between characters: offsets 0 < b1 < ... < size.
std::vector<std::size_t> graphemeBoundaries(std::string_view text) {
    std::vector<std::size_t> boundaries{0};
    if (text.empty()) return boundaries;
    const CharacterBreaks breaks(text);
    if (breaks.iterator() == nullptr) {
        for (std::size_t pos = 0; pos < text.size();) {
            pos += decodeAt(text, pos).length;
            boundaries.push_back(pos);
        }
        return boundaries;
    }
    for (int32_t next = ubrk_following(breaks.iterator(), 0); next != UBRK_DONE;
         next = ubrk_next(breaks.iterator())) {
        const auto offset = static_cast<std::size_t>(next);
        if (offset > boundaries.back() && offset <= text.size()) boundaries.push_back(offset);
    }
    if (boundaries.back() != text.size()) boundaries.push_back(text.size());
    return boundaries;
}

// Where the last `count` characters of `text` start; 0 when it holds no more. Found by stepping back from
// the end: ICU backs up to a point where its rules are sure of a boundary and reads forward from there, so
// the work grows with the characters stepped over, not with the length of the text before them.
std::size_t startOfLastCharacters(std::string_view text, std::size_t count) {
    if (count == 0 || text.empty()) return text.size();
    const CharacterBreaks breaks(text);
    if (breaks.iterator() == nullptr) {
        const auto boundaries = graphemeBoundaries(text);
        return boundaries.size() - 1 <= count ? 0 : boundaries[boundaries.size() - 1 - count];
    }
    std::size_t start = text.size();
    for (std::size_t stepped = 0; stepped < count && start > 0; ++stepped) {
        const int32_t previous = ubrk_preceding(breaks.iterator(), static_cast<int32_t>(start));
        start = previous == UBRK_DONE || previous < 0
                        ? 0
                        : std::min(static_cast<std::size_t>(previous), start - 1);
    }
    return start;
}

enum class Mapping { Upper, Lower, Title };

std::string mapCase(std::string_view text, Mapping mapping) {
    if (text.empty() || !fitsIcu(text)) return std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    const uint32_t options = mapping == Mapping::Title ? U_TITLECASE_WHOLE_STRING : 0;
    std::unique_ptr<UCaseMap, decltype(&ucasemap_close)> map(ucasemap_open("", options, &status),
                                                             &ucasemap_close);
    if (U_FAILURE(status)) return std::string(text);
    const auto run = [&](char *dest, int32_t capacity, UErrorCode *code) {
        const auto length = static_cast<int32_t>(text.size());
        switch (mapping) {
            case Mapping::Upper:
                return ucasemap_utf8ToUpper(map.get(), dest, capacity, text.data(), length, code);
            case Mapping::Lower:
                return ucasemap_utf8ToLower(map.get(), dest, capacity, text.data(), length, code);
            case Mapping::Title:
                return ucasemap_utf8ToTitle(map.get(), dest, capacity, text.data(), length, code);
        }
        return 0;
    };
    // Case mapping rarely changes lengths by much; a second pass sizes the output exactly when it does.
    std::string result(text.size() + text.size() / 2 + 16, '\0');
    const std::size_t capacity = std::min<std::size_t>(result.size(), INT32_MAX);
    status = U_ZERO_ERROR;
    int32_t length = run(result.data(), static_cast<int32_t>(capacity), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR && length > 0) {
        result.assign(static_cast<std::size_t>(length), '\0');
        status = U_ZERO_ERROR;
        length = run(result.data(), length, &status);
    }
    if (U_FAILURE(status) || length < 0) return std::string(text);
    result.resize(static_cast<std::size_t>(length));
    return result;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const Decoded step = decodeAt(text, pos);
        if (!step.valid) return false;
        pos += step.length;
    }
    return true;
}

std::optional<std::u32string> utf8ToUtf32(std::string_view text) {
    std::u32string result;
    result.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const Decoded step = decodeAt(text, pos);
        if (!step.valid) return std::nullopt;
        result += step.codePoint;
        pos += step.length;
    }
    return result;
}

std::optional<std::string> utf32ToUtf8(std::u32string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char32_t c : text) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        encode(c, result);
    }
    return result;
}

bool isASCII(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const Decoded step = decodeAt(text, pos);
        units += step.codePoint > 0xFFFF ? 2 : 1;
        pos += step.length;
    }
    return units;
}

std::optional<std::size_t> utf8OffsetFromUtf16(std::string_view text, std::size_t utf16Offset) {
    std::size_t units = 0;
    std::size_t pos = 0;
    while (units < utf16Offset) {
        if (pos >= text.size()) return std::nullopt;
        const Decoded step = decodeAt(text, pos);
        units += step.codePoint > 0xFFFF ? 2 : 1;
        pos += step.length;
    }
    if (units != utf16Offset) return std::nullopt;  // between the units of a surrogate pair
    return pos;
}

std::size_t utf16OffsetFromUtf8(std::string_view text, std::size_t byteOffset) {
    std::size_t units = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const Decoded step = decodeAt(text, pos);
        if (pos + step.length > byteOffset) break;
        units += step.codePoint > 0xFFFF ? 2 : 1;
        pos += step.length;
    }
    return units;
}

std::size_t graphemeCount(std::string_view text) {
    return graphemeBoundaries(text).size() - 1;
}

std::vector<std::string_view> graphemes(std::string_view text) {
    const auto boundaries = graphemeBoundaries(text);
    std::vector<std::string_view> result;
    result.reserve(boundaries.size() - 1);
    for (std::size_t i = 1; i < boundaries.size(); ++i) {
        result.push_back(text.substr(boundaries[i - 1], boundaries[i] - boundaries[i - 1]));
    }
    return result;
}

std::string_view lastGrapheme(std::string_view text) {
    return text.substr(startOfLastCharacters(text, 1));
}

std::string_view droppingLastGrapheme(std::string_view text) {
    return text.substr(0, startOfLastCharacters(text, 1));
}

std::string_view lastGraphemes(std::string_view text, std::size_t count) {
    return text.substr(startOfLastCharacters(text, count));
}

std::size_t graphemeBoundaryAtOrBefore(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) return text.size();
    if (offset == 0) return 0;
    const CharacterBreaks breaks(text);
    if (breaks.iterator() == nullptr) {
        const auto boundaries = graphemeBoundaries(text);
        return *(std::upper_bound(boundaries.begin(), boundaries.end(), offset) - 1);
    }
    const auto at = static_cast<int32_t>(offset);
    if (ubrk_isBoundary(breaks.iterator(), at)) return offset;
    // The iterator now stands on the first boundary after the offset; the one before it is the answer, also
    // when the offset lies inside a code point whose start is a boundary.
    const int32_t previous = ubrk_previous(breaks.iterator());
    return previous == UBRK_DONE || previous < 0 ? 0 : std::min(static_cast<std::size_t>(previous), offset);
}

std::string uppercased(std::string_view text) {
    return mapCase(text, Mapping::Upper);
}

std::string lowercased(std::string_view text) {
    return mapCase(text, Mapping::Lower);
}

std::string capitalized(std::string_view text) {
    const CharacterSet &separators = CharacterSet::whitespacesAndNewlines();
    std::string result;
    result.reserve(text.size());
    std::size_t wordStart = 0;
    bool inWord = false;
    for (std::size_t pos = 0; pos < text.size();) {
        const Decoded step = decodeAt(text, pos);
        const bool separator = step.valid && separators.contains(step.codePoint);
        if (separator && inWord) {
            result += mapCase(text.substr(wordStart, pos - wordStart), Mapping::Title);
            inWord = false;
        }
        if (separator) {
            result.append(text.substr(pos, step.length));
        } else if (!inWord) {
            wordStart = pos;
            inWord = true;
        }
        pos += step.length;
    }
    if (inWord) result += mapCase(text.substr(wordStart), Mapping::Title);
    return result;
}

std::string_view trimming(std::string_view text, const CharacterSet &set) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        const Decoded step = decodeAt(text, begin);
        if (!step.valid || !set.contains(step.codePoint)) break;
        begin += step.length;
    }
    std::size_t end = begin;
    // The end of the last code point that is not in the set.
    for (std::size_t pos = begin; pos < text.size();) {
        const Decoded step = decodeAt(text, pos);
        pos += step.length;
        if (!step.valid || !set.contains(step.codePoint)) end = pos;
    }
    return text.substr(begin, end - begin);
}

}  // namespace ns
