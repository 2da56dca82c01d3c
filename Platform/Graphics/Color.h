#pragma once

// RGBA colours (components from 0 to 1) with the platform's named colours, and the one hex-colour parser
// that every part of the keyboard uses for theme strings.

#include <cstdint>
#include <string_view>

namespace ui {

struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    friend bool operator==(const Color &, const Color &) = default;

    static Color rgba(double red, double green, double blue, double alpha = 1) {
        return {red, green, blue, alpha};
    }
    // A grey of the given white level.
    static Color white(double level, double alpha = 1) { return {level, level, level, alpha}; }

    static Color blackColor() { return white(0); }
    static Color whiteColor() { return white(1); }
    static Color grayColor() { return white(0.5); }
    static Color lightGrayColor() { return white(2.0 / 3.0); }
    static Color darkGrayColor() { return white(1.0 / 3.0); }
    static Color clearColor() { return white(0, 0); }
    // The platform's named blue: pure blue, not the tint colour.
    static Color blueColor() { return rgba(0, 0, 1); }

    Color withAlphaComponent(double newAlpha) const { return {red, green, blue, newAlpha}; }
    // This colour laid over `bottom` by its own alpha, as the renderer composes them: opaque, `bottom`'s
    // channels taken as they are (its alpha is not read).
    Color over(const Color &bottom) const;

    // How light the colour's own channels look, as readability guidelines reckon it: 0 black, 1 white
    // (alpha is not read).
    double relativeLuminance() const;
    // How far apart two opaque colours are for the eye: the ratio of their relative luminances, each plus
    // 0.05, from 1 (alike) to 21 (black on white). Text reads from 4.5, a picture or a large glyph from 3.
    static double contrastRatio(const Color &a, const Color &b);

    // The hex colour rule:
    // 1. white space and newlines are trimmed from both ends and the text is upper-cased;
    // 2. one leading "#" is removed;
    // 3. what remains must be exactly six characters (user-perceived), else the colour is gray;
    // 4. the six characters are scanned from their first one: an optional "0X", then the longest run of
    //    hexadecimal digits, into a value that starts at 0 (no digit read leaves 0, which is black);
    // 5. red, green and blue are bits 16-23, 8-15 and 0-7 of the value over 255; alpha is 1.
    static Color fromHexString(std::string_view hex);
};

}  // namespace ui
