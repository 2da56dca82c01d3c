// nuvaro_font_metrics: measures text as the renderer draws it and writes the table that the headless views
// measure with (Platform/UI/FontMetricsTable.h says what it holds).
//
//   nuvaro_font_metrics ARABIC_WORDS OUT.cpp
//
// ARABIC_WORDS is the Arabic word list (resources/ar_SA/words.tsv: one word per line, before any tab). Every
// width comes from the renderer itself (render::drawSingleLineText) at 2048 points, where the whole-point
// glyph positions Pango uses are the design units of DejaVu Sans. Before writing, the tool checks what the
// views rely on: that the table, rounded as the renderer rounds, gives the renderer's width of every
// character and of every pair it widens, at the sizes the keyboard uses, in every face and at scales 1 to
// 3. It prints what it measured; a run takes some seconds.
// Exits 0 on success, 1 when a check fails or a file cannot be read or written, 2 on a wrong argument.

#include <cairo.h>
#include <hb-ot.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Render/Text.h"
#include "Platform/Text/Text.h"
#include "Platform/UI/FontMetricsTable.h"

namespace {

constexpr double kUnits = ui::FontMetricsTable::kUnitsPerEm;
// Measuring at this size gives widths in design units.
constexpr double kDesignSize = kUnits;
// Arabic words whose width per character the Arabic class width covers.
constexpr double kArabicWordShare = 0.99;

// The Arabic keyboard's captions: its keys that show a word.
const char *const kArabicCaptions[] = {"إرسال", "العودة", "الفضاء"};
// Symbols the keyboard's pages show beyond Latin-1 and the whole blocks below, and the Arabic keyboard's
// digits and punctuation, which do not join and so have widths of their own.
const char32_t kKeyboardSymbols[] = {U'π', U'∞', U'↲', U'➔', U'❮', U'❯', U'،', U'؛', U'؟', U'٪'};
constexpr char32_t kArabicDigits[2] = {0x0660, 0x0669};
// Blocks of typed text's punctuation and currency signs; only what DejaVu Sans draws is taken.
constexpr ui::CodePointRange kTextBlocks[] = {{0x2000, 0x206F}, {0x20A0, 0x20CF}};
// The Arabic script's blocks.
constexpr ui::CodePointRange kArabicBlocks[] = {{0x0600, 0x06FF}, {0x0750, 0x077F}, {0x0870, 0x089F},
                                                {0x08A0, 0x08FF}, {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF}};
// Letters of other scripts whose widest sets the width of any character outside the table.
constexpr ui::CodePointRange kOtherSample[] = {
        {0x0100, 0x017F}, {0x0391, 0x03A9}, {0x03B1, 0x03C9}, {0x0410, 0x044F}};
// Emoji of each kind: alone, with a skin tone, a flag, a family joined by ZWJ, one with the selector.
const char *const kEmojiSample[] = {"😀", "👍🏽", "🇫🇷",     "👨‍👩‍👧", "❤️", "🐌",
                                    "🍄", "🚁",        "1️⃣"};
// Where the classes are looked for: the planes with every emoji.
constexpr char32_t kLastClassified = 0x1FFFF;
// Font sizes at which the rounding is checked: the keyboard's own and a spread around them.
constexpr double kCheckSizes[] = {8,  9,    10, 11,   12, 12.25, 13, 13.5, 14, 15, 16, 16.5, 17, 17.5,
                                  18, 19.5, 20, 21.3, 22, 23,    24, 25,   28, 30, 36, 48,   64};
constexpr double kCheckScales[] = {1, 2, 3};

std::string utf8(char32_t c) {
    return ns::utf32ToUtf8(std::u32string_view(&c, 1)).value_or("");
}

bool surrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// Text drawn by the renderer into a one-pixel surface, for its placement only.
class Renderer {
  public:
    explicit Renderer(double scale)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)), cr_(cairo_create(surface_)) {
        cairo_scale(cr_, scale, scale);
    }
    ~Renderer() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    Renderer(const Renderer &) = delete;
    Renderer &operator=(const Renderer &) = delete;

    render::TextPlacement place(std::string_view text, double weight, double size) {
        render::TextStyle style;
        style.font = ui::Font::systemFont(size, weight);
        return render::drawSingleLineText(cr_, text, style, cg::makeRect(0, 0, 1e9, 1e6));
    }
    double width(std::string_view text, double weight, double size = kDesignSize) {
        const render::TextPlacement p = place(text, weight, size);
        return p.drawn ? p.line.size.width : 0;
    }

  private:
    cairo_surface_t *surface_;
    cairo_t *cr_;
};

