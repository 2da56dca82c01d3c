/*
 * Draws small scenes through a Cairo-backed context onto a canvas and checks the colours left at
 * chosen points, then checks the canvas itself. The scenes are rows of one table. A parameterised
 * test gives each row a fresh white canvas of 100 x 100 points, runs its drawing, writes a PNG and
 * compares the row's probes. The other tests use a canvas directly: how size and scale become
 * pixels, how half-transparent colours read back, what unusable sizes lead to, and how a failed
 * write reports its reason.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "Platform/Render/CairoContext.h"
#include "Platform/UI/Geometry.h"
#include "tests/Platform/Render/PixelProbe.h"
#include "tests/support/temp_dir.h"

namespace {

using nuvaro_test::Probe;
using ui::BezierPath;
using ui::Color;

using nuvaro_test::kBlue;
using nuvaro_test::kRed;
using nuvaro_test::kWhite;

// Probe coordinates are in points, so they stay the same whatever scale a row picks. A probe that
// names no tolerance accepts 24 of 255 per channel.
struct DrawCase {
    const char *name;
    double scale;
    std::function<void(cg::Context &)> draw;
    std::vector<Probe> probes;
};

// Width and cap travel with the path, because strokePath takes nothing else and the context
// supplies only the stroke colour.
BezierPath line(cg::Point a, cg::Point b, cg::Float width, cg::LineCap cap) {
    BezierPath path;
    path.moveTo(a);
    path.addLineTo(b);
    path.lineWidth = width;
    path.lineCapStyle = cap;
    return path;
}

// An outer and an inner square wound the same way: the inner one is filled under non-zero, a hole under
// even-odd.
BezierPath nestedSquares(bool evenOdd) {
    BezierPath path = BezierPath::rect(cg::makeRect(10, 10, 80, 80));
    // Both outlines wind the same way around (50, 50), giving a winding number of 2: not zero, so
    // filled, yet even, so open. (20, 20) lies inside the outer square alone, has the number 1 and
    // is filled under both rules.
    path.append(BezierPath::rect(cg::makeRect(35, 35, 30, 30)));
    path.usesEvenOddFillRule = evenOdd;
    return path;
}

// The suite takes its range from this table's size and the test body picks rows by index, so an
// added row becomes a test without further edits.
const std::vector<DrawCase> &drawCases() {
    static const std::vector<DrawCase> cases = {
            {"filled rectangle",
             1,
             [](cg::Context &c) {
                 c.setFillColor(kRed);
                 // Covers x 20 to 60 and y 20 to 50. Were the size taken for a far corner, the
                 // shape would end at (40, 30) and the probe at (40, 35) would be white.
                 c.fillPath(BezierPath::rect(cg::makeRect(20, 20, 40, 30)));
             },
             {{{40, 35}, kRed}, {{10, 10}, kWhite}, {{65, 35}, kWhite}, {{40, 55}, kWhite}}},
            {"filled oval leaves its box corners",
             2,
             [](cg::Context &c) {
                 c.setFillColor(kBlue);
                 // Centre (50, 40), radii 40 and 30. (88, 40) is 38 from the centre and inside;
                 // (13, 13) gives (37/40)² + (27/30)², about 1.67, which is over 1 and so outside.
                 c.fillPath(BezierPath::ovalIn(cg::makeRect(10, 10, 80, 60)));
             },
             {{{50, 40}, kBlue}, {{88, 40}, kBlue}, {{13, 13}, kWhite}, {{87, 67}, kWhite}}},
            {"non-zero fill covers a same-direction inner square",
             1,
             [](cg::Context &c) {
                 c.setFillColor(kRed);
                 c.fillPath(nestedSquares(false));
             },
             {{{50, 50}, kRed}, {{20, 20}, kRed}}},
            {"even-odd fill leaves the inner square open",
             1,
             [](cg::Context &c) {
                 c.setFillColor(kRed);
                 c.fillPath(nestedSquares(true));
             },
             {{{50, 50}, kWhite}, {{20, 20}, kRed}}},
            {"butt cap stops at the end point",
             1,
             [](cg::Context &c) {
                 c.setStrokeColor(kBlue);
                 // A width of 12 covers y 44 to 56, so y 45 is blue and y 58 is not. The probes at
                 // x 26 and 74 lie 4 points past the ends, where a cap would show.
                 c.strokePath(line({30, 50}, {70, 50}, 12, cg::LineCap::Butt));
             },
             {{{50, 50}, kBlue},
              {{50, 45}, kBlue},
              {{50, 58}, kWhite},
              {{26, 50}, kWhite},
              {{74, 50}, kWhite}}},
            {"round cap reaches past the end point",
             1,
             [](cg::Context &c) {
                 c.setStrokeColor(kBlue);
                 // The cap is a half circle of radius 6. (26, 50) is 4 points from the end and
                 // covered; (25, 44) is about 7.8 away and stays white, though a square cap would
                 // paint it.
                 c.strokePath(line({30, 50}, {70, 50}, 12, cg::LineCap::Round));
             },
             {{{26, 50}, kBlue}, {{74, 50}, kBlue}, {{25, 44}, kWhite}}},
            {"miter join fills the outer corner",
             1,
             [](cg::Context &c) {
                 BezierPath corner;
                 corner.moveTo({20, 80});
                 corner.addLineTo({20, 20});
                 corner.addLineTo({80, 20});
                 // Half the width, 5 points, lies on each side, so the mitered corner reaches (15,
                 // 15). A bevel would cut along x + y = 35 and leave (16, 16) white.
                 corner.lineWidth = 10;
                 corner.lineJoinStyle = cg::LineJoin::Miter;
                 c.setStrokeColor(kRed);
                 c.strokePath(corner);
             },
             // The corner's outer square (16, 16) is only covered by a miter; inside the corner stays white.
             {{{16, 16}, kRed}, {{20, 50}, kRed}, {{50, 20}, kRed}, {{40, 40}, kWhite}}},
            {"clockwise arc runs through the lower half on screen",
             1,
             [](cg::Context &c) {
                 // Runs from (80, 50) to (20, 50). With y growing downwards, increasing angles
                 // pass through (50, 50 + 30) = (50, 80), and the probe at (50, 20) rules out the
                 // other half.
                 BezierPath arc = BezierPath::arc({50, 50}, 30, 0, cg::kPi, true);
                 arc.lineWidth = 6;
                 c.setStrokeColor(kBlue);
                 c.strokePath(arc);
             },
             {{{50, 80}, kBlue}, {{50, 20}, kWhite}, {{50, 50}, kWhite}}},
            {"cubic curve bulges towards its control points",
             1,
             [](cg::Context &c) {
                 BezierPath curve;
                 curve.moveTo({10, 80});
                 // The end point comes first, then the two control points. Closing the path adds
                 // the straight edge along y = 80, which is why (50, 85) is outside.
                 curve.addCurveTo({90, 80}, {10, 10}, {90, 10});
                 curve.closePath();
                 c.setFillColor(kRed);
                 c.fillPath(curve);
             },
             // The curve's midpoint is at y = 80 - 0.75 * 70 = 27.5.
             {{{50, 35}, kRed}, {{50, 22}, kWhite}, {{50, 85}, kWhite}}},
            {"translation moves later drawing and restore undoes it",
             1,
             [](cg::Context &c) {
                 c.setFillColor(kRed);
                 c.saveGState();
                 c.translateCTM(50, 50);
                 c.fillRect(cg::makeRect(0, 0, 20, 20));
                 // Nothing is drawn in this blue. The second rectangle must come out red, so
                 // restoring has to bring back the fill colour along with the translation.
                 c.setFillColor(kBlue);
                 c.restoreGState();
                 c.fillRect(cg::makeRect(0, 0, 20, 20));
             },
             {{{60, 60}, kRed}, {{10, 10}, kRed}, {{30, 30}, kWhite}}},
            {"lengths that are not finite or far out draw nothing",
             1,
             [](cg::Context &c) {
                 const double nan = std::numeric_limits<double>::quiet_NaN();
                 c.setFillColor(kRed);
                 c.fillRect(cg::makeRect(nan, 0, 50, 50));
                 c.fillPath(
                         BezierPath::rect(cg::makeRect(0, 0, std::numeric_limits<double>::infinity(), 10)));
                 // These numbers are finite and the rectangle would cover the whole canvas, yet
                 // white is expected: such lengths are dropped, not cut down to the canvas.
                 c.fillPath(BezierPath::rect(cg::makeRect(-1e300, -1e300, 2e300, 2e300)));
                 c.setStrokeColor(kRed);
                 c.strokePath(line({10, 10}, {90, 90}, 1e300, cg::LineCap::Round));
                 c.strokePath(line({10, 10}, {90, 90}, nan, cg::LineCap::Round));
                 // A Cairo context that has run into an error ignores later drawing, so this
                 // rectangle also proves that the refused calls left the context usable.
                 c.setFillColor(Color::rgba(nan, 2, -1, 1));
                 c.fillRect(cg::makeRect(80, 80, 20, 20));
             },
             // The last rectangle draws with its colour clamped to (0, 1, 0).
             {{{10, 10}, kWhite}, {{50, 50}, kWhite}, {{90, 90}, Color::rgba(0, 1, 0)}}},
    };
    return cases;
}

class CairoContextDrawing : public ::testing::TestWithParam<std::size_t> {};

TEST_P(CairoContextDrawing, PixelsAtKnownPoints) {
    const DrawCase &c = drawCases()[GetParam()];
    // The parameter is only a row index; the trace puts the readable name into failure messages.
    SCOPED_TRACE(c.name);
    nuvaro_test::TempDir dir;
    // Declared before the context that draws on it, so it is destroyed after it.
    render::Canvas canvas({100, 100}, c.scale, kWhite);
    ASSERT_TRUE(canvas.isValid());
    render::CairoContext context(canvas);
    c.draw(context);
    std::string error;
    EXPECT_TRUE(canvas.writePng(dir.path() / nuvaro_test::pngName(c.name), &error)) << error;
    nuvaro_test::expectProbes(canvas, c.probes);
}

INSTANTIATE_TEST_SUITE_P(Cases, CairoContextDrawing, ::testing::Range<std::size_t>(0, drawCases().size()));

TEST(Canvas, SizeScaleAndTransparency) {
    render::Canvas canvas({10.5, 4}, 3);
    ASSERT_TRUE(canvas.isValid());
    // 10.5 x 3 is 31.5, which becomes 32, so valid columns run from 0 to 31 and column 32 below is
    // the first one outside.
    EXPECT_EQ(canvas.pixelWidth(), 32);
    EXPECT_EQ(canvas.pixelHeight(), 12);
    // No background: transparent; reads outside the image are transparent too.
    EXPECT_EQ(canvas.pixelAt({5, 2}), render::Pixel{});
    EXPECT_EQ(canvas.pixel(-1, 0), render::Pixel{});
    EXPECT_EQ(canvas.pixel(32, 0), render::Pixel{});
    EXPECT_EQ(canvas.pixelAt({std::nan(""), 0}), render::Pixel{});
    // Half-transparent colours read back unpremultiplied.
    render::CairoContext context(canvas);
    context.setFillColor(Color::rgba(1, 0, 0, 0.5));
    context.fillRect(cg::makeRect(0, 0, 10.5, 4));
    const render::Pixel p = canvas.pixelAt({5, 2});
    // Cairo keeps colour multiplied by alpha, about 128 here; dividing by the alpha again gives
    // the full 255.
    EXPECT_EQ(p.red, 255);
    EXPECT_EQ(p.green, 0);
    EXPECT_NEAR(p.alpha, 128, 1);
}

TEST(Canvas, UnusableSizesGiveAnInvalidCanvasThatRefusesToWrite) {
    struct Bad {
        cg::Size size;
        double scale;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Zero, negative and non-finite values are tried, and also finite ones that are too large: 10
    // points at scale 1e9 would need 1e10 pixels a side, beyond a 32-bit int.
    const Bad cases[] = {{{0, 10}, 1},   {{10, -1}, 1},   {{10, 10}, 0},
                         {{10, 10}, -2}, {{nan, 10}, 1},  {{10, 10}, nan},
                         {{1e6, 10}, 1}, {{10, 10}, 1e9}, {{10, std::numeric_limits<double>::infinity()}, 1}};
    nuvaro_test::TempDir dir;
    for (const Bad &bad : cases) {
        render::Canvas canvas(bad.size, bad.scale, kWhite);
        EXPECT_FALSE(canvas.isValid()) << bad.size.width << "x" << bad.size.height << " @" << bad.scale;
        render::CairoContext context(canvas);
        context.fillRect(cg::makeRect(0, 0, 5, 5));  // ignored, no crash
        // Transparent, not the white asked for as background: an invalid canvas has no pixels to
        // fill.
        EXPECT_EQ(canvas.pixel(0, 0), render::Pixel{});
        std::string error;
        EXPECT_FALSE(canvas.writePng(dir.path() / "bad.png", &error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "bad.png"));
    }
}

TEST(Canvas, WritesAPngOrSaysWhyNot) {
    nuvaro_test::TempDir dir;
    render::Canvas canvas({4, 4}, 2, kRed);
    std::string error;
    ASSERT_TRUE(canvas.writePng(dir.path() / "red.png", &error)) << error;
    const std::string bytes = nuvaro_test::readFile(dir.path() / "red.png");
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    // The parent directory does not exist and is not created by the write; the message has to
    // contain the path that failed.
    EXPECT_FALSE(canvas.writePng(dir.path() / "missing" / "red.png", &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

}  // namespace
