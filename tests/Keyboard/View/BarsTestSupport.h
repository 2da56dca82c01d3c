#pragma once

// Shared pieces of the tests of the bars, the settings panel and the in-keyboard field: a clean settings
// store and module-wide state for each test, recording delegates, and a small keyboard
// that shows the views on the keyboard host so that touches go through the window.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Keyboard/NVKeyboardConstants.h"
#include "Keyboard/View/DefaultSettingsDelegate.h"
#include "Keyboard/View/NVSuggestionsBanner.h"
#include "Keyboard/View/TextInputDelegate.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/InputViewController.h"
#include "Platform/UI/KeyboardHost.h"
#include "Platform/UI/LayoutConstraint.h"
#include "Platform/UIKit/Device.h"
#include "Platform/UIKit/TextChecker.h"
#include "tests/Keyboard/View/ViewExpectations.h"
#include "tests/Platform/UI/OwnHeight.h"

namespace nuvaro_test {

// Every test starts with empty settings (kept in memory), no learned words, the module-wide colours and
// flags at their starting values, and the default screen, and leaves them so.
class BarsTest : public ::testing::Test {
  protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        ns::UserDefaults::standard().reset(std::nullopt);
        ui::TextChecker::resetLearnedWords();
        nuvaro::KSelectedColor = ui::Color::rgba(233.0 / 255.0, 233.0 / 255.0, 237.0 / 255.0, 1.0);
        nuvaro::KBannerColor = nuvaro::bars::bannerColorLight();
        nuvaro::previousAutoCapMode = false;
        ui::Screen::main().resetToDefaults();
        ui::Device::current().resetToDefaults();
        ui::clearLayoutIssues();
    }
    // The defaults the input controller registers, and "Language" as it stores it.
    static void registerControllerDefaults(const std::string &language = "en") {
        ns::UserDefaults::standard().registerDefaults(nuvaro::settingDefaultsDictionary());
        ns::UserDefaults::standard().setString("Language", language);
    }
};

class RecordingBannerDelegate : public virtual ns::Object, public nuvaro::NVSuggestionsBannerDelegate {
  public:
    void openKeyboardView() override { log.push_back("openKeyboardView"); }
    void wordTapped(const std::string &word, int tag) override {
        log.push_back("wordTapped " + word + " " + std::to_string(tag));
    }
    void toggleSettingsView(bool selected) override {
        log.push_back(std::string("toggleSettingsView ") + (selected ? "true" : "false"));
    }
    std::vector<std::string> log;
};

class RecordingSettingsDelegate : public virtual ns::Object, public nuvaro::DefaultSettingsDelegate {
  public:
    void wordSuggestionsOn() override { log.push_back("wordSuggestionsOn"); }
    void ArabicClicked() override { log.push_back("ArabicClicked"); }
    void EnglishClicked() override { log.push_back("EnglishClicked"); }
    std::vector<std::string> log;
};

class NullTextDelegate : public virtual ns::Object, public nuvaro::TextInputDelegate {};

// A keyboard of `height` points whose only content is the views it is given, each placed at its frame
// (in the keyboard's coordinates) at every layout pass, as the controllers place the bar and the panel.
class ViewKeyboard : public ui::InputViewController {
  public:
    struct Placed {
        std::shared_ptr<ui::View> view;
        cg::Rect frame;
    };
    ViewKeyboard(ui::ConstructionKey key, std::vector<Placed> views, cg::Float height)
        : ui::InputViewController(key), views_(std::move(views)), height_(height) {}

    void viewWillAppear(bool) override { setOwnHeight(*this, heightConstraint_, height_); }
    void viewDidLayoutSubviews() override {
        for (const Placed &placed : views_) {
            placed.view->setFrame(placed.frame);
        }
    }

  protected:
    void setUp() override {
        for (const Placed &placed : views_) {
            view().addSubview(placed.view);
        }
    }

  private:
    std::vector<Placed> views_;
    cg::Float height_;
    std::shared_ptr<ui::LayoutConstraint> heightConstraint_;
};

// A 320-point phone showing a keyboard `height` points high that holds only `view`, at `frame`.
inline std::unique_ptr<ui::KeyboardHost> showOnHost(const std::shared_ptr<ui::View> &view,
                                                    const cg::Rect &frame, cg::Float height) {
    auto host = std::make_unique<ui::KeyboardHost>(ui::HostScreen::Phone320);
    host->present<ViewKeyboard>(std::vector<ViewKeyboard::Placed>{{view, frame}}, height);
    return host;
}

inline ns::UserDefaults &defaults() {
    return ns::UserDefaults::standard();
}

}  // namespace nuvaro_test
