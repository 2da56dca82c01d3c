#include "Keyboard/Model/KeyboardModel.h"

#include <atomic>
#include <utility>

#include "Platform/Text/Text.h"

namespace nuvaro {

namespace {

// Numbers the keys. The model lives on the main thread, but an atomic costs nothing and keeps two numbers
// apart even if a key is ever made elsewhere.
std::atomic<std::intptr_t> counter{0};

const std::optional<std::string> &firstPresent(const std::optional<std::string> &preferred,
                                               const std::optional<std::string> &fallback) {
    return preferred ? preferred : fallback;
}

}  // namespace

Key::Key(KeyType type) : type(type), hashValue_(counter.fetch_add(1, std::memory_order_relaxed)) {}

Key::Key(const Key &other) : Key(other.type) {
    uppercaseKeyCap = other.uppercaseKeyCap;
    lowercaseKeyCap = other.lowercaseKeyCap;
    uppercaseOutput = other.uppercaseOutput;
    lowercaseOutput = other.lowercaseOutput;
    toMode = other.toMode;
}

void Key::setLetter(std::string_view letter) {
    lowercaseOutput = ns::lowercased(letter);
    // A domain ending is typed as it stands whatever the shift state.
    uppercaseOutput = letter == ".com" ? *lowercaseOutput : ns::uppercased(letter);
    lowercaseKeyCap = lowercaseOutput;
    uppercaseKeyCap = uppercaseOutput;
}

std::string Key::outputForCase(bool uppercase) const {
    const auto &output = uppercase ? firstPresent(uppercaseOutput, lowercaseOutput)
                                   : firstPresent(lowercaseOutput, uppercaseOutput);
    return output.value_or(std::string());
}

std::string Key::keyCapForCase(bool uppercase) const {
    const auto &cap = uppercase ? firstPresent(uppercaseKeyCap, lowercaseKeyCap)
                                : firstPresent(lowercaseKeyCap, uppercaseKeyCap);
    return cap.value_or(std::string());
}

bool Key::isCharacter() const {
    switch (type) {
        case KeyType::Character:
        case KeyType::SpecialCharacter:
        case KeyType::Period:
            return true;
        default:
            return false;
    }
}

bool Key::isSpace() const {
    return type == KeyType::Space;
}

bool Key::isSpecial() const {
    switch (type) {
        case KeyType::Shift:
        case KeyType::Backspace:
        case KeyType::ModeChange:
        case KeyType::KeyboardChange:
        case KeyType::LaunchEmoji:
        case KeyType::Return:
        case KeyType::Settings:
        case KeyType::Return_II:
        case KeyType::Return_Send:
        case KeyType::Return_Search:
        case KeyType::Return_Done:
            return true;
        default:
            return false;
    }
}

bool Key::isLandscapeSpecific() const {
    switch (type) {
        case KeyType::adjust_Left:
        case KeyType::adjust_Right:
        case KeyType::dismiss_Self:
        case KeyType::Other:
            return true;
        default:
            return false;
    }
}

bool Key::hasOutput() const {
    return uppercaseOutput.has_value() || lowercaseOutput.has_value();
}

bool Page::addKey(std::shared_ptr<Key> key, std::intptr_t row) {
    if (!key || row < 0 || row > maxRowIndex) return false;
    const auto index = static_cast<std::size_t>(row);
    if (rows.size() <= index) rows.resize(index + 1);
    rows[index].push_back(std::move(key));
    return true;
}

bool Keyboard::addKey(std::shared_ptr<Key> key, std::intptr_t row, std::intptr_t page) {
    // Checked here as well, so that a refused key leaves no padding pages behind.
    if (!key || row < 0 || row > Page::maxRowIndex || page < 0 || page > maxPageIndex) return false;
    const auto index = static_cast<std::size_t>(page);
    while (pages.size() <= index) pages.push_back(std::make_shared<Page>());
    // `pages` is open to assignment; an empty slot someone left there becomes an empty page.
    if (!pages[index]) pages[index] = std::make_shared<Page>();
    return pages[index]->addKey(std::move(key), row);
}

}  // namespace nuvaro
