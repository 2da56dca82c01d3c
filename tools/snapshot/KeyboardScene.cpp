#include "tools/snapshot/KeyboardScene.h"

#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Text/Text.h"

namespace nuvaro_snapshot {

namespace {

using nuvaro::Key;
using nuvaro::KeyboardViewController;

// The first key of `page` that passes `test`.
template <typename Test>
std::shared_ptr<Key> findKey(const nuvaro::Keyboard &keyboard, std::intptr_t page, Test test) {
    if (page < 0 || static_cast<std::size_t>(page) >= keyboard.pages.size() ||
        !keyboard.pages[static_cast<std::size_t>(page)]) {
        return nullptr;
    }
    for (const auto &row : keyboard.pages[static_cast<std::size_t>(page)]->rows) {
        for (const auto &key : row) {
            if (test(*key)) {
                return key;
            }
        }
    }
    return nullptr;
}

bool tapKey(ui::KeyboardHost &host, KeyboardViewController &controller, const Key &key) {
    const auto view = controller.layout ? controller.layout->viewForKey(key) : nullptr;
    if (!view) {
        return false;
    }
    host.tap(*view);
    return true;
}

// Types one character as a user would: to the page that has it (through the page keys), shift set to its
// case, then its key. False when none of the three pages of the current kind of field has it.
bool typeCharacter(ui::KeyboardHost &host, KeyboardViewController &controller, std::string_view character) {
    const nuvaro::Keyboard &keyboard = *controller.keyboard;
    const std::intptr_t mode = controller.currentMode();
    const std::intptr_t letters = mode - mode % 10 % 3;
    auto types = [&](const Key &key) {
        return key.lowercaseOutput == character || key.uppercaseOutput == character;
    };
    std::intptr_t page = mode;
    std::shared_ptr<Key> key = findKey(keyboard, page, types);
    for (std::intptr_t kind = 0; kind < 3 && !key; ++kind) {
        page = letters + kind;
        key = findKey(keyboard, page, types);
    }
    if (!key) {
        return false;
    }
    // Two page keys at most: every page leads to the numbers page, and from there to the other two.
    for (int step = 0; step < 2 && controller.currentMode() != page; ++step) {
        const std::intptr_t here = controller.currentMode();
        auto pageKey = findKey(keyboard, here, [&](const Key &k) { return k.toMode == page; });
        if (!pageKey) {
            pageKey = findKey(keyboard, here, [&](const Key &k) { return k.toMode && *k.toMode != here; });
        }
        if (!pageKey || !tapKey(host, controller, *pageKey)) {
            return false;
        }
    }
    if (controller.currentMode() != page) {
        return false;
    }
    const bool upper = key->lowercaseOutput != character;
    if (key->lowercaseOutput != key->uppercaseOutput && upper != controller.shiftState().uppercase()) {
        const auto shift =
                findKey(keyboard, page, [](const Key &k) { return k.type == Key::KeyType::Shift; });
        if (shift) {
            tapKey(host, controller, *shift);
        }
    }
    return tapKey(host, controller, *key);
}

}  // namespace

std::shared_ptr<KeyboardBoard> makeKeyboardBoard(const SnapshotOptions &options, std::string &error) {
    // Settings in memory only: the scene starts from the defaults and leaves the user's settings alone.
    ns::UserDefaults::standard().reset(std::nullopt);
    auto host = std::make_unique<ui::KeyboardHost>(options.screen);
    auto controller = host->present<nuvaro::NVKeyboardViewController>();
    if (options.type) {
        for (const std::string_view character : ns::graphemes(*options.type)) {
            if (!typeCharacter(*host, *controller, character)) {
                error = "no key types \"" + std::string(character) + "\"";
                return nullptr;
            }
        }
        // The last pop-up goes as it would on the phone.
        host->advance(1);
    }
    const std::shared_ptr<ui::View> view = controller->viewPointer();
    auto board = ui::make<KeyboardBoard>(cg::Rect{{0, 0}, view->frame().size});
    view->removeFromSuperview();
    view->setFrame(cg::Rect{{0, 0}, view->frame().size});
    board->addSubview(view);
    board->controller = std::move(controller);
    board->host = std::move(host);
    return board;
}

}  // namespace nuvaro_snapshot
