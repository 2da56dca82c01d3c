#pragma once

// Small keyboards for the layout tests, shaped like the English pages (a letters page of rows of 10, 9, 9
// and 5 keys, its landscape twin framed by end keys), and a fixture that gives every test a clean screen,
// device, settings store and a holding view.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Keyboard/Controller/KeyboardLayout.h"
#include "tests/Keyboard/View/KeyViewTestSupport.h"

namespace nuvaro_test {

using nuvaro::Key;
using Type = nuvaro::Key::KeyType;
using Row = nuvaro::KeyboardLayout::Row;

inline std::shared_ptr<Key> key(Type type, const std::string &letter = "") {
    auto k = std::make_shared<Key>(type);
    if (!letter.empty()) {
        k->setLetter(letter);
    }
    return k;
}

inline Row characters(const std::string &letters, Type type = Type::Character) {
    Row row;
    for (char c : letters) {
        row.push_back(key(type, std::string(1, c)));
    }
    return row;
}

inline Row join(std::initializer_list<Row> parts) {
    Row row;
    for (const Row &part : parts) {
        row.insert(row.end(), part.begin(), part.end());
    }
    return row;
}

inline std::shared_ptr<Key> modeKey(const std::string &cap) {
    auto k = key(Type::ModeChange);
    k->uppercaseKeyCap = cap;
    return k;
}

inline std::shared_ptr<Key> spaceKey() {
    auto k = key(Type::Space);
    k->uppercaseKeyCap = "space";
    k->uppercaseOutput = " ";
    k->lowercaseOutput = " ";
    return k;
}

inline std::shared_ptr<Key> returnKey(Type type = Type::Return) {
    auto k = key(type);
    k->uppercaseKeyCap = "return";
    k->uppercaseOutput = "\n";
    k->lowercaseOutput = "\n";
    return k;
}

// The letters page: Q to P, A to L, Shift Z to M Backspace, and mode, globe, emoji, space, return.
inline std::vector<Row> lettersPage() {
    return {characters("QWERTYUIOP"),
            characters("ASDFGHJKL"),
            join({{key(Type::Shift)}, characters("ZXCVBNM"), {key(Type::Backspace)}}),
            {modeKey("123"), key(Type::KeyboardChange), key(Type::LaunchEmoji), spaceKey(), returnKey()}};
}

// A numbers page of 30 keys: 10 digits, 8 symbols, mode, 5 symbols, backspace, and the bottom row.
inline std::vector<Row> numbersPage() {
    return {characters("1234567890", Type::SpecialCharacter),
            characters("$!~&=#[]", Type::SpecialCharacter),
            join({{modeKey("#+=")}, characters(".-_+,", Type::SpecialCharacter), {key(Type::Backspace)}}),
            {modeKey("ABC"), key(Type::KeyboardChange), spaceKey(), key(Type::Period, "."), returnKey()}};
}

// The landscape letters page: every row framed by two end keys.
inline std::vector<Row> wideLettersPage() {
    return {join({{key(Type::adjust_Left)}, characters("QWERTYUIOP"), {key(Type::adjust_Right)}}),
            join({{key(Type::Other, "#")}, characters("ASDFGHJKL"), {key(Type::Other, "?")}}),
            join({{key(Type::Other, "@"), key(Type::Shift)},
                  characters("ZXCVBNM"),
                  {key(Type::Backspace), key(Type::Other, "!")}}),
            {key(Type::Other, "*"), modeKey("123"), key(Type::KeyboardChange), key(Type::LaunchEmoji),
             spaceKey(), key(Type::Character, "."), returnKey(), key(Type::dismiss_Self)}};
}

// A keyboard with the given pages at the given indices (the others empty).
inline std::shared_ptr<nuvaro::Keyboard> keyboard(
        const std::vector<std::pair<int, std::vector<Row>>> &pages) {
    auto board = std::make_shared<nuvaro::Keyboard>();
    for (const auto &[index, rows] : pages) {
        if (board->pages.size() <= static_cast<std::size_t>(index)) {
            board->pages.resize(static_cast<std::size_t>(index) + 1);
        }
        auto page = std::make_shared<nuvaro::Page>();
        page->rows = rows;
        board->pages[static_cast<std::size_t>(index)] = page;
    }
    for (auto &page : board->pages) {
        if (!page) {
            page = std::make_shared<nuvaro::Page>();
        }
    }
    return board;
}

class LayoutTest : public KeyViewTest {
  protected:
    void SetUp() override {
        KeyViewTest::SetUp();
        model = keyboard({{0, lettersPage()}, {1, numbersPage()}, {100, wideLettersPage()}});
        holder = ui::make<ui::View>(cg::makeRect(0, 0, 375, 216));
    }

    // A screen of the given width in points (portrait, scale 2 unless said).
    static void setScreen(double width, double height, double scale = 2) {
        ui::Screen::main().setBounds(cg::makeRect(0, 0, width, height));
        ui::Screen::main().setScale(scale);
        ui::Screen::main().setNativeScale(std::nullopt);
        const double portraitWidth = std::min(width, height), portraitHeight = std::max(width, height);
        ui::Screen::main().setNativeBounds(cg::makeRect(0, 0, portraitWidth * scale, portraitHeight * scale));
    }

    std::unique_ptr<nuvaro::KeyboardLayout> makeLayout(bool dark = false, bool solid = false) {
        return std::make_unique<nuvaro::KeyboardLayout>(
                model, holder.get(), std::make_shared<nuvaro::LayoutConstants>(),
                std::make_shared<nuvaro::GlobalColors>(), dark, solid);
    }

    std::shared_ptr<nuvaro::Keyboard> model;
    std::shared_ptr<ui::View> holder;
};

}  // namespace nuvaro_test
