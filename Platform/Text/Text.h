#pragma once

// Text as this layer handles it: UTF-8 in `std::string` (or a view of one) everywhere.
//
// Strict conversions reject what is not Unicode: surrogate code points, values above U+10FFFF, overlong
// and truncated UTF-8 sequences. Every other operation accepts any bytes and reads each ill-formed
// sequence (its maximal ill-formed part) as one U+FFFD, so that bad input never stops it; offsets and
// views it returns are byte positions into the text given, at code point boundaries.
//
// "Character" means a user-perceived character: an extended grapheme cluster (CR LF, a letter with its
// combining marks, an emoji sequence joined by ZWJ, a flag made of two regional indicators).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Text/CharacterSet.h"

namespace ns {

bool isValidUtf8(std::string_view text);
std::optional<std::u32string> utf8ToUtf32(std::string_view text);
std::optional<std::string> utf32ToUtf8(std::u32string_view text);

// True when every byte is below 128 (every code point can be represented in ASCII).
bool isASCII(std::string_view text);

// Length in UTF-16 code units (two for a code point above U+FFFF).
std::size_t utf16Length(std::string_view text);
// The byte offset of a UTF-16 offset; none past the end or between the two units of a surrogate pair.
std::optional<std::size_t> utf8OffsetFromUtf16(std::string_view text, std::size_t utf16Offset);
// The UTF-16 offset of a byte offset; an offset inside a sequence counts from that sequence's start, an
// offset past the end gives the whole length.
std::size_t utf16OffsetFromUtf8(std::string_view text, std::size_t byteOffset);

std::size_t graphemeCount(std::string_view text);
std::vector<std::string_view> graphemes(std::string_view text);
// The last character; empty for an empty text.
std::string_view lastGrapheme(std::string_view text);
// The text without its last character.
std::string_view droppingLastGrapheme(std::string_view text);
// The last `count` characters; the whole text when it holds no more. These three read the text from its end
// and cost what the characters they return cost, however long the text before them: they give the
// characters that `graphemes` finds over the whole text.
std::string_view lastGraphemes(std::string_view text, std::size_t count);
// The last boundary between characters at or before `offset` (the size of the text for an offset past its
// end), found around the offset alone.
std::size_t graphemeBoundaryAtOrBefore(std::string_view text, std::size_t offset);

// Case mapping with the root locale (no language-specific rules); lengths may change ("ß" upper-cases to
// "SS").
std::string uppercased(std::string_view text);
std::string lowercased(std::string_view text);
// Each word (a run delimited by white space and newlines) with its first letter, number or symbol in title
// case and the rest in lower case.
std::string capitalized(std::string_view text);

std::string_view trimming(std::string_view text, const CharacterSet &set);

}  // namespace ns
