/*
 * Checks shapes, colours, paths, drawing and image lookup against values worked out by hand, in
 * most tests through a table of cases run by one loop. The path tests read back the element list
 * that a path builds. The context test follows a path further, into a recording context that keeps
 * the drawing state with each operation. The image tests write PNG files into a temporary
 * directory and look them up by name through a bundle on that directory, so the files must be
 * written before the lookup.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unordered_map>

#include "Platform/UI/ColorHSB.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Path.h"
#include "tests/support/temp_dir.h"

namespace {

using cg::PathElementType;
using cg::Point;
using cg::Rect;

constexpr double kPi = cg::kPi;

// The slack is needed because arc points come from sines and cosines: cos(kPi / 2) is about 6e-17
// in doubles, not 0.
void expectNear(Point a, Point b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}

TEST(Geometry, RectangleOperations) {
    struct Case {
        Rect a, b, expectedUnion;
        bool intersects;
    };
    // A union runs from the smallest to the largest edge and covers any gap. In the first row the
    // right edge is max(10, 20 + 5) = 25 and the bottom is max(10, 5 + 5) = 10.
    const Case cases[] = {
            {cg::makeRect(0, 0, 10, 10), cg::makeRect(20, 5, 5, 5), cg::makeRect(0, 0, 25, 10), false},
            {cg::makeRect(0, 0, 10, 10), cg::makeRect(5, 5, 10, 10), cg::makeRect(0, 0, 15, 15), true},
            // A 0 x 0 rectangle is a point, and the union keeps it: the zero rectangle stretches it to the
            // origin, and so does a point elsewhere, on either side.
            {cg::makeRect(0, 0, 0, 0), cg::makeRect(30, 40, 5, 5), cg::makeRect(0, 0, 35, 45), false},
            {cg::makeRect(10, 20, 30, 40), cg::makeRect(50, 70, 0, 0), cg::makeRect(10, 20, 40, 50), false},
            {cg::makeRect(-5, 3, 0, 0), cg::makeRect(0, 0, 0, 0), cg::makeRect(-5, 0, 5, 3), false},
            // Negative sizes are read standardised.
            {cg::makeRect(10, 10, -10, -10), cg::makeRect(10, 10, 5, 5), cg::makeRect(0, 0, 15, 15), false},
            // Touching edges do not intersect.
            {cg::makeRect(0, 0, 10, 10), cg::makeRect(10, 0, 10, 10), cg::makeRect(0, 0, 20, 10), false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(cg::unionRect(c.a, c.b), c.expectedUnion);
        EXPECT_EQ(cg::intersects(c.a, c.b), c.intersects);
    }
    // Half-open containment.
    const Rect r = cg::makeRect(0, 0, 10, 10);
    EXPECT_TRUE(cg::contains(r, {0, 0}));
    // x = 10 is the right edge itself, which belongs to the neighbour and not to this rectangle.
    EXPECT_FALSE(cg::contains(r, {10, 5}));
    // With no width, 0 <= x < 0 has no solution, so not even the origin's own column is inside.
    EXPECT_FALSE(cg::contains(cg::makeRect(0, 0, 0, 10), {0, 5}));
    // The inset is taken from both sides: the width is 10 - 2 * 2 = 6 and the height 10 - 2 * 3 =
    // 4.
    EXPECT_EQ(cg::insetBy(r, 2, 3), cg::makeRect(2, 3, 6, 4));
    // The insets are read as top, left, bottom, right: x = 2, y = 1, width 10 - 2 - 4 = 4, height
    // 10 - 1 - 3 = 6.
    EXPECT_EQ(ui::insetRect(r, ui::EdgeInsets{1, 2, 3, 4}), cg::makeRect(2, 1, 4, 6));
}

TEST(Geometry, SizesHashByBitsWithSignedZerosEqual) {
    std::hash<cg::Size> h;
    // 0.0 and -0.0 compare equal but differ in their bits, and a hash map needs equal keys to hash
    // alike.
    EXPECT_EQ(h(cg::Size{0.0, 5}), h(cg::Size{-0.0, 5}));
    // Pins the way the fields are combined. XOR has no order, so 216 x 320 hashes the same as 320
    // x 216 and only the key comparison tells them apart.
    EXPECT_EQ(h(cg::Size{320, 216}), cg::hashBits(320) ^ cg::hashBits(216));
    std::unordered_map<cg::Size, int> map;
    map[cg::Size{320, 216}] = 1;
    map[cg::Size{-0.0, 0}] = 2;
    EXPECT_EQ(map.at(cg::Size{0, 0}), 2);
    const double nan = std::nan("");
    // NaNs with another sign or payload must give one hash too, so they cannot be hashed from
    // their raw bits.
    EXPECT_EQ(h(cg::Size{nan, 5}), h(cg::Size{-nan, 5}));
    EXPECT_EQ(h(cg::Size{std::nan("1"), 5}), h(cg::Size{nan, 5}));
    EXPECT_EQ(std::hash<cg::Rect>{}(cg::makeRect(1, 2, 3, 4)),
              cg::hashBits(1) ^ cg::hashBits(2) ^ cg::hashBits(3) ^ cg::hashBits(4));
}

TEST(Color, HueSaturationBrightnessRoundTrip) {
    struct Case {
        ui::Color rgb;
        double h, s, b;
    };
    // Hue is a fraction of a full turn: green lies at 120 of 360 degrees, 1/3, and blue at 2/3.
    // Brightness is the largest component, and a grey has no hue of its own, so 0 is expected.
    const Case cases[] = {
            {ui::Color::rgba(1, 0, 0), 0, 1, 1},
            {ui::Color::rgba(0, 1, 0), 1.0 / 3, 1, 1},
            {ui::Color::rgba(0, 0, 0.5), 2.0 / 3, 1, 0.5},
            {ui::Color::white(0.25), 0, 0, 0.25},
    };
    for (const Case &c : cases) {
        const ui::HSBA v = ui::hsba(c.rgb);
        EXPECT_NEAR(v.hue, c.h, 1e-9);
        EXPECT_NEAR(v.saturation, c.s, 1e-9);
        EXPECT_NEAR(v.brightness, c.b, 1e-9);
        // Converts back from the table's values and not from `v`, so an error in one direction
        // cannot cancel an error in the other.
        const ui::Color back = ui::colorWithHue(c.h, c.s, c.b, 0.5);
        EXPECT_NEAR(back.red, c.rgb.red, 1e-9);
        EXPECT_NEAR(back.green, c.rgb.green, 1e-9);
        EXPECT_NEAR(back.blue, c.rgb.blue, 1e-9);
        EXPECT_EQ(back.alpha, 0.5);
    }
    // Input outside the range must still give a real colour: a brightness below 0 counts as 0,
    // which is black, and the NaN hue must not reach the components.
    const ui::Color odd = ui::colorWithHue(std::nan(""), 2, -1);
    EXPECT_EQ(odd, ui::Color::rgba(0, 0, 0));
}

TEST(Path, ArcsFollowTheAngleAndDirectionRules) {
    struct Case {
        double start, end;
        bool clockwise;
        double sweep;
    };
    // The sweep is positive for clockwise and negative otherwise. When end - start has the wrong
    // sign a full turn is added or taken off: from kPi / 2 to 0 clockwise is -kPi / 2 + 2 * kPi =
    // 3 * kPi / 2. A difference of exactly one turn stays a turn and is not folded to 0.
    const Case cases[] = {
            {0, kPi / 2, true, kPi / 2},
            {kPi / 2, kPi, true, kPi / 2},
            {kPi / 2, 0, true, 3 * kPi / 2},  // clockwise the long way round
            {kPi, kPi / 2, false, -kPi / 2},
            {kPi / 2, 0, false, -kPi / 2},
            {0, kPi / 2, false, -3 * kPi / 2},
            {0, 2 * kPi, true, 2 * kPi},  // a full turn
            {0, 0, true, 0},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(ui::arcSweep(c.start, c.end, c.clockwise), c.sweep, 1e-12) << c.start << " " << c.end;
    }

    // With a current point an arc begins with a line to its first point; without, with a move.
    ui::BezierPath path;
    path.addArc({10, 10}, 5, 0, kPi / 2, true);
    // Stops the test here on a wrong count, because the lines below index into the elements.
    ASSERT_EQ(path.elements().size(), 2u);
    EXPECT_EQ(path.elements()[0].type, PathElementType::MoveTo);
    expectNear(path.elements()[0].point, {15, 10});
    EXPECT_EQ(path.elements()[1].type, PathElementType::Arc);
    expectNear(path.elements()[1].point, {10, 15});  // increasing angle turns clockwise on screen
    // The path already ends at (10, 15), so this arc is joined by a line to its own start, (cos
    // kPi, sin kPi) = (-1, 0).
    path.addArc({0, 0}, 1, kPi, kPi / 2, false);
    ASSERT_EQ(path.elements().size(), 4u);
    EXPECT_EQ(path.elements()[2].type, PathElementType::LineTo);
    expectNear(path.elements()[2].point, {-1, 0});
    expectNear(*path.currentPoint(), {0, 1});
}

TEST(Path, OvalsRectanglesAppendAndTransform) {
    const ui::BezierPath oval = ui::BezierPath::ovalIn(cg::makeRect(0, 0, 40, 20));
    const auto &e = oval.elements();
    // One move, four quarter curves and a close. The curves start at the middle of the right side
    // and pass the bottom, left and top middles, clockwise on screen.
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].type, PathElementType::MoveTo);
    expectNear(e[0].point, {40, 10});
    const Point ends[] = {{20, 20}, {0, 10}, {20, 0}, {40, 10}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(e[1 + i].type, PathElementType::CurveTo);
        expectNear(e[1 + i].point, ends[i]);
    }
    EXPECT_EQ(e[5].type, PathElementType::Close);
    EXPECT_EQ(oval.bounds(), cg::makeRect(0, 0, 40, 20));

    ui::BezierPath merged = ui::BezierPath::rect(cg::makeRect(0, 0, 2, 2));
    ui::BezierPath arc = ui::BezierPath::arc({0, 0}, 1, 0, kPi, true);
    // A shift leaves radius and angles alone, so the arc can stay an arc with a moved centre.
    arc.applyTransform(cg::AffineTransform::translation(5, 7));
    EXPECT_EQ(arc.elements()[1].type, PathElementType::Arc);
    expectNear(arc.elements()[1].center, {5, 7});
    merged.append(arc);
    // Five elements of the rectangle and the arc's move and arc: appending adds no joining
    // element.
    EXPECT_EQ(merged.elements().size(), 5u + 2u);
    // The half turn ends at (-1, 0), which the shift by (5, 7) takes to (4, 7).
    expectNear(*merged.currentPoint(), {4, 7});

    // A scale turns arcs into curves that end where the arc ended.
    ui::BezierPath scaled = ui::BezierPath::arc({0, 0}, 1, 0, kPi, true);
    scaled.applyTransform(cg::AffineTransform::scale(2, 2));
    for (const auto &el : scaled.elements()) {
        EXPECT_NE(el.type, PathElementType::Arc);
    }
    expectNear(scaled.elements().back().point, {-2, 0});

    // Lines without a current point begin a subpath instead of failing.
    ui::BezierPath loose;
    loose.addLineTo({3, 3});
    EXPECT_EQ(loose.elements()[0].type, PathElementType::MoveTo);
    // Closing returns the current point to the start of the subpath, which is the point the first
    // line turned into a move.
    loose.closePath();
    expectNear(*loose.currentPoint(), {3, 3});
}

TEST(Context, FillAndStrokeOnlyInsideACurrentContext) {
    ui::BezierPath path = ui::BezierPath::rect(cg::makeRect(0, 0, 4, 4));
    path.lineWidth = 2;
    path.lineCapStyle = cg::LineCap::Round;
    path.fill();  // no current context: nothing happens
    EXPECT_EQ(ui::graphicsGetCurrentContext(), nullptr);

    cg::RecordingContext context;
    {
        // The context is current only until this block ends, which the null check after it
        // confirms.
        ui::GraphicsContextScope scope(context);
        context.saveGState();
        context.translateCTM(10, 20);
        ui::setFill(ui::Color::whiteColor());
        path.fill();
        ui::setStroke(ui::Color::grayColor());
        path.stroke();
        context.restoreGState();
        context.restoreGState();  // unbalanced: ignored
    }
    EXPECT_EQ(ui::graphicsGetCurrentContext(), nullptr);
    const auto &ops = context.operations();
    // The save, the shift, the fill, the stroke and one restore. Setting a colour adds no
    // operation, it shows in the state of the next one, and the second restore leaves no trace.
    ASSERT_EQ(ops.size(), 5u);
    EXPECT_EQ(ops[2].type, cg::DrawOperationType::FillPath);
    EXPECT_EQ(ops[2].state.fillColor, ui::Color::whiteColor());
    // Recorded points already include the shift: the rectangle's corner (0, 0) is stored as (10,
    // 20).
    expectNear(ops[2].elements[0].point, {10, 20});
    EXPECT_EQ(ops[3].type, cg::DrawOperationType::StrokePath);
    EXPECT_EQ(ops[3].state.lineWidth, 2);
    EXPECT_EQ(ops[3].state.lineCap, cg::LineCap::Round);
    EXPECT_EQ(ops[3].state.strokeColor, ui::Color::grayColor());
    EXPECT_EQ(ops[4].type, cg::DrawOperationType::Restore);
    // A restore is recorded with the state after it, so the shift is gone here.
    EXPECT_EQ(ops[4].state.translateX, 0);
}

TEST(Image, NamedFromABundleWithSizesFromThePngHeader) {
    namespace fs = std::filesystem;
    const nuvaro_test::TempDir temp("nuvaro-ui-image");
    const fs::path &dir = temp.path();
    auto write = [&](const std::string &name, std::vector<unsigned char> bytes) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anyone reads it. Binary mode keeps the line-end bytes of the PNG signature unchanged on
        // each platform.
        std::ofstream(dir / name, std::ios::binary)
                .write(reinterpret_cast<const char *>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
    };
    // Only the first 24 bytes of a PNG: 8 of signature, the header chunk's length and type, then
    // width 80 and height 40, high byte first. The size must be readable from these alone.
    const std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                            'I',  'H', 'D', 'R', 0,    0,    0,    80,   0, 0, 0, 40};
    write("gear.png", png);
    write("done@2x.png", png);
    write("short.png", {0x89, 'P', 'N'});
    const ns::Bundle bundle(dir);
    struct Case {
        std::string name;
        bool found;
        cg::Size size;
    };
    // An empty name and one that leads out of the directory give null, just as a missing file
    // does.
    const Case cases[] = {
            {"gear", true, {80, 40}}, {"done", true, {40, 20}},  // a 2x file gives points
            {"short", true, {0, 0}},                             // a damaged header: an image without a size
            {"missing", false, {}},   {"", false, {}},          {"../gear", false, {}},
    };
    for (const Case &c : cases) {
        auto image = ui::Image::named(c.name, bundle);
        EXPECT_EQ(image != nullptr, c.found) << c.name;
        if (image) {
            EXPECT_EQ(image->size(), c.size) << c.name;
        }
    }
    // The main bundle looks elsewhere, so the file in the temporary directory must not turn up
    // there.
    EXPECT_EQ(ui::Image::namedInMainBundle("gear"), nullptr);
}

// A PNG from its chunks: the signature, a header chunk of 80 x 40 pixels, what `between` holds, one chunk of
// image data and the end chunk. The CRCs of these chunks are not looked at, so they are left zero.
std::string pngWith(const std::string &between, std::string after = {}) {
    // The length counts the data only, so a chunk takes 12 bytes more than its data. The header
    // chunk is 13 + 12 = 25 bytes and ends, after the signature's 8, at byte 33.
    const auto chunk = [](const std::string &type, const std::string &data) {
        std::string bytes;
        const auto length = static_cast<std::uint32_t>(data.size());
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<char>((length >> shift) & 0xFF));
        }
        return bytes + type + data + std::string(4, '\0');
    };
    std::string png = "\x89PNG\r\n\x1A\n";
    // The explicit 13 is needed because the data begins with a zero byte, where a plain C string
    // would end. 0x50 is 80 and 0x28 is 40.
    png += chunk("IHDR", std::string("\0\0\0\x50\0\0\0\x28\x08\x06\0\0\0", 13));
    png += between;
    png += chunk("IDAT", "x");
    png += after;
    png += chunk("IEND", "");
    return png;
}

TEST(Image, AMarkInThePngMakesATemplate) {
    namespace fs = std::filesystem;
    const nuvaro_test::TempDir temp("nuvaro-ui-image");
    const std::string plain = pngWith("");
    const std::optional<std::string> marked = ui::markPngAsTemplate(plain);
    ASSERT_TRUE(marked);
    // The mark is one chunk of 35 bytes right after the 33 of signature and header chunk.
    ASSERT_EQ(marked->size(), plain.size() + 35);
    // Cut out so that the cases can put the same mark in other places.
    const std::string mark = marked->substr(33, 35);
    // The smallest whole chunk: length 0, a type, no data and a zero CRC.
    const std::string empty = std::string(4, '\0') + "tIME" + std::string(4, '\0');
    std::string fillers63, fillers64;
    // Behind 63 fillers the mark is the 64th chunk after the header and still found; behind 64 it
    // is the 65th and no longer looked at.
    for (int i = 0; i < 63; ++i) {
        fillers63 += empty;
    }
    fillers64 = fillers63 + empty;
    const auto changed = [&](std::size_t at, char to) {
        std::string bytes = *marked;
        bytes[at] = to;
        return bytes;
    };
    struct Case {
        const char *name;
        std::string bytes;
        bool isTemplate;
    };
    // Offsets count from the mark's start at 33: 33 + 34 is its last CRC byte, and its data begins
    // at 33 + 8. The two broken lengths are 2147483632 and 4294967280 bytes, the second above the
    // 2147483647 that PNG allows; neither may lead the reader to the mark behind it.
    const Case cases[] = {
            {"plain", plain, false},
            {"marked", *marked, true},
            {"after another chunk", pngWith(empty + mark), true},
            {"as the last chunk looked at", pngWith(fillers63 + mark), true},
            {"past the last chunk looked at", pngWith(fillers64 + mark), false},
            {"after the image data", pngWith("", mark), false},
            {"with a wrong CRC", changed(33 + 34, static_cast<char>(marked->at(33 + 34) ^ 1)), false},
            {"with another text", changed(33 + 8 + 15, 'T'), false},
            {"cut short", marked->substr(0, 33 + 20), false},
            {"after a chunk longer than the file", pngWith(std::string("\x7F\xFF\xFF\xF0tIME", 8) + mark),
             false},
            {"after a length past the limit", pngWith(std::string("\xFF\xFF\xFF\xF0tIME", 8) + mark), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row overwrites one file, so an image kept from an earlier row would show the wrong
        // rendering mode.
        std::ofstream(temp.path() / "picture.png", std::ios::binary | std::ios::trunc) << c.bytes;
        const auto image = ui::Image::named("picture", ns::Bundle(temp.path()));
        ASSERT_NE(image, nullptr);
        // The extra parentheses keep the macro from splitting its arguments at the comma in the
        // braces. A broken mark costs neither the image nor its size, only the template mode.
        EXPECT_EQ(image->size(), (cg::Size{80, 40}));
        EXPECT_EQ(image->renderingMode(),
                  c.isTemplate ? ui::ImageRenderingMode::AlwaysTemplate : ui::ImageRenderingMode::Automatic);
    }

    // The last input is one byte short of the 33 that signature and header chunk take.
    for (const std::string &notAPng : {std::string(), std::string("GIF89a"), plain.substr(0, 32)}) {
        EXPECT_FALSE(ui::markPngAsTemplate(notAPng)) << notAPng.size();
    }
}

}  // namespace
