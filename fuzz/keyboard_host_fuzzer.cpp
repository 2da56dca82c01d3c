// The whole keyboard on the keyboard host, as the host-facing controller shows it with the real word
// engine, under an arbitrary sequence of what a host and a user do: the host replaces its field's text
// with any bytes before and after the cursor (invalid UTF-8, NULs, encoded lone surrogates, direction
// marks, very long runs), moves the cursor, stops giving a context, changes the field's traits or the
// screen, and hands over a theme of any strings or takes it away; the user taps, holds and double-taps
// keys of the page on screen, taps the suggestion bar's buttons, opens the emoji keyboard and taps its
// emojis, its backspace and its pages, touches anywhere on the keyboard, and waits; and the keyboard
// comes back on a settings file of any bytes, read as at start. The queues are drained after every step.
// Nothing may come out of it but text in the field: no crash, no hang, no sanitizer report.
//
// The input is read from its start as a list of steps, each a byte saying what (its value modulo the
// number of kinds of step), followed by the bytes it takes (see `Step`); at most kMaxSteps steps of which
// kMaxRestarts restarts, keys held at most kMaxHoldSeconds, and at most kMaxTextBytes on either side of
// the cursor, so that no input can take long. One host serves the
// whole run (its window, clock and queues); each input starts from empty settings in memory, an empty
// field and a controller of its own, so that an input does the same whatever ran before it.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Keyboard/KeyboardThemeModel.h"
#include "Keyboard/NVKeyboardConstants.h"
#include "Keyboard/View/NVSuggestionsBanner.h"
#include "Keyboard/View/SuggestionControllerTable.h"
#include "NuvaroKeyboardViewController.h"
#include "Platform/AudioToolbox/SystemSound.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/KeyboardHost.h"
#include "Platform/UI/Layer.h"
#include "emojis/NVEmojiCollectionView.h"
#include "emojis/NVEmoticonKeyboardView.h"
#include "emojis/NewWordTriggers.h"
#include "fuzz/scratch_directory.h"
#include "libDict/utils/output_line_sink.h"
#include "tests/support/keyboard_on_screen.h"
#include "tests/support/keyboard_process_state.h"

namespace {

using nuvaro::Key;
using nuvaro::KeyboardKey;
using Type = nuvaro::Key::KeyType;

// Each step may send the word engine a request or a few, and in this build a request for a long word takes
// about a second: the bounds keep an input's work well inside the fuzzer's time limit.
constexpr int kMaxSteps = 16;
constexpr int kMaxRestarts = 2;
// A held key repeats after half a second: at most a few repeats.
constexpr double kMaxHoldSeconds = 0.7;
// Longer than any text a user types into a field, long enough for the word cut to walk far.
constexpr std::size_t kMaxTextBytes = 16 * 1024;

// Pieces a host text is made of, besides raw bytes: what a field may hold that a keyboard must survive.
constexpr std::string_view kPieces[] = {
        "hello",
        "world",
        " ",
        "\n",
        "\r\n",
        "\t",
        ".",
        "'",
        "I",
        "Hello, ",
        "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8",  // an Arabic word
        std::string_view("\0", 1),
        "\xFF",                              // never in UTF-8
        "\xC0\x80",                          // an overlong NUL
        "\xE2\x82",                          // a sequence cut short
        "\xF0\x9F\x98",                      // an emoji cut short
        "\xED\xA0\x80",                      // a lone high surrogate, encoded
        "\xED\xBF\xBF",                      // a lone low surrogate, encoded
        "\xF4\x90\x80\x80",                  // past U+10FFFF
        "\xE2\x80\x8E",                      // left-to-right mark
        "\xE2\x80\x8F",                      // right-to-left mark
        "\xE2\x80\xAE",                      // right-to-left override
        "\xE2\x81\xA6",                      // left-to-right isolate
        "\xE2\x80\x8D",                      // zero-width joiner
        "\xCC\x81",                          // a combining acute accent alone
        "\xF0\x9F\x98\x80",                  // an emoji
        "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD",  // an emoji with a skin tone
        "\xF0\x9F\x87\xB8\xF0\x9F\x87\xA6",  // a flag
        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7",  // a family
        "\xEF\xBB\xBF",                                                              // byte order mark
        "\xEF\xBF\xBD",                                                              // replacement character
        "\"",
        "@",
        "\xC3\xA9",   // é in one code point
        "e\xCC\x81",  // é in two
};

// The host's screens: three phones, one turned, and the tablet.
constexpr ui::HostScreen kScreens[] = {ui::HostScreen::Phone375, ui::HostScreen::Phone320,
                                       ui::HostScreen::Phone414, ui::HostScreen::Phone375Landscape,
                                       ui::HostScreen::Tablet768};

ui::KeyboardHost &theHost() {
    static ui::KeyboardHost *host = [] {
        // The keyboard's fixed lines go to standard output, several for every input; the fuzzer itself
        // and the sanitizers write to standard error.
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere < 0 || dup2(nowhere, 1) < 0) abort();
        vocabrix::OutputLineSink::install(&vocabrix::OutputLineSink::discarding());
        ns::UserDefaults::standardInMemory();
        // Kept to the end of the process: its destructor puts back process-wide state nobody needs then.
        return new ui::KeyboardHost(ui::HostScreen::Phone375);
    }();
    return *host;
}

