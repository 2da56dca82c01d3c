#include "Platform/UI/Font.h"

#include <algorithm>
#include <cmath>

#include "Platform/Text/Text.h"

namespace ui {

cg::Size measureSingleLine(std::string_view text, const Font &font) {
    const auto count = static_cast<cg::Float>(ns::graphemeCount(text));
    return cg::Size{count * font.characterWidth(), font.lineHeight()};
}

cg::Float measureWrappedHeight(std::string_view text, const Font &font, cg::Float width, int maxLines) {
    const cg::Float advance = font.characterWidth();
    std::size_t perLine = 1;
    if (advance > 0 && std::isfinite(width) && width > advance) {
        perLine = static_cast<std::size_t>(std::floor(width / advance));
    }
    std::size_t lines = 0;
    std::size_t run = 0;
    bool any = false;
    for (std::string_view g : ns::graphemes(text)) {
        any = true;
        if (g == "\n" || g == "\r\n" || g == "\r") {
            lines += std::max<std::size_t>(1, (run + perLine - 1) / perLine);
            run = 0;
            continue;
        }
        ++run;
    }
    lines += std::max<std::size_t>(1, (run + perLine - 1) / perLine);
    if (!any) {
        lines = 1;
    }
    if (maxLines > 0) {
        lines = std::min<std::size_t>(lines, static_cast<std::size_t>(maxLines));
    }
    return static_cast<cg::Float>(lines) * font.lineHeight();
}

}  // namespace ui
