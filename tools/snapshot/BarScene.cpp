#include "tools/snapshot/BarScene.h"

#include "Keyboard/Controller/GlobalColors.h"
#include "Keyboard/NVKeyboardConstants.h"
#include "Keyboard/View/DefaultSettings.h"
#include "Keyboard/View/NVSuggestionsBanner.h"
#include "Platform/Foundation/UserDefaults.h"
#include "tools/snapshot/PageScene.h"

namespace nuvaro_snapshot {

namespace {

// The letters page of the wide pages, which a turned phone shows.
constexpr int kWideLettersPage = 100;

// The selection colour the input controller sets once it has seen a dark host field.
const ui::Color kDarkSelected = ui::Color::rgba(123 / 255.0, 127 / 255.0, 130 / 255.0);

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

// The settings the scenes show, in a store of their own: a scene never reads or writes the user's.
void useSceneSettings(const std::string &language) {
    ns::UserDefaults &defaults = ns::UserDefaults::standardInMemory();
    defaults.registerDefaults(nuvaro::settingDefaultsDictionary());
    defaults.setString(nuvaro::bars::kLanguage, language);
}

// A board of the keyboard's width and `height` on the look's backdrop, with the bar across its top.
std::shared_ptr<ui::View> boardWithBar(const SnapshotOptions &options, double keysHeight,
                                       std::shared_ptr<nuvaro::NVSuggestionsBanner> &bar) {
    const double width = keyboardWidth(options);
    auto board = ui::make<ui::View>(cg::makeRect(0, 0, width, kBarHeight + keysHeight));
    board->setBackgroundColor(backdropColor(options.setUp.dark));
    bar = ui::make<nuvaro::NVSuggestionsBanner>(std::make_shared<nuvaro::GlobalColors>(), options.setUp.dark,
                                                false);
    bar->addCreateStickerButton();
    bar->setFrame(cg::makeRect(0, 0, width, kBarHeight));
    board->addSubview(bar);
    return board;
}

}  // namespace

std::shared_ptr<ui::View> makeBarScene(const SnapshotOptions &options, std::string &error) {
    useSceneSettings(options.setUp.language);
    const SelectionColorScope selection(options.setUp.dark);
    // The letters page a phone shows first: the wide one when turned.
    SnapshotOptions firstPage = options;
    firstPage.page = isLandscapeWidth(keyboardWidth(options)) ? kWideLettersPage : 0;
    auto page = makePageBoard(firstPage, error);
    if (!page) {
        return nullptr;
    }
    std::shared_ptr<nuvaro::NVSuggestionsBanner> bar;
    auto board = boardWithBar(options, page->frame().size.height, bar);
    page->setFrame(cg::Rect{{0, kBarHeight}, page->frame().size});
    board->addSubview(page);

    bar->wordLabel_1->setTitle("\"teh\"", ui::ControlState::Normal);
    bar->wordLabel_2->setTitle("the", ui::ControlState::Normal);
    bar->wordLabel_3->setTitle("then", ui::ControlState::Normal);
    bar->shuffleSettingsOptions(true);
    board->layoutIfNeeded();
    return board;
}

std::shared_ptr<ui::View> makeSettingsScene(const SnapshotOptions &options) {
    useSceneSettings(options.setUp.language);
    const SelectionColorScope selection(options.setUp.dark);
    const double width = keyboardWidth(options);
    const double keysHeight = phoneKeyboardHeight(width);
    std::shared_ptr<nuvaro::NVSuggestionsBanner> bar;
    auto board = boardWithBar(options, keysHeight, bar);
    bar->openSettings(*bar->settingsButton);

    auto panel = ui::make<nuvaro::DefaultSettings>(std::make_shared<nuvaro::GlobalColors>(),
                                                   options.setUp.dark, false);
    panel->setDarkMode(options.setUp.dark);
    panel->setFrame(cg::makeRect(0, kBarHeight - 1, width, keysHeight + 1));
    board->addSubview(panel);
    board->layoutIfNeeded();
    return board;
}

}  // namespace nuvaro_snapshot
