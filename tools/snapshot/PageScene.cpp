/*
 * Builds a single keyboard page as a view tree that can be drawn without a host or controller. The
 * board first saves the global main screen, then changes it to a phone matching the options'
 * width, and only then lays out the keys, because the layout runs against that shared screen.
 * Width alone decides between the upright and the turned phone, so the small helpers here must
 * agree on where one ends and the other starts. A requested key press is applied last, to views
 * the layout has already made.
 */
#include "tools/snapshot/PageScene.h"

#include "Keyboard/Model/ArabicKeyboard.h"
#include "Keyboard/Model/DefaultKeyboard.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/UI/Image.h"
#include "Platform/UIKit/Device.h"

namespace nuvaro_snapshot {

void setPhoneScreen(double width) {
    constexpr double scale = 2;
    ui::Screen &screen = ui::Screen::main();
    screen.setScale(scale);
    // A width of 667 gives bounds of 667 by 375 but native bounds of 750 by 1334: the native size
    // stays upright when the phone is turned.
    if (isLandscapeWidth(width)) {
        screen.setBounds(cg::makeRect(0, 0, width, 375));
        screen.setNativeBounds(cg::makeRect(0, 0, 375 * scale, width * scale));
        return;
    }
    // Each width step picks the height of its phone: 320 gives 568, 375 gives 667 and 414 gives
    // 736.
    const double height = width >= 400 ? 736 : width >= 375 ? 667 : 568;
    screen.setBounds(cg::makeRect(0, 0, width, height));
    screen.setNativeBounds(cg::makeRect(0, 0, width * scale, height * scale));
}

SavedScreen::SavedScreen()
    : bounds_(ui::Screen::main().bounds()),
      nativeBounds_(ui::Screen::main().nativeBounds()),
      scale_(ui::Screen::main().scale()) {}

// Boards that are alive together should go in the reverse order of their making; otherwise the
// last one to go puts back the screen of a board already gone.
SavedScreen::~SavedScreen() {
    ui::Screen &screen = ui::Screen::main();
    screen.setBounds(bounds_);
    screen.setNativeBounds(nativeBounds_);
    screen.setScale(scale_);
}

bool isLandscapeWidth(double width) {
    // SnapshotOptions.cpp holds the same limit as kLandscapeWidth to refuse narrower --landscape
    // widths, so change both together.
    return width >= 568;
}

bool pageHasKeys(const nuvaro::Keyboard &keyboard, std::intptr_t page) {
    // The negative test comes first because the cast to an unsigned size would turn -1 into a huge
    // index. A null page entry counts as empty.
    if (page < 0 || static_cast<std::size_t>(page) >= keyboard.pages.size() ||
        !keyboard.pages[static_cast<std::size_t>(page)]) {
        return false;
    }
    for (const auto &row : keyboard.pages[static_cast<std::size_t>(page)]->rows) {
        if (!row.empty()) {
            return true;
        }
    }
    return false;
}

double phoneKeyboardHeight(double width) {
    if (isLandscapeWidth(width)) {
        return 162;
    }
    // Widths of 320 and 375 give 216 and 414 gives 226, while 667 has already returned 162 above.
    return width >= 400 ? 226 : 216;
}

ui::Color backdropColor(bool dark) {
    return dark ? ui::Color::rgba(43 / 255.0, 43 / 255.0, 45 / 255.0)
                : ui::Color::rgba(208 / 255.0, 211 / 255.0, 217 / 255.0);
}

std::shared_ptr<PageBoard> makePageBoard(const SnapshotOptions &options,
                                         const std::shared_ptr<nuvaro::Keyboard> &keyboard,
                                         std::string &error) {
    // A null keyboard is reported with the same message as an empty page, and nothing global has
    // been changed yet.
    if (!keyboard || !pageHasKeys(*keyboard, options.page)) {
        error = "page " + std::to_string(options.page) +
                " holds no keys (the pages run from 0 to 158; numbers ending in 9 and 59 to 99 are empty)";
        return nullptr;
    }
    const double width = keyboardWidth(options);
    const double height = phoneKeyboardHeight(width);
    // Taken before setPhoneScreen, or it would save the phone's size instead of the earlier
    // screen.
    auto savedScreen = std::make_unique<SavedScreen>();
    setPhoneScreen(width);
    // The keys find their host pictures (the dismiss key's) where the keyboard host puts them.
    const std::filesystem::path savedMainBundle = ui::Image::mainBundlePath();
    // Unlike the screen, this path is put back by `putBack` on every return below, the failed
    // press included.
    ui::Image::setMainBundlePath(ns::Bundle::frameworkBundle().bundlePath() / "host");
    struct PutBack {
        std::filesystem::path path;
        ~PutBack() { ui::Image::setMainBundlePath(path); }
    } putBack{savedMainBundle};

    auto board = ui::make<PageBoard>(cg::makeRect(0, 0, width, height));
    // From here the board owns the saved screen, so the early return for a missing key also
    // restores it when the board is dropped.
    board->savedScreen = std::move(savedScreen);
    board->keyboard = keyboard;
    board->holder = ui::make<ui::View>(cg::makeRect(0, 0, width, height));
    board->holder->setBackgroundColor(backdropColor(options.setUp.dark));
    board->addSubview(board->holder);
    // The layout receives a bare pointer to the holder. PageBoard declares `holder` before
    // `layout`, so the layout is destroyed first.
    board->layout = std::make_unique<nuvaro::KeyboardLayout>(
            keyboard, board->holder.get(), std::make_shared<nuvaro::LayoutConstants>(),
            std::make_shared<nuvaro::GlobalColors>(), options.setUp.dark, false);
    board->layout->initialize();
    // Lower-case caps on, as the keyboard's settings start.
    const nuvaro::ShiftState shift = options.shift.value_or(nuvaro::ShiftState::Disabled);
    const bool uppercase = shift.uppercase();
    board->layout->layoutKeys(options.page, uppercase, uppercase, shift, nullptr);
    board->layoutIfNeeded();

    if (options.press) {
        std::shared_ptr<nuvaro::KeyboardKey> pressed;
        // The search stops at the first match, so of several keys with the same cap only one is
        // pressed.
        for (const auto &[key, view] : board->layout->modelToView) {
            // Either case of the cap names the key, whatever the shift state shows.
            if (key->keyCapForCase(false) == *options.press || key->keyCapForCase(true) == *options.press) {
                pressed = view;
                break;
            }
        }
        if (!pressed) {
            error = "no key with the cap \"" + *options.press + "\" on page " + std::to_string(options.page);
            return nullptr;
        }
        pressed->setHighlighted(true);
        const auto key = board->layout->keyForView(*pressed);
        if (key && key->isCharacter() &&
            ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Phone) {
            pressed->showPopup();
        }
        // The highlight and pop-up come after the first layout pass, so a second one runs before
        // the board is handed out.
        board->layoutIfNeeded();
    }
    return board;
}

std::shared_ptr<PageBoard> makePageBoard(const SnapshotOptions &options, std::string &error) {
    // Any language other than "ar" gets the default keyboard; the option parser lets only "en" and
    // "ar" through.
    return makePageBoard(
            options,
            options.setUp.language == "ar" ? nuvaro::arabicKeyboard(0, 0) : nuvaro::defaultKeyboard(0, 0),
            error);
}

}  // namespace nuvaro_snapshot
