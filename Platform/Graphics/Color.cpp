/*
 * Measures how readable one colour is on another, flattens a translucent colour onto a backdrop,
 * and turns hex text into a colour. Contrast rests on luminance, which ignores alpha, so a
 * translucent colour has to go through over before it is compared. The parser reports no error:
 * bad text yields gray, or whatever digits came before the first bad character.
 */
#include "Platform/Graphics/Color.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Platform/Text/Text.h"

namespace ui {

namespace {
// Lower-case letters give -1 too, so the caller must upper-case first; -1 is what ends the scan.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

double Color::relativeLuminance() const {
    // Each channel is taken back from its gamma curve to light before the eye's weights are applied.
    const auto linear = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

double Color::contrastRatio(const Color &a, const Color &b) {
    const double la = a.relativeLuminance(), lb = b.relativeLuminance();
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color Color::over(const Color &bottom) const {
    const auto mix = [this](double top, double below) { return top * alpha + below * (1 - alpha); };
    return rgba(mix(red, bottom.red), mix(green, bottom.green), mix(blue, bottom.blue));
}

Color Color::fromHexString(std::string_view hex) {
    std::string text = ns::uppercased(ns::trimming(hex, ns::CharacterSet::whitespacesAndNewlines()));
    if (!text.empty() && text.front() == '#') text.erase(0, 1);
    if (ns::graphemeCount(text) != 6) return grayColor();
    std::size_t pos = 0;
    // The prefix counts towards the six characters: "0x12AB" leaves four digits, value 0x12AB, so
    // red is 0, green 0x12 and blue 0xAB.
    if (text.size() >= 2 && text[0] == '0' && text[1] == 'X') pos = 2;
    std::uint32_t value = 0;
    // Six characters hold at most six digits: the value cannot overflow.
    for (; pos < text.size() && hexDigit(text[pos]) >= 0; ++pos) {
        value = value * 16 + static_cast<std::uint32_t>(hexDigit(text[pos]));
    }
    return rgba(static_cast<double>((value >> 16) & 0xFF) / 255.0,
                static_cast<double>((value >> 8) & 0xFF) / 255.0, static_cast<double>(value & 0xFF) / 255.0,
                1);
}

}  // namespace ui
