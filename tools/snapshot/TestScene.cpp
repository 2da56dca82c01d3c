#include "tools/snapshot/TestScene.h"

#include "Platform/UI/Label.h"

namespace nuvaro_snapshot {
namespace {

const ui::Color kBoard = ui::Color::rgba(0.82, 0.83, 0.86);
const ui::Color kKey = ui::Color::whiteColor();
const ui::Color kDarkKey = ui::Color::rgba(0.67, 0.69, 0.73);
const ui::Color kInk = ui::Color::blackColor();

// A rounded key with its soft shadow and a centred label.
std::shared_ptr<ui::View> key(cg::Rect frame, const std::string &text, ui::Color fill = kKey,
                              cg::Float size = 22) {
    auto view = ui::make<ui::View>(frame);
    view->setBackgroundColor(fill);
    ca::Layer &layer = view->layer();
    layer.cornerRadius = 5;
    ui::BezierPath shadow = ui::BezierPath::rect(cg::makeRect(0, 0, frame.size.width, frame.size.height));
    layer.shadowPath = shadow;
    layer.shadowOpacity = 0.35;
    layer.shadowRadius = 1;
    layer.shadowOffset = {0, 1};
    auto label = ui::make<ui::Label>(cg::makeRect(2, 0, frame.size.width - 4, frame.size.height));
    label->text = text;
    label->font = ui::Font::systemFont(size);
    label->textColor = kInk;
    label->textAlignment = ui::TextAlignment::Center;
    label->adjustsFontSizeToFitWidth = true;
    label->minimumScaleFactor = 0.5;
    view->addSubview(label);
    return view;
}

// The delete glyph, drawn by the view's own drawing code: an outline with a pointed left end and a cross.
class DeleteGlyph : public ui::View {
  public:
    using View::View;
    void draw(const cg::Rect &rect) override {
        const cg::Float w = rect.size.width, h = rect.size.height;
        ui::BezierPath outline;
        outline.moveTo({w * 0.1, h * 0.5});
        outline.addLineTo({w * 0.35, h * 0.2});
        outline.addLineTo({w * 0.9, h * 0.2});
        outline.addLineTo({w * 0.9, h * 0.8});
        outline.addLineTo({w * 0.35, h * 0.8});
        outline.closePath();
        outline.lineWidth = 1.5;
        outline.lineJoinStyle = cg::LineJoin::Miter;
        ui::BezierPath cross;
        cross.moveTo({w * 0.48, h * 0.37});
        cross.addLineTo({w * 0.72, h * 0.63});
        cross.moveTo({w * 0.72, h * 0.37});
        cross.addLineTo({w * 0.48, h * 0.63});
        cross.lineWidth = 1.5;
        cross.lineCapStyle = cg::LineCap::Round;
        ui::setStroke(kInk);
        outline.stroke();
        cross.stroke();
    }
};

// The globe glyph as shape layers: a circle, a meridian oval and the equator with round caps.
std::shared_ptr<ca::ShapeLayer> globe(cg::Rect frame) {
    auto layer = std::make_shared<ca::ShapeLayer>();
    layer->frame = frame;
    const cg::Float d = std::min(frame.size.width, frame.size.height);
    ui::BezierPath path = ui::BezierPath::arc({d / 2, d / 2}, d / 2 - 1, 0, 2 * cg::kPi, true);
    path.append(ui::BezierPath::ovalIn(cg::makeRect(d * 0.3, 1, d * 0.4, d - 2)));
    path.moveTo({1, d / 2});
    path.addLineTo({d - 1, d / 2});
    layer->path = path;
    layer->fillColor.reset();
    layer->strokeColor = kInk;
    layer->lineWidth = 1.4;
    layer->lineCap = cg::LineCap::Round;
    return layer;
}

}  // namespace

std::shared_ptr<ui::View> makeTestScene() {
    auto board = ui::make<ui::View>(cg::makeRect(0, 0, kSceneWidth, kSceneHeight));
    board->setBackgroundColor(kBoard);

    const cg::Float keyWidth = 32, keyHeight = 42, gap = 6;
    const char *letters[] = {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P"};
    for (int i = 0; i < 10; ++i) {
        board->addSubview(
                key(cg::makeRect(4 + i * (keyWidth + gap + 0.6), 60, keyWidth, keyHeight), letters[i]));
    }
    // A second row: Arabic letters, an emoji, a key whose label must shrink and the delete key.
    board->addSubview(key(cg::makeRect(4, 112, keyWidth, keyHeight), "ض"));
    board->addSubview(key(cg::makeRect(42, 112, keyWidth, keyHeight), "ب"));
    board->addSubview(key(cg::makeRect(80, 112, keyWidth, keyHeight), "\xF0\x9F\x98\x80"));
    board->addSubview(key(cg::makeRect(118, 112, 120, keyHeight), "English (US) · العربية", kKey, 17));
    auto deleteKey = key(cg::makeRect(244, 112, 48, keyHeight), "", kDarkKey);
    deleteKey->addSubview(ui::make<DeleteGlyph>(cg::makeRect(8, 9, 32, 24)));
    board->addSubview(deleteKey);
    auto globeKey = key(cg::makeRect(298, 112, 40, keyHeight), "", kDarkKey);
    globeKey->layer().addSublayer(globe(cg::makeRect(10, 11, 20, 20)));
    board->addSubview(globeKey);

    // The space bar with a label drawn right to left.
    board->addSubview(key(cg::makeRect(80, 164, 230, keyHeight), "مسافة", kKey, 16));

    // A pop-up over the "E" key, raised above the later rows by its z-position.
    auto popup = key(cg::makeRect(74, 4, 48, 96), "E", kKey, 32);
    popup->layer().zPosition = 1;
    popup->layer().cornerRadius = 8;
    popup->layer().shadowRadius = 6;
    popup->layer().shadowOffset = {0, 3};
    popup->layer().shadowOpacity = 0.4;
    board->insertSubview(popup, 0);

    // Must not appear: hidden with everything in it.
    auto hidden = ui::make<ui::View>(cg::makeRect(340, 4, 46, 46));
    hidden->setBackgroundColor(ui::Color::rgba(1, 0, 0));
    hidden->addSubview(key(cg::makeRect(4, 4, 30, 30), "X"));
    hidden->setHidden(true);
    board->addSubview(hidden);
    return board;
}

}  // namespace nuvaro_snapshot
