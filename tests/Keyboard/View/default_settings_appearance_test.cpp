// The settings panel's colours in the light look, the dark look and the host's theme, the recolouring on a
// write of `darkMode`, and the hex colour strings of the theme.

#include <gtest/gtest.h>

#include "Keyboard/View/DefaultSettings.h"
#include "Platform/UI/KeyboardHost.h"
#include "tests/Keyboard/View/BarsTestSupport.h"

namespace {

using cg::makeRect;
using nuvaro::DefaultSettings;
using nuvaro::DefaultSettingsTableViewCell;
using nuvaro_test::expectColor;

using nuvaro_test::defaults;

const ui::Color kSelected = ui::Color::rgba(233.0 / 255.0, 233.0 / 255.0, 237.0 / 255.0, 1.0);
const ui::Color kThemeBackground = ui::Color::rgba(0x12 / 255.0, 0x34 / 255.0, 0x56 / 255.0);
const ui::Color kThemeText = ui::Color::rgba(0xAB / 255.0, 0xCD / 255.0, 0xEF / 255.0);

// The colours of a row: background (none when the row has none), label text, note text.
struct Look {
    std::optional<ui::Color> row;
    ui::Color label;
    ui::Color note;
};

class DefaultSettingsAppearanceTest : public nuvaro_test::BarsTest {
  protected:
    void show(bool dark) {
        registerControllerDefaults("en");
        panel = ui::make<DefaultSettings>(nullptr, dark, false);
        host = nuvaro_test::showOnHost(panel, makeRect(0, 0, 320, 500), 500);
    }
    void TearDown() override {
        panel.reset();
        host.reset();
        BarsTest::TearDown();
    }
    std::vector<DefaultSettingsTableViewCell *> rows() const {
        std::vector<DefaultSettingsTableViewCell *> out;
        for (ui::TableViewCell *cell : panel->tableView->visibleCells()) {
            out.push_back(dynamic_cast<DefaultSettingsTableViewCell *>(cell));
        }
        return out;
    }
    std::vector<ui::Label *> headers() const {
        std::vector<ui::Label *> out;
        for (const auto &view : panel->tableView->subviews()) {
            if (auto *label = dynamic_cast<ui::Label *>(view.get())) {
                out.push_back(label);
            }
        }
        return out;
    }
    void expectRows(const Look &look) const {
        const auto all = rows();
        ASSERT_EQ(all.size(), 7u);
        for (DefaultSettingsTableViewCell *row : all) {
            ASSERT_NE(row, nullptr);
            SCOPED_TRACE(row->label->text.value_or("?"));
            expectColor(row->backgroundColor(), look.row);
            expectColor(row->label->textColor, look.label);
            expectColor(row->longLabel->textColor, look.note);
        }
    }

