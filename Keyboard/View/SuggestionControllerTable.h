#pragma once

// Every text, colour and fixed measure of the suggestion controller (NVKeyboardViewController) in one
// table: the user-defaults keys it reads and writes, the notifications it observes, the lines it prints
// (none of them carries typed text) and the looks of the centre word button.

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"

namespace nuvaro::suggestion {

// --- User-defaults keys ------------------------------------------------------------------------------

// Integer advanced by every suggestion request: 1 to 20, then 0.
inline constexpr const char *kWordSuggestionCount = "wordSuggestionCount";
inline constexpr int kWordSuggestionCountWrap = 20;
// The key under which earlier keyboards kept the typed text in the clear; removed at start-up, since the
// typed text lives in memory only.
inline constexpr const char *kStringToSend = "stringToSend";
// The date marker written once a day when the view loads, in this pattern.
inline constexpr const char *kDateMarkerFormat = "dd:MM:YYYY";

// --- Notifications -----------------------------------------------------------------------------------

inline constexpr const char *kOpenEmojiKeyboardNotification = "open Emoji Keyboard";

// --- Lines on standard output ------------------------------------------------------------------------

inline constexpr const char *kViewDidAppearLine = "viewDidAppear called";
inline constexpr const char *kSetDelegateLine = "setDelagateinNV2";
inline constexpr const char *kHostSetDelegateLine = "setCallBackInputTarget1";
inline constexpr const char *kKeyPressLastLine = "keypress last ";
// One line per suggestion request; the words themselves are never printed.
inline constexpr const char *kSuggestionRequestLine = "word request";

// --- Texts -------------------------------------------------------------------------------------------

// The typed word on the left button stands between these.
inline constexpr const char *kQuote = "\"";
// What the in-keyboard field is given for a word's end after a replacement.
inline constexpr const char *kSpace = " ";

// --- Measures ----------------------------------------------------------------------------------------

// The point that stands for no touch, on both axes.
inline constexpr double kNoTouchCoordinate = 10000;
inline constexpr cg::Point kNoTouchPoint{kNoTouchCoordinate, kNoTouchCoordinate};
// A suggestion request with more operations than this waiting or running first cancels the waiting ones.
inline constexpr std::size_t kBacklogLimit = 2;
// A previous word of this many characters or more is not sent to the engine.
inline constexpr std::size_t kPreviousWordCharacterLimit = 47;
// The engine takes a current word of at most this many code points (the bridge's word buffer,
// WORD_CODE_POINT_LIMIT); a longer one is not sent.
inline constexpr std::size_t kMostCurrentWordCodePoints = 48;
// The emoji keyboard leaves this strip at the top of the input view uncovered, and slides in this time.
inline constexpr cg::Float kEmojiTopStrip = 44;
inline constexpr cg::Float kEmojiCreationHeight = 216;
inline constexpr double kEmojiSlideDuration = 0.1;
// The view a host may place while its application has not been opened yet.
inline constexpr int kAppNotOpenedTag = 2233;
// The character order of the ordered key frames.
inline constexpr const char *kOrderedKeyCharacters[] = {"q", "w", "e", "r", "t", "y", "u", "i", "o", "p",
                                                        "a", "s", "d", "f", "g", "h", "j", "k", "l", "z",
                                                        "x", "c", "v", "b", "n", "m", ",", " ", "."};
inline constexpr const char *kCommaStandIn = "@";

// --- Colours -----------------------------------------------------------------------------------------

// The centre button while a correction is pending: title, and background in the light and dark looks.
inline ui::Color pendingTitleColor() {
    return ui::Color::rgba(0, 186 / 255.0, 179 / 255.0, 1);
}
inline ui::Color pendingBackgroundLight() {
    return ui::Color::rgba(235 / 255.0, 237 / 255.0, 239 / 255.0, 1);
}
inline ui::Color pendingBackgroundDark() {
    return ui::Color::rgba(1, 1, 1, 0.2);
}
// The highlight colour set at each appearance in the light look (the dark one is the input controller's).
inline ui::Color selectedColorLight() {
    return ui::Color::rgba(233 / 255.0, 233 / 255.0, 237 / 255.0, 1);
}

}  // namespace nuvaro::suggestion
