// The contents of the emoji keyboard: the category bar's icons, the built-in emoji list of each category
// and the recently chosen emojis, kept in the user defaults under "recent".
//
// Category numbers: 0 the recents, 1 to 8 the built-in lists (faces and people, animals and nature, food
// and drink, activity, travel and places, office, miscellaneous, flags), in the order of the category bar
// and of the emoji keyboard's pages.
//
// Every list is built afresh on each call and nothing is cached; each call asks the device for its system
// version again. The version test is a plain substring test: a system version that contains the character
// "8" anywhere (8.4.1, 12.4.8, 18.0) leaves out the flag icon and four emojis that such systems draw
// badly; the flag list itself is the same whatever the version.
//
// Recents: newest first, each emoji at most once, at most `kRecentLimit` entries. `saveRecentEmoji` returns
// at once and the stored list changes afterwards on the global queue. Saves are applied in the order they
// were asked for and one at a time, so two quick taps never lose an entry; a read made right after a save
// may still see the list without it.
//
// Every operation but the save runs wholly on the caller's thread (the main thread, in this system).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nuvaro {

class NVEmoticonManager {
  public:
    // The user-defaults key of the recents: an array of strings, newest first.
    static constexpr const char *kRecentKey = "recent";
    static constexpr std::size_t kRecentLimit = 32;
    // The number of categories while the version test is false: the recents and eight built-in lists.
    static constexpr int kCategoryCount = 9;

    NVEmoticonManager() = default;

    // Replaces `currentArray` with the list of category `sender`: the stored recents for 0 (an empty list
    // while there are none, or while "recent" holds anything but an array of strings), the built-in list
    // for 1 to 8. Any other number leaves `currentArray` as it was.
    static void setTheCurrentArray(std::intptr_t sender, std::vector<std::string> &currentArray);

    // Puts `emoji` at the front of the stored recents (moving it when it is there already) and drops the
    // last entry when that makes more than `kRecentLimit`; a stored value that is not an array is replaced
    // by a list of `emoji` alone. Any string is accepted. Returns before the list changes (see above).
    static void saveRecentEmoji(const std::string &emoji);

    // The icon of each category, in category order: 9 icons, or 8 (no flag icon) while the version test is
    // true.
    static std::vector<std::string> emoji_category_array();

    static std::vector<std::string> emoction_array();          // 1: 147 entries
    static std::vector<std::string> animals_n_nature_array();  // 2: 70, or 69 while the version test is true
    static std::vector<std::string> food_n_drink_array();      // 3: 56
    static std::vector<std::string> activity_array();          // 4: 43, or 42
    static std::vector<std::string> travel_n_places_array();   // 5: 86
    static std::vector<std::string> office_array();            // 6: 99, or 97
    static std::vector<std::string> miscallenous_array();      // 7: 90
    static std::vector<std::string> flags();                   // 8: 247

    // The version test, asked of the device at each call.
    static bool systemVersionContainsEight();
};

}  // namespace nuvaro