    std::unique_ptr<ui::KeyboardHost> host;
    std::shared_ptr<DefaultSettings> panel;
};

const Look kLight{ui::Color::whiteColor(), ui::Color::blackColor(), ui::Color::grayColor()};
const Look kDark{ui::Color::rgba(0, 0, 0, 0.64), ui::Color::whiteColor(), ui::Color::white(1, 0.5)};

TEST_F(DefaultSettingsAppearanceTest, TheLightAndTheDarkLookWithoutATheme) {
    struct Case {
        bool dark;
        std::optional<bool> theme;  // "iskeyboardTheme"; none: missing
        Look look;
        ui::Color headerText;
    };
    for (const Case &c : {Case{false, std::nullopt, kLight, ui::Color::grayColor()},
                          Case{true, std::nullopt, kDark, ui::Color::white(1, 0.5)},
                          Case{false, false, kLight, ui::Color::grayColor()},
                          Case{true, false, kDark, ui::Color::white(1, 0.5)}}) {
        SCOPED_TRACE(testing::Message() << "dark " << c.dark << " theme " << c.theme.value_or(2));
        BarsTest::reset();
        if (c.theme) defaults().setBool("iskeyboardTheme", *c.theme);
        // A theme background stored but not in force changes nothing.
        defaults().setString("keyboardBackgroundColor", "#123456");
        show(c.dark);
        expectRows(c.look);
        expectColor(panel->tableView->backgroundColor(), kSelected);
        const auto heads = headers();
        ASSERT_EQ(heads.size(), 3u);
        for (ui::Label *header : heads) {
            expectColor(header->backgroundColor(), kSelected);
            expectColor(header->textColor, c.headerText);
        }
        panel.reset();
        host.reset();
    }
}

// The theme's colours reach a row from its first configuration on, as a recolouring gives them: a label in
// the look's black on a dark theme's ground would not read. Where the theme stores no text colour the rows
// keep the look's, and where it stores no background the rows are made without one.
TEST_F(DefaultSettingsAppearanceTest, TheThemeColoursRowsAndTableFromTheFirstShowing) {
    struct Case {
        const char *name;
        bool background;
        bool text;
        bool dark;
        Look look;  // when configured, and still after a recolouring
    };
    const Case cases[] = {
            {"background and text", true, true, false, Look{kThemeBackground, kThemeText, kThemeText}},
            {"background and text, dark", true, true, true, Look{kThemeBackground, kThemeText, kThemeText}},
            {"background alone", true, false, true,
             Look{kThemeBackground, ui::Color::whiteColor(), kDark.note}},
            {"text alone", false, true, false, Look{std::nullopt, kThemeText, kThemeText}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BarsTest::reset();
        defaults().setBool("iskeyboardTheme", true);
        if (c.background) defaults().setString("keyboardBackgroundColor", "#123456");
        if (c.text) defaults().setString("keyTextcolor", "abcdef");
        show(c.dark);
        expectRows(c.look);
        expectColor(panel->tableView->backgroundColor(), c.background ? kThemeBackground : kSelected);
        for (ui::Label *header : headers()) {
            expectColor(header->backgroundColor(), kSelected);
        }
        // The argument does not matter in the theme.
        panel->setDarkMode(!c.dark);
        expectRows(c.look);
        expectColor(panel->tableView->backgroundColor(), c.background ? kThemeBackground : kSelected);
        panel.reset();
        host.reset();
    }
}

TEST_F(DefaultSettingsAppearanceTest, AThemeWithoutColoursLeavesTheTableAndTheRowsAlone) {
    defaults().setBool("iskeyboardTheme", true);
    show(true);
    // Rows are made without a background and keep none; the labels take the look's colours.
    expectRows(Look{std::nullopt, ui::Color::whiteColor(), ui::Color::white(1, 0.5)});
    expectColor(panel->tableView->backgroundColor(), kSelected);
    panel->setDarkMode(false);
    expectRows(Look{std::nullopt, ui::Color::whiteColor(), ui::Color::white(1, 0.5)});
}

TEST_F(DefaultSettingsAppearanceTest, WritingDarkModeRecoloursTheRowsOnScreenOnly) {
    show(false);
    nuvaro::KSelectedColor = ui::Color::rgba(0.1, 0.2, 0.3);
    panel->setDarkMode(true);
    expectRows(kDark);
    // Headers are coloured when made; the table background outside the theme is left alone.
    for (ui::Label *header : headers()) {
        expectColor(header->textColor, ui::Color::grayColor());
        expectColor(header->backgroundColor(), kSelected);
    }
    expectColor(panel->tableView->backgroundColor(), kSelected);
    // The same value again recolours too.
    rows().front()->setBackgroundColor(ui::Color::blueColor());
    panel->setDarkMode(true);
    expectRows(kDark);
    panel->setDarkMode(false);
    expectRows(kLight);
}

TEST_F(DefaultSettingsAppearanceTest, RecolouringSkipsPartsThatAreNotLabelsOrNotes) {
    show(false);
    DefaultSettingsTableViewCell *row = rows().front();
    // A row whose tagged parts are not what the colours are for.
    row->label->tag = 0;
    auto impostor = ui::make<ui::View>();
    impostor->tag = nuvaro::DefaultSettingsTableViewCell::kLabelTag;
    row->addSubview(impostor);
    row->longLabel->removeFromSuperview();
    panel->setDarkMode(true);
    expectColor(row->backgroundColor(), kDark.row);
    expectColor(row->label->textColor, ui::Color::blackColor());
    expectColor(row->longLabel->textColor, ui::Color::grayColor());
}

TEST_F(DefaultSettingsAppearanceTest, HexColourStrings) {
    auto p = ui::make<DefaultSettings>(nullptr, false, false);
    const ui::Color gray = ui::Color::grayColor();
    struct Case {
        std::string hex;
        ui::Color color;
    };
    const Case cases[] = {
            {"123456", kThemeBackground},
            {"#123456", kThemeBackground},
            {"#abcdef", kThemeText},
            {"ABCDEF", kThemeText},
            {"  #abcdef\n", kThemeText},
            {"\t123456 ", kThemeBackground},
            {"#FFFFFF", ui::Color::whiteColor()},
            {"000000", ui::Color::blackColor()},
            {"", gray},
            {"#", gray},
            {"abc", gray},
            {"12345", gray},
            {"1234567", gray},
            {"##123456", gray},
            // Six characters that stop being digits: what was read before the stop.
            {"12zz56", ui::Color::rgba(0, 0, 0x12 / 255.0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("\"" + c.hex + "\"");
        expectColor(p->hexStringToUIColor(c.hex), c.color);
    }
}

}  // namespace
