#pragma once

// The typist: types text into the host's field the way a user does, by touches at the centres of the keys of
// an input controller shown on the keyboard host. For each character it goes to the page that has its key
// (through the page keys "123", "#+=", "ABC"), sets shift to the character's case, then taps the key; space
// and return ("\n") are keys like the others. Only the keyboard's automatic capitals are left alone: where
// the keyboard has turned shift on by itself (after a sentence's end, in a field that asks for capitals), a
// lower-case letter is tapped as it is and comes out in upper case, as it does for a user who types in
// lower case. Every tap pumps the host (KeyboardHost.h), so when a tap
// returns the host's text and the suggestion bar show what that key made of them.
//
// What a key types is read from the keyboard model: a character is typable when a key of one of the three
// pages of the current form, return block and kind of field (letters, numbers, symbols) has it as its lower-
// or upper-case output. Text is cut into characters as a user sees them (graphemes), as every key that types
// one character types one grapheme. A text is checked whole before the first tap, so a character without a
// key leaves the field as it was.
//
// The typist only taps: the host and the controller belong to the caller and must outlive it. Main thread
// only, like the host.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Keyboard/Controller/KeyboardViewController.h"
#include "Platform/UI/KeyboardHost.h"

namespace nuvaro_typist {

// How a press of `key` is reported: "shift", "space", "return", a page key's cap ("123", "ABC", "#+="), or
// the text a character key types in the given case.
std::string keyName(const nuvaro::Key &key, bool uppercase);

// How a character without a key is named in an error: quoted, with its code points (U+XXXX) added when one
// of them is invisible (a control, a blank other than the space, a joiner or a combining mark), and the
// code points alone when none of them shows.
std::string describeCharacter(std::string_view character);

// Whether a key of `keyboard` types `character`: a key of the page `page` or of the other two pages (letters,
// numbers, symbols) of its form, return block and kind of field has it as its lower- or upper-case output.
// What `Typist::canType` answers for the page on screen; page 0 is the letters page of a plain text field.
bool pagesType(const nuvaro::Keyboard &keyboard, std::intptr_t page, std::string_view character);

// The characters of `text` as `Typist::split` cuts them, each checked by `pagesType`; none, with `error` set
// as `split` sets it, when the text is not UTF-8 or a character has no key.
std::optional<std::vector<std::string>> splitForPages(const nuvaro::Keyboard &keyboard, std::intptr_t page,
                                                      std::string_view text, std::string &error);

class Typist {
  public:
    // Told the name of each key just before its touch goes down and just after its tap has pumped.
    using PressListener = std::function<void(const std::string &key)>;

    Typist(ui::KeyboardHost &host, nuvaro::KeyboardViewController &controller);

    PressListener willPress;
    PressListener didPress;

    // The characters of `text` in the order their keys are tapped; none, with `error` set to
    // `no key types "€"` (describeCharacter) or to a note that the text is not UTF-8, when one has no key.
    std::optional<std::vector<std::string>> split(std::string_view text, std::string &error) const;
    // Whether a key of the current pages types `character` (one piece of `split`).
    bool canType(std::string_view character) const;

    // Types one character; false, with `error` set, when no key types it or a key needed is not on screen.
    bool typeCharacter(std::string_view character, std::string &error);
    // Types every character of `text`; false, with `error` set and nothing typed, when one has no key.
    bool type(std::string_view text, std::string &error);

  private:
    // The page among the current pages that has a key typing `character` (the page on screen first), and
    // that key; none when no page has one.
    std::optional<std::pair<std::intptr_t, std::shared_ptr<nuvaro::Key>>> findCharacter(
            std::string_view character) const;
    bool press(const nuvaro::Key &key, std::string &error);

    ui::KeyboardHost &host_;
    nuvaro::KeyboardViewController &controller_;
};

}  // namespace nuvaro_typist