// Reads the input from its start; past its end every read gives zeros and empty texts.
class Reader {
  public:
    Reader(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}

    bool done() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    bool flag() { return (byte() & 1) != 0; }
    // A number from `low` to `high`: one byte when the range fits one, else two (high byte first).
    int inRange(int low, int high) {
        const unsigned span = static_cast<unsigned>(high - low) + 1;
        unsigned value = byte();
        if (span > 256) value = value << 8 | byte();
        return low + static_cast<int>(value % span);
    }
    std::size_t index(std::size_t count) { return static_cast<std::size_t>(inRange(0, 65535)) % count; }
    // A length byte, then that many bytes.
    std::string bytes() {
        const std::size_t length = std::min<std::size_t>(byte(), size_ - std::min(at_, size_));
        std::string text(reinterpret_cast<const char *>(data_ + std::min(at_, size_)), length);
        at_ += length;
        return text;
    }
    template <typename T, std::size_t N>
    const T &pick(const T (&among)[N]) {
        return among[index(N)];
    }

  private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// A part count, then each part: a kind byte and what it takes (raw bytes, a piece repeated, a piece).
std::string consumeText(Reader &in) {
    std::string text;
    const int parts = in.inRange(0, 12);
    for (int i = 0; i < parts && text.size() < kMaxTextBytes; ++i) {
        std::string part;
        switch (in.inRange(0, 3)) {
            case 0:
                part = in.bytes();
                break;
            case 1: {
                // A piece many times over: a long word, a long line, a long run of marks.
                const std::string_view piece = in.pick(kPieces);
                const int times = in.inRange(1, 2048);
                for (int t = 0; t < times && part.size() < kMaxTextBytes; ++t) part += piece;
                break;
            }
            default:
                part = in.pick(kPieces);
                break;
        }
        text += part;
    }
    if (text.size() > kMaxTextBytes) text.resize(kMaxTextBytes);
    return text;
}

std::optional<int> consumeTrait(Reader &in) {
    switch (in.inRange(0, 3)) {
        case 0:
            return std::nullopt;
        case 1: {
            std::uint32_t value = 0;
            for (int i = 0; i < 4; ++i) value = value << 8 | in.byte();
            return static_cast<int>(value);
        }
        default:
            return in.inRange(-1, 12);
    }
}

// What a step does, and the bytes it takes after its own.
enum class Step {
    HostText,      // the field's text: a text before the cursor and one after it (consumeText)
    HostCursor,    // the cursor to a byte offset (two bytes), a cluster boundary or not
    HostContexts,  // whether the field gives its text before and after the cursor (a byte each)
    HostTrait,     // one of the field's four traits (consumeTrait)
    HostScreen,    // the screen turns or changes (a byte)
    HostTheme,     // a theme of eight colour texts (a byte, then each), or none
    Key,           // a key of the page on screen (two bytes) tapped, held or double-tapped (a byte)
    Type,          // a text (length byte, bytes) typed with the keys of the page on screen that type it
    BarButton,     // one of the suggestion bar's three words or its settings button (two bytes)
    Emoji,         // the emoji key; with the emoji keyboard open, an emoji, its backspace, pages or letters
    Touch,         // a finger anywhere on the keyboard: tapped, or slid and lifted or cancelled
    Wait,          // the clock moves on up to 1.5 s (two bytes)
    Restart,       // the keyboard goes and comes back on a settings file (length byte, bytes) read anew
};
constexpr int kStepKinds = static_cast<int>(Step::Restart) + 1;

class Run {
  public:
    Run(ui::KeyboardHost &host, Reader &in) : host_(host), in_(in) {}

