// The colour theme a host application hands to the keyboard: eight colours, each a hex colour string, and
// a flag that marks the theme as a dark one.
//
// A plain value holder: it accepts any strings, empty ones included, checks and converts nothing and tells
// nobody when a value changes. The strings become colours only where they are drawn, through the platform's
// one hex-colour reader. The host owns the model (usually through a `std::shared_ptr`, which is also what the
// theme-change notification carries); the keyboard copies the values out when the model is handed over and
// keeps no reference. No locking: it is read on the thread that hands it over, the main thread.
//
// The property names are the keys under which the values are stored in the user defaults, so two of them
// keep their lower-case "color": `keyTextcolor` and `keyUnderLinecolor`.
#pragma once

#include <string>
#include <utility>

namespace nuvaro {

class KeyboardThemeModel {
  public:
    // There is no theme without its nine values: the class has no default constructor.
    KeyboardThemeModel(std::string keyboardBackgroundColor, std::string keyColor,
                       std::string suggestionBarColor, std::string suggestionDividerColor,
                       std::string suggestionTextColor, std::string keyTextcolor, std::string keyBorderColor,
                       std::string keyUnderLinecolor, bool isThemeDarkType);

    // Background of the keyboard behind the keys.
    const std::string &keyboardBackgroundColor() const { return keyboardBackgroundColor_; }
    void setKeyboardBackgroundColor(std::string value) { keyboardBackgroundColor_ = std::move(value); }

    // Face of the keys.
    const std::string &keyColor() const { return keyColor_; }
    void setKeyColor(std::string value) { keyColor_ = std::move(value); }

    // Background of the suggestion bar.
    const std::string &suggestionBarColor() const { return suggestionBarColor_; }
    void setSuggestionBarColor(std::string value) { suggestionBarColor_ = std::move(value); }

    // Dividers between the suggestion bar's word buttons.
    const std::string &suggestionDividerColor() const { return suggestionDividerColor_; }
    void setSuggestionDividerColor(std::string value) { suggestionDividerColor_ = std::move(value); }

    // Titles of the suggestion bar's word buttons.
    const std::string &suggestionTextColor() const { return suggestionTextColor_; }
    void setSuggestionTextColor(std::string value) { suggestionTextColor_ = std::move(value); }

    // Text and drawn glyphs on the keys.
    const std::string &keyTextcolor() const { return keyTextcolor_; }
    void setKeyTextcolor(std::string value) { keyTextcolor_ = std::move(value); }

    // Border of the keys.
    const std::string &keyBorderColor() const { return keyBorderColor_; }
    void setKeyBorderColor(std::string value) { keyBorderColor_ = std::move(value); }

    // The strip under each key.
    const std::string &keyUnderLinecolor() const { return keyUnderLinecolor_; }
    void setKeyUnderLinecolor(std::string value) { keyUnderLinecolor_ = std::move(value); }

    bool isThemeDarkType() const { return isThemeDarkType_; }
    void setIsThemeDarkType(bool value) { isThemeDarkType_ = value; }

  private:
    std::string keyboardBackgroundColor_;
    std::string keyColor_;
    std::string suggestionBarColor_;
    std::string suggestionDividerColor_;
    std::string suggestionTextColor_;
    std::string keyTextcolor_;
    std::string keyBorderColor_;
    std::string keyUnderLinecolor_;
    bool isThemeDarkType_;
};

}  // namespace nuvaro
