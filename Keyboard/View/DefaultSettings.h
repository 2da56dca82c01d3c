#pragma once

// The settings panel shown over the keys: one grouped table with a section for the language (one row per
// language), one for the dictionary (word suggestions, auto-correction) and one of general settings
// (auto-capitalisation, key clicks, lower-case key caps). Every row is a `DefaultSettingsTableViewCell`.
//
// Settings. The panel keeps none of its own: a row shows what the standard user defaults hold each time it
// is configured (a missing key reads false), and a flipped switch is written at once. The Auto-Correction
// row shows on only while word suggestions are on too, and is greyed while they are off; the stored value
// is left alone. Switching word suggestions on tells the delegate (`wordSuggestionsOn`), switching them off
// tells nobody.
//
// Language. The language rows' switches take no touches; the language is chosen by tapping its row. A tap
// turns the tapped row's switch on and the other one's off (a row that is not on screen is skipped: it is
// configured from "Language" when it comes back), and records the choice: the tapped row's language ("ar"
// or "en") under "chosenLanguage" and, under "needtoReloadLanguage", whether it differs from "Language".
// The panel never writes "Language"; the controller that closes the panel applies the chosen language.
//
// Colours (`updateAppearance`, `hexStringToUIColor`): the table and the headers take `KSelectedColor`, the
// rows white or translucent black with black or white labels by `darkMode`; while the host's theme is in
// force ("iskeyboardTheme"), the stored theme background and key text colours (hex strings) replace them
// where stored, on a row's first configuration as on every recolouring (one rule serves both), so that the
// labels read on the theme's ground. Writing `darkMode` recolours the rows on screen; headers are coloured
// only when made.
//
// Construction in two steps: the table is pinned to the panel's edges by constraints that name the panel
// itself, so the panel is made with `ui::make`, whose second step builds the table; its constructor takes
// the key that only `ui::make` gives, so there is no panel without a table. The frame is zero until
// the owner lays the panel out; the table follows.
//
// The delegate is not owned. Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Keyboard/View/DefaultSettingsDelegate.h"
#include "Keyboard/View/DefaultSettingsTableViewCell.h"
#include "Keyboard/View/ExtraView.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/Weak.h"

namespace nuvaro {

class DefaultSettings : public ExtraView, public ui::TableViewDataSource, public ui::TableViewDelegate {
  public:
    // Made by `ui::make` alone (see above).
    DefaultSettings(ui::ConstructionKey key, std::shared_ptr<const GlobalColors> globalColors, bool darkMode,
                    bool solidColorMode);
    // The second step of construction: `initalizeTableView()`. Later calls do nothing.
    void completeConstruction();

    ui::Weak<DefaultSettingsDelegate> delegate;
    std::shared_ptr<ui::TableView> tableView;

    // Stores the value, then recolours with it (also when it is unchanged).
    void setDarkMode(bool value) override;

    // The sections in order: each title with the keys of its rows.
    virtual std::vector<std::pair<std::string, std::vector<std::string>>> settingsList() const;
    // The name each row shows, by key.
    virtual std::map<std::string, std::string> settingsNames() const;
    // The longer note of two rows, by key; no row shows it.
    virtual std::map<std::string, std::string> settingsNotes() const;

    virtual void initalizeTableView();

    int numberOfSections(ui::TableView &table) override;
    int numberOfRows(ui::TableView &table, int section) override;
    std::optional<cg::Float> heightForHeader(ui::TableView &table, int section) override;
    std::optional<cg::Float> heightForFooter(ui::TableView &table, int section) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView &table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView &table, ui::IndexPath indexPath) override;
    // A tap on a row: chooses the language for a row of the language section, nothing elsewhere.
    void didSelectRow(ui::TableView &table, ui::IndexPath indexPath) override;

    virtual ui::Color hexStringToUIColor(const std::string &hex) const;
    // Recolours the rows on screen and, in the theme, the table.
    virtual void updateAppearance(bool dark);
    // The action of every row's switch (value changed): stores the switch's state under its row's key.
    virtual void toggleSetting(ui::Switch &sender);

  private:
    // The colours of a row; none: the row keeps what it has.
    struct RowColours {
        std::optional<ui::Color> background;
        std::optional<ui::Color> label;
        std::optional<ui::Color> note;
    };
    // The colours of the look `dark`, or, while the host's theme is in force, those the theme stores: its
    // background for the row and its key text for the label and the note. A row being configured takes the
    // look's text colours where the theme stores none; a recoloured one keeps its own.
    RowColours rowColours(bool dark, bool configuring) const;
    // Gives the row, and the label and note found by their tags, the colours that are set.
    static void applyRowColours(ui::TableViewCell &cell, const RowColours &colours);

    // The key of a row; none outside the list.
    std::optional<std::string> keyAt(ui::IndexPath indexPath) const;
    void colorRow(DefaultSettingsTableViewCell &cell);

    bool constructed_ = false;
};

}  // namespace nuvaro
