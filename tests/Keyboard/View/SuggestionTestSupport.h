#pragma once

// Shared pieces of the suggestion controller's tests: the controller shown on the keyboard host with the
// real engine and the bundled resources, settings in memory, the word separators and the module-wide
// values back at their start for each test, a recording commit delegate, and helpers that type as the user
// does and read the suggestion bar.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Keyboard/NVKeyboardConstants.h"
#include "Keyboard/View/NVKeyboardViewController.h"
#include "Platform/Dispatch/Dispatch.h"
#include "Platform/Text/Text.h"
#include "emojis/NewWordTriggers.h"
#include "tests/Keyboard/Controller/ControllerTestSupport.h"
#include "tests/support/captured_output_lines.h"

namespace nuvaro_test {

using nuvaro::NuvaroWordCommitDelegate;
using nuvaro::NVKeyboardViewController;
using nuvaro::NVSuggestionsBanner;
using nuvaro::TextInputView;
using Titles = std::array<std::string, 3>;

// How many times `part` stands in `text`.
inline std::size_t occurrences(const std::string &text, const std::string &part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++found;
    }
    return found;
}

class RecordingCommits : public NuvaroWordCommitDelegate {
  public:
    void didCommitWord(const std::string &word) override { words.push_back(word); }
    std::vector<std::string> words;
};

class SuggestionTest : public ControllerTest {
  protected:
    void SetUp() override {
        ControllerTest::SetUp();
        resetModule();
    }
    void TearDown() override {
        commits_.reset();
        ControllerTest::TearDown();
        resetModule();
    }
    static void resetModule() {
        nuvaro::newWordTriggers().replaceRecents({});
        nuvaro::KTextInputMode = false;
        nuvaro::previousAutoCapMode = false;
        nuvaro::KSelectedColor = ui::Color::rgba(233.0 / 255.0, 233.0 / 255.0, 237.0 / 255.0, 1.0);
    }

    // Shows the suggestion controller (or a subclass) with a recording commit delegate.
    template <typename T = NVKeyboardViewController>
    std::shared_ptr<T> showKeyboard(ui::HostScreen screen = ui::HostScreen::Phone375) {
        auto shown = show<T>(screen);
        commits_ = std::make_shared<RecordingCommits>();
        shown->setCallBackDelegate(commits_);
        return shown;
    }
    NVKeyboardViewController &nv() { return dynamic_cast<NVKeyboardViewController &>(controller()); }
    NVSuggestionsBanner &bar() {
        auto *banner = dynamic_cast<NVSuggestionsBanner *>(controller().bannerView.get());
        EXPECT_TRUE(banner);
        return *banner;
    }
    static std::string titleOf(const ui::Button &button) {
        return button.title(ui::ControlState::Normal).value_or("");
    }
    Titles titles() {
        return {titleOf(*bar().wordLabel_1), titleOf(*bar().wordLabel_2), titleOf(*bar().wordLabel_3)};
    }
    // The bar shows its word buttons (not the settings button).
    bool wordFace() { return !bar().wordLabel_2->isHidden() && bar().settingsButton->isHidden(); }
    bool centreHighlighted() { return bar().wordLabel_2->backgroundColor() != ui::Color::clearColor(); }
    std::vector<std::string> &committed() { return commits_->words; }

    // Taps the keys of `text` one by one: letters of the page on screen, " " (space) and "\n" (return).
    // Capitals are typed with the shift key.
    void typeKeys(const std::string &text) {
        for (const std::string_view character : ns::graphemes(text)) {
            const std::string lower = ns::lowercased(character);
            if (lower != character && !controller().shiftState().uppercase()) {
                tap(keyOfType(Type::Shift));
            } else if (lower == character && controller().shiftState().uppercase() &&
                       ns::uppercased(character) != character) {
                tap(keyOfType(Type::Shift));
            }
            tap(lower);
        }
    }
    void tapBackspace() { tap(keyOfType(Type::Backspace)); }
    // Presses a key of `type` with `output` through the key press road, as a key view's release does.
    void press(Type type, const std::string &output) {
        auto key = std::make_shared<nuvaro::Key>(type);
        key->lowercaseOutput = output;
        key->uppercaseOutput = output;
        nv().keyPressed(key, ns::Date::now(), {});
        host().pump();
    }
    // Hands the keyboard an in-keyboard field, as the host does, and sends the typing there.
    std::shared_ptr<TextInputView> giveInKeyboardField(bool password = false) {
        auto input = ui::make<TextInputView>(cg::makeRect(0, 0, 200, 30));
        input->setIsPasswordProtacted(password);
        controller().currentActiveInputView = input;
        ns::UserDefaults::standard().setBool("fakeTextFieldEnabled", true);
        return input;
    }
    void useSetting(const char *key, bool value) { ns::UserDefaults::standard().setBool(key, value); }

    std::shared_ptr<RecordingCommits> commits_;
};

}  // namespace nuvaro_test
