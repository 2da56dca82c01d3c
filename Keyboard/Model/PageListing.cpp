/*
 * Turns a built keyboard into plain text, one block of lines per entry of the page list. The walk
 * goes by page index, takes the words for a page from its address, then lists the rows top to
 * bottom, folding neighbouring letter keys of one kind into a run. Only kinds, upper-case caps and
 * `toMode` targets are shown: outputs, lower-case caps and key numbers stay out, so two builds of
 * one definition give the same text although their keys are unequal.
 */
#include "Keyboard/Model/PageListing.h"

#include <array>
#include <cstddef>
#include <optional>

#include "Keyboard/Model/PageAddress.h"

namespace nuvaro {

namespace {

using KeyType = Key::KeyType;

std::string codeSpan(const std::optional<std::string> &text) {
    if (!text) return "<none>";
    // A text with a backtick in it takes a longer fence, padded so the fence does not run into the text.
    if (text->find('`') != std::string::npos) return "`` " + *text + " ``";
    return "`" + *text + "`";
}

// Brings its own leading space, so a key without a cap leaves nothing behind its kind's name.
std::string quotedCap(const Key &key) {
    return key.uppercaseKeyCap ? " \"" + *key.uppercaseKeyCap + "\"" : std::string();
}

bool isLetterKey(KeyType type) {
    return type == KeyType::Character || type == KeyType::SpecialCharacter;
}

// The enumeration values index the tables, so their order must match PageAddress.h. Page 132, for
// example, reads "wide, block 3, default field, symbols".
std::string describe(const PageAddress &address) {
    constexpr std::array<std::string_view, 2> forms = {"narrow", "wide"};
    constexpr std::array<std::string_view, 3> fields = {"default field", "e-mail address", "web address"};
    constexpr std::array<std::string_view, 3> kinds = {"letters", "numbers", "symbols"};
    std::string text(forms[static_cast<std::size_t>(address.form)]);
    text += ", block " + std::to_string(address.returnBlock) + ", ";
    text += fields[static_cast<std::size_t>(address.field)];
    text += ", ";
    text += kinds[static_cast<std::size_t>(address.kind)];
    return text;
}

}  // namespace

// Names stand at the position of their case in `KeyType`; a kind added there needs its name at the
// same place here.
std::string_view keyTypeName(Key::KeyType type) {
    constexpr std::array<std::string_view, Key::keyTypeCount> names = {
            "Character",      "SpecialCharacter", "Shift",        "Backspace",     "ModeChange",
            "KeyboardChange", "LaunchEmoji",      "Period",       "Space",         "Return",
            "Settings",       "Return_II",        "Return_Send",  "Return_Search", "Return_Done",
            "adjust_Left",    "adjust_Right",     "dismiss_Self", "Other",
    };
    // A negative value wraps to a huge index, so the one comparison catches both ends.
    const auto index = static_cast<std::size_t>(type);
    return index < names.size() ? names[index] : "?";
}

// A row of Shift, two Character keys and Backspace reads "Shift; Character `Z` `X`; Backspace".
std::string rowListing(const std::vector<std::shared_ptr<Key>> &row) {
    std::string text;
    const Key *previous = nullptr;
    for (const auto &pointer : row) {
        if (!pointer) {
            text += text.empty() ? "<no key>" : "; <no key>";
            // A gap ends the run: the next letter key names its kind again.
            previous = nullptr;
            continue;
        }
        const Key &key = *pointer;
        if (previous && isLetterKey(key.type) && previous->type == key.type) {
            // Continues a run of letter keys of one kind.
            text += " " + codeSpan(key.uppercaseKeyCap);
            previous = &key;
            continue;
        }
        if (!text.empty()) text += "; ";
        text += keyTypeName(key.type);
        switch (key.type) {
            case KeyType::Character:
            case KeyType::SpecialCharacter:
            case KeyType::Other:
                text += " " + codeSpan(key.uppercaseKeyCap);
                break;
            case KeyType::ModeChange:
                text += quotedCap(key) + " -> ";
                // The target is the absolute index that heads the page's own entry in
                // `keyboardListing`.
                text += key.toMode ? std::to_string(*key.toMode) : std::string("none");
                break;
            case KeyType::Space:
            case KeyType::Return:
            case KeyType::Return_II:
            case KeyType::Return_Send:
            case KeyType::Return_Search:
            case KeyType::Return_Done:
            case KeyType::adjust_Left:
            case KeyType::adjust_Right:
                text += quotedCap(key);
                break;
            default:
                break;
        }
        previous = &key;
    }
    return text;
}

std::string keyboardListing(const Keyboard &keyboard) {
    std::string text;
    for (std::size_t index = 0; index < keyboard.pages.size(); ++index) {
        const auto &page = keyboard.pages[index];
        const auto address = pageAddress(static_cast<std::intptr_t>(index));
        std::size_t keyCount = 0;
        if (page) {
            // Counts slots, so an empty key pointer is included.
            for (const auto &row : page->rows) keyCount += row.size();
        }
        text += "page " + std::to_string(index) + ": ";
        text += address ? describe(*address) : std::string("outside the page scheme");
        // A missing page and a page without rows read alike; a page whose rows hold no keys is
        // listed with "(0 keys)".
        if (!page || page->rows.empty()) {
            text += ", empty\n";
            continue;
        }
        text += " (" + std::to_string(keyCount) + " keys)\n";
        for (std::size_t row = 0; row < page->rows.size(); ++row) {
            text += "  row " + std::to_string(row) + ": " + rowListing(page->rows[row]) + "\n";
        }
    }
    return text;
}

}  // namespace nuvaro
