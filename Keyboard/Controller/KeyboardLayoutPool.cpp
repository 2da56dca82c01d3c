// The page layout's key-view pool: where a placed key's view comes from, how views are filed by size
// between placements, and the shared glyph views.

#include "Keyboard/Controller/KeyboardLayout.h"

#include <cmath>

#include "Keyboard/View/ImageKey.h"

namespace nuvaro {

// NaN compares unequal to itself, so plain == would make a size holding one differ from its own
// copy, and a key comparison must find a value equal to itself.
bool KeyboardLayout::SameSize::operator()(const cg::Size &a, const cg::Size &b) const {
    const auto same = [](cg::Float x, cg::Float y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    return same(a.width, b.width) && same(a.height, b.height);
}

// With pooling on, this hands out only a filed view of exactly the requested size and returns null
// when there is none; generateKey() is the way to a view of another size or a new one. With
// pooling off, the key's position in the model decides its view.
std::shared_ptr<KeyboardKey> KeyboardLayout::pooledKey(const KeyRef &key, const Keyboard &keyboard,
                                                       const cg::Rect &frame) {
    if (shouldPoolKeys()) {
        const auto entry = sizeToKeyMap.find(frame.size);
        if (entry == sizeToKeyMap.end() || entry->second.empty()) {
            return nullptr;
        }
        return takeFreeView(entry);
    }
    for (std::size_t p = 0; p < keyboard.pages.size(); ++p) {
        if (!keyboard.pages[p]) {
            continue;
        }
        const auto &rows = keyboard.pages[p]->rows;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t k = 0; k < rows[r].size(); ++k) {
                // Keys are compared by value, so the first equal key in page, row and key order
                // gives the position.
                if (!(*rows[r][k] == *key)) {
                    continue;
                }
                // Key 5 of row 2 on page 0 becomes "p0r2k5"; the letters keep page 1, row 12 apart
                // from page 11, row 2.
                const std::string position =
                        "p" + std::to_string(p) + "r" + std::to_string(r) + "k" + std::to_string(k);
                if (const auto found = nonPooledMap.find(position); found != nonPooledMap.end()) {
                    return found->second;
                }
                auto view = generateKey();
                nonPooledMap[position] = view;
                return view;
            }
        }
    }
    return generateKey();
}

// The entry must be valid and its list not empty, which both callers test first. The iterator may
// be dead after the call.
std::shared_ptr<KeyboardKey> KeyboardLayout::takeFreeView(SizeToKeyMap::iterator entry) {
    // Among equal sizes the view made last goes first; an emptied entry goes.
    std::shared_ptr<KeyboardKey> view = entry->second.back();
    if (entry->second.size() == 1) {
        sizeToKeyMap.erase(entry);
    } else {
        entry->second.pop_back();
    }
    return view;
}

std::shared_ptr<KeyboardKey> KeyboardLayout::createNewKey() {
    return ui::make<ImageKey>(std::nullopt);
}

std::shared_ptr<KeyboardKey> KeyboardLayout::generateKey() {
    if (shouldPoolKeys() && !sizeToKeyMap.empty()) {
        const auto entry = sizeToKeyMap.begin();
        if (!entry->second.empty()) {
            return takeFreeView(entry);
        }
    }
    auto view = createNewKey();
    view->setEnabled(true);
    view->setDelegate(this);
    if (ui::View *holder = superview()) {
        holder->addSubview(view);
    }
    keyPool.push_back(view);
    return view;
}

void KeyboardLayout::resetKeyPool() {
    if (!shouldPoolKeys()) {
        return;
    }
    // Without this, views still filed from the last round would be filed twice and could serve two
    // keys at once.
    sizeToKeyMap.clear();
    for (const auto &view : keyPool) {
        sizeToKeyMap[view->frame().size].push_back(view);
        view->setHidden(true);
    }
}

std::shared_ptr<Shape> KeyboardLayout::getShape(const ShapeClass &shapeClass) {
    if (!shouldPoolKeys()) {
        return shapeClass.make(cg::zeroRect());
    }
    const std::string name(shapeClass.name);
    // The reference lets the shape made below land in the pool, where the next call finds it.
    auto &shape = shapePool[name];
    if (!shape) {
        shape = shapeClass.make(cg::zeroRect());
    }
    return shape;
}

}  // namespace nuvaro
