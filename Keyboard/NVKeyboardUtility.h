// Whether the system's colour emoji font can draw a text; the suggestion controller places a candidate emoji
// on a suggestion button only when it can.
//
// The keyboard names that font "AppleColorEmoji". Where that font does not exist, the name stands for the
// system's colour emoji font (the substitution lives in one table in NVKeyboardUtility.cpp) and the question
// goes to fontconfig and FreeType: is there a glyph for every character of the text?
//
// Characters, not UTF-16 units: the font's character map is asked for code points, so a character outside
// the Basic Multilingual Plane (two UTF-16 units) is looked up once, as itself. Every other unit of valid
// text is a character of its own. A lone surrogate unit names no character and no font has a glyph for it;
// in UTF-8 it can only come as ill-formed bytes, so any text that is not valid UTF-8 gives false.
//
// The answer is false, too, for an empty text (nothing to show) and when the emoji font cannot be found or
// read. No state is kept between calls; any thread may call.
#pragma once

#include <string_view>

namespace nuvaro {

class NVKeyboardUtility {
  public:
    NVKeyboardUtility() = default;

    // True when the colour emoji font, asked for by name at 14 points, has a glyph for every character of
    // `unicode` (UTF-8).
    static bool canDisplayUnicode(std::string_view unicode);
};

}  // namespace nuvaro
