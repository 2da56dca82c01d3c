/*
 * Draws small one-colour icons as vector paths and writes them out as PNG files. The table from
 * pictures() pairs a name and a size with a drawing function; pathOf turns an entry into its file
 * path, and writePicture runs the function on a fresh canvas, encodes the result and saves it. The
 * drawing functions work in the picture's own units, with y growing downwards, and leave scaling
 * to the canvas, which is given kScale. They keep no state between calls, so pictures can be
 * written in any order.
 */
#include "tools/pictures/Pictures.h"

#include <cmath>
#include <fstream>
#include <optional>

#include "Platform/Render/CairoContext.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Path.h"

namespace nuvaro_pictures {
namespace {

const ui::Color kInk = ui::Color::white(0.15);

// The path stays open: a caller that wants the last point joined to the first calls closePath
// itself, as polygon and backspace do.
ui::BezierPath line(std::initializer_list<cg::Point> points, cg::Float width) {
    ui::BezierPath path;
    bool first = true;
    for (cg::Point p : points) {
        first ? path.moveTo(p) : path.addLineTo(p);
        first = false;
    }
    path.lineWidth = width;
    path.lineCapStyle = cg::LineCap::Round;
    path.lineJoinStyle = cg::LineJoin::Round;
    return path;
}

ui::BezierPath polygon(std::initializer_list<cg::Point> points) {
    ui::BezierPath path = line(points, 1);
    path.closePath();
    return path;
}

void fill(cg::Context &c, const ui::BezierPath &path) {
    c.setFillColor(kInk);
    c.fillPath(path);
}

void stroke(cg::Context &c, const ui::BezierPath &path) {
    c.setStrokeColor(kInk);
    c.strokePath(path);
}

// A wheel of eight teeth round a hole: one outline clockwise, the hole against it.
void gear(cg::Context &c) {
    const cg::Point centre{12, 12};
    constexpr int kTeeth = 8;
    constexpr double kOuter = 10.5, kInner = 8, kHole = 3.5;
    ui::BezierPath path;
    for (int i = 0; i < kTeeth; ++i) {
        const double base = 2 * cg::kPi * i / kTeeth;
        // A step is 45 degrees, so the first tooth has its corners at 0, 13.5, 24.75 and 38.25
        // degrees; the straight line on to 45 degrees, where the next tooth starts, is the gap
        // between them.
        const double step = 2 * cg::kPi / kTeeth;
        // A tooth takes the middle third of its step, with sloped flanks.
        const double angles[4] = {base, base + step * 0.3, base + step * 0.55, base + step * 0.85};
        const double radii[4] = {kInner, kOuter, kOuter, kInner};
        for (int k = 0; k < 4; ++k) {
            const cg::Point p{centre.x + radii[k] * std::cos(angles[k]),
                              centre.y + radii[k] * std::sin(angles[k])};
            i == 0 && k == 0 ? path.moveTo(p) : path.addLineTo(p);
        }
    }
    path.closePath();
    // Starts a new subpath at the arc's own first point, (15.5, 12); without it a line would join
    // the rim to the hole.
    path.moveTo({centre.x + kHole, centre.y});
    path.addArc(centre, kHole, 0, -2 * cg::kPi, false);
    path.closePath();
    fill(c, path);
}

// A magnifying glass: a ring and a handle to the lower right.
void magnifier(cg::Context &c) {
    ui::BezierPath ring = ui::BezierPath::ovalIn(cg::makeRect(3.5, 3.5, 13, 13));
    ring.lineWidth = 2.5;
    stroke(c, ring);
    // The handle starts about 7.1 from the ring's centre (10, 10), inside the ring's stroke, which
    // covers 5.25 to 7.75, so no gap shows.
    stroke(c, line({{15, 15}, {20.5, 20.5}}, 3));
}

void checkMark(cg::Context &c) {
    stroke(c, line({{4.5, 12.5}, {9.5, 17.5}, {19.5, 6.5}}, 2.6));
}

void smiley(cg::Context &c) {
    ui::BezierPath face = ui::BezierPath::ovalIn(cg::makeRect(2.5, 2.5, 19, 19));
    face.lineWidth = 2;
    stroke(c, face);
    fill(c, ui::BezierPath::ovalIn(cg::makeRect(7.6, 7.6, 2.8, 2.8)));
    fill(c, ui::BezierPath::ovalIn(cg::makeRect(13.6, 7.6, 2.8, 2.8)));
    // With y downwards, 36 to 144 degrees passes through 90 at the bottom, so the mouth curves up
    // at its ends.
    ui::BezierPath mouth = ui::BezierPath::arc({12, 12.5}, 5, 0.2 * cg::kPi, 0.8 * cg::kPi, true);
    mouth.lineWidth = 2;
    mouth.lineCapStyle = cg::LineCap::Round;
    stroke(c, mouth);
}

void menu(cg::Context &c) {
    for (double y : {7.0, 12.0, 17.0}) {
        stroke(c, line({{5, y}, {19, y}}, 2.2));
    }
}

// An arrow-shaped outline pointing left with a cross in it.
void backspace(cg::Context &c) {
    ui::BezierPath outline = line({{8.5, 5}, {21.5, 5}, {21.5, 19}, {8.5, 19}, {2.5, 12}}, 2);
    // Draws the upper slope of the tip, from (2.5, 12) back to (8.5, 5).
    outline.closePath();
    stroke(c, outline);
    stroke(c, line({{11.5, 9}, {17.5, 15}}, 2));
    stroke(c, line({{17.5, 9}, {11.5, 15}}, 2));
}

// A keyboard with three rows of keys, and an arrow pointing down below it.
void keyboardDown(cg::Context &c) {
    ui::BezierPath body = polygon({{2, 2}, {28, 2}, {28, 15}, {2, 15}});
    body.lineWidth = 1.5;
    body.lineJoinStyle = cg::LineJoin::Round;
    stroke(c, body);
    // Only two rows are made of single keys; the wide bar below them is the third. The last key
    // ends at 4.5 + 5 * 3.8 + 2.2 = 25.7, within the body's right edge at 28.
    for (int row = 0; row < 2; ++row) {
        for (int key = 0; key < 6; ++key) {
            c.setFillColor(kInk);
            c.fillRect(cg::makeRect(4.5 + key * 3.8, 4.5 + row * 3.5, 2.2, 2));
        }
    }
    c.setFillColor(kInk);
    c.fillRect(cg::makeRect(9, 11.5, 12, 1.8));
    stroke(c, line({{11, 18}, {15, 22}, {19, 18}}, 2));
}

}  // namespace

const std::vector<Picture> &pictures() {
    static const std::vector<Picture> all = {
            {"gear", "", {24, 24}, true, gear},
            {"search_keyboard", "", {24, 24}, true, magnifier},
            {"done", "", {24, 24}, true, checkMark},
            // The send key's label already says "Send", and a picture is centred on it: any mark would cross
            // the word, so the picture stays clear.
            {"send", "", {24, 24}, true, nullptr},
            {"emoji-dark", "", {24, 24}, false, smiley},
            {"ic_menu", "", {24, 24}, true, menu},
            {"backspace", "", {24, 24}, true, backspace},
            {"closekeyboard", "host", {30, 24}, true, keyboardDown},
    };
    return all;
}

std::filesystem::path pathOf(const Picture &picture, const std::filesystem::path &resources) {
    const std::filesystem::path directory =
            picture.directory.empty() ? resources : resources / picture.directory;
    return directory / (picture.name + "@2x.png");
}

// False on failure, with the reason in `error` unless that is null. The target directory must
// exist already, since opening the file does not create it.
bool writePicture(const Picture &picture, const std::filesystem::path &path, std::string *error) {
    render::Canvas canvas(picture.size, kScale);
    {
        render::CairoContext context(canvas);
        // A picture without a drawing function is still encoded and written, as a blank canvas of
        // its size.
        if (picture.draw) {
            picture.draw(context);
        }
    }
    std::optional<std::string> png = canvas.encodePng(error);
    // Skipped when encoding failed, so that the encoder's own message is kept.
    if (png && picture.isTemplate) {
        png = ui::markPngAsTemplate(*png);
        if (!png && error) {
            *error = "cannot mark " + path.string() + " as a template";
        }
    }
    if (!png) {
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(png->data(), static_cast<std::streamsize>(png->size()));
    // Closing flushes the buffered bytes, so a write that fails only then, as on a full disk, is
    // still seen by the check below.
    out.close();
    if (!out) {
        if (error) {
            *error = "cannot write " + path.string();
        }
        return false;
    }
    return true;
}

}  // namespace nuvaro_pictures
