#include "Keyboard/NVKeyboardUtility.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define NUVARO_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NUVARO_LEAK_CHECKED 1
#endif
#endif
#ifdef NUVARO_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

#include "Platform/Text/Text.h"

namespace nuvaro {

namespace {

// The font the keyboard asks for, at the size it asks for it.
constexpr std::string_view kEmojiFontName = "AppleColorEmoji";
constexpr double kEmojiFontSize = 14.0;

// Font names the keyboard uses, with the family that stands for each on this system. The only place that
// knows which font answers for the colour emoji font.
struct FontSubstitute {
    std::string_view name;
    const char *family;
};
constexpr FontSubstitute kFontSubstitutes[] = {
        {"AppleColorEmoji", "Noto Color Emoji"},
};

struct FontFile {
    std::string path;
    int index = 0;
};

struct PatternDeleter {
    void operator()(FcPattern *pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

bool hasFamily(FcPattern *pattern, const char *family) {
    FcChar8 *value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        if (FcStrCmpIgnoreCase(value, reinterpret_cast<const FcChar8 *>(family)) == 0) return true;
    }
    return false;
}

// Loads the system's font configuration once per process. Fontconfig loses a small block of its own while
// it parses that configuration; the leak checker is told to look away for this one step only, so that a
// leak of ours (a pattern not destroyed, say) is still reported.
void loadFontConfiguration() {
    static std::once_flag once;
    std::call_once(once, [] {
#ifdef NUVARO_LEAK_CHECKED
        __lsan::ScopedDisabler leaksOfTheLibrary;
#endif
        FcInit();
    });
}

// The file of the font that stands for `name`. Fontconfig always offers some font; one that is not of the
// wanted family would answer for the wrong font, so it counts as not found.
std::optional<FontFile> locateFont(std::string_view name) {
    const char *family = nullptr;
    for (const FontSubstitute &substitute : kFontSubstitutes) {
        if (substitute.name == name) family = substitute.family;
    }
    if (family == nullptr) return std::nullopt;

    loadFontConfiguration();
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) return std::nullopt;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8 *>(family));
    FcPatternAddDouble(pattern.get(), FC_SIZE, kEmojiFontSize);
    if (!FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern)) return std::nullopt;
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match || result != FcResultMatch || !hasFamily(match.get(), family)) return std::nullopt;

    FcChar8 *file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
        return std::nullopt;
    }
    FontFile found{reinterpret_cast<const char *>(file), 0};
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &found.index) != FcResultMatch) found.index = 0;
    return found;
}

// Whether the face's Unicode character map has a glyph for every code point.
bool hasGlyphs(const FontFile &font, const std::u32string &codePoints) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return false;
    bool all = false;
    FT_Face face = nullptr;
    if (FT_New_Face(library, font.path.c_str(), font.index, &face) == 0) {
        // The glyph size plays no part in which characters the font covers; only the character map is read.
        if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) {
            all = true;
            for (const char32_t codePoint : codePoints) {
                if (FT_Get_Char_Index(face, static_cast<FT_ULong>(codePoint)) == 0) {
                    all = false;
                    break;
                }
            }
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return all;
}

}  // namespace

bool NVKeyboardUtility::canDisplayUnicode(std::string_view unicode) {
    // Strict decoding: ill-formed bytes (a lone surrogate among them) name no character the font could have.
    const std::optional<std::u32string> codePoints = ns::utf8ToUtf32(unicode);
    if (!codePoints || codePoints->empty()) return false;
    // A new lookup every call: nothing is cached, so a font installed or removed meanwhile is seen.
    const std::optional<FontFile> font = locateFont(kEmojiFontName);
    if (!font) return false;
    return hasGlyphs(*font, *codePoints);
}

}  // namespace nuvaro
