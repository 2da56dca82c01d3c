/*
 * Converts text between UTF-8 bytes and vectors of code points. Decoding goes one sequence at a
 * time: the lead byte fixes the length and the range allowed for the second byte, and the bytes
 * after that must be plain continuations. decodeStoredString runs that decoder first and then
 * applies the limits of a stored string to its result. encodeUtf8 goes the other way and
 * substitutes a replacement character where it cannot encode a value, so it has no failure result.
 */
#include "tools/dictc/code_point_text.h"

#include <cstddef>

namespace vocabrix::dictc {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

bool decodeUtf8(std::string_view text, std::vector<int> *out) {
    std::size_t i = 0;
    const std::size_t size = text.size();
    while (i < size) {
        const unsigned char b0 = static_cast<unsigned char>(text[i]);
        if (b0 < 0x80) {
            out->push_back(b0);
            i += 1;
            continue;
        }
        int length = 0;
        int codePoint = 0;
        // Bounds of the second byte per lead byte: they exclude overlong forms, surrogates and
        // values above U+10FFFF in one comparison.
        unsigned char secondMin = 0x80;
        unsigned char secondMax = 0xBF;
        // C0 and C1 could only begin overlong forms, so two-byte leads start at C2. Those two,
        // stray continuation bytes and F5 to FF match no branch and are refused.
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2;
            codePoint = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3;
            codePoint = b0 & 0x0F;
            // E0 A0 80 is U+0800, the first value that needs three bytes; ED 9F BF is U+D7FF, the
            // last before the surrogates.
            if (b0 == 0xE0) secondMin = 0xA0;
            if (b0 == 0xED) secondMax = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4;
            codePoint = b0 & 0x07;
            // F0 90 80 80 is U+10000 and F4 8F BF BF is U+10FFFF, the two ends of the four-byte
            // range.
            if (b0 == 0xF0) secondMin = 0x90;
            if (b0 == 0xF4) secondMax = 0x8F;
        } else {
            return false;
        }
        // Must come before the reads below. The loop condition keeps i below size, so the
        // subtraction cannot wrap.
        if (size - i < static_cast<std::size_t>(length)) {
            return false;
        }
        const unsigned char b1 = static_cast<unsigned char>(text[i + 1]);
        if (b1 < secondMin || b1 > secondMax) {
            return false;
        }
        // Each continuation byte adds six bits. E2 82 AC: 2, then (2 << 6) | 2 = 0x82, then (0x82
        // << 6) | 0x2C = 0x20AC.
        codePoint = (codePoint << 6) | (b1 & 0x3F);
        for (int k = 2; k < length; ++k) {
            const unsigned char b = static_cast<unsigned char>(text[i + k]);
            if (!isContinuation(b)) {
                return false;
            }
            codePoint = (codePoint << 6) | (b & 0x3F);
        }
        out->push_back(codePoint);
        i += length;
    }
    return true;
}

bool isControlCodePoint(int codePoint) {
    return (codePoint >= 0 && codePoint < 0x20) || (codePoint >= 0x7F && codePoint <= 0x9F);
}

bool decodeStoredString(std::string_view text, const char *what, int maxCodePointCount, std::vector<int> *out,
                        std::string *message) {
    // decodeUtf8 appends, so leftovers from an earlier call would otherwise count as part of this
    // string.
    out->clear();
    if (!decodeUtf8(text, out)) {
        *message = std::string(what) + " is not valid UTF-8";
        return false;
    }
    if (out->empty()) {
        *message = std::string(what) + " is empty";
        return false;
    }
    for (const int codePoint : *out) {
        if (isControlCodePoint(codePoint)) {
            static const char HEX[] = "0123456789ABCDEF";
            // Two digits are enough because control code points end at 0x9F; a TAB is reported as
            // U+0009.
            std::string hex = "U+00";
            hex += HEX[(codePoint >> 4) & 0xF];
            hex += HEX[codePoint & 0xF];
            *message = std::string(what) + " contains the control character " + hex;
            return false;
        }
    }
    // The limit counts code points, not bytes.
    if (static_cast<int>(out->size()) > maxCodePointCount) {
        *message = std::string(what) + " has " + std::to_string(out->size()) + " characters, more than " +
                   std::to_string(maxCodePointCount);
        return false;
    }
    return true;
}

std::string encodeUtf8(const std::vector<int> &codePoints) {
    std::string text;
    for (int c : codePoints) {
        // c is a copy, so the caller's vector stays unchanged. The substitution comes before the
        // length is chosen, and U+FFFD then takes the three-byte branch.
        if (c < 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            text += static_cast<char>(0xE0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (c >> 18));
            text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

}  // namespace vocabrix::dictc