    void run() {
        controller_ = host_.present<nuvaro::NuvaroKeyboardViewController>();
        for (int step = 0; step < kMaxSteps && !in_.done(); ++step) {
            this->step();
        }
        host_.advance(2);
        // The controller goes first, while the host still holds the queues it drains.
        host_.dismiss();
        controller_.reset();
    }

  private:
    void step() {
        switch (static_cast<Step>(in_.byte() % kStepKinds)) {
            case Step::HostText: {
                const std::string before = consumeText(in_);
                const std::string after = consumeText(in_);
                host_.field().setText(before + after, before.size());
                break;
            }
            case Step::HostCursor:
                host_.field().setCursor(in_.index(host_.field().text().size() + 3));
                break;
            case Step::HostContexts:
                host_.field().beforeInputAbsent = in_.flag();
                host_.field().afterInputAbsent = in_.flag();
                break;
            case Step::HostTrait:
                traits();
                break;
            case Step::HostScreen:
                host_.setScreen(in_.pick(kScreens));
                break;
            case Step::HostTheme:
                theme();
                break;
            case Step::Key:
                key();
                break;
            case Step::Type:
                type(in_.bytes());
                break;
            case Step::BarButton:
                barButton();
                break;
            case Step::Emoji:
                emojiKeyboard();
                break;
            case Step::Touch:
                touchAnywhere();
                break;
            case Step::Wait:
                host_.advance(in_.inRange(0, 1500) / 1000.0);
                break;
            case Step::Restart:
                restart(in_.bytes());
                break;
        }
        host_.pump();
    }

    // As when the system starts the keyboard again: the store reads its file (these bytes) as at start,
    // and a new controller is shown on it.
    void restart(const std::string &settings) {
        if (++restarts_ > kMaxRestarts) return;
        host_.dismiss();
        controller_.reset();
        fuzz::emptyScratch();
        const std::filesystem::path &directory = fuzz::scratchDirectory();
        {
            std::ofstream file(directory / ns::UserDefaults::kFileName, std::ios::binary);
            file << settings;
            if (!file) abort();
        }
        ns::UserDefaults::standard().reset(directory);
        controller_ = host_.present<nuvaro::NuvaroKeyboardViewController>();
    }

    void traits() {
        ui::HostTextField &field = host_.field();
        switch (in_.inRange(0, 3)) {
            case 0:
                field.setKeyboardType(consumeTrait(in_));
                break;
            case 1:
                field.setReturnKeyType(consumeTrait(in_));
                break;
            case 2:
                field.setKeyboardAppearance(consumeTrait(in_));
                break;
            default:
                field.setAutocapitalizationType(consumeTrait(in_));
                break;
        }
    }

    std::vector<std::shared_ptr<KeyboardKey>> keysOnScreen() const {
        return nuvaro_test::keyViewsOnScreen(*controller_);
    }

    void key() {
        const auto views = keysOnScreen();
        if (views.empty()) return;
        const auto &view = views[in_.index(views.size())];
        switch (in_.inRange(0, 7)) {
            case 0:
                host_.hold(*view, in_.inRange(0, 1000) * kMaxHoldSeconds / 1000);
                break;
            case 1:
                host_.doubleTap(*view);
                break;
            default:
                host_.tap(*view);
                break;
        }
    }

    // Each character of `text` that a key of the page on screen types, in the shift state on screen.
    void type(const std::string &text) {
        for (const char character : text) {
            for (const auto &view : keysOnScreen()) {
                const auto key = controller_->layout->keyForView(*view);
                if (key && key->hasOutput() &&
                    key->outputForCase(controller_->shiftState().uppercase()) == std::string(1, character)) {
                    host_.tap(*view);
                    break;
                }
            }
        }
    }

