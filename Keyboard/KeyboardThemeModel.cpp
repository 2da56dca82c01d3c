/*
 * Builds a theme by taking each colour string by value and moving it into its field.
 */
#include "Keyboard/KeyboardThemeModel.h"

#include <utility>

namespace nuvaro {

// Eight neighbouring parameters share one type, so the compiler can't catch swapped arguments;
// callers must keep this order. A temporary string is moved all the way in, while a named one is
// copied and stays intact for the caller.
KeyboardThemeModel::KeyboardThemeModel(std::string keyboardBackgroundColor, std::string keyColor,
                                       std::string suggestionBarColor, std::string suggestionDividerColor,
                                       std::string suggestionTextColor, std::string keyTextcolor,
                                       std::string keyBorderColor, std::string keyUnderLinecolor,
                                       bool isThemeDarkType)
    : keyboardBackgroundColor_(std::move(keyboardBackgroundColor)),
      keyColor_(std::move(keyColor)),
      suggestionBarColor_(std::move(suggestionBarColor)),
      suggestionDividerColor_(std::move(suggestionDividerColor)),
      suggestionTextColor_(std::move(suggestionTextColor)),
      keyTextcolor_(std::move(keyTextcolor)),
      keyBorderColor_(std::move(keyBorderColor)),
      keyUnderLinecolor_(std::move(keyUnderLinecolor)),
      isThemeDarkType_(isThemeDarkType) {}

}  // namespace nuvaro
