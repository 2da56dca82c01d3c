#include "tests/support/keyboard_stress.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "Keyboard/Controller/InputControllerTable.h"
#include "Keyboard/KeyboardThemeModel.h"
#include "Keyboard/NVKeyboardConstants.h"
#include "Keyboard/View/DefaultSettings.h"
#include "Keyboard/View/NVSuggestionsBanner.h"
#include "Keyboard/View/SuggestionControllerTable.h"
#include "NuvaroKeyboardViewController.h"
#include "Platform/AudioToolbox/SystemSound.h"
#include "Platform/Dispatch/Dispatch.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/QuartzCore/DisplayLink.h"
#include "Platform/Text/Text.h"
#include "Platform/UI/KeyboardHost.h"
#include "Platform/UI/Layer.h"
#include "emojis/NVEmojiCollectionView.h"
#include "emojis/NVEmoticonKeyboardView.h"
#include "emojis/NVEmoticonManager.h"
#include "emojis/NewWordTriggers.h"
#include "tests/support/keyboard_on_screen.h"
#include "tests/support/keyboard_process_state.h"

namespace nuvaro_test {

namespace {

using nuvaro::Key;
using nuvaro::KeyboardKey;
using Type = nuvaro::Key::KeyType;

// Rows of the settings panel's language section.
constexpr int kArabicRow = 0;
constexpr int kEnglishRow = 1;
// The presses before a failure that its report shows.
constexpr std::size_t kReportedPresses = 40;

std::string quoted(const std::string &word) {
    return std::string(nuvaro::suggestion::kQuote) + word + nuvaro::suggestion::kQuote;
}

// Shows text with its line feeds and control characters visible, for the report.
std::string visible(const std::string &text) {
    std::string shown = "\"";
    for (const char c : text) {
        if (c == '\n') {
            shown += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            shown += "\\x" + std::to_string(static_cast<int>(c));
        } else {
            shown += c;
        }
    }
    return shown + "\"";
}

class StressRun {
  public:
    explicit StressRun(const KeyboardStressOptions &options) : options_(options), random_(options.seed) {}

    KeyboardStressResult run() {
        nuvaro_test::resetKeyboardProcessState();
        ns::UserDefaults::standard().setBool(nuvaro::kAutoCorrection, options_.autoCorrection);
        {
            // The screen comes from the seed too: each screen has its own key frames and, turned, its own
            // wide pages.
            static const ui::HostScreen screens[] = {ui::HostScreen::Phone375, ui::HostScreen::Phone320,
                                                     ui::HostScreen::Phone414,
                                                     ui::HostScreen::Phone375Landscape};
            const ui::HostScreen screen = screens[std::uniform_int_distribution<int>(0, 3)(random_)];
            ui::KeyboardHost host(screen);
            host_ = &host;
            controller_ = host.present<nuvaro::NuvaroKeyboardViewController>();
            while (result_.presses < options_.presses && result_.failure.empty()) {
                ++result_.presses;
                step();
            }
            // The controller goes first, while the host still holds the queues it drains.
            host.dismiss();
            controller_.reset();
            host_ = nullptr;
        }
        nuvaro_test::resetKeyboardProcessState();
        return result_;
    }

  private:
    // --- Reading the keyboard --------------------------------------------------------------------------

