/*
 * Builds small view trees, renders them to a canvas and checks what can be seen. Scenes with flat
 * colours are rows of a table: each build function returns a fresh tree, and one parameterised
 * test writes it as a PNG, renders it again and compares the colours at the row's probes. Shadows
 * and text have no exact colour to look up, so their tests compare darkness or measure how far the
 * ink extends. The last test feeds in unusable sizes and non-finite geometry, which must fail with
 * a reason or be skipped without harming the rest.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Render/CairoContext.h"
#include "Platform/Render/Renderer.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"
#include "tests/Platform/Render/PixelProbe.h"
#include "tests/support/temp_dir.h"

namespace {

using nuvaro_test::Probe;
using ui::Color;

using nuvaro_test::kBlue;
using nuvaro_test::kGreen;
using nuvaro_test::kRed;
using nuvaro_test::kWhite;
using nuvaro_test::kWhitePixel;

// A view whose own drawing is given by the test.
class DrawnView : public ui::View {
  public:
    DrawnView(cg::Rect frame, std::function<void(const cg::Rect &)> drawer)
        : View(frame), drawer_(std::move(drawer)) {}
    // Runs while a snapshot is taken, not while the scene is built. A fatal assertion in the
    // drawer therefore leaves only the drawer, and the rest of the tree is still rendered.
    void draw(const cg::Rect &rect) override { drawer_(rect); }

  private:
    std::function<void(const cg::Rect &)> drawer_;
};

// A view backed by a shape layer, as the key outlines are.
class ShapeView : public ui::View {
  public:
    using View::View;
    // The cast holds only because makeLayer below creates a ShapeLayer; the two have to change
    // together.
    ca::ShapeLayer &shape() { return static_cast<ca::ShapeLayer &>(layer()); }

  protected:
    std::shared_ptr<ca::Layer> makeLayer() const override { return std::make_shared<ca::ShapeLayer>(); }
};

// The white ground that most scenes are probed against. Its 100-point width is also what the
// parameterised test multiplies by the scale to check the canvas width.
std::shared_ptr<ui::View> root() {
    auto view = ui::make<ui::View>(cg::makeRect(0, 0, 100, 100));
    view->setBackgroundColor(kWhite);
    return view;
}

std::shared_ptr<ui::View> box(cg::Rect frame, Color color) {
    auto view = ui::make<ui::View>(frame);
    view->setBackgroundColor(color);
    return view;
}

// A solid PNG of `size` pixels in `dir`, for image views.
std::shared_ptr<ui::Image> solidImage(const std::filesystem::path &dir, int width, int height, Color color,
                                      ui::ImageRenderingMode mode) {
    // At scale 1 a point is a pixel, so the arguments are the pixel size of the file as well as
    // the size of the image.
    render::Canvas canvas({double(width), double(height)}, 1, color);
    // The name is fixed, so a second picture in the same directory would overwrite the first. Each
    // scene makes at most one.
    const std::filesystem::path file = dir / "solid.png";
    // Not a fatal assertion, since those can only be used in functions that return void.
    EXPECT_TRUE(canvas.writePng(file));
    auto image = std::make_shared<ui::Image>("solid", file, cg::Size{double(width), double(height)}, 1);
    return image->withRenderingMode(mode);
}

// The ground for switches: the thumb and the track of a switch that is off are white and would
// vanish on a white root.
const Color kGrey = Color::white(0.5);
// The track colour expected when a switch that is on has no tint of its own.
const Color kSwitchGreen = Color::rgba(76.0 / 255, 217.0 / 255, 100.0 / 255);

// A switch at (10, 10) on grey.
std::shared_ptr<ui::View> switchScene(bool on, bool enabled, std::optional<Color> tint) {
    auto r = ui::make<ui::View>(cg::makeRect(0, 0, 100, 100));
    r->setBackgroundColor(kGrey);
    // The zero size is not what gets drawn: the probes expect the thumb's centre 15.5 points in
    // from the left when off and 35.5 when on, so the switch brings its own size.
    auto toggle = ui::make<ui::Switch>(cg::makeRect(10, 10, 0, 0));
    toggle->setOn(on);
    // Disabled means half opacity over the grey of 0.5. A red track becomes (0.75, 0.25, 0.25) and
    // the white thumb 0.75, the values the disabled case looks for.
    toggle->setEnabled(enabled);
    toggle->onTintColor = tint;
    r->addSubview(toggle);
    return r;
}

// A custom button filled by a blue picture.
std::shared_ptr<ui::View> buttonScene(const std::filesystem::path &dir, bool highlighted, bool adjusts) {
    auto r = root();
    auto button = ui::make<ui::Button>(ui::ButtonType::Custom, cg::makeRect(10, 10, 80, 80));
    button->setImage(solidImage(dir, 4, 4, kBlue, ui::ImageRenderingMode::Automatic),
                     ui::ControlState::Normal);
    // Only a button that is highlighted and has this flag set darkens its picture: blue 1 becomes
    // 2/3. The two other button cases switch off one condition each and expect plain blue.
    button->adjustsImageWhenHighlighted = adjusts;
    button->setHighlighted(highlighted);
    // Laid out after the picture and the state are set, so the layout sees both.
    button->layoutIfNeeded();
    r->addSubview(button);
    return r;
}

// The build function gets the test's temporary directory because image scenes need a real PNG to
// load; the others ignore it.
struct SceneCase {
    const char *name;
    double scale;
    std::function<std::shared_ptr<ui::View>(const std::filesystem::path &dir)> build;
    std::vector<Probe> probes;
};

// The rows keep functions, not trees, so each test builds its own views and nothing carries over
// from one case to the next.
const std::vector<SceneCase> &sceneCases() {
    static const std::vector<SceneCase> cases = {
            {"shape layer filled and stroked",
             2,
             [](const std::filesystem::path &) {
                 auto r = root();
                 auto shape = std::make_shared<ca::ShapeLayer>();
                 shape->frame = cg::makeRect(20, 20, 60, 60);
                 // The path is in the layer's own coordinates: its origin lands at (20, 20) on the
                 // root.
                 shape->path = ui::BezierPath::rect(cg::makeRect(0, 0, 60, 60));
                 shape->fillColor = kRed;
                 shape->strokeColor = kBlue;
                 // The stroke reaches 3 points to each side of the edge at x = 20, so it covers 17
                 // to 23: 18 and 22 are blue and 14 is white. At the bottom it ends at 83, short
                 // of the probe at 85.
                 shape->lineWidth = 6;
                 r->layer().addSublayer(shape);
                 return r;
             },
             // Centre filled, the edge stroked half inside and half outside, beyond it the background.
             {{{50, 50}, kRed},
              {{20, 50}, kBlue},
              {{22, 50}, kBlue},
              {{18, 50}, kBlue},
              {{14, 50}, kWhite},
              {{50, 85}, kWhite}}},
            {"shape-backed view draws its own path",
             1,
             [](const std::filesystem::path &) {
                 auto r = root();
                 auto view = ui::make<ShapeView>(cg::makeRect(10, 10, 80, 80));
                 // A circle of radius 40 around (50, 50) on the root. (13, 13) is about 52 from
                 // the centre, so it shows that the shape does not fill the view's box.
                 view->shape().path = ui::BezierPath::ovalIn(cg::makeRect(0, 0, 80, 80));
                 view->shape().fillColor = kGreen;
                 r->addSubview(view);
                 return r;
             },
             {{{50, 50}, kGreen}, {{13, 13}, kWhite}}},
            {"later sibling over earlier one",
             1,
             [](const std::filesystem::path &) {
                 auto r = root();
                 r->addSubview(box(cg::makeRect(10, 10, 50, 50), kRed));
                 // The boxes share the square from 40 to 60, and (50, 50) lies in it.
                 r->addSubview(box(cg::makeRect(40, 40, 50, 50), kBlue));
                 return r;
             },
             {{{50, 50}, kBlue}, {{20, 20}, kRed}, {{80, 80}, kBlue}}},
            {"higher z-position over a later sibling",
             1,
             [](const std::filesystem::path &) {
                 auto r = root();
                 auto high = box(cg::makeRect(10, 10, 50, 50), kRed);
                 // (42, 42) belongs to both boxes but not to the green layer. Going by the order
                 // of adding alone it would be blue.
                 high->layer().zPosition = 1;
                 r->addSubview(high);
                 r->addSubview(box(cg::makeRect(40, 40, 50, 50), kBlue));
                 auto layer = std::make_shared<ca::Layer>();
                 layer->frame = cg::makeRect(45, 45, 10, 10);
                 layer->backgroundColor = kGreen;
                 layer->zPosition = 2;
                 // Added straight to the root's layer, with no view of its own. It competes with
                 // the layers of the subviews, so z-positions order both kinds together: 2 over 1
                 // over the default.
                 r->layer().addSublayer(layer);
                 return r;
             },
             {{{42, 42}, kRed}, {{50, 50}, kGreen}, {{80, 80}, kBlue}}},
            {"hidden subtree absent",
             1,
             [](const std::filesystem::path &) {
                 auto r = root();
                 auto hidden = box(cg::makeRect(0, 0, 50, 100), kRed);
                 // This child is not hidden itself. The probe at (20, 20) lies on it and would be
                 // blue if hiding stopped at the parent's own background.
                 hidden->addSubview(box(cg::makeRect(10, 10, 20, 20), kBlue));
                 hidden->setHidden(true);
                 r->addSubview(hidden);
                 auto shown = box(cg::makeRect(50, 0, 50, 100), kGreen);
                 auto hiddenLayer = std::make_shared<ca::Layer>();
                 hiddenLayer->frame = cg::makeRect(10, 10, 20, 20);
                 hiddenLayer->backgroundColor = kBlue;
                 // The same rule for a plain layer: it would cover (70, 20), where the green of
                 // the visible view must show instead.
                 hiddenLayer->hidden = true;
                 shown->layer().addSublayer(hiddenLayer);
                 r->addSubview(shown);
                 return r;
             },
             {{{20, 20}, kWhite}, {{25, 80}, kWhite}, {{70, 20}, kGreen}}},
            {"nested offsets and a scrolled superview",
             2,
             [](const std::filesystem::path &) {
                 auto r = root();
                 auto outer = box(cg::makeRect(20, 20, 60, 60), kGreen);
                 outer->setBounds(cg::makeRect(10, 0, 60, 60));  // scrolled 10 to the right
                 // With the scroll ignored, the box would start at 40 across and (45, 45) would be
                 // red, so that probe must find green.
                 outer->addSubview(box(cg::makeRect(20, 20, 10, 10), kRed));
                 r->addSubview(outer);
                 return r;
             },
             // The red box sits at 20 + 20 - 10 = 30 across and 40 down.
             {{{35, 45}, kRed}, {{45, 45}, kGreen}}},
            {"own drawing translated and clipped to the bounds",
             1,
             [](const std::filesystem::path &) {
                 auto r = root();
                 r->addSubview(ui::make<DrawnView>(cg::makeRect(30, 30, 40, 40), [](const cg::Rect &) {
                     // The drawer gets no context as an argument; it has to ask for the current
                     // one, which the renderer must have set before calling.
                     cg::Context *context = ui::graphicsGetCurrentContext();
                     ASSERT_NE(context, nullptr);
                     context->setFillColor(kBlue);
                     // Far larger than the 40 x 40 view. Without the clip it would also paint (25,
                     // 50) and (75, 50), 5 points outside the left and right edges.
                     context->fillRect(cg::makeRect(-100, -100, 300, 300));
                     context->setFillColor(kRed);
                     // Drawn at the view's own origin, so it appears at (30, 30) on the root,
                     // where the probe at (35, 35) finds it.
                     context->fillPath(ui::BezierPath::rect(cg::makeRect(0, 0, 10, 10)));
                     context->saveGState();  // left open on purpose
                     // If this leaked into the next view, its green square would land far outside
                     // the canvas and (85, 85) would stay white.
                     context->translateCTM(500, 500);
                 }));
                 // Drawn after the unbalanced view: not moved by its translation.
                 r->addSubview(ui::make<DrawnView>(cg::makeRect(80, 80, 10, 10), [](const cg::Rect &rect) {
                     ui::setFill(kGreen);
                     ui::BezierPath::rect(rect).fill();
                 }));
                 return r;
             },
             {{{50, 50}, kBlue},
              {{35, 35}, kRed},
              {{25, 50}, kWhite},
              {{75, 50}, kWhite},
              {{85, 85}, kGreen}}},
            {"alpha and clipping",
             1,
             [](const std::filesystem::path &) {
                 auto r = root();
                 auto faded = box(cg::makeRect(0, 0, 50, 50), kRed);
                 // Red at half opacity over white: red stays 1, while green and blue become 0.5 x
                 // 0 + 0.5 x 1 = 0.5.
                 faded->setAlpha(0.5);
                 r->addSubview(faded);
                 auto clipping = box(cg::makeRect(50, 50, 30, 30), kGreen);
                 clipping->clipsToBounds = true;
                 // Would reach from 60 to 160 on the root. The parent ends at 80 and clips, so
                 // (75, 75) is blue and (90, 90) stays white.
                 clipping->addSubview(box(cg::makeRect(10, 10, 100, 100), kBlue));
                 r->addSubview(clipping);
                 return r;
             },
             {{{25, 25}, Color::rgba(1, 0.5, 0.5)}, {{75, 75}, kBlue}, {{90, 90}, kWhite}}},
            {"template image scaled to fit and tinted",
             1,
             [](const std::filesystem::path &dir) {
                 auto r = root();
                 // Set two levels above the image view and on neither view in between, so the tint
                 // has to be inherited through the holder.
                 r->tintColor = kGreen;
                 auto holder = ui::make<ui::View>(cg::makeRect(0, 0, 100, 100));
                 // The file is solid red, but as a template it only gives the shape; any red in
                 // the result would mean that its own colour was used.
                 auto view = ui::make<ui::ImageView>(
                         solidImage(dir, 8, 4, kRed, ui::ImageRenderingMode::AlwaysTemplate),
                         cg::makeRect(10, 10, 80, 80));
                 view->contentMode = ui::ContentMode::ScaleAspectFit;
                 holder->addSubview(view);
                 r->addSubview(holder);
                 return r;
             },
             // 8 x 4 fitted into 80 x 80 is 80 x 40, centred: from y 30 to 70.
             {{{50, 50}, kGreen}, {{12, 32}, kGreen}, {{50, 25}, kWhite}, {{50, 75}, kWhite}}},
            {"original image keeps its colours, missing image draws nothing",
             1,
             [](const std::filesystem::path &dir) {
                 auto r = root();
                 auto view = ui::make<ui::ImageView>(
                         solidImage(dir, 4, 4, kRed, ui::ImageRenderingMode::Automatic),
                         cg::makeRect(0, 0, 50, 50));
                 r->addSubview(view);
                 // This file is never written. The image still has a size, so the view is laid out
                 // as usual and only the drawing finds nothing.
                 auto missing = std::make_shared<ui::Image>("none", dir / "none.png", cg::Size{4, 4}, 1);
                 r->addSubview(ui::make<ui::ImageView>(missing, cg::makeRect(50, 50, 50, 50)));
                 return r;
             },
             {{{25, 25}, kRed}, {{75, 75}, kWhite}}},
            {"switch off: white track with the thumb at the left",
             2,
             [](const std::filesystem::path &) { return switchScene(false, true, std::nullopt); },
             {{{25.5, 25.5}, kWhite}, {{52, 25.5}, kWhite}, {{5, 5}, kGrey}, {{35, 50}, kGrey}}},
            {"switch on: tinted track with the thumb at the right",
             2,
             [](const std::filesystem::path &) { return switchScene(true, true, std::nullopt); },
             {{{18, 25.5}, kSwitchGreen}, {{45.5, 25.5}, kWhite}, {{5, 5}, kGrey}}},
            {"switch on with its own tint",
             2,
             [](const std::filesystem::path &) { return switchScene(true, true, kRed); },
             {{{18, 25.5}, kRed}, {{45.5, 25.5}, kWhite}}},
            {"disabled switch at half opacity",
             2,
             [](const std::filesystem::path &) { return switchScene(true, false, kRed); },
             {{{18, 25.5}, Color::rgba(0.75, 0.25, 0.25)}, {{45.5, 25.5}, Color::white(0.75)}}},
            {"highlighted button's picture a third darker",
             1,
             [](const std::filesystem::path &dir) { return buttonScene(dir, true, true); },
             {{{50, 50}, Color::rgba(0, 0, 2.0 / 3)}, {{5, 5}, kWhite}}},
            {"button that keeps its picture when highlighted",
             1,
             [](const std::filesystem::path &dir) { return buttonScene(dir, true, false); },
             {{{50, 50}, kBlue}}},
            {"button not highlighted",
             1,
             [](const std::filesystem::path &dir) { return buttonScene(dir, false, true); },
             {{{50, 50}, kBlue}}},
    };
    return cases;
}

class ViewTreeDrawing : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ViewTreeDrawing, PixelsAtKnownPoints) {
    const SceneCase &c = sceneCases()[GetParam()];
    SCOPED_TRACE(c.name);
    // Declared before the tree, so the directory and the picture in it outlive the views that use
    // it.
    nuvaro_test::TempDir dir;
    auto tree = c.build(dir.path());
    std::string error;
    // The tree is rendered here and once more for the probes, so a drawer must give the same
    // result on a second run. The unbalanced one above relies on its open state being dropped each
    // time.
    ASSERT_TRUE(render::writeSnapshot(*tree, c.scale, dir.path() / nuvaro_test::pngName(c.name), &error))
            << error;
    const std::unique_ptr<render::Canvas> canvas = render::snapshot(*tree, c.scale);
    ASSERT_TRUE(canvas->isValid());
    EXPECT_EQ(canvas->pixelWidth(), int(100 * c.scale));
    nuvaro_test::expectProbes(*canvas, c.probes);
}

// The range leaves out its end, so indices stop at the last row.
INSTANTIATE_TEST_SUITE_P(Cases, ViewTreeDrawing, ::testing::Range<std::size_t>(0, sceneCases().size()));

TEST(ViewTreeShadow, DarkerBelowTheShapeThanAbove) {
    // A shadow moved down by its offset, against one with the same path but no opacity (no shadow).
    for (const double opacity : {0.6, 0.0}) {
        SCOPED_TRACE(opacity);
        nuvaro_test::TempDir dir;
        auto r = root();
        // White on white: any darkness the probes find can only come from the shadow.
        auto key = box(cg::makeRect(30, 30, 40, 30), kWhite);
        key->layer().shadowPath = ui::BezierPath::rect(cg::makeRect(0, 0, 40, 30));
        key->layer().shadowOpacity = opacity;
        key->layer().shadowRadius = 4;
        // Moves the shadow from y 30 to 60 down to 34 to 64. The point at y 62 is below the key
        // but still on the shadow, while y 28 is 6 points above its top edge and sees only the
        // blur.
        key->layer().shadowOffset = {0, 4};
        r->addSubview(key);
        const auto canvas = render::snapshot(*r, 2);
        ASSERT_TRUE(canvas->writePng(dir.path() / "shadow.png"));
        const int below = nuvaro_test::darkness(canvas->pixelAt({50, 62}));
        const int above = nuvaro_test::darkness(canvas->pixelAt({50, 28}));
        const int far = nuvaro_test::darkness(canvas->pixelAt({50, 90}));
        // 26 points below the shadow's end, the blur must have faded out completely, so the ground
        // is exactly white.
        EXPECT_EQ(far, 0);
        if (opacity > 0) {
            EXPECT_GT(below, above + 20) << below << " vs " << above;
            EXPECT_GT(below, 30);
        } else {
            EXPECT_EQ(below, 0);
            EXPECT_EQ(above, 0);
        }
        // The shape itself stays white over its shadow.
        EXPECT_EQ(nuvaro_test::darkness(canvas->pixelAt({50, 45})), 0);
    }
}

// With `fit` the font may shrink to the frame's width. `coloured` says whether the ink should have
// colours of its own, as an emoji has and plain text does not.
struct LabelCase {
    const char *name;
    std::string text;
    cg::Float fontSize;
    bool fit;
    bool coloured;
};

// GoogleTest picks this up by argument-dependent lookup and prints the case name; without it, a
// failing parameter would be shown as raw bytes.
void PrintTo(const LabelCase &c, std::ostream *out) {
    *out << c.name;
}

class ViewTreeLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ViewTreeLabel, InkInsideTheLabelAndCentred) {
    const LabelCase &c = GetParam();
    nuvaro_test::TempDir dir;
    auto r = ui::make<ui::View>(cg::makeRect(0, 0, 200, 100));
    r->setBackgroundColor(kWhite);
    // Leaves 30 points free at the sides and 20 above and below, so that ink spilling out of the
    // label lands on the canvas and is counted.
    const cg::Rect frame = cg::makeRect(30, 20, 140, 60);
    auto label = ui::make<ui::Label>(frame);
    label->text = c.text;
    label->font = ui::Font::systemFont(c.fontSize);
    label->textAlignment = ui::TextAlignment::Center;
    label->adjustsFontSizeToFitWidth = c.fit;
    // Shrinking may go down to a quarter, so the 30-point case can use anything from 30 to 7.5
    // points. The other cases do not allow it.
    label->minimumScaleFactor = 0.25;
    r->addSubview(label);
    const auto canvas = render::snapshot(*r, 2);
    ASSERT_TRUE(canvas->writePng(dir.path() / nuvaro_test::pngName(c.name)));

    const nuvaro_test::Ink inside = nuvaro_test::inkIn(*canvas, frame, kWhitePixel);
    const nuvaro_test::Ink all = nuvaro_test::inkIn(*canvas, cg::makeRect(0, 0, 200, 100), kWhitePixel);
    EXPECT_GT(inside.count, 40);
    // The second count covers the whole canvas, so equal numbers mean that no ink lies outside the
    // frame.
    EXPECT_EQ(all.count, inside.count);
    // The extents mean something only when there is ink, which the count above checks first. The
    // vertical tolerance is wider, because the marks of a text seldom sit exactly in the middle of
    // its line.
    EXPECT_NEAR((inside.minX + inside.maxX) / 2, cg::midX(frame), 4);
    EXPECT_NEAR((inside.minY + inside.maxY) / 2, cg::midY(frame), 6);
    // Compares both ways: more than ten coloured pixels are required for the emoji and forbidden
    // for the plain texts.
    EXPECT_EQ(inside.coloured > 10, c.coloured) << inside.coloured;
}

// The last argument turns the case name into the test name. Such names have to be unique and may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
        Texts, ViewTreeLabel,
        ::testing::Values(LabelCase{"latin", "Return", 22, false, false},
                          LabelCase{"latin_shrunk", "space bar and more words", 30, true, false},
                          LabelCase{"arabic", "مسافة", 26, false, false},
                          LabelCase{"emoji", "\xF0\x9F\x8C\x8D", 32, false, true}),
        [](const ::testing::TestParamInfo<LabelCase> &info) { return std::string(info.param.name); });

// A text view at (10, 10, 180, 80): its container starts 8 points down and 5 points in (the line padding).
TEST(ViewTreeTextView, WrapsInsideItsContainerAndScrolls) {
    const std::string sentence =
            "Suggests the next word as you type and corrects the typed word with the best suggestion.";
    struct Case {
        const char *name;
        std::string text;
        ui::TextAlignment alignment;
        cg::Point offset;
        std::optional<Color> color;
        // Receives the ink found inside the view, after the loop has made sure that there is none
        // outside.
        std::function<void(const nuvaro_test::Ink &)> check;
    };
    const std::vector<Case> cases = {
            {"one line at the left",
             "Word Suggestions",
             ui::TextAlignment::Natural,
             {0, 0},
             std::nullopt,
             [](const nuvaro_test::Ink &ink) {
                 // The view's left edge at 10 plus the padding of 5. For the top it is 10 plus 8,
                 // so no ink may start above 18.
                 EXPECT_NEAR(ink.minX, 15, 2);
                 EXPECT_LT(ink.maxX, 150);
                 EXPECT_GE(ink.minY, 18);
                 EXPECT_LT(ink.maxY - ink.minY, 20);
             }},
            {"a long text wraps within the width",
             sentence,
             ui::TextAlignment::Natural,
             {0, 0},
             std::nullopt,
             [](const nuvaro_test::Ink &ink) {
                 EXPECT_GE(ink.minX, 14);
                 // The right padding puts the limit at 190 - 5 = 185; the extra half point is one
                 // pixel at scale 2.
                 EXPECT_LE(ink.maxX, 185.5);
                 EXPECT_GT(ink.maxY - ink.minY, 40) << "at least three lines";
             }},
            {"right-to-left text starts at the right",
             "\xD8\xA7\xD9\x84\xD9\x84\xD8\xBA\xD8\xA9",
             ui::TextAlignment::Natural,
             {0, 0},
             std::nullopt,
             [](const nuvaro_test::Ink &ink) {
                 // Natural alignment follows the direction of the text, so this word ends at the
                 // right limit of 185 and, being short, leaves the left half empty.
                 EXPECT_NEAR(ink.maxX, 185, 3);
                 EXPECT_GT(ink.minX, 100);
             }},
            {"centred",
             "Centre",
             ui::TextAlignment::Center,
             {0, 0},
             std::nullopt,
             [](const nuvaro_test::Ink &ink) { EXPECT_NEAR((ink.minX + ink.maxX) / 2, 100, 3); }},
            {"scrolled: the first line leaves through the top",
             sentence,
             ui::TextAlignment::Natural,
             {0, 30},
             std::nullopt,
             [](const nuvaro_test::Ink &ink) {
                 // The offset lifts the text's top from 18 to -12. A wrapped line must now be cut
                 // by the view's upper edge at 10: ink begins there or just below, and none lies
                 // above it.
                 EXPECT_LT(ink.minY, 13);
                 EXPECT_GE(ink.minY, 10);
             }},
            {"in its text colour",
             "Red",
             ui::TextAlignment::Natural,
             {0, 0},
             kRed,
             [](const nuvaro_test::Ink &ink) { EXPECT_GT(ink.coloured, 10); }},
            {"no text, no ink",
             "",
             ui::TextAlignment::Natural,
             {0, 0},
             std::nullopt,
             [](const nuvaro_test::Ink &ink) { EXPECT_EQ(ink.count, 0); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        nuvaro_test::TempDir dir;
        auto r = ui::make<ui::View>(cg::makeRect(0, 0, 200, 100));
        r->setBackgroundColor(kWhite);
        auto text = ui::make<ui::TextView>(cg::makeRect(10, 10, 180, 80));
        text->text = c.text;
        text->font = ui::Font::systemFont(14);
        text->textAlignment = c.alignment;
        text->textColor = c.color;
        // 400 points of content in a view 80 high allow offsets up to 320, so the 30 used by the
        // scrolled case is within range. The size is set before the offset that depends on it.
        text->contentSize = {180, 400};
        text->setContentOffset(c.offset);
        r->addSubview(text);
        const auto canvas = render::snapshot(*r, 2);
        ASSERT_TRUE(canvas->writePng(dir.path() / nuvaro_test::pngName(c.name)));
        const nuvaro_test::Ink all = nuvaro_test::inkIn(*canvas, cg::makeRect(0, 0, 200, 100), kWhitePixel);
        const nuvaro_test::Ink inside =
                nuvaro_test::inkIn(*canvas, cg::makeRect(10, 10, 180, 80), kWhitePixel);
        // Matters most for the scrolled text, whose first line would show above the view if it
        // were not clipped.
        EXPECT_EQ(all.count, inside.count) << "nothing outside the view";
        c.check(inside);
    }
}

TEST(ViewTreeSnapshot, UnusableSizesFailWithAReason) {
    nuvaro_test::TempDir dir;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Bad {
        cg::Rect bounds;
        double scale;
    };
    // No width, a scale that is not a number, and a width too large for a canvas.
    for (const Bad &bad : {Bad{cg::makeRect(0, 0, 0, 10), 1}, Bad{cg::makeRect(0, 0, 10, 10), nan},
                           Bad{cg::makeRect(0, 0, 1e7, 10), 1}}) {
        auto r = ui::make<ui::View>(bad.bounds);
        r->setBackgroundColor(kRed);
        std::string error;
        EXPECT_FALSE(render::writeSnapshot(*r, bad.scale, dir.path() / "bad.png", &error));
        EXPECT_FALSE(error.empty());
    }
    // Geometry that is not finite inside a usable tree is skipped, the rest drawn.
    auto r = root();
    // From here on each addition is broken in its own way. The blue box, added last, must still
    // appear, and (5, 5) must stay white although the shape lies over it.
    r->addSubview(box(cg::makeRect(nan, 0, 10, 10), kRed));
    auto shape = std::make_shared<ca::ShapeLayer>();
    shape->path = ui::BezierPath::rect(cg::makeRect(0, 0, 1e300, 1e300));
    shape->frame = cg::makeRect(0, 0, 10, 10);
    // NaN compares false with every number, so it has no place in an order by z-position; the
    // stacking of the other layers must survive it.
    shape->zPosition = nan;
    r->layer().addSublayer(shape);
    r->layer().shadowPath = ui::BezierPath::ovalIn(cg::makeRect(0, 0, 100, 100));
    r->layer().shadowOpacity = 1;
    // The shadow's path and opacity are usable and only the blur is out of range, so the radius
    // alone has to be enough to skip it.
    r->layer().shadowRadius = 1e300;
    r->addSubview(box(cg::makeRect(40, 40, 20, 20), kBlue));
    const auto canvas = render::snapshot(*r, 1);
    nuvaro_test::expectProbes(*canvas, {{{50, 50}, kBlue}, {{5, 5}, kWhite}});
}

}  // namespace
