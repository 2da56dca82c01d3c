#include "Keyboard/Model/ArabicKeyboard.h"

#include "Keyboard/Model/KeyboardLanguage.h"

namespace nuvaro {

namespace {

using namespace keyrecipes;

KeyboardLanguage arabic() {
    KeyboardLanguage language;
    language.letterRows = {"ض ص ث ق ف غ ع ه خ ح ج", "ش س ي ب ل ا ت ن م ك ط", "ذ ء ؤ ر ى ة و ز ظ د"};
    // Only the narrow default-field letters pages of blocks 1 to 5 have Shift (below).
    language.shiftOnLettersPages = false;
    language.digits = "١ ٢ ٣ ٤ ٥ ٦ ٧ ٨ ٩ ٠";
    language.numbersSigns = "@ # $ ٪ & - + ) (";
    language.symbolsSigns = "_ \\ | ~ < > $ £ ※ •";
    language.spaceCap = "الفضاء";
    language.returnCaps = {"العودة", "➔", "➔", {}, {}, "إرسال"};
    language.rowOverrides = {
            // Pages 10 to 50 (the narrow default-field letters pages of blocks 1 to 5): row 2 begins with
            // Shift.
            {{10, 20, 30, 40, 50},
             2,
             row(key(Key::KeyType::Shift), letters(Key::KeyType::Character, language.letterRows[2]),
                 key(Key::KeyType::Backspace))},
            // Pages 1 and 11 (the narrow default-field numbers pages of blocks 0 and 1): row 2 has quotation
            // marks and the Arabic semicolon and question mark in place of the period and the Latin signs.
            {{1, 11},
             2,
             row(modeChange("#+=", PageKind::Symbols),
                 letters(Key::KeyType::SpecialCharacter, "* \" ' : ؛ ! ؟"), key(Key::KeyType::Backspace))},
    };
    return language;
}

}  // namespace

std::shared_ptr<Keyboard> arabicKeyboard([[maybe_unused]] int keyboardType,
                                         [[maybe_unused]] int returnKeyType) {
    static const KeyboardDefinition definition = arabic().definition();
    return definition.build();
}

}  // namespace nuvaro