// The weight of each face of the table, as the renderer picks faces.
struct Face {
    double weight;
    std::uint16_t ui::GlyphAdvance::*advance;
    std::uint16_t ui::FaceWidths::*width;
};
constexpr Face kFaces[] = {
        {ui::FontWeight::Light, &ui::GlyphAdvance::light, &ui::FaceWidths::light},
        {ui::FontWeight::Regular, &ui::GlyphAdvance::regular, &ui::FaceWidths::regular},
        {ui::FontWeight::Bold, &ui::GlyphAdvance::bold, &ui::FaceWidths::bold},
};

// Which face Pango takes for a text in the system font.
class Faces {
  public:
    Faces()
        : context_(pango_font_map_create_context(pango_cairo_font_map_get_default())),
          layout_(pango_layout_new(context_)),
          description_(pango_font_description_from_string("DejaVu Sans 16")),
          font_(pango_font_map_load_font(pango_cairo_font_map_get_default(), context_, description_)) {
        pango_layout_set_font_description(layout_, description_);
    }
    ~Faces() {
        if (font_) {
            g_object_unref(font_);
        }
        pango_font_description_free(description_);
        g_object_unref(layout_);
        g_object_unref(context_);
    }
    Faces(const Faces &) = delete;
    Faces &operator=(const Faces &) = delete;

    // The family of the face that draws the start of `text`.
    std::string familyOf(std::string_view text) {
        pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
        PangoLayoutLine *line = pango_layout_get_line_readonly(layout_, 0);
        if (!line || !line->runs) {
            return "";
        }
        const auto *run = static_cast<const PangoGlyphItem *>(line->runs->data);
        PangoFontDescription *described = pango_font_describe(run->item->analysis.font);
        const char *family = pango_font_description_get_family(described);
        std::string out = family ? family : "";
        pango_font_description_free(described);
        return out;
    }
    bool systemFaceHas(char32_t c) const { return font_ && pango_font_has_char(font_, c); }
    std::string systemFaceVersion() const {
        if (!font_) {
            return "(not found)";
        }
        char version[128] = {};
        unsigned int size = sizeof version;
        hb_ot_name_get_utf8(hb_font_get_face(pango_font_get_hb_font(font_)), HB_OT_NAME_ID_VERSION_STRING,
                            HB_LANGUAGE_INVALID, &size, version);
        return version;
    }

  private:
    PangoContext *context_;
    PangoLayout *layout_;
    PangoFontDescription *description_;
    PangoFont *font_;
};

std::uint16_t toUnits(double designWidth) {
    return static_cast<std::uint16_t>(std::clamp(std::ceil(designWidth - 1e-9), 0.0, 65535.0));
}

std::vector<ui::CodePointRange> rangesOf(const std::vector<char32_t> &sorted) {
    std::vector<ui::CodePointRange> ranges;
    for (char32_t c : sorted) {
        if (!ranges.empty() && ranges.back().last + 1 == c) {
            ranges.back().last = c;
        } else {
            ranges.push_back({c, c});
        }
    }
    return ranges;
}

struct Measured {
    std::string version;
    std::string emojiFamily;
    std::vector<ui::GlyphAdvance> advances;
    std::vector<ui::WiderPair> widerPairs;
    int lineHeight = 0;
    std::vector<char32_t> emoji, emojiWithSelector;
    ui::FaceWidths emojiWidth{}, arabicWidth{}, otherWidth{};
};

