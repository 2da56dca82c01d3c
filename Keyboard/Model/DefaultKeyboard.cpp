/*
 * Describes the English keys once as data, then builds a fresh keyboard from that description on
 * each call.
 */
#include "Keyboard/Model/DefaultKeyboard.h"

#include "Keyboard/Model/KeyboardLanguage.h"

namespace nuvaro {

namespace {

KeyboardLanguage english() {
    KeyboardLanguage language;
    language.letterRows = {"Q W E R T Y U I O P", "A S D F G H J K L", "Z X C V B N M"};
    language.shiftOnLettersPages = true;
    language.digits = "1 2 3 4 5 6 7 8 9 0";
    language.numbersSigns = "- / : ; ( ) ₹ & @ \"";
    language.symbolsSigns = "_ \\ | ~ < > $ £ € •";
    language.spaceCap = "space";
    language.returnCaps = {"return", "➔", "➔", {}, {}, "Send"};
    return language;
}

}  // namespace

std::shared_ptr<Keyboard> defaultKeyboard([[maybe_unused]] int keyboardType,
                                          [[maybe_unused]] int returnKeyType) {
    // Initialised on the first call only, and the language guarantees this happens once even with
    // concurrent callers; later calls pay just for build().
    static const KeyboardDefinition definition = english().definition();
    return definition.build();
}

}  // namespace nuvaro