    nuvaro::NVSuggestionsBanner *bar() const {
        return dynamic_cast<nuvaro::NVSuggestionsBanner *>(controller_->bannerView.get());
    }
    static std::string titleOf(const ui::Button &button) {
        return button.title(ui::ControlState::Normal).value_or("");
    }
    std::string text() const { return host_->field().text(); }
    // The word before the cursor, by the model's own rule: scanning back from the end, the word starts right
    // after the first thing that ends a word (a character of `endsAWord`, or an emoji the emoji keyboard
    // has made a word end).
    std::string currentWord(const std::string &text) const {
        for (std::size_t at = text.size(); at-- > 0;) {
            const auto byte = static_cast<unsigned char>(text[at]);
            if ((byte & 0xC0) == 0x80) {
                continue;  // inside a character
            }
            const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
            const std::optional<std::u32string> character =
                    ns::utf8ToUtf32(std::string_view(text).substr(at, length));
            if (character && character->size() == 1 && endsAWord(character->front())) {
                return text.substr(at + length);
            }
            for (const std::string &emoji : emojiWordEnds_) {
                if (!emoji.empty() && text.compare(at, emoji.size(), emoji) == 0) {
                    return text.substr(at + emoji.size());
                }
            }
        }
        return text;
    }
    // White space, the ASCII signs but the grave accent, the other signs that separate words (times,
    // division, bullet, euro, pound, yen, rupee) and the Arabic question mark, semicolon, comma and percent
    // sign. Letters, digits and every other character go on a word.
    static bool endsAWord(char32_t c) {
        if (c < 0x80) {
            const bool sign = (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) ||
                              (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
            return c == ' ' || c == '\n' || c == '\r' || c == '\t' || (sign && c != '`');
        }
        static constexpr char32_t kSigns[] = {0x00D7, 0x00F7, 0x2022, 0x20AC, 0x00A3, 0x00A5,
                                              0x20B9, 0x061F, 0x061B, 0x060C, 0x066A};
        return std::find(std::begin(kSigns), std::end(kSigns), c) != std::end(kSigns);
    }
    // The key views of the page on screen whose key passes `test`.
    std::vector<std::shared_ptr<KeyboardKey>> keysWhere(const std::function<bool(const Key &)> &test) const {
        return keyViewsOnScreen(*controller_, test);
    }
    std::shared_ptr<Key> keyOf(const KeyboardKey &view) const {
        return controller_->layout ? controller_->layout->keyForView(view) : nullptr;
    }
    template <typename T>
    const T &pick(const std::vector<T> &among) {
        return among[std::uniform_int_distribution<std::size_t>(0, among.size() - 1)(random_)];
    }
    bool chance(double probability) { return std::bernoulli_distribution(probability)(random_); }

    // --- The model ---------------------------------------------------------------------------------------

    // What a released key that types does to the text: a word end first takes the bar's correction, when
    // the bar offers one for the word before the cursor; then the key's output; then the period shortcut.
    void expectKey(const Key &key) {
        const std::string output = key.outputForCase(controller_->shiftState().uppercase());
        if (key.type != Type::Character && key.type != Type::SpecialCharacter) {
            if (const auto correction = offeredCorrection()) {
                expected_.resize(expected_.size() - currentWord(expected_).size());
                expected_ += *correction;
                ++result_.corrections;
            }
        }
        expected_ += output;
        if (key.type != Type::Space) {
            afterSpace_ = false;
            return;
        }
        if (!afterSpace_) {
            afterSpace_ = true;
            return;
        }
        afterSpace_ = false;
        if (!ns::UserDefaults::standard().boolForKey(nuvaro::kPeriodShortcut)) {
            return;
        }
        // Two spaces after a word's last character (not after a space, a sentence end or a comma).
        const std::string_view text(expected_);
        if (ns::graphemeCount(text) < 3 || !text.ends_with("  ")) {
            return;
        }
        const std::string_view last = ns::lastGrapheme(text.substr(0, text.size() - 2));
        static const std::vector<std::string_view> notAWordEnd = {" ", "\n", "\r", "\t", ".",
                                                                  "!", "?",  ",",  "؟",  "،"};
        if (std::find(notAWordEnd.begin(), notAWordEnd.end(), last) == notAWordEnd.end()) {
            expected_.resize(expected_.size() - 2);
            expected_ += ". ";
        }
    }
    // The correction the bar offers for the word before the cursor: auto-correction on, the centre word
    // highlighted, and the typed word quoted on the left.
    std::optional<std::string> offeredCorrection() const {
        nuvaro::NVSuggestionsBanner *banner = bar();
        if (!options_.autoCorrection || !banner || !centreHighlighted(*banner)) {
            return std::nullopt;
        }
        const std::string word = currentWord(expected_);
        const std::string centre = titleOf(*banner->wordLabel_2);
        if (word.empty() || centre.empty() || !ns::isASCII(centre) ||
            titleOf(*banner->wordLabel_1) != quoted(word)) {
            return std::nullopt;
        }
        return centre;
    }
    static bool centreHighlighted(const nuvaro::NVSuggestionsBanner &banner) {
        // A centre button that never had a background is as plain as a clear one.
        const std::optional<ui::Color> background = banner.wordLabel_2->backgroundColor();
        return background && background->alpha > 0;
    }
    void deleteLastCharacter() { expected_ = std::string(ns::droppingLastGrapheme(expected_)); }

    // --- Checks ------------------------------------------------------------------------------------------

    void check() {
        if (!result_.failure.empty()) {
            return;
        }
        const std::string actual = text();
        if (actual != expected_) {
            fail("the field holds " + visible(actual) + ", the model " + visible(expected_));
            return;
        }
        nuvaro::NVSuggestionsBanner *banner = bar();
        if (!banner) {
            fail("no suggestion bar");
            return;
        }
        auto &nv = *controller_;
        const std::string word = currentWord(actual);
        if (nv.autoCorrectCurrentSession && nv.autoCorrectWordFor() != word) {
            fail("a correction is pending for " + visible(nv.autoCorrectWordFor()) + ", the word is " +
                 visible(word));
            return;
        }
        if (centreHighlighted(*banner) && !nv.autoCorrectCurrentSession) {
            fail("the centre word is highlighted with no correction pending");
            return;
        }
        const std::string left = titleOf(*banner->wordLabel_1);
        if (options_.autoCorrection && !banner->wordLabel_1->isHidden() && left.size() >= 2 &&
            left.starts_with('"') && left.ends_with('"') && !word.empty() && left != quoted(word)) {
            fail("the bar shows " + left + " for the word " + visible(word));
        }
    }
    void fail(const std::string &what) {
        std::ostringstream report;
        report << "seed " << options_.seed << (options_.autoCorrection ? ", auto-correction on" : "") << ", "
               << ui::hostScreenName(host_->screen()) << ", press " << result_.presses << ": " << what
               << "\nlast presses:\n";
        for (const std::string &line : recent_) {
            report << "  " << line << "\n";
        }
        result_.failure = report.str();
    }
    void note(const std::string &what) {
        recent_.push_back("#" + std::to_string(result_.presses) + " " + what);
        if (recent_.size() > kReportedPresses) {
            recent_.pop_front();
        }
    }

    // --- Presses -----------------------------------------------------------------------------------------

    void step() {
        const int roll = std::uniform_int_distribution<int>(0, 99)(random_);
        if (roll < 6) {
            typeWord();
        } else if (roll < 46) {
            typeKey([](const Key &k) {
                return k.type == Type::Character || k.type == Type::SpecialCharacter;
            });
        } else if (roll < 58) {
            typeKey([](const Key &k) { return k.type == Type::Space; });
        } else if (roll < 59) {
            lineBreak();
        } else if (roll < 60) {
            typeKey([](const Key &k) {
                return k.hasOutput() && k.type != Type::Character && k.type != Type::SpecialCharacter &&
                       k.type != Type::Space;
            });
        } else if (roll < 69) {
            backspace();
        } else if (roll < 73) {
            shift();
        } else if (roll < 77) {
            pageKey();
        } else if (roll < 85) {
            tapBarWord();
        } else if (roll < 88) {
            emojiKeyboard();
        } else if (roll < 89) {
            switchLanguage();
        } else if (roll < 90) {
            theme();
        } else if (roll < 93) {
            pause();
        } else if (options_.bursts) {
            burst();
        } else {
            typeKey([](const Key &k) { return k.type == Type::Character; });
        }
        check();
    }

    void typeKey(const std::function<bool(const Key &)> &test) {
        const auto views = keysWhere([&](const Key &k) { return k.hasOutput() && test(k); });
        if (views.empty()) {
            return;
        }
        const auto &view = pick(views);
        const auto key = keyOf(*view);
        expectKey(*key);
        note("key " + visible(key->outputForCase(controller_->shiftState().uppercase())));
        host_->tap(*view);
    }

    // The return key, often followed at once by a word: the new line's first word is a word of its own.
    void lineBreak() {
        const auto views =
                keysWhere([](const Key &k) { return k.hasOutput() && k.outputForCase(false) == "\n"; });
        if (views.empty()) {
            return;
        }
        const auto &view = views.front();
        expectKey(*keyOf(*view));
        note("key \"\\n\"");
        host_->tap(*view);
        ++result_.lineBreaks;
        if (chance(0.5)) {
            check();
            typeWord();
        }
    }

    // A common word or a misspelling of one, letter by letter, when the page on screen has its letters:
    // random letters seldom make a word the engine corrects.
    void typeWord() {
        static const char *const words[] = {"teh",     "helo",    "wrld", "thw",     "hte",
                                            "becuase", "the",     "good", "morning", "adn",
                                            "tomorow", "recieve", "you",  "waht"};
        const std::string word =
                words[std::uniform_int_distribution<std::size_t>(0, std::size(words) - 1)(random_)];
        std::vector<std::shared_ptr<KeyboardKey>> views;
        for (const char letter : word) {
            const auto found = keysWhere([letter](const Key &k) {
                return k.type == Type::Character && k.lowercaseOutput == std::string(1, letter);
            });
            if (found.empty()) {
                return;
            }
            views.push_back(found.front());
        }
        for (const auto &view : views) {
            if (!result_.failure.empty()) {
                return;
            }
            const auto key = keyOf(*view);
            expectKey(*key);
            note("key " + visible(key->outputForCase(controller_->shiftState().uppercase())));
            host_->tap(*view);
            check();
        }
    }

    void backspace() {
        const auto views = keysWhere([](const Key &k) { return k.type == Type::Backspace; });
        if (views.empty()) {
            return;
        }
        if (chance(0.05)) {
            // Held: one at once, then the repeats at the delay and one repeat interval later.
            note("hold backspace 0.6 s");
            for (int i = 0; i < 3; ++i) {
                deleteLastCharacter();
            }
            host_->hold(*views.front(), 0.6);
        } else {
            note("backspace");
            deleteLastCharacter();
            host_->tap(*views.front());
        }
    }

    void shift() {
        const auto views = keysWhere([](const Key &k) { return k.type == Type::Shift; });
        if (views.empty()) {
            return;
        }
        if (chance(0.2)) {
            note("double tap shift");
            host_->doubleTap(*views.front());
        } else {
            note("shift");
            host_->tap(*views.front());
        }
    }

    void pageKey() {
        const auto views = keysWhere([](const Key &k) { return k.type == Type::ModeChange; });
        if (views.empty()) {
            return;
        }
        const auto &view = pick(views);
        note("page key " + visible(keyOf(*view)->uppercaseKeyCap.value_or("")));
        host_->tap(*view);
    }

    void tapBarWord() {
        nuvaro::NVSuggestionsBanner *banner = bar();
        if (!banner || banner->wordLabel_2->isHidden() || controller_->forwardingView->isHidden()) {
            return;
        }
        std::vector<ui::Button *> words;
        for (ui::Button *button :
             {banner->wordLabel_1.get(), banner->wordLabel_2.get(), banner->wordLabel_3.get()}) {
            if (!button->isHidden() && !titleOf(*button).empty()) {
                words.push_back(button);
            }
        }
        if (words.empty()) {
            return;
        }
        ui::Button *button = pick(words);
        std::string word = titleOf(*button);
        // The left word of auto-correction is the typed word in quotes; the tap types it without them.
        if (options_.autoCorrection && button->tag == 1 && word.size() >= 2 && word.starts_with('"')) {
            const auto characters = ns::graphemes(word);
            std::string inner;
            for (std::size_t i = 1; i + 1 < characters.size(); ++i) {
                inner += characters[i];
            }
            word = inner;
        }
        note("bar word " + visible(titleOf(*button)));
        expected_.resize(expected_.size() - currentWord(expected_).size());
        expected_ += word + " ";
        ++result_.suggestionTaps;
        host_->tap(*button);
    }

    void emojiKeyboard() {
        const auto keys = keysWhere([](const Key &k) { return k.type == Type::LaunchEmoji; });
        if (keys.empty()) {
            return;
        }
        note("emoji key");
        host_->tap(*keys.front());
        check();
        nuvaro::NVEmoticonKeyboardView *panel = controller_->second_emoction_KeyboardView.get();
        if (!panel) {
            fail("the emoji key opened no emoji keyboard");
            return;
        }
        const int steps = std::uniform_int_distribution<int>(1, 6)(random_);
        for (int i = 0; i < steps && result_.failure.empty(); ++i) {
            const int roll = std::uniform_int_distribution<int>(0, 9)(random_);
            if (roll < 6) {
                tapEmoji(*panel);
            } else if (roll < 8) {
                note("emoji backspace");
                deleteLastCharacter();
                host_->tap(*panel->backSpaceButton);
            } else {
                note("swipe the emoji pages");
                panel->emojiButtonView->swipe(chance(0.5) ? 1 : -1);
                host_->pump();
            }
            check();
        }
        note("letters button");
        host_->tap(*panel->modeChangeButton);
        host_->advance(nuvaro::suggestion::kEmojiSlideDuration);
        if (controller_->second_emoction_KeyboardView) {
            fail("the letters button left the emoji keyboard open");
        }
    }
    void tapEmoji(nuvaro::NVEmoticonKeyboardView &panel) {
        nuvaro::NVEmojiCollectionView *grid = emojiGridOnScreen(panel);
        if (!grid) {
            return;
        }
        // Only an item whose centre shows can be tapped: the bar below the grid hides part of its last row.
        std::vector<ui::IndexPath> paths;
        for (const ui::IndexPath &path : grid->indexPathsForVisibleItems()) {
            const cg::Rect slot = grid->frameForItem(path);
            if (cg::contains(grid->bounds(), cg::Point{slot.origin.x + slot.size.width / 2,
                                                       slot.origin.y + slot.size.height / 2})) {
                paths.push_back(path);
            }
        }
        if (paths.empty()) {
            return;
        }
        const ui::IndexPath path = pick(paths);
        if (path.item < 0 || static_cast<std::size_t>(path.item) >= grid->emojis().size()) {
            return;
        }
        // Where the item lies in the grid: a cell just tapped is lifted for a moment, and a finger taps the
        // same spot again, not the lifted cell.
        const cg::Rect slot = grid->frameForItem(path);
        const cg::Point at = grid->convertPointTo(
                cg::Point{slot.origin.x + slot.size.width / 2, slot.origin.y + slot.size.height / 2},
                nullptr);
        const std::string &emoji = grid->emojis()[static_cast<std::size_t>(path.item)];
        // The emoji keyboard makes the recents as stored before this tap's own save word ends.
        if (const auto recents =
                    ns::UserDefaults::standard().stringArrayForKey(nuvaro::NVEmoticonManager::kRecentKey)) {
            emojiWordEnds_ = *recents;
        }
        note("emoji " + emoji);
        expected_ += emoji;
        ++result_.emojis;
        host_->tap(at);
    }

    // Opens the settings panel from the idle bar, picks a language and closes it again.
    void switchLanguage() {
        nuvaro::NVSuggestionsBanner *banner = bar();
        if (!banner || banner->settingsButton->isHidden() || controller_->forwardingView->isHidden()) {
            return;
        }
        note("settings button");
        host_->tap(*banner->settingsButton);
        auto *panel = dynamic_cast<nuvaro::DefaultSettings *>(controller_->settingsView.get());
        if (!panel || panel->isHidden()) {
            fail("the settings button opened no panel");
            return;
        }
        const bool arabic = chance(0.5);
        note(arabic ? "pick Arabic" : "pick English");
        const auto &table = *panel->tableView;
        const cg::Rect row = table.rectForRow(ui::IndexPath::forRow(arabic ? kArabicRow : kEnglishRow, 0));
        host_->tap(table.convertPointTo(cg::Point{row.origin.x + 20, row.origin.y + 10}, nullptr));
        note("settings button");
        host_->tap(*banner->settingsButton);
        if (!controller_->settingsView->isHidden()) {
            fail("the settings button left the panel open");
            return;
        }
        const std::string language =
                ns::UserDefaults::standard().stringForKey(nuvaro::controller::kLanguage).value_or("");
        if (language != (arabic ? "ar" : "en")) {
            fail("the panel picked " + std::string(arabic ? "ar" : "en") + ", the keyboard is " + language);
        }
        ++result_.languageSwitches;
    }

    void theme() {
        if (chance(0.5)) {
            note("theme taken away");
            controller_->loadTheme(nullptr);
        } else {
            auto colour = [this] {
                static const char *const colours[] = {"112233", "FFFFFF", "000000", "3366CC", "AA0000"};
                return std::string(colours[std::uniform_int_distribution<int>(0, 4)(random_)]);
            };
            note("theme applied");
            controller_->loadTheme(std::make_shared<nuvaro::KeyboardThemeModel>(
                    colour(), colour(), colour(), colour(), colour(), colour(), colour(), colour(),
                    chance(0.5)));
        }
        host_->pump();
    }

    void pause() {
        const double seconds = std::uniform_real_distribution<double>(0.05, 1.0)(random_);
        note("pause " + std::to_string(seconds) + " s");
        host_->advance(seconds);
    }

    // Letters straight into the key road, faster than the queues answer: the global queue runs on its own
    // threads meanwhile, and nothing waits for the queues until the burst ends.
    void burst() {
        const auto views = keysWhere([](const Key &k) { return k.type == Type::Character && k.hasOutput(); });
        if (views.empty()) {
            return;
        }
        const int letters = std::uniform_int_distribution<int>(2, 8)(random_);
        dispatch::ConcurrentQueue &global = dispatch::global();
        global.setDeterministic(false);
        std::string typed;
        for (int i = 0; i < letters; ++i) {
            const auto &view = pick(views);
            const auto key = keyOf(*view);
            expectKey(*key);
            typed += key->outputForCase(controller_->shiftState().uppercase());
            controller_->keyPressedHelper(*view);
            // Between two touches the main run loop may take a turn, with or without the engine having
            // answered meanwhile: an answer can then arrive after newer typing.
            const int turn = std::uniform_int_distribution<int>(0, 2)(random_);
            if (turn == 2) {
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            }
            if (turn > 0) {
                ns::RunLoop::main().runPending();
            }
        }
        note("burst " + visible(typed));
        global.setDeterministic(true);
        host_->pump();
    }

    const KeyboardStressOptions options_;
    std::mt19937_64 random_;
    KeyboardStressResult result_;
    ui::KeyboardHost *host_ = nullptr;
    std::shared_ptr<nuvaro::NuvaroKeyboardViewController> controller_;
    std::string expected_;
    // The last key that typed was the space bar (the period shortcut's state).
    bool afterSpace_ = false;
    // The emojis that end a word, as the emoji keyboard made them at its last tap.
    std::vector<std::string> emojiWordEnds_;
    std::deque<std::string> recent_;
};

}  // namespace

KeyboardStressResult runKeyboardStress(const KeyboardStressOptions &options) {
    return StressRun(options).run();
}

}  // namespace nuvaro_test
