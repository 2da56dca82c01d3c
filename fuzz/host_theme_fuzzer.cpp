// Arbitrary bytes as a host's theme file, read as the snapshot command reads one, and each colour text of
// the theme that comes out read by the one hex-colour reader the keyboard draws with (the whole input too,
// as a colour text a host may hand over directly). The file either gives a theme or is refused with a
// message; a colour text always gives a colour with every component between 0 and 1. Nothing else may
// come out: no crash, no exception, no read past a string.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "Keyboard/KeyboardThemeModel.h"
#include "Platform/Graphics/Color.h"
#include "fuzz/scratch_directory.h"
#include "tools/snapshot/KeyboardScene.h"

namespace {

namespace fs = std::filesystem;

void checkColour(std::string_view text) {
    const ui::Color colour = ui::Color::fromHexString(text);
    for (const double component : {colour.red, colour.green, colour.blue, colour.alpha}) {
        if (!(component >= 0 && component <= 1)) abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string contents(reinterpret_cast<const char *>(data), size);
    checkColour(contents);

    const fs::path path = fuzz::scratchDirectory() / "theme.json";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << contents;
        if (!out) abort();
    }
    std::string error;
    const auto theme = nuvaro_snapshot::readThemeFile(path.string(), error);
    if (!theme) {
        if (error.empty()) abort();
        return 0;
    }
    for (const std::string *text :
         {&theme->keyboardBackgroundColor(), &theme->keyColor(), &theme->suggestionBarColor(),
          &theme->suggestionDividerColor(), &theme->suggestionTextColor(), &theme->keyTextcolor(),
          &theme->keyBorderColor(), &theme->keyUnderLinecolor()}) {
        checkColour(*text);
    }
    return 0;
}
