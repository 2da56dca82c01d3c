#include "emojis/NVEmoticonManager.h"

#include <json/value.h>

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <mutex>
#include <string_view>

#include "Platform/Dispatch/Dispatch.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Text/Text.h"
#include "Platform/UIKit/Device.h"

namespace nuvaro {
namespace {

std::string utf8(std::u32string_view scalars) {
    return ns::utf32ToUtf8(scalars).value_or(std::string());
}

// A run of consecutive code points, both ends included, one single-scalar entry each. The code points in
// `onlyBeforeEight` stand in their place only while the version test is false.
struct Range {
    char32_t first;
    char32_t last;
    std::initializer_list<char32_t> onlyBeforeEight = {};
};

void appendRanges(std::vector<std::string> &list, std::initializer_list<Range> ranges) {
    const bool eight = NVEmoticonManager::systemVersionContainsEight();
    for (const Range &range : ranges) {
        for (char32_t c = range.first; c <= range.last; ++c) {
            const bool versionBound = std::find(range.onlyBeforeEight.begin(), range.onlyBeforeEight.end(),
                                                c) != range.onlyBeforeEight.end();
            if (versionBound && eight) {
                continue;
            }
            list.push_back(utf8(std::u32string_view(&c, 1)));
        }
    }
}

// The faces and people after the range of faces, in the order shown; two hands stand twice (entries 7 and
// 10, 8 and 23), so the page shows them twice.
// clang-format off
constexpr std::u32string_view kSmileys[] = {
        U"\U0001F4A4", U"\U0001F479", U"\U0001F47A", U"\U0001F480", U"\U0001F47B", U"\U0001F47D", U"\U0001F44F", U"\U0001F450", U"\U0001F444", U"\U0001F44F",  // 1-10
        U"\U0001F44B", U"\U0001F44D", U"\U0001F44E", U"\U0001F44A", U"\u270A", U"\u270C\uFE0F", U"\U0001F44C", U"\U0001F448", U"\U0001F447", U"\U0001F446",  // 11-20
        U"\u261D\uFE0F", U"\U0001F4AA", U"\U0001F450", U"\u270B", U"\U0001F449", U"\U0001F485", U"\U0001F445", U"\U0001F442", U"\U0001F443", U"\U0001F440",  // 21-30
        U"\U0001F464", U"\U0001F465", U"\U0001F476", U"\U0001F466", U"\U0001F467", U"\U0001F468", U"\U0001F469", U"\U0001F471", U"\U0001F474", U"\U0001F475",  // 31-40
        U"\U0001F472", U"\U0001F473", U"\U0001F46E", U"\U0001F482", U"\U0001F477", U"\U0001F470", U"\U0001F478", U"\U0001F6B6", U"\U0001F3C3", U"\U0001F483",  // 41-50
        U"\U0001F46F", U"\U0001F46B", U"\U0001F46C", U"\U0001F64D", U"\U0001F64E", U"\U0001F64B", U"\U0001F646", U"\U0001F645", U"\U0001F481", U"\U0001F647",  // 51-60
        U"\U0001F46D", U"\U0001F487", U"\U0001F486", U"\U0001F491", U"\U0001F48F", U"\U0001F45A", U"\U0001F455", U"\U0001F456", U"\U0001F454", U"\U0001F457",  // 61-70
        U"\U0001F459", U"\U0001F458", U"\U0001F484", U"\U0001F48B", U"\U0001F3A9", U"\U0001F452", U"\U0001F45F", U"\U0001F45E", U"\U0001F462", U"\U0001F461",  // 71-80
        U"\U0001F460", U"\U0001F463", U"\U0001F393", U"\U0001F451", U"\U0001F392", U"\U0001F45D", U"\U0001F45B", U"\U0001F45C", U"\U0001F4BC", U"\U0001F302",  // 81-90
        U"\U0001F453", U"\U0001F48D",  // 91-92
};

// The flags in the order shown, each as the two letters its regional indicator symbols stand for (A is
// U+1F1E6, Z is U+1F1FF), one blank after each pair.
constexpr std::string_view kFlagLetters =
        "AF AX AL DZ AS AD AO AI "  // 1-8
        "AQ AG AR AM AW AU AT AZ "  // 9-16
        "BS BH BD BB BY BE BZ BJ "  // 17-24
        "BM BT BO BQ BA BW BR IO "  // 25-32
        "VG BN BG BF BI CV KH CM "  // 33-40
        "CA IC KY CF TD CL CN CX "  // 41-48
        "CC CO KM CG CD CK CR HR "  // 49-56
        "CU CW CY CZ DK DJ DM DO "  // 57-64
        "EC SV EG GQ ER EE ET EU "  // 65-72
        "FK FO FJ FI FR GF PF TF "  // 73-80
        "GA GM GE DE GH GI GR GL "  // 81-88
        "GD GP GU GT GG GN GW GY "  // 89-96
        "HT HN HK HU IS IN ID IR "  // 97-104
        "IQ IE IM IL IT CI JM JP "  // 105-112
        "JE JO KZ KE KI XK KW KG "  // 113-120
        "LA LV LB LS LR LY LI LT "  // 121-128
        "LU MO MK MW MG MY MV ML "  // 129-136
        "MT MH MQ MR MU YT MX FM "  // 137-144
        "MD MC MN ME MS MA MZ MM "  // 145-152
        "NA NR NP NL NC NZ NI NE "  // 153-160
        "NG NU NF MP KP NO OM PK "  // 161-168
        "PW PS PA PG PY PE PH PN "  // 169-176
        "RW RU RO RE QA PR PT PL "  // 177-184
        "BL SH KN LC PM VC WS SM "  // 185-192
        "SX SG SL SC RS SN SA ST "  // 193-200
        "SK SI SB SO ZA GS KR SS "  // 201-208
        "SY CH SE SZ SR SD LK ES "  // 209-216
        "TW TJ TZ TH TL TG TK TO "  // 217-224
        "UA UG TV TC TM TR TN TT "  // 225-232
        "AE GB US VI UY UZ VU VA "  // 233-240
        "ZW ZM YE EH WF VN VE ";    // 241-247
// clang-format on

constexpr char32_t kRegionalIndicatorA = 0x1F1E6;

// Saves waiting to be applied, in the order they were asked for. Each work item takes `applying`, then
// every waiting save, and applies them in order, so that saves never overlap nor overtake one another
// whichever worker runs first. Never destroyed: work items may still run while the process ends.
struct PendingSaves {
    std::mutex applying;
    std::mutex waitingMutex;
    std::deque<std::string> waiting;
};

PendingSaves &pendingSaves() {
    static auto *saves = new PendingSaves;
    return *saves;
}

// Steps 3 and 4 of a save, on a stored array that may hold values of other kinds (left in place).
void putInFront(Json::Value &list, const std::string &emoji) {
    Json::Value updated(Json::arrayValue);
    updated.append(emoji);
    bool moved = false;
    for (const Json::Value &entry : list) {
        if (!moved && entry.isString() && entry.asString() == emoji) {
            moved = true;
            continue;
        }
        updated.append(entry);
    }
    if (updated.size() > NVEmoticonManager::kRecentLimit) {
        Json::Value removed;
        updated.removeIndex(updated.size() - 1, &removed);
    }
    list = std::move(updated);
}

void applyWaitingSaves() {
    PendingSaves &saves = pendingSaves();
    std::lock_guard<std::mutex> applying(saves.applying);
    std::deque<std::string> batch;
    {
        std::lock_guard<std::mutex> lock(saves.waitingMutex);
        batch.swap(saves.waiting);
    }
    if (batch.empty()) {
        return;
    }
    ns::UserDefaults &defaults = ns::UserDefaults::standard();
    std::optional<Json::Value> stored = defaults.objectForKey(NVEmoticonManager::kRecentKey);
    Json::Value list = stored && stored->isArray() ? *stored : Json::Value(Json::arrayValue);
    bool started = stored && stored->isArray();
    for (const std::string &emoji : batch) {
        if (!started) {
            list = Json::Value(Json::arrayValue);
            list.append(emoji);
            started = true;
            continue;
        }
        putInFront(list, emoji);
    }
    defaults.setObject(NVEmoticonManager::kRecentKey, list);
}

}  // namespace

bool NVEmoticonManager::systemVersionContainsEight() {
    return ui::Device::current().systemVersion().find('8') != std::string::npos;
}

void NVEmoticonManager::setTheCurrentArray(std::intptr_t sender, std::vector<std::string> &currentArray) {
    switch (sender) {
        case 0:
            currentArray = ns::UserDefaults::standard()
                                   .stringArrayForKey(kRecentKey)
                                   .value_or(std::vector<std::string>());
            return;
        case 1:
            currentArray = emoction_array();
            return;
        case 2:
            currentArray = animals_n_nature_array();
            return;
        case 3:
            currentArray = food_n_drink_array();
            return;
        case 4:
            currentArray = activity_array();
            return;
        case 5:
            currentArray = travel_n_places_array();
            return;
        case 6:
            currentArray = office_array();
            return;
        case 7:
            currentArray = miscallenous_array();
            return;
        case 8:
            currentArray = flags();
            return;
        default:
            return;
    }
}

void NVEmoticonManager::saveRecentEmoji(const std::string &emoji) {
    {
        PendingSaves &saves = pendingSaves();
        std::lock_guard<std::mutex> lock(saves.waitingMutex);
        saves.waiting.push_back(emoji);
    }
    dispatch::global(dispatch::QoS::Background).async(applyWaitingSaves);
}

std::vector<std::string> NVEmoticonManager::emoji_category_array() {
    std::vector<std::string> icons = {
            utf8(U"\U0001F55B"),   utf8(U"\U0001F601"), utf8(U"\U0001F40C"), utf8(U"\U0001F344"),
            utf8(U"\u26BD\uFE0E"), utf8(U"\U0001F681"), utf8(U"\U0001F4B3"), utf8(U"\U0001F48B"),
    };
    if (!systemVersionContainsEight()) {
        icons.push_back(utf8(U"\U0001F1EE\U0001F1F3"));
    }
    return icons;
}

std::vector<std::string> NVEmoticonManager::emoction_array() {
    std::vector<std::string> list;
    appendRanges(list, {{0x1F600, 0x1F636}});
    for (std::u32string_view smiley : kSmileys) {
        list.push_back(utf8(smiley));
    }
    return list;
}

std::vector<std::string> NVEmoticonManager::animals_n_nature_array() {
    std::vector<std::string> list;
    appendRanges(list, {{0x1F40C, 0x1F43D}, {0x1F330, 0x1F343, {0x1F336}}});
    return list;
}

std::vector<std::string> NVEmoticonManager::food_n_drink_array() {
    std::vector<std::string> list;
    appendRanges(list, {{0x1F344, 0x1F37B}});
    return list;
}

std::vector<std::string> NVEmoticonManager::activity_array() {
    std::vector<std::string> list;
    appendRanges(list, {{0x1F3A0, 0x1F3CA, {0x1F3C5}}});
    return list;
}

std::vector<std::string> NVEmoticonManager::travel_n_places_array() {
    std::vector<std::string> list;
    appendRanges(list, {{0x1F681, 0x1F6C5}, {0x1F3E0, 0x1F3F0}});
    return list;
}

std::vector<std::string> NVEmoticonManager::office_array() {
    std::vector<std::string> list;
    appendRanges(list, {{0x1F4B3, 0x1F4FD, {0x1F4F8, 0x1F4FD}}, {0x1F500, 0x1F517}});
    return list;
}

std::vector<std::string> NVEmoticonManager::miscallenous_array() {
    std::vector<std::string> list;
    appendRanges(list, {{0x1F48B, 0x1F4B2}, {0x1F518, 0x1F53D}, {0x1F550, 0x1F55B}});
    return list;
}

std::vector<std::string> NVEmoticonManager::flags() {
    std::vector<std::string> list;
    for (std::size_t i = 0; i + 2 < kFlagLetters.size(); i += 3) {
        const char32_t pair[2] = {kRegionalIndicatorA + static_cast<char32_t>(kFlagLetters[i] - 'A'),
                                  kRegionalIndicatorA + static_cast<char32_t>(kFlagLetters[i + 1] - 'A')};
        list.push_back(utf8(std::u32string_view(pair, 2)));
    }
    return list;
}

}  // namespace nuvaro