std::vector<char32_t> tableCodePoints(Faces &faces, const std::string &emojiFamily) {
    std::vector<char32_t> points;
    // Control characters are drawn as boxes that do not scale with the font either.
    for (char32_t c = 0x20; c <= 0xFF; ++c) {
        if (c < 0x7F || c > 0x9F) {
            points.push_back(c);
        }
    }
    for (const ui::CodePointRange &block : kTextBlocks) {
        for (char32_t c = block.first; c <= block.last; ++c) {
            // A line or paragraph separator on a single line is shown as a box that does not scale with
            // the font; it is measured as any other character outside the table.
            const bool separator = c == 0x2028 || c == 0x2029;
            if (!separator && faces.systemFaceHas(c) && faces.familyOf(utf8(c)) != emojiFamily) {
                points.push_back(c);
            }
        }
    }
    points.insert(points.end(), std::begin(kKeyboardSymbols), std::end(kKeyboardSymbols));
    for (char32_t c = kArabicDigits[0]; c <= kArabicDigits[1]; ++c) {
        points.push_back(c);
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

// The width per character that `share` of the texts fit in, at least that of every text of `always`.
double widthPerCharacter(Renderer &renderer, const std::vector<std::string> &texts,
                         const std::vector<std::string> &always, double weight, double share) {
    std::vector<double> perCharacter;
    for (const std::string &text : texts) {
        const std::size_t count = ns::graphemeCount(text);
        if (count > 1) {
            perCharacter.push_back(renderer.width(text, weight) / static_cast<double>(count));
        }
    }
    double width = 0;
    if (!perCharacter.empty()) {
        std::sort(perCharacter.begin(), perCharacter.end());
        const auto index =
                static_cast<std::size_t>(std::ceil(share * static_cast<double>(perCharacter.size())));
        width = perCharacter[std::min(perCharacter.size(), std::max<std::size_t>(index, 1)) - 1];
    }
    for (const std::string &text : always) {
        width = std::max(width, renderer.width(text, weight) / static_cast<double>(ns::graphemeCount(text)));
    }
    return width;
}

std::optional<std::vector<std::string>> readWords(const char *path) {
    std::ifstream in(path);
    if (!in) {
        return std::nullopt;
    }
    std::vector<std::string> words;
    std::string line;
    while (std::getline(in, line)) {
        const std::string word = line.substr(0, line.find('\t'));
        if (!word.empty() && ns::isValidUtf8(word)) {
            words.push_back(word);
        }
    }
    return words;
}

bool measure(const std::vector<std::string> &arabicWords, Measured &m) {
    Renderer renderer(1.0 / 16);
    Faces faces;
    m.version = faces.systemFaceVersion();
    m.emojiFamily = faces.familyOf(kEmojiSample[0]);
    if (m.emojiFamily.empty() || m.emojiFamily == faces.familyOf("A")) {
        std::fprintf(stderr, "nuvaro_font_metrics: no colour emoji face draws %s\n", kEmojiSample[0]);
        return false;
    }
    const std::vector<char32_t> points = tableCodePoints(faces, m.emojiFamily);
    for (char32_t c : points) {
        ui::GlyphAdvance advance{c, 0, 0, 0};
        for (const Face &face : kFaces) {
            advance.*face.advance = toUnits(renderer.width(utf8(c), face.weight));
        }
        m.advances.push_back(advance);
    }
    for (const ui::GlyphAdvance &left : m.advances) {
        for (const ui::GlyphAdvance &right : m.advances) {
            ui::WiderPair pair{left.codePoint, right.codePoint, {0, 0, 0}};
            bool wider = false;
            for (const Face &face : kFaces) {
                const double added =
                        renderer.width(utf8(left.codePoint) + utf8(right.codePoint), face.weight) -
                        left.*face.advance - right.*face.advance;
                if (added > 0) {
                    pair.added.*face.width = toUnits(added);
                    wider = true;
                }
            }
            if (wider) {
                m.widerPairs.push_back(pair);
            }
        }
    }
    for (const Face &face : kFaces) {
        m.lineHeight = std::max<int>(
                m.lineHeight, toUnits(renderer.place("Hg", face.weight, kDesignSize).line.size.height));
    }
    for (char32_t c = 0x20; c <= kLastClassified; ++c) {
        if (surrogate(c)) {
            continue;
        }
        const std::string text = utf8(c);
        if (!std::binary_search(points.begin(), points.end(), c) && faces.familyOf(text) == m.emojiFamily) {
            m.emoji.push_back(c);
        }
        if (faces.familyOf(text + "\uFE0F") == m.emojiFamily) {
            m.emojiWithSelector.push_back(c);
        }
    }
    const std::vector<std::string> emoji(std::begin(kEmojiSample), std::end(kEmojiSample));
    const std::vector<std::string> captions(std::begin(kArabicCaptions), std::end(kArabicCaptions));
    std::vector<std::string> others;
    for (const ui::CodePointRange &block : kOtherSample) {
        for (char32_t c = block.first; c <= block.last; ++c) {
            if (faces.systemFaceHas(c)) {
                others.push_back(utf8(c));
            }
        }
    }
    for (const Face &face : kFaces) {
        m.emojiWidth.*face.width = toUnits(widthPerCharacter(renderer, {}, emoji, face.weight, 1));
        m.arabicWidth.*face.width =
                toUnits(widthPerCharacter(renderer, arabicWords, captions, face.weight, kArabicWordShare));
        m.otherWidth.*face.width = toUnits(widthPerCharacter(renderer, {}, others, face.weight, 1));
    }
    return true;
}

const ui::GlyphAdvance &advanceOf(const Measured &m, char32_t c) {
    return *std::lower_bound(m.advances.begin(), m.advances.end(), c,
                             [](const ui::GlyphAdvance &a, char32_t value) { return a.codePoint < value; });
}

// The table, rounded to whole points, gives the renderer's width of each of its characters and of each
// pair it widens in the faces that widen it; in the other faces such a pair is drawn no wider.
bool checkRounding(const Measured &m) {
    int mismatches = 0;
    const auto compare = [&mismatches](Renderer &renderer, const std::string &text, double size,
                                       const Face &face, double scale, double table, bool exact) {
        const double drawn = renderer.width(text, face.weight, size);
        if ((exact ? drawn != table : drawn > table) && ++mismatches <= 10) {
            std::fprintf(
                    stderr,
                    "nuvaro_font_metrics: \"%s\" at %g points, weight %g, scale %g: drawn %g, table %g\n",
                    text.c_str(), size, face.weight, scale, drawn, table);
        }
    };
    for (double scale : kCheckScales) {
        Renderer renderer(scale);
        for (double size : kCheckSizes) {
            for (const Face &face : kFaces) {
                for (const ui::GlyphAdvance &advance : m.advances) {
                    compare(renderer, utf8(advance.codePoint), size, face, scale,
                            ui::FontMetricsTable::advanceInPoints(advance.*face.advance, 0, size), true);
                }
                for (const ui::WiderPair &pair : m.widerPairs) {
                    const ui::GlyphAdvance &left = advanceOf(m, pair.left), &right = advanceOf(m, pair.right);
                    const int added = pair.added.*face.width;
                    compare(renderer, utf8(pair.left) + utf8(pair.right), size, face, scale,
                            ui::FontMetricsTable::advanceInPoints(left.*face.advance, added, size) +
                                    ui::FontMetricsTable::advanceInPoints(right.*face.advance, 0, size),
                            added > 0);
                }
            }
        }
    }
    if (mismatches > 0) {
        std::fprintf(stderr, "nuvaro_font_metrics: %d widths differ from the renderer's\n", mismatches);
    }
    return mismatches == 0;
}

std::string hex(char32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%04X", unsigned(c));
    return buffer;
}

void writeRanges(std::ostream &out, const char *name, const std::vector<ui::CodePointRange> &ranges) {
    out << "constexpr CodePointRange " << name << "[] = {\n";
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        out << (i % 4 == 0 ? "    " : " ") << "{" << hex(ranges[i].first) << ", " << hex(ranges[i].last)
            << "},";
        if (i % 4 == 3 || i + 1 == ranges.size()) {
            out << "\n";
        }
    }
    out << "};\n";
}

std::string faceWidths(ui::FaceWidths w) {
    return "{" + std::to_string(w.light) + ", " + std::to_string(w.regular) + ", " + std::to_string(w.bold) +
           "}";
}

std::string source(const Measured &m) {
    std::ostringstream out;
    out << "// Generated by nuvaro_font_metrics (tools/fontmetrics/main.cpp) from the installed fonts as "
           "the\n"
           "// renderer draws them: DejaVu Sans "
        << m.version << ", colour emoji from " << m.emojiFamily
        << ".\n"
           "// Do not edit. After a change of the fonts or of the characters the keyboard shows, regenerate "
           "it:\n"
           "//   cmake --build build --target nuvaro_font_metrics\n"
           "//   ./build/nuvaro_font_metrics resources/ar_SA/words.tsv Platform/UI/FontMetricsTable.cpp\n"
           "\n"
           "#include \"Platform/UI/FontMetricsTable.h\"\n"
           "\n"
           "namespace ui {\n"
           "namespace {\n"
           "\n"
           "// clang-format off\n"
           "// {code point, light, regular, bold}\n"
           "constexpr GlyphAdvance kAdvances[] = {\n";
    for (std::size_t i = 0; i < m.advances.size(); ++i) {
        const ui::GlyphAdvance &a = m.advances[i];
        out << (i % 4 == 0 ? "    " : " ") << "{" << hex(a.codePoint) << ", " << a.light << ", " << a.regular
            << ", " << a.bold << "},";
        if (i % 4 == 3 || i + 1 == m.advances.size()) {
            out << "\n";
        }
    }
    out << "};\n"
           "// {left, right, {light, regular, bold}}\n"
           "constexpr WiderPair kWiderPairs[] = {\n";
    for (std::size_t i = 0; i < m.widerPairs.size(); ++i) {
        const ui::WiderPair &p = m.widerPairs[i];
        out << (i % 3 == 0 ? "    " : " ") << "{" << hex(p.left) << ", " << hex(p.right) << ", "
            << faceWidths(p.added) << "},";
        if (i % 3 == 2 || i + 1 == m.widerPairs.size()) {
            out << "\n";
        }
    }
    out << "};\n";
    writeRanges(out, "kEmoji", rangesOf(m.emoji));
    writeRanges(out, "kEmojiWithSelector", rangesOf(m.emojiWithSelector));
    writeRanges(out, "kArabic",
                std::vector<ui::CodePointRange>(std::begin(kArabicBlocks), std::end(kArabicBlocks)));
    out << "// clang-format on\n"
           "\n"
           "}  // namespace\n"
           "\n"
           "const FontMetricsTable &fontMetricsTable() {\n"
           "    static const FontMetricsTable table{\n"
           "            .advances = kAdvances,\n"
           "            .widerPairs = kWiderPairs,\n"
           "            .lineHeight = "
        << m.lineHeight
        << ",\n"
           "            .emoji = kEmoji,\n"
           "            .emojiWithSelector = kEmojiWithSelector,\n"
           "            .arabic = kArabic,\n"
           "            .emojiWidth = "
        << faceWidths(m.emojiWidth)
        << ",\n"
           "            .arabicWidth = "
        << faceWidths(m.arabicWidth)
        << ",\n"
           "            .otherWidth = "
        << faceWidths(m.otherWidth)
        << ",\n"
           "    };\n"
           "    return table;\n"
           "}\n"
           "\n"
           "}  // namespace ui\n";
    return out.str();
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 3 || argv[1][0] == '-' || argv[2][0] == '-' || !*argv[1] || !*argv[2]) {
        std::fprintf(stderr, "Usage: nuvaro_font_metrics ARABIC_WORDS OUT.cpp\n");
        return 2;
    }
    const std::optional<std::vector<std::string>> words = readWords(argv[1]);
    if (!words || words->empty()) {
        std::fprintf(stderr, "nuvaro_font_metrics: no Arabic words in %s\n", argv[1]);
        return 1;
    }
    Measured m;
    const bool measured = measure(*words, m);
    if (!measured || !checkRounding(m)) {
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << source(m);
    out.close();
    if (!out) {
        std::fprintf(stderr, "nuvaro_font_metrics: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf(
            "DejaVu Sans %s: %zu characters, %zu wider pairs, line %d units; light/regular/bold emoji %s, "
            "Arabic %s, other %s "
            "units; %zu emoji, %zu with the selector\n",
            m.version.c_str(), m.advances.size(), m.widerPairs.size(), m.lineHeight,
            faceWidths(m.emojiWidth).c_str(), faceWidths(m.arabicWidth).c_str(),
            faceWidths(m.otherWidth).c_str(), m.emoji.size(), m.emojiWithSelector.size());
    return 0;
}
