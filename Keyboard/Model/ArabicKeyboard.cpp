#include "Keyboard/Model/ArabicKeyboard.h"

#include "Keyboard/Model/KeyboardLanguage.h"

namespace nuvaro {

namespace {

using namespace keyrecipes;
using Definition = KeyboardDefinition;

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
            {KeyboardForm::Narrow, Definition::blocks({1, 2, 3, 4, 5}), FieldKind::Default, PageKind::Letters,
             2,
             row(key(Key::KeyType::Shift), letters(Key::KeyType::Character, language.letterRows[2]),
                 key(Key::KeyType::Backspace))},
            // Row 2 of the numbers pages of blocks 0 and 1 has quotation marks and the Arabic semicolon and
            // question mark in place of the period and the Latin signs.
            {KeyboardForm::Narrow, Definition::blocks({0, 1}), FieldKind::Default, PageKind::Numbers, 2,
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
