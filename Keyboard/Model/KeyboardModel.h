// The static description of a keyboard: a `Keyboard` is an ordered list of pages, a `Page` an ordered list
// of rows, a row an ordered list of keys. A keyboard definition builds one keyboard in one go; afterwards the
// layout and the controllers only read it.
//
// Ownership: keyboards, pages and keys are shared objects held by `std::shared_ptr`. A keyboard holds its
// pages, a page its rows, a row references to keys; adding a key stores the reference, not a copy, so the
// same key object may stand in several places and keeps one identity there.
//
// Identity: every key gets a number when it is created, from one process-wide counter that starts at 0 and
// is never reused. `==` and hashing look at that number alone, so a key equals only itself, also when a
// copy made with `Key(const Key &)` has the same content.
//
// Threads: the model is created, changed and read on the main thread; only the key counter may be touched
// from elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuvaro {

// The shift status of the whole keyboard; it decides which case the keys show and type.
class ShiftState {
  public:
    enum Value : int { Disabled = 0, Enabled = 1, Locked = 2 };

    constexpr ShiftState(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    constexpr bool uppercase() const { return value_ != Disabled; }

  private:
    Value value_;
};

class Key {
  public:
    // The kinds of key. The value is the case's position; later code switches on the names only.
    enum class KeyType : int {
        Character,
        SpecialCharacter,
        Shift,
        Backspace,
        ModeChange,
        KeyboardChange,
        LaunchEmoji,
        Period,
        Space,
        Return,
        Settings,
        Return_II,
        Return_Send,
        Return_Search,
        Return_Done,
        adjust_Left,
        adjust_Right,
        dismiss_Self,
        Other,
    };
    static constexpr std::size_t keyTypeCount = 19;

    // A key of that kind with the next number; caps, outputs and `toMode` absent.
    explicit Key(KeyType type);
    // A key with the next number and the other key's kind, caps, outputs and `toMode`. It does not equal
    // `other`. Explicit, so that a key is never copied by accident (a copy is a different key).
    explicit Key(const Key &other);
    // A key's number never changes: keys are not assignable.
    Key &operator=(const Key &) = delete;

    KeyType type;
    // Absent and empty differ: an empty output is present (see `hasOutput`).
    std::optional<std::string> uppercaseKeyCap;
    std::optional<std::string> lowercaseKeyCap;
    std::optional<std::string> uppercaseOutput;
    std::optional<std::string> lowercaseOutput;
    // Index into `Keyboard::pages` of the page a `ModeChange` key switches to.
    std::optional<std::intptr_t> toMode;

    // The key's number, unique among the keys created while the process lives.
    std::intptr_t hashValue() const { return hashValue_; }

    // Sets both outputs and both caps from `letter` (UTF-8): the lower-case and upper-case forms by the
    // Unicode default full case conversion, independent of any locale; ".com" stays lower case in both.
    void setLetter(std::string_view letter);

    // The text typed (shown) in that case; falls back to the other case only when this one is absent, and
    // to the empty string when both are.
    std::string outputForCase(bool uppercase) const;
    std::string keyCapForCase(bool uppercase) const;

    // Decided by `type` alone; every kind makes exactly one of the four true.
    bool isCharacter() const;
    bool isSpace() const;
    bool isSpecial() const;
    bool isLandscapeSpecific() const;
    // Decided by the outputs alone: true when either is present, even empty.
    bool hasOutput() const;

    friend bool operator==(const Key &a, const Key &b) { return a.hashValue_ == b.hashValue_; }

  private:
    std::intptr_t hashValue_;
};

// One page of a keyboard. Row 0 is the top row; within a row the keys stand in the order they were added,
// which the layout places from left to right.
class Page {
  public:
    // Largest row index `addKey` accepts. The keyboards use four rows; the bound only keeps a wild index
    // from asking for an impossible allocation.
    static constexpr std::intptr_t maxRowIndex = 1023;

    std::vector<std::vector<std::shared_ptr<Key>>> rows;

    // Appends `key` at the end of row `row`, first adding empty rows up to and including `row` where the
    // page has fewer. Refuses (returns false, changes nothing) an empty key pointer and a row index below 0
    // or above `maxRowIndex`.
    bool addKey(std::shared_ptr<Key> key, std::intptr_t row);
};

// A whole keyboard; a page's index in `pages` is what `Key::toMode` and the controller's current mode hold.
class Keyboard {
  public:
    // Largest page index `addKey` accepts. The keyboards use fewer than 110 pages; the bound only keeps a
    // wild index from asking for an impossible allocation.
    static constexpr std::intptr_t maxPageIndex = 4095;

    std::vector<std::shared_ptr<Page>> pages;

    // Adds `key` at the end of row `row` of page `page`, first adding empty pages (pages without rows) up to
    // and including `page` where the keyboard has fewer. Refuses (returns false, changes nothing) an empty
    // key pointer, a negative index, a page index above `maxPageIndex` and a row index above
    // `Page::maxRowIndex`.
    bool addKey(std::shared_ptr<Key> key, std::intptr_t row, std::intptr_t page);
};

}  // namespace nuvaro

template <>
struct std::hash<nuvaro::Key> {
    std::size_t operator()(const nuvaro::Key &key) const noexcept {
        return std::hash<std::intptr_t>()(key.hashValue());
    }
};
