// A readable listing of a keyboard's pages, for reviewing the key pages and comparing them with a checked-in
// copy. One line per row; the keys of a row are separated by "; ":
// - a letter key (Character, SpecialCharacter) as its kind and its upper-case cap in a code span, a run of
//   letter keys of one kind naming the kind once: Character `Z` `X`; the backtick key is `` ` ``;
// - an Other key as Other and its upper-case cap in a code span: Other `#`;
// - a ModeChange key as its cap in double quotes and the target page: ModeChange "123" -> 1;
// - Space, the return keys, adjust_Left and adjust_Right as their kind and, when they have one, their
//   upper-case cap in double quotes: Return "return", Return_Search;
// - every other key by its kind alone.
// The listing shows what tells the keys of a kind apart; the other properties follow from the kind (see
// KeyboardDefinition.h) and are not repeated.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Keyboard/Model/KeyboardModel.h"

namespace nuvaro {

// The case's name as the enumeration spells it ("SpecialCharacter", "Return_II"); "?" for a value forced
// out of range by a cast.
std::string_view keyTypeName(Key::KeyType type);

// One row in the notation above.
std::string rowListing(const std::vector<std::shared_ptr<Key>> &row);

// Every page entry of `keyboard`, in index order: a heading naming the page number, its place in the page
// scheme and its key count, then its rows ("  row 0: ..."); a page without rows is listed as empty.
std::string keyboardListing(const Keyboard &keyboard);

}  // namespace nuvaro
