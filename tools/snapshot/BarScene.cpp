#include "tools/snapshot/BarScene.h"

#include <string>

#include "Keyboard/NVKeyboardConstants.h"
#include "Keyboard/View/DefaultSettings.h"
#include "Keyboard/View/NVSuggestionsBanner.h"
#include "Keyboard/View/TextInputView.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Label.h"

namespace nuvaro_snapshot {

namespace {

// The selection colour the input controller sets once it has seen a dark host field.
const ui::Color kDarkSelected = ui::Color::rgba(123 / 255.0, 127 / 255.0, 130 / 255.0);

constexpr cg::Float kBarHeight = 45;
constexpr cg::Float kGap = 8;

// Sets the selection colour for the look while a scene is made.
class SelectionColorScope {
  public:
    explicit SelectionColorScope(bool dark) : saved_(nuvaro::KSelectedColor) {
        if (dark) {
            nuvaro::KSelectedColor = kDarkSelected;
        }
    }
    ~SelectionColorScope() { nuvaro::KSelectedColor = saved_; }
    SelectionColorScope(const SelectionColorScope &) = delete;
    SelectionColorScope &operator=(const SelectionColorScope &) = delete;

  private:
    ui::Color saved_;
};

std::shared_ptr<nuvaro::NVSuggestionsBanner> addBar(ui::View &board, bool dark, cg::Float y) {
    auto bar = ui::make<nuvaro::NVSuggestionsBanner>(nullptr, dark, false);
    bar->addCreateStickerButton();
    bar->setFrame(cg::makeRect(0, y, board.bounds().size.width, kBarHeight));
    board.addSubview(bar);
    return bar;
}

void showWords(nuvaro::NVSuggestionsBanner &bar, const std::string &left, const std::string &centre,
               const std::string &right) {
    bar.wordLabel_1->setTitle(left, ui::ControlState::Normal);
    bar.wordLabel_2->setTitle(centre, ui::ControlState::Normal);
    bar.wordLabel_3->setTitle(right, ui::ControlState::Normal);
    bar.shuffleSettingsOptions(true);
}

// A host's own view for the bar: a small badge.
std::shared_ptr<ui::View> hostBadge() {
    auto badge = ui::make<ui::View>(cg::makeRect(0, 0, 100, kBarHeight));
    badge->setBackgroundColor(ui::Color::rgba(21 / 255.0, 126 / 255.0, 251 / 255.0));
    auto label = ui::make<ui::Label>(cg::makeRect(0, 0, 100, kBarHeight));
    label->text = "Host";
    label->textColor = ui::Color::whiteColor();
    label->textAlignment = ui::TextAlignment::Center;
    badge->addSubview(label);
    return badge;
}

// The settings the scenes show, in a store of their own: a scene never reads or writes the user's.
void useSceneSettings() {
    ns::UserDefaults &defaults = ns::UserDefaults::standard();
    defaults.reset(std::nullopt);
    defaults.registerDefaults(nuvaro::settingDefaultsDictionary());
    defaults.setString(nuvaro::bars::kLanguage, nuvaro::bars::kEnglishCode);
}

}  // namespace

ui::Color barSceneBackground(bool dark) {
    return dark ? ui::Color::rgba(0.16, 0.16, 0.17) : ui::Color::rgba(208 / 255.0, 211 / 255.0, 217 / 255.0);
}

std::shared_ptr<ui::View> makeBarScene(bool dark) {
    useSceneSettings();
    const SelectionColorScope selection(dark);
    auto board = ui::make<ui::View>(cg::makeRect(0, 0, kBarSceneWidth, kBarSceneHeight));
    board->setBackgroundColor(barSceneBackground(dark));

    cg::Float y = kGap;
    addBar(*board, dark, y);
    y += kBarHeight + kGap;

    auto open = addBar(*board, dark, y);
    open->openSettings(*open->settingsButton);
    y += kBarHeight + kGap;

    auto words = addBar(*board, dark, y);
    showWords(*words, "\"teh\"", "the", "then");
    y += kBarHeight + kGap;

    auto hosted = addBar(*board, dark, y);
    showWords(*hosted, "hello", "help", "");
    hosted->setBannerView(hostBadge());
    y += kBarHeight + kGap;

    auto field = ui::make<nuvaro::TextInputView>(cg::makeRect(10, y, kBarSceneWidth - 20, 40));
    for (const char *output : {"G", "r", "e", "a", "t", " ", "k", "e", "y", "s"}) {
        field->insertText(output);
    }
    board->addSubview(field);

    board->layoutIfNeeded();
    return board;
}

std::shared_ptr<ui::View> makeSettingsScene(bool dark) {
    useSceneSettings();
    const SelectionColorScope selection(dark);
    auto board = ui::make<ui::View>(cg::makeRect(0, 0, kSettingsSceneWidth, kSettingsSceneHeight));
    board->setBackgroundColor(barSceneBackground(dark));
    auto bar = addBar(*board, dark, 0);
    bar->openSettings(*bar->settingsButton);

    auto panel = ui::make<nuvaro::DefaultSettings>(nullptr, dark, false);
    panel->setDarkMode(dark);
    panel->setFrame(cg::makeRect(0, 44, kSettingsSceneWidth, kSettingsSceneHeight - 44));
    board->addSubview(panel);
    board->layoutIfNeeded();
    return board;
}

}  // namespace nuvaro_snapshot
