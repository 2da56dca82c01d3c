// Turning the compiler's UTF-8 input into the code points a dictionary stores, with the checks that
// keep every stored string readable by the engine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vocabrix::dictc {

// Strict UTF-8: rejects overlong forms, surrogates, values above U+10FFFF and truncated sequences,
// so two spellings of one word can never become two words. Appends to *out; false on the first
// malformed byte (what was appended before it stays).
bool decodeUtf8(std::string_view text, std::vector<int> *out);

// C0 controls, DEL and C1 controls. A stored string ends at the byte 0x1F, so that one would cut a
// word short when it is read back; the others are never typed text. None of them may appear in a
// word, a shortcut target or a header value.
bool isControlCodePoint(int codePoint);

// Decodes `text` and checks it as a stored string of 1..maxCodePointCount code points without
// control characters. On failure returns false and writes a message naming `what` to *message.
bool decodeStoredString(std::string_view text, const char *what, int maxCodePointCount, std::vector<int> *out,
                        std::string *message);

// The code points back as UTF-8, for messages. Values outside Unicode come out as U+FFFD.
std::string encodeUtf8(const std::vector<int> &codePoints);

}  // namespace vocabrix::dictc