    void barButton() {
        auto *bar = dynamic_cast<nuvaro::NVSuggestionsBanner *>(controller_->bannerView.get());
        if (!bar) return;
        ui::Button *buttons[] = {bar->wordLabel_1.get(), bar->wordLabel_2.get(), bar->wordLabel_3.get(),
                                 bar->settingsButton.get()};
        ui::Button *button = in_.pick(buttons);
        if (button && !button->isHidden() && button->window()) host_.tap(*button);
    }

    void emojiKeyboard() {
        nuvaro::NVEmoticonKeyboardView *panel = controller_->second_emoction_KeyboardView.get();
        if (!panel) {
            for (const auto &view : keysOnScreen()) {
                const auto key = controller_->layout->keyForView(*view);
                if (key && key->type == Type::LaunchEmoji) {
                    host_.tap(*view);
                    return;
                }
            }
            return;
        }
        switch (in_.inRange(0, 7)) {
            case 0:
                host_.tap(*panel->backSpaceButton);
                break;
            case 1:
                panel->emojiButtonView->swipe(in_.flag() ? 1 : -1);
                break;
            case 2:
                host_.tap(*panel->modeChangeButton);
                host_.advance(nuvaro::suggestion::kEmojiSlideDuration);
                break;
            default:
                tapEmoji(*panel);
                break;
        }
    }

    void tapEmoji(nuvaro::NVEmoticonKeyboardView &panel) {
        nuvaro::NVEmojiCollectionView *grid = nuvaro_test::emojiGridOnScreen(panel);
        if (!grid) return;
        const std::vector<ui::IndexPath> paths = grid->indexPathsForVisibleItems();
        if (paths.empty()) return;
        const ui::IndexPath path = paths[in_.index(paths.size())];
        const cg::Rect slot = grid->frameForItem(path);
        host_.tap(grid->convertPointTo(
                cg::Point{slot.origin.x + slot.size.width / 2, slot.origin.y + slot.size.height / 2},
                nullptr));
    }

    void touchAnywhere() {
        const cg::Rect frame = host_.inputViewFrame();
        const cg::Point at{frame.origin.x + in_.inRange(-10, 1010) * frame.size.width / 1000,
                           frame.origin.y + in_.inRange(-10, 1010) * frame.size.height / 1000};
        if (in_.flag()) {
            host_.tap(at);
            return;
        }
        // A finger that slides before it lifts, or is taken away by the system.
        const auto touch = host_.touchDown(at);
        host_.touchMove(touch, cg::Point{at.x + in_.inRange(-200, 200), at.y + in_.inRange(-200, 200)});
        host_.advance(in_.inRange(0, 1000) * kMaxHoldSeconds / 1000);
        if (in_.flag()) {
            host_.touchUp(touch);
        } else {
            host_.touchCancel(touch);
        }
    }

    void theme() {
        if (in_.flag()) {
            controller_->loadTheme(nullptr);
            return;
        }
        std::string colours[8];
        for (std::string &colour : colours) {
            colour = in_.flag() ? std::string(in_.pick(kPieces)) : in_.bytes();
        }
        controller_->loadTheme(std::make_shared<nuvaro::KeyboardThemeModel>(
                colours[0], colours[1], colours[2], colours[3], colours[4], colours[5], colours[6],
                colours[7], in_.flag()));
    }

    ui::KeyboardHost &host_;
    Reader &in_;
    std::shared_ptr<nuvaro::NuvaroKeyboardViewController> controller_;
    int restarts_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    ui::KeyboardHost &host = theHost();
    nuvaro_test::resetKeyboardProcessState();
    if (host.screen() != ui::HostScreen::Phone375) host.setScreen(ui::HostScreen::Phone375);
    ui::HostTextField &field = host.field();
    field.beforeInputAbsent = false;
    field.afterInputAbsent = false;
    field.keyboardTypeValue.reset();
    field.returnKeyTypeValue.reset();
    field.keyboardAppearanceValue.reset();
    field.autocapitalizationTypeValue.reset();
    field.setText("");
    field.clearLog();
    // No timer of an earlier input fires in this one, and the clock starts again.
    ns::RunLoop::main().reset();
    ns::RunLoop::main().useManualClock();

    Reader in(data, size);
    Run(host, in).run();
    return 0;
}
