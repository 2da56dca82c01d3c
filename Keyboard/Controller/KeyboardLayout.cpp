// The page layout's core: construction, the key-view look-ups, the pixel grid and the placement of a page.
// The rest of the class stands in files by concern: the key-view pool (KeyboardLayoutPool.cpp), the key
// frames of a page (KeyboardLayoutFrames.cpp) and the row layouts that compute them
// (KeyboardLayoutRows.cpp), caps and colours (KeyboardLayoutCaps.cpp), and pop-up placement
// (KeyboardLayoutPopups.cpp).

#include "Keyboard/Controller/KeyboardLayout.h"

#include <cmath>
#include <unordered_set>

#include "Keyboard/View/ActionlessTransaction.h"
#include "Platform/Foundation/Log.h"
#include "Platform/UIKit/Device.h"

namespace nuvaro {

KeyboardLayout::KeyboardLayout(const std::shared_ptr<Keyboard> &model, ui::View *superview,
                               std::shared_ptr<const LayoutConstants> layoutConstants,
                               std::shared_ptr<const GlobalColors> globalColors, bool darkMode,
                               bool solidColorMode)
    : layoutConstants(std::move(layoutConstants)),
      globalColors(std::move(globalColors)),
      darkMode(darkMode),
      solidColorMode(solidColorMode),
      model_(model),
      superview_(superview) {}

KeyboardLayout::~KeyboardLayout() = default;

void KeyboardLayout::initialize() {
    initialized = true;
}

std::shared_ptr<KeyboardKey> KeyboardLayout::viewForKey(const Key &key) const {
    const auto found = modelToView.find(key);
    return found == modelToView.end() ? nullptr : found->second;
}

KeyboardLayout::KeyRef KeyboardLayout::keyForView(const KeyboardKey &view) const {
    const auto found = viewToModel.find(&view);
    return found == viewToModel.end() ? nullptr : found->second;
}

// Pixel grid.

cg::Float KeyboardLayout::rounded(cg::Float measurement) const {
    const double scale = ui::Screen::main().scale();
    return std::round(measurement * scale) / scale;
}

// Page placement.

void KeyboardLayout::layoutKeys(std::intptr_t pageNum, bool uppercase, bool characterUppercase,
                                ShiftState shiftState, const Completion &completion) {
    std::vector<KeyRef> keys;
    std::vector<cg::Rect> frames;
    std::vector<std::string> outputs;
    {
        const ActionlessTransaction transaction;
        if (!shouldPoolKeys() && keyPool.empty()) {
            if (const auto keyboard = model()) {
                for (std::size_t page = 0; page < keyboard->pages.size(); ++page) {
                    positionKeys(static_cast<std::intptr_t>(page), nullptr);
                }
            }
            updateKeyAppearance();
            updateKeyCaps(true, uppercase, characterUppercase, shiftState);
        }
        positionKeys(pageNum, [&](const std::vector<KeyRef> &k, const std::vector<cg::Rect> &f,
                                  const std::vector<std::string> &o) {
            keys = k;
            frames = f;
            outputs = o;
        });

        // Shows the views of the page's keys and hides the others. A key counts as on the page wherever else
        // the model also holds it.
        if (const auto keyboard = model()) {
            std::unordered_set<std::intptr_t> onPage;
            if (pageNum >= 0 && static_cast<std::size_t>(pageNum) < keyboard->pages.size() &&
                keyboard->pages[static_cast<std::size_t>(pageNum)]) {
                for (const auto &row : keyboard->pages[static_cast<std::size_t>(pageNum)]->rows) {
                    for (const auto &key : row) {
                        onPage.insert(key->hashValue());
                    }
                }
            }
            for (const auto &page : keyboard->pages) {
                if (!page) {
                    continue;
                }
                for (const auto &row : page->rows) {
                    for (const auto &key : row) {
                        if (const auto view = viewForKey(*key)) {
                            view->hidePopup();
                            view->setHighlighted(false);
                            view->setHidden(onPage.count(key->hashValue()) == 0);
                        }
                    }
                }
            }
        }
        if (shouldPoolKeys()) {
            updateKeyAppearance();
            updateKeyCaps(true, uppercase, characterUppercase, shiftState);
        }
    }
    if (completion) {
        completion(keys, frames, outputs);
    }
}

void KeyboardLayout::positionKeys(std::intptr_t pageNum, const Completion &completion) {
    std::vector<KeyRef> keys;
    std::vector<cg::Rect> frames;
    std::vector<std::string> outputs;
    {
        const ActionlessTransaction transaction;
        const auto keyboard = model();
        ui::View *holder = superview();
        std::optional<KeyFrames> frameMap;
        if (keyboard && holder) {
            frameMap = generateKeyFrames(*keyboard, holder->bounds(), pageNum);
        }
        if (frameMap) {
            std::string line;
            for (const auto &[key, frame] : *frameMap) {
                if (!key->hasOutput()) {
                    continue;
                }
                std::string output = key->outputForCase(false);
                if (output == "\n") {
                    continue;
                }
                line += output;
                keys.push_back(key);
                frames.push_back(frame);
                outputs.push_back(std::move(output));
            }
            ns::logLine(line);

            if (!shouldPoolKeys()) {
                for (const auto &[key, frame] : *frameMap) {
                    placeKey(key, pooledKey(key, *keyboard, frame), frame);
                }
            } else {
                modelToView.clear();
                viewToModel.clear();
                resetKeyPool();
                KeyFrames rest;
                for (const auto &[key, frame] : *frameMap) {
                    if (auto view = pooledKey(key, *keyboard, frame)) {
                        placeKey(key, view, frame);
                    } else {
                        rest.emplace_back(key, frame);
                    }
                }
                for (const auto &[key, frame] : rest) {
                    placeKey(key, generateKey(), frame);
                }
            }
        }
    }
    if (completion) {
        completion(keys, frames, outputs);
    }
}

void KeyboardLayout::placeKey(const KeyRef &key, const std::shared_ptr<KeyboardKey> &view,
                              const cg::Rect &frame) {
    if (!view) {
        return;
    }
    view->setFrame(frame);
    modelToView[key] = view;
    viewToModel[view.get()] = key;
}

}  // namespace nuvaro
