/*
 * Types text on a shown keyboard by tapping its keys one after the other. The text is first split
 * into graphemes and refused whole if one of them has no key, so that refusal comes before any
 * press. Each grapheme is then looked up from the page now showing, the page keys are pressed
 * until its page is up, shift is fitted to its case and its key is tapped. Taps change the
 * controller's page and shift state, so both are read again at each step instead of being
 * remembered. The searches need only a keyboard and a page number, which lets the split run
 * without a typist too.
 */
#include "tools/typist/Typist.h"

#include <cstdio>

#include "Keyboard/Model/PageAddress.h"
#include "Platform/Text/Text.h"

namespace nuvaro_typist {

namespace {

using nuvaro::Key;
using nuvaro::PageKind;

// Code points that show nothing by themselves: controls, blanks other than the space, joiners and direction
// marks, combining marks (Latin and Arabic), variation selectors and tags. Ranges, first and last included.
constexpr std::pair<char32_t, char32_t> kInvisible[] = {
        {0x0000, 0x001F}, {0x007F, 0x00A0}, {0x00AD, 0x00AD},   {0x0300, 0x036F},
        {0x061C, 0x061C}, {0x064B, 0x065F}, {0x0670, 0x0670},   {0x1680, 0x1680},
        {0x2000, 0x200F}, {0x2028, 0x202F}, {0x205F, 0x206F},   {0x3000, 0x3000},
        {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xE0000, 0xE007F}, {0xE0100, 0xE01EF},
};

bool isInvisible(char32_t codePoint) {
    for (const auto &[first, last] : kInvisible) {
        if (codePoint >= first && codePoint <= last) {
            return true;
        }
    }
    return false;
}

std::string codePointName(char32_t codePoint) {
    // Room for "U+", the eight hexadecimal digits a 32-bit value can need and the end mark. Short
    // values are padded to four digits: 0x41 gives U+0041, 0x1F600 gives U+1F600.
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
    return name;
}

// The first key of `page` that passes `test`.
template <typename Test>
std::shared_ptr<Key> findKey(const nuvaro::Keyboard &keyboard, std::intptr_t page, Test test) {
    // A number outside the pages, or a page slot that is null, counts as a page without keys, so
    // callers need not check the number first.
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

// The page among `here` and the other two pages of its form, return block and kind of field that has a key
// typing `character` (`here` first), and that key; none when no page has one.
std::optional<std::pair<std::intptr_t, std::shared_ptr<Key>>> findOnPages(const nuvaro::Keyboard &keyboard,
                                                                          std::intptr_t here,
                                                                          std::string_view character) {
    // An empty character would equal the output of a key that outputs nothing, and such a key
    // would pass for a match.
    if (character.empty()) {
        return std::nullopt;
    }
    const auto types = [&](const Key &key) {
        // Either case matches, so "a" and "A" find the same key; whether shift is needed is
        // settled later, in typeCharacter.
        return key.lowercaseOutput == character || key.uppercaseOutput == character;
    };
    if (auto key = findKey(keyboard, here, types)) {
        return std::pair{here, key};
    }
    // Without an address the sibling pages cannot be worked out, so only the page itself has been
    // searched.
    const auto address = nuvaro::pageAddress(here);
    if (!address) {
        return std::nullopt;
    }
    // The order decides which page wins when several have the character. The kind of `here` comes
    // round again, which changes nothing as it has just failed.
    for (const PageKind kind : {PageKind::Letters, PageKind::Numbers, PageKind::Symbols}) {
        nuvaro::PageAddress other = *address;
        other.kind = kind;
        const std::intptr_t page = *nuvaro::pageNumber(other);
        if (auto key = findKey(keyboard, page, types)) {
            return std::pair{page, key};
        }
    }
    return std::nullopt;
}

}  // namespace

std::string keyName(const Key &key, bool uppercase) {
    switch (key.type) {
        case Key::KeyType::Shift:
            return "shift";
        case Key::KeyType::Space:
            return "space";
        case Key::KeyType::Return:
        case Key::KeyType::Return_II:
        case Key::KeyType::Return_Send:
        case Key::KeyType::Return_Search:
        case Key::KeyType::Return_Done:
            return "return";
        case Key::KeyType::ModeChange:
            // The case is fixed, so a page key keeps one name whatever the shift state.
            return key.keyCapForCase(true);
        default:
            return key.outputForCase(uppercase);
    }
}

std::string describeCharacter(std::string_view character) {
    const auto codePoints = ns::utf8ToUtf32(character);
    if (!codePoints || codePoints->empty()) {
        return "\"" + std::string(character) + "\"";
    }
    std::string names;
    bool anyInvisible = false;
    bool allInvisible = true;
    for (const char32_t codePoint : *codePoints) {
        names += (names.empty() ? "" : " ") + codePointName(codePoint);
        anyInvisible = anyInvisible || isInvisible(codePoint);
        allInvisible = allInvisible && isInvisible(codePoint);
    }
    // A lone U+200D is given as its number only, since quotes around it would look empty. "e"
    // followed by U+0301 is quoted and then named (U+0065 U+0301), and a plain "a" is just quoted.
    if (allInvisible) {
        return names;
    }
    const std::string quoted = "\"" + std::string(character) + "\"";
    return anyInvisible ? quoted + " (" + names + ")" : quoted;
}

bool pagesType(const nuvaro::Keyboard &keyboard, std::intptr_t page, std::string_view character) {
    return findOnPages(keyboard, page, character).has_value();
}

std::optional<std::vector<std::string>> splitForPages(const nuvaro::Keyboard &keyboard, std::intptr_t page,
                                                      std::string_view text, std::string &error) {
    if (!ns::isValidUtf8(text)) {
        error = "the text is not valid UTF-8";
        return std::nullopt;
    }
    std::vector<std::string> pieces;
    // Every grapheme is tested from the same starting page. The search takes in the letters,
    // numbers and symbols pages alike, so the page switches made while typing need no tracking
    // here.
    for (const std::string_view grapheme : ns::graphemes(text)) {
        if (!pagesType(keyboard, page, grapheme)) {
            error = "no key types " + describeCharacter(grapheme);
            return std::nullopt;
        }
        pieces.emplace_back(grapheme);
    }
    return pieces;
}

Typist::Typist(ui::KeyboardHost &host, nuvaro::KeyboardViewController &controller)
    : host_(host), controller_(controller) {}

std::optional<std::pair<std::intptr_t, std::shared_ptr<Key>>> Typist::findCharacter(
        std::string_view character) const {
    if (!controller_.keyboard) {
        return std::nullopt;
    }
    return findOnPages(*controller_.keyboard, controller_.currentMode(), character);
}

bool Typist::canType(std::string_view character) const {
    return findCharacter(character).has_value();
}

std::optional<std::vector<std::string>> Typist::split(std::string_view text, std::string &error) const {
    // Without pages no key types anything.
    static const nuvaro::Keyboard noPages;
    return splitForPages(controller_.keyboard ? *controller_.keyboard : noPages, controller_.currentMode(),
                         text, error);
}

bool Typist::press(const Key &key, std::string &error) {
    const auto view = controller_.layout ? controller_.layout->viewForKey(key) : nullptr;
    // The name is taken before the tap, which may change the shift state, so both callbacks get
    // the same one.
    const std::string name = keyName(key, controller_.shiftState().uppercase());
    if (!view) {
        error = "the key \"" + name + "\" is not on screen";
        return false;
    }
    // Reached only once the key has a view, so a key that is not on screen calls neither callback.
    if (willPress) {
        willPress(name);
    }
    host_.tap(*view);
    if (didPress) {
        didPress(name);
    }
    return true;
}

bool Typist::typeCharacter(std::string_view character, std::string &error) {
    const auto found = findCharacter(character);
    if (!found) {
        error = "no key types " + describeCharacter(character);
        return false;
    }
    // Plain names, not a structured binding, so that the lambdas below may capture them.
    const std::intptr_t page = found->first;
    const std::shared_ptr<Key> key = found->second;
    // The keyboard cannot be null here: findCharacter finds nothing without one.
    const nuvaro::Keyboard &keyboard = *controller_.keyboard;
    // Two page keys at most: every page leads to the numbers page, and from there to the other two.
    for (int step = 0; step < 2 && controller_.currentMode() != page; ++step) {
        const std::intptr_t here = controller_.currentMode();
        // A key leading straight to the page is preferred. Failing that, any key that leaves this
        // page is taken: from letters to symbols with no direct key, the first press goes to
        // another page and the second step looks for the direct key there.
        auto pageKey = findKey(keyboard, here, [&](const Key &k) { return k.toMode == page; });
        if (!pageKey) {
            pageKey = findKey(keyboard, here, [&](const Key &k) { return k.toMode && *k.toMode != here; });
        }
        if (!pageKey) {
            error = "no page key leads to the key of " + describeCharacter(character);
            return false;
        }
        if (!press(*pageKey, error)) {
            return false;
        }
    }
    // The loop also ends when its two presses are spent, so arrival has to be checked before the
    // key is pressed.
    if (controller_.currentMode() != page) {
        error = "the page keys do not reach the key of " + describeCharacter(character);
        return false;
    }
    // A key with the same output in both cases, such as a digit, counts as lower case here, and
    // the test below leaves shift alone for it.
    const bool upper = key->lowercaseOutput != character;
    // Shift on but not locked before a lower-case letter was turned on by the keyboard itself (the typist's
    // own press goes with the letter after it): its automatic capitals, which a user typing in lower case
    // lets capitalise the letter.
    const bool automaticCapital = !upper && controller_.shiftState() == nuvaro::ShiftState::Enabled;
    // "A" with shift off presses shift once. "a" does so too when the state is upper case but not
    // merely Enabled, to leave capitals. When the case already fits, no press is made.
    if (key->lowercaseOutput != key->uppercaseOutput && upper != controller_.shiftState().uppercase() &&
        !automaticCapital) {
        // Shift is looked up on the target page, which is why the page switch comes first.
        const auto shift =
                findKey(keyboard, page, [](const Key &k) { return k.type == Key::KeyType::Shift; });
        if (!shift) {
            error = "no shift key on the page of " + describeCharacter(character);
            return false;
        }
        if (!press(*shift, error)) {
            return false;
        }
    }
    return press(*key, error);
}

bool Typist::type(std::string_view text, std::string &error) {
    const auto pieces = split(text, error);
    if (!pieces) {
        return false;
    }
    // A failure here stops the typing but takes nothing back: the keys tapped for earlier pieces
    // have already had their effect.
    for (const std::string &piece : *pieces) {
        if (!typeCharacter(piece, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace nuvaro_typist
